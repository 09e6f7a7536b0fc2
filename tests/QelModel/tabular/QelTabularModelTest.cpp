/*
 * Checks the registry that lists a document's object classes and builds tables of their objects.
 * Tests grow a small tree, ask for classes or tables, and compare the answers with the nodes they
 * added. The class list is cached behind a needs-update flag that the fixture's own edits do not
 * set, so a test that wants a later class listed calls SetNeedsUpdate(true). Rows and activity are
 * not cached with it and follow the tree at the time of the call. The last test goes through
 * TabularModelBase, where a removal does mark the registry stale.
 */
#include "tabular/QelTabularModel.h"
#include "tabular/TabularModelBase.h"

#include "ModelFixture.h"

#include <QelModel/QelDataObject.h>
#include <Quorin/ChemDoc.h>
#include <Quorin/Molecule.h>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace {

using namespace TabularQelModel;
using Names = std::vector<std::wstring>;

// An attached document and a registry over its model.
struct RegistryFixture : testing::Test {
    // Members are built in this order and destroyed in reverse. Each initializer below uses
    // earlier members, and the registry comes last because it takes four of them, so reordering
    // would pass empty pointers.
    boost::shared_ptr<Quorin::ChemDoc> document = QelTesting::MakeDocument();
    boost::shared_ptr<AbstractModel::IAbstractModelPrivate> model = document->GetAbstractModel();
    // The registry is not given this object, yet it depends on it: resetting the pointer is how
    // tests close the document while the fixture still holds the document itself.
    boost::shared_ptr<QelModel::QelDataObject> dataObject =
        QelModel::QelDataObject::Create(Common::URI(), document, 0);
    Quorin::TreeRoot& root = *document->GetTreeRoot();
    boost::shared_ptr<TabularModel::TableIdMap> ids = boost::make_shared<TabularModel::TableIdMap>();
    boost::shared_ptr<TabularModel::TableNameMap> names = boost::make_shared<TabularModel::TableNameMap>();
    boost::shared_ptr<TabularModel::EventCollector> collector =
        boost::make_shared<TabularModel::EventCollector>(model, ids, names);
    QelTabularModel registry{model, ids, names, collector};

    // Ownership moves to the document, and the reference returned is only borrowed. The cast is
    // unchecked and relies on AddChild returning the node it was given.
    template <class T>
    T& Add(Quorin::TreeNode& parent)
    {
        return static_cast<T&>(*document->AddChild(parent, std::make_unique<T>()));
    }
    Quorin::Molecule& AddMolecule() { return *Quorin::ImportMolecules(*document, QelTesting::FixtureText("alanine.mol")).molecules.at(0); }

    Names ClassNames()
    {
        Names list;
        for (int position = 0; position < registry.GetClassCount(); ++position)
            list.push_back(registry.GetClassNameAt(position));
        return list;
    }
    // Turns a class name into its table index, which is not the same as its position in the list.
    // Names and indices are read as parallel sequences. Asking for the class count first brings
    // the list up to date, so a class added just before the first query is found. A name that is
    // not listed gives 0xFFFF, which the tests also use as an unknown index.
    unsigned int IndexOf(const std::wstring& name)
    {
        for (int position = 0; position < registry.GetClassCount(); ++position)
            if (registry.GetClassNameAt(position) == name)
                return registry.GetRegisteredTableIndices()[std::size_t(position)];
        return 0xFFFF;
    }
};

TEST_F(RegistryFixture, MoleculeComesFirstWhenTheTrackerHasNoneAndAssembliesNever)
{
    Add<Quorin::GeneralAssembly>(root);
    Add<Quorin::Residue>(root);
    Add<Quorin::TextAssembly>(root);
    Add<Quorin::Conformation>(root);
    EXPECT_EQ(registry.GetLock().GetName(), "QelTabularModelReadWriteInstance");
    EXPECT_EQ(registry.GetLock().GetFile(), "QelTabularModel");
    EXPECT_EQ(registry.GetLock().GetLine(), 34);
    EXPECT_FALSE(registry.SupportsRecursiveLocking());
    EXPECT_TRUE(registry.GetNeedsUpdate());
    // The two assemblies added above get no entry, and Molecule is listed although the tree holds
    // none.
    EXPECT_EQ(ClassNames(), (Names{L"Molecule", L"Residue", L"Conformation"}));
    // Reading the list cleared the flag that was set on the new registry.
    EXPECT_FALSE(registry.GetNeedsUpdate());
    const auto indices = registry.GetRegisteredTableIndices();
    ASSERT_EQ(indices.size(), 3u);
    std::wstring name;
    // The collector shares the id and name maps with the registry, so an index registered by one
    // resolves through the other.
    EXPECT_TRUE(collector->GetTableName(indices[1], name));
    EXPECT_EQ(name, L"Residue");
    EXPECT_EQ(registry.GetTableNameForIndex(indices[2]), L"Conformation");
    std::uint32_t assemblyIndex = 0;
    EXPECT_FALSE(collector->GetTableIndexForClassType(Quorin::GeneralAssembly::classType, assemblyIndex));
    // With three classes the valid positions are 0 to 2; -1 and 3 test both edges.
    EXPECT_EQ(registry.GetClassNameAt(-1), L"");
    EXPECT_EQ(registry.GetClassNameAt(3), L"");
    EXPECT_FALSE(registry.GetObjectTableAt(3));
    EXPECT_FALSE(registry.GetObjectTableAt(-1));
    EXPECT_EQ(registry.GetObjectTableAt(1)->GetName(), L"Residue");
}

TEST_F(RegistryFixture, MoleculeKeepsItsPlaceInTheTrackersOrder)
{
    Add<Quorin::Residue>(root);
    Add<Quorin::Conformation>(root);
    // Added last, so Molecule is listed third; it is put first only when the tree brings no
    // molecule of its own.
    AddMolecule();
    EXPECT_EQ(ClassNames(), (Names{L"Residue", L"Conformation", L"Molecule"}));
}

TEST_F(RegistryFixture, EachRequestBuildsANewTableWithTheSameRows)
{
    auto& residue = Add<Quorin::Residue>(root);
    const auto index = IndexOf(L"Residue");
    auto first = registry.GetObjectTable(index);
    auto second = registry.GetObjectTable(index);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetRowCount(), 1);
    EXPECT_EQ(second->GetRowId(0), residue.GetOID());
    EXPECT_EQ(first->GetTableIndex(), index);
    EXPECT_EQ(registry.GetObjectTableByName(L"Residue")->GetRowCount(), 1);
    EXPECT_FALSE(registry.GetObjectTableByName(L"residue")) << "names match exactly";
    EXPECT_FALSE(registry.GetObjectTable(0xFFFF));
}

TEST_F(RegistryFixture, ClassListIsRebuiltOnlyAfterAChangeIsReported)
{
    auto& residue = Add<Quorin::Residue>(root);
    EXPECT_EQ(ClassNames(), (Names{L"Molecule", L"Residue"}));
    Add<Quorin::Conformation>(root);
    // Neither the new node nor the property edit sets the flag, so the old two-class list is
    // served again.
    residue.SetUserPropertyValue("Score", boost::any(1));
    EXPECT_EQ(ClassNames(), (Names{L"Molecule", L"Residue"})) << "no change reported";
    registry.SetNeedsUpdate(true);
    EXPECT_EQ(ClassNames(), (Names{L"Molecule", L"Residue", L"Conformation"}));
}

TEST_F(RegistryFixture, NoActiveObjectsOutsideVisibleMolecules)
{
    auto& molecule = AddMolecule();
    // This residue sits inside the molecule, so whether it counts depends on the molecule's
    // visibility as well as on its own active state.
    auto& inner = Add<Quorin::Residue>(molecule);
    molecule.SetVisibility(false);
    const auto residues = IndexOf(L"Residue");
    const auto molecules = IndexOf(L"Molecule");
    EXPECT_TRUE(registry.HasNoActiveObjects(residues));
    EXPECT_FALSE(registry.HasNoActiveObjects(molecules)) << "molecules count while active, seen or not";
    molecule.SetVisibility(true);
    EXPECT_FALSE(registry.HasNoActiveObjects(residues));
    // The answer changed with the visibility while the class list stayed current, so activity is
    // worked out without a rebuild.
    EXPECT_FALSE(registry.GetNeedsUpdate());
    inner.SetActive(false);
    EXPECT_TRUE(registry.HasNoActiveObjects(residues));
    molecule.SetActive(false);
    EXPECT_TRUE(registry.HasNoActiveObjects(molecules));
    Add<Quorin::Residue>(root);
    registry.SetNeedsUpdate(true);
    // The index was taken before this rebuild and still names the residues after it.
    EXPECT_FALSE(registry.HasNoActiveObjects(residues)) << "directly below the root";
    EXPECT_TRUE(registry.HasNoActiveObjects(0xFFFF));
}

TEST_F(RegistryFixture, AClosedDocumentEmptiesTheRegistryAfterTheNextChange)
{
    Add<Quorin::Residue>(root);
    const auto index = IndexOf(L"Residue");
    dataObject.reset();
    // The class list was built before the close and nothing has marked it stale, so the index
    // still gives a table, only without rows.
    auto table = registry.GetObjectTable(index);
    ASSERT_TRUE(table) << "no change reported: the index is still known";
    EXPECT_EQ(table->GetRowCount(), 0);
    EXPECT_TRUE(registry.HasNoActiveObjects(index));
    registry.SetNeedsUpdate(true);
    EXPECT_EQ(registry.GetClassCount(), 0);
    EXPECT_FALSE(registry.GetObjectTable(index));
    EXPECT_TRUE(registry.CreateAllObjectTables().empty());
}

TEST_F(RegistryFixture, AllTablesWithoutTheDocumentHaveNoRowsRatherThanTheLastCallsRows)
{
    Add<Quorin::Residue>(root);
    // This first call has to find a row: rows carried over from it would show up as a count of 1
    // after the close.
    ASSERT_EQ(registry.CreateAllObjectTables().at(1)->GetRowCount(), 1);
    dataObject.reset();
    const auto tables = registry.CreateAllObjectTables();
    ASSERT_EQ(tables.size(), 2u) << "no change reported: the classes are still listed";
    for (const auto& table : tables) {
        const auto name = table->GetName();
        EXPECT_EQ(table->GetRowCount(), 0) << std::string(name.begin(), name.end());
    }
}

TEST_F(RegistryFixture, AllTablesTakeTheirRowsFromAPreOrderWalkOfTheActiveTree)
{
    auto& molecule = AddMolecule();
    auto& first = Add<Quorin::Residue>(molecule);
    auto& nested = Add<Quorin::Residue>(first);
    auto& second = Add<Quorin::Residue>(root);
    auto& inactive = Add<Quorin::Residue>(root);
    // Active itself, but its parent is switched off below, which cuts off the whole branch. Of the
    // five residues, three remain.
    Add<Quorin::Residue>(inactive);
    inactive.SetActive(false);
    // Visibility does not filter rows here, unlike in HasNoActiveObjects, which ignores residues
    // inside a hidden molecule.
    molecule.SetVisibility(false);
    const auto tables = registry.CreateAllObjectTables();
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0]->GetName(), L"Molecule");
    EXPECT_EQ(tables[0]->GetRowId(0), molecule.GetOID());
    ASSERT_EQ(tables[1]->GetRowCount(), 3) << "inside an invisible molecule too, but not below an inactive node";
    // Parents come before children and siblings keep their order: first, then nested below it,
    // then second under the root.
    EXPECT_EQ(tables[1]->GetRowId(0), first.GetOID());
    EXPECT_EQ(tables[1]->GetRowId(1), nested.GetOID());
    EXPECT_EQ(tables[1]->GetRowId(2), second.GetOID());
}

// The tabular model base marks the registry on structural changes and hands
// out its tables.
TEST_F(RegistryFixture, TabularModelBaseServesClassTablesFromTheRegistry)
{
    auto tabular = boost::dynamic_pointer_cast<TabularModel::TabularModelBase>(model->GetTabularModel(true));
    ASSERT_TRUE(tabular);
    auto& residue = Add<Quorin::Residue>(root);
    // Brings the tables up to date with the new residue before its index is looked up by name.
    tabular->UpdateTables(true);
    std::uint32_t index = 0;
    ASSERT_TRUE(tabular->GetTableIndex(L"Residue", index));
    auto table = tabular->GetTable(index);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetRowId(0), residue.GetOID());
    EXPECT_EQ(tabular->GetTableByName(L"Residue")->GetRowCount(), 1);
    EXPECT_FALSE(tabular->IsTableEmpty(index));
    residue.SetVisibility(false);
    EXPECT_FALSE(tabular->IsTableEmpty(index)) << "below the root, shown whatever its own visibility";
    document->DeleteObject(&residue);
    EXPECT_TRUE(tabular->IsTableEmpty(index)) << "the removal marked the registry stale";
    std::uint32_t molecules = 0;
    ASSERT_TRUE(tabular->GetTableIndexForClassType(Quorin::Molecule::classType, molecules));
    auto moleculeTable = tabular->GetTable(molecules);
    ASSERT_TRUE(moleculeTable);
    // The cast gives null for any table that is not a QelObjectTable, which is how the test tells
    // the two sources apart.
    EXPECT_FALSE(boost::dynamic_pointer_cast<QelObjectTable>(moleculeTable)) << "the Molecule table is not the registry's";
}

} // namespace
