/*
 * Sends object requests through the global broadcaster and looks at which data storage manager
 * recorded them. The route depends on the model identifier inside the requested identifier, so the
 * cases include identifiers with no live model behind them and two models that share one. The last
 * test follows a request further, into the tracking of objects that are still to be loaded.
 */
#include "ModelFixture.h"

#include <DataStorage/DataStorageManager.h>
#include <Quorin/QelSignalBroadcaster.h>

#include <gtest/gtest.h>

namespace {

using namespace QelTesting;
using AbstractModel::ObjectId;

// The cast is to a reference, so a manager of another type throws std::bad_cast instead of giving
// null.
DataStorage::DataStorageManager& ManagerOf(const Quorin::ChemDoc& document)
{
    return dynamic_cast<DataStorage::DataStorageManager&>(*ModelOf(document).GetDataStorageManagerPrivate(true));
}

void Request(const ObjectId& id, const boost::shared_ptr<Common::VectorInterface<ObjectId>>& ids, bool flag)
{
    Quorin::QelSignalBroadcaster::GetGlobalBroadcaster()->SigObjectsRequested(id, ids, flag);
}

TEST(EventRouting, RequestsReachOnlyTheModelOfTheirIdentifier)
{
    auto first = MakeDocument();
    auto second = MakeDocument();
    boost::shared_ptr<Common::VectorInterface<ObjectId>> ids(
        new Common::StdVector<ObjectId>(std::vector<ObjectId>{{first->GetModelId(), 2, 0x80000001}}));

    Request(first->GetTreeRootId(), ids, true);

    ASSERT_EQ(ManagerOf(*first).TestSeamLoadRequests().size(), 1u);
    const auto& request = ManagerOf(*first).TestSeamLoadRequests().front();
    EXPECT_EQ(request.ids, ids); // the same list, not a copy
    EXPECT_TRUE(request.flag);
    EXPECT_TRUE(ManagerOf(*second).TestSeamLoadRequests().empty());
}

TEST(EventRouting, RequestsForAModelWithoutReceiverAreDropped)
{
    auto document = MakeDocument();
    boost::shared_ptr<Common::VectorInterface<ObjectId>> ids(new Common::StdVector<ObjectId>);
    Request(ObjectId{0xFFFE, 1, 1}, ids, false);
    // The document lives only inside the lambda, which leaves an identifier that once had a
    // receiver. The one in the first request belongs to no document made here.
    const auto gone = [] { return MakeDocument()->GetModelId(); }();
    Request(ObjectId{gone, 1, 1}, ids, false);
    EXPECT_TRUE(ManagerOf(*document).TestSeamLoadRequests().empty());
}

TEST(EventRouting, AnEmptyListPointerIsIgnored)
{
    auto document = MakeDocument();
    Request(document->GetTreeRootId(), nullptr, false);
    EXPECT_TRUE(ManagerOf(*document).TestSeamLoadRequests().empty());
}

// A second document made with the first's tree-root identifier shares its
// model identifier, so that two models are registered under one identifier.
TEST(EventRouting, TwoModelsUnderOneIdentifierServeTheLaterWhileItLives)
{
    boost::shared_ptr<Common::VectorInterface<ObjectId>> ids(new Common::StdVector<ObjectId>);
    // Reads the count afresh at each call, so one document can be checked before and after a
    // change.
    const auto requestsOf = [](const Quorin::ChemDoc& document) {
        return ManagerOf(document).TestSeamLoadRequests().size();
    };

    // Destroying the later model drops the identifier's events, though the
    // earlier one lives.
    {
        auto earlier = MakeDocument();
        auto later = boost::make_shared<Quorin::ChemDoc>(earlier->GetTreeRootId());
        ASSERT_EQ(later->GetModelId(), earlier->GetModelId());
        ASSERT_NE(later->GetAbstractModel(), earlier->GetAbstractModel());
        const auto root = earlier->GetTreeRootId();
        Request(root, ids, false);
        // The later model has taken over the identifier, so the request reaches it alone and is
        // not delivered to both.
        EXPECT_EQ(requestsOf(*earlier), 0u);
        EXPECT_EQ(requestsOf(*later), 1u);
        later.reset();
        Request(root, ids, false);
        // The earlier model does not get its route back when the later one goes.
        EXPECT_EQ(requestsOf(*earlier), 0u);
    }

    // Destroying the earlier model leaves the later one registered.
    {
        auto earlier = MakeDocument();
        auto later = boost::make_shared<Quorin::ChemDoc>(earlier->GetTreeRootId());
        // Copied before the earlier document is destroyed, since the request still needs it
        // afterwards.
        const auto root = earlier->GetTreeRootId();
        earlier.reset();
        Request(root, ids, false);
        EXPECT_EQ(requestsOf(*later), 1u);
    }
}

TEST(EventRouting, RequestedObjectsAreTrackedUntilLoaded)
{
    auto document = MakeDocument();
    // Deliveries are held before the request goes out, so that the object is still waiting when
    // the tracker is asked.
    ManagerOf(*document).TestSeamHoldDeliveries(true);
    Common::StdVector<ObjectId> list(std::vector<ObjectId>{{document->GetModelId(), 2, 0x80000123}});
    boost::shared_ptr<Common::VectorInterface<ObjectId>> ids(new Common::StdVector<ObjectId>(list));
    Request(document->GetTreeRootId(), ids, false);
    EXPECT_TRUE(Quorin::InstantiationTracker().CheckTrackingInstances(list));
    // Each tracker here is a new temporary, yet the second request for it sees the same entries:
    // the state is shared outside the instance, and the entry has to be removed by hand.
    Quorin::InstantiationTracker().StopTrackingInstances(list);
}

} // namespace
