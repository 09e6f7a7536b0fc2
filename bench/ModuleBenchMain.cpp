// Runs the benchmarks of a binary that loads the module, then unloads the
// module as the host does: its unload callbacks run while every library is
// still loaded.

#include <Common/ModuleCallback.h>

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Common::Testing::RunModuleCallbacks();
}
