#include <ChemistryHelper/MoleculeWriters.h>

#include <GraphMol/MolOps.h>
#include <GraphMol/PartialCharges/GasteigerCharges.h>
#include <GraphMol/RWMol.h>

#include <boost/format.hpp>

#include <cmath>
#include <sstream>

namespace ChemistryHelper {
namespace {

using RDKit::Atom;
using RDKit::Bond;

bool IsTerminalOxygen(Atom const& atom) { return atom.getAtomicNum() == 8 && atom.getDegree() == 1; }

// An oxygen of a carboxylate group: its carbon carries two terminal
// oxygens, one of them negative. Phosphates and sulfonates are written with
// plain single and double bonds, which the reader takes back unchanged.
bool IsCarboxylateOxygen(Atom const& atom) {
  if (!IsTerminalOxygen(atom)) return false;
  Atom const* centre = *atom.getOwningMol().atomNeighbors(&atom).begin();
  if (centre->getAtomicNum() != 6) return false;
  int terminal = 0;
  bool charged = false;
  for (Atom const* neighbour : atom.getOwningMol().atomNeighbors(centre)) {
    if (!IsTerminalOxygen(*neighbour)) continue;
    ++terminal;
    charged = charged || neighbour->getFormalCharge() < 0;
  }
  return terminal == 2 && charged;
}

bool HasDoubleBond(Atom const& atom) {
  for (Bond const* bond : atom.getOwningMol().atomBonds(&atom)) {
    if (bond->getBondType() == Bond::DOUBLE) return true;
  }
  return false;
}

// A carbon double-bonded to an oxygen or sulfur.
bool IsCarbonylCarbon(Atom const& atom) {
  if (atom.getAtomicNum() != 6) return false;
  for (Bond const* bond : atom.getOwningMol().atomBonds(&atom)) {
    int const other = bond->getOtherAtom(&atom)->getAtomicNum();
    if (bond->getBondType() == Bond::DOUBLE && (other == 8 || other == 16)) return true;
  }
  return false;
}

// A non-aromatic nitrogen without double bonds next to a carbonyl carbon.
bool IsAmideNitrogen(Atom const& atom) {
  if (atom.getAtomicNum() != 7 || atom.getIsAromatic() || HasDoubleBond(atom)) return false;
  for (Atom const* neighbour : atom.getOwningMol().atomNeighbors(&atom)) {
    if (IsCarbonylCarbon(*neighbour)) return true;
  }
  return false;
}

bool IsAmideBond(Bond const& bond) {
  Atom const& begin = *bond.getBeginAtom();
  Atom const& end = *bond.getEndAtom();
  return bond.getBondType() == Bond::SINGLE && ((IsAmideNitrogen(begin) && IsCarbonylCarbon(end)) ||
                                                 (IsAmideNitrogen(end) && IsCarbonylCarbon(begin)));
}

int CountTerminalOxygens(Atom const& atom) {
  int count = 0;
  for (Atom const* neighbour : atom.getOwningMol().atomNeighbors(&atom)) count += IsTerminalOxygen(*neighbour);
  return count;
}

std::string SybylType(Atom const& atom) {
  auto const hybridization = atom.getHybridization();
  switch (atom.getAtomicNum()) {
    case 6:
      if (atom.getIsAromatic()) return "C.ar";
      if (hybridization == Atom::SP) return "C.1";
      return hybridization == Atom::SP2 ? "C.2" : "C.3";
    case 7:
      if (atom.getIsAromatic()) return "N.ar";
      if (atom.getDegree() == 4 && atom.getFormalCharge() == 1) return "N.4";
      if (IsAmideNitrogen(atom)) return "N.am";
      if (hybridization == Atom::SP) return "N.1";
      if (HasDoubleBond(atom) && atom.getFormalCharge() == 0) return "N.2";
      return hybridization == Atom::SP2 ? "N.pl3" : "N.3";
    case 8:
      if (IsCarboxylateOxygen(atom)) return "O.co2";
      return HasDoubleBond(atom) ? "O.2" : "O.3";
    case 15:
      return "P.3";
    case 16:
      if (atom.getDegree() == 3 && CountTerminalOxygens(atom) == 1) return "S.O";
      if (atom.getDegree() == 4 && CountTerminalOxygens(atom) >= 2) return "S.O2";
      return HasDoubleBond(atom) ? "S.2" : "S.3";
    default:
      return atom.getSymbol();
  }
}

// Aromatic bonds are written in their Kekule form: the reader cannot always
// assign bond orders to a ring written as "ar" throughout.
std::string SybylBondType(Bond const& bond) {
  if (IsCarboxylateOxygen(*bond.getBeginAtom()) || IsCarboxylateOxygen(*bond.getEndAtom())) return "ar";
  if (IsAmideBond(bond)) return "am";
  switch (bond.getBondType()) {
    case Bond::DOUBLE: return "2";
    case Bond::TRIPLE: return "3";
    default: return "1";
  }
}

// The Gasteiger charge, or 0 for an element without Gasteiger parameters.
double PartialCharge(Atom const& atom) {
  double const charge = atom.getProp<double>(RDKit::common_properties::_GasteigerCharge);
  return std::isfinite(charge) ? charge : 0.0;
}

// The molecule's name up to its first line break: the record takes one line.
std::string NameLine(RDKit::ROMol const& molecule) {
  std::string name;
  molecule.getPropIfPresent(RDKit::common_properties::_Name, name);
  return name.substr(0, name.find_first_of("\r\n"));
}

}  // namespace

std::string Mol2Text(RDKit::ROMol const& molecule) {
  RDKit::RWMol mol(molecule);
  bool const hasCoordinates = mol.getNumConformers() > 0;
  RDKit::MolOps::addHs(mol, /*explicitOnly=*/false, /*addCoords=*/hasCoordinates);
  RDKit::MolOps::Kekulize(mol, /*markAtomsBonds=*/false);
  RDKit::computeGasteigerCharges(mol);

  std::ostringstream text;
  text << "@<TRIPOS>MOLECULE\n"
       << NameLine(mol) << '\n'
       << mol.getNumAtoms() << ' ' << mol.getNumBonds() << " 1 0 0\nSMALL\nGASTEIGER\n\n@<TRIPOS>ATOM\n";
  for (Atom const* atom : mol.atoms()) {
    unsigned const index = atom->getIdx();
    RDGeom::Point3D const position = hasCoordinates ? mol.getConformer().getAtomPos(index) : RDGeom::Point3D();
    text << boost::format("%7d %-6s %10.4f %10.4f %10.4f %-6s 1 MOL %9.4f\n") % (index + 1) %
                (atom->getSymbol() + std::to_string(index + 1)) % position.x % position.y % position.z %
                SybylType(*atom) % PartialCharge(*atom);
  }
  text << "@<TRIPOS>BOND\n";
  for (Bond const* bond : mol.bonds()) {
    text << boost::format("%6d %5d %5d %s\n") % (bond->getIdx() + 1) % (bond->getBeginAtomIdx() + 1) %
                (bond->getEndAtomIdx() + 1) % SybylBondType(*bond);
  }
  return text.str();
}

}  // namespace ChemistryHelper
