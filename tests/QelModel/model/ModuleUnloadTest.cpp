// Unloading the module: its callbacks release the global event receiver first
// and the receiver registry after it. Runs in its own process, since nothing
// of the module's event road works afterwards.

#include "ModelFixture.h"

#include <Common/ModuleCallback.h>
#include <DataStorage/DataStorageManager.h>
#include <Quorin/QelSignalBroadcaster.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace QelTesting;
using AbstractModel::ObjectId;

std::vector<std::size_t> listenersSeen;

void RecordListeners(const boost::any&)
{
    listenersSeen.push_back(Quorin::QelSignalBroadcaster::GetGlobalBroadcaster()->SigObjectsRequested.slot_count());
}

TEST(ModuleUnload, ReleasesTheGlobalReceiverBeforeTheRegistry)
{
    auto broadcaster = Quorin::QelSignalBroadcaster::GetGlobalBroadcaster();
    {
        auto document = MakeDocument(); // makes the registry maps
    }
    EXPECT_EQ(broadcaster->SigObjectsRequested.slot_count(), 1u);

    // Registered after the module's own callbacks: each runs after those of
    // its priority and before the next priority's.
    Common::ModuleCallback before(&RecordListeners, 808, {});
    Common::ModuleCallback between(&RecordListeners, 809, {});
    Common::ModuleCallback after(&RecordListeners, 811, {});
    Common::Testing::RunModuleCallbacks();

    EXPECT_EQ(listenersSeen, (std::vector<std::size_t>{1, 0, 0}));

    // Afterwards a model can still be made and destroyed, but nothing is
    // routed to it.
    auto document = MakeDocument();
    boost::shared_ptr<Common::VectorInterface<ObjectId>> ids(new Common::StdVector<ObjectId>);
    Quorin::QelSignalBroadcaster::GetGlobalBroadcaster()->SigObjectsRequested(document->GetTreeRootId(), ids, false);
    auto& manager = dynamic_cast<DataStorage::DataStorageManager&>(
        *ModelOf(*document).GetDataStorageManagerPrivate(true));
    EXPECT_TRUE(manager.TestSeamLoadRequests().empty());
}

} // namespace
