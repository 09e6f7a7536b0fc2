#pragma once
// A named reader-writer lock, and the base of classes that own one and offer
// its operations as their own.
//
// Stand-in decisions: the lock is not recursive; a thread that takes it again,
// in either mode, while holding it waits for itself, as the framework warns.
// The debug forms take the caller's file and line and otherwise behave as the
// plain ones. Unlock releases one hold: a reader's while readers hold it, the
// writer's while a writer does; false, changing nothing, while nobody holds
// it. IsLocked says whether anybody holds it.

#include <atomic>
#include <shared_mutex>
#include <string>

namespace Threading {

class ReadWriteLock {
public:
    ReadWriteLock(std::string name, std::string file, int line);
    virtual ~ReadWriteLock();
    ReadWriteLock(const ReadWriteLock&) = delete;
    ReadWriteLock& operator=(const ReadWriteLock&) = delete;

    const std::string& GetName() const { return name_; }
    const std::string& GetFile() const { return file_; }
    int GetLine() const { return line_; }

    virtual bool IsLocked();
    virtual void LockForRead();
    virtual void LockForReadDebug(const char* file, int line);
    virtual bool TryLockForRead();
    virtual bool TryLockForReadDebug(const char* file, int line);
    virtual void LockForWrite();
    virtual void LockForWriteDebug(const char* file, int line);
    virtual bool TryLockForWrite();
    virtual bool TryLockForWriteDebug(const char* file, int line);
    virtual bool Unlock();
    virtual bool SupportsRecursiveLocking() { return false; }

private:
    std::string name_;
    std::string file_;
    int line_;
    std::shared_mutex mutex_;
    // Readers holding the lock, or -1 while a writer holds it.
    std::atomic<int> holders_{0};
};

// Owns one lock, made with the name, file and line given, and forwards its
// eleven operations to it unchanged.
class ReadWriteSynchronizedInstance {
public:
    ReadWriteSynchronizedInstance(const std::string& name, const std::string& file, int line);
    virtual ~ReadWriteSynchronizedInstance();
    ReadWriteSynchronizedInstance(const ReadWriteSynchronizedInstance&) = delete;
    ReadWriteSynchronizedInstance& operator=(const ReadWriteSynchronizedInstance&) = delete;

    virtual bool IsLocked() { return lock_.IsLocked(); }
    virtual void LockForRead() { lock_.LockForRead(); }
    virtual void LockForReadDebug(const char* file, int line) { lock_.LockForReadDebug(file, line); }
    virtual bool TryLockForRead() { return lock_.TryLockForRead(); }
    virtual bool TryLockForReadDebug(const char* file, int line) { return lock_.TryLockForReadDebug(file, line); }
    virtual void LockForWrite() { lock_.LockForWrite(); }
    virtual void LockForWriteDebug(const char* file, int line) { lock_.LockForWriteDebug(file, line); }
    virtual bool TryLockForWrite() { return lock_.TryLockForWrite(); }
    virtual bool TryLockForWriteDebug(const char* file, int line) { return lock_.TryLockForWriteDebug(file, line); }
    virtual bool Unlock() { return lock_.Unlock(); }
    virtual bool SupportsRecursiveLocking() { return lock_.SupportsRecursiveLocking(); }

    const ReadWriteLock& GetLock() const { return lock_; }

private:
    ReadWriteLock lock_;
};

} // namespace Threading
