#pragma once
// Module-wide objects that the static set-up creates at load.

#include "ThreadLocalData.h"

#include <Windows/CriticalSection.h>

#include <sstream>
#include <string>

namespace QelModel {

// The texts of the chemistry toolkit's loader: the environment variable that
// names the host's install root, the library's file name and folder, and the
// message of a failed load.
extern const std::wstring chemApiRootVariable;
extern const std::wstring chemApiLibraryName;
extern const std::wstring chemApiFolderName;
extern const std::wstring chemApiLoadFailure;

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
