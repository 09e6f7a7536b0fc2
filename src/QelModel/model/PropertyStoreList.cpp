/*
 * Fills a property list in a fixed order with values computed from one molecule, pairing each with
 * a name looked up by number.
 */
#include "PropertyStoreList.h"

#include "ModelLookups.h"

#include <Quorin/Molecule.h>

namespace QelModel {

void AppendCalculatedProperties(const Quorin::Molecule& molecule, DataStorage::PropertyList& properties)
{
    const auto add = [&](std::uint32_t id, boost::any value) {
        properties.emplace_back(WStringFromId(id), boost::shared_ptr<boost::any>(new boost::any(std::move(value))));
    };
    add(0x110000F, molecule.CalculateMolWeight());
    add(0x1100010, molecule.CalculateExactWeight());
    add(0x110000E, molecule.CalculateFastVolume());
    add(0x110001D, molecule.CalculateSumOfFormalCharges());
    add(0x110001E, molecule.GetSumOfPartialCharges());
    // Wrapped in std::string because boost::any stores the exact type it is given, and a reader
    // must cast to that same type.
    add(0x110000D, std::string(molecule.CalculateMolFormula()));
    add(0x110000C, std::string(molecule.CalculateComposition(true)));
    add(0x110000B, molecule.CalculateNumberAtoms());
}

} // namespace QelModel
