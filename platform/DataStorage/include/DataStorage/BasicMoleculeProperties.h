#pragma once
// The framework's record of one molecule's basic properties, as a property
// calculation fills it. A new record has every number zero and both texts
// empty.

#include <cstdint>
#include <string>

namespace DataStorage {

struct BasicMoleculeProperties {
    double molecularWeight = 0.0;  // average molecular weight
    double exactMass = 0.0;        // monoisotopic mass
    double volume = 0.0;
    double netFormalCharge = 0.0;   // sum of the atoms' formal charges
    double netPartialCharge = 0.0;  // sum of the atoms' partial charges
    std::string formula;
    std::string composition;
    std::int32_t numberOfAtoms = 0;
};

} // namespace DataStorage
