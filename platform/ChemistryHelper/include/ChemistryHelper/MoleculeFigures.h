#pragma once

#include <ChemistryHelper/Export.h>

#include <GraphMol/ROMol.h>

#include <string>

namespace ChemistryHelper {

// Figures of one sanitized molecule. Implicit hydrogens count in every
// figure, so a molecule gives the same figures whether its hydrogens are
// written as atoms or not, and whether it has been read, loaded or stored as
// text.

// Number of atoms, implicit hydrogens included: the atoms of the formula.
CHEMISTRYHELPER_EXPORT int AtomCount(RDKit::ROMol const& molecule);

// Hill-order formula with the net charge appended ("C2H5NO2", "C2H3O2-").
// With separateIsotopes, isotopes are written on their own ("[13C]", "D").
CHEMISTRYHELPER_EXPORT std::string Formula(RDKit::ROMol const& molecule, bool separateIsotopes);

// Mass percent per element in Hill order, two decimals, separated by ", ":
// "C 49.48%, H 5.19%, N 28.85%, O 16.48%".
CHEMISTRYHELPER_EXPORT std::string Composition(RDKit::ROMol const& molecule);

// Average molecular weight and monoisotopic (exact) mass, in daltons.
CHEMISTRYHELPER_EXPORT double AverageMolecularWeight(RDKit::ROMol const& molecule);
CHEMISTRYHELPER_EXPORT double ExactMass(RDKit::ROMol const& molecule);

// Additive van der Waals volume in cubic angstroms, from the graph alone:
//   V = sum of atomic sphere volumes 4/3 pi r^3 (Bondi radii; the periodic
//       table's van der Waals radius for elements Bondi does not list)
//       - 5.92 per bond - 14.7 per aromatic ring - 3.8 per non-aromatic ring,
// counting implicit hydrogens as atoms with their bonds, and rings as the
// smallest set of smallest rings (Zhao, Abraham and Zissimos, 2003).
CHEMISTRYHELPER_EXPORT double VanDerWaalsVolume(RDKit::ROMol const& molecule);

// Sum of the formal charges.
CHEMISTRYHELPER_EXPORT int NetFormalCharge(RDKit::ROMol const& molecule);

// Sum of the Gasteiger partial charges, those of implicit hydrogens included.
// Not a number when an element lacks Gasteiger parameters (selenium, tin,
// metals): such a molecule has no partial charges, yet every other figure.
CHEMISTRYHELPER_EXPORT double NetPartialCharge(RDKit::ROMol const& molecule);

}  // namespace ChemistryHelper
