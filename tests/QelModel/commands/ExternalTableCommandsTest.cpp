/*
 * Checks the commands that add, remove and edit external tables and the one that announces a
 * schema change. The table commands launch operations at the storage manager, and the tests read
 * its list of launches to tell a command that refused its arguments from one that passed them on.
 * An answer of true means that the operation was launched, not that the table accepted it. The
 * last test follows one table from its addition through edits and removal to a second addition.
 */
#include <QelModel/ExternalTableCommands.h>

#include "StubModels.h"
#include "TableStorage.h"

#include <AbstractModel/ITabularModel.h>
#include <Common/Exception.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace AbstractModel;
using QelModel::CmdAddExternalTable;
using QelModel::CmdExternalTableSetCellValue;
using QelModel::CmdExternalTableSetCellValues;
using QelModel::CmdRemoveExternalTable;
using QelModel::CmdSchemaChange;
using QelTesting::TableStorageFixture;
using Keys = std::vector<unsigned long long>;
using Values = std::deque<boost::any>;

const TableIdentifier Table1 = TableIdentifier::ForDataTable(1);

// One of each command, with arguments that pass their own checks.
std::vector<std::unique_ptr<Quorin::Command>> EachCommand()
{
    std::vector<std::unique_ptr<Quorin::Command>> commands;
    commands.emplace_back(new CmdAddExternalTable);
    commands.emplace_back(new CmdRemoveExternalTable(Table1));
    commands.emplace_back(new CmdExternalTableSetCellValue(Table1, 1, 1, 2.5));
    commands.emplace_back(new CmdExternalTableSetCellValues(Table1, Keys{1}, Keys{1}, Values{2.5}));
    commands.emplace_back(new CmdSchemaChange);
    return commands;
}

TEST(ExternalTableCommands, AreNamedAndFailWithoutDocumentOrRoute)
{
    const char* names[] = {"Add External Table", "Remove External Table", "External Table Set Cell Value",
                           "External Table Set Cell Values", "Change Schema"};
    TableStorageFixture storage;
    // A document whose root's proxy answers another model than its own.
    TableStorageFixture other;
    auto& database = storage.document->GetDatabase();
    // The proxy is held for the whole test, so the one the commands meet is still the one made
    // before the database is given the other model.
    const auto rootProxy = database.GetProxyObject(storage.document->GetTreeRootId(), true);
    ASSERT_TRUE(rootProxy);
    database.SetAbstractModel(other.document->GetAbstractModel());
    auto commands = EachCommand();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_STREQ(commands[i]->GetName(), names[i]);
        EXPECT_FALSE(commands[i]->Do(nullptr));
        // With a document but no matching model the commands answer false, and below neither of
        // the two managers may have seen a launch.
        EXPECT_FALSE(commands[i]->Do(storage.document.get()));
        EXPECT_EQ(commands[i]->GetUpdateHint(), 0u);
    }
    EXPECT_TRUE(storage.manager.TestSeamLaunches().empty());
    EXPECT_TRUE(other.manager.TestSeamLaunches().empty());
    // The document gets its own model back before the two fixtures are destroyed.
    database.SetAbstractModel(storage.document->GetAbstractModel());
}

TEST(ExternalTableCommands, RefuseBadArgumentsBeforeLaunchingAnything)
{
    TableStorageFixture storage;
    // The commands are made through functions because they are of different types; each returns a
    // new object, which the loop takes into a unique_ptr. An identifier must have exactly one of
    // its halves set: 0 has neither, and 0x00010002 has 1 in the upper and 2 in the lower. No
    // rows, columns or values would match as 0 * 0 = 0, yet it is refused.
    const struct {
        const char* what;
        std::function<Quorin::Command*()> make;
    } cases[] = {
        {"remove identifier 0", [] { return new CmdRemoveExternalTable(TableIdentifier()); }},
        {"remove with both halves", [] { return new CmdRemoveExternalTable(TableIdentifier(0x00010002)); }},
        {"2 x 3 with 5 values", [] { return new CmdExternalTableSetCellValues(Table1, Keys(2), Keys(3), Values(5)); }},
        {"no rows, columns or values", [] { return new CmdExternalTableSetCellValues(Table1, {}, {}, {}); }},
        {"values but no columns", [] { return new CmdExternalTableSetCellValues(Table1, Keys(2), {}, Values(2)); }},
        // 65537 x 65536 wraps to 65536 in 32 bits.
        {"a product that wraps in 32 bits",
         [] { return new CmdExternalTableSetCellValues(Table1, Keys(65537), Keys(65536), Values(65536)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Quorin::Command> command(c.make());
        EXPECT_FALSE(command->Do(storage.document.get()));
        EXPECT_TRUE(storage.manager.TestSeamLaunches().empty());
    }
    // No key left to reserve: nothing is added.
    storage.manager.TestSeamDropPrimaryKeys(true);
    // The arguments are fine here; the command fails because it needs a free primary key for the
    // new table.
    CmdAddExternalTable add;
    EXPECT_FALSE(add.Do(storage.document.get()));
    EXPECT_TRUE(storage.manager.TestSeamLaunches().empty());

    // The counterpart to the refusals: 2 * 3 = 6 values fit, and exactly one operation is launched
    // for all cells together.
    CmdExternalTableSetCellValues sixValues(Table1, Keys(2), Keys(3), Values(6));
    EXPECT_TRUE(sixValues.Do(storage.document.get()));
    EXPECT_EQ(storage.manager.TestSeamLaunches().size(), 1u);
}

TEST(ExternalTableCommands, SchemaChangeNeedsADataStorageManagerAndAssignmentKeepsTheHint)
{
    TableStorageFixture storage;
    CmdSchemaChange change;
    ASSERT_TRUE(change.Do(storage.document.get()));
    EXPECT_EQ(change.GetUpdateHint(), 0x400u);
    // A copy starts with hint 0 although the original has run, while assignment below carries
    // 0x400 over.
    std::unique_ptr<Quorin::Command> copy(change.Copy());
    EXPECT_EQ(copy->GetUpdateHint(), 0u);
    EXPECT_STREQ(copy->GetName(), "Change Schema");
    CmdSchemaChange assigned;
    assigned = change;
    EXPECT_EQ(assigned.GetUpdateHint(), 0x400u);

    // Once the model has no manager the same command fails, and its hint falls from 0x400 back to
    // 0: a failed run does not keep the hint of an earlier one.
    storage.model.Initialize(nullptr);
    EXPECT_FALSE(change.Do(storage.document.get()));
    EXPECT_EQ(change.GetUpdateHint(), 0u);
}

TEST(ExternalTableCommands, CopiesCarryTheirData)
{
    TableStorageFixture storage;
    // Operations are held, so the launches can be inspected without being carried out; table 1
    // does not exist in this storage.
    storage.manager.TestSeamHoldOperations(true);
    CmdExternalTableSetCellValues values(Table1, Keys{1, 2}, Keys{3}, Values{std::string("a"), 4.5});
    std::unique_ptr<Quorin::Command> copy(values.Copy());
    CmdExternalTableSetCellValue value(Table1, 7, 8, std::string("b"));
    // Starts with different data in every argument, so what is launched later can only have come
    // from the assignment.
    CmdExternalTableSetCellValue assigned(TableIdentifier(), 0, 0, boost::any());
    assigned = value;
    ASSERT_TRUE(copy->Do(storage.document.get()));
    ASSERT_TRUE(assigned.Do(storage.document.get()));
    const auto& launches = storage.manager.TestSeamLaunches();
    // The launches stand in the order of the two Do calls, the copied command first.
    ASSERT_EQ(launches.size(), 2u);
    auto* cells = dynamic_cast<TabularModelSetTableCellValues*>(launches[0].get());
    ASSERT_TRUE(cells);
    EXPECT_EQ(cells->GetRows(), (Keys{1, 2}));
    EXPECT_EQ(boost::any_cast<double>(cells->GetValues()[1]), 4.5);
    auto* cell = dynamic_cast<TabularModelSetTableCellValue*>(launches[1].get());
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->GetRow(), 7u);
    EXPECT_EQ(boost::any_cast<std::string>(cell->GetValue()), "b");
}

// A model of the document's identifier that has no external table controller.
class ControllerlessModel : public QelTesting::ManagerlessPrivateModel {
public:
    using ManagerlessPrivateModel::ManagerlessPrivateModel;
    boost::shared_ptr<IExternalTableController> GetExternalTableController(bool required) override
    {
        // Follows the meaning of the argument: a caller that requires the controller gets an
        // exception, another gets null.
        if (required)
            throw Common::Exception(0x1100001, 0);
        return {};
    }
};

TEST(ExternalTableCommands, AMissingControllerThrowsThrough)
{
    auto document = QelTesting::MakeDocument();
    auto& database = document->GetDatabase();
    // Kept so that the document can be given its own model back at the end.
    const auto own = database.GetAbstractModel();
    // The root's proxy, held, answers whatever model the database holds.
    const auto rootProxy = database.GetProxyObject(document->GetTreeRootId(), true);
    // Carries the identifiers of the document's model and tree root, so the command gets past the
    // checks on its route and fails only when it asks for the controller.
    auto stub = boost::make_shared<ControllerlessModel>(document->GetModelId(), document->GetTreeRootId());
    database.SetAbstractModel(stub);
    CmdRemoveExternalTable remove(Table1);
    try {
        // The command does not turn the exception into an answer of false; callers have to expect
        // it. The line after is reached only when nothing was thrown.
        remove.Do(document.get());
        ADD_FAILURE() << "no exception";
    } catch (const Common::Exception& error) {
        EXPECT_EQ(error.GetCode(), 0x1100001u);
    }
    database.SetAbstractModel(own);
}

TEST(ExternalTableCommands, AddFillSetRemoveAndAddAgain)
{
    TableStorageFixture storage;
    auto* document = storage.document.get();
    auto tabular = storage.model.GetTabularModel(true);
    const auto exported = [&] {
        // When the identifier has no index nothing is exported and the text stays empty. That
        // differs from a table without columns, which gives "\r\n".
        std::uint32_t index = 0;
        std::ostringstream text;
        if (tabular->GetTableIndexForIdentifier(Table1, index))
            tabular->ExportTableAsCsv(index, text);
        return text.str();
    };
    // Held, the addition is launched but not yet made.
    storage.manager.TestSeamHoldOperations(true);
    // Do answers true while the table names are still empty: the addition is waiting. Releasing it
    // makes the table, and with holding switched off the commands below take effect at once.
    CmdAddExternalTable add;
    ASSERT_TRUE(add.Do(document));
    EXPECT_TRUE(tabular->GetTableNames().empty());
    storage.manager.TestSeamReleaseOperations();
    storage.manager.TestSeamHoldOperations(false);
    EXPECT_EQ(tabular->GetTableNames(), std::vector<std::wstring>{L"Data table #1"});
    std::uint32_t index = 0;
    ASSERT_TRUE(tabular->GetTableIndexForIdentifier(Table1, index));
    // The key reserved for the table is now in use, and it is the number in its identifier and its
    // name.
    EXPECT_EQ(storage.manager.TestSeamKeys().GetState(1), DataStorage::PrimaryKeys::State::Used);

    storage.Fill(Table1, {L"Name", L"Weight"}, {{std::string("water"), 18.0}, {std::string("urea"), 60.0}});
    // Rows and columns count from 1: row 1, column 2 is the weight of water, which goes from 18 to
    // 18.015. The next command replaces both cells of row 2, so urea with 60 becomes ethanol with
    // 46.07.
    ASSERT_TRUE(CmdExternalTableSetCellValue(Table1, 1, 2, 18.015).Do(document));
    ASSERT_TRUE(CmdExternalTableSetCellValues(Table1, Keys{2}, Keys{1, 2}, Values{std::string("ethanol"), 46.07})
                    .Do(document));
    EXPECT_EQ(exported(), "Name,Weight\r\nwater,18.015\r\nethanol,46.07\r\n");

    // Refused edits change nothing: an unknown row, a short row.
    ASSERT_TRUE(CmdExternalTableSetCellValue(Table1, 9, 1, 1.0).Do(document));
    // One value for a table of two columns: the row is not added, as the unchanged export shows.
    storage.Fill(Table1, {}, {{std::string("short")}});
    EXPECT_EQ(storage.Csv(1), "Name,Weight\r\nwater,18.015\r\nethanol,46.07\r\n");

    // Removal frees the key as well, which is what lets the next addition take number 1 again.
    ASSERT_TRUE(CmdRemoveExternalTable(Table1).Do(document));
    EXPECT_TRUE(tabular->GetTableNames().empty());
    EXPECT_TRUE(tabular->IsTableEmpty(index));
    EXPECT_EQ(exported(), "");
    EXPECT_EQ(storage.manager.TestSeamKeys().GetState(1), DataStorage::PrimaryKeys::State::Free);
    // Removing it again is refused and frees nothing.
    ASSERT_TRUE(CmdRemoveExternalTable(Table1).Do(document));

    // The same command object runs a second time and reserves a key anew. It gets 1 again, and the
    // table returns at its former index.
    ASSERT_TRUE(add.Do(document));
    EXPECT_EQ(storage.manager.TestSeamKeys().GetState(1), DataStorage::PrimaryKeys::State::Used);
    EXPECT_EQ(tabular->GetTableNames(), std::vector<std::wstring>{L"Data table #1"});
    std::uint32_t again = 0;
    ASSERT_TRUE(tabular->GetTableIndexForIdentifier(Table1, again));
    EXPECT_EQ(again, index);
    // The new table has none of the old columns or rows; only the end of an empty header line is
    // exported.
    EXPECT_EQ(exported(), "\r\n");
}

} // namespace
