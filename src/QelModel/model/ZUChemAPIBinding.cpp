/*
 * Loads the chemistry library from below a folder named by an environment variable, and wraps the
 * library's objects in handles that create on construction and destroy on destruction. The library
 * reports errors through an exception object passed into the call; the handle's constructor turns
 * its text into a Common::Exception.
 */
#include <QelModel/ZUChemAPIBinding.h>

#include "ModuleStatics.h"

#include <Common/Exception.h>
#include <Common/PALEnvironment.h>
#include <Common/Path.h>
#include <Common/Strings.h>
#include <Persistence/FileStoreManager.h>

namespace QelModel {

void LoadZUChemAPILibrary(bool reportFailure)
{
    const std::wstring root = Common::PALEnvironment::GetEnvironmentVariable(chemApiRootVariable);
    // An unset variable is no failure: nothing is loaded or thrown, even with reportFailure set.
    if (root.empty())
        return;
    Common::Path library(root, L"");
    library.Append(chemApiFolderName, true).Append(chemApiLibraryName, true);
    const bool present =
        library.IsAbsolute() && Persistence::FileStoreManager::Instance().Exists(Common::URIFromPath(library, L"file"));
    if (!present) {
        if (reportFailure)
            throw Common::Exception(chemApiLoadFailure + L"\nFile " + library.AsString() + L" not found", 0);
        return;
    }
    // The load is the left operand, so it is tried in either case; reportFailure decides only
    // whether a failure throws.
    if (!zuLoadZUChemAPILibrary(Common::ToSString(library.AsString()).c_str()) && reportFailure)
        throw Common::Exception(chemApiLoadFailure, 0);
}

ZUChemAPIException::~ZUChemAPIException() = default;

void ZUChemAPIException::SetExceptionData(const char* text)
{
    // A std::string must not be assigned from a null pointer, so null becomes an empty reason.
    reason_ = text ? text : "";
}

const char* ZUChemAPIException::GetReason() const
{
    // The pointer holds until the reason is set again or this object is destroyed.
    return reason_.c_str();
}

std::wstring ZUChemAPIException::GetWideReason() const
{
    return Common::ToWString(reason_);
}

template <typename Object, int (*Create)(Object**, iZUChemAPIException*),
          int (*Destroy)(Object**, iZUChemAPIException*)>
ZUChemAPIHandle<Object, Create, Destroy>::ZUChemAPIHandle()
{
    ZUChemAPIException exception;
    // Zero means failure. After a throw here the destructor does not run, so Destroy is not
    // called.
    if (!Create(&object_, &exception))
        throw Common::Exception(exception.GetWideReason(), 0);
}

template <typename Object, int (*Create)(Object**, iZUChemAPIException*),
          int (*Destroy)(Object**, iZUChemAPIException*)>
ZUChemAPIHandle<Object, Create, Destroy>::~ZUChemAPIHandle()
{
    if (!object_)
        return;
    // A destructor should not throw, so the reason for a failed destroy is taken and dropped.
    ZUChemAPIException ignored;
    Destroy(&object_, &ignored);
    object_ = nullptr;
}

// The handle's members are defined in this source file, so a further handle type needs its own
// instantiation here to link.
template class ZUChemAPIHandle<iZUMolIO, zuGetZUMolIO, zuDestroyZUMolIO>;
template class ZUChemAPIHandle<iZUMolPropCalc, zuGetZUMolPropCalc, zuDestroyZUMolPropCalc>;
template class ZUChemAPIHandle<iZUMolecule, zuGetZUMolecule, zuDestroyZUMolecule>;

} // namespace QelModel
