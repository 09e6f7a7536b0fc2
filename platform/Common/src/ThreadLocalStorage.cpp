/*
 * Keeps one pointer per slot and thread. The slot registry is shared by the threads and guarded by
 * its mutex, while the values sit in a thread-local map that needs no lock. Create must come
 * before Set, and a thread's end passes its remaining values to the clean-ups of slots that still
 * exist.
 */
#include <Common/ThreadLocalStorage.h>

#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Common {
namespace {

struct Slots {
    std::mutex mutex;
    std::uint32_t last = 0;
    // Holds an entry for each existing slot, even one whose clean-up is null.
    std::map<std::uint32_t, ThreadLocalStorage::CleanUpFunction> cleanUps;

    bool Exists(std::uint32_t slot)
    {
        std::lock_guard<std::mutex> guard(mutex);
        return cleanUps.count(slot) != 0;
    }
};

Slots& AllSlots()
{
    // Leaked on purpose: threads may end after the exit-time destructors ran.
    static Slots* slots = new Slots;
    return *slots;
}

// The calling thread's values; hands them to their clean-up when it ends.
struct ThreadValues {
    std::unordered_map<std::uint32_t, void*> values;

    ~ThreadValues()
    {
        // Clean-ups are gathered under the lock but called after its release, since one that calls
        // Create or Delete would otherwise deadlock on the non-recursive mutex.
        std::vector<std::pair<ThreadLocalStorage::CleanUpFunction, void*>> pending;
        {
            auto& slots = AllSlots();
            std::lock_guard<std::mutex> guard(slots.mutex);
            for (const auto& [slot, value] : values) {
                auto cleanUp = slots.cleanUps.find(slot);
                if (value != nullptr && cleanUp != slots.cleanUps.end() && cleanUp->second != nullptr)
                    pending.emplace_back(cleanUp->second, value);
            }
        }
        for (const auto& [cleanUp, value] : pending)
            cleanUp(value);
    }
};

thread_local ThreadValues threadValues;

} // namespace

bool ThreadLocalStorage::Create(std::uint32_t& slot, CleanUpFunction cleanUp)
{
    auto& slots = AllSlots();
    std::lock_guard<std::mutex> guard(slots.mutex);
    // Numbers start at 1 and Delete does not free them for reuse, so a thread's old value does not
    // turn up under a newer slot.
    slot = ++slots.last;
    slots.cleanUps.emplace(slot, cleanUp);
    return true;
}

void ThreadLocalStorage::Delete(std::uint32_t slot)
{
    auto& slots = AllSlots();
    std::lock_guard<std::mutex> guard(slots.mutex);
    // Values already set stay in their threads' maps, but no clean-up runs for them any more.
    slots.cleanUps.erase(slot);
}

void* ThreadLocalStorage::Get(std::uint32_t slot)
{
    auto value = threadValues.values.find(slot);
    return value == threadValues.values.end() ? nullptr : value->second;
}

bool ThreadLocalStorage::Set(std::uint32_t slot, void* value)
{
    if (!AllSlots().Exists(slot))
        return false;
    // Overwriting drops the old pointer without calling its clean-up.
    threadValues.values[slot] = value;
    return true;
}

} // namespace Common
