/*
 * Declares a lock section and its four calls. A section starts without a mutex, so it must be
 * initialized before it is entered.
 */
#pragma once
// Windows critical sections: re-entrant locks for one process.

#include <memory>
#include <mutex>

struct CRITICAL_SECTION {
    std::unique_ptr<std::recursive_mutex> mutex;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

void InitializeCriticalSection(LPCRITICAL_SECTION section);
void DeleteCriticalSection(LPCRITICAL_SECTION section);
void EnterCriticalSection(LPCRITICAL_SECTION section);
void LeaveCriticalSection(LPCRITICAL_SECTION section);
