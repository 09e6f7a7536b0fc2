/*
 * Follows requests made to a model until they become commands, and follows object notifications
 * until they reach clients and listeners. Commands go to the delegate set on the data object, or
 * else to the document, which records what it is offered; the tests read one record or the other.
 * Requests name objects by identifier, and the model sorts loaded, merely stored, deleted and
 * unknown ones before it runs anything. The last two tests begin at the signal and notification
 * side and show two outcomes: clients are told, or an instantiate command runs.
 */
#include "ModelFixture.h"

#include <QelModel/IModelHelper.h>
#include <QelModel/QelDataObject.h>

#include <Common/Exception.h>
#include <DataStorage/DataStorageManager.h>
#include <Quorin/QelSignalBroadcaster.h>
#include <Quorin_Commands/ObjectCommands.h>

#include <gtest/gtest.h>

#include <GraphMol/ROMol.h>

namespace {

using namespace QelTesting;
using AbstractModel::ObjectId;
using Quorin_Commands::CmdInstantiateObjects;

// Plays the delegate. It stores a command's name followed by the flags that were set, so comparing
// one string checks both, and it reports success without running the command.
struct RecordingHelper : QelModel::IModelHelper {
    std::vector<std::string> commands;
    std::vector<long> clientCodes;
    bool ExecuteCommand(Quorin::Command& command, bool first, bool second) override
    {
        commands.push_back(std::string(command.GetName()) + (first ? " first" : "") + (second ? " second" : ""));
        return true;
    }
    void UpdateClients(long code, long, const boost::any&) override { clientCodes.push_back(code); }
};

// Keeps addresses instead of contents, so a test can tell that the very same list was passed on.
// The pointers are meant for comparison and may outlive their lists. The has_slots base
// disconnects the listener on destruction, so one that is local to a test does not stay attached
// to the global broadcaster.
struct BroadcastListener : sigslot::has_slots<> {
    std::vector<const Common::VectorInterface<ObjectId>*> lists;
    void On(const Common::VectorInterface<ObjectId>& ids) { lists.push_back(&ids); }
};

// The document comes first because the other two members are initialised from it. Creating the
// data object also makes the model watch the document; without it, commands have no document to go
// to.
struct ModelRequests : ::testing::Test {
    boost::shared_ptr<Quorin::ChemDoc> document = MakeDocument();
    boost::shared_ptr<QelModel::QelDataObject> dataObject = QelModel::QelDataObject::Create(Common::URI(), document, 0);
    AbstractModel::IAbstractModelPrivate& model = ModelOf(*document);

    ModelRequests() { document->TestSeamRecordCommands(true); }

    ObjectId Load(const std::string& fixture) { return document->GetObjectId(LoadMolecule(*document, fixture)); }
    // Makes a molecule that exists in the database but is not loaded. With text it also gets
    // molfile data, which it needs if the test expects it to be instantiated.
    ObjectId Store(bool withText)
    {
        auto id = document->GetDatabase().CreateObjectAsDefaultNew(nullptr, Quorin::Molecule::classType, true);
        if (withText) {
            auto& stored = *document->GetDatabase().FindStored(id);
            stored.format = "mol";
            stored.data = BufferOf(FixtureText("caffeine.mol"));
        }
        return id;
    }
    const auto& Offered() const { return document->TestSeamOfferedCommands(); }
    template <class T>
    const T* LastOffered() const
    {
        // Null means either that no command was offered or that the latest one has another type,
        // so a single assertion covers both.
        return Offered().empty() ? nullptr : dynamic_cast<const T*>(Offered().back().get());
    }
    Quorin::TreeNode& Node(const ObjectId& id) const
    {
        // The identifier must name a loaded object that is a tree node: the pointer is
        // dereferenced without a check, and the reference cast throws for other types.
        return dynamic_cast<Quorin::TreeNode&>(*Quorin::Object::GetObjectA(id.key));
    }
};

TEST_F(ModelRequests, CollectOnlyLoadedObjects)
{
    const auto loaded = Load("caffeine.mol");
    const auto stored = Store(false);
    const auto deleted = Load("alanine.mol");
    auto deletedProxy = model.GetObjectFromId(deleted); // keeps the proxy alive
    // The proxy held above survives the deletion, so the identifier still resolves, but to no live
    // object. That differs from an unknown identifier, which makes the request throw.
    document->DeleteObject(Quorin::Object::GetObjectA(deleted.key));

    const struct {
        const char* name;
        std::vector<ObjectId> ids;
        // A selection that ends up with no loaded object still runs a command: it clears the
        // current selection.
        const char* selectCommand; // the command a selection runs
        // -1 means that hiding runs no command at all, unlike selecting, since there is nothing to
        // clear.
        int hidden;                // objects a hide request names
    } cases[] = {
        {"empty", {}, "UnSelectAll", -1},
        {"stored only", {stored}, "UnSelectAll", -1},
        {"deleted, object number 0", {deleted}, "UnSelectAll", -1},
        {"mixed", {stored, loaded, deleted}, "Select", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = Offered().size();
        model.SelectObjects(c.ids, true);
        // Asserted, because back() on an empty record would be undefined and the fixed index used
        // after the loop relies on one command per selection.
        ASSERT_EQ(Offered().size(), before + 1);
        EXPECT_EQ(std::string(Offered().back()->GetName()), c.selectCommand);

        model.HideObjects(c.ids, false);
        if (c.hidden < 0) {
            EXPECT_EQ(Offered().size(), before + 1);
            continue;
        }
        auto* hide = LastOffered<Quorin_Commands::CmdInVisible>();
        ASSERT_TRUE(hide);
        // Of the three identifiers in the mixed case, just the loaded molecule reaches the
        // command.
        ASSERT_EQ(hide->GetObjects().GetSize(), c.hidden);
        EXPECT_EQ(hide->GetObjects()[0].oid, loaded.key);
        EXPECT_FALSE(Node(loaded).IsVisible());
        model.ShowObjects(c.ids, true);
        EXPECT_TRUE(LastOffered<Quorin_Commands::CmdVisible>());
        EXPECT_TRUE(Node(loaded).IsVisible());
    }
    // The first three cases offer one command each, at indices 0 to 2, because their hide requests
    // offer none. The mixed case then adds select at 3, hide at 4 and show at 5.
    auto* select = dynamic_cast<const Quorin_Commands::CmdSelect*>(Offered()[3].get()); // the mixed request's
    ASSERT_TRUE(select);
    EXPECT_TRUE(select->GetFlag());
    EXPECT_FALSE(select->GetNotify());
    EXPECT_TRUE(Node(loaded).IsSelected());
}

TEST_F(ModelRequests, DeselectRunsNothing)
{
    // The molecule is loaded and valid, so the empty record is not due to a rejected identifier.
    model.DeselectObjects({Load("caffeine.mol")}, true);
    EXPECT_TRUE(Offered().empty());
}

TEST_F(ModelRequests, BadIdentifiersRunNothing)
{
    const auto loaded = Load("caffeine.mol");
    // The database is given a proxy for this key directly, so the identifier resolves, but to a
    // bare ProxyObject. It is refused with a different code from an identifier that resolves to
    // nothing.
    const ObjectId foreign{model.GetId(), Quorin::Molecule::classType, 0x80FFFFF0u};
    boost::shared_ptr<DataStorage::IProxyObject> notOurs(new DataStorage::ProxyObject(foreign));
    document->GetDatabase().TestSeamPutProxy(foreign, notOurs);

    // A good identifier stands first in all cases, so a request that acted on it before checking
    // the rest would leave a command in the record.
    const struct {
        std::vector<ObjectId> ids;
        std::uint32_t code;
    } cases[] = {
        {{loaded, ObjectId()}, 0x1100001},                          // a null identifier names no object
        {{loaded, ObjectId{model.GetId(), 2, 0x80FFFFFFu}}, 0x1100001},
        {{loaded, foreign}, 0x1110008},
    };
    for (const auto& c : cases) {
        // The three requests share one signature, so pointers to members run them all against the
        // three cases: nine calls, and nine exceptions expected.
        for (auto request : {&AbstractModel::IAbstractModel::SelectObjects, &AbstractModel::IAbstractModel::HideObjects,
                             &AbstractModel::IAbstractModel::ShowObjects}) {
            try {
                (model.*request)(c.ids, false);
                // Reached when nothing was thrown; the failure is noted and the remaining
                // combinations still run.
                ADD_FAILURE() << "request ran";
            } catch (const Common::Exception& error) {
                EXPECT_EQ(error.GetCode(), c.code);
            }
        }
    }
    EXPECT_TRUE(Offered().empty());
}

TEST_F(ModelRequests, InstantiateObjectLoadsAStoredMolecule)
{
    const auto stored = Store(true);
    model.InstantiateObject(stored, true);
    auto* command = LastOffered<CmdInstantiateObjects>();
    ASSERT_TRUE(command);
    EXPECT_EQ(command->GetIds(), std::vector<ObjectId>{stored});
    // A direct request sets the first flag and not the second. NotifyObjectsInstantiated, tested
    // below, does the reverse.
    EXPECT_TRUE(command->GetFlag());
    EXPECT_FALSE(command->GetSecondFlag());
    EXPECT_FALSE(command->GetDontFitView());
    // Stored objects have no calculated properties, so a value here proves that the command was
    // carried out and not just recorded.
    EXPECT_TRUE(model.CalculateProperty(stored, 0x110000B)); // now a loaded molecule
}

TEST_F(ModelRequests, ADelegateReceivesEveryCommandAndNotification)
{
    auto helper = boost::make_shared<RecordingHelper>();
    dataObject->SetModelHelper(helper);
    model.SelectObjects({}, false);
    // No molfile text is needed, because the delegate records the command and does not instantiate
    // anything.
    model.InstantiateObject(Store(false), false);
    EXPECT_EQ(helper->commands, (std::vector<std::string>{"UnSelectAll second", "InstantiateObjects second"}));
    // The delegate replaces the document as receiver; a command does not go to both.
    EXPECT_TRUE(Offered().empty());

    // The model implements the helper interface itself and passes calls on to the delegate, here a
    // client update with code 7.
    auto& asHelper = dynamic_cast<QelModel::IModelHelper&>(model);
    asHelper.UpdateClients(7, 0, boost::any());
    EXPECT_EQ(helper->clientCodes, std::vector<long>{7});

    // A null helper removes the delegate, and the next command goes to the document again.
    dataObject->SetModelHelper(nullptr);
    model.SelectObjects({}, false);
    EXPECT_EQ(Offered().size(), 1u);
}

TEST_F(ModelRequests, WithoutDelegateOrDocumentNoCommandRuns)
{
    auto& asHelper = dynamic_cast<QelModel::IModelHelper&>(model);
    Quorin_Commands::CmdUnSelectAll command;
    // The result is the document's own answer: true here, and false once it is told to refuse.
    EXPECT_TRUE(asHelper.ExecuteCommand(command, false, true));
    document->TestSeamRefuseCommands(true);
    EXPECT_FALSE(asHelper.ExecuteCommand(command, false, true));

    auto unwatched = MakeDocument(); // no document object: the model watches no document
    unwatched->TestSeamRecordCommands(true);
    auto& unwatchedHelper = dynamic_cast<QelModel::IModelHelper&>(ModelOf(*unwatched));
    EXPECT_FALSE(unwatchedHelper.ExecuteCommand(command, false, true));
    EXPECT_TRUE(unwatched->TestSeamOfferedCommands().empty());
}

TEST_F(ModelRequests, RequestedObjectsReachTheClientsOnceAndAreBroadcast)
{
    auto helper = boost::make_shared<RecordingHelper>();
    dataObject->SetModelHelper(helper);
    BroadcastListener listener;
    Quorin::QelSignalBroadcaster::GetGlobalBroadcaster()->SigObjectsAvailable.connect(&listener, &BroadcastListener::On);
    auto& manager = dynamic_cast<DataStorage::DataStorageManager&>(*model.GetDataStorageManagerPrivate(true));
    // Holding deliveries separates the request from its completion, so the test can see that
    // clients hear nothing until the objects arrive.
    manager.TestSeamHoldDeliveries(true);

    // The signal takes a shared pointer, and the raw pointer is compared later to show that the
    // broadcast passes on this list and not a copy.
    boost::shared_ptr<Common::VectorInterface<ObjectId>> ids(new Common::StdVector<ObjectId>(std::vector<ObjectId>{Store(true)}));
    Quorin::QelSignalBroadcaster::GetGlobalBroadcaster()->SigObjectsRequested(document->GetTreeRootId(), ids, false);
    EXPECT_TRUE(helper->clientCodes.empty());
    manager.TestSeamReleaseDeliveries();

    // One entry means that the clients were told once. No command accompanies it, since this path
    // ends in a notification instead of an instantiation.
    EXPECT_EQ(helper->clientCodes, std::vector<long>{-2130706429L});
    EXPECT_TRUE(helper->commands.empty());
    EXPECT_EQ(listener.lists, std::vector<const Common::VectorInterface<ObjectId>*>{ids.get()});
    // No tracking of these identifiers is left after the delivery, so a later notification about
    // them would count as untracked.
    EXPECT_FALSE(Quorin::InstantiationTracker().CheckTrackingInstances(*ids));
}

TEST_F(ModelRequests, UntrackedObjectsAreInstantiatedWithTheOneShotFlag)
{
    BroadcastListener listener;
    Quorin::QelSignalBroadcaster::GetGlobalBroadcaster()->SigObjectsAvailable.connect(&listener, &BroadcastListener::On);
    const struct {
        const char* name;
        // Just a bool holding true turns the option on; an absent value or one of another type
        // counts as false.
        boost::any flag;
        bool dontFitView;
    } cases[] = {
        {"true", true, true},
        {"absent", boost::any(), false},
        {"not a bool", std::string("yes"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.flag.empty())
            dataObject->SetProperty(L"DontFitView", c.flag);
        Common::StdVector<ObjectId> ids(std::vector<ObjectId>{Store(true)});
        model.NotifyObjectsInstantiated(ids);

        auto* command = LastOffered<CmdInstantiateObjects>();
        ASSERT_TRUE(command);
        EXPECT_EQ(command->GetDontFitView(), c.dontFitView);
        EXPECT_FALSE(command->GetFlag());
        EXPECT_TRUE(command->GetSecondFlag());
        // The property is used up by one notification, whatever its type. Otherwise the "true" of
        // the first case would leak into the "absent" case, which sets nothing.
        EXPECT_TRUE(dataObject->GetProperty(L"DontFitView").empty());
        // The address is compared while ids is alive; after the loop just the number of entries is
        // used, because the lists are gone by then.
        EXPECT_EQ(listener.lists.back(), &ids);
        EXPECT_TRUE(model.CalculateProperty(ids.GetAt(0), 0x110000B));
    }
    EXPECT_EQ(listener.lists.size(), 3u);
}

} // namespace
