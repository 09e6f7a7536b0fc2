// How the event collector's costs grow with the document: recording objects
// from lists and subtrees, a full rebuild, the Molecule table's rows and one
// more object in a large table. Run on demand:
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQEL_BENCHMARKS=ON -DBUILD_TESTING=OFF
//   cmake --build build-bench --target TabularBench && build-bench/bin/TabularBench

#include <tabular/EventCollector.h>

#include <QelModel/QelDataObject.h>
#include <Quorin/ChemDoc.h>
#include <Quorin/Molecule.h>

#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>

#include <fstream>
#include <sstream>

namespace {

using AbstractModel::ObjectId;

// Each benchmark builds one Document outside its timed loop, takes a collector from it and times
// collector calls at 1000, 10000 and 100000 objects. The size arrives as state.range(0) and goes
// back through SetComplexityN, so that the library can fit the times to the growth named at
// registration. Two cases make a fresh collector in each iteration, since they measure filling an
// empty one; the others reuse one collector across iterations. One case needs parsed molecules,
// the rest plain residues.
std::string FirstSampleMolecule()
{
    std::ifstream file(QEL_SAMPLE_SDF);
    std::ostringstream text;
    text << file.rdbuf();
    // An SD record ends at "$$$$", so this keeps only the first record. Without that mark find
    // gives npos, and substr then returns the whole text.
    return text.str().substr(0, text.str().find("$$$$"));
}

// An attached document whose tree root holds count residues (no chemistry),
// or count copies of one parsed molecule.
struct Document {
    // The model is attached before the tree is filled, so the children are added to a document
    // that already has its data object.
    Document(int count, bool molecules)
        : document(boost::make_shared<Quorin::ChemDoc>()),
          dataObject(QelModel::QelDataObject::Create(Common::URI(), document, 0))
    {
        auto& root = *document->GetTreeRoot();
        if (molecules) {
            // The import puts its molecule into the document, which is why the reference outlives
            // the temporary result. The loop below starts at 1 for the same reason: a count of
            // 1000 is the parsed molecule plus 999 copies. An import without molecules makes at(0)
            // throw.
            const auto& first = *Quorin::ImportMolecules(*document, FirstSampleMolecule()).molecules.at(0);
            for (int i = 1; i < count; ++i)
                root.AddChild(first.CopyWithoutChildren());
        } else {
            for (int i = 0; i < count; ++i)
                root.AddChild(std::make_unique<Quorin::Residue>());
        }
        // The identifiers are read back from the tree, so they cover the imported molecule as well
        // as the copies.
        for (const auto& child : root.GetChildren())
            children.Append(document->GetObjectId(*child));
    }

    TabularModel::EventCollector MakeCollector() const
    {
        // Both maps are new on each call, so collectors share no table ids or names and an earlier
        // one cannot warm up a later one.
        return TabularModel::EventCollector(document->GetAbstractModel(), boost::make_shared<TabularModel::TableIdMap>(),
                                            boost::make_shared<TabularModel::TableNameMap>());
    }
    ObjectId Root() const { return document->GetTreeRootId(); }

    // Must stay declared before dataObject: members are initialised in declaration order, and
    // Create takes this pointer.
    boost::shared_ptr<Quorin::ChemDoc> document;
    boost::shared_ptr<QelModel::QelDataObject> dataObject;
    Common::StdVector<ObjectId> children;
};

void AddObjects(benchmark::State& state)
{
    const Document document(int(state.range(0)), false);
    for (auto _ : state) {
        // Made inside the loop so that each iteration records into an empty collector; its
        // construction and destruction are therefore part of the measured time.
        auto collector = document.MakeCollector();
        collector.AddObjects(document.children, false);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(AddObjects)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);

void ChildrenAdded(benchmark::State& state)
{
    const Document document(int(state.range(0)), false);
    for (auto _ : state) {
        auto collector = document.MakeCollector();
        collector.ChildrenAdded(document.children, document.Root(), false);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ChildrenAdded)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);

void Rebuild(benchmark::State& state)
{
    const Document document(int(state.range(0)), false);
    // Shared by the iterations: after the first one, Update(true) runs on a collector that has
    // already been updated.
    auto collector = document.MakeCollector();
    for (auto _ : state)
        collector.Update(true);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(Rebuild)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);

void MoleculeTableRowIds(benchmark::State& state)
{
    const Document document(int(state.range(0)), true);
    auto collector = document.MakeCollector();
    // Only the first molecule is recorded, yet the check after the loop expects a row for each
    // child.
    collector.AddObject(document.children.GetAt(0));
    std::vector<ObjectId> rows;
    for (auto _ : state)
        collector.GetRowIdsForClassType(Quorin::Molecule::classType, rows);
    // The vector is reused, so over several iterations this holds only if each call replaces the
    // old rows instead of appending to them.
    if (rows.size() != document.children.GetSize())
        state.SkipWithError("the Molecule table misses molecules");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(MoleculeTableRowIds)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void AddOneObject(benchmark::State& state)
{
    const Document document(int(state.range(0)), false);
    auto collector = document.MakeCollector();
    collector.AddObjects(document.children, false);
    // An identifier put together by hand with a very high key; no residue is added to the document
    // for it.
    const ObjectId extra{document.Root().model, Quorin::Residue::classType, 0x7FFFFFF0};
    for (auto _ : state) {
        collector.AddObject(extra);
        // Taking the object out again keeps the table at its starting size, so each iteration
        // meets the same state. The reported time is that of the pair.
        collector.RemoveObject(extra);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(AddOneObject)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oLogN);

} // namespace
