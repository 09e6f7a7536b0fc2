#pragma once

#include <ChemistryHelper/Export.h>

#include <GraphMol/ROMol.h>

#include <string>

namespace ChemistryHelper {

// Isomeric SMILES of the molecule with its hydrogens removed. The canonical
// form does not depend on the order of the atoms; the plain form follows it.
CHEMISTRYHELPER_EXPORT std::string CanonicalSmiles(RDKit::ROMol const& molecule);
CHEMISTRYHELPER_EXPORT std::string PlainSmiles(RDKit::ROMol const& molecule);

// Tripos MOL2 text of the molecule with all hydrogens explicit, SYBYL atom
// types and Gasteiger partial charges, such that the MOL2 reader gives back
// the same molecule, formal charges included. Coordinates come from the
// first conformer; without one every atom sits at the origin and no
// stereochemistry is carried. Throws what RDKit throws for a molecule that it
// cannot kekulize (one that was never sanitized).
CHEMISTRYHELPER_EXPORT std::string Mol2Text(RDKit::ROMol const& molecule);

// V2000 MOL block of the molecule as it is (V3000 when it is too large).
CHEMISTRYHELPER_EXPORT std::string MolBlockText(RDKit::ROMol const& molecule);

}  // namespace ChemistryHelper
