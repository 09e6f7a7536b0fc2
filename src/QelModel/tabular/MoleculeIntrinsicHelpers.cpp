// The eight calculated-property helpers on their shared base.

#include "MoleculeIntrinsicHelpers.h"
#include "ModelPointers.h"

#include "../model/ModelLookups.h"

#include <AbstractModel/IObject.h>
#include <Common/StringLoader.h>
#include <DataStorage/DataStorageManager.h>
#include <Quorin/Molecule.h>

namespace TabularModel {

namespace {
// The flags with which a calculated value is written back to the proxy.
constexpr AbstractModel::PropertyFlags WriteBackFlags = 10;
} // namespace

// Calculates molecule properties for table cells and keeps the stored copies in step.
// GetPropertyValue drives the path: it finds the loaded molecule behind an object and calls the
// derived class's GetValue, which calculates and, through Answer, compares the result with the
// molecule's user property. A differing value is written to the object, and a write that returns
// more than zero is followed by an update of the data storage.
QelMoleculeIntrinsicPropertyHelper::~QelMoleculeIntrinsicPropertyHelper() = default;

// The empty value makes GetPropertyValue return false without writing anything back.
boost::any QelMoleculeIntrinsicPropertyHelper::GetValue(Quorin::Molecule*, bool* differs) const
{
    *differs = false;
    return {};
}

bool QelMoleculeIntrinsicPropertyHelper::Matches(const std::wstring& name) const
{
    return Common::CompareStrings(nameId_, name, false) == 0;
}

Quorin::Molecule* QelMoleculeIntrinsicPropertyHelper::GetOnlineMolecule(
    boost::shared_ptr<AbstractModel::IObject> object) const
{
    if (!object)
        return nullptr;
    // A node that only claims the Molecule class type has no molecule to measure.
    return dynamic_cast<Quorin::Molecule*>(QelModel::GetOnlineMolecularObject(object->GetId()));
}

bool QelMoleculeIntrinsicPropertyHelper::GetPropertyValue(boost::shared_ptr<AbstractModel::IObject> object,
                                                          boost::any& out) const
{
    auto* molecule = GetOnlineMolecule(object);
    if (!molecule)
        return false;
    bool differs = false;
    // From here on out is overwritten, even when the helper gives an empty value.
    out = GetValue(molecule, &differs);
    const bool found = !out.empty();
    // The tests run in this order so that an unchanged value costs no write and the storage is
    // updated only after a write took effect. With 12 atoms calculated as an int, a stored int 12
    // stops here, while a stored 11 goes on to the write.
    if (found && differs
        && object->SetPropertyWithFlags(QelModel::WStringFromId(nameId_), out, WriteBackFlags, true) > 0)
        UpdateStoredProperties(object);
    // The outcome of the write-back does not count: the caller gets the calculated value either
    // way.
    return found;
}

void QelMoleculeIntrinsicPropertyHelper::UpdateStoredProperties(boost::shared_ptr<AbstractModel::IObject> object) const
{
    // A null object gives no model and so no manager, which is why the object can be used
    // unchecked below.
    auto model = object ? object->GetModel(false) : nullptr;
    if (auto manager = GetModelDataStorageManagerPrivate(model))
        manager->UpdateObjectProperties(object->GetId(), true, false);
}

template <class Value>
bool QelMoleculeIntrinsicPropertyHelper::Differs(Quorin::Molecule* molecule, const Value& value) const
{
    boost::any stored;
    // A property not yet stored counts as different, so that its first calculation is written.
    if (!molecule->GetUserPropertyValue(Common::SStringFromId(nameId_), stored))
        return true;
    // The pointer form of any_cast gives null for another type instead of throwing, so a stored
    // int 12 differs from a calculated double 12.0. Doubles are compared exactly, without
    // tolerance.
    const auto* held = boost::any_cast<Value>(&stored);
    return !held || !(*held == value);
}

bool QelMoleculeIntrinsicPropertyHelper::DiffersFromStoredValue(Quorin::Molecule* molecule, double value) const
{
    return Differs(molecule, value);
}

bool QelMoleculeIntrinsicPropertyHelper::DiffersFromStoredValue(Quorin::Molecule* molecule,
                                                                const std::string& value) const
{
    return Differs(molecule, value);
}

bool QelMoleculeIntrinsicPropertyHelper::DiffersFromStoredValue(Quorin::Molecule* molecule, int value) const
{
    return Differs(molecule, value);
}

boost::any QelMoleculeNumberOfAtomsHelper::GetValue(Quorin::Molecule* molecule, bool* differs) const
{
    return Answer(molecule, molecule->CalculateNumberAtoms(), differs);
}

boost::any QelMoleculeMolecularCompositionHelper::GetValue(Quorin::Molecule* molecule, bool* differs) const
{
    // The explicit std::string fixes the type held in the cell and selects the string comparison.
    return Answer(molecule, std::string(molecule->CalculateComposition(true)), differs);
}

boost::any QelMoleculeMolecularFormulaHelper::GetValue(Quorin::Molecule* molecule, bool* differs) const
{
    return Answer(molecule, std::string(molecule->CalculateMolFormula()), differs);
}

boost::any QelMoleculeMolecularVolumeHelper::GetValue(Quorin::Molecule* molecule, bool* differs) const
{
    return Answer(molecule, molecule->CalculateFastVolume(), differs);
}

boost::any QelMoleculeMolecularWeightHelper::GetValue(Quorin::Molecule* molecule, bool* differs) const
{
    // The cast makes the cell hold a double; a user property stored as a float would count as
    // different.
    return Answer(molecule, double(molecule->CalculateMolWeight()), differs);
}

boost::any QelMoleculeExactMolecularWeightHelper::GetValue(Quorin::Molecule* molecule, bool* differs) const
{
    return Answer(molecule, molecule->CalculateExactWeight(), differs);
}

boost::any QelMoleculeNetFormalChargeHelper::GetValue(Quorin::Molecule* molecule, bool* differs) const
{
    return Answer(molecule, molecule->CalculateSumOfFormalCharges(), differs);
}

boost::any QelMoleculeNetPartialChargeHelper::GetValue(Quorin::Molecule* molecule, bool* differs) const
{
    return Answer(molecule, molecule->GetSumOfPartialCharges(), differs);
}

} // namespace TabularModel
