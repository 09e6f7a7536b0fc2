/*
 * Checks a table view over a stored data table, together with its row header, column header and
 * columns. The view takes its row keys and column lists from the storage when it is refreshed, but
 * reads each cell value at the moment of the call, through the model, its data storage manager,
 * the serializer, the connection and the external table manager. The tests cut these links one at
 * a time and then restore them, to see what the view still answers. Headers and columns keep the
 * data of the refresh they came from.
 */
#include "tabular/PseudoObjectTable.h"
#include "tabular/TabularModelBase.h"

#include "GroupingLocale.h"
#include "StubModels.h"
#include "TableStorage.h"

#include <AbstractModel/ITabularModel.h>
#include <Common/Strings.h>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

using namespace AbstractModel;
using TabularModel::PseudoObjectTable;
using TabularModel::PseudoObjectTableRowHeader;
using TabularModel::PseudoObjectTableRowsData;
using Keys = std::vector<unsigned long long>;
using Rows = std::vector<std::uint32_t>;

// Equal to std::uint32_t(-1). It serves both as an index beyond any row or column here and as the
// result GetRowIndices gives when the storage cannot be reached.
constexpr std::uint32_t Outside = 0xFFFFFFFFu;

// What a cell holds, as one comparable text.
std::string Describe(const boost::any& value)
{
    if (value.empty())
        return "empty";
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the types
    // can be tried in turn. The "wide" and "narrow" prefixes let a test see that stored narrow
    // text comes out widened.
    if (auto* text = boost::any_cast<std::wstring>(&value))
        return "wide \"" + Common::ToSString(*text) + "\"";
    if (auto* text = boost::any_cast<std::string>(&value))
        return "narrow \"" + *text + "\"";
    if (auto* number = boost::any_cast<double>(&value)) {
        std::ostringstream out;
        // Default stream formatting drops a zero fraction, so 19.0 reads "double 19" in the
        // expected values.
        out << "double " << *number;
        return out.str();
    }
    return std::string("other ") + value.type().name();
}

// A model whose data storage holds data table 1, of columns Name and Weight
// and the given number of rows (keys 1, 2, ...), listed by its tabular view.
struct ExternalTables : testing::Test {
    // Row r gets the name at r % 5 and the weight 18 + r, so row 1 is urea with 19. Up to five
    // rows have distinct names.
    explicit ExternalTables(int rowCount = 3)
    {
        const auto identifier = storage.controller->ReserveTableIdentifier();
        storage.controller->AddTable(identifier);
        std::vector<std::deque<boost::any>> rows;
        const char* names[] = {"water", "urea", "ethanol", "benzene", "phenol"};
        for (int row = 0; row < rowCount; ++row)
            rows.push_back({std::string(names[row % 5]), 18.0 + row});
        storage.Fill(identifier, {L"Name", L"Weight"}, rows);
        // The tabular view was obtained by a member initialiser, before this body added the table,
        // so the lookup relies on the view listing tables added later.
        tabular->GetTableIndexForIdentifier(identifier, index);
    }

    boost::shared_ptr<PseudoObjectTable> Table()
    {
        // Each call asks the tabular view again and gets a newly refreshed object. The cast gives
        // null for another table type, which is why tests assert the result before using it.
        return boost::dynamic_pointer_cast<PseudoObjectTable>(tabular->GetTable(index));
    }

    DataStorage::ExternalTableManager& TableManager()
    {
        // A cast to a reference throws std::bad_cast on a mismatch, so a wrong manager type fails
        // the test at once.
        return dynamic_cast<DataStorage::ExternalTableManager&>(*storage.serializer.GetExternalTableManager());
    }

    // Must stay declared before the tabular view: members are initialised in this order, and the
    // view comes from this fixture's model.
    QelTesting::TableStorageFixture storage;
    boost::shared_ptr<ITabularModel> tabular = storage.model.GetTabularModel(true);
    std::uint32_t index = 0;
};

// Row r carries key r + 1 here, so a selection of keys 5 and 2 means rows 4 and 1.
struct FiveRows : ExternalTables {
    FiveRows() : ExternalTables(5) {}
};

TEST_F(ExternalTables, AnswersTheStoredShapeWithFlagsSevenEverywhere)
{
    auto table = Table();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetName(), L"Data table #1");
    EXPECT_EQ(table->GetTableIdentifier(), TableIdentifier::ForDataTable(1));
    EXPECT_EQ(table->GetDataTableName(), L"DATA_TABLE_1");
    EXPECT_EQ(table->GetObjectClassType(), 0);
    EXPECT_EQ(table->GetRowCount(), 3);
    EXPECT_EQ(table->GetColumnCount(), 2);
    EXPECT_EQ((Keys{table->GetRowId(0), table->GetRowId(1), table->GetRowId(2)}), (Keys{1, 2, 3}));
    // Keys start at 1, which leaves 0 free to mean that there is no such row; column ids below
    // follow the same rule.
    EXPECT_EQ(table->GetRowId(3), 0u);
    EXPECT_EQ(table->GetRowId(std::uint32_t(-1)), 0u);
    EXPECT_EQ((Keys{table->GetColumnId(0), table->GetColumnId(1), table->GetColumnId(2)}), (Keys{1, 2, 0}));
    // The pairs take the first cell, the last cell, the row just past the end and a position far
    // outside both ways: flags and type do not depend on the position.
    for (auto [row, column] : {std::pair(0u, 0u), std::pair(2u, 1u), std::pair(3u, 0u), std::pair(Outside, Outside)}) {
        EXPECT_EQ(table->GetCellFlags(row, column), 7u) << row << " " << column;
        EXPECT_EQ(table->GetCellType(row, column), 0);
    }
    EXPECT_EQ(table->GetColumnType(0), 0);
    // The list starts with one element so that an untouched list can be told from a cleared one.
    std::deque<boost::any> values{1};
    EXPECT_EQ(table->GetDistinctValues(0, values), 0);
    EXPECT_EQ(values.size(), 1u);

    // Edits go through the controller: setting a cell here changes nothing.
    table->SetCellValue(0, 0, std::string("ice"));
    EXPECT_EQ(Describe(table->GetCellValue(0, 0)), "wide \"water\"");

    // By name and by position the same table, named as asked; a new object
    // for every request.
    auto byName = tabular->GetTableByName(L"Data table #1");
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->GetName(), L"Data table #1");
    EXPECT_EQ(byName->GetRowCount(), 3);
    EXPECT_NE(byName, table);
    EXPECT_NE(Table(), table);
    auto atPosition = tabular->GetTableAtPosition(0);
    ASSERT_TRUE(atPosition);
    EXPECT_EQ(atPosition->GetTableIdentifier(), TableIdentifier::ForDataTable(1));
}

TEST_F(ExternalTables, ReadsEachCellLiveOrNamesTheFirstMissingLink)
{
    auto table = Table();
    ASSERT_TRUE(table);
    auto& manager = storage.manager;
    auto& serializer = storage.serializer;
    // Taken before any case runs, because one case replaces the model's manager with null and
    // needs this pointer to put it back.
    const auto dataStorage = storage.model.GetDataStorageManagerPrivate(true);
    const std::function<void(bool)> none = [](bool) {};
    const struct {
        const char* what;
        std::function<void(bool)> change;
        std::uint32_t row, column;
        std::string value;
    } cases[] = {
        {"narrow text widened", none, 0, 0, "wide \"water\""},
        {"a double unchanged", none, 1, 1, "double 19"},
        {"row key 0 outside the rows", none, 3, 0, "wide \"\""},
        {"row key 0 before the rows", none, Outside, 1, "wide \"\""},
        {"a column outside", none, 0, 2, "empty"},
        {"a negative column", none, 0, Outside, "empty"},
        {"no data storage manager",
         [&](bool on) { storage.model.Initialize(on ? nullptr : dataStorage); }, 0, 0,
         "wide \"No data storage manager\""},
        {"no serializer", [&](bool on) { manager.TestSeamDropSerializer(on); }, 0, 0, "wide \"No serializer\""},
        {"no database connection", [&](bool on) { serializer.TestSeamDropConnection(on); }, 0, 0,
         "wide \"No database connection\""},
        {"no external table manager", [&](bool on) { serializer.TestSeamDropExternalTableManager(on); }, 0, 0,
         "wide \"No external table manager\""},
        {"no connection and no manager: the connection is asked first",
         [&](bool on) {
             // With both links cut, the message shows which is tested first.
             serializer.TestSeamDropConnection(on);
             serializer.TestSeamDropExternalTableManager(on);
         },
         0, 0, "wide \"No database connection\""},
        {"the column checked before the links", [&](bool on) { manager.TestSeamDropSerializer(on); }, 0, 2, "empty"},
        {"the row key checked before the links", [&](bool on) { manager.TestSeamDropSerializer(on); }, 3, 0,
         "wide \"\""},
        {"cells of a removed table", [&](bool on) { if (on) storage.controller->RemoveTable(table->GetTableIdentifier()); },
         2, 1, "wide \"No data\""},
    };
    // One table object serves every case, so changing answers prove that cells are read live. The
    // removal case has to stay last, since its change(false) does not bring the table back.
    for (const auto& c : cases) {
        c.change(true);
        // An EXPECT, not an ASSERT: after a mismatch the loop still goes on to restore the link
        // for the next case.
        EXPECT_EQ(Describe(table->GetCellValue(c.row, c.column)), c.value) << c.what;
        c.change(false);
    }
    // The table's shape is that of its refresh, its stored table gone or not.
    EXPECT_EQ(table->GetRowCount(), 3);
    EXPECT_EQ(table->GetColumnCount(), 2);
}

TEST(PseudoObjectTableAfterItsModel, ShowsNoModelInItsCells)
{
    // Created outside the fixture and handed to it, so the document outlives the inner scope and
    // is released separately below.
    auto document = QelTesting::MakeDocument();
    boost::shared_ptr<PseudoObjectTable> table;
    {
        // The fixture and its model end with this scope, while the table declared outside it
        // survives.
        QelTesting::TableStorageFixture storage(document);
        const auto identifier = storage.controller->ReserveTableIdentifier();
        storage.controller->AddTable(identifier);
        storage.Fill(identifier, {L"Name"}, {{std::string("water")}});
        auto tabular = storage.model.GetTabularModel(true);
        table = boost::dynamic_pointer_cast<PseudoObjectTable>(tabular->GetTableByName(L"Data table #1"));
    }
    ASSERT_TRUE(table);
    document.reset();
    // Row 0 and column 0 are still valid from the last refresh, so the read passes those checks
    // and gets as far as the missing model.
    EXPECT_EQ(Describe(table->GetCellValue(0, 0)), "wide \"No model\"");
    EXPECT_EQ(table->GetObjectRowHeader()->GetObjectId(0), ObjectId());
    // The stray 9 shows that the list is cleared even when the call fails.
    Rows rows{9};
    EXPECT_EQ(table->GetRowIndices(L"1", rows), Outside);
    EXPECT_TRUE(rows.empty());
    // A refresh that cannot reach the data storage keeps what the table had.
    table->Refresh();
    EXPECT_EQ(table->GetRowCount(), 1);
}

TEST_F(ExternalTables, ARefreshWithoutTheDataStorageLeavesATableWithoutRowsOrColumns)
{
    // The link is cut before Table() because the table is refreshed while it is being obtained. It
    // is restored before the checks, so the zeros below come from that failed refresh and not from
    // a link still missing.
    storage.serializer.TestSeamDropExternalTableManager(true);
    auto table = Table();
    storage.serializer.TestSeamDropExternalTableManager(false);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetRowCount(), 0);
    EXPECT_EQ(table->GetColumnCount(), 0);
    // Row and column are both outside here, and the row's answer wins: empty wide text. A valid
    // row with an outside column would give an empty value instead.
    EXPECT_EQ(Describe(table->GetCellValue(0, 0)), "wide \"\"");
    EXPECT_EQ(table->GetRowId(0), 0u);
    EXPECT_EQ(table->GetColumnId(0), 0u);
    EXPECT_EQ(table->GetRowHeader()->GetCount(), 0);
    EXPECT_EQ(table->GetPropertyColumnHeader()->GetCount(), 0);
    // Without any refreshed columns the header gives null, whereas a header from a successful
    // refresh gives an unnamed column even past its end.
    EXPECT_FALSE(table->GetPropertyColumnHeader()->GetColumn(0));
    Rows rows{9};
    // The links work again, so the result is a count of 0 and not Outside; with no rows in the
    // table there is nothing to list.
    EXPECT_EQ(table->GetRowIndices(L"1", rows), 0u);
    EXPECT_TRUE(rows.empty());
    // Restoring the link was not enough by itself: the shape changes only on this explicit
    // refresh.
    table->Refresh();
    EXPECT_EQ(table->GetRowCount(), 3);
}

TEST_F(ExternalTables, TrustsTheReportedColumnCountOnlyUpToTheListsFilled)
{
    // The table holds two filled column lists. A report of 5 is cut to 2, a report of 1 hides the
    // second column, and a negative report counts as 0. The lowest int is written as a subtraction
    // because 2147483648 does not fit an int literal.
    const struct {
        int reported;
        std::int32_t columns;
        std::string firstCell;
    } cases[] = {
        {5, 2, "wide \"water\""},
        {1, 1, "wide \"water\""},
        {0, 0, "empty"},
        {-1, 0, "empty"},
        {-2147483647 - 1, 0, "empty"},
    };
    for (const auto& c : cases) {
        // Set before Table(), since the count is taken during the refresh that comes with
        // obtaining the table.
        TableManager().TestSeamReportColumnCount(c.reported);
        auto table = Table();
        ASSERT_TRUE(table);
        EXPECT_EQ(table->GetColumnCount(), c.columns) << c.reported;
        EXPECT_EQ(table->GetRowCount(), 3) << c.reported;
        EXPECT_EQ(Describe(table->GetCellValue(0, 0)), c.firstCell) << c.reported;
        // Column 4 lies below the reported 5 but beyond the two lists, so trusting the report
        // would read past them.
        EXPECT_EQ(Describe(table->GetCellValue(2, 4)), "empty") << c.reported;
        EXPECT_EQ(table->GetPropertyColumnHeader()->GetCount(), c.columns) << c.reported;
    }
}

TEST_F(FiveRows, GivesTheSelectedRowsInTheStoresOrderThenEveryOtherRow)
{
    auto table = Table();
    ASSERT_TRUE(table);
    // The result counts the selected rows at the front of the list; the others follow in ascending
    // order. For "2 2 5" the repeated key gives row 1 once, then row 4, then 0, 2 and 3, with
    // result 2. A selection without matches looks exactly like one naming every row.
    const struct {
        std::wstring selection;
        std::uint32_t result;
        Rows rows;
    } cases[] = {
        // Rows 4 and 1 carry keys 5 and 2.
        {L"5, 2", 2, {4, 1, 0, 2, 3}},
        {L"2 2 5", 2, {1, 4, 0, 2, 3}},
        {L"1,2,3,4,5", 5, {0, 1, 2, 3, 4}},
        // No key from the store: every row, and the row count.
        {L"", 5, {0, 1, 2, 3, 4}},
        {L"99", 5, {0, 1, 2, 3, 4}},
        {L"not a selection", 5, {0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        // The preset values must be replaced, not appended to.
        Rows rows{7, 7};
        EXPECT_EQ(table->GetRowIndices(c.selection, rows), c.result) << Common::ToSString(c.selection);
        EXPECT_EQ(rows, c.rows) << Common::ToSString(c.selection);
    }

    // Kept so that the first link below can be restored after the model was given null.
    const auto dataStorage = storage.model.GetDataStorageManagerPrivate(true);
    const std::function<void(bool)> links[] = {
        [&](bool on) { storage.model.Initialize(on ? nullptr : dataStorage); },
        [&](bool on) { storage.manager.TestSeamDropSerializer(on); },
        [&](bool on) { storage.serializer.TestSeamDropConnection(on); },
        [&](bool on) { storage.serializer.TestSeamDropExternalTableManager(on); },
    };
    for (const auto& link : links) {
        link(true);
        Rows rows{7};
        // A broken link gives Outside and an empty list, unlike a selection that matches nothing,
        // which gives all five rows.
        EXPECT_EQ(table->GetRowIndices(L"5, 2", rows), Outside);
        EXPECT_TRUE(rows.empty());
        link(false);
    }
}

TEST(PseudoObjectTableRowsData, IdentifiesRowsByModelClassZeroAndTheKeysLow32Bits)
{
    auto model = boost::make_shared<QelTesting::PublicOnlyModel>(5, ObjectId());
    // The first and last keys differ only above bit 31: they share an
    // identifier, and the lower row is the one found.
    const Keys keys{(1ull << 32) | 7, 9, (2ull << 32) | 7};
    PseudoObjectTableRowHeader header({}, boost::make_shared<PseudoObjectTableRowsData>(model, keys));

    // The identifier joins the model's 5, class 0 and the low half of the key: (1 << 32) | 7
    // becomes 7.
    EXPECT_EQ(header.GetObjectId(0), ObjectId(5, 0, 7));
    EXPECT_EQ(header.GetObjectId(3), ObjectId());
    EXPECT_EQ(header.GetObjectId(Outside), ObjectId());
    std::vector<ObjectId> ids;
    EXPECT_EQ(header.GetObjectIds(ids), 3u);
    EXPECT_EQ(ids, (std::vector<ObjectId>{{5, 0, 7}, {5, 0, 9}, {5, 0, 7}}));
    // The plain ids keep all 64 bits, so rows 0 and 2 remain distinct here although their object
    // identifiers are equal.
    EXPECT_EQ(header.GetIds(), (std::vector<std::uint64_t>{(1ull << 32) | 7, 9, (2ull << 32) | 7}));
    EXPECT_EQ((Keys{header.GetId(1), header.GetId(3)}), (Keys{9, 0}));
    EXPECT_EQ(header.GetCount(), 3);
    EXPECT_EQ(header.GetRowCount(), 3);
    EXPECT_EQ(header.GetLabels(), std::vector<std::wstring>(3));
    // One preset state becomes three zeros: the list is refilled to the row count.
    std::vector<std::uint32_t> states{4};
    header.GetStates(states);
    EXPECT_EQ(states, Rows(3, 0));
    EXPECT_FALSE(header.GetSection(0));
    EXPECT_FALSE(header.GetObject(0));

    // Only the table's model, class type 0 and a row key's low 32 bits match.
    const std::vector<ObjectId> asked{{5, 0, 9}, {6, 0, 7}, {5, 1, 7}, {5, 0, 7}, {5, 0, 8}};
    Rows rows{1};
    EXPECT_EQ(header.GetRowIndices(asked, rows), 2u);
    EXPECT_EQ(rows, (Rows{1, 0}));
    // Row 2 shares its identifier with row 0 but was not the one found, so it comes with the rest
    // and is not counted in the result.
    EXPECT_EQ(header.GetRowIndicesWithRest(asked, rows), 2u);
    EXPECT_EQ(rows, (Rows{1, 0, 2}));
    // Setting and inserting identifiers leave the rows as they are; the count stays 3.
    header.SetObjectIds({});
    header.InsertObjectIds(0, {{5, 0, 1}});
    EXPECT_EQ(header.GetCount(), 3);

    // Once the model is gone no row has an identifier.
    model.reset();
    EXPECT_EQ(header.GetObjectId(0), ObjectId());
    // The result is 0 and the list is left alone, still holding the three identifiers from before,
    // so a caller must go by the result and not by the list's size.
    EXPECT_EQ(header.GetObjectIds(ids), 0u);
    EXPECT_EQ(ids.size(), 3u);
    // Without the model not even the remaining rows are listed, although their keys are still
    // there.
    EXPECT_EQ(header.GetRowIndicesWithRest(asked, rows), 0u);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(header.GetIds().size(), 3u);
}

TEST(PseudoObjectTableRowHeader, AnswersEmptyWithoutRowsData)
{
    // A header may be built with null rows data and must then answer like one with no rows.
    PseudoObjectTableRowHeader header({}, nullptr);
    EXPECT_EQ(header.GetCount(), 0);
    EXPECT_EQ(header.GetId(0), 0u);
    EXPECT_TRUE(header.GetIds().empty());
    EXPECT_TRUE(header.GetLabels().empty());
    std::vector<std::uint32_t> states{1};
    header.GetStates(states);
    EXPECT_TRUE(states.empty());
    // GetObjectIds leaves the caller's list as it was, while GetStates and GetRowIndicesWithRest
    // clear theirs.
    std::vector<ObjectId> ids{{1, 1, 1}};
    EXPECT_EQ(header.GetObjectIds(ids), 0u);
    EXPECT_EQ(ids.size(), 1u);
    EXPECT_EQ(header.GetObjectId(0), ObjectId());
    Rows rows{3};
    EXPECT_EQ(header.GetRowIndicesWithRest(ids, rows), 0u);
    EXPECT_TRUE(rows.empty());
}

TEST_F(ExternalTables, HeadersAndColumnsKeepTheirRefreshsDataAfterTheTableGoes)
{
    auto table = Table();
    ASSERT_TRUE(table);
    // Everything taken here belongs to the first refresh, with three rows and two columns.
    auto rowHeader = table->GetObjectRowHeader();
    auto columnHeader = table->GetPropertyColumnHeader();
    auto column = columnHeader->GetColumn(1);
    auto beyond = columnHeader->GetColumn(2);
    ASSERT_TRUE(rowHeader && columnHeader && column && beyond);

    // A new row and a refresh: the table sees it, what it handed out before
    // does not.
    storage.controller->AddRowsToTable(table->GetTableIdentifier(),
                                       boost::make_shared<std::vector<std::deque<boost::any>>>(
                                           std::vector<std::deque<boost::any>>{{std::string("salt"), 58.44}}));
    table->Refresh();
    EXPECT_EQ(table->GetRowCount(), 4);
    EXPECT_EQ(table->GetRowHeader()->GetCount(), 4);
    // Dropping the table shows that the headers and columns do not depend on it to stay usable.
    table.reset();

    EXPECT_EQ(rowHeader->GetCount(), 3);
    EXPECT_EQ(rowHeader->GetIds(), (std::vector<std::uint64_t>{1, 2, 3}));
    // Building an object identifier still needs the model, which the fixture keeps alive here.
    EXPECT_EQ(rowHeader->GetObjectId(2), ObjectId(storage.model.GetId(), 0, 3));
    EXPECT_EQ(columnHeader->GetCount(), 2);
    EXPECT_EQ(columnHeader->GetId(1), 2u);
    EXPECT_EQ(columnHeader->GetId(2), 0u);
    // The list form gives a zero for each column, although GetId(1) above gives 2; the two are not
    // interchangeable.
    EXPECT_EQ(columnHeader->GetIds(), (std::vector<std::uint64_t>{0, 0}));
    EXPECT_EQ(columnHeader->GetLabels(), std::vector<std::wstring>(2));
    std::vector<std::uint32_t> states{5};
    columnHeader->GetStates(states);
    EXPECT_EQ(states, Rows(2, 0));
    EXPECT_FALSE(columnHeader->GetSection(0));

    EXPECT_EQ(column->GetName(), L"Weight");
    // Renaming is ignored: the name remains the one stored with the data table.
    column->SetName(L"Mass");
    EXPECT_EQ(column->GetName(), L"Weight");
    EXPECT_EQ(column->GetPropertyName(), L"Weight");
    EXPECT_EQ(column->GetFieldName(), L"Weight");
    EXPECT_EQ(column->GetFieldCount(), 1);
    EXPECT_EQ(column->GetFieldIndex(), 0);
    EXPECT_EQ(column->GetPropertyType(), 1);
    EXPECT_FALSE(column->IsFrozen());
    EXPECT_TRUE(column->IsResizable());
    EXPECT_TRUE(column->IsUserProperty());
    EXPECT_EQ(Common::ToSString(columnHeader->GetColumn(0)->GetName()), "Name");

    // Past the end a column still comes, unnamed and a user property.
    EXPECT_EQ(beyond->GetName(), L"");
    EXPECT_EQ(beyond->GetPropertyName(), L"");
    EXPECT_TRUE(beyond->IsUserProperty());
    EXPECT_EQ(columnHeader->GetColumn(Outside)->GetName(), L"");
}

TEST(PseudoObjectTableDataTableName, IsTheKeyInDecimalWithoutGroupingInAnyLocale)
{
    // Changes the global locale while in scope. A number formatted through that locale could get
    // separators between its digits, and the name would no longer match.
    const QelTesting::GlobalGroupingLocale grouping;
    // 65535 is the largest key a 16-bit identifier can carry.
    for (auto [key, name] : {std::pair<std::uint16_t, std::wstring>(12, L"DATA_TABLE_12"),
                             std::pair<std::uint16_t, std::wstring>(54321, L"DATA_TABLE_54321"),
                             std::pair<std::uint16_t, std::wstring>(65535, L"DATA_TABLE_65535")}) {
        // The name comes from the identifier's key alone: the table is built directly, without any
        // stored table, and its display name "any" plays no part.
        PseudoObjectTable table({}, nullptr, L"any", TableIdentifier::ForDataTable(key));
        EXPECT_EQ(table.GetDataTableName(), name);
    }
}

} // namespace
