/*
 * Tests the collector that turns model events into tables of rows and columns, one table for each
 * class or external identifier. Most tests use a fixture that joins a small document, a collector
 * and two fresh registries: they send events such as added children or set properties, then read
 * names, rows and columns back. Tables are reached by index, by class type or identifier, or by
 * name. A test that depends on the model's root calls Attach first, because until then the
 * collector knows no root.
 */
#include <tabular/EventCollector.h>

#include "SmallDocument.h"

#include <AbstractModelDatabase/PropertyDatabaseV1.h>
#include <Common/Exception.h>
#include <Common/OfflineConformation.h>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

using namespace TabularModel;
using AbstractModel::ObjectId;
using List = Common::StdVector<ObjectId>;
using Ids = std::vector<ObjectId>;

constexpr std::uint16_t treeRootType = Quorin::TreeRoot::classType;
constexpr std::uint16_t moleculeType = Quorin::Molecule::classType;
constexpr std::uint16_t conformationType = Quorin::Conformation::classType;
constexpr std::uint16_t residueType = Quorin::Residue::classType;
// A class table is identified by its 16-bit class type. This identifier has only bits above those
// 16, so it cannot clash with one.
constexpr std::uint32_t dataTable3 = 0x00030000;

// The small document with a collector over its model and fresh registries.
struct CollectorFixture : testing::Test, QelTesting::SmallDocument {
    boost::shared_ptr<TableIdMap> ids = boost::make_shared<TableIdMap>();
    boost::shared_ptr<TableNameMap> names = boost::make_shared<TableNameMap>();
    // Members are initialised in the order of declaration, so the collector must stay below the
    // two registries it is built from.
    EventCollector collector{model, ids, names};

    std::vector<std::wstring> ListedNames()
    {
        std::vector<std::wstring> listed;
        collector.GetTableNames(listed);
        return listed;
    }
    Ids RowsOf(std::uint16_t classType)
    {
        // The made-up id tells two outcomes apart: it survives when the class has no table, while
        // a table with nothing to show leaves the list empty.
        Ids rows{ObjectId{9, 9, 9}};
        collector.GetRowIdsForClassType(classType, rows);
        return rows;
    }
    // Looks only in the table of the id's own class, so a residue that was put into the Molecule
    // table does not count as recorded here.
    bool Records(const ObjectId& id)
    {
        std::uint32_t index = 0;
        return collector.GetTableIndexForClassType(id.classType, index) && collector.GetTable(index)->HasRow(id);
    }
    std::wstring NameOf(std::uint32_t index)
    {
        std::wstring name;
        collector.GetTableName(index, name);
        return name;
    }
};

TEST_F(CollectorFixture, AClassKeepsTheNameOfWhoeverRegisteredItFirst)
{
    collector.AddObject(molecule1);
    // The table made by AddObject already holds index 0 and the library's name, so registering the
    // class returns that index and ignores the new name.
    EXPECT_EQ(collector.RegisterClassTable(moleculeType, L"Molecules"), 0u);
    EXPECT_EQ(NameOf(0), L"Molecule");

    EXPECT_EQ(collector.RegisterClassTable(residueType, L"Residues"), 1u);
    collector.AddObject(residue);
    collector.SetProperty(residue, L"Charge");
    EXPECT_EQ(NameOf(1), L"Residues");
    EXPECT_EQ(collector.RegisterClassTable(residueType, L"Other"), 1u);
    EXPECT_EQ(NameOf(1), L"Residues");
}

TEST_F(CollectorFixture, ListsTheMoleculeTableFirstThoughRegisteredSecond)
{
    collector.AddObject(residue);
    collector.AddObject(molecule1);
    std::vector<std::uint32_t> indices;
    EXPECT_EQ(collector.GetTableIndices(indices), 2u);
    // Indices follow the order of registration, residue 0 and molecule 1. Only the listing moves
    // the Molecule table to the front; its index stays 1.
    EXPECT_EQ(indices, (std::vector<std::uint32_t>{1, 0}));
    EXPECT_EQ(ListedNames(), (std::vector<std::wstring>{L"Molecule", L"Residue"}));
    EXPECT_EQ(collector.GetTableCount(), 2u);
}

TEST_F(CollectorFixture, ListsAnExternalTableAtOnceAndFindsItOnlyByItsDisplayName)
{
    collector.RegisterClassTable(moleculeType, L"Molecule");
    EXPECT_EQ(collector.RegisterExternalTable(dataTable3, L"Data table #3"), 1u);
    EXPECT_EQ(ListedNames(), std::vector<std::wstring>{L"Data table #3"}); // the Molecule table has no rows

    // The outputs are preset to 9 so that the reset to 0 on a failed lookup can be seen.
    std::uint32_t index = 9;
    EXPECT_TRUE(collector.GetTableIndex(L"Data table #3", index));
    EXPECT_EQ(index, 1u);
    for (const auto* className : {L"Molecule", L"molecule"}) { // a class, listed or not, as the library names it
        index = 9;
        EXPECT_TRUE(collector.GetTableIndex(className, index)) << className;
        EXPECT_EQ(index, 0u);
    }
    // An external table needs its exact display name: a part of it or another case fails. Residue
    // fails because that class has no table yet.
    for (const auto* other : {L"3", L"data table #3", L"Data table #", L"Residue"}) {
        index = 9;
        EXPECT_FALSE(collector.GetTableIndex(other, index)) << other;
        EXPECT_EQ(index, 0u);
    }
    std::uint16_t classType = 9;
    EXPECT_FALSE(collector.GetTableClassType(1, classType));
    EXPECT_EQ(classType, 0);
    EXPECT_FALSE(collector.IsClassTable(1));
    EXPECT_TRUE(collector.IsClassTable(0));
    EXPECT_TRUE(collector.GetTableClassType(0, classType));
    EXPECT_EQ(classType, moleculeType);
}

TEST_F(CollectorFixture, ARootReplacementEmptiesTheClassTablesUntilOneRebuild)
{
    collector.AddObject(residue); // before the document object: no root known
    collector.RegisterExternalTable(dataTable3, L"Data table #3");
    Attach();

    collector.RootReplaced(ObjectId{root.model, treeRootType, root.key + 1}); // not the model's root
    EXPECT_TRUE(Records(residue));

    // The class tables lose their rows at once, but the refill waits for the next Update. The
    // external table does not depend on the root and stays listed.
    collector.RootReplaced(root);
    EXPECT_FALSE(Records(residue));
    EXPECT_EQ(ListedNames(), std::vector<std::wstring>{L"Data table #3"});

    collector.Update(false);
    // Molecule first; the tree root lists as a table of its class.
    EXPECT_EQ(ListedNames(),
              (std::vector<std::wstring>{L"Molecule", L"Residue", L"Data table #3", L"Tree Root", L"Conformation"}));
    for (const auto& id : {root, molecule1, molecule2, conformation, residue, stored})
        EXPECT_TRUE(Records(id));

    collector.RemoveObject(residue);
    collector.Update(false); // nothing pending
    EXPECT_FALSE(Records(residue));
    // True forces a rebuild with none pending, and the walk records the residue again because it
    // is still in the document.
    collector.Update(true);
    EXPECT_TRUE(Records(residue));
}

TEST_F(CollectorFixture, ARebuildWithoutADatabaseDoesNotStopALaterOne)
{
    Attach();
    collector.Reset(ObjectId{0x7FFE, treeRootType, 1}); // a model without a property database
    collector.Rebuild();
    EXPECT_EQ(collector.GetTableCount(), 0u);

    collector.Reset(root);
    collector.Rebuild();
    EXPECT_TRUE(Records(conformation));
}

TEST_F(CollectorFixture, WalksOnlySubtreesWhoseParentIsInScope)
{
    Attach();
    collector.ChildAdded(conformation, molecule1); // the molecule is not recorded yet
    EXPECT_FALSE(Records(conformation));

    // One event for the molecule records its whole subtree, because its parent is the root. The
    // sibling molecule2 had no event and stays out.
    collector.ChildAdded(molecule1, root);
    for (const auto& id : {molecule1, conformation, residue})
        EXPECT_TRUE(Records(id));
    EXPECT_FALSE(Records(molecule2));

    // Removal covers the same subtree as the addition, so the conformation and the residue go with
    // their molecule.
    collector.ChildRemoved(molecule1, root);
    for (const auto& id : {molecule1, conformation, residue})
        EXPECT_FALSE(Records(id));

    // False means the children are not promised to share a class, so each one's subtree is walked.
    // The null id is skipped and does not stop the rest.
    collector.ChildrenAdded(List({ObjectId(), molecule1, molecule2}), root, false);
    for (const auto& id : {molecule1, conformation, residue, molecule2})
        EXPECT_TRUE(Records(id));
    collector.ChildrenRemoved(List({molecule1}), root);
    EXPECT_FALSE(Records(residue));
    EXPECT_TRUE(Records(molecule2));

    // An event with a null parent or a null child records nothing, so molecule1 stays out after
    // its removal above.
    collector.ChildrenAdded(List({molecule1}), ObjectId(), false); // no parent
    collector.ChildAdded(ObjectId(), root);
    EXPECT_FALSE(Records(molecule1));
}

TEST_F(CollectorFixture, SameClassChildrenGoIntoTheFirstOnesTableWithoutAWalk)
{
    Attach();
    // True promises children of one class, so the table is picked once, from the first id that is
    // not null. That is molecule1, and the residue lands in the Molecule table although its own
    // class differs.
    collector.ChildrenAdded(List({ObjectId(), molecule1, residue}), root, true);
    std::uint32_t index = 0;
    ASSERT_TRUE(collector.GetTableIndexForClassType(moleculeType, index));
    EXPECT_TRUE(collector.GetTable(index)->HasRow(residue)); // in the Molecule table
    EXPECT_FALSE(collector.HasClassType(residueType));
    EXPECT_FALSE(collector.HasClassType(conformationType)); // not walked
    EXPECT_FALSE(collector.GetTableIndexForIdentifier(0, index)); // no table for the null id
}

TEST_F(CollectorFixture, AClassTableShowsItsRowsOfTheModelBelowTheRootInKeyOrder)
{
    Attach();
    auto& secondResidue = *secondMolecule.AddChild(std::make_unique<Quorin::Residue>());
    const auto residue2 = document->GetObjectId(secondResidue);
    // This id shares its key with a real residue but names another model, and the next one has a
    // key that no object of this model has. Both are recorded, yet neither may show.
    const ObjectId otherModel{std::uint16_t(root.model + 1), residueType, residue.key};
    const ObjectId unknown{root.model, residueType, 0x7FFFFFF0};
    collector.AddObjects(List({residue2, otherModel, unknown, residue}), false);

    // The ids went in with residue2 first; the answer is sorted by key and leaves out the two that
    // the model cannot resolve.
    EXPECT_EQ(RowsOf(residueType), (Ids{residue, residue2}));
    EXPECT_EQ(RowsOf(conformationType), (Ids{ObjectId{9, 9, 9}})); // no table: left untouched
}

TEST_F(CollectorFixture, TheMoleculeTableShowsEveryOfflineableMoleculeBelowTheRoot)
{
    Attach();
    collector.RegisterClassTable(moleculeType, L"Molecule");
    EXPECT_TRUE(RowsOf(moleculeType).empty()); // no recorded rows
    collector.AddObject(molecule2);
    // Only molecule2 was recorded. One recorded row is enough for the table to show the molecules
    // of the model instead of its own records.
    EXPECT_EQ(RowsOf(moleculeType), (Ids{molecule1, molecule2, stored}));

    // No event announces this conformation, so it can show only when the rows come from the model.
    const auto unrecorded = document->GetObjectId(*secondMolecule.AddChild(std::make_unique<Quorin::Conformation>()));
    collector.AddObject(conformation);
    EXPECT_EQ(RowsOf(conformationType), Ids{conformation}); // the recorded rows
    // With this setting on, the conformation table works like the Molecule table: while it has a
    // recorded row it shows the model's conformations, and without one it shows nothing.
    Common::Testing::SetUseOfflineConformation(true);
    const auto offline = RowsOf(conformationType);
    collector.RemoveObject(conformation);
    const auto offlineWithoutRecords = RowsOf(conformationType);
    // The setting lives outside the fixture, so it has to be turned off again or later tests would
    // run with it.
    Common::Testing::SetUseOfflineConformation(false);
    EXPECT_EQ(offline, (Ids{conformation, unrecorded}));
    EXPECT_TRUE(offlineWithoutRecords.empty());
}

TEST_F(CollectorFixture, RowsOfAModelWithoutRootObjectRaiseTheMissingObjectError)
{
    // Kept as built: the table asks for the root object with the throwing flag.
    collector.AddObject(residue);
    std::vector<ObjectId> rows;
    try {
        collector.GetRowIdsForClassType(residueType, rows);
        FAIL() << "no exception";
    } catch (const Common::Exception& error) {
        EXPECT_EQ(error.GetCode(), 0x1100001u);
    }
}

TEST_F(CollectorFixture, RecordsAndReleasesColumns)
{
    collector.AddColumn(residueType, L"Mass");
    // The class name leads to the same table as the class type above, while an unknown class name
    // is ignored.
    collector.AddColumnForClassName(L"Residue", L"Charge");
    collector.AddColumnForClassName(L"NoSuchClass", L"Charge");
    collector.SetProperty(residue, L"Label");
    // Label is now counted twice, so the four removals below go past zero, and it must still be
    // listed as a column. The empty name is never recorded.
    collector.SetProperties(residue, {{L"Label", boost::any(1)}, {L"Alpha", boost::any(2)}, {L"", boost::any()}});
    for (int i = 0; i < 4; ++i)
        collector.RemoveProperty(residue, L"Label"); // below 0 never: the name stays
    collector.RemoveProperty(molecule1, L"Mass");
    // Unlike RemoveProperty, this drops the column itself, so Mass is missing from the answer.
    collector.RemoveColumnForClassName(L"Residue", L"Mass");
    collector.RemoveColumnForClassName(L"Conformation", L"Charge"); // no table

    // The collector replaces what the list held and returns the names sorted. A table's own
    // GetColumnNames appends instead.
    std::vector<std::wstring> columns{L"stale"};
    EXPECT_EQ(collector.GetColumnNamesForClassName(L"Residue", columns), 3u);
    EXPECT_EQ(columns, (std::vector<std::wstring>{L"Alpha", L"Charge", L"Label"}));
    EXPECT_FALSE(collector.HasClassName(L"Conformation"));
    EXPECT_FALSE(collector.HasClassType(moleculeType)); // RemoveProperty created no table
}

// Setting a property records its object as a row, besides counting the name.
TEST_F(CollectorFixture, ASetPropertyRecordsItsObject)
{
    const struct {
        const char* what;
        std::function<void(EventDrivenTable&)> set;
    } cases[] = {
        {"one property", [&](EventDrivenTable& t) { t.SetProperty(residue, L"Label"); }},
        {"several properties", [&](EventDrivenTable& t) { t.SetProperties(residue, {{L"Label", boost::any(1)}}); }},
        {"no properties", [&](EventDrivenTable& t) { t.SetProperties(residue, {}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new table for each case keeps a row recorded by one setter from hiding that another
        // records none.
        EventDrivenTable table(model, residueType);
        c.set(table);
        EXPECT_TRUE(table.HasRow(residue));
        EXPECT_FALSE(table.IsEmpty());
    }
}

// A rebuild walks each node before its children and the children in their
// order, so the classes get their table indices in the order first met:
// the root, the first molecule, its conformation, then its residue.
TEST_F(CollectorFixture, ARebuildMeetsTheClassesInTreeOrder)
{
    Attach();
    collector.Update(true);
    std::vector<std::uint16_t> classes;
    std::uint16_t classType = 0;
    // The loop ends at the first index without a class type. An external table would end it too,
    // but none is registered here.
    for (std::uint32_t index = 0; collector.GetTableClassType(index, classType); ++index)
        classes.push_back(classType);
    EXPECT_EQ(classes, (std::vector<std::uint16_t>{treeRootType, moleculeType, conformationType, residueType}));
}

TEST_F(CollectorFixture, RecordsNoNullIdentifier)
{
    collector.SetProperty(ObjectId(), L"Label");
    collector.SetProperties(ObjectId(), {{L"Label", boost::any(1)}});
    collector.AddObjects(List({ObjectId()}), true);
    collector.AddObject(ObjectId());
    // A null id has class type 0, so a table for that class would show that one had been recorded.
    EXPECT_FALSE(collector.HasClassType(0));
    EXPECT_FALSE(collector.GetTable(0));

    // The leading null id must not decide the table: the class comes from the residue, which gets
    // index 0.
    collector.AddObjects(List({ObjectId(), residue, ObjectId()}), true);
    EXPECT_EQ(NameOf(0), L"Residue");
    EXPECT_TRUE(Records(residue));
    EXPECT_FALSE(collector.GetTable(0)->HasRow(ObjectId()));
    // The residue is refused under the Molecule class type and accepted under its own.
    EXPECT_FALSE(collector.AddObjectOfClass(moleculeType, residue));
    EXPECT_TRUE(collector.AddObjectOfClass(residueType, residue));
}

TEST_F(CollectorFixture, AClearedExternalTableLeavesTheListingUntilRegisteredAgain)
{
    collector.AddObject(residue);
    const auto index = collector.RegisterExternalTable(dataTable3, L"Data table #3");
    // Clearing takes the external table out of the listing and the lookup by name, but the
    // registries keep its index and display name. Registering it again therefore brings back the
    // same index under the old name, and Renamed is ignored.
    collector.ClearTable(dataTable3);
    EXPECT_EQ(ListedNames(), std::vector<std::wstring>{L"Residue"});
    std::uint32_t found = 0;
    EXPECT_FALSE(collector.GetTableIndex(L"Data table #3", found));
    EXPECT_TRUE(collector.GetTableIndexForIdentifier(dataTable3, found));
    EXPECT_EQ(found, index);
    EXPECT_EQ(NameOf(index), L"Data table #3");

    EXPECT_EQ(collector.RegisterExternalTable(dataTable3, L"Renamed"), index);
    EXPECT_EQ(ListedNames(), (std::vector<std::wstring>{L"Residue", L"Data table #3"}));

    // A class table is cleared by its class type, and without rows it drops out of the listing.
    collector.ClearTable(residueType);
    EXPECT_EQ(ListedNames(), std::vector<std::wstring>{L"Data table #3"});
}

TEST_F(CollectorFixture, UnknownIndicesAndPositionsGetEmptyAnswers)
{
    collector.AddObject(residue);
    // With one table only index 0 exists. The values tried are the first one past the end, the
    // next, and the largest possible. Each output starts with a stale value to prove that a failed
    // call resets it.
    for (std::uint32_t past : {1u, 2u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(collector.GetTable(past)) << past;
        Ids rows{residue};
        EXPECT_EQ(collector.GetRowIds(past, rows), 0u);
        EXPECT_TRUE(rows.empty());
        std::vector<std::wstring> columns{L"stale"};
        EXPECT_EQ(collector.GetColumnNames(past, columns), 0u);
        EXPECT_TRUE(columns.empty());
        std::wstring name = L"stale";
        EXPECT_FALSE(collector.GetTableName(past, name));
        EXPECT_EQ(name, L"");
        std::uint32_t identifier = 9;
        EXPECT_FALSE(collector.GetTableIdentifier(past, identifier));
        EXPECT_EQ(identifier, 0u);
        EXPECT_FALSE(collector.IsClassTable(past));
    }
    // Asked by an unknown class name, the call leaves the list alone, whereas GetRowIds with an
    // unknown index empties it.
    Ids rows{residue};
    EXPECT_EQ(collector.GetRowIdsForClassName(L"NoSuchClass", rows), 0u);
    EXPECT_EQ(rows, Ids{residue});
    // Neither the identifier nor the molecule has a table, and neither call may create one.
    collector.ClearTable(0x00090000);
    collector.RemoveObject(molecule1);
    EXPECT_EQ(collector.GetTableCount(), 1u);
    // Only the low half of a class type counts.
    std::uint32_t index = 9;
    // The extra bit 0x10000 is dropped, so this finds the residue table at index 0.
    EXPECT_TRUE(collector.GetTableIndexForClassType(0x10000u | residueType, index));
    EXPECT_EQ(index, 0u);
}

TEST_F(CollectorFixture, ChangesUnderTheDatabaseLockThatAWalkHolds)
{
    Attach();
    auto* database = AbstractModelDatabase::PropertyDatabaseV1::GetInstance(root.model, false);
    ASSERT_TRUE(database);
    {
        // The hierarchy walks hold a read locker while every row change takes
        // the write lock; a lock that does not admit this hangs here.
        AbstractModelDatabase::DatabaseLocker reader(*database, 0);
        collector.SetProperty(residue, L"Label");
        collector.Update(true);
    }
    EXPECT_TRUE(Records(stored));
    // The reader has left its scope, so a lock still held here would mean that a nested change did
    // not release its own.
    EXPECT_FALSE(database->IsLocked());
}

TEST_F(CollectorFixture, ConcurrentChangesOfOneTableTakeTheLockInTurn)
{
    Attach();
    const auto table = collector.GetTable(collector.EnsureClassTable(residueType));
    // The two threads use keys 1 to 2000 and 100000 to 101999. They never touch the same row, but
    // they share the table's row set and its count for Label.
    const auto churn = [&](std::uint32_t firstKey) {
        for (std::uint32_t key = firstKey; key < firstKey + 2000; ++key) {
            const ObjectId id{root.model, residueType, key};
            table->AddObject(id);
            table->SetProperty(id, L"Label");
            table->RemoveObject(id);
        }
    };
    std::thread first(churn, 1), second(churn, 100000);
    first.join();
    second.join();
    std::vector<std::wstring> columns;
    // The 4000 settings of Label give a single column, which stays after all the rows are gone.
    EXPECT_EQ(table->GetColumnNames(columns), 1u);
    EXPECT_FALSE(table->HasRow(ObjectId{root.model, residueType, 1}));
}

TEST_F(CollectorFixture, ATablesBatchFormsAndItsAppendingColumnRead)
{
    EventDrivenTable table(model, residueType);
    EXPECT_TRUE(table.IsEmpty());
    // The empty name is skipped and the repeated b makes one column, so a single removal below is
    // enough to drop it.
    table.AddColumns({L"b", L"", L"a", L"b"});
    table.AddObjects(List({residue, ObjectId(), conformation}), false);
    table.RemoveObjects({conformation, molecule1});
    table.RemoveColumns({L"b", L"missing"});
    EXPECT_TRUE(table.HasRow(residue));
    EXPECT_FALSE(table.HasRow(conformation) || table.HasRow(ObjectId()));
    EXPECT_FALSE(table.IsEmpty());

    std::vector<std::wstring> columns{L"kept"};
    // The result counts only the names this call appended, 1 here, not the 2 that the list then
    // holds.
    EXPECT_EQ(table.GetColumnNames(columns), 1u);
    EXPECT_EQ(columns, (std::vector<std::wstring>{L"kept", L"a"}));
    table.Clear();
    // A cleared table appends nothing, so the list keeps its two names from before.
    EXPECT_EQ(table.GetColumnNames(columns), 0u);
    EXPECT_EQ(columns.size(), 2u);
    EXPECT_TRUE(table.IsEmpty());

    EventDrivenTable external(model, dataTable3);
    EXPECT_FALSE(external.IsEmpty()); // an external table counts without rows
}

TEST(EventCollectorWithoutModel, AppendsATableForEveryNewKey)
{
    auto ids = boost::make_shared<TableIdMap>();
    EventCollector collector(nullptr, ids, boost::make_shared<TableNameMap>());
    collector.AddObject(ObjectId{3, residueType, 1});
    EXPECT_EQ(collector.RegisterExternalTable(dataTable3, L"Data table #3"), 1u);
    // The registry and the collector each keep their own order of tables. The same index must lead
    // to the same identifier in both, or lookups would return the wrong table.
    for (std::uint32_t index : {0u, 1u}) {
        std::uint32_t identifier = 0;
        ASSERT_TRUE(ids->GetIdentifier(index, identifier));
        ASSERT_TRUE(collector.GetTable(index));
        EXPECT_EQ(collector.GetTable(index)->GetKey(), identifier);
    }
    Ids rows;
    // The residue is recorded, but without a model there is no root to show rows below, so the
    // answer is empty.
    EXPECT_EQ(collector.GetRowIds(0, rows), 0u);
    EXPECT_TRUE(collector.GetRoot().IsNull());
    // There is nothing to walk without a model, so after the forced rebuild only the external
    // table counts.
    collector.Update(true);
    EXPECT_EQ(collector.GetTableCount(), 1u);
}

TEST(EventCollectorAfterTheDatabase, ChangesWithoutALockOnceTheDatabaseHasGone)
{
    auto document = QelTesting::MakeDocument();
    // This shared pointer keeps the model alive when the document is released below.
    const boost::shared_ptr<AbstractModel::IAbstractModel> model = document->GetAbstractModel();
    EventCollector collector(model, boost::make_shared<TableIdMap>(), boost::make_shared<TableNameMap>());
    const ObjectId residue{model->GetId(), residueType, 5};
    collector.AddObject(residue);
    collector.RegisterExternalTable(dataTable3, L"Data table #3");

    document.reset(); // the model stays, its property database goes
    ASSERT_FALSE(AbstractModelDatabase::PropertyDatabaseV1::GetInstance(model->GetId(), false));
    // Changes normally take the database's write lock. With the database gone they must still go
    // through, and the count of 0 shows that both the clearing and the removal took effect.
    collector.ClearTable(dataTable3);
    collector.SetProperty(residue, L"Label");
    collector.RemoveObject(residue);
    EXPECT_EQ(collector.GetTableCount(), 0u);
}

} // namespace
