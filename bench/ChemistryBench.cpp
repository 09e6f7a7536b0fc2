// The chemistry roads beside their RDKit twins, over the NCI molecules: the SD
// import with every molecule's calculated properties, the toolkit calculator
// over MOL blocks, and the structure cell of loaded molecules. Run on demand (see the README); the report ends
// with each road's pace against RDKit direct.

#include "NciMolecules.h"
#include "RdkitTwin.h"

#include <Quorin/ChemDoc.h>
#include <Quorin/Molecule.h>
#include <ChemistryHelper/MoleculeWriters.h>
#include <Common/Structure.h>
#include <QelModel/QelDataObject.h>
#include <QelModel/StructureTexts.h>
#include <QelModel/ZUChemAPIBasicPropertyCalculator.h>

#include <GraphMol/Chirality.h>
#include <GraphMol/FileParsers/FileParsers.h>
#include <GraphMol/FileParsers/MolSupplier.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/SmilesParse/SmilesWrite.h>

#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>

#include <cstdlib>

namespace {

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

void CountMolecules(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

void ImportAndCalculate(benchmark::State& state)
{
    const std::string text = Bench::NciSdText(std::size_t(state.range(0)));
    std::vector<std::pair<std::wstring, boost::shared_ptr<boost::any>>> properties;
    for (auto _ : state) {
        auto document = boost::make_shared<Quorin::ChemDoc>();
        auto dataObject = QelModel::QelDataObject::Create(Common::URI(), document, 0);
        const auto imported = Quorin::ImportMolecules(*document, text);
        auto& model = *document->GetAbstractModel();
        for (const auto* molecule : imported.molecules) {
            model.CalculateAllProperties(document->GetObjectId(*molecule), properties);
            benchmark::DoNotOptimize(properties.data());
        }
    }
    CountMolecules(state);
}
BENCHMARK(ImportAndCalculate)->Apply(Sizes);

// RDKit reads the same records, keeps the molecules as the document does, and
// computes the same eight figures of each.
void ImportAndCalculate_RDKit(benchmark::State& state)
{
    const std::string text = Bench::NciSdText(std::size_t(state.range(0)));
    for (auto _ : state) {
        RDKit::SDMolSupplier supplier;
        supplier.setData(text, /*sanitize=*/true, /*removeHs=*/false, /*strictParsing=*/true);
        std::vector<std::pair<std::unique_ptr<RDKit::ROMol>, double>> molecules;
        while (!supplier.atEnd()) {
            std::unique_ptr<RDKit::ROMol> molecule(supplier.next());
            const double charge = Bench::TwinPartialCharge(*molecule);
            molecules.emplace_back(std::move(molecule), charge);
        }
        for (const auto& [molecule, charge] : molecules)
            benchmark::DoNotOptimize(Bench::TwinOtherFigures(*molecule, charge));
    }
    CountMolecules(state);
}
BENCHMARK(ImportAndCalculate_RDKit)->Apply(Sizes);

// The toolkit library is looked for under the install root that the build
// makes for the tests.
void LoadToolkit()
{
    static const bool loaded = [] {
        setenv("OrvaneRoot", QEL_TOOLKIT_ROOT, 1);
        QelModel::LoadZUChemAPILibrary(true);
        return true;
    }();
    (void)loaded;
}

void ToolkitCalculate(benchmark::State& state)
{
    LoadToolkit();
    const auto blocks = Bench::NciMolBlocks(std::size_t(state.range(0)));
    QelModel::ZUChemAPIBasicPropertyCalculator calculator;
    DataStorage::BasicMoleculeProperties properties;
    QelModel::ZUChemAPIException exception;
    for (auto _ : state)
        for (const auto& block : blocks)
            if (!calculator.Calculate(block.data(), int(block.size()), ZUMolFormatMol, properties, &exception))
                state.SkipWithError(exception.GetReason());
    CountMolecules(state);
}
BENCHMARK(ToolkitCalculate)->Apply(Sizes);

// RDKit with the toolkit's own settings: read sanitized, hydrogens kept, no
// non-tetrahedral stereo.
void ToolkitCalculate_RDKit(benchmark::State& state)
{
    RDKit::Chirality::setAllowNontetrahedralChirality(false);
    const auto blocks = Bench::NciMolBlocks(std::size_t(state.range(0)));
    for (auto _ : state)
        for (const auto& block : blocks) {
            std::unique_ptr<RDKit::ROMol> molecule(RDKit::MolBlockToMol(block, true, false, true));
            benchmark::DoNotOptimize(Bench::TwinOtherFigures(*molecule, Bench::TwinPartialCharge(*molecule)));
        }
    CountMolecules(state);
}
BENCHMARK(ToolkitCalculate_RDKit)->Apply(Sizes);

// The Molecule table's structure cell of loaded molecules: each molecule
// written as MOL2 and read back by the toolkit into canonical SMILES.
void StructureCell(benchmark::State& state)
{
    LoadToolkit();
    auto document = boost::make_shared<Quorin::ChemDoc>();
    auto dataObject = QelModel::QelDataObject::Create(Common::URI(), document, 0);
    const auto imported = Quorin::ImportMolecules(*document, Bench::NciSdText(std::size_t(state.range(0))));
    Common::Structure structure;
    std::wstring error;
    for (auto _ : state)
        for (auto* molecule : imported.molecules)
            if (!QelTabularModel::MoleculeToStructure(molecule, molecule->CalculateMolWeight(), structure, error))
                state.SkipWithError("a structure cell failed");
    CountMolecules(state);
}
BENCHMARK(StructureCell)->Apply(Sizes);

// RDKit has no MOL2 writer: the twin reads MOL2 texts written before timing,
// removes the hydrogens and writes canonical SMILES.
void StructureCell_RDKit(benchmark::State& state)
{
    RDKit::Chirality::setAllowNontetrahedralChirality(false);
    std::vector<std::string> texts;
    for (const auto& block : Bench::NciMolBlocks(std::size_t(state.range(0)))) {
        std::unique_ptr<RDKit::ROMol> molecule(RDKit::MolBlockToMol(block, true, false, true));
        texts.push_back(ChemistryHelper::Mol2Text(*molecule));
    }
    for (auto _ : state)
        for (const auto& text : texts) {
            std::unique_ptr<RDKit::ROMol> molecule(RDKit::Mol2BlockToMol(text, true, false));
            std::unique_ptr<RDKit::ROMol> heavy(RDKit::MolOps::removeHs(*molecule));
            benchmark::DoNotOptimize(RDKit::MolToSmiles(*heavy));
        }
    CountMolecules(state);
}
BENCHMARK(StructureCell_RDKit)->Apply(Sizes);

} // namespace
