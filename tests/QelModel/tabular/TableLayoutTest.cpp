#include <tabular/TableLayout.h>

#include <AbstractModel/ITable.h>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace {

using namespace TabularModel;

// A column header that counts the live ones.
class TestColumnHeader : public AbstractModel::ITableColumnHeader {
public:
    // The counter belongs to the caller and must outlive every header, since the destructor writes
    // to it again.
    explicit TestColumnHeader(int& live) : live_(live) { ++live_; }
    ~TestColumnHeader() override { --live_; }
    // The fixed count of 2 gives the layout test a boundary to probe: its positions lie below, at
    // and past it.
    std::int32_t GetCount() override { return 2; }
    std::uint64_t GetId(std::uint32_t) override { return 0; }
    std::vector<std::uint64_t> GetIds() override { return {}; }
    std::vector<std::wstring> GetLabels() override { return {}; }
    boost::shared_ptr<AbstractModel::ITableSection> GetSection(std::uint32_t) override { return {}; }
    void GetStates(std::vector<std::uint32_t>& states) override { states.clear(); }
    std::int32_t GetColumnCount() override { return 2; }

private:
    int& live_;
};

// A table that builds a new column header on each request, or none.
class TestTable : public AbstractModel::IObjectTable {
public:
    TestTable(bool withHeader, int& liveHeaders) : withHeader_(withHeader), liveHeaders_(liveHeaders) {}
    AbstractModel::TableIdentifier GetTableIdentifier() override { return 2; }
    std::wstring GetName() override { return L"Molecule"; }
    std::int32_t GetRowCount() override { return 0; }
    std::int32_t GetColumnCount() override { return 2; }
    boost::shared_ptr<AbstractModel::ITableRowHeader> GetRowHeader() override { return {}; }
    boost::shared_ptr<AbstractModel::ITableColumnHeader> GetColumnHeader() override
    {
        // An empty pointer stands for a table without a column header, the case in which the
        // manager has no layout to give.
        if (!withHeader_)
            return {};
        // Nothing here keeps the new header, so it lives only as long as the caller holds it.
        return boost::make_shared<TestColumnHeader>(liveHeaders_);
    }
    std::uint64_t GetRowId(std::uint32_t) override { return 0; }
    std::uint64_t GetColumnId(std::uint32_t) override { return 0; }
    boost::any GetCellValue(std::uint32_t, std::uint32_t) override { return {}; }
    std::int32_t GetDistinctValues(std::uint32_t, std::deque<boost::any>&) override { return 0; }
    void SetCellValue(std::uint32_t, std::uint32_t, const boost::any&) override {}
    std::int32_t GetCellType(std::uint32_t, std::uint32_t) override { return 0; }
    std::int32_t GetColumnType(std::uint32_t) override { return 0; }
    std::uint32_t GetCellFlags(std::uint32_t, std::uint32_t) override { return 0; }
    std::uint32_t GetRowIndices(const std::wstring&, std::vector<std::uint32_t>&) override { return 0; }
    std::uint16_t GetObjectClassType() override { return 2; }
    boost::shared_ptr<AbstractModel::IObjectTableRowHeader> GetObjectRowHeader() override { return {}; }
    boost::shared_ptr<AbstractModel::IObjectPropertyColumnHeader> GetPropertyColumnHeader() override { return {}; }

private:
    bool withHeader_;
    // Refers to the model's counter, so neither a table nor a header it made may outlive the
    // model.
    int& liveHeaders_;
};

// Knows "Molecule", whose table has a column header, and "Headless", whose
// table has none.
class TestTabularModel : public AbstractModel::ITabularModel {
public:
    // Public so that a test can read it directly. Any layout still holding a header has to go
    // before the model does.
    int liveHeaders = 0;

    std::uint32_t GetTableCount() override { return 2; }
    std::vector<std::uint32_t> GetTableIndices() override { return {0, 1}; }
    std::vector<std::wstring> GetTableNames() override { return {L"Molecule", L"Headless"}; }
    boost::shared_ptr<AbstractModel::IObjectTable> GetTableAtPosition(std::int32_t) override { return {}; }
    boost::shared_ptr<AbstractModel::IObjectTable> GetTable(std::uint32_t) override { return {}; }
    boost::shared_ptr<AbstractModel::IObjectTable> GetTableByName(const std::wstring& name) override
    {
        if (name != L"Molecule" && name != L"Headless")
            return {};
        // Only "Molecule" passes true here; "Headless" gets a table whose GetColumnHeader gives
        // nothing.
        return boost::make_shared<TestTable>(name == L"Molecule", liveHeaders);
    }
    boost::shared_ptr<AbstractModel::IObjectTable> GetTableByClassType(const std::uint16_t&) override { return {}; }
    std::vector<boost::shared_ptr<AbstractModel::IObjectTable>> GetTables() override { return {}; }
    boost::shared_ptr<AbstractModel::ITableLayoutManager> GetLayoutManager() override { return {}; }
    // The assignment clears the index and yields 0, which converts to false, so the lookup reports
    // that nothing was found.
    bool GetTableIndex(const std::wstring&, std::uint32_t& index) override { return (index = 0); }
    bool GetTableIndexForClassType(const std::uint16_t&, std::uint32_t& index) override { return (index = 0); }
    bool GetTableIndexForIdentifier(const AbstractModel::TableIdentifier&, std::uint32_t& index) override
    {
        return (index = 0);
    }
    bool GetTableName(std::uint32_t, std::wstring& name) override { return !(name = L"").empty(); }
    bool GetTableClassType(std::uint32_t, std::uint16_t& classType) override { return (classType = 0); }
    bool GetTableIdentifier(std::uint32_t, AbstractModel::TableIdentifier& identifier) override
    {
        identifier = 0;
        return false;
    }
    bool IsTableEmpty(std::uint32_t) override { return true; }
    void UpdateTables(bool) override {}
    void ExportTableAsCsv(std::uint32_t, std::ostream&) override {}
    void ExportTableAsSd(std::uint32_t, std::ostream&) override {}
};

TEST(TableSectionBase, KeepsItsNameAndAnswersItsTwoQueries)
{
    int live = 0;
    // Held by a pointer to the base header type, which is what a section takes as its owner.
    const boost::shared_ptr<AbstractModel::ITableHeader> owner = boost::make_shared<TestColumnHeader>(live);
    TableSectionBase named(owner, L"Structure");
    TableSectionBase unnamed(owner);
    EXPECT_EQ(named.GetName(), L"Structure");
    EXPECT_EQ(unnamed.GetName(), L"");
    unnamed.SetName(L"Index");
    EXPECT_EQ(unnamed.GetName(), L"Index");
    EXPECT_FALSE(named.IsFrozen());
    EXPECT_TRUE(named.IsResizable());
}

TEST(TableSectionBase, DoesNotKeepItsOwnerAlive)
{
    int live = 0;
    auto owner = boost::make_shared<TestColumnHeader>(live);
    TableSectionBase section(owner, L"Name");
    owner.reset();
    // The count drops to 0 with the section still in scope, so the section adds no ownership. Its
    // name is its own and stays readable.
    EXPECT_EQ(live, 0);
    EXPECT_EQ(section.GetName(), L"Name");
}

TEST(TableLayoutManager, GivesNothingForAnUnknownNameAHeaderlessTableOrAGoneTabularModel)
{
    auto tabular = boost::make_shared<TestTabularModel>();
    TableLayoutManager manager(tabular);
    EXPECT_FALSE(manager.GetColumnHeaderLayout(L"Conformation"));
    EXPECT_FALSE(manager.GetColumnHeaderLayout(L"Headless"));
    // The layout is a temporary that dies at the end of this statement, so its header is gone
    // before the model and its counter are destroyed below.
    EXPECT_TRUE(manager.GetColumnHeaderLayout(L"Molecule"));
    // This was the only owning pointer to the model, and the manager must notice the loss instead
    // of keeping the model alive.
    tabular.reset();
    EXPECT_FALSE(manager.GetColumnHeaderLayout(L"Molecule"));
}

TEST(TableLayoutManager, BuildsANewLayoutThatKeepsItsHeaderAlive)
{
    // Declared before the layouts and so destroyed after them; their headers write to the model's
    // counter as they go.
    auto tabular = boost::make_shared<TestTabularModel>();
    TableLayoutManager manager(tabular);
    auto first = manager.GetColumnHeaderLayout(L"Molecule");
    const auto second = manager.GetColumnHeaderLayout(L"Molecule");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(tabular->liveHeaders, 2); // their tables are gone, their headers not
    first.reset();
    // Dropping one layout releases just its own header, so the two layouts share none.
    EXPECT_EQ(tabular->liveHeaders, 1);
}

TEST(TableColumnHeaderLayout, AnswersTheSameForEveryPosition)
{
    int live = 0;
    // The layout is the sole owner of this header, and it works with a null second argument.
    TableColumnHeaderLayout layout(boost::make_shared<TestColumnHeader>(live), nullptr);
    EXPECT_EQ(layout.GetFrozenCount(), 0);
    // 0, the header's count of 2, past it, and out of range either way.
    for (std::int32_t position : {0, 2, 3, -1, 0x7FFFFFFF}) {
        EXPECT_EQ(layout.GetVisualIndex(position), -1) << position;
        EXPECT_EQ(layout.GetLogicalIndex(position), -1) << position;
        EXPECT_TRUE(layout.GetSpannedSections(position).empty()) << position;
        EXPECT_EQ(layout.GetSectionSize(position), -1) << position;
        EXPECT_EQ(layout.GetColumnWidth(position), -1) << position;
        // Every position counts as visible, even one that matches no column.
        EXPECT_TRUE(layout.IsSectionVisible(position)) << position;
        // The setters run inside the loop, so the queries for each later position also show that
        // the earlier calls left no trace.
        layout.SetFrozenCount(position);
        layout.MoveSection(position, 0);
        layout.ResizeSection(position, 10);
        layout.ResetSection(position);
    }
    EXPECT_EQ(layout.GetFrozenCount(), 0); // the setters changed nothing
    // Position 1 was not in the loop; it shows that moving and resizing its neighbours did not
    // give it a size either.
    EXPECT_EQ(layout.GetSectionSize(1), -1);
}

} // namespace
