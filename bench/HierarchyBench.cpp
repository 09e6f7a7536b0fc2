// How the hierarchy's costs grow with the document: a depth-first walk over
// every object, and a loop by position over the tree root's children, with
// the child lists kept from the last run (changed=0) or rebuilt after a change
// of the tree (changed=1). Run on demand:
//   cmake -S . -B build-bench -DQEL_BENCHMARKS=ON && cmake --build build-bench --target HierarchyBench
//   build-bench/bin/HierarchyBench

#include <Quorin/ChemDoc.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using AbstractModel::ObjectId;
using AbstractModelDatabase::HierarchicalPropertyTableV1;

constexpr std::uint32_t EveryChild = HierarchicalPropertyTableV1::Offlineable | HierarchicalPropertyTableV1::Other;

// n objects: a quarter loaded molecules, each with one conformation, and half
// stored molecules.
struct Document {
    explicit Document(std::int64_t n)
    {
        auto& root = *document.GetTreeRoot();
        for (std::int64_t i = 0; i < n / 4; ++i) {
            auto& molecule = static_cast<Quorin::TreeNode&>(*root.AddChild(std::make_unique<Quorin::TreeNode>(2, true)));
            molecule.AddChild(std::make_unique<Quorin::Conformation>());
        }
        for (std::int64_t i = 0; i < n / 2; ++i)
            document.GetDatabase().CreateObjectAsDefaultNew(nullptr, 2, true);
    }
    Quorin::ChemDoc document;
    HierarchicalPropertyTableV1& hierarchy = *document.GetDatabase().GetHierarchyTable();
};

void WalkEveryObject(benchmark::State& state)
{
    Document document(state.range(0));
    std::vector<const HierarchicalPropertyTableV1::ChildTable*> pending;
    for (auto _ : state) {
        if (state.range(1))
            document.document.GetTreeRoot()->NoteChange();
        AbstractModelDatabase::DatabaseLocker locker(document.hierarchy, 0);
        std::size_t visited = 0;
        pending.assign(1, document.hierarchy.GetConstChildTable(document.document.GetTreeRootId(), EveryChild));
        while (!pending.empty()) {
            const auto* children = pending.back();
            pending.pop_back();
            for (std::uint32_t i = 0; i < children->GetSize(); ++i, ++visited)
                if (const auto* below = document.hierarchy.GetConstChildTable(children->GetAt(i), EveryChild))
                    pending.push_back(below);
        }
        benchmark::DoNotOptimize(visited);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(WalkEveryObject)->ArgNames({"nodes", "changed"})->ArgsProduct({{10000, 100000}, {0, 1}});

void LoopOverTheRootsChildrenByPosition(benchmark::State& state)
{
    Document document(state.range(0));
    const auto root = document.document.GetTreeRootId();
    for (auto _ : state) {
        if (state.range(1))
            document.document.GetTreeRoot()->NoteChange();
        std::uint64_t sum = 0;
        const auto count = document.hierarchy.GetChildCount(root, EveryChild);
        for (std::uint32_t i = 0; i < count; ++i)
            sum += document.hierarchy.GetChildIndex(document.hierarchy.GetChild(root, i, EveryChild), EveryChild);
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(LoopOverTheRootsChildrenByPosition)->ArgNames({"nodes", "changed"})->ArgsProduct({{10000, 100000}, {0, 1}});

} // namespace

BENCHMARK_MAIN();
