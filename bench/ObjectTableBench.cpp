// How object tables cost as they grow: an atom table built and read cell by
// cell beside a raw walk of the same objects and conversions, the column
// count that rebuilds the columns, the registry's test for active objects,
// and structure cells beside the same MOL2 export and conversion done
// directly. Run on demand:
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQEL_BENCHMARKS=ON -DBUILD_TESTING=OFF
//   cmake --build build-bench --target ObjectTableBench && build-bench/bin/ObjectTableBench

#include <tabular/QelObjectTable.h>
#include <tabular/QelTabularModel.h>

#include <ChemistryHelper/MoleculeReader.h>
#include <ChemistryHelper/MoleculeWriters.h>
#include <Common/ModuleCallback.h>
#include <QelModel/QelDataObject.h>
#include <QelModel/StructureTexts.h>
#include <QelModel/ZUChemAPIBinding.h>
#include <Quorin/ChemDoc.h>
#include <Quorin/Molecule.h>

#include <benchmark/benchmark.h>

#include <GraphMol/ROMol.h>

#include <boost/make_shared.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using namespace TabularQelModel;

std::string FirstSampleMolecule()
{
    std::ifstream file(QEL_SAMPLE_SDF);
    std::ostringstream text;
    text << file.rdbuf();
    const std::string all = text.str();
    return all.substr(0, all.find("$$$$") + 5);
}

// An attached document of copies of the sample's first molecule, with their
// atoms, until it holds at least the number of atoms asked for.
struct AtomDocument {
    explicit AtomDocument(int atoms)
        : document(boost::make_shared<Quorin::ChemDoc>()),
          dataObject(QelModel::QelDataObject::Create(Common::URI(), document, 0))
    {
        const std::string record = FirstSampleMolecule();
        const int perMolecule = int(Quorin::ImportMolecules(*document, record, true).molecules.at(0)->GetNumChildren());
        std::string text;
        for (int held = perMolecule; held < atoms; held += perMolecule)
            text += record;
        Quorin::ImportMolecules(*document, text, true);
    }

    boost::shared_ptr<QelObjectTable> AtomTable() const
    {
        return boost::shared_ptr<QelObjectTable>(new QelObjectTable(
            document, QelObjectTableRowData(Quorin::Atom3d::classType, L"Atom"), 1, Quorin::Atom3d::classType));
    }

    boost::shared_ptr<Quorin::ChemDoc> document;
    boost::shared_ptr<QelModel::QelDataObject> dataObject;
};

void ReadEveryCell(benchmark::State& state)
{
    const AtomDocument atoms(int(state.range(0)));
    for (auto _ : state) {
        auto table = atoms.AtomTable();
        const auto rows = table->GetRowCount(), columns = table->GetColumnCount();
        for (std::int32_t row = 0; row < rows; ++row)
            for (std::int32_t column = 0; column < columns; ++column)
                benchmark::DoNotOptimize(table->GetCellValue(std::uint32_t(row), std::uint32_t(column)));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ReadEveryCell)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The same objects by key, properties by name and conversions, without the
// table.
void RawWalk(benchmark::State& state)
{
    const AtomDocument atoms(int(state.range(0)));
    const auto keys = atoms.AtomTable()->CreateRowHeader()->GetIds();
    const std::pair<const char*, int> cells[] = {{"Name", 0},    {"Parent", 0},   {"Visible", 0}, {"Element", 0},
                                                 {"Position", 0}, {"Position", 1}, {"Position", 2}};
    for (auto _ : state)
        for (auto key : keys) {
            const auto* object = Quorin::Object::GetObjectA(std::uint32_t(key));
            for (const auto& cell : cells)
                benchmark::DoNotOptimize(PropertyToAny(object->GetPropertyAsObjectProperty(cell.first), cell.second));
        }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(RawWalk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void ColumnCount(benchmark::State& state)
{
    const AtomDocument atoms(int(state.range(0)));
    auto table = atoms.AtomTable();
    for (auto _ : state)
        benchmark::DoNotOptimize(table->GetColumnCount());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ColumnCount)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void HasNoActiveObjects(benchmark::State& state)
{
    const AtomDocument atoms(int(state.range(0)));
    auto model = atoms.document->GetAbstractModel();
    auto ids = boost::make_shared<TabularModel::TableIdMap>();
    auto names = boost::make_shared<TabularModel::TableNameMap>();
    TabularQelModel::QelTabularModel registry(model, ids, names, boost::make_shared<TabularModel::EventCollector>(model, ids, names));
    std::uint32_t index = 0;
    for (int position = 0; position < registry.GetClassCount(); ++position)
        if (registry.GetClassNameAt(position) == L"Atom")
            index = registry.GetRegisteredTableIndices()[std::size_t(position)];
    // Every molecule hidden: each atom is visited and found not shown.
    for (const auto& child : atoms.document->GetTreeRoot()->GetChildren())
        child->SetVisibility(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(registry.HasNoActiveObjects(index));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(HasNoActiveObjects)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Proteins of the sample's first molecule, whose table shows structures.
struct ProteinTable {
    explicit ProteinTable(int count)
    {
        const auto& first = *Quorin::ImportMolecules(*atoms.document, FirstSampleMolecule()).molecules.at(0);
        auto& root = *atoms.document->GetTreeRoot();
        for (int i = 0; i < count; ++i)
            proteins.push_back(static_cast<Quorin::Molecule*>(atoms.document->AddChild(
                root, std::make_unique<Quorin::Protein>(std::make_unique<RDKit::ROMol>(first.GetStructure())))));
        table.reset(new QelObjectTable(atoms.document, QelObjectTableRowData(Quorin::Protein::classType, L"Protein"), 1,
                                       Quorin::Protein::classType));
        table->GetColumnCount();
    }
    AtomDocument atoms{0};
    std::vector<Quorin::Molecule*> proteins;
    boost::shared_ptr<QelObjectTable> table;
};

void StructureCells(benchmark::State& state)
{
    const ProteinTable proteins(int(state.range(0)));
    for (auto _ : state)
        for (std::int32_t row = 0; row < proteins.table->GetRowCount(); ++row)
            benchmark::DoNotOptimize(proteins.table->GetCellValue(std::uint32_t(row), 0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(StructureCells)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The same MOL2 export and toolkit conversion, called directly.
void StructureDirect(benchmark::State& state)
{
    const ProteinTable proteins(int(state.range(0)));
    for (auto _ : state)
        for (auto* protein : proteins.proteins) {
            std::string text, smiles;
            double weight = 0;
            ::QelTabularModel::MoleculeToMol2(protein, text);
            benchmark::DoNotOptimize(::QelTabularModel::Mol2TextToSmiles(text, smiles, &weight));
        }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(StructureDirect)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The same molecules through RDKit alone: MOL2 text, read back, canonical
// SMILES.
void StructureRdkitTwin(benchmark::State& state)
{
    const ProteinTable proteins(int(state.range(0)));
    for (auto _ : state)
        for (auto* protein : proteins.proteins) {
            const auto read = ChemistryHelper::ReadMolecule(ChemistryHelper::Mol2Text(protein->GetStructure()),
                                                            ChemistryHelper::MoleculeFormat::Mol2);
            benchmark::DoNotOptimize(read.molecule ? ChemistryHelper::CanonicalSmiles(*read.molecule) : std::string());
        }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(StructureRdkitTwin)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    // The toolkit is found as scripts/run finds it, unless the caller says otherwise.
    setenv("OrvaneRoot", QEL_TOOLKIT_ROOT, 0);
    QelModel::LoadZUChemAPILibrary(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Common::Testing::RunModuleCallbacks();
    return 0;
}
