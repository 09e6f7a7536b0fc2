#pragma once

namespace Common {

// True while conformations are served like molecules, offline and in tables.
// Stand-in decision: off unless a test turns it on.
bool UseOfflineConformation();

namespace Testing {
void SetUseOfflineConformation(bool on);
} // namespace Testing

} // namespace Common
