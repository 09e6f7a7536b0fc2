#include <ChemistryHelper/MoleculeFigures.h>

#include <GraphMol/Descriptors/MolDescriptors.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/PartialCharges/GasteigerCharges.h>
#include <GraphMol/PeriodicTable.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <string_view>
#include <vector>

namespace ChemistryHelper {
namespace {

constexpr int kHydrogen = 1;

unsigned ImplicitHydrogens(RDKit::Atom const& atom) { return atom.getTotalNumHs(/*includeNeighbors=*/false); }

// RDKit's periodic table runs to atomic number 118; the figures keep their
// per-element values in tables indexed by atomic number, built once.
constexpr int kElements = 119;
constexpr int kCarbon = 6;

// Van der Waals radii of Bondi (1964), with boron as the volume method uses it.
double BondiRadius(int atomicNumber) {
  static std::map<int, double> const radii = {
      {1, 1.20},  {2, 1.40},  {5, 2.13},  {6, 1.70},  {7, 1.55},  {8, 1.52},  {9, 1.47},
      {10, 1.54}, {14, 2.10}, {15, 1.80}, {16, 1.80}, {17, 1.75}, {18, 1.88}, {33, 1.85},
      {34, 1.90}, {35, 1.85}, {36, 2.02}, {52, 2.06}, {53, 1.98}, {54, 2.16}};
  auto const found = radii.find(atomicNumber);
  return found != radii.end() ? found->second : RDKit::PeriodicTable::getTable()->getRvdw(atomicNumber);
}

double SphereVolume(int atomicNumber) {
  static std::array<double, kElements> const volumes = [] {
    std::array<double, kElements> table{};
    for (int number = 0; number < kElements; ++number) table[number] = 4.0 / 3.0 * M_PI * std::pow(BondiRadius(number), 3);
    return table;
  }();
  return volumes.at(atomicNumber);
}

// Element symbols by atomic number, and the atomic numbers in the
// alphabetical order of their symbols.
struct ElementSymbols {
  std::array<std::string, kElements> byNumber;
  std::vector<int> alphabetical;

  static ElementSymbols const& Get() {
    static ElementSymbols const symbols = [] {
      ElementSymbols made;
      for (int number = 1; number < kElements; ++number) {
        made.byNumber[number] = RDKit::PeriodicTable::getTable()->getElementSymbol(number);
        made.alphabetical.push_back(number);
      }
      std::sort(made.alphabetical.begin(), made.alphabetical.end(),
                [&made](int left, int right) { return made.byNumber[left] < made.byNumber[right]; });
      return made;
    }();
    return symbols;
  }
};

// Mass per element, summed in atom order; dummy atoms (atomic number 0) go by
// their labels.
struct ElementMasses {
  std::array<double, kElements> byNumber{};
  std::map<std::string, double> dummies;
};

// Symbols and masses in Hill order: carbon, hydrogen, then alphabetical; all
// alphabetical when there is no carbon.
std::vector<std::pair<std::string_view, double>> HillOrder(ElementMasses const& masses) {
  auto const& symbols = ElementSymbols::Get();
  bool const hill = masses.byNumber[kCarbon] > 0.0;
  std::vector<std::pair<std::string_view, double>> ordered;
  for (int const number : symbols.alphabetical) {
    bool const first = hill && (number == kCarbon || number == kHydrogen);
    if (!first && masses.byNumber[number] > 0.0) ordered.emplace_back(symbols.byNumber[number], masses.byNumber[number]);
  }
  if (!masses.dummies.empty()) {
    ordered.insert(ordered.end(), masses.dummies.begin(), masses.dummies.end());
    std::sort(ordered.begin(), ordered.end());
  }
  if (hill) {
    if (masses.byNumber[kHydrogen] > 0.0)
      ordered.emplace(ordered.begin(), symbols.byNumber[kHydrogen], masses.byNumber[kHydrogen]);
    ordered.emplace(ordered.begin(), symbols.byNumber[kCarbon], masses.byNumber[kCarbon]);
  }
  return ordered;
}

bool IsAromaticRing(RDKit::ROMol const& molecule, std::vector<int> const& ring) {
  for (std::size_t i = 0; i < ring.size(); ++i) {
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
  ElementMasses masses;
  double total = 0.0;
  for (RDKit::Atom const* atom : molecule.atoms()) {
    int const number = atom->getAtomicNum();
    double& element = number == 0 ? masses.dummies[atom->getSymbol()] : masses.byNumber.at(number);
    element += atom->getMass();
    total += atom->getMass();
    if (unsigned const hydrogens = ImplicitHydrogens(*atom)) {
      masses.byNumber[kHydrogen] += hydrogens * hydrogenWeight;
      total += hydrogens * hydrogenWeight;
    }
  }
  // snprintf rather than a format object: this runs once per element of every
  // molecule measured.
  std::string text;
  for (auto const& [symbol, mass] : HillOrder(masses)) {
    char percent[32];
    std::snprintf(percent, sizeof percent, " %.2f%%", 100.0 * mass / total);
    if (!text.empty()) text += ", ";
    text.append(symbol).append(percent);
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
  RDKit::computeGasteigerCharges(molecule);
  double sum = 0.0;
  for (RDKit::Atom const* atom : molecule.atoms()) {
    sum += atom->getProp<double>(RDKit::common_properties::_GasteigerCharge) +
           atom->getProp<double>(RDKit::common_properties::_GasteigerHCharge);
  }
  return std::isfinite(sum) ? sum : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace ChemistryHelper
