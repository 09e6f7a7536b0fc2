/*
 * Checks which holds of a read-write lock can exist side by side, and that a synchronized instance
 * behaves like the lock inside it. The test's thread takes or releases the lock, then a second
 * thread tries to read and to write and reports what it got.
 */
#include <Threading/ReadWriteLock.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

// What another thread can take while this one holds the lock.
struct Attempt {
    bool read = false;
    bool write = false;
};

template <class Lock>
Attempt TryFromAnotherThread(Lock& lock)
{
    Attempt attempt;
    // The read hold is given back before the write attempt, which it would otherwise block.
    // Joining first makes the result complete before it is returned and leaves nothing held by the
    // other thread.
    std::thread([&] {
        attempt.read = lock.TryLockForReadDebug(__FILE__, __LINE__);
        if (attempt.read)
            lock.Unlock();
        attempt.write = lock.TryLockForWrite();
        if (attempt.write)
            lock.Unlock();
    }).join();
    return attempt;
}

TEST(ReadWriteLock, ReadersShareWritersExclude)
{
    Threading::ReadWriteLock lock("name", "file", 7);
    EXPECT_EQ(lock.GetName(), "name");
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_FALSE(lock.Unlock()) << "nobody holds it";

    lock.LockForRead();
    EXPECT_TRUE(lock.IsLocked());
    auto attempt = TryFromAnotherThread(lock);
    EXPECT_TRUE(attempt.read);
    EXPECT_FALSE(attempt.write);
    EXPECT_TRUE(lock.Unlock());
    EXPECT_FALSE(lock.IsLocked());

    lock.LockForWriteDebug(__FILE__, __LINE__);
    attempt = TryFromAnotherThread(lock);
    EXPECT_FALSE(attempt.read);
    EXPECT_FALSE(attempt.write);
    EXPECT_TRUE(lock.Unlock());
    // Both attempts succeed once the writer has let go, so the earlier refusals came from its
    // hold.
    attempt = TryFromAnotherThread(lock);
    EXPECT_TRUE(attempt.read && attempt.write);
    EXPECT_FALSE(lock.SupportsRecursiveLocking());
}

TEST(ReadWriteSynchronizedInstance, ForwardsToTheLockItOwns)
{
    Threading::ReadWriteSynchronizedInstance instance("Instance", "Source", 34);
    EXPECT_EQ(instance.GetLock().GetFile(), "Source");
    EXPECT_EQ(instance.GetLock().GetLine(), 34);
    EXPECT_TRUE(instance.TryLockForWriteDebug(__FILE__, __LINE__));
    EXPECT_TRUE(instance.IsLocked());
    EXPECT_FALSE(TryFromAnotherThread(instance).read);
    EXPECT_TRUE(instance.Unlock());
    EXPECT_TRUE(instance.TryLockForRead());
    EXPECT_TRUE(TryFromAnotherThread(instance).read);
    EXPECT_TRUE(instance.Unlock());
    EXPECT_FALSE(instance.IsLocked());
}

} // namespace
