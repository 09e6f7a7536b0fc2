// Runs the tests, then unloads the module as the host does: the module's
// unload callbacks run while every library is still loaded.

#include <Common/ModuleCallback.h>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    Common::Testing::RunModuleCallbacks();
    return result;
}
