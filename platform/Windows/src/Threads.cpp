/*
 * Numbers threads from a shared atomic counter, once per thread.
 */
#include <Windows/Threads.h>

#include <atomic>

DWORD GetCurrentThreadId()
{
    static std::atomic<DWORD> lastId{0};
    thread_local const DWORD id = ++lastId;
    return id;
}
