#pragma once

#include <Windows/CriticalSection.h>

namespace QelModel {

// Holds a critical section, when given one, for the guard's lifetime.
class CriticalSectionGuard {
public:
    explicit CriticalSectionGuard(LPCRITICAL_SECTION section) : section_(section)
    {
        if (section_)
            EnterCriticalSection(section_);
    }
    ~CriticalSectionGuard()
    {
        if (section_)
            LeaveCriticalSection(section_);
    }
    CriticalSectionGuard(const CriticalSectionGuard&) = delete;
    CriticalSectionGuard& operator=(const CriticalSectionGuard&) = delete;

private:
    LPCRITICAL_SECTION section_;
};

} // namespace QelModel
