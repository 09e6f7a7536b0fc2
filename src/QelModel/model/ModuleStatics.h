#pragma once
// Module-wide objects that the static set-up creates at load.

#include <Windows/CriticalSection.h>

#include <string>

namespace QelModel {

// The type of a proxy object whose molecular object has been deleted.
extern const std::wstring deletedObjectLabel;

// Guards the registrations of event receivers.
extern CRITICAL_SECTION receiverRegistryLock;

} // namespace QelModel
