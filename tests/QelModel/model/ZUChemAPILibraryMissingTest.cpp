// Runs with "OrvaneRoot" set to a folder without bin/zuchemapi.dll.

#include "ChemToolkitSupport.h"

#include <Common/Strings.h>
#include <Persistence/FileStoreManager.h>

#include <filesystem>

namespace {

using namespace QelTesting;

std::wstring NotFound(const std::string& libraryPath)
{
    return L"Failed to load zuchemapi library\nFile " + Common::ToWString(libraryPath) + L" not found";
}

void LoadReporting()
{
    QelModel::LoadZUChemAPILibrary(true);
}

TEST(ZUChemAPIWithoutLibrary, ReportsTheMissingFileByItsFullPath)
{
    ASSERT_EQ(InstallRoot(), QEL_ROOT_WITHOUT_LIBRARY);
    const unsigned asked = Persistence::FileStoreManager::Instance().TestSeamQueryCount();
    EXPECT_EQ(ThrownMessage(LoadReporting), NotFound(QEL_ROOT_WITHOUT_LIBRARY "/bin/zuchemapi.dll"));
    EXPECT_EQ(Persistence::FileStoreManager::Instance().TestSeamQueryCount(), asked + 1);
}

TEST(ZUChemAPIWithoutLibrary, FailsSilentlyWhenNotReporting)
{
    EXPECT_NO_THROW(QelModel::LoadZUChemAPILibrary(false));
    ExpectNoToolkitLoaded();
}

// The library is looked for at an absolute path only, and only a regular
// file there counts, so that no search path or current folder decides which
// library the process runs.
TEST(ZUChemAPIWithoutLibrary, RootsThatAreNotAbsoluteOrHoldNoRegularFileCountAsMissing)
{
    const std::string relativeToolkitRoot = std::filesystem::relative(QEL_TOOLKIT_ROOT).string();
    ASSERT_TRUE(std::filesystem::is_regular_file(relativeToolkitRoot + "/bin/zuchemapi.dll"));
    const struct {
        std::string root;
        std::string libraryPath;
    } roots[] = {
        {relativeToolkitRoot, relativeToolkitRoot + "/bin/zuchemapi.dll"},
        {QEL_ROOT_WITH_FOLDER_LIBRARY, QEL_ROOT_WITH_FOLDER_LIBRARY "/bin/zuchemapi.dll"},
        {QEL_ROOT_WITHOUT_LIBRARY "/", QEL_ROOT_WITHOUT_LIBRARY "/bin/zuchemapi.dll"},
    };
    for (const auto& [root, libraryPath] : roots) {
        SCOPED_TRACE(root);
        const ScopedInstallRoot installRoot(root);
        EXPECT_EQ(ThrownMessage(LoadReporting), NotFound(libraryPath));
        EXPECT_NO_THROW(QelModel::LoadZUChemAPILibrary(false));
    }
    ExpectNoToolkitLoaded();
}

} // namespace
