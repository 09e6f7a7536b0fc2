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
// types and Gasteiger partial charges (0 where they are not defined).
// Coordinates come from the first conformer; without one every atom sits at
// the origin and no stereochemistry is carried. Throws what RDKit throws for
// a molecule that it cannot kekulize (one that was never sanitized).
//
// MOL2 has no field for a formal charge: the reader works the charges out
// from the atom types and the bonds. The types are chosen so that every
// charge that a type can carry comes back: ammonium and other cationic
// nitrogen (N.4, four-bonded N), carboxylates (O.co2), nitro groups and
// N-oxides, cationic and anionic heteroatoms in and out of aromatic rings,
// amidinium and guanidinium, and the anions of boron and of halogens.
// What MOL2 cannot carry comes back changed:
// - metal charges, which the reader guesses from the bonds ([Cu+2] reads
//   back as [Cu+], a neutral Hg with two bonds as an anion);
// - radicals on atoms other than carbon, read back as ions (a nitroxide
//   as an N-oxide anion, a two-bonded iodine radical as an iodonium cation);
// - charges on carbon outside amidinium and guanidinium, in rings too: a
//   carbanion or carbocation comes back as a neutral radical, and an aromatic
//   one (cyclopentadienide, tropylium) is then no longer aromatic;
// - anions of hypervalent phosphorus and silicon ([PF6-], [SiF5-]) and
//   hydride, which come back as cations, and halogens with a charge of 2 or
//   more.
CHEMISTRYHELPER_EXPORT std::string Mol2Text(RDKit::ROMol const& molecule);

// MOL block of the molecule as it is: V2000 with four decimals, or V3000
// with six when the molecule is too large for V2000 or a coordinate lies
// outside what the V2000 field holds (-9999.9999 to 99999.9999).
CHEMISTRYHELPER_EXPORT std::string MolBlockText(RDKit::ROMol const& molecule);

// Whether read, a molecule read from MolBlockText(written), holds what the
// block keeps of written: per atom its element, formal charge, isotope,
// hydrogen count and radical electrons; its bonds as unordered atom pairs
// with their type; and, when written has a conformer, the coordinates of
// its first within half a unit of the last decimal written (without one the
// block holds 2D coordinates that the writer draws). Coordinates that are
// not finite never compare equal.
CHEMISTRYHELPER_EXPORT bool IsReadBackOfMolBlock(RDKit::ROMol const& read, RDKit::ROMol const& written);

}  // namespace ChemistryHelper
