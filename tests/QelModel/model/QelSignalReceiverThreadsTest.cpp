// The receiver registry under threads: models made and destroyed on several
// threads at once register and unregister their receivers, and requests
// dispatched after those threads are joined reach exactly the live models.

#include "ModelFixture.h"

#include <DataStorage/DataStorageManager.h>
#include <Quorin/QelSignalBroadcaster.h>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using namespace QelTesting;
using AbstractModel::ObjectId;

std::size_t LoadRequestsOf(const Quorin::ChemDoc& document)
{
    return dynamic_cast<DataStorage::DataStorageManager&>(*ModelOf(document).GetDataStorageManagerPrivate(true))
        .TestSeamLoadRequests()
        .size();
}

void Request(const ObjectId& id)
{
    // The listed object carries the model identifier of the target, so list and route name the
    // same model.
    boost::shared_ptr<Common::VectorInterface<ObjectId>> ids(
        new Common::StdVector<ObjectId>(std::vector<ObjectId>{{id.GetModelId(), 2, 0x80000001}}));
    Quorin::QelSignalBroadcaster::GetGlobalBroadcaster()->SigObjectsRequested(id, ids, false);
}

TEST(EventRoutingThreads, ModelsRegisteredAndUnregisteredOnManyThreadsKeepTheirRoutes)
{
    constexpr int threadCount = 8;
    constexpr int documentsPerThread = 40;
    // Both outer vectors get their full size before a thread starts. Each thread then touches only
    // its own element, so no lock is needed; growing them from the threads would move elements in
    // use by others.
    std::vector<std::vector<boost::shared_ptr<Quorin::ChemDoc>>> live(threadCount);
    std::vector<std::vector<ObjectId>> gone(threadCount);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back([t, &live, &gone] {
            // Of 40 documents, the 20 with an even index stay and the 20 with an odd one are
            // destroyed at the end of their pass, which gives 160 of each over 8 threads.
            for (int i = 0; i < documentsPerThread; ++i) {
                auto document = MakeDocument();
                if (i % 2)
                    gone[t].push_back(document->GetTreeRootId()); // unregistered as it goes
                else
                    live[t].push_back(std::move(document));
            }
        });
    // Joining makes the threads' writes visible here and ends their access to the vectors.
    for (auto& thread : threads)
        thread.join();

    // The dead identifiers are requested first, so a request that strayed to a live model would
    // raise its count to 2 below; a lost route would leave 0.
    for (const auto& ids : gone)
        for (const auto& id : ids)
            Request(id);
    for (const auto& documents : live)
        for (const auto& document : documents)
            Request(document->GetTreeRootId());
    for (const auto& documents : live)
        for (const auto& document : documents)
            EXPECT_EQ(LoadRequestsOf(*document), 1u);
}

} // namespace
