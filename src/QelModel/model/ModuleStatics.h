#pragma once
// Module-wide objects that the static set-up creates at load.

#include <Windows/CriticalSection.h>

namespace QelModel {

// Guards the registrations of event receivers.
extern CRITICAL_SECTION receiverRegistryLock;

} // namespace QelModel
