// Runs with "OrvaneRoot" empty at module load, so that no toolkit is loaded
// then: the first load of the toolkit happens on eight threads at once, and
// every thread then makes its toolkit objects.

#include "ChemToolkitSupport.h"

#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using namespace QelTesting;

TEST(ZUChemAPIConcurrentLoad, EightThreadsLoadTheToolkitOnceAndUseIt)
{
    ExpectNoToolkitLoaded();
    ASSERT_EQ(setenv("OrvaneRoot", QEL_TOOLKIT_ROOT, 1), 0);

    constexpr int threadCount = 8;
    std::vector<int> made(threadCount, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back([t, &made] {
            try {
                QelModel::LoadZUChemAPILibrary(true);
                const QelModel::ZUChemAPIMolIO reader;
                const QelModel::ZUChemAPIMolecule molecule;
                made[t] = reader && molecule;
            } catch (const Common::Exception&) {
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(made, std::vector<int>(threadCount, 1));
}

} // namespace
