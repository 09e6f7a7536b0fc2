#pragma once
// Module-wide objects that the static set-up creates at load.

#include "ThreadLocalData.h"

#include <Windows/CriticalSection.h>

#include <sstream>
#include <string>

namespace QelModel {

// The type of a proxy object whose molecular object has been deleted.
extern const std::wstring deletedObjectLabel;

// Guards the registrations of event receivers.
extern CRITICAL_SECTION receiverRegistryLock;

// A thread's stream for the registered names of properties: wide output in
// the classic locale, so that no global locale groups the digits.
struct StreamCreator {
    boost::shared_ptr<std::wostringstream> operator()() const;
};

extern Common::ThreadLocalData<std::wostringstream, StreamCreator> registeredNameStreams;

} // namespace QelModel
