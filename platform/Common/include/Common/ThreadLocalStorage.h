#pragma once
// Thread-local storage slots: each slot holds one pointer per thread, null
// until the thread sets it.
//
// Stand-in decisions: slot numbers start at 1 and are never reused, so 0 never
// names a slot. When a thread ends, the clean-up function of each slot that
// still exists runs once with that thread's value, if it is not null. Deleting
// a slot runs no clean-up. Get takes no lock, as the slots of the host do not,
// so a slot must not be read once it is deleted.

#include <cstdint>

namespace Common {

class ThreadLocalStorage {
public:
    using CleanUpFunction = void (*)(void* value);

    // Sets slot to a new slot number and answers true.
    static bool Create(std::uint32_t& slot, CleanUpFunction cleanUp);
    static void Delete(std::uint32_t slot);
    // The calling thread's value; null until the thread sets one.
    static void* Get(std::uint32_t slot);
    // False, storing nothing, for a slot that does not exist.
    static bool Set(std::uint32_t slot, void* value);
};

} // namespace Common
