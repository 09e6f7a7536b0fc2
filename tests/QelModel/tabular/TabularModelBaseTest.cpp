/*
 * Drives a tabular view through its model's change signals and checks what it then lists, which
 * tables it hands out and what it exports. A signal records or drops rows by object class, or
 * external tables by key; the listing shows the tables that have content, while an index, once
 * given to an external table, outlives its removal. Most tests share a fixture with a small
 * attached document, so those that loop over cases first undo what the case before recorded. Later
 * tests add table storage for the CSV and SD exports, outlive the model, and run real document
 * operations.
 */
#include "tabular/TabularModelBase.h"
#include "tabular/ProxyObjectTable.h"

#include "GroupingLocale.h"
#include "SmallDocument.h"
#include "StubModels.h"
#include "TableStorage.h"

#include <AbstractModel/ITableHeader.h>
#include <AbstractModel/ITableSection.h>
#include <Common/OfflineConformation.h>
#include <Common/StringLoader.h>
#include <DataStorage/DataStorageManager.h>
#include <Quorin/DocumentOperations.h>

#include <GraphMol/FileParsers/MolSupplier.h>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

using namespace AbstractModel;
using TabularModel::TabularModelBase;
using List = Common::StdVector<ObjectId>;
using Names = std::vector<std::wstring>;

// The model hands out its view through an interface, and the tests need the concrete type to reach
// the signal connection. The cast gives null for a view of another type, and the callers use the
// result without a check.
boost::shared_ptr<TabularModelBase> TabularOf(IAbstractModel& model)
{
    return boost::dynamic_pointer_cast<TabularModelBase>(model.GetTabularModel(true));
}

// Builds the message that an external table operation sends. As the cases below show, kind 1 with
// status 1 lists the table, kind 2 with status 1 takes it out, and status 0 leaves the listing
// alone: Outcome(1, 1, 5) gives "Data table #5".
boost::shared_ptr<TabularModelOperationNotification> Outcome(int kind, int status, std::uint16_t key)
{
    return boost::make_shared<TabularModelOperationNotification>(kind, status, TableIdentifier::ForDataTable(key));
}

// The small document, attached, with its model's tabular view.
struct TabularFixture : testing::Test, QelTesting::SmallDocument {
    // The initialiser of tabular runs before this body and after the base classes are built, so
    // the view already exists when Attach is called.
    TabularFixture() { Attach(); }
    boost::shared_ptr<TabularModelBase> tabular = TabularOf(*model);
};

// A template, since the signals carry different arguments and so have different types.
template <class Signal>
std::size_t Slots(const Signal& signal)
{
    return signal.slot_count();
}

TEST_F(TabularFixture, ConnectsToTheFourteenSignalsOnceAndRetriesWhileTheModelIsMissing)
{
    EXPECT_TRUE(tabular->IsConnectedToModelSignals());
    // A second call must add no slots. If it did, each count below would be 2 and the view would
    // handle every change twice.
    tabular->ConnectToModelSignals();
    auto& s = model->GetSignals();
    const std::size_t counts[] = {
        Slots(s.RootReplaced),   Slots(s.ObjectAdded),     Slots(s.ObjectRemoved),   Slots(s.ObjectsAdded),
        Slots(s.ObjectsRemoved), Slots(s.ChildAdded),      Slots(s.ChildRemoved),    Slots(s.ChildrenAdded),
        Slots(s.ChildrenRemoved), Slots(s.PropertyUpdated), Slots(s.PropertyRemoved), Slots(s.ColumnAdded),
        Slots(s.ColumnRemoved),  Slots(s.ExternalTableModified)};
    for (auto count : counts)
        EXPECT_EQ(count, 1u);

    auto gone = boost::make_shared<QelTesting::PublicOnlyModel>(7, ObjectId());
    auto orphan = boost::make_shared<TabularModelBase>(gone);
    // The view does not keep its model alive, so dropping this pointer leaves nothing to connect
    // to. The call must then return quietly and still report that it is not connected.
    gone.reset();
    orphan->ConnectToModelSignals();
    EXPECT_FALSE(orphan->IsConnectedToModelSignals());
}

TEST_F(TabularFixture, PassesEachSignalOnToTheListing)
{
    const Names molecule{L"Molecule"}, none{}, dataTable{L"Data table #5"};
    auto& m = *model;
    // The second molecule has no children, so a walk from it records it alone.
    const List one(std::vector<ObjectId>{molecule2});
    // startListed says whether the second molecule has a row before the signal: removals need one
    // to take away, and the property and column signals must leave it in place. The root accepts a
    // reported child, but molecule1 has no recorded row here, so a child reported below it is not
    // recorded either.
    const struct {
        const char* what;
        bool startListed;
        std::function<void()> signal;
        Names listed;
    } cases[] = {
        {"object added", false, [&] { m.NotifyObjectAdded(molecule2); }, molecule},
        {"objects added", false, [&] { m.NotifyObjectsAdded(one); }, molecule},
        {"child added", false, [&] { m.NotifyChildAdded(root, molecule2, 0, false); }, molecule},
        {"children added", false, [&] { m.NotifyChildrenAdded(root, one, 0, false); }, molecule},
        {"children of one class added", false, [&] { m.NotifyChildrenAdded(root, one, 0, true); }, molecule},
        {"child added below no recorded row", false, [&] { m.NotifyChildAdded(molecule1, molecule2, 0, false); },
         none},
        {"object removed", true, [&] { m.NotifyObjectRemoved(molecule2); }, none},
        {"objects removed", true, [&] { m.NotifyObjectsRemoved(one); }, none},
        {"child removed", true, [&] { m.NotifyChildRemoved(root, molecule2, 0); }, none},
        {"children removed", true, [&] { m.NotifyChildrenRemoved(root, one, 0); }, none},
        {"property updated", true, [&] { m.NotifyPropertyUpdated(molecule2, 1, 2.0, PropertyChangeStatus::Changed); },
         molecule},
        {"property removed", true, [&] { m.NotifyPropertyRemoved(molecule2, L"p"); }, molecule},
        {"column added", true, [&] { m.NotifyColumnAdded(L"Molecule", L"p"); }, molecule},
        {"column removed", true, [&] { m.NotifyColumnRemoved(L"Molecule", L"p"); }, molecule},
        {"table added", false, [&] { m.NotifyExternalTableModified(Outcome(1, 1, 5)); }, dataTable},
        {"table removed", false,
         [&] {
             // The reset before each case leaves no external table, so this case has to add table
             // 5 itself before its removal can mean anything.
             m.NotifyExternalTableModified(Outcome(1, 1, 5));
             m.NotifyExternalTableModified(Outcome(2, 1, 5));
         },
         none},
        {"addition refused", false, [&] { m.NotifyExternalTableModified(Outcome(1, 0, 5)); }, none},
        {"empty outcome", false, [&] { m.NotifyExternalTableModified(nullptr); }, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The second molecule alone recorded, or nothing; no external table.
        m.NotifyObjectRemoved(molecule2);
        // All cases run on one fixture, so each starts by undoing what the one before may have
        // left. Without the reset, the case of a child below molecule1 would still find "Molecule"
        // listed from the case ahead of it.
        m.NotifyExternalTableModified(Outcome(2, 1, 5));
        if (c.startListed)
            m.NotifyObjectAdded(molecule2);
        c.signal();
        EXPECT_EQ(tabular->GetTableNames(), c.listed);
        EXPECT_EQ(tabular->GetTableCount(), c.listed.size());
    }
    // The known root reported again changes nothing; a forced update records
    // every class below it.
    m.NotifyRootReplaced(root);
    // The last case leaves nothing listed, so a count of 0 shows that the unforced update did not
    // walk the tree, and the forced one after it has to fill the listing by itself.
    tabular->UpdateTables(false);
    EXPECT_EQ(tabular->GetTableCount(), 0u);
    tabular->UpdateTables(true);
    const auto names = tabular->GetTableNames();
    ASSERT_GT(names.size(), 1u);
    EXPECT_EQ(names.front(), L"Molecule");
}

// Each structural signal makes the object-table registry read the document's
// classes again at the next request; property, column and table signals
// leave its class list as it was.
TEST(TabularModelBaseRegistry, OnlyStructuralSignalsMakeTheNextRequestSeeANewClass)
{
    using Small = QelTesting::SmallDocument;
    const struct {
        const char* what;
        std::function<void(Small&)> signal;
        bool rebuilt;
    } cases[] = {
        {"root replaced", [](Small& d) { d.model->NotifyRootReplaced(d.root); }, true},
        {"object added", [](Small& d) { d.model->NotifyObjectAdded(d.molecule2); }, true},
        {"object removed", [](Small& d) { d.model->NotifyObjectRemoved(d.molecule2); }, true},
        {"objects added", [](Small& d) { d.model->NotifyObjectsAdded(List({d.molecule2})); }, true},
        {"objects removed", [](Small& d) { d.model->NotifyObjectsRemoved(List({d.molecule2})); }, true},
        {"child added", [](Small& d) { d.model->NotifyChildAdded(d.root, d.molecule2, 0, false); }, true},
        {"child removed", [](Small& d) { d.model->NotifyChildRemoved(d.root, d.molecule2, 0); }, true},
        {"children added", [](Small& d) { d.model->NotifyChildrenAdded(d.root, List({d.molecule2}), 0, true); }, true},
        {"children removed", [](Small& d) { d.model->NotifyChildrenRemoved(d.root, List({d.molecule2}), 0); }, true},
        {"property updated",
         [](Small& d) {
             // The number comes from the model so that the model can name the property. A change
             // of a property without a name is ignored, and the case would then show nothing about
             // the registry.
             const auto name = d.model->GetPropertyNameId(L"LogP", true);
             d.model->NotifyPropertyUpdated(d.molecule2, name, 2.0, PropertyChangeStatus::Changed);
         },
         false},
        {"property removed", [](Small& d) { d.model->NotifyPropertyRemoved(d.molecule2, L"LogP"); }, false},
        {"column added", [](Small& d) { d.model->NotifyColumnAdded(L"Atom", L"Charge"); }, false},
        {"column removed", [](Small& d) { d.model->NotifyColumnRemoved(L"Atom", L"Element"); }, false},
        {"table added", [](Small& d) { d.model->NotifyExternalTableModified(Outcome(1, 1, 5)); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh document: once a structural signal has made the registry read
        // the classes again, it knows of Atom, and a later case could not tell whether its own
        // signal did that.
        Small d;
        d.Attach();
        auto tabular = TabularOf(*d.model);
        // The listing knows the Atom class before the document holds an atom.
        d.model->NotifyColumnAdded(L"Atom", L"Element");
        std::uint32_t atoms = 0;
        ASSERT_TRUE(tabular->GetTableIndexForClassType(Quorin::Atom3d::classType, atoms));
        EXPECT_FALSE(tabular->GetTable(atoms)) << "no atom yet";
        // An atom that no signal reports: the registry does not know of it yet.
        d.firstMolecule.AddChild(std::make_unique<Quorin::Atom3d>(0));
        // The first request made the registry read a document without atoms. This one must still
        // get that remembered answer; if it already found the atom, the result after the signal
        // would prove nothing.
        ASSERT_FALSE(tabular->GetTable(atoms));
        c.signal(d);
        EXPECT_EQ(bool(tabular->GetTable(atoms)), c.rebuilt);
    }
}

// Only a change of status 1 of a property that the model can name records
// its object.
TEST_F(TabularFixture, RecordsAnObjectWhosePropertyChanged)
{
    const auto logP = model->GetPropertyNameId(L"LogP", true);
    const Names molecule{L"Molecule"}, none{};
    const struct {
        const char* what;
        unsigned int property;
        PropertyChangeStatus status;
        Names listed;
    } cases[] = {
        {"changed", logP, PropertyChangeStatus::Changed, molecule},
        {"failed", logP, PropertyChangeStatus::Failed, none},
        {"unchanged", logP, PropertyChangeStatus::Unchanged, none},
        {"a property the model cannot name", logP + 100, PropertyChangeStatus::Changed, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With the row of the second molecule gone, a name in the listing can come only from the
        // property signal that follows.
        model->NotifyObjectRemoved(molecule2);
        ASSERT_EQ(tabular->GetTableNames(), none);
        model->NotifyPropertyUpdated(molecule2, c.property, 2.0, c.status);
        EXPECT_EQ(tabular->GetTableNames(), c.listed);
    }
}

// A column added for a class that the listing has not met gives the class its
// table index, unlisted while it has no rows; a removed one gives none.
TEST_F(TabularFixture, AColumnForANewClassRegistersItsTable)
{
    std::uint32_t index = 0;
    // The removal has to come first. Once the addition has registered the class, this check could
    // no longer tell whether a removed column registers it too.
    model->NotifyColumnRemoved(L"Atom", L"Element");
    EXPECT_FALSE(tabular->GetTableIndexForClassType(Quorin::Atom3d::classType, index));
    model->NotifyColumnAdded(L"Atom", L"Element");
    ASSERT_TRUE(tabular->GetTableIndexForClassType(Quorin::Atom3d::classType, index));
    std::wstring name;
    ASSERT_TRUE(tabular->GetTableName(index, name));
    EXPECT_EQ(name, L"Atom");
    EXPECT_TRUE(tabular->GetTableNames().empty());
}

TEST_F(TabularFixture, NamesAnExternalTableByItsKeyWithoutGroupingAndKeepsItsIndexAcrossRemoval)
{
    {
        // Under this locale a number formatted in the ordinary way gets separators between its
        // digits. The scope covers just the signal, because the name is made while the signal is
        // handled and only compared afterwards.
        QelTesting::GlobalGroupingLocale grouping;
        model->NotifyExternalTableModified(Outcome(1, 1, 12345));
    }
    EXPECT_EQ(tabular->GetTableNames(), Names{L"Data table #12345"});

    std::uint32_t index = 0, again = 0;
    ASSERT_TRUE(tabular->GetTableIndexForIdentifier(TableIdentifier::ForDataTable(12345), index));
    EXPECT_FALSE(tabular->IsTableEmpty(index));
    std::uint16_t classType = 1;
    // An external table has an index like a class table but no object class behind it, so the
    // question is answered with false.
    EXPECT_FALSE(tabular->GetTableClassType(index, classType));

    // Removals of status 0 and operations of kind 3 change nothing.
    model->NotifyExternalTableModified(Outcome(2, 0, 12345));
    model->NotifyExternalTableModified(Outcome(3, 1, 12345));
    EXPECT_EQ(tabular->GetTableCount(), 1u);

    // Removal takes the table out of the listing but keeps its registration: the old index still
    // answers, now as empty, and the next addition of key 12345 gets the same index and name back.
    model->NotifyExternalTableModified(Outcome(2, 1, 12345));
    EXPECT_EQ(tabular->GetTableCount(), 0u);
    EXPECT_TRUE(tabular->IsTableEmpty(index));
    model->NotifyExternalTableModified(Outcome(1, 1, 12345));
    ASSERT_TRUE(tabular->GetTableIndexForIdentifier(TableIdentifier::ForDataTable(12345), again));
    EXPECT_EQ(again, index);
    std::wstring name;
    ASSERT_TRUE(tabular->GetTableName(again, name));
    EXPECT_EQ(name, L"Data table #12345");
}

TEST_F(TabularFixture, PositionsOutsideTheListingAndClassTablesGiveNoTable)
{
    model->NotifyObjectAdded(molecule1);
    model->NotifyExternalTableModified(Outcome(1, 1, 5));
    // One class table and one external table fill positions 0 and 1, so -1 and 2 are the nearest
    // positions outside on either side.
    const auto count = std::int32_t(tabular->GetTableNames().size());
    ASSERT_EQ(count, 2);
    EXPECT_FALSE(tabular->GetTableAtPosition(-1));
    EXPECT_FALSE(tabular->GetTableAtPosition(count));
    // Both calls answer with nothing even though two tables are listed. The tests reach tables by
    // index, name or position instead.
    EXPECT_FALSE(tabular->GetTableByClassType(Quorin::Molecule::classType));
    EXPECT_TRUE(tabular->GetTables().empty());
    // This compares pointers: both requests must hand out the same manager, or a layout changed
    // through one would be missing from the other.
    EXPECT_EQ(tabular->GetLayoutManager(), tabular->GetLayoutManager());
    // The Molecule table is a proxy table, with a layout.
    EXPECT_TRUE(tabular->GetLayoutManager()->GetColumnHeaderLayout(L"Molecule"));
    EXPECT_FALSE(tabular->GetLayoutManager()->GetColumnHeaderLayout(L"Residue"));

    std::uint32_t molecules = 0;
    ASSERT_TRUE(tabular->GetTableIndexForClassType(Quorin::Molecule::classType, molecules));
    EXPECT_FALSE(tabular->IsTableEmpty(molecules)) << "its molecule is recorded";
    // An index that was not given out counts as an empty table, and exporting it writes nothing.
    EXPECT_TRUE(tabular->IsTableEmpty(999));
    std::ostringstream text;
    // The three exports that must write nothing share one stream and are checked before the CSV
    // export that does write. A class table has no SD form here, so even the filled Molecule table
    // adds no text.
    tabular->ExportTableAsSd(molecules, text);
    tabular->ExportTableAsCsv(999, text);
    tabular->ExportTableAsSd(999, text);
    EXPECT_EQ(text.str(), "");
    tabular->ExportTableAsCsv(molecules, text);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the columns after Visible open.
    EXPECT_EQ(text.str().rfind("Structure,Index,Name,Visible,", 0), 0u);
}

// Turns the offline-conformation mode on or off while it lives.
struct OfflineConformations {
    // The destructor turns the mode off whatever it was before, so two of these must not be
    // nested: the inner one would end the outer one's mode early.
    explicit OfflineConformations(bool on) { Common::Testing::SetUseOfflineConformation(on); }
    ~OfflineConformations() { Common::Testing::SetUseOfflineConformation(false); }
};

TEST_F(TabularFixture, ATableThatProxiesServeIsEmptyExactlyWithoutRecordedRows)
{
    // Each object stays in the document; only its recorded row goes, so the
    // registry would still find it.
    const struct {
        const char* what;
        bool offlineConformations;
        ObjectId object;
        bool emptyOnceUnrecorded;
    } cases[] = {
        {"molecule", false, molecule2, true},
        {"conformation in offline-conformation mode", true, conformation, true},
        {"conformation served by the registry", false, conformation, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the object is reported and kept to the end of the case, so that recording,
        // looking up and testing for emptiness all happen in the same mode.
        OfflineConformations mode(c.offlineConformations);
        model->NotifyObjectAdded(c.object);
        std::uint32_t index = 0;
        ASSERT_TRUE(tabular->GetTableIndexForClassType(c.object.classType, index));
        EXPECT_FALSE(tabular->IsTableEmpty(index));
        model->NotifyObjectRemoved(c.object);
        EXPECT_EQ(tabular->IsTableEmpty(index), c.emptyOnceUnrecorded);
    }
}

// Gives one framework text another wording while it lives, as a translated
// framework would.
class Reworded {
public:
    // The present text is copied into previous_ before Set replaces it; the other way round, the
    // destructor would put the new wording back.
    Reworded(std::uint32_t id, const wchar_t* text) : id_(id), previous_(Common::StringLoader::Instance().GetString(id))
    {
        Set(text);
    }
    ~Reworded() { Set(previous_.c_str()); }
    // A copy would restore the old text when it ended, while the first object was still meant to
    // hold the new one.
    Reworded(const Reworded&) = delete;
    Reworded& operator=(const Reworded&) = delete;

private:
    void Set(const wchar_t* text)
    {
        // The entry carries the whole id, while AddTable gets its upper 16 bits as the first
        // argument: 0x110 for 0x1100004. The last argument is 1 because a single entry is passed.
        const Common::StringTableEntry entry{id_, text};
        Common::StringLoader::Instance().AddTable(std::uint16_t(id_ >> 16), &entry, 1);
    }

    std::uint32_t id_;
    std::wstring previous_;
};

TEST_F(TabularFixture, ServesTheMoleculeClassByAProxyTableWhateverTheFrameworksTypeText)
{
    // The text changes before the class is first recorded, so the view meets the new wording from
    // the start. Lookups by index, by the name "Molecule" and by position must all still reach a
    // proxy table, which shows that the choice of table does not hang on this text.
    Reworded moleculeType(0x1100004, L"Molek\u00fcl");
    model->NotifyObjectAdded(molecule2);
    std::uint32_t index = 0;
    ASSERT_TRUE(tabular->GetTableIndexForClassType(Quorin::Molecule::classType, index));
    EXPECT_TRUE(boost::dynamic_pointer_cast<TabularModel::ProxyObjectTable>(tabular->GetTable(index)));
    EXPECT_TRUE(boost::dynamic_pointer_cast<TabularModel::ProxyObjectTable>(tabular->GetTableByName(L"Molecule")));
    EXPECT_TRUE(boost::dynamic_pointer_cast<TabularModel::ProxyObjectTable>(tabular->GetTableAtPosition(0)));
}

// A small object table of fixed cells; it counts how often its size and
// header are asked for.
class SmallTable : public IObjectTable {
public:
    struct Column : IObjectPropertyColumn {
        explicit Column(std::wstring name) : name_(std::move(name)) {}
        void SetName(const std::wstring&) override {}
        std::wstring GetName() override { return name_; }
        bool IsFrozen() override { return false; }
        bool IsResizable() override { return false; }
        std::wstring GetPropertyName() override { return name_; }
        std::int32_t GetFieldCount() override { return 1; }
        std::int32_t GetFieldIndex() override { return 0; }
        std::wstring GetFieldName() override { return name_; }
        std::int32_t GetPropertyType() override { return 1; }
        bool IsUserProperty() override { return true; }
        std::wstring name_;
    };
    struct Header : IObjectPropertyColumnHeader {
        std::vector<boost::shared_ptr<IObjectPropertyColumn>> columns;
        std::int32_t GetCount() override { return std::int32_t(columns.size()); }
        std::uint64_t GetId(std::uint32_t) override { return 0; }
        std::vector<std::uint64_t> GetIds() override { return {}; }
        std::vector<std::wstring> GetLabels() override { return {}; }
        boost::shared_ptr<ITableSection> GetSection(std::uint32_t index) override { return GetColumn(index); }
        void GetStates(std::vector<std::uint32_t>&) override {}
        std::int32_t GetColumnCount() override { return GetCount(); }
        boost::shared_ptr<IObjectPropertyColumn> GetColumn(std::uint32_t index) override
        {
            // An index past the end gives null, as does the middle column that the constructor
            // leaves out, so a writer has to cope with a missing column.
            return index < columns.size() ? columns[index] : nullptr;
        }
    };

    SmallTable(std::vector<std::deque<boost::any>> rows, std::int32_t columns) : rows_(std::move(rows)), columns_(columns)
    {
        header_->columns = {boost::make_shared<Column>(L"Name"), nullptr, boost::make_shared<Column>(L"W, g/mol")};
        // Cuts the three columns down to the size asked for: 3 keeps them all and 0 leaves an
        // empty header. A larger number would add null columns.
        header_->columns.resize(std::size_t(columns));
    }

    TableIdentifier GetTableIdentifier() override { return TableIdentifier::ForClassType(2); }
    std::wstring GetName() override { return L"Small"; }
    // The comma operator counts the call and then returns the size. GetColumnCount and
    // GetPropertyColumnHeader add to the same counter, so a writer that asks for a size again on
    // each pass of a loop raises the total. GetColumnHeader does not count.
    std::int32_t GetRowCount() override { return ++reads, std::int32_t(rows_.size()); }
    std::int32_t GetColumnCount() override { return ++reads, columns_; }
    boost::shared_ptr<ITableRowHeader> GetRowHeader() override { return {}; }
    boost::shared_ptr<ITableColumnHeader> GetColumnHeader() override { return header_; }
    std::uint64_t GetRowId(std::uint32_t) override { return 0; }
    std::uint64_t GetColumnId(std::uint32_t) override { return 0; }
    // There is no range check, so a caller must stay within the reported sizes. The table with two
    // rows and no columns holds empty rows, and reading a cell of it would be undefined behaviour.
    boost::any GetCellValue(std::uint32_t row, std::uint32_t column) override { return rows_[row][column]; }
    std::int32_t GetDistinctValues(std::uint32_t, std::deque<boost::any>&) override { return 0; }
    void SetCellValue(std::uint32_t, std::uint32_t, const boost::any&) override {}
    std::int32_t GetCellType(std::uint32_t, std::uint32_t) override { return 0; }
    std::int32_t GetColumnType(std::uint32_t) override { return 0; }
    std::uint32_t GetCellFlags(std::uint32_t, std::uint32_t) override { return 5; }
    std::uint32_t GetRowIndices(const std::wstring&, std::vector<std::uint32_t>&) override { return 0; }
    std::uint16_t GetObjectClassType() override { return 2; }
    boost::shared_ptr<IObjectTableRowHeader> GetObjectRowHeader() override { return {}; }
    boost::shared_ptr<IObjectPropertyColumnHeader> GetPropertyColumnHeader() override { return ++reads, header_; }

    int reads = 0;

private:
    std::vector<std::deque<boost::any>> rows_;
    std::int32_t columns_;
    boost::shared_ptr<Header> header_ = boost::make_shared<Header>();
};

TEST(TabularModelBaseWriteTableAsCsv, WritesHeaderAndRowsReadingTheSizesOnce)
{
    // The cells mix wide and narrow text, int, bool and double, so that one table covers each way
    // a value becomes text.
    auto table = boost::make_shared<SmallTable>(
        std::vector<std::deque<boost::any>>{{std::wstring(L"water"), 1, 18.015}, {std::string("urea"), true, 60.06}}, 3);
    std::ostringstream text;
    TabularModelBase::WriteTableAsCsv(table, text);
    // The missing middle column leaves an empty field, hence the two commas in a row. "W, g/mol"
    // contains the separator and is therefore quoted. Each line, the last included, ends in a
    // carriage return and a line feed.
    EXPECT_EQ(text.str(), "Name,,\"W, g/mol\"\r\nwater,1,18.015\r\nurea,true,60.06\r\n");
    // The three are one request each for the row count, the column count and the property header,
    // though two rows of three cells were written.
    EXPECT_EQ(table->reads, 3);

    // A null table, one without columns and one without rows must each leave the stream untouched.
    // The last has three named columns, so not even a header line may appear for it.
    std::ostringstream nothing;
    TabularModelBase::WriteTableAsCsv(nullptr, nothing);
    TabularModelBase::WriteTableAsCsv(boost::make_shared<SmallTable>(std::vector<std::deque<boost::any>>(2), 0),
                                      nothing);
    TabularModelBase::WriteTableAsCsv(boost::make_shared<SmallTable>(std::vector<std::deque<boost::any>>(), 3),
                                      nothing);
    EXPECT_EQ(nothing.str(), "");
}

// The small document, attached, with data table 1 of two rows in its storage.
struct ExternalTableFixture : TabularFixture {
    ExternalTableFixture()
    {
        // The steps depend on each other: the reserved identifier is what AddTable and Fill work
        // on, and the view can give an index only after it has learned of the table.
        const auto table = storage.controller->ReserveTableIdentifier();
        storage.controller->AddTable(table);
        storage.Fill(table, {L"Name", L"Weight"},
                     {{std::string("water"), 18.015}, {std::wstring(L"urea"), 60.06}});
        // Key 1 relies on this being the first table reserved in a new storage. The result is not
        // checked here; the name expected in the export test confirms that the table was listed.
        tabular->GetTableIndexForIdentifier(TableIdentifier::ForDataTable(1), index);
    }
    std::string Export(bool sd)
    {
        std::ostringstream text;
        sd ? tabular->ExportTableAsSd(index, text) : tabular->ExportTableAsCsv(index, text);
        return text.str();
    }

    // Built after the base class, which supplies the document, and before the constructor body,
    // which already uses it.
    QelTesting::TableStorageFixture storage{document};
    std::uint32_t index = 0;
};

TEST_F(ExternalTableFixture, ExportsAnExternalTableAsCsvAndAsSdThatRdkitReadsBack)
{
    EXPECT_EQ(tabular->GetTableNames(), Names{L"Data table #1"});
    EXPECT_EQ(Export(false), "Name,Weight\r\nwater,18.015\r\nurea,60.06\r\n");

    RDKit::SDMolSupplier supplier;
    // The false turns off RDKit's sanitizing. The table has no structure column, so the records
    // matter for their properties, not their chemistry.
    supplier.setData(Export(true), false);
    std::vector<std::string> names;
    while (!supplier.atEnd()) {
        // The supplier hands over ownership of each molecule, so the unique_ptr frees it. A record
        // that cannot be parsed comes back as null, which the assertion catches before its
        // properties are read.
        std::unique_ptr<RDKit::ROMol> record(supplier.next());
        ASSERT_TRUE(record);
        // getProp throws when a property is absent, so a column lost in the SD text fails the test
        // instead of giving an empty string.
        names.push_back(record->getProp<std::string>("Name") + " " + record->getProp<std::string>("Weight"));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"water 18.015", "urea 60.06"}));
}

TEST_F(ExternalTableFixture, AMissingLinkOfTheDataStorageWritesNothing)
{
    // Each entry cuts one link between the view and the stored rows when called with true, and
    // joins it again with false.
    const std::function<void(bool)> links[] = {
        [&](bool drop) { storage.manager.TestSeamDropSerializer(drop); },
        [&](bool drop) { storage.serializer.TestSeamDropConnection(drop); },
        [&](bool drop) { storage.serializer.TestSeamDropExternalTableManager(drop); },
    };
    EXPECT_FALSE(storage.serializer.GetDatabaseConnection(1));
    // One link is cut at a time and joined again before the next, so that an empty export can be
    // put down to that link alone.
    for (const auto& link : links) {
        link(true);
        EXPECT_EQ(Export(false), "");
        EXPECT_EQ(Export(true), "");
        link(false);
    }
    // The manager has to be fetched before Initialize(nullptr) takes it from the model; otherwise
    // there would be nothing to put back.
    const auto manager = model->GetDataStorageManagerPrivate(true);
    model->Initialize(nullptr);
    EXPECT_EQ(Export(false), "");
    model->Initialize(manager);
    // Only this check shows that the empty exports came from the cuts: had a link stayed broken,
    // the later cases would have passed for the wrong reason, but this one would fail.
    EXPECT_FALSE(Export(false).empty());
}

TEST(TabularModelBaseAfterItsModel, AnswersEmptyWithoutCrashing)
{
    auto document = QelTesting::MakeDocument();
    boost::weak_ptr<IAbstractModel> model = document->GetAbstractModel();
    // The view and the controller are held here beyond the document's life, while the model is
    // watched through a weak pointer so that the test itself does not keep it alive.
    auto tabular = document->GetAbstractModel()->GetTabularModel(true);
    auto controller = document->GetAbstractModel()->GetExternalTableController(true);
    document->GetAbstractModel()->NotifyExternalTableModified(Outcome(1, 1, 3));
    document.reset();
    // The components hold the model weakly: it has gone with its document.
    EXPECT_TRUE(model.expired());
    // The name was recorded when the signal arrived, so it can be answered without the model.
    EXPECT_EQ(tabular->GetTableNames(), Names{L"Data table #3"});
    tabular->UpdateTables(true);
    std::ostringstream text;
    // Calling front() needs a listing that is not empty, so the forced update above must leave the
    // recorded external table in place when it finds no model to walk.
    tabular->ExportTableAsCsv(tabular->GetTableIndices().front(), text);
    tabular->ExportTableAsSd(tabular->GetTableIndices().front(), text);
    EXPECT_EQ(text.str(), "");
    // The external table is still handed out, without rows or columns, and so
    // is a layout over its empty column header.
    auto table = tabular->GetTableByName(L"Data table #3");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetRowCount(), 0);
    EXPECT_EQ(table->GetColumnCount(), 0);
    EXPECT_TRUE(tabular->GetLayoutManager()->GetColumnHeaderLayout(L"Data table #3"));
}

} // namespace

namespace {

TEST(TabularModelBaseOverADocument, SeesTheTreeChangesOfTheDocumentsOperations)
{
    auto document = QelTesting::MakeDocument();
    auto dataObject = QelModel::QelDataObject::Create(Common::URI(), document, 0);
    // Taken before any molecule is loaded, so the view has to follow the changes to the tree as
    // they happen.
    auto tabular = TabularOf(*document->GetAbstractModel());
    auto& caffeine = QelTesting::LoadMolecule(*document, "caffeine.mol");
    auto& alanine = QelTesting::LoadMolecule(*document, "alanine.mol");
    // Two molecules give one name, since the listing has an entry for a class and not for each
    // object.
    EXPECT_EQ(tabular->GetTableNames(), Names{L"Molecule"});

    // A copy into another document is reported there, one child at a time.
    auto target = QelTesting::MakeDocument();
    auto targetObject = QelModel::QelDataObject::Create(Common::URI(), target, 0);
    caffeine.SetSelected(true);
    std::set<ObjectId> copied;
    Quorin::CopyModelSubset(*document->GetTreeRoot(), *target, copied);
    EXPECT_EQ(TabularOf(*target->GetAbstractModel())->GetTableNames(), Names{L"Molecule"});

    // Alanine still has a row after this deletion, so the class stays listed. Its name goes only
    // when the last molecule does.
    document->DeleteObject(&caffeine);
    EXPECT_EQ(tabular->GetTableNames(), Names{L"Molecule"});
    document->DeleteObject(&alanine);
    EXPECT_TRUE(tabular->GetTableNames().empty());
}

} // namespace
