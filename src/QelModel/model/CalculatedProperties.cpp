#include "CalculatedProperties.h"

#include "ModelLookups.h"

#include <Quorin/Molecule.h>

#include <boost/make_shared.hpp>

#include <array>
#include <iterator>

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
    {0x110000D, [](const Quorin::Molecule& m) { return boost::any(m.CalculateMolFormula()); }},
    {0x110000C, [](const Quorin::Molecule& m) { return boost::any(m.CalculateComposition(true)); }},
    {0x110000B, [](const Quorin::Molecule& m) { return boost::any(m.CalculateNumberAtoms()); }},
};

constexpr std::size_t calculatedPropertyCount = std::size(calculatedProperties);

// The names of the eight, looked up once: the framework's string table is
// fixed once it has been loaded.
const std::array<std::wstring, calculatedPropertyCount>& CalculatedPropertyNames()
{
    static const auto names = [] {
        std::array<std::wstring, calculatedPropertyCount> looked;
        for (std::size_t i = 0; i < calculatedPropertyCount; ++i)
            looked[i] = WStringFromId(calculatedProperties[i].id);
        return looked;
    }();
    return names;
}

} // namespace

boost::shared_ptr<boost::any> CalculateMoleculeProperty(const Quorin::Molecule& molecule, std::uint32_t property)
{
    for (const auto& calculated : calculatedProperties)
        if (calculated.id == property)
            return boost::make_shared<boost::any>(calculated.calculate(molecule));
    return {};
}

void AppendCalculatedProperties(const Quorin::Molecule& molecule, DataStorage::PropertyList& properties)
{
    const auto& names = CalculatedPropertyNames();
    for (std::size_t i = 0; i < calculatedPropertyCount; ++i)
        properties.emplace_back(names[i], boost::make_shared<boost::any>(calculatedProperties[i].calculate(molecule)));
}

} // namespace QelModel
