#include "CalculatedProperties.h"

#include "ModelLookups.h"

#include <Quorin/Molecule.h>

namespace QelModel {
namespace {

struct CalculatedProperty {
    std::uint32_t id;
    boost::any (*calculate)(const Quorin::Molecule&);
};

// The net partial charge is the sum of the charges the molecule holds, and the
// weight stays the float that the molecule gives.
const CalculatedProperty calculatedProperties[] = {
    {0x110000F, [](const Quorin::Molecule& m) { return boost::any(m.CalculateMolWeight()); }},
    {0x1100010, [](const Quorin::Molecule& m) { return boost::any(m.CalculateExactWeight()); }},
    {0x110000E, [](const Quorin::Molecule& m) { return boost::any(m.CalculateFastVolume()); }},
    {0x110001D, [](const Quorin::Molecule& m) { return boost::any(m.CalculateSumOfFormalCharges()); }},
    {0x110001E, [](const Quorin::Molecule& m) { return boost::any(m.GetSumOfPartialCharges()); }},
    {0x110000D, [](const Quorin::Molecule& m) { return boost::any(std::string(m.CalculateMolFormula())); }},
    {0x110000C, [](const Quorin::Molecule& m) { return boost::any(std::string(m.CalculateComposition(true))); }},
    {0x110000B, [](const Quorin::Molecule& m) { return boost::any(m.CalculateNumberAtoms()); }},
};

} // namespace

boost::shared_ptr<boost::any> CalculateMoleculeProperty(const Quorin::Molecule& molecule, std::uint32_t property)
{
    for (const auto& calculated : calculatedProperties)
        if (calculated.id == property)
            return boost::shared_ptr<boost::any>(new boost::any(calculated.calculate(molecule)));
    return {};
}

void AppendCalculatedProperties(const Quorin::Molecule& molecule, DataStorage::PropertyList& properties)
{
    for (const auto& calculated : calculatedProperties)
        properties.emplace_back(WStringFromId(calculated.id),
                                boost::shared_ptr<boost::any>(new boost::any(calculated.calculate(molecule))));
}

} // namespace QelModel
