// The proxy Molecule table over many loaded molecules: its refresh, every
// non-structure cell after a settling pass beside a raw walk that reads the
// same values from the molecules, a loaded structure's SMILES beside the same
// MOL2 export and RDKit conversion done directly, and a stored MOL structure
// cell, which converts on every read. Run on demand:
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQEL_BENCHMARKS=ON -DBUILD_TESTING=OFF
//   cmake --build build-bench --target ProxyTableBench
//   OrvaneRoot=$PWD/build-bench/testroot build-bench/bin/ProxyTableBench

#include <tabular/ProxyObjectTable.h>

#include <AbstractModel/ITable.h>
#include <AbstractModel/ITabularModel.h>
#include <ChemistryHelper/MoleculeFigures.h>
#include <ChemistryHelper/MoleculeReader.h>
#include <ChemistryHelper/MoleculeWriters.h>
#include <Common/Structure.h>
#include <QelModel/DataBuffer.h>
#include <QelModel/QelDataObject.h>
#include <QelModel/StructureProvider.h>
#include <QelModel/ZUChemAPIBinding.h>
#include <Quorin/ChemDoc.h>
#include <Quorin/DocumentOperations.h>
#include <Quorin/Molecule.h>

#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace {

std::string SampleText()
{
    std::ifstream file(QEL_SAMPLE_SDF);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// An attached document of count loaded molecules, copies of the sample's.
struct Document {
    explicit Document(int count)
        : document(boost::make_shared<Quorin::ChemDoc>()),
          dataObject(QelModel::QelDataObject::Create(Common::URI(), document, 0))
    {
        QelModel::LoadZUChemAPILibrary(false);
        const auto sample = Quorin::ImportMolecules(*document, SampleText()).molecules;
        std::vector<std::unique_ptr<Quorin::Object>> copies;
        for (int i = int(sample.size()); i < count; ++i)
            copies.push_back(sample[std::size_t(i) % sample.size()]->CopyWithoutChildren());
        document->AddChildrenOfOneClass(*document->GetTreeRoot(), std::move(copies));
    }

    boost::shared_ptr<AbstractModel::IObjectTable> MoleculeTable() const
    {
        auto tabular = document->GetAbstractModel()->GetTabularModel(true);
        tabular->UpdateTables(true);
        return tabular->GetTableByName(L"Molecule");
    }

    boost::shared_ptr<Quorin::ChemDoc> document;
    boost::shared_ptr<QelModel::QelDataObject> dataObject;
};

// One document per size, made once: loading 100k molecules takes a while.
const Document& DocumentOf(int count)
{
    static std::map<int, std::unique_ptr<Document>> documents;
    auto& document = documents[count];
    if (!document)
        document = std::make_unique<Document>(count);
    return *document;
}

void Refresh(benchmark::State& state)
{
    const auto& document = DocumentOf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(document.MoleculeTable());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(Refresh)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Every cell but the structure, after a first pass that writes the
// calculated figures back.
void NonStructureCells(benchmark::State& state)
{
    const auto table = DocumentOf(int(state.range(0))).MoleculeTable();
    const auto readAll = [&] {
        for (std::int32_t row = 0; row < table->GetRowCount(); ++row)
            for (std::int32_t column = 1; column < table->GetColumnCount(); ++column)
                benchmark::DoNotOptimize(table->GetCellValue(row, column));
    };
    readAll();
    for (auto _ : state)
        readAll();
    state.SetComplexityN(state.range(0));
    state.counters["cells"] = double(table->GetRowCount()) * (table->GetColumnCount() - 1);
}
BENCHMARK(NonStructureCells)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The same values read from the molecules themselves.
void RawWalk(benchmark::State& state)
{
    const auto& document = DocumentOf(int(state.range(0)));
    const auto& children = document.document->GetTreeRoot()->GetChildren();
    for (auto _ : state) {
        int index = 0;
        for (const auto& child : children) {
            const auto& molecule = static_cast<const Quorin::Molecule&>(*child);
            boost::any stored;
            benchmark::DoNotOptimize(++index);
            benchmark::DoNotOptimize(molecule.GetLabel());
            benchmark::DoNotOptimize(molecule.IsVisible());
            benchmark::DoNotOptimize(molecule.IsVisibilityLocked());
            benchmark::DoNotOptimize(molecule.GetColor());
            benchmark::DoNotOptimize(molecule.GetUserPropertyValue("Tagged", stored));
            benchmark::DoNotOptimize(molecule.GetUserPropertyValue("Active", stored));
            benchmark::DoNotOptimize(molecule.CalculateNumberAtoms());
            benchmark::DoNotOptimize(molecule.CalculateMolFormula());
            benchmark::DoNotOptimize(molecule.CalculateComposition(true));
            benchmark::DoNotOptimize(molecule.CalculateMolWeight());
            benchmark::DoNotOptimize(molecule.CalculateExactWeight());
            benchmark::DoNotOptimize(molecule.CalculateSumOfFormalCharges());
            for (const char* figure : {"Number of Atoms", "Molecular Formula", "Molecular Composition",
                                       "Molecular Weight", "Exact Mol. Weight", "Net Formal Charge"})
                benchmark::DoNotOptimize(molecule.GetUserPropertyValue(figure, stored));
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(RawWalk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// A loaded structure's SMILES through its provider, per molecule.
void LoadedStructureData(benchmark::State& state)
{
    const auto& document = DocumentOf(10000);
    const auto& children = document.document->GetTreeRoot()->GetChildren();
    std::vector<QelTabularModel::StructureProvider> providers;
    for (std::size_t i = 0; i < 100; ++i)
        providers.emplace_back(document.document->GetObjectId(*children[i]));
    for (auto _ : state)
        for (const auto& provider : providers) {
            std::string smiles;
            benchmark::DoNotOptimize(provider.GetData(1, smiles));
        }
    state.SetItemsProcessed(state.iterations() * std::int64_t(providers.size()));
}
BENCHMARK(LoadedStructureData)->Unit(benchmark::kMicrosecond);

// The same MOL2 export and canonical SMILES with weight, through RDKit directly.
void LoadedStructureDataRdkitTwin(benchmark::State& state)
{
    const auto& children = DocumentOf(10000).document->GetTreeRoot()->GetChildren();
    for (auto _ : state)
        for (std::size_t i = 0; i < 100; ++i) {
            const auto& molecule = static_cast<const Quorin::Molecule&>(*children[i]);
            const auto read = ChemistryHelper::ReadMolecule(ChemistryHelper::Mol2Text(molecule.GetStructure()),
                                                            ChemistryHelper::MoleculeFormat::Mol2);
            benchmark::DoNotOptimize(ChemistryHelper::AverageMolecularWeight(*read.molecule));
            benchmark::DoNotOptimize(ChemistryHelper::CanonicalSmiles(*read.molecule));
        }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(LoadedStructureDataRdkitTwin)->Unit(benchmark::kMicrosecond);

// A stored molecule's MOL structure cell: converted on every read.
void StoredMolStructureCell(benchmark::State& state)
{
    const auto& document = DocumentOf(10000);
    const auto text = SampleText();
    const auto mol = text.substr(0, text.find("$$$$"));
    const auto id = Quorin::StoreMolecule(*document.document, "stored", "mol",
                                          boost::make_shared<Common::DataBuffer>(mol.size(), mol.data(), mol.size()));
    const auto table = document.MoleculeTable();
    std::vector<std::uint32_t> rows;
    table->GetObjectRowHeader()->GetRowIndices({id}, rows);
    for (auto _ : state)
        benchmark::DoNotOptimize(table->GetCellValue(rows.at(0), 0));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StoredMolStructureCell)->Unit(benchmark::kMicrosecond);

} // namespace
