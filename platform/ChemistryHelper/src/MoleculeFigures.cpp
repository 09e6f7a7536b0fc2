/*
 * Computes figures of one molecule: atom count, formula, mass percentages, weights, volume and
 * charges. The functions don't call one another and can run in any order. Some hand the work to
 * RDKit; those that walk the atoms themselves add the hydrogens held only as a count on their
 * heavy atom, so these weigh in like hydrogens present as atoms.
 */
#include <ChemistryHelper/MoleculeFigures.h>

#include <GraphMol/Descriptors/MolDescriptors.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/PartialCharges/GasteigerCharges.h>
#include <GraphMol/PeriodicTable.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <vector>

namespace ChemistryHelper {
namespace {

constexpr int kHydrogen = 1;

// Leaves out hydrogens that are atoms of their own, because the callers' loops visit those anyway
// and would count them twice.
unsigned ImplicitHydrogens(RDKit::Atom const& atom) { return atom.getTotalNumHs(/*includeNeighbors=*/false); }

// Elements in Hill order: carbon, hydrogen, then alphabetical; all
// alphabetical when there is no carbon.
std::vector<std::pair<std::string, double>> HillOrder(std::map<std::string, double> elements) {
  // Works on its own copy of the map: C and H are erased once placed, so the final insert doesn't
  // repeat them. Br, C, H, N comes out as C, H, Br, N.
  std::vector<std::pair<std::string, double>> ordered;
  if (elements.count("C")) {
    for (char const* first : {"C", "H"}) {
      if (auto const found = elements.find(first); found != elements.end()) {
        ordered.push_back(*found);
        elements.erase(found);
      }
    }
  }
  ordered.insert(ordered.end(), elements.begin(), elements.end());
  return ordered;
}

// Van der Waals radii of Bondi (1964), with boron as the volume method uses it.
double BondiRadius(int atomicNumber) {
  static std::map<int, double> const radii = {
      {1, 1.20},  {2, 1.40},  {5, 2.13},  {6, 1.70},  {7, 1.55},  {8, 1.52},  {9, 1.47},
      {10, 1.54}, {14, 2.10}, {15, 1.80}, {16, 1.80}, {17, 1.75}, {18, 1.88}, {33, 1.85},
      {34, 1.90}, {35, 1.85}, {36, 2.02}, {52, 2.06}, {53, 1.98}, {54, 2.16}};
  auto const found = radii.find(atomicNumber);
  return found != radii.end() ? found->second : RDKit::PeriodicTable::getTable()->getRvdw(atomicNumber);
}

double SphereVolume(int atomicNumber) { return 4.0 / 3.0 * M_PI * std::pow(BondiRadius(atomicNumber), 3); }

bool IsAromaticRing(RDKit::ROMol const& molecule, std::vector<int> const& ring) {
  for (std::size_t i = 0; i < ring.size(); ++i) {
    // The modulo pairs the last atom with the first, closing the ring; the atoms must therefore be
    // listed in ring order.
    RDKit::Bond const* bond = molecule.getBondBetweenAtoms(ring[i], ring[(i + 1) % ring.size()]);
    if (!bond || !bond->getIsAromatic()) return false;
  }
  return true;
}

}  // namespace

int AtomCount(RDKit::ROMol const& molecule) {
  unsigned count = molecule.getNumAtoms();
  for (RDKit::Atom const* atom : molecule.atoms()) count += ImplicitHydrogens(*atom);
  return static_cast<int>(count);
}

std::string Formula(RDKit::ROMol const& molecule, bool separateIsotopes) {
  return RDKit::Descriptors::calcMolFormula(molecule, separateIsotopes);
}

std::string Composition(RDKit::ROMol const& molecule) {
  double const hydrogenWeight = RDKit::PeriodicTable::getTable()->getAtomicWeight(kHydrogen);
  std::map<std::string, double> massPerElement;
  double total = 0.0;
  for (RDKit::Atom const* atom : molecule.atoms()) {
    // Isotopes share their element's symbol, so a deuterium atom adds its own mass to H.
    massPerElement[atom->getSymbol()] += atom->getMass();
    total += atom->getMass();
    if (unsigned const hydrogens = ImplicitHydrogens(*atom)) {
      massPerElement["H"] += hydrogens * hydrogenWeight;
      total += hydrogens * hydrogenWeight;
    }
  }
  // snprintf rather than a format object: this runs once per element of every
  // molecule measured.
  std::string text;
  char figure[64];
  // Water gives "H 11.19%, O 88.81%". A molecule without atoms skips the loop, so nothing is
  // divided by the zero total.
  for (auto const& [symbol, mass] : HillOrder(massPerElement)) {
    std::snprintf(figure, sizeof figure, "%s%s %.2f%%", text.empty() ? "" : ", ", symbol.c_str(), 100.0 * mass / total);
    text += figure;
  }
  return text;
}

double AverageMolecularWeight(RDKit::ROMol const& molecule) { return RDKit::Descriptors::calcAMW(molecule); }

double ExactMass(RDKit::ROMol const& molecule) { return RDKit::Descriptors::calcExactMW(molecule); }

double VanDerWaalsVolume(RDKit::ROMol const& molecule) {
  constexpr double perBond = 5.92;
  constexpr double perAromaticRing = 14.7;
  constexpr double perOtherRing = 3.8;

  double volume = 0.0;
  unsigned bonds = molecule.getNumBonds();
  for (RDKit::Atom const* atom : molecule.atoms()) {
    unsigned const hydrogens = ImplicitHydrogens(*atom);
    volume += SphereVolume(atom->getAtomicNum()) + hydrogens * SphereVolume(kHydrogen);
    // Each counted hydrogen also brings a bond that getNumBonds lacks. Methane as a lone carbon
    // has 4 bonds: 20.58 + 4 * 7.24 - 4 * 5.92 gives about 25.85.
    bonds += hydrogens;
  }
  volume -= perBond * bonds;

  std::vector<std::vector<int>> rings;
  RDKit::MolOps::findSSSR(molecule, rings);
  for (std::vector<int> const& ring : rings) {
    volume -= IsAromaticRing(molecule, ring) ? perAromaticRing : perOtherRing;
  }
  return volume;
}

int NetFormalCharge(RDKit::ROMol const& molecule) { return RDKit::MolOps::getFormalCharge(molecule); }

double NetPartialCharge(RDKit::ROMol const& molecule) {
  // Stores the charges as atom properties, although the molecule is const; the loop reads them
  // back, with those of the counted hydrogens kept apart on their heavy atom.
  RDKit::computeGasteigerCharges(molecule);
  double sum = 0.0;
  for (RDKit::Atom const* atom : molecule.atoms()) {
    sum += atom->getProp<double>(RDKit::common_properties::_GasteigerCharge) +
           atom->getProp<double>(RDKit::common_properties::_GasteigerHCharge);
  }
  // One atom without a finite charge spoils the whole sum, and infinities are turned into NaN too,
  // so callers have a single value to test for.
  return std::isfinite(sum) ? sum : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace ChemistryHelper
