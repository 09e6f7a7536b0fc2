/*
 * Runs table operations against an in-memory store and checks the results through the manager and
 * the exporters. An operation goes to the store together with a key allocator, and its outcome
 * carries a kind and a status; the manager then reads the same store through a connection. Most
 * store tests compare the CSV text of table 7 before and after, so that text serves as the picture
 * of the table's contents. The exporter tests at the end use no store and feed headers and rows in
 * directly.
 */
#include <DataStorage/DataTableExporters.h>
#include <DataStorage/ExternalTables.h>
#include <DataStorage/PrimaryKeys.h>

#include <Common/Color.h>
#include <Common/Strings.h>
#include <Geometry/Point.h>

#include <GraphMol/FileParsers/MolSupplier.h>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <limits>
#include <sstream>
#include <tuple>

namespace {

using namespace AbstractModel;
using DataStorage::ExternalTableStore;
using Values = std::deque<boost::any>;
using Keys = std::vector<unsigned long long>;

// The key sits in the high half of the identifier, so this one prints as 0x00070000.
const TableIdentifier Table7 = TableIdentifier::ForDataTable(7);

// A store and its key allocator, with key 7 reserved.
struct Storage {
    // Reserves seven keys and then gives back 1 to 6, which leaves only 7 reserved. This relies on
    // a fresh allocator handing out 1 to 7. The free keys matter too: a later test adds a table
    // under key 3 and expects it to fail.
    Storage()
    {
        for (int i = 0; i < 7; ++i)
            keys.ReserveDataTableKey();
        for (unsigned short key = 1; key < 7; ++key)
            keys.MarkDataTableKeyUnused(key);
    }

    // Returns the outcome as a pair of kind and status. The kind follows the operation: 1 for
    // adding a table, 2 for removing one, 3 for changing its columns, rows or cells. Status 1
    // means done, 0 refused, and 2 that the key of a new table was not reserved.
    std::pair<int, int> Run(const TabularModelOperation& operation)
    {
        auto outcome = store.Execute(operation, &keys);
        EXPECT_EQ(outcome->GetTableIdentifier(), operation.GetTableIdentifier());
        return {outcome->GetKind(), outcome->GetStatus()};
    }

    // Table 7 with columns "Name" and "Weight" and two rows.
    void AddSmallTable()
    {
        ASSERT_EQ(Run(TabularModelAddTable(Table7, L"Seven")), std::make_pair(1, 1));
        // Columns go in before rows because a row must bring a value for each column. A failed
        // ASSERT here leaves only this helper, not the test that called it.
        ASSERT_EQ(Run(TabularModelAddColumnsToTable(Table7, boost::make_shared<std::vector<std::wstring>>(
                                                                  std::vector<std::wstring>{L"Name", L"Weight"}))),
                  std::make_pair(3, 1));
        auto rows = boost::make_shared<std::vector<Values>>();
        // One name is narrow and the other wide, so both string types pass through the store and
        // the exporters.
        rows->push_back({std::string("water"), 18.015});
        rows->push_back({std::wstring(L"ethanol"), 46.07});
        ASSERT_EQ(Run(TabularModelAddRowsToTable(Table7, rows)), std::make_pair(3, 1));
    }

    // Exports through a new manager and ignores whether that succeeded, so a missing table gives
    // an empty string, just as the removal test expects.
    std::string Csv(unsigned short key = 7)
    {
        std::ostringstream text;
        DataStorage::ExternalTableManager manager;
        manager.ExportTable(Connection(), key, boost::make_shared<DataStorage::DataTableCsvExporter>(text));
        return text.str();
    }

    // The shared pointer has a deleter that does nothing, because the store is a member of this
    // struct and not on the heap. A connection must therefore not be used after its Storage is
    // gone.
    boost::shared_ptr<DataStorage::IDatabaseConnection> Connection()
    {
        return boost::make_shared<DataStorage::DatabaseConnection>(
            boost::shared_ptr<const ExternalTableStore>(&store, [](auto*) {}));
    }

    DataStorage::PrimaryKeys keys;
    ExternalTableStore store;
};

TEST(ExternalTableStore, ExecutesOperationsWithTheirKindAndStatus)
{
    Storage storage;
    storage.AddSmallTable();
    EXPECT_EQ(storage.Csv(), "Name,Weight\r\nwater,18.015\r\nethanol,46.07\r\n");
    // The table's name, column ids and row keys do not appear in the CSV text, so they are checked
    // on the table itself. Ids and keys are counted from 1.
    const auto* table = storage.store.Find(7);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->name, L"Seven");
    EXPECT_EQ(table->columns.front().id, 1u);
    EXPECT_EQ(table->rowKeys, (Keys{1, 2}));

    EXPECT_EQ(storage.Run(TabularModelSetTableCellValue(Table7, 2, 1, std::string("ethyl alcohol"))),
              std::make_pair(3, 1));
    // Values are taken row by row, in the order of the given columns. With rows 1, 2 and columns
    // 2, 1, the value 18 goes to row 1 column 2, "w" to row 1 column 1, 46 to row 2 column 2 and
    // "e" to row 2 column 1.
    EXPECT_EQ(storage.Run(TabularModelSetTableCellValues(Table7, Keys{1, 2}, Keys{2, 1},
                                                         Values{18.0, std::string("w"), 46.0, std::string("e")})),
              std::make_pair(3, 1));
    EXPECT_EQ(storage.Csv(), "Name,Weight\r\nw,18\r\ne,46\r\n");

    // Columns added later give the rows empty cells.
    auto more = boost::make_shared<std::vector<std::wstring>>(std::vector<std::wstring>{L"Note"});
    EXPECT_EQ(storage.Run(TabularModelAddColumnsToTable(Table7, more)), std::make_pair(3, 1));
    EXPECT_EQ(storage.Csv(), "Name,Weight,Note\r\nw,18,\r\ne,46,\r\n");

    std::ostringstream printed;
    TabularModelRemoveTable(Table7).Print(printed);
    EXPECT_EQ(printed.str(), "RemoveTable 0x00070000");
    EXPECT_EQ(storage.Run(TabularModelRemoveTable(Table7)), std::make_pair(2, 1));
    EXPECT_FALSE(storage.store.Find(7));
    EXPECT_EQ(storage.Csv(), "");
}

TEST(ExternalTableStore, RefusesBadOperationsWithNothingChanged)
{
    Storage storage;
    storage.AddSmallTable();
    const auto before = storage.Csv();
    // The first row fits the two columns and the second does not, so a store that added rows
    // before checking them all would leave "a" behind in the CSV text.
    auto shortRow = boost::make_shared<std::vector<Values>>(std::vector<Values>{{std::string("a"), 1.0}, {1.0}});
    const TableIdentifier unknown = TableIdentifier::ForDataTable(9);
    const TableIdentifier classTable = TableIdentifier::ForClassType(2);
    // Names data table 7 and class type 2 at once. It must be refused, not taken for table 7 by
    // looking at one half.
    const TableIdentifier bothHalves(0x00070002);

    struct Case {
        const char* what;
        boost::shared_ptr<TabularModelOperation> operation;
        int kind;
    };
    // The value count must equal rows times columns: two by two needs 4, so 3 are too few, and one
    // by one needs 1, so 2 are too many. The cases with one unknown row or column also start with
    // a valid cell, which must stay unwritten.
    const Case cases[] = {
        {"add to a key holding a table", boost::make_shared<TabularModelAddTable>(Table7), 1},
        {"add a class table", boost::make_shared<TabularModelAddTable>(classTable), 1},
        {"add with both halves", boost::make_shared<TabularModelAddTable>(bothHalves, L"x"), 1},
        {"add identifier 0", boost::make_shared<TabularModelAddTable>(TableIdentifier()), 1},
        {"remove unknown", boost::make_shared<TabularModelRemoveTable>(unknown), 2},
        {"remove with both halves", boost::make_shared<TabularModelRemoveTable>(bothHalves), 2},
        {"columns of unknown", boost::make_shared<TabularModelAddColumnsToTable>(
                                   unknown, boost::make_shared<std::vector<std::wstring>>(1, L"c")), 3},
        {"no column list", boost::make_shared<TabularModelAddColumnsToTable>(Table7, nullptr), 3},
        {"no row list", boost::make_shared<TabularModelAddRowsToTable>(Table7, nullptr), 3},
        {"one short row", boost::make_shared<TabularModelAddRowsToTable>(Table7, shortRow), 3},
        {"cell of unknown row", boost::make_shared<TabularModelSetTableCellValue>(Table7, 3, 1, 1.0), 3},
        {"cell of unknown column", boost::make_shared<TabularModelSetTableCellValue>(Table7, 1, 0, 1.0), 3},
        {"cell of class table", boost::make_shared<TabularModelSetTableCellValue>(classTable, 1, 1, 1.0), 3},
        {"too few values", boost::make_shared<TabularModelSetTableCellValues>(Table7, Keys{1, 2}, Keys{1, 2},
                                                                              Values(3, 1.0)), 3},
        {"too many values", boost::make_shared<TabularModelSetTableCellValues>(Table7, Keys{1}, Keys{1},
                                                                               Values(2, 1.0)), 3},
        {"one unknown row among values", boost::make_shared<TabularModelSetTableCellValues>(
                                             Table7, Keys{1, 5}, Keys{1}, Values(2, 1.0)), 3},
        {"one unknown column among values", boost::make_shared<TabularModelSetTableCellValues>(
                                                Table7, Keys{1}, Keys{1, 9}, Values(2, 1.0)), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A refusal still reports the kind of its operation; only the status turns to 0.
        EXPECT_EQ(storage.Run(*c.operation), std::make_pair(c.kind, 0));
        EXPECT_EQ(storage.Csv(), before);
    }
    // The name is not part of the CSV text, so a refused addition that renamed the table would
    // otherwise go unseen.
    EXPECT_EQ(storage.store.Find(7)->name, L"Seven");
}

TEST(ExternalTableStore, AnAdditionForAKeyNotReservedFailsWithStatusTwo)
{
    Storage storage;
    // Key 3 is free; key 7 reserved, then used once its table is added.
    EXPECT_EQ(storage.Run(TabularModelAddTable(TableIdentifier::ForDataTable(3))), std::make_pair(1, 2));
    EXPECT_FALSE(storage.store.Find(3));
    // With no allocator there is nothing to show that key 7 is reserved, so the addition fails
    // even though the key is.
    EXPECT_EQ(storage.store.Execute(TabularModelAddTable(Table7), nullptr)->GetStatus(), 2);
    // Also shows that the failed attempt left key 7 free for a table.
    storage.AddSmallTable();
    storage.keys.MarkDataTableKeyUsed(7);
    // A key holding a table is refused (0), never failed (2), whatever its state.
    EXPECT_EQ(storage.Run(TabularModelAddTable(Table7)), std::make_pair(1, 0));
}

// A connection of some other data storage.
struct Foreign : DataStorage::IDatabaseConnection {};

TEST(ExternalTableManager, ExportsNothingWithoutTableExporterOrOwnConnection)
{
    Storage storage;
    storage.AddSmallTable();
    DataStorage::ExternalTableManager manager;
    std::ostringstream text;
    auto exporter = boost::make_shared<DataStorage::DataTableCsvExporter>(text);
    auto connection = storage.Connection();
    // Each call spoils one argument: no connection, one of another type, a key without a table, no
    // exporter. The last call succeeds with the same exporter, so the empty text before it is due
    // to the refusals.
    EXPECT_FALSE(manager.ExportTable(nullptr, 7, exporter));
    EXPECT_FALSE(manager.ExportTable(boost::make_shared<Foreign>(), 7, exporter));
    EXPECT_FALSE(manager.ExportTable(connection, 8, exporter));
    EXPECT_FALSE(manager.ExportTable(connection, 7, nullptr));
    EXPECT_EQ(text.str(), "");
    EXPECT_TRUE(manager.ExportTable(connection, 7, exporter));
}

TEST(ExternalTableManager, ReadsCellsAsSetColumnsAndRowKeys)
{
    Storage storage;
    storage.AddSmallTable();
    DataStorage::ExternalTableManager manager;
    const auto connection = storage.Connection();

    boost::any value;
    ASSERT_TRUE(manager.ReadCell(connection, 7, 1, 1, value));
    EXPECT_EQ(boost::any_cast<std::string>(value), "water");
    ASSERT_TRUE(manager.ReadCell(connection, 7, 2, 2, value));
    EXPECT_EQ(boost::any_cast<double>(value), 46.07);
    // A marker of another type: a failed read must leave the caller's value alone, which the cast
    // back to int confirms.
    value = 5;
    for (auto [table, row, column] : {std::tuple(7, 3, 1), std::tuple(7, 1, 3), std::tuple(7, 0, 1), std::tuple(8, 1, 1)})
        EXPECT_FALSE(manager.ReadCell(connection, table, row, column, value)) << table << " " << row << " " << column;
    EXPECT_FALSE(manager.ReadCell(boost::make_shared<Foreign>(), 7, 1, 1, value));
    EXPECT_FALSE(manager.ReadCell(nullptr, 7, 1, 1, value));
    EXPECT_EQ(boost::any_cast<int>(value), 5);

    // The lists start filled to show that columns are appended after what the caller already has,
    // while the result counts just the columns of the table.
    Keys ids{99};
    std::vector<std::wstring> names{L"kept"};
    EXPECT_EQ(manager.GetColumns(connection, 7, ids, names), 2);
    EXPECT_EQ(ids, (Keys{99, 1, 2}));
    EXPECT_EQ(names, (std::vector<std::wstring>{L"kept", L"Name", L"Weight"}));
    Keys rows;
    EXPECT_EQ(manager.GetRowKeys(connection, 7, rows), 2);
    EXPECT_EQ(rows, (Keys{1, 2}));

    ids.clear();
    names.clear();
    rows.clear();
    // An unknown table or an unusable connection gives -1, which keeps it apart from a table or
    // selection with nothing in it, which gives 0.
    EXPECT_EQ(manager.GetColumns(connection, 8, ids, names), -1);
    EXPECT_EQ(manager.GetRowKeys(boost::make_shared<Foreign>(), 7, rows), -1);
    EXPECT_EQ(manager.GetRowKeysForSelection(connection, L"1", 8, rows), -1);
    EXPECT_TRUE(ids.empty() && names.empty() && rows.empty());
}

TEST(ExternalTableManager, SelectsTheRowKeysThatTheTextListsInItsOrder)
{
    Storage storage;
    storage.AddSmallTable();
    DataStorage::ExternalTableManager manager;
    // The result is the number of keys selected, with repeats counted: "1,2,1" gives 3.
    // Well-formed keys that no row has are dropped without an error, so "2,9,0" gives 1. The last
    // text is 2 to the power 64, one more than a 64-bit key can hold, and is refused instead of
    // wrapping to 0.
    const struct {
        std::wstring text;
        int result;
        Keys keys;
    } cases[] = {
        {L"2, 1", 2, {2, 1}},
        {L" 2 1\t", 2, {2, 1}},
        {L"1,2,1", 3, {1, 2, 1}},
        {L"2,9,0", 1, {2}},
        {L"", 0, {}},
        {L"   ", 0, {}},
        // Not a list of keys: nothing selected, and -1.
        {L"a", -1, {}},
        {L"-1", -1, {}},
        {L"+1", -1, {}},
        {L"1,,2", -1, {}},
        {L"1,", -1, {}},
        {L"1.5", -1, {}},
        {L"1; drop table 7", -1, {}},
        {L"18446744073709551616", -1, {}},
    };
    for (const auto& c : cases) {
        Keys keys;
        EXPECT_EQ(manager.GetRowKeysForSelection(storage.Connection(), c.text, 7, keys), c.result)
            << Common::ToSString(c.text);
        EXPECT_EQ(keys, c.keys) << Common::ToSString(c.text);
    }
    // The text is only read as a list of numbers, so none of the cases changes the table, not even
    // the one worded as a statement.
    EXPECT_EQ(storage.Csv(), "Name,Weight\r\nwater,18.015\r\nethanol,46.07\r\n");
}

TEST(ExternalTableManager, TheColumnCountSeamReportsAnyCountOverTheSameLists)
{
    Storage storage;
    storage.AddSmallTable();
    DataStorage::ExternalTableManager manager;
    for (int count : {5, -3}) {
        // Only the returned number is replaced; the ids and names still come from the table.
        // Callers can thus be tried with a count that disagrees with the lists, or a negative one.
        manager.TestSeamReportColumnCount(count);
        Keys ids;
        std::vector<std::wstring> names;
        EXPECT_EQ(manager.GetColumns(storage.Connection(), 7, ids, names), count);
        EXPECT_EQ(ids.size(), 2u);
        EXPECT_EQ(names.size(), 2u);
    }
    // An empty optional ends the override, and the real count of 2 comes back.
    manager.TestSeamReportColumnCount(std::nullopt);
    Keys ids;
    std::vector<std::wstring> names;
    EXPECT_EQ(manager.GetColumns(storage.Connection(), 7, ids, names), 2);
}

TEST(DataTableExporter, WritesEveryValueTypeAsText)
{
    Common::Color color;
    color.SetRGB(1, 2, 3);
    // A float must be formatted as a float: widened to double first, 0.1f would need many more
    // digits than "0.1" to read back. The smallest int is written as a subtraction because
    // 2147483648 does not fit in an int. Colours and points are expected to match their own stream
    // output, and a type the exporter does not know gives empty text.
    const struct {
        boost::any value;
        std::string text;
    } cases[] = {
        {boost::any(), ""},
        {true, "true"},
        {false, "false"},
        {short(-3), "-3"},
        {static_cast<unsigned short>(65535), "65535"},
        {-2147483647 - 1, "-2147483648"},
        {4294967295u, "4294967295"},
        {-5L, "-5"},
        {18446744073709551615UL, "18446744073709551615"},
        {0.1f, "0.1"},
        {0.1, "0.1"},
        {1e300, "1e+300"},
        {46.07, "46.07"},
        {std::string("narrow"), "narrow"},
        {std::wstring(L"wide \u00e9"), Common::ToSString(L"wide \u00e9")},
        {color, [&] { std::ostringstream s; s << color; return s.str(); }()},
        {Geometry::Point3d{1, 2, 3}, [] { std::ostringstream s; s << Geometry::Point3d{1, 2, 3}; return s.str(); }()},
        {std::vector<int>{1}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataStorage::DataTableExporter::ValueText(c.value), c.text) << c.text;
    // The shortest text reads back to the same value.
    const double third = 1.0 / 3;
    // Six digits, the default of a stream, would give 0.333333 and fail here.
    EXPECT_EQ(std::stod(DataStorage::DataTableExporter::ValueText(third)), third);
}

// A comma, a quote, a line feed or a carriage return puts the field in quotes, and inner quotes
// are doubled, so say "hi" becomes "say ""hi""". Empty fields stay unquoted, and a header without
// columns still writes its line end.
TEST(DataTableCsvExporter, QuotesFieldsThatNeedItAsRfc4180Says)
{
    std::ostringstream text;
    DataStorage::DataTableCsvExporter exporter(text);
    exporter.WriteHeader({"plain", "with,comma", "say \"hi\""});
    exporter.WriteRow({std::string("line\nbreak"), std::string("cr\r"), std::string()});
    exporter.WriteHeader({});
    EXPECT_EQ(text.str(), "plain,\"with,comma\",\"say \"\"hi\"\"\"\r\n\"line\nbreak\",\"cr\r\",\r\n\r\n");
}

TEST(DataTableSdExporter, WritesOneRecordPerRowThatRdkitReadsBack)
{
    std::ostringstream text;
    DataStorage::DataTableSdExporter exporter(text);
    exporter.WriteHeader({"Name", "Weight"});
    exporter.WriteRow({std::string("water"), 18.015});
    // One value for two columns: the missing weight must come out as an empty property.
    exporter.WriteRow({std::wstring(L"ethanol")});

    RDKit::SDMolSupplier supplier;
    // The second argument turns off sanitizing; the records hold no atoms, and the row's values
    // travel as properties.
    supplier.setData(text.str(), false);
    std::vector<std::pair<std::string, std::string>> read;
    while (!supplier.atEnd()) {
        // The supplier hands over ownership of each molecule, so it is held in a unique_ptr.
        std::unique_ptr<RDKit::ROMol> molecule(supplier.next());
        ASSERT_TRUE(molecule);
        EXPECT_EQ(molecule->getNumAtoms(), 0u);
        // getProp throws when a property is absent, so the empty weight of ethanol must really
        // have been written to its record.
        read.emplace_back(molecule->getProp<std::string>("Name"), molecule->getProp<std::string>("Weight"));
    }
    EXPECT_EQ(read, (decltype(read){{"water", "18.015"}, {"ethanol", ""}}));
}

} // namespace
