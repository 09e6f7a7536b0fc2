// Runs the benchmarks, then unloads the module as the host does: the module's
// unload callbacks run while every library is still loaded.

#include <Common/ModuleCallback.h>

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Common::Testing::RunModuleCallbacks();
}
