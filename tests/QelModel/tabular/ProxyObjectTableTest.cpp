// The proxy Molecule table over a small attached document: columns, cells,
// types, rights, rows and headers.

#include "SmallDocument.h"
#include "StubModels.h"

#include "tabular/EventDrivenTable.h"
#include "tabular/ProxyObjectTable.h"
#include "tabular/QelObjectTable.h"

#include <AbstractModel/IPropertyDictionary.h>
#include <AbstractModel/IPropertyRegistry.h>
#include <AbstractModel/ITableSection.h>
#include <AbstractModel/ITabularModel.h>
#include <ChemistryHelper/MoleculeFigures.h>
#include <ChemistryHelper/MoleculeReader.h>
#include <ChemistryHelper/MoleculeWriters.h>
#include <AbstractModel/PropertySpecification.h>
#include <Common/Color.h>
#include <Common/Exception.h>
#include <Common/OfflineConformation.h>
#include <Common/Structure.h>
#include <Quorin/DocumentOperations.h>
#include <Quorin/NativeArchive.h>

#include <gtest/gtest.h>

using QelTesting::BufferOf;
using QelTesting::FixtureText;

namespace {

// The order matters, since tests address some cells by number: Structure is column 0, Index 1 and
// Name 2. With fourteen entries, the first listed user property lands at index 14.
const std::vector<std::wstring> IntrinsicColumns = {
    L"Structure", L"Index", L"Name", L"Visible", L"Tagged", L"Visibility Locked", L"Color", L"Active",
    L"Number of Atoms", L"Molecular Formula", L"Molecular Composition", L"Molecular Weight", L"Exact Mol. Weight",
    L"Net Formal Charge"};

// Gives each test an attached document with two loaded molecules and one stored one, plus helpers
// that find cells by object and column name, so that most tests do not depend on the row order.
class ProxyTable : public testing::Test {
protected:
    void SetUp() override { small.Attach(); }

    // The update comes first so that the table reflects what the document holds now. Tests call
    // this again after a change, because a table already handed out keeps its rows.
    boost::shared_ptr<AbstractModel::IObjectTable> MoleculeTable()
    {
        auto tabular = small.model->GetTabularModel(true);
        tabular->UpdateTables(true);
        return tabular->GetTableByName(L"Molecule");
    }
    std::vector<std::wstring> ColumnNames(AbstractModel::IObjectTable& table)
    {
        std::vector<std::wstring> names;
        auto header = table.GetPropertyColumnHeader();
        for (std::int32_t i = 0; i < header->GetColumnCount(); ++i)
            names.push_back(header->GetColumn(i)->GetName());
        return names;
    }
    // The row of an identifier in the table.
    std::uint32_t RowOf(AbstractModel::IObjectTable& table, const AbstractModel::ObjectId& id)
    {
        std::vector<std::uint32_t> rows;
        // Exactly one match is expected. On a miss the expectation fails and row 0 is returned, so
        // the test goes on without reading an empty vector.
        table.GetObjectRowHeader()->GetRowIndices({id}, rows);
        EXPECT_EQ(rows.size(), 1u);
        return rows.empty() ? 0 : rows.front();
    }
    // An unknown name gives the number of columns, which is one past the last valid index, and no
    // failure is raised here.
    std::uint32_t ColumnOf(AbstractModel::IObjectTable& table, const std::wstring& name)
    {
        const auto names = ColumnNames(table);
        return std::uint32_t(std::find(names.begin(), names.end(), name) - names.begin());
    }
    boost::any Cell(AbstractModel::IObjectTable& table, const AbstractModel::ObjectId& id, const std::wstring& column)
    {
        return table.GetCellValue(RowOf(table, id), ColumnOf(table, column));
    }

    QelTesting::SmallDocument small;
};

} // namespace

// Checks the columns of a fresh model first, then registers and lists a user property and fetches
// the table anew to see it added behind the built-in ones.
TEST_F(ProxyTable, ANewModelsMoleculeTableHasTheFourteenColumnsThenListedProperties)
{
    auto table = MoleculeTable();
    ASSERT_TRUE(table);
    EXPECT_EQ(ColumnNames(*table), IntrinsicColumns);
    EXPECT_EQ(table->GetObjectClassType(), Quorin::Molecule::classType);
    auto header = table->GetPropertyColumnHeader();
    // Column ids in the header are all zero, even though the table's own GetColumnId answers by
    // position.
    EXPECT_EQ(header->GetIds(), std::vector<std::uint64_t>(14, 0));
    EXPECT_FALSE(header->GetColumn(0)->IsUserProperty());
    EXPECT_EQ(header->GetColumn(0)->GetPropertyType(), 1);
    // Asking one past the end yields a nameless column that counts as a user property, not a null
    // pointer or an exception.
    auto past = header->GetColumn(14);
    EXPECT_EQ(past->GetName(), L"");
    EXPECT_TRUE(past->IsUserProperty());

    auto registry = small.model->GetPropertyDictionary(true)->GetPropertyRegistry(L"Molecule");
    std::wstring registered;
    bool added = false;
    // Registering alone is not enough for a column; the property is also marked as listed before
    // the table is fetched again.
    ASSERT_TRUE(registry->RegisterPropertyName(L"LogP", registered, added));
    registry->SetPropertyListed(L"LogP", true);
    table = MoleculeTable();
    ASSERT_EQ(table->GetColumnCount(), 15);
    auto column = table->GetPropertyColumnHeader()->GetColumn(14);
    EXPECT_EQ(column->GetName(), L"LogP");
    EXPECT_TRUE(column->IsUserProperty());
    // Kind 8: writable on a stored molecule.
    EXPECT_EQ(table->GetCellFlags(RowOf(*table, small.stored), 14), 7u);
}

// Listed read-only user properties come first, then the editable ones, each
// list by index; a read-only one cannot be written on a stored molecule.
TEST_F(ProxyTable, ListedReadOnlyUserPropertiesPrecedeTheEditableOnes)
{
    auto registry = small.model->GetPropertyDictionary(true)->GetPropertyRegistry(L"Molecule");
    // Given in neither name nor index order. Alpha at 51 and Zeta at 53 are read-only and lead;
    // Mid follows although its index 50 is the lowest, because being editable outranks the index.
    const struct {
        const wchar_t* name;
        int index;
        bool editable;
    } properties[] = {{L"Zeta", 53, false}, {L"Mid", 50, true}, {L"Alpha", 51, false}};
    for (const auto& p : properties) {
        ASSERT_TRUE(registry->SetRegisteredProperty(AbstractModel::PropertySpecification(p.name, false, false, p.editable),
                                                    p.index));
        registry->SetPropertyListed(p.name, true);
    }
    auto table = MoleculeTable();
    auto expected = IntrinsicColumns;
    expected.insert(expected.end(), {L"Alpha", L"Zeta", L"Mid"});
    ASSERT_EQ(ColumnNames(*table), expected);
    const auto stored = RowOf(*table, small.stored);
    // In the order of the new columns: 5 for the two read-only properties, 7 for the editable one.
    // The two values differ in the bit worth 2.
    const unsigned rights[] = {5, 5, 7};
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(table->GetPropertyColumnHeader()->GetColumn(14 + i)->IsUserProperty()) << i;
        EXPECT_EQ(table->GetCellFlags(stored, 14 + i), rights[i]) << i;
    }
}

// A table named by neither type text shows the event table's rows unfiltered
// and its column names, all user properties.
TEST_F(ProxyTable, ATableNamedOtherwiseShowsTheEventTablesColumns)
{
    // This event table is built directly, so the test decides its columns. They are added as b,
    // then a, and come out sorted as a, b.
    const auto events = boost::make_shared<TabularModel::EventDrivenTable>(small.model, Quorin::Molecule::classType);
    events->AddObject(small.molecule2);
    events->AddColumn(L"b");
    events->AddColumn(L"a");
    // The inactive molecule separates the two cases: it remains a row under the other name and is
    // filtered out under the type's own name.
    small.secondMolecule.SetActive(false);
    // Only the name varies between the two tables; model, event table and class type are shared,
    // so any difference in rows or columns comes from the name.
    const auto refreshed = [&](const std::wstring& name) {
        const auto table =
            boost::make_shared<TabularModel::ProxyObjectTable>(small.model, events, Quorin::Molecule::classType, name);
        table->Refresh();
        return table;
    };
    const auto other = refreshed(L"Molecules");
    std::vector<AbstractModel::ObjectId> rows;
    other->GetObjectRowHeader()->GetObjectIds(rows);
    EXPECT_EQ(rows, (std::vector<AbstractModel::ObjectId>{small.molecule1, small.molecule2, small.stored}));
    ASSERT_EQ(ColumnNames(*other), (std::vector<std::wstring>{L"a", L"b"}));
    for (std::uint32_t column : {0u, 1u}) {
        EXPECT_TRUE(other->GetPropertyColumnHeader()->GetColumn(column)->IsUserProperty());
        EXPECT_EQ(other->GetCellFlags(RowOf(*other, small.stored), column), 7u);
        EXPECT_EQ(other->GetColumnType(column), 0);
    }

    // The same event table under the name Molecule drops the columns a and b and shows the
    // built-in ones.
    const auto molecules = refreshed(L"Molecule");
    molecules->GetObjectRowHeader()->GetObjectIds(rows);
    EXPECT_EQ(rows, (std::vector<AbstractModel::ObjectId>{small.molecule1, small.stored})) << "the inactive one left out";
    EXPECT_EQ(ColumnNames(*molecules), IntrinsicColumns);
}

// A model whose data storage manager is there but whose property dictionary is
// not; asked for a required dictionary it throws, as the module's model does.
class DictionarylessModel : public QelTesting::ManagerlessPrivateModel {
public:
    // The manager is handed in from a real model, so a refresh gets past the manager and fails at
    // the dictionary.
    explicit DictionarylessModel(boost::shared_ptr<DataStorage::IDataStorageManagerPrivate> manager)
        : ManagerlessPrivateModel(0x7FF0, AbstractModel::ObjectId()), manager_(std::move(manager))
    {
    }
    boost::shared_ptr<DataStorage::IDataStorageManagerPrivate> GetDataStorageManagerPrivate(bool) const override
    {
        return manager_;
    }
    boost::shared_ptr<AbstractModel::IPropertyDictionary> GetPropertyDictionary(bool required) override
    {
        // Only a required dictionary throws; an optional request is answered with an empty
        // pointer.
        if (required)
            throw Common::Exception(0x1100001, 0);
        return {};
    }

private:
    boost::shared_ptr<DataStorage::IDataStorageManagerPrivate> manager_;
};

TEST_F(ProxyTable, ARefreshWithoutPropertyDictionaryThrowsAndKeepsTheTable)
{
    const auto model = boost::make_shared<DictionarylessModel>(small.model->GetDataStorageManagerPrivate(true));
    const auto events = boost::make_shared<TabularModel::EventDrivenTable>(model, Quorin::Molecule::classType);
    // The table starts with one row and one column of its own, so the test can tell a table left
    // alone from one that was cleared before the exception.
    std::vector<TabularModel::ProxyObjectPropertyTableColumnData> columns = {{L"kept", 8}};
    const auto table = boost::make_shared<TabularModel::ProxyObjectTable>(
        model, events, Quorin::Molecule::classType, L"Molecule", std::vector<AbstractModel::ObjectId>{small.molecule1},
        columns);
    try {
        table->Refresh();
        // Reached only if the refresh returns; without it a refresh that threw nothing would pass
        // unnoticed.
        FAIL() << "no exception";
    } catch (const Common::Exception& error) {
        EXPECT_EQ(error.GetCode(), 0x1100001u);
    }
    // Both counts must be as constructed: the exception has to leave the table before its rows or
    // columns are replaced.
    EXPECT_EQ(table->GetRowCount(), 1);
    EXPECT_EQ(ColumnNames(*table), std::vector<std::wstring>{L"kept"});
}

// A cell whose object's model has no data storage manager, or no longer
// exists, holds the reason as its text.
TEST_F(ProxyTable, ACellWithoutModelOrManagerHoldsTheReason)
{
    std::vector<TabularModel::ProxyObjectPropertyTableColumnData> records = {{L"LogP", 8}};
    const TabularModel::ProxyObjectPropertyTableColumnsData columns(records);
    // The objects are fetched while the model exists and outlive it below, which is how a cell can
    // meet an object without a model.
    const auto stored = small.model->GetObjectFromId(small.stored);
    const auto loaded = small.model->GetObjectFromId(small.molecule1);
    ASSERT_TRUE(stored && loaded);
    const auto text = [&](const boost::shared_ptr<AbstractModel::IObject>& object) {
        const auto value = columns.GetProxyCellValue(object, 0, 0);
        // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
        // cell value shows up as a readable mismatch.
        const auto* reason = boost::any_cast<std::wstring>(&value);
        return reason ? *reason : L"not a text";
    };
    const auto manager = small.model->GetDataStorageManagerPrivate(true);
    // Takes the manager away from a living model. It is put back before the next step, so that the
    // second half tests the missing model alone.
    small.model->Initialize(nullptr);
    EXPECT_EQ(text(stored), L"No data storage manager");
    EXPECT_EQ(text(loaded), L"No data storage manager");
    small.model->Initialize(manager);

    // The document and the fixture each hold the model, so both have to let go. The assertion then
    // confirms that no one else, including the two objects, keeps it alive.
    small.document->TestSeamReleaseModel();
    small.model.reset();
    ASSERT_FALSE(stored->GetModel(false));
    EXPECT_EQ(text(stored), L"No model");
    EXPECT_EQ(text(loaded), L"No model");
}

// A stored molecule's calculated figures come from the data storage.
TEST_F(ProxyTable, AStoredMoleculesFiguresAreReadBackThroughTheirCells)
{
    // Written straight into the stored record, so no molecule is loaded and no helper can
    // calculate these values.
    auto& record = *small.document->GetDatabase().FindStored(small.stored);
    record.properties[L"Molecular Weight"] = 180.25;
    record.properties[L"Number of Atoms"] = 21;
    record.properties[L"Molecular Formula"] = std::string("C6H12O6");
    auto table = MoleculeTable();
    EXPECT_EQ(boost::any_cast<double>(Cell(*table, small.stored, L"Molecular Weight")), 180.25);
    EXPECT_EQ(boost::any_cast<int>(Cell(*table, small.stored, L"Number of Atoms")), 21);
    // The formula was stored as a narrow string but the cell returns a wide one. A loaded
    // molecule's formula comes back as std::string, so callers must expect both.
    EXPECT_EQ(boost::any_cast<std::wstring>(Cell(*table, small.stored, L"Molecular Formula")), L"C6H12O6");
}

TEST_F(ProxyTable, CellsOfALoadedMolecule)
{
    auto table = MoleculeTable();
    const auto& molecule = small.firstMolecule;
    const auto row = RowOf(*table, small.molecule1);
    // Index counts from 1, so the molecule in row 0 shows 1.
    EXPECT_EQ(boost::any_cast<int>(table->GetCellValue(row, 1)), int(row) + 1);
    EXPECT_EQ(boost::any_cast<std::wstring>(Cell(*table, small.molecule1, L"Name")), L"caffeine");
    EXPECT_TRUE(boost::any_cast<bool>(Cell(*table, small.molecule1, L"Visible")));
    EXPECT_FALSE(boost::any_cast<bool>(Cell(*table, small.molecule1, L"Tagged")));
    // Changed after the table was made and still seen in the cell: rows are fixed, but values are
    // read from the molecule on each request.
    small.firstMolecule.SetColor(0xFF102030);
    EXPECT_EQ(boost::any_cast<Common::Color>(Cell(*table, small.molecule1, L"Color")).GetValue(), 0xFF102030u);
    EXPECT_EQ(boost::any_cast<int>(Cell(*table, small.molecule1, L"Number of Atoms")),
              molecule.CalculateNumberAtoms());
    // The weight is widened to double before comparing, because the cell holds a double and
    // any_cast does not convert.
    EXPECT_EQ(boost::any_cast<double>(Cell(*table, small.molecule1, L"Molecular Weight")),
              double(molecule.CalculateMolWeight()));
    EXPECT_EQ(boost::any_cast<std::string>(Cell(*table, small.molecule1, L"Molecular Formula")),
              molecule.CalculateMolFormula());

    // A loaded molecule's structure is delivered on demand. The data is empty at first, and the
    // attached provider produces the canonical SMILES when asked for format 1.
    const auto structure = boost::any_cast<Common::Structure>(Cell(*table, small.molecule1, L"Structure"));
    EXPECT_TRUE(structure.IsSmilesFormat());
    EXPECT_EQ(structure.GetData(), "");
    EXPECT_EQ(structure.GetId(), int(small.molecule1.key));
    ASSERT_TRUE(structure.GetProvider());
    std::string smiles;
    ASSERT_TRUE(structure.GetProvider()->GetData(1, smiles));
    EXPECT_EQ(smiles, ChemistryHelper::CanonicalSmiles(molecule.GetStructure()));
}

TEST_F(ProxyTable, CellsOfStoredMolecules)
{
    auto& document = *small.document;
    // Three stored forms take three paths: readable mol text is converted to SMILES, unreadable
    // pdb text is kept as it is, and the native bytes are passed on with a provider.
    const auto mol = Quorin::StoreMolecule(document, "stored caffeine", "mol", BufferOf(FixtureText("caffeine.mol")));
    const auto broken = Quorin::StoreMolecule(document, "broken", "pdb", BufferOf("HETATM garbage"));
    const auto bytes = Quorin::WriteNativeObject(small.secondMolecule);
    const auto native = Quorin::StoreMolecule(document, "native", "qvx",
                                              BufferOf(std::string(bytes.begin(), bytes.end())));
    auto& record = *document.GetDatabase().FindStored(mol);
    // Stored narrow on purpose, to check below that the cell widens it to std::wstring.
    record.properties[L"Source"] = std::string("narrow");
    record.properties[L"LogP"] = 1.25;
    auto table = MoleculeTable();

    // The same text is read directly here, so the converted cell is compared with an independent
    // reading and not with fixed strings.
    const auto direct = ChemistryHelper::ReadMolecule(FixtureText("caffeine.mol"), ChemistryHelper::MoleculeFormat::Mol);
    const auto converted = boost::any_cast<Common::Structure>(Cell(*table, mol, L"Structure"));
    EXPECT_TRUE(converted.IsSmilesFormat());
    EXPECT_EQ(converted.GetData(), ChemistryHelper::CanonicalSmiles(*direct.molecule));
    EXPECT_DOUBLE_EQ(converted.GetWeight(), ChemistryHelper::AverageMolecularWeight(*direct.molecule));
    EXPECT_EQ(converted.GetId(), int(mol.key));

    const auto kept = boost::any_cast<Common::Structure>(Cell(*table, broken, L"Structure"));
    EXPECT_TRUE(kept.IsPdbFormat());
    // The text cannot be parsed, so the cell keeps both the stored format and the original
    // characters instead of coming out empty.
    EXPECT_EQ(kept.GetData(), "HETATM garbage");

    const auto qvx = boost::any_cast<Common::Structure>(Cell(*table, native, L"Structure"));
    EXPECT_TRUE(qvx.IsQvxFormat());
    // Compares sizes with the native bytes, which shows that they passed through the narrow string
    // without being cut at a zero byte.
    EXPECT_EQ(qvx.GetData().size(), bytes.size());
    EXPECT_TRUE(qvx.GetProvider());

    // The fixture's own stored molecule gives a placeholder text instead of a Structure, so a
    // reader of this column must check the type first.
    EXPECT_EQ(boost::any_cast<std::wstring>(Cell(*table, small.stored, L"Structure")), L"<Structure>");
    EXPECT_EQ(boost::any_cast<std::wstring>(Cell(*table, mol, L"Name")), L"stored caffeine");
    EXPECT_EQ(boost::any_cast<Common::Color>(Cell(*table, mol, L"Color")).GetValue(), 0xFFFFFFFFu);
    // Unlike the loaded case, nothing is calculated: with no figure in the stored record the cell
    // is empty.
    EXPECT_TRUE(Cell(*table, mol, L"Molecular Weight").empty()) << "no helper figure for a stored molecule";

    // Stored user properties through a plain table of the same columns.
    std::vector<TabularModel::ProxyObjectPropertyTableColumnData> columns = {{L"Source", 8}, {L"LogP", 8}};
    // Built without an event table, from a given list of rows and columns, and read without a
    // refresh.
    const auto plain = boost::make_shared<TabularModel::ProxyObjectTable>(
        small.model, nullptr, Quorin::Molecule::classType, L"Molecule", std::vector<AbstractModel::ObjectId>{mol},
        columns);
    // The constructor takes the records out of the caller's vector, so the list cannot be used for
    // a second table.
    EXPECT_TRUE(columns.empty());
    EXPECT_EQ(boost::any_cast<std::wstring>(plain->GetCellValue(0, 0)), L"narrow");
    EXPECT_EQ(boost::any_cast<double>(plain->GetCellValue(0, 1)), 1.25);
}

TEST_F(ProxyTable, TypesAndRights)
{
    auto table = MoleculeTable();
    // Each case gives the column's type, then the rights for a loaded and a stored molecule. Color
    // is the one column here whose rights differ: 7 when loaded and 5 when only stored.
    const struct {
        const wchar_t* column;
        int type;
        unsigned loaded, stored;
    } cases[] = {{L"Structure", 0, 5, 5}, {L"Index", 0, 5, 5},       {L"Name", 0, 7, 7},
                 {L"Visible", 2, 7, 7},   {L"Tagged", 2, 7, 7},      {L"Visibility Locked", 2, 7, 7},
                 {L"Color", 3, 7, 5},     {L"Active", 2, 7, 7},      {L"Molecular Weight", 0, 5, 5},
                 {L"Net Formal Charge", 0, 5, 5}};
    for (const auto& c : cases) {
        const auto column = ColumnOf(*table, c.column);
        EXPECT_EQ(table->GetColumnType(column), c.type) << c.column;
        // Row 99 does not exist, yet the type is the same: it depends on the column alone.
        EXPECT_EQ(table->GetCellType(99, column), c.type) << c.column;
        EXPECT_EQ(table->GetCellFlags(RowOf(*table, small.molecule1), column), c.loaded) << c.column;
        EXPECT_EQ(table->GetCellFlags(RowOf(*table, small.stored), column), c.stored) << c.column;
    }
    small.firstMolecule.SetVisibilityLocked(true);
    // Locking visibility takes the write right from Visible, from 7 down to 5, in a table made
    // before the lock was set.
    EXPECT_EQ(table->GetCellFlags(RowOf(*table, small.molecule1), ColumnOf(*table, L"Visible")), 5u);
    // Bad indices are answered differently: an unknown column gives 7, while a missing row under a
    // known column gives 5.
    EXPECT_EQ(table->GetCellFlags(0, 99), 7u);
    EXPECT_EQ(table->GetCellFlags(99, ColumnOf(*table, L"Name")), 5u);
    EXPECT_EQ(table->GetColumnType(99), 0);

    // The online rules by the molecular library's own property.
    TabularModel::ProxyObjectPropertyTableColumnsData data;
    std::vector<TabularModel::ProxyObjectPropertyTableColumnData> records = {{L"LogP", 8}, {L"Index", 1}};
    TabularModel::ProxyObjectPropertyTableColumnsData columns(records);
    // The user property is writable both before and after the molecule has a value for it, so the
    // right to add it is not tied to its presence.
    EXPECT_EQ(columns.GetColumnAccessRights(&small.firstMolecule, 0), 7u);
    small.firstMolecule.SetUserPropertyValue("LogP", 2.0);
    EXPECT_EQ(columns.GetColumnAccessRights(&small.firstMolecule, 0), 7u);
    EXPECT_EQ(columns.GetColumnAccessRights(&small.firstMolecule, 1), 5u);
    // The cast picks the overload for the molecular library's objects, as a bare nullptr could fit
    // more than one. Both overloads give null the read-only rights.
    EXPECT_EQ(columns.GetColumnAccessRights(static_cast<Quorin::Object*>(nullptr), 0), 5u);
    EXPECT_EQ(columns.GetColumnAccessRights(boost::shared_ptr<AbstractModel::IObject>(), 0), 5u);
    EXPECT_EQ(columns.GetColumnAccessRights(&small.residueObject, 1), 7u) << "no such property of a residue";
}

TEST_F(ProxyTable, ATableAskedForInOtherLettersGivesTheSameRights)
{
    auto tabular = small.model->GetTabularModel(true);
    tabular->UpdateTables(true);
    auto exact = tabular->GetTableByName(L"Molecule");
    // The lookup ignores case, but rights depend on the table's name, so the danger is a table
    // that keeps the requested spelling and no longer counts as the Molecule table.
    auto other = tabular->GetTableByName(L"mOLECULE");
    ASSERT_TRUE(exact && other);
    ASSERT_EQ(other->GetRowCount(), exact->GetRowCount());
    ASSERT_EQ(ColumnNames(*other), ColumnNames(*exact));
    const auto names = ColumnNames(*exact);
    // Every cell is compared, since a difference could show in some columns or in the stored row
    // only.
    for (std::int32_t row = 0; row < exact->GetRowCount(); ++row)
        for (std::uint32_t column = 0; column < names.size(); ++column)
            EXPECT_EQ(other->GetCellFlags(row, column), exact->GetCellFlags(row, column))
                << "row " << row << ", " << std::string(names[column].begin(), names[column].end());
    // A fixed value as well, because the loop would also pass if both tables were wrong in the
    // same way.
    EXPECT_EQ(other->GetCellFlags(RowOf(*other, small.stored), ColumnOf(*other, L"Molecular Weight")), 5u);
}

// A tree node that only claims the Molecule class type is a row of the
// table, but it has no online molecule to measure: its figures come from the
// stored lookup, which holds none.
TEST_F(ProxyTable, ATreeNodeClaimingTheMoleculeClassHasNoFigures)
{
    // A plain tree node given the molecule class type, so a cast based on the class type alone
    // would treat it as something it is not.
    auto& pretender = *small.document->AddChild(
        *small.document->GetTreeRoot(), std::make_unique<Quorin::TreeNode>(Quorin::Molecule::classType, true));
    auto table = MoleculeTable();
    EXPECT_TRUE(Cell(*table, small.document->GetObjectId(pretender), L"Number of Atoms").empty());
}

// An object that claims the Molecule class type but is no tree node has no
// visibility lock, so its visibility stays writable.
TEST_F(ProxyTable, AnObjectClaimingTheMoleculeClassCountsAsUnlocked)
{
    // Built as a bare object outside the document. The visibility lock belongs to tree nodes, so
    // the rights check must find out that this is none before asking.
    Quorin::Object pretender(Quorin::Molecule::classType, false);
    std::vector<TabularModel::ProxyObjectPropertyTableColumnData> records = {{L"Visible", 1}};
    TabularModel::ProxyObjectPropertyTableColumnsData columns(records);
    EXPECT_EQ(columns.GetColumnAccessRights(&pretender, 0), 7u);
}

TEST_F(ProxyTable, RowsKeysAndIdentifiers)
{
    auto table = MoleculeTable();
    ASSERT_EQ(table->GetRowCount(), 3);
    EXPECT_EQ(table->GetRowId(RowOf(*table, small.stored)), std::uint64_t(small.stored.key));
    // The stored key lies between 0x80000000 and 0x100000000. Widened with its sign it would
    // become far larger than 32 bits, so the upper bound checks that the row id is extended with
    // zeros.
    EXPECT_GT(table->GetRowId(RowOf(*table, small.stored)), 0x80000000u);
    EXPECT_LT(table->GetRowId(RowOf(*table, small.stored)), 0x100000000u);
    // With three rows, index 3 is the first invalid one and gives 0.
    EXPECT_EQ(table->GetRowId(3), 0u);
    EXPECT_EQ(table->GetColumnId(3), 3u);
    // A column id is the index itself while it is in range. Both -1, which wraps to the largest
    // unsigned value, and 14, one past the end, give 0.
    EXPECT_EQ(table->GetColumnId(std::uint32_t(-1)), 0u);
    EXPECT_EQ(table->GetColumnId(14), 0u);
    EXPECT_EQ(boost::any_cast<std::wstring>(table->GetCellValue(99, 2)), L"");

    const auto row = RowOf(*table, small.molecule2);
    // The row number is taken before the deletion, as the identifier may no longer lead to an
    // object afterwards. The cell then answers with blank text instead of reading a dead object.
    small.document->DeleteObject(&small.secondMolecule);
    EXPECT_EQ(boost::any_cast<std::wstring>(table->GetCellValue(row, 2)), L"");
    EXPECT_EQ(table->GetRowCount(), 3) << "a table keeps the rows it was made with";
}

TEST_F(ProxyTable, InactiveMoleculesAndMoleculesInAQueryAreNoRows)
{
    auto& document = *small.document;
    // A copy of the first molecule is placed under a query node. It is active and has the right
    // class type, so only its place in the tree can keep it out.
    auto* query = document.AddChild(*document.GetTreeRoot(), std::make_unique<Quorin::Query>());
    auto* found = document.AddChild(static_cast<Quorin::TreeNode&>(*query),
                                    small.firstMolecule.CopyWithoutChildren());
    small.secondMolecule.SetActive(false);
    auto table = MoleculeTable();
    std::vector<AbstractModel::ObjectId> rows;
    table->GetObjectRowHeader()->GetObjectIds(rows);
    EXPECT_EQ(rows, (std::vector<AbstractModel::ObjectId>{small.molecule1, small.stored}));
    // Checked by its own identifier, so a failure tells apart a row from the query and one from
    // the inactive molecule.
    EXPECT_EQ(std::count(rows.begin(), rows.end(), document.GetObjectId(*found)), 0);
}

TEST_F(ProxyTable, SelectionsAndDistinctValues)
{
    auto table = MoleculeTable();
    std::vector<AbstractModel::ObjectId> rows;
    table->GetObjectRowHeader()->GetObjectIds(rows);
    ASSERT_EQ(rows.size(), 3u);
    std::vector<std::uint32_t> out;
    // A selection is text: object keys separated by spaces. Here it names the third row and then
    // the first, so the result is 2 and 0, followed by the remaining row 1, while the count stays
    // at 2.
    const auto selection = std::to_wstring(rows[2].key) + L" " + std::to_wstring(rows[0].key);
    EXPECT_EQ(table->GetRowIndices(selection, out), 2u);
    EXPECT_EQ(out, (std::vector<std::uint32_t>{2, 0, 1}));
    // Text that holds no usable key selects every row in order, as an empty list of ids does. The
    // last example is a number too large for 32 bits.
    for (const wchar_t* unreadable : {L"garbage", L"", L"12345678901234"}) {
        EXPECT_EQ(table->GetRowIndices(unreadable, out), 3u) << unreadable;
        EXPECT_EQ(out, (std::vector<std::uint32_t>{0, 1, 2})) << unreadable;
    }

    // Starts with an entry to show that the list is emptied even when the column is invalid and
    // the answer is -1.
    std::deque<boost::any> values{1};
    EXPECT_EQ(table->GetDistinctValues(99, values), -1);
    EXPECT_TRUE(values.empty());
    auto& database = small.document->GetDatabase();
    database.FindStored(small.stored)->properties[L"LogP"] = 1.5;
    // A second stored molecule with the same LogP. It was created after the rows were read, and
    // the two equal values must come out as one.
    database.Store(small.document->GetDatabase().CreateObjectAsDefaultNew(nullptr, Quorin::Molecule::classType, true))
        .properties[L"LogP"] = 1.5;
    std::vector<TabularModel::ProxyObjectPropertyTableColumnData> columns = {{L"LogP", 8}};
    const auto plain = boost::make_shared<TabularModel::ProxyObjectTable>(
        small.model, nullptr, Quorin::Molecule::classType, L"Molecule", rows, columns);
    EXPECT_EQ(plain->GetDistinctValues(0, values), 1);
    EXPECT_EQ(boost::any_cast<double>(values.at(0)), 1.5);
}

TEST_F(ProxyTable, RowHeaderSharesTheRowsAndAnswersZeros)
{
    auto table = MoleculeTable();
    auto header = table->GetObjectRowHeader();
    // The header answers one entry per row for ids, labels and states, but each is zero or blank;
    // real identifiers come from GetObjectId and GetObjectIds.
    EXPECT_EQ(header->GetIds(), std::vector<std::uint64_t>(3, 0));
    EXPECT_EQ(header->GetLabels(), std::vector<std::wstring>(3));
    std::vector<std::uint32_t> states{9};
    header->GetStates(states);
    EXPECT_EQ(states, std::vector<std::uint32_t>(3, 0));
    EXPECT_FALSE(header->GetObject(0));
    EXPECT_FALSE(header->GetSection(0));
    EXPECT_TRUE(header->GetObjectId(3).IsNull());
    // Position 10 lies past the three rows, so the two identifiers go to the end in the order
    // given: molecule2 in row 3 and molecule1 in row 4. The table sees five rows because it shares
    // the list with its header.
    header->InsertObjectIds(10, {small.molecule2, small.molecule1});
    EXPECT_EQ(table->GetRowCount(), 5);
    EXPECT_EQ(header->GetObjectId(4), small.molecule1);
    std::vector<std::uint32_t> rows;
    // The second molecule now stands in two rows but is counted once. Its other row belongs to the
    // rest, so 1 match and 4 remaining rows make 5 indices.
    EXPECT_EQ(header->GetRowIndicesWithRest({small.molecule2}, rows), 1u);
    EXPECT_EQ(rows.size(), 5u);
    // Replaces the shared list, so the table shrinks to one row without a refresh.
    header->SetObjectIds({small.molecule2});
    EXPECT_EQ(table->GetRowCount(), 1);
}

TEST_F(ProxyTable, ATableWithoutItsLinksStaysEmpty)
{
    // Without an event table a refresh has no source of rows or columns and leaves both at 0.
    const auto noEvents = boost::make_shared<TabularModel::ProxyObjectTable>(small.model, nullptr,
                                                                             Quorin::Molecule::classType, L"Molecule");
    noEvents->Refresh();
    EXPECT_EQ(noEvents->GetRowCount(), 0);
    EXPECT_EQ(noEvents->GetColumnCount(), 0);
    std::vector<std::uint32_t> out{1};
    // An expired model pointer gives no rows to select, so the earlier content of the output is
    // cleared and 0 is returned.
    const auto noModel = boost::make_shared<TabularModel::ProxyObjectTable>(
        boost::weak_ptr<AbstractModel::IAbstractModel>(), nullptr, Quorin::Molecule::classType, L"Molecule");
    EXPECT_EQ(noModel->GetRowIndices(L"1", out), 0u);
    EXPECT_TRUE(out.empty());
    std::deque<boost::any> values;
    EXPECT_EQ(noModel->GetDistinctValues(0, values), -1);
}

TEST_F(ProxyTable, TheConformationTableInOfflineConformationMode)
{
    // The switch is global, so it is turned back before the first assertion; an assertion that
    // fails returns from the test and would leave the mode on for the tests after it.
    Common::Testing::SetUseOfflineConformation(true);
    auto tabular = small.model->GetTabularModel(true);
    tabular->UpdateTables(true);
    auto table = tabular->GetTableByName(L"Conformation");
    Common::Testing::SetUseOfflineConformation(false);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetObjectClassType(), Quorin::Conformation::classType);
    // Read after the mode was switched off again: the table keeps the two columns it was made
    // with.
    EXPECT_EQ(ColumnNames(*table), (std::vector<std::wstring>{L"Name", L"Visible"}));
    // The same name asked for in normal mode yields a different table class, so the mode is
    // consulted when the table is requested and not only during the update.
    EXPECT_TRUE(boost::dynamic_pointer_cast<TabularQelModel::QelObjectTable>(tabular->GetTableByName(L"Conformation")))
        << "out of offline-conformation mode, the registry's object table";
}

TEST_F(ProxyTable, TheMoleculeTableAtItsPosition)
{
    auto tabular = small.model->GetTabularModel(true);
    tabular->UpdateTables(true);
    const auto names = tabular->GetTableNames();
    const auto position = std::find(names.begin(), names.end(), L"Molecule") - names.begin();
    // A missing name would give a position equal to the size, so this stops the test before an
    // invalid position is used.
    ASSERT_LT(std::size_t(position), names.size());
    auto table = tabular->GetTableAtPosition(std::int32_t(position));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetName(), L"Molecule");
    // Compares pointers: two requests for one position must not share a table, so changes to one
    // are not seen through the other.
    EXPECT_NE(table, tabular->GetTableAtPosition(std::int32_t(position))) << "a new table for every request";
}

TEST(ProxyTableWithoutRoot, RecordedRowsWithoutARootObjectLeaveTheTableEmpty)
{
    // Not attached: the model has no root object.
    QelTesting::SmallDocument small;
    auto tabular = small.model->GetTabularModel(true);
    // Records a molecule as an event although no root exists, so the table request has a row to
    // deal with but nothing to resolve it against.
    small.model->NotifyObjectAdded(small.molecule1);
    boost::shared_ptr<AbstractModel::IObjectTable> table;
    // The assignment stands inside the assertion, so an exception ends the test here and the table
    // can be used afterwards.
    ASSERT_NO_THROW(table = tabular->GetTableByName(L"Molecule"));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetRowCount(), 0);
    EXPECT_EQ(table->GetColumnCount(), 0);
}
