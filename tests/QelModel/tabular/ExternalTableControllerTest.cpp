/*
 * Tests the controller through which external tables are created, edited and removed, using a
 * storage fixture whose manager offers test seams. Key numbers come from the manager's primary
 * keys, and each edit call becomes one operation launched on the manager. A later notification
 * with a kind and a status then decides what state the key ends in. The tests follow that path
 * from reservation through launch to settlement, and also cover a controller whose model, manager
 * or key allocator is gone.
 */
#include "tabular/ExternalTableController.h"

#include "StubModels.h"
#include "TableStorage.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace AbstractModel;
using DataStorage::PrimaryKeys;
using QelTesting::TableStorageFixture;

const TableIdentifier Key7 = TableIdentifier::ForDataTable(7);

TEST(ExternalTableController, ReservesTheKeyInTheHighHalf)
{
    TableStorageFixture storage;
    auto keys = storage.manager.GetPrimaryKeys();
    // Six reservations come first, so the controller gets the seventh key. Its identifier is 7 *
    // 65536 = 458752, or 0x00070000: the key fills the upper 16 bits and the lower 16 stay zero.
    for (int i = 0; i < 6; ++i)
        keys->ReserveDataTableKey();
    EXPECT_EQ(storage.controller->ReserveTableIdentifier().GetValue(), 7u * 65536u);
    EXPECT_EQ(keys->GetState(7), PrimaryKeys::State::Reserved);
}

TEST(ExternalTableController, ReservesZeroAndLaunchesNothingWithoutAllocatorManagerOrModel)
{
    TableStorageFixture storage;
    // From here on the manager hands out no key allocator, so a reservation answers 0 instead of
    // failing.
    storage.manager.TestSeamDropPrimaryKeys(true);
    EXPECT_EQ(storage.controller->ReserveTableIdentifier().GetValue(), 0u);

    // The controller holds its model weakly: the first two are kept alive here.
    auto managerless = boost::make_shared<QelTesting::ManagerlessPrivateModel>(5, ObjectId());
    auto publicOnly = boost::make_shared<QelTesting::PublicOnlyModel>(5, ObjectId());
    auto gone = boost::make_shared<QelTesting::PublicOnlyModel>(5, ObjectId());
    const boost::shared_ptr<IExternalTableController> controllers[] = {
        boost::make_shared<TabularModel::ExternalTableController>(managerless),
        boost::make_shared<TabularModel::ExternalTableController>(publicOnly),
        boost::make_shared<TabularModel::ExternalTableController>(gone),
    };
    // Released only after its controller was made, so the third controller starts with a model and
    // then loses it. The first controller's model has no data storage manager, and the second's
    // offers only the public interface.
    gone.reset();
    for (const auto& controller : controllers) {
        EXPECT_EQ(controller->ReserveTableIdentifier().GetValue(), 0u);
        // Nothing is returned to check here; the call just has to come back without throwing or
        // crashing.
        controller->AddTable(Key7);
        EXPECT_FALSE(controller->HandleOperationNotification(
            boost::make_shared<TabularModelOperationNotification>(1, 1, Key7)));
    }

    // A document's model destroyed while its controller is still held.
    auto document = QelTesting::MakeDocument();
    // The controller has to be fetched while the document lives, since the model it is asked from
    // goes with the document.
    auto controller = QelTesting::ModelOf(*document).GetExternalTableController(true);
    document.reset();
    EXPECT_EQ(controller->ReserveTableIdentifier().GetValue(), 0u);
    controller->AddTable(Key7);
}

TEST(ExternalTableController, LaunchesOneOperationPerEditCarryingItsArgumentsUnchecked)
{
    TableStorageFixture storage;
    // Held operations stay in the launch list without running, so their arguments can be inspected
    // before the storage judges them.
    storage.manager.TestSeamHoldOperations(true);
    auto& controller = *storage.controller;
    const auto& launches = storage.manager.TestSeamLaunches();
    // One identifier is default-made and the other has both halves filled, 7 above and 2 below,
    // unlike the reserved form with its empty lower half. The controller must pass both on
    // unchanged.
    const TableIdentifier invalid, bothHalves(0x00070002);
    auto names = boost::make_shared<std::vector<std::wstring>>(std::vector<std::wstring>{L"A"});
    auto rows = boost::make_shared<std::vector<std::deque<boost::any>>>(1);
    // Three rows by two columns make six cells, yet only four values are given; the mismatch must
    // still reach the operation.
    const std::vector<unsigned long long> threeRows{1, 2, 3}, twoColumns{1, 2};
    const std::deque<boost::any> fourValues(4, 1.5);

    const std::function<void()> edits[] = {
        [&] { controller.AddTable(invalid); },
        [&] { controller.AddTable(bothHalves, L"named"); },
        [&] { controller.AddColumnsToTable(Key7, names); },
        [&] { controller.AddRowsToTable(Key7, rows); },
        [&] { controller.RemoveTable(invalid); },
        [&] { controller.SetTableCellValue(Key7, 4, 5, std::string("v")); },
        [&] { controller.SetTableCellValues(Key7, threeRows, twoColumns, fourValues); },
    };
    for (std::size_t i = 0; i < std::size(edits); ++i) {
        edits[i]();
        // An assertion rather than an expectation, because the checks below index the list from 0
        // to 6.
        ASSERT_EQ(launches.size(), i + 1);
    }
    auto* add = dynamic_cast<TabularModelAddTable*>(launches[0].get());
    ASSERT_TRUE(add);
    EXPECT_EQ(add->GetTableIdentifier(), invalid);
    EXPECT_FALSE(add->GetTableName());
    auto* named = dynamic_cast<TabularModelAddTable*>(launches[1].get());
    ASSERT_TRUE(named);
    EXPECT_EQ(named->GetTableIdentifier(), bothHalves);
    EXPECT_EQ(named->GetTableName().value_or(L""), L"named");
    auto* columns = dynamic_cast<TabularModelAddColumnsToTable*>(launches[2].get());
    ASSERT_TRUE(columns);
    // Compares shared pointers, so the operation must carry the caller's own vector and not an
    // equal copy. The rows below are checked the same way.
    EXPECT_EQ(columns->GetColumnNames(), names);
    auto* addedRows = dynamic_cast<TabularModelAddRowsToTable*>(launches[3].get());
    ASSERT_TRUE(addedRows);
    EXPECT_EQ(addedRows->GetRows(), rows);
    auto* remove = dynamic_cast<TabularModelRemoveTable*>(launches[4].get());
    ASSERT_TRUE(remove);
    EXPECT_EQ(remove->GetTableIdentifier(), invalid);
    auto* cell = dynamic_cast<TabularModelSetTableCellValue*>(launches[5].get());
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->GetRow(), 4u);
    EXPECT_EQ(cell->GetColumn(), 5u);
    EXPECT_EQ(boost::any_cast<std::string>(cell->GetValue()), "v");
    auto* cells = dynamic_cast<TabularModelSetTableCellValues*>(launches[6].get());
    ASSERT_TRUE(cells);
    EXPECT_EQ(cells->GetRows(), threeRows);
    EXPECT_EQ(cells->GetColumns(), twoColumns);
    EXPECT_EQ(cells->GetValues().size(), 4u);

    // Released, every one of them is judged by the data storage and refused.
    storage.manager.TestSeamReleaseOperations();
    EXPECT_EQ(storage.Csv(7), "");
}

TEST(ExternalTableController, SettlesTheKeyAsTheOutcomeSays)
{
    // Kind 1 turns a reserved key into a used one on status 1, keeps it reserved on 0, and frees
    // it on 2 or -1. Kind 2 frees a used key on status 1 alone, and answers false if the key is
    // already free. Kinds 3 and 0 must not even fetch the allocator.
    const struct {
        int kind;
        int status;
        PrimaryKeys::State before;
        PrimaryKeys::State after;
        bool result;
        int allocatorFetches;
    } cases[] = {
        {1, 1, PrimaryKeys::State::Reserved, PrimaryKeys::State::Used, true, 1},
        {1, 0, PrimaryKeys::State::Reserved, PrimaryKeys::State::Reserved, false, 1},
        {1, 2, PrimaryKeys::State::Reserved, PrimaryKeys::State::Free, true, 1},
        {1, -1, PrimaryKeys::State::Reserved, PrimaryKeys::State::Free, true, 1},
        {2, 1, PrimaryKeys::State::Used, PrimaryKeys::State::Free, true, 1},
        {2, 0, PrimaryKeys::State::Used, PrimaryKeys::State::Used, false, 1},
        {2, 2, PrimaryKeys::State::Used, PrimaryKeys::State::Used, false, 1},
        {2, 1, PrimaryKeys::State::Free, PrimaryKeys::State::Free, false, 1},
        {3, 1, PrimaryKeys::State::Reserved, PrimaryKeys::State::Reserved, false, 0},
        {0, 1, PrimaryKeys::State::Reserved, PrimaryKeys::State::Reserved, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", status " << c.status);
        TableStorageFixture storage;
        auto keys = storage.manager.GetPrimaryKeys();
        // Seven reservations bring key 7 to Reserved, the state from which the two branches below
        // reach Used or Free.
        for (int i = 0; i < 7; ++i)
            keys->ReserveDataTableKey();
        if (c.before == PrimaryKeys::State::Used)
            keys->MarkDataTableKeyUsed(7);
        if (c.before == PrimaryKeys::State::Free)
            keys->MarkDataTableKeyUnused(7);
        // The setup fetched the allocator too, so only the difference across the notification
        // counts.
        const int fetchesBefore = storage.manager.TestSeamPrimaryKeysCalls();
        EXPECT_EQ(storage.controller->HandleOperationNotification(
                      boost::make_shared<TabularModelOperationNotification>(c.kind, c.status, Key7)),
                  c.result);
        EXPECT_EQ(keys->GetState(7), c.after);
        EXPECT_EQ(storage.manager.TestSeamPrimaryKeysCalls() - fetchesBefore, c.allocatorFetches);
    }
    TableStorageFixture storage;
    // A null notification is refused before the allocator is fetched; on this fresh fixture the
    // total count must therefore be 0.
    EXPECT_FALSE(storage.controller->HandleOperationNotification(nullptr));
    EXPECT_EQ(storage.manager.TestSeamPrimaryKeysCalls(), 0);
}

} // namespace
