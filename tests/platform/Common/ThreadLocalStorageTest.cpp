/*
 * Follows one slot through creation, use from two threads and deletion. A value still stored when
 * its thread ends goes to the clean-up function, which records it for the checks.
 */
#include <Common/ThreadLocalStorage.h>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using Common::ThreadLocalStorage;

// Has no lock: an ending thread appends to it, and the test reads it only after join.
std::vector<void*> cleanedUp;

void RecordCleanUp(void* value) { cleanedUp.push_back(value); }

TEST(ThreadLocalStorage, KeepsOneValuePerThreadAndCleansUpWhenAThreadEnds)
{
    std::uint32_t slot = 0;
    ASSERT_TRUE(ThreadLocalStorage::Create(slot, &RecordCleanUp));
    EXPECT_NE(slot, 0u);
    int mine = 0;
    int theirs = 0;
    ASSERT_TRUE(ThreadLocalStorage::Set(slot, &mine));

    cleanedUp.clear();
    std::thread([&] {
        EXPECT_EQ(ThreadLocalStorage::Get(slot), nullptr);
        ThreadLocalStorage::Set(slot, &theirs);
        EXPECT_EQ(ThreadLocalStorage::Get(slot), &theirs);
    }).join();
    EXPECT_EQ(cleanedUp, std::vector<void*>{&theirs});
    EXPECT_EQ(ThreadLocalStorage::Get(slot), &mine);

    // A deleted slot cleans up nothing and stores nothing.
    ThreadLocalStorage::Delete(slot);
    std::thread([&] { EXPECT_FALSE(ThreadLocalStorage::Set(slot, &theirs)); }).join();
    // Deleting the slot did not clean up &mine either, though this thread still had it stored.
    EXPECT_EQ(cleanedUp, std::vector<void*>{&theirs});

    std::uint32_t next = 0;
    ThreadLocalStorage::Create(next, nullptr);
    EXPECT_NE(next, slot);
    ThreadLocalStorage::Delete(next);
}

} // namespace
