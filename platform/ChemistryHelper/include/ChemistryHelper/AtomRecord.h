#pragma once
// One atom of a molecule as an atom object shows it: its element and where it
// lies.

#include <ChemistryHelper/Export.h>

#include <GraphMol/ROMol.h>

#include <string>

namespace ChemistryHelper {

struct AtomRecord {
    std::string element;
    // Coordinates of the molecule's first conformer; 0 without one.
    double x = 0, y = 0, z = 0;
};

// False, with record untouched, when the molecule has no atom of that index.
CHEMISTRYHELPER_EXPORT bool GetAtomRecord(RDKit::ROMol const& molecule, unsigned int index, AtomRecord& record);

} // namespace ChemistryHelper
