// What a document answers to commands: applicable types, stored objects, the
// selected offline-ables, target positions, and the native stored form.

#include <AbstractModelDatabase/TreePositionCollection.h>
#include <Quorin/ChemDoc.h>
#include <Quorin/DocumentOperations.h>
#include <Quorin/Molecule.h>
#include <Quorin/NativeArchive.h>
#include <Quorin_Commands/ObjectCommands.h>

#include <GraphMol/ROMol.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using AbstractModel::ObjectId;

// Reads the whole file into a string. One that cannot be opened gives an empty string and no error
// here, so the failure shows later, when the text is used.
std::string Fixture(const std::string& name)
{
    std::ifstream file(std::string(QEL_FIXTURES_DIR) + "/" + name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

struct DocumentQueries : ::testing::Test {
    Quorin::ChemDoc document;
    Quorin::DataModelPropertyDatabaseV1& database = document.GetDatabase();
    Quorin::TreeRoot& root = *document.GetTreeRoot();

    // The reference stays valid after the import result is gone, because the document owns the
    // molecule. If the text gave no molecule, at() throws and the test ends there.
    Quorin::Molecule& Load(const std::string& fixture)
    {
        return *Quorin::ImportMolecules(document, Fixture(fixture)).molecules.at(0);
    }
    // The bytes are stored unread under the given format name, so a test can store text that no
    // reader would accept.
    ObjectId Store(const std::string& format, const std::string& bytes)
    {
        return Quorin::StoreMolecule(document, "stored", format,
                                     boost::make_shared<Common::DataBuffer>(bytes.size(), bytes.data(), bytes.size()));
    }
};

TEST_F(DocumentQueries, ApplicableTypesAreCountedNowAndIncludeDerivedClasses)
{
    // The two numbers after the type are the least and the greatest count allowed; 0x7fffffff sets
    // no practical upper limit.
    EXPECT_FALSE(root.CheckTypeApplicable(Quorin::Molecule::classType, 1, 0x7fffffff, 0));
    auto& molecule = Load("caffeine.mol");
    EXPECT_TRUE(root.CheckTypeApplicable(Quorin::Molecule::classType, 1, 0x7fffffff, 0));
    EXPECT_FALSE(root.CheckTypeApplicable(Quorin::Molecule::classType, 2, 0x7fffffff, 0));
    // The new node sits below the molecule and not beside it, so the count takes in the whole tree
    // and rises to two.
    molecule.AddChild(std::make_unique<Quorin::TreeNode>(6, true)); // a protein derives from a molecule
    EXPECT_TRUE(root.CheckTypeApplicable(Quorin::Molecule::classType, 2, 2, 0));
    EXPECT_FALSE(root.CheckTypeApplicable(Quorin::Conformation::classType, 1, 0x7fffffff, 0));
}

TEST_F(DocumentQueries, OnlyRecordsHoldingAnUnloadedObjectCountAsOffline)
{
    auto& molecule = Load("caffeine.mol");
    // This record holds only a property. The next step stores the object itself, which still does
    // not count while it is loaded. Only the third, with a stored form and no loaded object, does.
    database.Record(document.GetObjectId(molecule)).properties[L"Score"] = 1;
    EXPECT_FALSE(root.CheckAnyOfflineExist());
    database.Store(document.GetObjectId(molecule));
    EXPECT_FALSE(root.CheckAnyOfflineExist()) << "still loaded";
    Store("mol", "text");
    EXPECT_TRUE(root.CheckAnyOfflineExist());
}

TEST_F(DocumentQueries, SelectedOffineablesComeLoadedAndStoredInTreeOrder)
{
    auto& first = Load("caffeine.mol");
    auto& second = Load("alanine.mol");
    auto& conformation = static_cast<Quorin::TreeNode&>(*first.AddChild(std::make_unique<Quorin::Conformation>()));
    const auto stored = Store("mol", "text");
    Store("mol", "text"); // not selected
    // The conformation is selected but its molecule is not, so the conformation must be listed
    // without its parent.
    conformation.SetSelected(true);
    second.SetSelected(true);
    // A stored object has no node to select, so its selection is kept in its record.
    database.FindStored(stored)->selected = true;
    Common::StdVector<ObjectId> ids(std::vector<ObjectId>{ObjectId{}});
    // Three were added. The null id that was in the list stays in front and is not counted.
    EXPECT_EQ(Quorin::GetSelectedOfflineObjectIds(document.GetTreeRootId(), ids), 3u);
    EXPECT_EQ(ids.Items(), (std::vector<ObjectId>{ObjectId{}, document.GetObjectId(conformation),
                                                  document.GetObjectId(second), stored}));
}

TEST_F(DocumentQueries, TargetPositionsResolveOnlyToObjectsOfTheRootsModel)
{
    const auto loaded = document.GetObjectId(Load("caffeine.mol"));
    const auto stored = Store("mol", "text");
    Quorin::ChemDoc other;
    std::string failure;
    // A real, loaded object, but in another document, so only its model rules it out.
    const ObjectId foreign = other.GetObjectId(*other.GetTreeRoot()->AddChild(
        std::make_unique<Quorin::Molecule>(Quorin::ReadStructure(Fixture("alanine.mol"), failure))));
    // The last id has this document's model, but no object has its number. With the null id added
    // below, there are two positions that resolve and three that do not.
    AbstractModelDatabase::TreePositionCollection targets(
        std::vector<ObjectId>{loaded, stored, foreign, {document.GetModelId(), 2, 0x80ABCDEF}});
    targets.Add(ObjectId{});
    const auto rootId = document.GetTreeRootId();
    ASSERT_EQ(targets.GetSize(), 5u);
    EXPECT_EQ(targets.GetAbstractModelObjectId(rootId, 0), loaded);
    EXPECT_EQ(targets.GetAbstractModelObjectId(rootId, 1), stored);
    // Position 5 lies past the end of the five targets and gets the same null id as those that do
    // not resolve.
    for (std::uint32_t position : {2u, 3u, 4u, 5u})
        EXPECT_TRUE(targets.GetAbstractModelObjectId(rootId, position).IsNull()) << position;
}

TEST_F(DocumentQueries, OfflinedMoleculesKeepTheirNativeFormAndLoadAgain)
{
    auto& molecule = Load("caffeine.mol");
    molecule.SetLabel("caffeine");
    // The id and the formula are taken first, because the molecule must not be used once it has
    // been offlined.
    const auto id = document.GetObjectId(molecule);
    const auto formula = molecule.CalculateMolFormula();
    ASSERT_TRUE(Quorin::OfflineObject(&molecule));
    const auto* record = database.FindHeld(id);
    ASSERT_TRUE(record && record->data);
    EXPECT_EQ(record->format, "qvx");
    // Reads the stored bytes into a separate object without touching the document, to show that
    // they hold a molecule and its label.
    const auto tree = Quorin::ReadNativeObject(record->data->GetData(), record->data->GetByteCount());
    ASSERT_TRUE(dynamic_cast<Quorin::Molecule*>(tree.get()));
    EXPECT_EQ(tree->GetLabel(), "caffeine");

    // Brings the object back under the id it had before, so ids kept elsewhere still lead to it.
    Quorin_Commands::CmdInstantiateObjects instantiate(id, false, false, false);
    ASSERT_TRUE(instantiate.Do(&document));
    auto* loaded = dynamic_cast<Quorin::Molecule*>(database.GetOnlineObject(id, nullptr));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->CalculateMolFormula(), formula);
}

TEST_F(DocumentQueries, InstantiationReadsEveryTextFormatAndSkipsWhatDoesNotRead)
{
    const ObjectId readable[] = {Store("mol", Fixture("caffeine.mol")), Store("mol2", Fixture("caffeine.mol2")),
                                 Store("pdb", Fixture("caffeine.pdb"))};
    // The last one holds text that reads well as "mol", as the first readable entry shows. It
    // fails because of its format name alone.
    const ObjectId unreadable[] = {Store("mol", "garbage"), Store("qvx", "garbage"), Store("sdf", Fixture("caffeine.mol"))};
    std::vector<ObjectId> all(std::begin(readable), std::end(readable));
    all.insert(all.end(), std::begin(unreadable), std::end(unreadable));
    Quorin_Commands::CmdInstantiateObjects instantiate(Common::StdVector<ObjectId>(all), false, false, false);
    // The command succeeds although three of the six cannot be read: those stay unloaded and do
    // not hold up the others.
    ASSERT_TRUE(instantiate.Do(&document));
    for (const auto& id : readable)
        EXPECT_TRUE(database.GetOnlineObject(id, nullptr));
    for (const auto& id : unreadable)
        EXPECT_FALSE(database.GetOnlineObject(id, nullptr));
}

} // namespace
