// Runs with "OrvaneRoot" set to the empty text: the module loads and loads
// no toolkit.

#include "ChemToolkitSupport.h"

#include <QelModel/ZUChemAPIBasicPropertyCalculator.h>

#include <Persistence/FileStoreManager.h>

namespace {

using namespace QelTesting;

TEST(ZUChemAPIWithEmptyRoot, LoaderReturnsWithoutAskingTheFileStore)
{
    ASSERT_EQ(InstallRoot(), "");
    EXPECT_NO_THROW(QelModel::LoadZUChemAPILibrary(true));
    // Neither this load nor the one at module load asked.
    EXPECT_EQ(Persistence::FileStoreManager::Instance().TestSeamQueryCount(), 0u);
    ExpectNoToolkitLoaded();
}

TEST(ZUChemAPIWithEmptyRoot, CalculatorCannotBeMade)
{
    EXPECT_EQ(ThrownMessage([] { QelModel::ZUChemAPIBasicPropertyCalculator calculator; }),
              L"The chemistry toolkit library is not loaded");
}

} // namespace
