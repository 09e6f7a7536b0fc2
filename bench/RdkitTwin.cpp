// RDKit used directly for the figures: the descriptors it has, and volume and
// composition, which it lacks, from its periodic table.

#include "RdkitTwin.h"

#include <GraphMol/Descriptors/MolDescriptors.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/PartialCharges/GasteigerCharges.h>
#include <GraphMol/PeriodicTable.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace Bench {
namespace {

// Atomic numbers run from 1 to 118, and slot 0 is kept so that the number itself is the index.
constexpr int elements = 119;

// Atom spheres less a fixed amount per bond and per ring. Radii come from RDKit's table, except
// that hydrogens without an atom of their own use a fixed 1.2.
double Volume(const RDKit::ROMol& molecule)
{
    const auto* table = RDKit::PeriodicTable::getTable();
    double volume = 0.0;
    unsigned bonds = molecule.getNumBonds();
    for (const auto* atom : molecule.atoms()) {
        const double radius = table->getRvdw(atom->getAtomicNum());
        const unsigned hydrogens = atom->getTotalNumHs();
        volume += 4.0 / 3.0 * M_PI * (radius * radius * radius + hydrogens * 1.2 * 1.2 * 1.2);
        // Implied hydrogens are not in the molecule's bond count, so their bonds are added here.
        // Methane read as a lone carbon goes from 0 to 4 bonds and loses 4 x 5.92 = 23.68.
        bonds += hydrogens;
    }
    volume -= 5.92 * bonds;
    std::vector<std::vector<int>> rings;
    RDKit::MolOps::findSSSR(molecule, rings);
    for (const auto& ring : rings) {
        bool aromatic = true;
        for (std::size_t i = 0; i < ring.size() && aromatic; ++i) {
            // The index wraps from the last ring atom to the first, so the closing bond counts as
            // well. The larger deduction needs all bonds of the ring to be aromatic.
            const auto* bond = molecule.getBondBetweenAtoms(ring[i], ring[(i + 1) % ring.size()]);
            aromatic = bond && bond->getIsAromatic();
        }
        volume -= aromatic ? 14.7 : 3.8;
    }
    return volume;
}

std::string Composition(const RDKit::ROMol& molecule)
{
    const auto* table = RDKit::PeriodicTable::getTable();
    std::array<double, elements> masses{};
    double total = 0.0;
    for (const auto* atom : molecule.atoms()) {
        const double hydrogens = atom->getTotalNumHs() * table->getAtomicWeight(1);
        masses[atom->getAtomicNum()] += atom->getMass();
        masses[1] += hydrogens;
        total += atom->getMass() + hydrogens;
    }
    std::string text;
    char percent[32];
    // Setting the mass to zero after writing marks the element as done, so the later scan does not
    // list carbon or hydrogen a second time. The total was summed beforehand and is not affected.
    const auto append = [&](int number) {
        std::snprintf(percent, sizeof percent, " %.2f%%", 100.0 * masses[number] / total);
        text.append(text.empty() ? "" : ", ").append(table->getElementSymbol(number)).append(percent);
        masses[number] = 0.0;
    };
    // Hydrogen comes second only when there is carbon. Otherwise it waits for the sorted rest, as
    // in HCl, where Cl precedes H.
    if (masses[6] > 0.0) {
        append(6);
        if (masses[1] > 0.0)
            append(1);
    }
    // Alphabetical order is not the order of atomic numbers; the few
    // elements present are ordered by symbol.
    std::vector<std::pair<std::string, int>> rest;
    for (int number = 1; number < elements; ++number)
        if (masses[number] > 0.0)
            rest.emplace_back(table->getElementSymbol(number), number);
    // Pairs compare by symbol first, and symbols are unique, so the atomic number never decides.
    std::sort(rest.begin(), rest.end());
    for (const auto& element : rest)
        append(element.second);
    return text;
}

} // namespace

// Though the molecule is const, the charges are stored on its atoms as properties, and the sum
// reads them back. Hydrogens without an atom of their own are covered by the second property.
double TwinPartialCharge(const RDKit::ROMol& molecule)
{
    RDKit::computeGasteigerCharges(molecule);
    double sum = 0.0;
    for (const auto* atom : molecule.atoms())
        sum += atom->getProp<double>(RDKit::common_properties::_GasteigerCharge)
            + atom->getProp<double>(RDKit::common_properties::_GasteigerHCharge);
    return sum;
}

// The partial charge is passed through unchanged, so a caller runs TwinPartialCharge first and
// hands over its result.
TwinFigures TwinOtherFigures(const RDKit::ROMol& molecule, double partialCharge)
{
    TwinFigures figures;
    figures.weight = RDKit::Descriptors::calcAMW(molecule);
    figures.exactMass = RDKit::Descriptors::calcExactMW(molecule);
    figures.volume = Volume(molecule);
    figures.formalCharge = RDKit::MolOps::getFormalCharge(molecule);
    figures.partialCharge = partialCharge;
    // Isotopes are not kept apart by default, so deuterium counts as H here.
    figures.formula = RDKit::Descriptors::calcMolFormula(molecule);
    figures.composition = Composition(molecule);
    // Graph atoms plus implied hydrogens: methane gives 5 whether it is held as five atoms or as
    // one carbon.
    figures.atoms = int(molecule.getNumAtoms());
    for (const auto* atom : molecule.atoms())
        figures.atoms += int(atom->getTotalNumHs());
    return figures;
}

} // namespace Bench
