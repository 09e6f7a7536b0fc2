#pragma once
// The module's binding to the chemistry toolkit: loading the toolkit from the
// host's install root, the error object through which the toolkit reports a
// failure, and handles that each own one toolkit object.

#include <QelModel/Export.h>

#include <ZUChemAPI/ZUChemAPI.h>

#include <string>

namespace QelModel {

// Loads the toolkit library from "$OrvaneRoot/bin/zuchemapi.dll". An empty
// OrvaneRoot loads nothing and reports nothing. A root that is not an
// absolute path, or a path that names no regular file, counts as a missing
// library file, so that the library is never looked up on a search path or
// relative to the current folder. With reportFailure, a missing file or a
// library that does not load throws Common::Exception; without, every
// failure is silent. Keeps no state: the interface library decides what a
// second load does.
QELMODEL_EXPORT void LoadZUChemAPILibrary(bool reportFailure);

// Collects the reason that the toolkit gives for a failure.
class QELMODEL_EXPORT ZUChemAPIException : public iZUChemAPIException {
public:
    ZUChemAPIException() = default;
    ZUChemAPIException(const ZUChemAPIException&) = default;
    ZUChemAPIException& operator=(const ZUChemAPIException&) = default;
    ~ZUChemAPIException() override;

    // Replaces the reason with a copy of the text; a null text empties it.
    void SetExceptionData(const char* text) override;
    // Valid until the reason changes or the object goes.
    const char* GetReason() const override;
    std::wstring GetWideReason() const;

private:
    std::string reason_;
};

// Owns one toolkit object, made through Create and destroyed exactly once
// through Destroy; not copyable. The constructor throws Common::Exception
// with the toolkit's reason, widened, when the toolkit cannot make the
// object; the handle then owns nothing.
template <typename Object, int (*Create)(Object**, iZUChemAPIException*),
          int (*Destroy)(Object**, iZUChemAPIException*)>
class QELMODEL_EXPORT ZUChemAPIHandle {
public:
    ZUChemAPIHandle();
    // A failure to destroy is not reported: there is nothing left to do with it.
    ~ZUChemAPIHandle();
    ZUChemAPIHandle(const ZUChemAPIHandle&) = delete;
    ZUChemAPIHandle& operator=(const ZUChemAPIHandle&) = delete;

    operator Object*() const { return object_; }
    Object* operator->() const { return object_; }

private:
    Object* object_ = nullptr;
};

// The module instantiates the three handles and exports them explicitly: the
// toolkit's interfaces carry no visibility of their own, which would hide
// the instantiations otherwise.
extern template class QELMODEL_EXPORT ZUChemAPIHandle<iZUMolIO, zuGetZUMolIO, zuDestroyZUMolIO>;
extern template class QELMODEL_EXPORT ZUChemAPIHandle<iZUMolPropCalc, zuGetZUMolPropCalc, zuDestroyZUMolPropCalc>;
extern template class QELMODEL_EXPORT ZUChemAPIHandle<iZUMolecule, zuGetZUMolecule, zuDestroyZUMolecule>;

using ZUChemAPIMolIO = ZUChemAPIHandle<iZUMolIO, zuGetZUMolIO, zuDestroyZUMolIO>;
using ZUChemAPIMolPropCalc = ZUChemAPIHandle<iZUMolPropCalc, zuGetZUMolPropCalc, zuDestroyZUMolPropCalc>;
using ZUChemAPIMolecule = ZUChemAPIHandle<iZUMolecule, zuGetZUMolecule, zuDestroyZUMolecule>;

} // namespace QelModel
