#include <ChemistryHelper/MoleculeWriters.h>

#include <GraphMol/MolOps.h>
#include <GraphMol/PartialCharges/GasteigerCharges.h>
#include <GraphMol/RWMol.h>

#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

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
double PartialCharge(double charge) { return std::isfinite(charge) ? charge : 0.0; }

// The molecule's name up to its first line break: the record takes one line.
std::string NameLine(RDKit::ROMol const& molecule) {
  std::string name;
  molecule.getPropIfPresent(RDKit::common_properties::_Name, name);
  return name.substr(0, name.find_first_of("\r\n"));
}

bool HasHydrogensToAdd(RDKit::ROMol const& molecule) {
  for (Atom const* atom : molecule.atoms()) {
    if (atom->getTotalNumHs() > 0) return true;
  }
  return false;
}

bool HasAromaticAtomsOrBonds(RDKit::ROMol const& molecule) {
  for (Atom const* atom : molecule.atoms()) {
    if (atom->getIsAromatic()) return true;
  }
  for (Bond const* bond : molecule.bonds()) {
    if (bond->getIsAromatic() || bond->getBondType() == Bond::AROMATIC) return true;
  }
  return false;
}

// The fields of the record lines, written in the classic locale whatever
// the global one, as printf's "%*d", "%-*s" and "%*.4f" would.
class RecordLine {
 public:
  explicit RecordLine(std::string& text) : text_(text) {}

  RecordLine& Right(std::string_view field, std::size_t width) {
    if (field.size() < width) text_.append(width - field.size(), ' ');
    text_.append(field);
    return *this;
  }
  RecordLine& Left(std::string_view field, std::size_t width) {
    text_.append(field);
    if (field.size() < width) text_.append(width - field.size(), ' ');
    return *this;
  }
  RecordLine& Number(unsigned value, std::size_t width) {
    char digits[16];
    return Right(std::string_view(digits, std::to_chars(digits, std::end(digits), value).ptr - digits), width);
  }
  // Four decimals; a negative value that rounds to zero keeps its sign.
  RecordLine& Fixed(double value, std::size_t width) {
    char digits[400];  // the fixed form of the largest double
    auto const written = std::to_chars(digits, std::end(digits), value, std::chars_format::fixed, 4);
    return Right(std::string_view(digits, written.ptr - digits), width);
  }
  RecordLine& Text(std::string_view literal) {
    text_.append(literal);
    return *this;
  }

 private:
  std::string& text_;
};

}  // namespace

std::string Mol2Text(RDKit::ROMol const& molecule) {
  // Hydrogens are written as atoms and aromatic bonds in their Kekule form;
  // a molecule that needs neither change is written as it stands.
  bool const addHydrogens = HasHydrogensToAdd(molecule);
  bool const kekulize = HasAromaticAtomsOrBonds(molecule);
  std::optional<RDKit::RWMol> copy;
  if (addHydrogens || kekulize) copy.emplace(molecule);
  if (addHydrogens) RDKit::MolOps::addHs(*copy, /*explicitOnly=*/false, /*addCoords=*/copy->getNumConformers() > 0);
  if (kekulize) RDKit::MolOps::Kekulize(*copy, /*markAtomsBonds=*/false);
  RDKit::ROMol const& mol = copy ? *copy : molecule;
  bool const hasCoordinates = mol.getNumConformers() > 0;
  std::vector<double> charges(mol.getNumAtoms());
  RDKit::computeGasteigerCharges(mol, charges);

  std::string text = "@<TRIPOS>MOLECULE\n" + NameLine(mol) + '\n' + std::to_string(mol.getNumAtoms()) + ' ' +
                     std::to_string(mol.getNumBonds()) + " 1 0 0\nSMALL\nGASTEIGER\n\n@<TRIPOS>ATOM\n";
  RecordLine line(text);
  for (Atom const* atom : mol.atoms()) {
    unsigned const index = atom->getIdx();
    RDGeom::Point3D const position = hasCoordinates ? mol.getConformer().getAtomPos(index) : RDGeom::Point3D();
    line.Number(index + 1, 7).Text(" ").Left(atom->getSymbol() + std::to_string(index + 1), 6).Text(" ");
    line.Fixed(position.x, 10).Text(" ").Fixed(position.y, 10).Text(" ").Fixed(position.z, 10).Text(" ");
    line.Left(SybylType(*atom), 6).Text(" 1 MOL ").Fixed(PartialCharge(charges[index]), 9).Text("\n");
  }
  text += "@<TRIPOS>BOND\n";
  for (Bond const* bond : mol.bonds()) {
    line.Number(bond->getIdx() + 1, 6).Text(" ").Number(bond->getBeginAtomIdx() + 1, 5).Text(" ");
    line.Number(bond->getEndAtomIdx() + 1, 5).Text(" ").Text(SybylBondType(*bond)).Text("\n");
  }
  return text;
}

}  // namespace ChemistryHelper
