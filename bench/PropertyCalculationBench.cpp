// The property calculation over stored "mol" molecules, through the module's
// command, beside its twin that measures the same texts with RDKit directly.
// Run on demand, on one pinned core, with five repetitions: scripts/bench.

#include <QelModel/CmdCalculateBasicMoleculeProperties.h>
#include <QelModel/QelDataObject.h>
#include <QelModel/ZUChemAPIBinding.h>

#include <Common/ModuleCallback.h>
#include <Quorin/ChemDoc.h>
#include <Quorin/DocumentOperations.h>

#include <GraphMol/Chirality.h>
#include <GraphMol/Descriptors/MolDescriptors.h>
#include <GraphMol/FileParsers/FileParsers.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/PartialCharges/GasteigerCharges.h>
#include <GraphMol/PeriodicTable.h>
#include <GraphMol/SmilesParse/SmilesParse.h>
#include <RDGeneral/RDLog.h>

#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// MOL blocks of the NCI SMILES that RDKit ships, or of a generated set of
// chains and rings when they are not installed; repeated up to count.
const std::vector<std::string>& MolBlocks(std::size_t count)
{
    // Filled on the first call and kept, so both benchmarks measure the same texts and neither
    // pays for building them inside its timed loop.
    static std::vector<std::string> blocks;
    if (blocks.empty()) {
        std::vector<std::string> smiles;
        std::ifstream file(QEL_NCI_SMILES);
        // Text after the first space or tab is a name and is cut off: "CCO ethanol" gives "CCO". A
        // line that begins with a blank gives an empty SMILES, which the atom count test below
        // drops.
        for (std::string line; std::getline(file, line);)
            if (!line.empty())
                smiles.push_back(line.substr(0, line.find_first_of(" \t")));
        // The fallback yields 120 texts, three for each of the 40 chain lengths. Length 1 gives
        // "CO", "c1ccccc1CN" and "OC(=O)C[NH3+]", so there is an alcohol, an aromatic ring and a
        // charged form at each size.
        if (smiles.empty())
            for (int length = 1; length <= 40; ++length)
                smiles.insert(smiles.end(), {std::string(length, 'C') + "O", "c1ccccc1" + std::string(length, 'C') + "N",
                                             "OC(=O)" + std::string(length, 'C') + "[NH3+]"});
        for (const auto& text : smiles) {
            try {
                const std::unique_ptr<RDKit::RWMol> molecule(RDKit::SmilesToMol(text));
                if (molecule && molecule->getNumAtoms() > 0)
                    blocks.push_back(RDKit::MolToMolBlock(*molecule));
            } catch (const std::exception&) {
                // a SMILES that RDKit refuses is left out
            }
        }
    }
    // This list grows and never shrinks, so after a call for 20000 a call for 1000 still returns
    // 20000 texts. Callers must index up to their own count and not loop to the size of the
    // result.
    static std::vector<std::string> repeated;
    // Cycles through the distinct blocks in order: with 120 of them, entry 120 is block 0 again.
    // The modulo needs at least one block.
    while (repeated.size() < count)
        repeated.push_back(blocks[repeated.size() % blocks.size()]);
    return repeated;
}

void StoredMol(benchmark::State& state)
{
    const auto count = std::size_t(state.range(0));
    auto document = boost::make_shared<Quorin::ChemDoc>();
    auto dataObject = QelModel::QelDataObject::Create(Common::URI(), document, 0);
    const auto& blocks = MolBlocks(count);
    // Storing happens before the timed loop, so the measured time is that of the command alone.
    // All iterations work on this one document and do not store the texts again.
    for (std::size_t i = 0; i < count; ++i)
        Quorin::StoreMolecule(*document, "stored", "mol",
                              boost::make_shared<Common::DataBuffer>(blocks[i].size(), blocks[i].data(), blocks[i].size()));
    QelModel::CmdCalculateBasicMoleculeProperties command;
    for (auto _ : state)
        if (!command.Do(document.get()))
            state.SkipWithError("the calculation did not run");
    state.counters["skipped"] = command.GetSkippedCount();
    // Items are molecules over all iterations, so 10 iterations of 5000 count as 50000 and the
    // reported rate is molecules per second.
    state.SetItemsProcessed(std::int64_t(state.iterations() * count));
    state.SetComplexityN(std::int64_t(count));
}
BENCHMARK(StoredMol)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The eight figures as the twin finds them.
struct Figures {
    // The twin fills this struct by position, and the five doubles would swap silently if their
    // order changed here but not there. The formal charge is a double although RDKit returns an
    // integer.
    double weight, mass, volume, formalCharge, partialCharge;
    std::string formula, composition;
    int atoms;
};

// Van der Waals radii of Bondi (1964), with boron as the volume method uses
// it; 0 where Bondi gives none.
double BondiRadius(int element)
{
    // The table is built once, on the first call, and indexed by atomic number up to 54. Entries
    // not listed stay 0.0, which marks them as missing.
    static const std::array<double, 55> radii = [] {
        std::array<double, 55> r{};
        const std::pair<int, double> bondi[] = {{1, 1.20},  {2, 1.40},  {5, 2.13},  {6, 1.70},  {7, 1.55},
                                                {8, 1.52},  {9, 1.47},  {10, 1.54}, {14, 2.10}, {15, 1.80},
                                                {16, 1.80}, {17, 1.75}, {18, 1.88}, {33, 1.85}, {34, 1.90},
                                                {35, 1.85}, {36, 2.02}, {52, 2.06}, {53, 1.98}, {54, 2.16}};
        for (const auto& [element, radius] : bondi)
            r[element] = radius;
        return r;
    }();
    const double radius = element < int(radii.size()) ? radii[element] : 0.0;
    // Carbon (6) gives 1.70 from the table. Iron (26) has a 0.0 entry and caesium (55) lies past
    // the end, so both take RDKit's own radius.
    return radius != 0.0 ? radius : RDKit::PeriodicTable::getTable()->getRvdw(element);
}

std::string PlainComposition(const RDKit::ROMol& molecule)
{
    const auto* table = RDKit::PeriodicTable::getTable();
    // One slot for each atomic number from 0 to 118, so the number is the index.
    std::vector<double> massByElement(119, 0.0);
    double total = 0.0;
    for (const auto* atom : molecule.atoms()) {
        massByElement[atom->getAtomicNum()] += atom->getMass();
        // Hydrogens held as atoms of the graph were added by the line above on their own turn.
        // Passing false leaves these neighbours out of the count, so none is weighed twice.
        massByElement[1] += atom->getTotalNumHs(false) * table->getAtomicWeight(1);
    }
    for (double mass : massByElement)
        total += mass;
    // Hill order: carbon and hydrogen first when there is carbon, then by symbol.
    std::vector<std::pair<std::string, double>> elements;
    for (int element = 1; element < int(massByElement.size()); ++element)
        if (massByElement[element] > 0.0)
            elements.emplace_back(table->getElementSymbol(element), massByElement[element]);
    const bool carbon = massByElement[6] > 0.0;
    // With carbon present the ranks are C 0, H 1 and the rest 2, and equal ranks fall back to the
    // symbol. Without carbon all rank 2, so hydrogen loses its early place and HCl lists Cl before
    // H.
    std::sort(elements.begin(), elements.end(), [carbon](const auto& a, const auto& b) {
        const auto rank = [carbon](const std::string& s) { return carbon ? (s == "C" ? 0 : s == "H" ? 1 : 2) : 2; };
        return rank(a.first) != rank(b.first) ? rank(a.first) < rank(b.first) : a.first < b.first;
    });
    std::string text;
    char figure[32];
    for (const auto& [symbol, mass] : elements) {
        // Methane weighs 12.011 + 4 x 1.008 = 16.043, which gives "C 74.87%, H 25.13%".
        std::snprintf(figure, sizeof figure, "%s %.2f%%", symbol.c_str(), 100.0 * mass / total);
        text += (text.empty() ? "" : ", ") + std::string(figure);
    }
    return text;
}

// Sums the atoms' spheres, then subtracts a fixed amount per bond and per ring. Methane: 20.58 for
// carbon plus 4 x 7.24 for hydrogen is 49.53, less 4 x 5.92 gives about 25.85.
double PlainVolume(const RDKit::ROMol& molecule)
{
    const auto sphere = [](int element) { return 4.0 / 3.0 * M_PI * std::pow(BondiRadius(element), 3); };
    double volume = 0.0;
    unsigned bonds = molecule.getNumBonds();
    for (const auto* atom : molecule.atoms()) {
        // A hydrogen without an atom of its own adds both a sphere and a bond, so a molecule gets
        // the same volume whether its hydrogens are written out or implied.
        const unsigned hydrogens = atom->getTotalNumHs(false);
        volume += sphere(atom->getAtomicNum()) + hydrogens * sphere(1);
        bonds += hydrogens;
    }
    volume -= 5.92 * bonds;
    std::vector<std::vector<int>> rings;
    RDKit::MolOps::findSSSR(molecule, rings);
    for (const auto& ring : rings) {
        bool aromatic = true;
        for (std::size_t i = 0; i < ring.size() && aromatic; ++i) {
            // The modulo pairs the last ring atom with the first, so the closing bond is tested
            // too. A single bond that is not aromatic ends the loop and the ring counts as 3.8.
            const auto* bond = molecule.getBondBetweenAtoms(ring[i], ring[(i + 1) % ring.size()]);
            aromatic = bond && bond->getIsAromatic();
        }
        volume -= aromatic ? 14.7 : 3.8;
    }
    return volume;
}

void StoredMolRdkitTwin(benchmark::State& state)
{
    const auto count = std::size_t(state.range(0));
    const auto& blocks = MolBlocks(count);
    // A process-wide RDKit setting, made before the timed loop so that the parsing below runs
    // without non-tetrahedral stereo.
    RDKit::Chirality::setAllowNontetrahedralChirality(false);
    std::vector<Figures> figures;
    figures.reserve(count);
    for (auto _ : state) {
        // Clearing keeps the reserved capacity, so later iterations do not allocate the array
        // again, and the size after the loop is that of the last iteration.
        figures.clear();
        for (std::size_t i = 0; i < count; ++i) {
            std::unique_ptr<RDKit::RWMol> molecule;
            try {
                // The flags ask for sanitizing, keep hydrogens as atoms and parse strictly.
                // Parsing is inside the timed loop because the command also starts from stored
                // text.
                molecule.reset(RDKit::MolBlockToMol(blocks[i], true, false, true));
            } catch (const std::exception&) {
                continue;
            }
            if (!molecule || molecule->getNumAtoms() == 0)
                continue;
            // Must come before the loop below, which reads the two charge properties this call
            // sets on the atoms.
            RDKit::computeGasteigerCharges(*molecule);
            double partial = 0.0;
            int atoms = int(molecule->getNumAtoms());
            for (const auto* atom : molecule->atoms()) {
                // The second property holds the charge of the hydrogens that are not atoms of the
                // graph; without it the sum would miss them.
                partial += atom->getProp<double>(RDKit::common_properties::_GasteigerCharge) +
                           atom->getProp<double>(RDKit::common_properties::_GasteigerHCharge);
                atoms += int(atom->getTotalNumHs(false));
            }
            figures.push_back({RDKit::Descriptors::calcAMW(*molecule), RDKit::Descriptors::calcExactMW(*molecule),
                               PlainVolume(*molecule), double(RDKit::MolOps::getFormalCharge(*molecule)), partial,
                               RDKit::Descriptors::calcMolFormula(*molecule, true), PlainComposition(*molecule),
                               atoms});
        }
        benchmark::DoNotOptimize(figures.data());
    }
    // Texts that threw, gave no molecule or had no atoms added no entry, so the difference is
    // their number.
    state.counters["skipped"] = double(count - figures.size());
    state.SetItemsProcessed(std::int64_t(state.iterations() * count));
    state.SetComplexityN(std::int64_t(count));
}
BENCHMARK(StoredMolRdkitTwin)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    // The toolkit is found as scripts/run finds it, unless the caller says otherwise.
    setenv("OrvaneRoot", QEL_TOOLKIT_ROOT, 0);
    // Both roads meet the same unreadable texts; RDKit's notes on them would
    // only add the cost of printing.
    boost::logging::disable_logs("rdApp.*");
    // Loaded before the benchmarks run, which keeps the loading time out of their figures.
    QelModel::LoadZUChemAPILibrary(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Common::Testing::RunModuleCallbacks();
    return 0;
}
