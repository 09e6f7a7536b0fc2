#include "ModelFixture.h"

#include <QelModel/QelDataObject.h>
#include <QelModel/QelObject.h>

#include <AbstractModel/IObjectFactory.h>
#include <Common/Strings.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace QelTesting;
using AbstractModel::ObjectId;
using QelModel::QelObject;

// The class table's protein derives from the molecule.
constexpr Quorin::ClassType ProteinType = 6;

// Property lists hold pointers to values, so each value gets its own allocation. Copying the any
// keeps the type inside: Value(1) is read back with any_cast<int>.
boost::shared_ptr<boost::any> Value(const boost::any& value) { return boost::shared_ptr<boost::any>(new boost::any(value)); }

// Finds a property by name in a list.
const boost::any* Find(const QelObject::PropertyList& properties, const std::wstring& name)
{
    // The first match wins. The result points into the list and lives no longer than the list's
    // entry; a name listed with a null pointer gives null, just like a missing name.
    for (const auto& [key, value] : properties)
        if (key == name)
            return value.get();
    return nullptr;
}

// A proxy that reports its object inactive.
class InactiveProxy : public DataStorage::ProxyObject {
public:
    using ProxyObject::ProxyObject;
    bool IsActive() const override { return false; }
};

// A proxy that records the writes it is given and answers a fixed status.
class RecordingProxy : public DataStorage::ProxyObject {
public:
    // One recorded call. The value is left out, since the test looks at the name, the flags and
    // the notification only.
    struct Write {
        std::wstring name;
        AbstractModel::PropertyFlags flags;
        bool notify;
    };
    using ProxyObject::ProxyObject;
    AbstractModel::AssignmentStatus SetPropertyWithFlags(const std::wstring& name, const boost::any&,
                                                         AbstractModel::PropertyFlags flags, bool notify) override
    {
        writes.push_back({name, flags, notify});
        return AbstractModel::AssignmentFailed;
    }
    std::vector<Write> writes;
};

// The document comes first because the members after it are built from it, and the references to
// the database and the molecules point into what it owns. The model is held as a shared pointer
// and handed to most facades.
struct FacadeTest : ::testing::Test {
    boost::shared_ptr<Quorin::ChemDoc> document = MakeDocument();
    boost::shared_ptr<QelModel::QelDataObject> dataObject = QelModel::QelDataObject::Create(Common::URI(), document, 0);
    boost::shared_ptr<AbstractModel::IAbstractModel> model = document->GetAbstractModel();
    Quorin::DataModelPropertyDatabaseV1& database = document->GetDatabase();
    Quorin::Molecule& caffeine = LoadMolecule(*document, "caffeine.mol");
    Quorin::Object& conformation = *caffeine.AddChild(std::make_unique<Quorin::Conformation>());
    Quorin::Object& residue = *caffeine.AddChild(std::make_unique<Quorin::Residue>());
    const ObjectId root = document->GetTreeRootId();

    ObjectId IdOf(const Quorin::Object& object) const { return document->GetObjectId(object); }

    // A stored molecule that is not loaded and can be loaded from its text.
    ObjectId StoreCaffeine()
    {
        // Creating the object is what puts the record into the database, so the lookup that
        // follows can be dereferenced at once. The name, text and property are filled in
        // afterwards through that record.
        const auto id = model->GetObjectFactory(0, true)->CreateObject(L"Molecule", model->GetId())->GetId();
        auto& stored = *database.FindStored(id);
        stored.name = L"stored caffeine";
        stored.format = "mol";
        stored.data = BufferOf(FixtureText("caffeine.mol"));
        stored.properties[L"Origin"] = std::string("caffeine.mol");
        return id;
    }
};

TEST_F(FacadeTest, NullIdentifierHasNothing)
{
    const QelObject facade{ObjectId()};
    // The table works because the nine queries share one signature. Offline and online are both
    // false here, so neither can be taken as the negation of the other when the identifier is
    // null.
    bool (QelObject::*const queries[])() const = {
        &QelObject::IsOffline, &QelObject::IsOnline,     &QelObject::IsActive,
        &QelObject::IsSelected, &QelObject::IsSelectable, &QelObject::IsVisible,
        &QelObject::IsVisibilityLocked, &QelObject::HasChildren, &QelObject::HasOfflineChildren,
    };
    for (auto query : queries)
        EXPECT_FALSE((facade.*query)());
    EXPECT_TRUE(facade.GetParentId().IsNull());
    EXPECT_EQ(facade.GetChildCount(true), 0u);
    EXPECT_FALSE(facade.GetObject());
    // A null identifier matches the object number 0, in line with the static conversion below.
    EXPECT_TRUE(facade.CompareQelObjectId(0));
    EXPECT_EQ(QelObject::GetQelObjectId(ObjectId()), 0u);
}

TEST_F(FacadeTest, LoadedMoleculeAnswersFromTheDocument)
{
    const QelObject facade(&caffeine, model);
    EXPECT_EQ(facade.GetObjectId(), IdOf(caffeine));
    EXPECT_EQ(facade.GetQelObject(), &caffeine);
    EXPECT_TRUE(facade.CompareQelObjectId(caffeine.GetOID()));
    EXPECT_FALSE(facade.CompareQelObjectId(0));
    EXPECT_EQ(QelObject::GetQelObjectId(IdOf(caffeine)), caffeine.GetOID());
    EXPECT_TRUE(facade.IsOnline());
    EXPECT_FALSE(facade.IsOffline());
    EXPECT_EQ(facade.GetObject(), database.GetProxyObject(IdOf(caffeine), true));
    EXPECT_EQ(facade.GetType(), L"Molecule");

    caffeine.SetVisibility(false);
    caffeine.SetSelectable(false);
    EXPECT_FALSE(facade.IsVisible());
    EXPECT_FALSE(facade.IsSelectable());
    EXPECT_TRUE(facade.IsActive());

    caffeine.SetUserPropertyValue("Colour", std::string("red"));
    boost::any value;
    EXPECT_FALSE(facade.GetProperty(L"Shape", value));
    ASSERT_TRUE(facade.GetProperty(L"Colour", value));
    EXPECT_EQ(boost::any_cast<std::string>(value), "red");
}

TEST_F(FacadeTest, HierarchyOfALoadedMolecule)
{
    const QelObject facade(IdOf(caffeine), model);
    EXPECT_EQ(facade.GetParentId(), root);
    EXPECT_EQ(facade.GetChildIndex(true), 0u);
    EXPECT_EQ(facade.GetChildCount(true), 2u);
    EXPECT_EQ(facade.GetChildId(1, true), IdOf(residue));
    // With two children the valid indexes are 0 and 1. Index 2 gives the null identifier instead
    // of failing.
    EXPECT_TRUE(facade.GetChildId(2, true).IsNull());
    Common::StdVector<ObjectId> children;
    EXPECT_EQ(facade.GetChildren(children, false), 2u);
    EXPECT_EQ(children.GetAt(0), IdOf(conformation));

    EXPECT_TRUE(facade.HasChildren());
    // Both children are loaded, yet this query is true. The one for a selected offline child below
    // likewise reacts to the loaded conformation once it is selected.
    EXPECT_TRUE(facade.HasOfflineChildren());
    EXPECT_TRUE(facade.HasChild(Quorin::Conformation::classType));
    EXPECT_FALSE(facade.HasChild(Quorin::Molecule::classType));
    EXPECT_FALSE(facade.HasSelectedOfflineChild());
    static_cast<Quorin::TreeNode&>(conformation).SetSelected(true);
    EXPECT_TRUE(facade.HasSelectedOfflineChild());
    // The hierarchy queries must leave no lock behind on the database.
    EXPECT_FALSE(database.IsLocked());
}

TEST_F(FacadeTest, StoredMoleculeThatIsNotLoaded)
{
    const auto id = StoreCaffeine();
    // No model is passed, so everything below is answered from the identifier alone.
    QelObject facade(id);
    EXPECT_TRUE(facade.IsOffline());
    EXPECT_FALSE(facade.IsOnline());
    // A molecule that is not loaded reports children although its child count below is 0, so the
    // two answers cannot stand in for each other.
    EXPECT_TRUE(facade.HasChildren());
    EXPECT_FALSE(facade.GetQelObject());
    EXPECT_TRUE(facade.CompareQelObjectId(0));
    EXPECT_EQ(facade.GetParentId(), root);
    // The loaded caffeine has index 0 under the same root, so loaded and stored children are
    // counted in one sequence.
    EXPECT_EQ(facade.GetChildIndex(true), 1u);
    EXPECT_EQ(facade.GetChildCount(true), 0u);
    EXPECT_EQ(facade.GetName(), L"stored caffeine");

    // While the molecule is not loaded, its selection is read from the record, and the root's
    // query for a selected offline child sees it too.
    database.FindStored(id)->selected = true;
    EXPECT_TRUE(facade.IsSelected());
    EXPECT_TRUE(QelObject(root, model).HasSelectedOfflineChild());
    EXPECT_TRUE(QelObject(root, model).HasChild(Quorin::Molecule::classType));

    boost::shared_ptr<DataStorage::IProxyObject> inactive(new InactiveProxy(id));
    // The facade was made before this proxy was put in, and still answers through it: the proxy is
    // looked up when asked for, not kept from the start.
    database.TestSeamPutProxy(id, inactive);
    EXPECT_FALSE(facade.IsActive());

    boost::any text;
    EXPECT_TRUE(facade.GetProperty(L"Origin", text));
    EXPECT_FALSE(facade.GetProperty(L"Shape", text));
}

TEST_F(FacadeTest, ProxyReadsAnswerAStatusAndWritesCarryFlagsAndNotify)
{
    const auto id = StoreCaffeine();
    auto proxy = database.GetProxyObject(id, true);
    ASSERT_TRUE(proxy);
    // The 7 is there to show that a failed read leaves the caller's value alone.
    boost::any value = 7;
    EXPECT_EQ(proxy->GetProperty(L"Shape", value), AbstractModel::QueryNotFound);
    EXPECT_EQ(boost::any_cast<int>(value), 7);
    EXPECT_GT(proxy->SetPropertyWithFlags(L"Shape", std::wstring(L"round"), 6, true), 0);
    EXPECT_GT(proxy->GetProperty(L"Shape", value), 0);
    EXPECT_EQ(boost::any_cast<std::wstring>(value), L"round");

    // The facade writes with flags 6 and asks for notification.
    boost::shared_ptr<RecordingProxy> recording(new RecordingProxy(id));
    database.TestSeamPutProxy(id, recording);
    // The recording proxy answers each write with a failure, and the second write still arrives:
    // one refused property does not stop the rest of the list.
    QelObject(id, model).SetProperties({{L"Score", Value(1)}, {L"Rank", Value(2)}});
    ASSERT_EQ(recording->writes.size(), 2u);
    for (const auto& write : recording->writes) {
        EXPECT_EQ(write.flags, 6u);
        EXPECT_TRUE(write.notify);
    }
    EXPECT_EQ(recording->writes.back().name, L"Rank");
}

TEST_F(FacadeTest, SetPropertiesSkipsEmptyValuesAndKeepsTheOrder)
{
    const auto id = StoreCaffeine();
    const QelObject facade(id, model);
    // Score is given twice with an empty entry between. Written in order, the result is 2; the
    // reverse order would leave 1, and stopping at the empty entry would leave 1 as well.
    facade.SetProperties({{L"Score", Value(1)}, {L"Missing", nullptr}, {L"Score", Value(2)}});
    QelObject::PropertyList properties;
    facade.GetProperties(properties);
    ASSERT_TRUE(Find(properties, L"Score"));
    EXPECT_EQ(boost::any_cast<int>(*Find(properties, L"Score")), 2);
    EXPECT_FALSE(Find(properties, L"Missing"));
    // The property that was already in the record is listed beside the new one, so setting
    // properties adds to the record and does not replace its contents.
    EXPECT_TRUE(Find(properties, L"Origin"));
}

TEST_F(FacadeTest, InstantiatingLoadsTheStoredMolecule)
{
    const auto id = StoreCaffeine();
    QelObject facade(id, model);
    facade.InstantiateObject(false);
    EXPECT_TRUE(facade.IsOnline());
    EXPECT_FALSE(facade.IsOffline());
    // The loaded molecule takes the key of the stored identifier as its object number, which is
    // why the same facade goes on working after loading.
    EXPECT_EQ(facade.GetQelObjectId(), id.key);
    EXPECT_EQ(facade.GetParentId(), root);
}

TEST_F(FacadeTest, LoadedOfflineableObjectIsNamedByItsStoredName)
{
    const QelObject facade(&caffeine, model);
    std::wstring name = L"untouched";
    // Without a record the loaded molecule has no name to give, even from its label, and the
    // caller's string stays as it was. The residue, which cannot be offlined, is named by its
    // label in a later test.
    EXPECT_FALSE(facade.GetName(name));
    EXPECT_EQ(name, L"untouched");
    database.Store(IdOf(caffeine)).name = L"stored name";
    EXPECT_EQ(facade.GetName(), L"stored name");
}

TEST_F(FacadeTest, OffliningStoresTheMoleculeAndInstantiatingBringsItBack)
{
    auto& alanine = LoadMolecule(*document, "alanine.mol");
    // The label is copied first, because offlining takes the molecule out of the document and the
    // reference is not used after that.
    const auto label = Common::ToWString(alanine.GetLabel());
    QelObject facade(&alanine, model);
    facade.OfflineObject();
    EXPECT_TRUE(facade.IsOffline());
    EXPECT_FALSE(facade.IsOnline());
    // The record took its name from the label the molecule had when it was offlined.
    EXPECT_EQ(facade.GetName(), label);
    facade.InstantiateObject(false);
    EXPECT_TRUE(facade.IsOnline());
}

TEST_F(FacadeTest, UserPropertiesOfAnOfflinedTreeComeBackOnEveryRoad)
{
    auto& molecule = *Quorin::ImportMolecules(*document, FixtureText("caffeine.mol"), true).molecules.at(0);
    QelObject(molecule.GetChild(4), model).SetProperties({{L"Note", Value(std::wstring(L"checked"))}});
    QelObject(&molecule, model).SetProperties({{L"Score", Value(7)}});
    using Flags = Quorin::DataStorage::Flags;
    molecule.GetChild(4)->SetUserProperty("Secret",
                                          Quorin::DataStorage(2.5, Flags::Readable | Flags::Writable | Flags::Hidden));
    const auto id = IdOf(molecule);
    QelObject facade(&molecule, model);
    facade.OfflineObject();
    ASSERT_TRUE(facade.IsOffline());
    facade.InstantiateObject(false);
    ASSERT_TRUE(facade.IsOnline());
    const auto& loaded = static_cast<Quorin::TreeNode&>(*Quorin::Object::GetObjectA(id.key));
    const auto atom = IdOf(*loaded.GetChild(4));

    const struct {
        ObjectId id;
        const wchar_t* name;
        boost::any value;
        long listings;
    } cases[] = {{id, L"Score", 7, 1}, {atom, L"Note", std::wstring(L"checked"), 1}, {atom, L"Secret", 2.5, 0}};
    for (const auto& c : cases) {
        boost::any value;
        ASSERT_TRUE(QelObject(c.id, model).GetProperty(c.name, value)) << c.name;
        EXPECT_EQ(value.type(), c.value.type()) << c.name;
        const auto proxy = model->GetObjectFromId(c.id);
        ASSERT_TRUE(proxy) << c.name;
        boost::any proxied;
        EXPECT_EQ(proxy->GetProperty(c.name, proxied), AbstractModel::QueryFound) << c.name;
        EXPECT_EQ(proxied.type(), c.value.type()) << c.name;
        QelObject::PropertyList listed;
        QelObject(c.id, model).GetProperties(listed);
        EXPECT_EQ(std::count_if(listed.begin(), listed.end(), [&](const auto& p) { return p.first == c.name; }),
                  c.listings)
            << c.name << " is listed as it is found, unless hidden";
    }
}

TEST_F(FacadeTest, APropertyRemovedThroughTheProxyOfALoadedObjectStaysRemovedThroughARoundTrip)
{
    auto& molecule = *Quorin::ImportMolecules(*document, FixtureText("caffeine.mol"), true).molecules.at(0);
    const auto id = IdOf(molecule);
    const struct {
        const char* name;
        std::function<ObjectId()> holder;
    } cases[] = {
        {"the molecule", [&] { return id; }},
        {"an atom", [&] { return IdOf(*Quorin::Object::GetObjectA(id.key)->GetChild(4)); }},
    };
    for (const auto& c : cases) {
        QelObject(c.holder(), model).SetProperties({{L"Note", Value(std::wstring(L"checked"))}});
        EXPECT_EQ(model->GetObjectFromId(c.holder())->RemoveProperty(L"Note"), 1) << c.name;
        boost::any value;
        EXPECT_FALSE(QelObject(c.holder(), model).GetProperty(L"Note", value)) << c.name;
        EXPECT_NE(model->GetObjectFromId(c.holder())->GetProperty(L"Note", value), AbstractModel::QueryFound)
            << c.name;
        QelObject facade(id, model);
        facade.OfflineObject();
        ASSERT_TRUE(facade.IsOffline()) << c.name;
        facade.InstantiateObject(false);
        ASSERT_TRUE(facade.IsOnline()) << c.name;
        EXPECT_FALSE(QelObject(c.holder(), model).GetProperty(L"Note", value)) << c.name << " after the round trip";
    }
}

TEST_F(FacadeTest, IsAFollowsDerivationOnlyWhileLoaded)
{
    // The class type is given by number to a plain tree node, so derivation has to be found
    // through the class table and not through the C++ type.
    auto& protein = *document->GetTreeRoot()->AddChild(std::make_unique<Quorin::TreeNode>(ProteinType, true));
    const auto stored = model->GetObjectFactory(0, true)->CreateObject(L"Protein", model->GetId())->GetId();
    EXPECT_TRUE(QelObject(&protein, model).IsA(Quorin::Molecule::classType));
    // A stored object that is not loaded matches its exact class only; the step from protein to
    // molecule is not followed.
    EXPECT_FALSE(QelObject(stored, model).IsA(Quorin::Molecule::classType));
    EXPECT_TRUE(QelObject(stored, model).IsA(ProteinType));
}

TEST_F(FacadeTest, ObjectThatCannotBeOfflined)
{
    residue.SetLabel("ring");
    const QelObject facade(&residue, model);
    EXPECT_FALSE(facade.IsOffline());
    EXPECT_EQ(facade.GetName(), L"ring");
    EXPECT_EQ(facade.GetReadableType(), L"Residue");
    // Here the answer depends on real children: false without one, true as soon as one is added,
    // unlike the stored molecule above.
    EXPECT_FALSE(facade.HasChildren());
    static_cast<Quorin::TreeNode&>(residue).AddChild(std::make_unique<Quorin::Object>(4, false));
    EXPECT_TRUE(facade.HasChildren());

    // Its proxy keeps the properties in the data storage: those set through
    // the facade are listed, others are not.
    facade.SetProperties({{L"Score", Value(3)}});
    // The flags 0x16 are 0x10 plus the 6 that the facade writes with. The additional bit is enough
    // to keep the property out of the list, and so is a write without flags.
    facade.GetObject()->SetPropertyWithFlags(L"Hidden", 1, 0x16, true);
    facade.GetObject()->SetProperty(L"Plain", 1);
    QelObject::PropertyList properties;
    facade.GetProperties(properties);
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_EQ(properties.front().first, L"Score");
}

TEST_F(FacadeTest, AWriteThroughTheProxyOfALoadedMoleculeReadsBackThroughBothRoads)
{
    const auto id = IdOf(caffeine);
    // The molecule starts without a record, so the one found after the write was made by that
    // write.
    ASSERT_FALSE(database.FindStored(id));
    QelObject facade(&caffeine, model);
    const auto proxy = facade.GetObject();
    ASSERT_TRUE(proxy);

    EXPECT_GT(proxy->SetProperty(L"Score", 3), 0);
    ASSERT_TRUE(database.FindStored(id));
    boost::any value;
    ASSERT_GT(proxy->GetProperty(L"Score", value), 0);
    EXPECT_EQ(boost::any_cast<int>(value), 3);
    // The same write also reaches the loaded molecule as a user property, so record and molecule
    // agree.
    ASSERT_TRUE(caffeine.GetUserPropertyValue("Score", value));
    EXPECT_EQ(boost::any_cast<int>(value), 3);
    ASSERT_TRUE(facade.GetProperty(L"Score", value));
    EXPECT_EQ(boost::any_cast<int>(value), 3);

    // The record does not make the molecule offline, nor list it twice.
    EXPECT_TRUE(facade.IsOnline());
    EXPECT_FALSE(facade.IsOffline());
    const auto* rootChildren = database.GetHierarchyTable()->GetConstChildTable(
        root, AbstractModelDatabase::HierarchicalPropertyTableV1::Offlineable);
    ASSERT_TRUE(rootChildren);
    // Caffeine is the only molecule under the root. A second entry would mean that the new record
    // had been listed beside the loaded object.
    EXPECT_EQ(rootChildren->GetSize(), 1u);

    // Offlining keeps what was written.
    facade.OfflineObject();
    EXPECT_TRUE(facade.IsOffline());
    // The proxy is asked for again after offlining, and the value now has to come from the record.
    ASSERT_GT(facade.GetObject()->GetProperty(L"Score", value), 0);
    EXPECT_EQ(boost::any_cast<int>(value), 3);
}

TEST_F(FacadeTest, IntrinsicNamesOfALoadedMoleculeAreWrittenToItsRecordOnly)
{
    const auto proxy = QelObject(&caffeine, model).GetObject();
    // A calculated figure also becomes the molecule's user property, which is
    // where the tables' cells compare their values with the stored ones.
    const struct {
        const wchar_t* name;
        unsigned int flags;
        bool userProperty;
    } cases[] = {{L"Molecular Weight", 10, true}, {L"Net Partial Charge", 10, true}, {L"Name", 0, false},
                 {L"Color", 6, false}};
    // The first write creates the record, so it is looked up after each write. It must hold the
    // value and the flags exactly as given, while the molecule's user property appears only for
    // the two names written with flags 10.
    for (const auto& c : cases) {
        EXPECT_GT(proxy->SetPropertyWithFlags(c.name, 1.5, c.flags, true), 0) << c.name;
        const auto& record = *database.FindStored(IdOf(caffeine));
        EXPECT_EQ(boost::any_cast<double>(record.properties.at(c.name)), 1.5) << c.name;
        EXPECT_EQ(record.propertyFlags.at(c.name), c.flags) << c.name;
        boost::any value;
        EXPECT_EQ(caffeine.GetUserPropertyValue(Common::ToSString(c.name), value), c.userProperty) << c.name;
    }

    // For the conformation a plain write without flags is enough to make the same name a user
    // property.
    EXPECT_GT(QelObject(&conformation, model).GetObject()->SetProperty(L"Molecular Weight", 2.5), 0);
    boost::any value;
    EXPECT_TRUE(conformation.GetUserPropertyValue("Molecular Weight", value));
}

TEST_F(FacadeTest, AProxyOfAnObjectNeitherLoadedNorStoredWritesNothing)
{
    // The model and the class are real and only the key is unused, so the write can fail only
    // because no such object exists.
    const ObjectId unknown{model->GetId(), Quorin::Molecule::classType, 0x80FFFFF0u};
    const auto proxy = model->GetObjectFactory(1, true)->CreateProxyObject(unknown);
    // The factory makes a proxy without asking whether the object exists. The write then answers
    // 0, where a successful one is positive, and creates no record.
    EXPECT_EQ(proxy->SetProperty(L"Score", 3), 0);
    EXPECT_FALSE(database.FindStored(unknown));
}

// The fixture is not used here, since it would keep a document alive. The facade is built on a
// loaded molecule, and then both the data object and the document are let go before it is asked
// anything.
TEST(Facade, OutlivingItsDocumentAnswersAsWithoutDatabase)
{
    auto document = MakeDocument();
    auto dataObject = QelModel::QelDataObject::Create(Common::URI(), document, 0);
    auto& molecule = LoadMolecule(*document, "caffeine.mol");
    QelObject facade(&molecule, document->GetAbstractModel());
    const auto id = facade.GetObjectId();
    dataObject.reset();
    document.reset();

    EXPECT_EQ(facade.GetObjectId(), id);
    // Unlike the null identifier, a real one whose document has gone counts as offline.
    EXPECT_TRUE(facade.IsOffline());
    EXPECT_FALSE(facade.IsOnline());
    EXPECT_FALSE(facade.IsVisible());
    EXPECT_FALSE(facade.GetObject());
    EXPECT_TRUE(facade.GetParentId().IsNull());
    EXPECT_EQ(facade.GetChildCount(true), 0u);
    EXPECT_FALSE(facade.HasOfflineChildren());
    EXPECT_TRUE(facade.GetName().empty());
    Common::StdVector<ObjectId> children;
    children.Append(id);
    // The list already holds one entry, and 1 is returned: the result counts what is in the list,
    // and the call neither clears nor extends it.
    EXPECT_EQ(facade.GetChildren(children, true), 1u);
    QelObject::PropertyList properties;
    facade.GetProperties(properties);
    EXPECT_TRUE(properties.empty());
    // Without a document both calls have nothing to act on and must return without throwing.
    facade.InstantiateObject(false);
    facade.OfflineObject();
}

} // namespace
