#pragma once
// One object per thread, made by Creator on the thread's first request and
// kept until the holder is destroyed, also after the thread has ended.

#include "CriticalSectionGuard.h"

#include <Common/ThreadLocalStorage.h>
#include <Windows/Threads.h>

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>

namespace Common {

template <class T, class Creator>
class ThreadLocalData {
public:
    ThreadLocalData()
    {
        InitializeCriticalSection(&lock_);
        ThreadLocalStorage::Create(slot_, &KeepObject);
    }
    // Clears the slot, so that a request after the holder is gone (from an
    // exit-time destructor that runs later) gets no object instead of one of
    // the freed map's. The store is volatile: a plain one would be dropped as
    // dead, since the object's lifetime ends here.
    ~ThreadLocalData()
    {
        ThreadLocalStorage::Delete(slot_);
        *static_cast<volatile std::uint32_t*>(&slot_) = 0;
        DeleteCriticalSection(&lock_);
    }
    ThreadLocalData(const ThreadLocalData&) = delete;
    ThreadLocalData& operator=(const ThreadLocalData&) = delete;

    // The calling thread's object; empty without a slot, or when there is none
    // and create is false.
    boost::shared_ptr<T> Get(bool create)
    {
        auto* stored = GetStored(create);
        return stored ? *stored : boost::shared_ptr<T>();
    }

    // As Get, but the stored pointer itself, so that nothing is copied.
    boost::shared_ptr<T>* GetStored(bool create)
    {
        if (slot_ == 0)
            return nullptr;
        if (auto* stored = static_cast<boost::shared_ptr<T>*>(ThreadLocalStorage::Get(slot_)))
            return stored;
        return create ? Store(Creator()()) : nullptr;
    }

    // Gives the calling thread this object; an empty one erases its entry.
    // The slot points at the entry's pointer, which the map keeps in place
    // while other threads' entries come and go.
    boost::shared_ptr<T>* Store(const boost::shared_ptr<T>& object)
    {
        boost::shared_ptr<T>* stored = nullptr;
        {
            QelModel::CriticalSectionGuard guard(&lock_);
            if (object) {
                stored = &(objects_[GetCurrentThreadId()] = object);
            } else {
                objects_.erase(GetCurrentThreadId());
            }
        }
        ThreadLocalStorage::Set(slot_, stored);
        return stored;
    }

private:
    // The objects stay in the map when a thread ends: the holder owns them.
    static void KeepObject(void*) {}

    std::uint32_t slot_ = 0;
    std::map<DWORD, boost::shared_ptr<T>> objects_;
    CRITICAL_SECTION lock_;
};

} // namespace Common
