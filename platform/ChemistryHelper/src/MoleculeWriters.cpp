#include <ChemistryHelper/MoleculeWriters.h>

#include "RdkitSettings.h"

#include <GraphMol/FileParsers/FileParsers.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/SmilesParse/SmilesWrite.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <tuple>
#include <vector>

namespace ChemistryHelper {
namespace {

std::string SmilesWithoutHydrogens(RDKit::ROMol const& molecule, bool canonical) {
  ApplyRdkitSettings();
  // removeHs returns a new molecule that the caller owns; the unique_ptr frees it, and the
  // argument stays unchanged.
  std::unique_ptr<RDKit::ROMol> const heavy(RDKit::MolOps::removeHs(molecule));
  return RDKit::MolToSmiles(*heavy, /*doIsomericSmiles=*/true, /*doKekule=*/false,
                            /*rootedAtAtom=*/-1, canonical);
}

}  // namespace

std::string CanonicalSmiles(RDKit::ROMol const& molecule) { return SmilesWithoutHydrogens(molecule, true); }

std::string PlainSmiles(RDKit::ROMol const& molecule) { return SmilesWithoutHydrogens(molecule, false); }

namespace {

// What V2000 holds: 999 atoms and bonds, and coordinates that fit its
// %10.4f field (any value outside, or one that rounds outside, needs more).
bool FitsV2000(RDKit::ROMol const& molecule) {
  if (molecule.getNumAtoms() > 999 || molecule.getNumBonds() > 999) return false;
  if (molecule.getNumConformers() == 0) return true;
  auto const fits = [](double value) { return value >= -9999.9999 && value <= 99999.9999; };
  auto const& positions = molecule.getConformer().getPositions();
  return std::all_of(positions.begin(), positions.end(), [&](RDGeom::Point3D const& position) {
    return fits(position.x) && fits(position.y) && fits(position.z);
  });
}

// Whether a coordinate read back lies within half a unit of the last of the
// decimals written, give or take the rounding of the doubles themselves.
bool WithinHalfUnit(double read, double written, double half) {
  double const slack = (std::abs(written) + half) * 4 * std::numeric_limits<double>::epsilon();
  return std::abs(read - written) <= half + slack;
}

// Coordinates are compared only when the written molecule has them: without
// a conformer the writer draws 2D coordinates of its own, the ones that the
// molecule loads with.
bool SameAtoms(RDKit::ROMol const& read, RDKit::ROMol const& written, int decimals) {
  double const half = 0.5 * std::pow(10.0, -decimals);
  bool const positioned = written.getNumConformers() != 0;
  for (unsigned int index = 0; index < written.getNumAtoms(); ++index) {
    RDKit::Atom const& a = *read.getAtomWithIdx(index);
    RDKit::Atom const& b = *written.getAtomWithIdx(index);
    if (a.getAtomicNum() != b.getAtomicNum() || a.getFormalCharge() != b.getFormalCharge() ||
        a.getIsotope() != b.getIsotope() || a.getTotalNumHs() != b.getTotalNumHs() ||
        a.getNumRadicalElectrons() != b.getNumRadicalElectrons())
      return false;
    if (!positioned)
      continue;
    RDGeom::Point3D const& p = read.getConformer().getAtomPos(index);
    RDGeom::Point3D const& q = written.getConformer().getAtomPos(index);
    if (!WithinHalfUnit(p.x, q.x, half) || !WithinHalfUnit(p.y, q.y, half) || !WithinHalfUnit(p.z, q.z, half))
      return false;
  }
  return true;
}

using BondKey = std::tuple<unsigned int, unsigned int, RDKit::Bond::BondType>;

std::vector<BondKey> SortedBonds(RDKit::ROMol const& molecule) {
  std::vector<BondKey> bonds;
  bonds.reserve(molecule.getNumBonds());
  for (RDKit::Bond const* bond : molecule.bonds()) {
    unsigned int const begin = bond->getBeginAtomIdx(), end = bond->getEndAtomIdx();
    bonds.emplace_back(std::min(begin, end), std::max(begin, end), bond->getBondType());
  }
  std::sort(bonds.begin(), bonds.end());
  return bonds;
}

}  // namespace

std::string MolBlockText(RDKit::ROMol const& molecule) {
  return RDKit::MolToMolBlock(molecule, /*includeStereo=*/true, /*confId=*/-1, /*kekulize=*/true,
                              /*forceV3000=*/!FitsV2000(molecule));
}

bool IsReadBackOfMolBlock(RDKit::ROMol const& read, RDKit::ROMol const& written) {
  if (read.getNumAtoms() != written.getNumAtoms() || read.getNumBonds() != written.getNumBonds()) return false;
  try {
    // Four decimals unless the molecule needs V3000; a block that RDKit makes
    // V3000 for reasons of its own holds six, and is held to four.
    return SameAtoms(read, written, FitsV2000(written) ? 4 : 6) && SortedBonds(read) == SortedBonds(written);
  } catch (std::exception const&) {
    // A molecule whose hydrogens cannot be counted (never sanitized) is
    // not known to read back.
    return false;
  }
}

}  // namespace ChemistryHelper
