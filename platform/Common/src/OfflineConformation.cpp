/*
 * Holds one process-wide flag, off at start; being atomic, it can be set and read from different
 * threads.
 */
#include <Common/OfflineConformation.h>

#include <atomic>

namespace Common {
namespace {
std::atomic<bool> offlineConformation{false};
}

bool UseOfflineConformation() { return offlineConformation; }

namespace Testing {
void SetUseOfflineConformation(bool on) { offlineConformation = on; }
} // namespace Testing

} // namespace Common
