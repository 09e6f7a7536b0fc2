// A process that ends without unloading the module first: the module's
// statics are destroyed at exit, the global receiver after the receiver
// registry that it unregisters from. Passing means the process ends cleanly.

#include "ModelFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(ExitWithoutUnload, RegistryOutlivesTheGlobalReceiver)
{
    auto document = QelTesting::MakeDocument(); // makes the registry maps
    EXPECT_TRUE(document->GetAbstractModel());
}

} // namespace
