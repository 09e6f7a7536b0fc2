// The entry points through which the interface library makes and releases
// the toolkit's objects.
#include "Guard.h"
#include "MolIO.h"
#include "MolPropCalc.h"
#include "Molecule.h"

namespace ZUChemToolkit {
namespace {

// The caller names Own, while Interface is deduced from the pointer. If construction throws, the
// assignment is not reached and the client's pointer keeps its value.
template <typename Own, typename Interface>
int Make(Interface** object, iZUChemAPIException* exception) {
  return Guarded(exception, [&] {
    if (!object) throw Failure("No address was given for the toolkit object");
    *object = new Own;
  });
}

// Clears the client's pointer after the delete, so that releasing the same variable twice
// succeeds: the second call finds null and does nothing.
template <typename Own, typename Interface>
int Release(Interface** object, iZUChemAPIException* exception) {
  return Guarded(exception, [&] {
    if (!object) throw Failure("No address was given for the toolkit object");
    // Nothing to release counts as success, as deleting a null pointer does.
    if (!*object) return;
    // Checked before the delete: an object of another class behind the same interface gives null
    // here and is refused, with the client's pointer left as it was.
    auto* own = dynamic_cast<Own*>(*object);
    if (!own) throw Failure("The object was not made by this toolkit");
    delete own;
    *object = nullptr;
  });
}

}  // namespace
}  // namespace ZUChemToolkit

using namespace ZUChemToolkit;

extern "C" {

int zuToolkitGetMolIO(iZUMolIO** object, iZUChemAPIException* exception) { return Make<MolIO>(object, exception); }

int zuToolkitDestroyMolIO(iZUMolIO** object, iZUChemAPIException* exception) {
  return Release<MolIO>(object, exception);
}

int zuToolkitGetMolPropCalc(iZUMolPropCalc** object, iZUChemAPIException* exception) {
  return Make<MolPropCalc>(object, exception);
}

int zuToolkitDestroyMolPropCalc(iZUMolPropCalc** object, iZUChemAPIException* exception) {
  return Release<MolPropCalc>(object, exception);
}

int zuToolkitGetMolecule(iZUMolecule** object, iZUChemAPIException* exception) {
  return Make<Molecule>(object, exception);
}

int zuToolkitDestroyMolecule(iZUMolecule** object, iZUChemAPIException* exception) {
  return Release<Molecule>(object, exception);
}

}  // extern "C"
