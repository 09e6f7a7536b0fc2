/*
 * Maps each call onto a recursive mutex, so a thread that enters repeatedly must leave as many
 * times.
 */
#include <Windows/CriticalSection.h>

void InitializeCriticalSection(LPCRITICAL_SECTION section)
{
    section->mutex = std::make_unique<std::recursive_mutex>();
}

void DeleteCriticalSection(LPCRITICAL_SECTION section)
{
    section->mutex.reset();
}

void EnterCriticalSection(LPCRITICAL_SECTION section)
{
    section->mutex->lock();
}

void LeaveCriticalSection(LPCRITICAL_SECTION section)
{
    section->mutex->unlock();
}
