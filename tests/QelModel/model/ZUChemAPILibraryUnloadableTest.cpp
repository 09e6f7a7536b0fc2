// Runs with "OrvaneRoot" set to a root whose bin/zuchemapi.dll is a text
// file: the module loads, and its probe leaves no toolkit loaded.

#include "ChemToolkitSupport.h"

namespace {

using namespace QelTesting;

TEST(ZUChemAPIWithUnloadableLibrary, ReportsTheFailedLoadOnlyWhenAsked)
{
    ASSERT_EQ(InstallRoot(), QEL_ROOT_WITH_TEXT_LIBRARY);
    EXPECT_EQ(ThrownMessage([] { QelModel::LoadZUChemAPILibrary(true); }), L"Failed to load zuchemapi library");
    EXPECT_NO_THROW(QelModel::LoadZUChemAPILibrary(false));
    ExpectNoToolkitLoaded();
}

} // namespace
