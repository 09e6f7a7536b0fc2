// A named reader-writer lock over a shared mutex, counting its holders.

#include <Threading/ReadWriteLock.h>

namespace Threading {

ReadWriteLock::ReadWriteLock(std::string name, std::string file, int line)
    : name_(std::move(name)), file_(std::move(file)), line_(line)
{
}

ReadWriteLock::~ReadWriteLock() = default;

bool ReadWriteLock::IsLocked()
{
    return holders_ != 0;
}

void ReadWriteLock::LockForRead()
{
    mutex_.lock_shared();
    // Counted once the mutex is held, when no writer can be in, so the count never starts from -1
    // here.
    ++holders_;
}

void ReadWriteLock::LockForReadDebug(const char*, int)
{
    LockForRead();
}

// A shared mutex may refuse a try without cause, so false does not prove that a writer holds the
// lock.
bool ReadWriteLock::TryLockForRead()
{
    if (!mutex_.try_lock_shared())
        return false;
    ++holders_;
    return true;
}

bool ReadWriteLock::TryLockForReadDebug(const char*, int)
{
    return TryLockForRead();
}

void ReadWriteLock::LockForWrite()
{
    mutex_.lock();
    // A plain store is enough: Unlock lowers the count before it releases the mutex, so the count
    // is 0 here.
    holders_ = -1;
}

void ReadWriteLock::LockForWriteDebug(const char*, int)
{
    LockForWrite();
}

bool ReadWriteLock::TryLockForWrite()
{
    if (!mutex_.try_lock())
        return false;
    holders_ = -1;
    return true;
}

bool ReadWriteLock::TryLockForWriteDebug(const char*, int)
{
    return TryLockForWrite();
}

bool ReadWriteLock::Unlock()
{
    int holders = holders_;
    // A failed exchange reloads holders, so the loop retries with the current count: with 3
    // readers, one leaves 2 behind.
    while (holders > 0) {
        // A reader leaves.
        if (holders_.compare_exchange_weak(holders, holders - 1)) {
            mutex_.unlock_shared();
            return true;
        }
    }
    if (holders == -1 && holders_.compare_exchange_strong(holders, 0)) {
        mutex_.unlock();
        return true;
    }
    return false;
}

ReadWriteSynchronizedInstance::ReadWriteSynchronizedInstance(const std::string& name, const std::string& file,
                                                             int line)
    : lock_(name, file, line)
{
}

ReadWriteSynchronizedInstance::~ReadWriteSynchronizedInstance() = default;

} // namespace Threading
