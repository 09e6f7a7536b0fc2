// The hierarchy of a document's objects, loaded and stored, and the walks that
// collect its offline-able objects.

#include <AbstractModelDatabase/PropertyDatabaseUtilities.h>
#include <Quorin/ChemDoc.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using AbstractModel::ObjectId;
using AbstractModelDatabase::HierarchicalPropertyTableV1;
using AbstractModelDatabase::PropertyDatabaseUtilities;
using Ids = std::vector<ObjectId>;

constexpr std::uint16_t MoleculeType = 2;
// The two kinds together cover the children used here: molecules and conformations are
// offline-able, residues and atoms are other.
constexpr std::uint32_t EveryChild = HierarchicalPropertyTableV1::Offlineable | HierarchicalPropertyTableV1::Other;

// Copies the list into a plain vector, so that it can be compared with the expected ids in one
// step.
Ids Items(const Common::VectorInterface<ObjectId>& list)
{
    Ids items;
    list.CopyTo(items, Common::VectorInterface<ObjectId>::All);
    return items;
}

// Two loaded molecules, the first with a conformation and a residue (which
// holds an atom), the second with a conformation, and two stored molecules.
struct DocumentHierarchy : ::testing::Test {
    // The members are initialised in the order of their declaration, and each uses earlier ones:
    // the document must come first and a parent before its children. This order also fixes the
    // order of the children that the tests expect.
    Quorin::ChemDoc document;
    Quorin::DataModelPropertyDatabaseV1& database = document.GetDatabase();
    HierarchicalPropertyTableV1& hierarchy = *database.GetHierarchyTable();
    // The tree takes ownership of each node and the members only refer to it. A test that deletes
    // an object must not use its reference afterwards.
    Quorin::TreeNode& first = Add(*document.GetTreeRoot(), std::make_unique<Quorin::TreeNode>(MoleculeType, true));
    Quorin::TreeNode& firstConformation = Add(first, std::make_unique<Quorin::Conformation>());
    Quorin::TreeNode& residue = Add(first, std::make_unique<Quorin::Residue>());
    Quorin::Object& atom = *residue.AddChild(std::make_unique<Quorin::Object>(4, false));
    Quorin::TreeNode& second = Add(*document.GetTreeRoot(), std::make_unique<Quorin::TreeNode>(MoleculeType, true));
    Quorin::TreeNode& secondConformation = Add(second, std::make_unique<Quorin::Conformation>());
    // These have an id and a record but no loaded object. They count as children of the root,
    // listed after the loaded ones.
    ObjectId storedFirst = database.CreateObjectAsDefaultNew(nullptr, MoleculeType, true);
    ObjectId storedSecond = database.CreateObjectAsDefaultNew(nullptr, MoleculeType, true);

    template <class Node>
    static Node& Add(Quorin::TreeNode& parent, std::unique_ptr<Node> child)
    {
        // The returned child is the one just passed in, so the cast back to its own type holds.
        return static_cast<Node&>(*parent.AddChild(std::move(child)));
    }
    ObjectId Id(const Quorin::Object& object) const { return document.GetObjectId(object); }
    ObjectId Root() const { return document.GetTreeRootId(); }
    // Visits the tree depth first, each parent before its children. While a parent's list is being
    // read, the inner calls ask for the lists of its children. That works only if each parent has
    // a list of its own: with one shared list, the outer loop would go on in the wrong one.
    Ids Walk() const
    {
        Ids visited;
        // Held until the walk returns, so it covers each read through the list pointers as well as
        // the calls that give them.
        AbstractModelDatabase::DatabaseLocker locker(hierarchy, 0);
        // A std::function and not a plain lambda, because the visitor has to call itself by name.
        const std::function<void(const ObjectId&)> visit = [&](const ObjectId& id) {
            visited.push_back(id);
            if (const auto* children = hierarchy.GetConstChildTable(id, EveryChild))
                for (std::uint32_t i = 0; i < children->GetSize(); ++i)
                    visit(children->GetAt(i));
        };
        visit(Root());
        return visited;
    }
};

TEST_F(DocumentHierarchy, ANestedWalkReadsEveryParentsOwnList)
{
    EXPECT_EQ(Walk(), (Ids{Root(), Id(first), Id(firstConformation), Id(residue), Id(atom), Id(second),
                           Id(secondConformation), storedFirst, storedSecond}));

    AbstractModelDatabase::DatabaseLocker locker(hierarchy, 0);
    // Both lists are fetched before either is read, so a second request that overwrote the first
    // list would show.
    const auto* rootChildren = hierarchy.GetConstChildTable(Root(), EveryChild);
    const auto* firstChildren = hierarchy.GetConstChildTable(Id(first), EveryChild);
    ASSERT_TRUE(rootChildren && firstChildren);
    EXPECT_EQ(Items(*rootChildren), (Ids{Id(first), Id(second), storedFirst, storedSecond}));
    EXPECT_EQ(Items(*firstChildren), (Ids{Id(firstConformation), Id(residue)}));
    // With nothing changed in between, the same list comes back and not a new copy.
    EXPECT_EQ(hierarchy.GetConstChildTable(Root(), EveryChild), rootChildren);
}

TEST_F(DocumentHierarchy, ChildTypesChooseAmongTheChildren)
{
    // The kinds overlap: the loaded molecules answer to Loaded and to Offlineable, the stored ones
    // to Offlineable but not to Loaded. Below the first molecule the two kinds separate the
    // residue from the conformation.
    const struct {
        ObjectId parent;
        std::uint32_t childTypes;
        Ids children;
    } cases[] = {
        {Root(), HierarchicalPropertyTableV1::Loaded, {Id(first), Id(second)}},
        {Root(), HierarchicalPropertyTableV1::Offlineable, {Id(first), Id(second), storedFirst, storedSecond}},
        {Id(first), HierarchicalPropertyTableV1::Other, {Id(residue)}},
        {Id(first), HierarchicalPropertyTableV1::Offlineable, {Id(firstConformation)}},
        {storedFirst, EveryChild, {}},
    };
    for (const auto& c : cases) {
        const auto* children = hierarchy.GetConstChildTable(c.parent, c.childTypes);
        // A known object without children, such as the stored molecule in the last row, has an
        // empty list. Null is kept for unknown parents.
        ASSERT_TRUE(children);
        EXPECT_EQ(Items(*children), c.children) << c.childTypes;
    }
}

TEST_F(DocumentHierarchy, ListsFollowChangesOfTheTreeAndOfTheStoredObjects)
{
    // Asking before the changes makes the table build its list, so that the later requests would
    // reveal one that was kept too long.
    const auto* before = hierarchy.GetConstChildTable(Root(), EveryChild);
    ASSERT_EQ(before->GetSize(), 4u);

    // The changes touch both halves of the root's list. A new loaded molecule goes in before the
    // stored ones, a new stored one goes to the end, and the first stored one drops out.
    auto& third = Add(*document.GetTreeRoot(), std::make_unique<Quorin::TreeNode>(MoleculeType, true));
    const auto storedThird = database.CreateObjectAsDefaultNew(nullptr, MoleculeType, true);
    database.Store(Id(first)); // a record of a loaded object adds no child
    database.Unstore(storedFirst);
    document.DeleteObject(&residue);
    EXPECT_EQ(Items(*hierarchy.GetConstChildTable(Root(), EveryChild)),
              (Ids{Id(first), Id(second), Id(third), storedSecond, storedThird}));
    EXPECT_EQ(Items(*hierarchy.GetConstChildTable(Id(first), EveryChild)), (Ids{Id(firstConformation)}));
    // Three loaded molecules take the positions 0 to 2 and the older stored one 3, which leaves 4.
    EXPECT_EQ(hierarchy.GetChildIndex(storedThird, EveryChild), 4u);
}

TEST_F(DocumentHierarchy, ARecordOfALoadedObjectKeepsTheListsAsTheyAre)
{
    const auto* before = hierarchy.GetConstChildTable(Root(), EveryChild);
    // The molecule is in the list already because it is loaded. Neither its record nor a property
    // written to it may cause a new list, which the equal pointers show.
    database.Store(Id(first)).properties[L"Score"] = 3;
    EXPECT_EQ(hierarchy.GetConstChildTable(Root(), EveryChild), before);
}

TEST_F(DocumentHierarchy, DeletingALoadedObjectDropsTheRecordsOfItsSubtree)
{
    // The ids are taken while the objects exist, since the deletion ends both the molecule and the
    // conformation below it.
    const ObjectId deleted[] = {Id(second), Id(secondConformation)};
    for (const auto& id : deleted)
        database.Store(id);
    document.DeleteObject(&second);
    // Only the molecule was deleted by name, yet the record of its conformation must be gone too.
    for (const auto& id : deleted)
        EXPECT_FALSE(database.FindStored(id));
    EXPECT_EQ(Items(*hierarchy.GetConstChildTable(Root(), EveryChild)), (Ids{Id(first), storedFirst, storedSecond}));
}

TEST_F(DocumentHierarchy, ByPositionQueriesAgreeWithTheList)
{
    const auto count = hierarchy.GetChildCount(Root(), EveryChild);
    ASSERT_EQ(count, 4u);
    // Position to child and child back to position must give the same number for each of the four.
    for (std::uint32_t i = 0; i < count; ++i)
        EXPECT_EQ(hierarchy.GetChildIndex(hierarchy.GetChild(Root(), i, EveryChild), EveryChild), i);
    // The count itself is one past the last position, and the answer is a null id.
    EXPECT_EQ(hierarchy.GetChild(Root(), count, EveryChild), ObjectId());
    // The residue has a place among all children of its molecule, but none among the offline-able
    // ones.
    EXPECT_EQ(hierarchy.GetChildIndex(Id(residue), HierarchicalPropertyTableV1::Offlineable),
              HierarchicalPropertyTableV1::NoIndex);
    EXPECT_EQ(hierarchy.GetParent(Id(atom)), Id(residue));
    EXPECT_EQ(hierarchy.GetParent(storedSecond), Root());

    Common::StdVector<ObjectId> children;
    // Of the four children at positions 0 to 3, those at 1 and 2 are returned: a loaded one and a
    // stored one, so the range runs across the border between them.
    hierarchy.GetChildren(Root(), children, 1, 2, EveryChild);
    EXPECT_EQ(children.Items(), (Ids{Id(second), storedFirst}));
}

TEST_F(DocumentHierarchy, UnknownParentsHaveNoList)
{
    // The model and type are real ones, and only the number belongs to no object. Each query has
    // its own way to say so: a null list, a count of 0, a null id or NoIndex.
    const ObjectId unknown{document.GetModelId(), MoleculeType, 0x80FFFFFFu};
    EXPECT_EQ(hierarchy.GetConstChildTable(unknown, EveryChild), nullptr);
    EXPECT_EQ(hierarchy.GetChildCount(unknown, EveryChild), 0u);
    EXPECT_EQ(hierarchy.GetChild(unknown, 0, EveryChild), ObjectId());
    EXPECT_EQ(hierarchy.GetChildIndex(unknown, EveryChild), HierarchicalPropertyTableV1::NoIndex);
    EXPECT_EQ(hierarchy.GetParent(unknown), ObjectId());
}

TEST_F(DocumentHierarchy, TheGenericHierarchyAndTableOneAreTheHierarchy)
{
    EXPECT_EQ(database.GetGenericHierarchyTable(), &hierarchy);
    EXPECT_EQ(database.GetTable(1), &hierarchy);
    EXPECT_EQ(database.GetTable(2), nullptr);

    // A plain database has no hierarchy, so callers that may meet one must expect null from both
    // calls.
    AbstractModelDatabase::PropertyDatabaseV1 plain(0xFFF0);
    EXPECT_EQ(plain.GetGenericHierarchyTable(), nullptr);
    EXPECT_EQ(plain.GetTable(1), nullptr);
}

// Skips the first molecule with all below it.
struct SkipSubtreeOf : AbstractModelDatabase::ObjectFilter {
    explicit SkipSubtreeOf(ObjectId skipped) : skipped(skipped) {}
    // The answer 0 neither takes the object nor goes below it, so the conformation of the skipped
    // molecule is left out as well.
    int Filter(const ObjectId& id) const override { return id == skipped ? 0 : TakeAndDescend; }
    ObjectId skipped;
};

TEST_F(DocumentHierarchy, OfflineablesAreListedInTreeOrderAsTheFilterChooses)
{
    const AbstractModelDatabase::ObjectTypeFilter molecules(MoleculeType);
    const AbstractModelDatabase::ObjectTypeFilter conformations(Quorin::Conformation::classType);
    // Each wrapped filter judges by type alone. A molecule that the conformation filter does not
    // take is still searched, which is how the conformations below it are found.
    const AbstractModelDatabase::FilterWithoutObjectRecord onlyMolecules(molecules);
    const AbstractModelDatabase::FilterWithoutObjectRecord onlyConformations(conformations);
    const SkipSubtreeOf skipFirst(Id(first));
    // Without a filter the offline-able objects are all listed, but not the root, the residue or
    // the atom.
    const struct {
        const AbstractModelDatabase::ObjectFilter* filter;
        Ids listed;
    } cases[] = {
        {nullptr, {Id(first), Id(firstConformation), Id(second), Id(secondConformation), storedFirst, storedSecond}},
        {&onlyMolecules, {Id(first), Id(second), storedFirst, storedSecond}},
        {&onlyConformations, {Id(firstConformation), Id(secondConformation)}},
        {&skipFirst, {Id(second), Id(secondConformation), storedFirst, storedSecond}},
    };
    for (const auto& c : cases) {
        Common::StdVector<ObjectId> listed(Ids{ObjectId()}); // appended after what the list held
        // The result counts the objects added, not the null id that the list already held.
        EXPECT_EQ(PropertyDatabaseUtilities::GetOfflineables(Root(), listed, c.filter, nullptr), c.listed.size());
        Ids expected{ObjectId()};
        expected.insert(expected.end(), c.listed.begin(), c.listed.end());
        EXPECT_EQ(listed.Items(), expected);
    }
}

TEST_F(DocumentHierarchy, ASecondListTakesTheStoredObjects)
{
    const AbstractModelDatabase::ObjectTypeFilter molecules(MoleculeType);
    Common::StdVector<ObjectId> loaded;
    Common::StdVector<ObjectId> stored;
    // Given a second list, the walk puts loaded objects in the first and stored ones in the
    // second. The result counts both: 2 + 2 = 4.
    EXPECT_EQ(PropertyDatabaseUtilities::GetOfflineablesOptimized(
                  Root(), loaded, &stored, AbstractModelDatabase::FilterWithoutObjectRecord(molecules)),
              4u);
    EXPECT_EQ(loaded.Items(), (Ids{Id(first), Id(second)}));
    EXPECT_EQ(stored.Items(), (Ids{storedFirst, storedSecond}));

    // Without a second list the stored objects follow the loaded ones in the first.
    Common::StdVector<ObjectId> all;
    PropertyDatabaseUtilities::GetOfflineablesOptimized(Root(), all, nullptr, molecules);
    EXPECT_EQ(all.Items(), (Ids{Id(first), Id(second), storedFirst, storedSecond}));
}

TEST_F(DocumentHierarchy, AWalkBelowAnInnerObjectOrInAnUnknownModelListsOnlyWhatLiesThere)
{
    Common::StdVector<ObjectId> listed;
    // The object where the walk starts is not listed itself, and its residue is not offline-able,
    // which leaves one conformation.
    PropertyDatabaseUtilities::GetOfflineables(Id(first), listed, nullptr, nullptr);
    EXPECT_EQ(listed.Items(), (Ids{Id(firstConformation)}));

    listed.Clear();
    // No database has this model, so the walk finds nothing and answers 0 where it might have
    // failed.
    EXPECT_EQ(PropertyDatabaseUtilities::GetOfflineables(ObjectId(0xFFF1, 1, 1), listed, nullptr, nullptr), 0u);
    EXPECT_TRUE(listed.Items().empty());
}

} // namespace
