/*
 * Tests the object factories of a model and the proxies that stand for its objects. A factory is
 * chosen by a kind number, and a proxy is found by object id through a factory, the model or the
 * database. The proxy answers from the loaded molecule when there is one and from the stored
 * record otherwise, so the tests change one of these sources and read the result through the
 * proxy. The fixture gives each test a new document, so stored objects do not carry over.
 */
#include "ModelFixture.h"

#include <AbstractModel/IObjectFactory.h>
#include <Common/Exception.h>
#include <DataStorage/DataStoragePropertyDatabaseV1.h>

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace QelTesting;
using AbstractModel::ObjectId;

struct FactoryTest : ::testing::Test {
    // Must stay the first member: members are initialized in the order of declaration, and the two
    // references below are taken from this document, which also keeps their targets alive.
    boost::shared_ptr<Quorin::ChemDoc> document = MakeDocument();
    AbstractModel::IAbstractModelPrivate& model = ModelOf(*document);
    Quorin::DataModelPropertyDatabaseV1& database = document->GetDatabase();

    boost::shared_ptr<DataStorage::IProxyObject> ProxyOf(const ObjectId& id)
    {
        return database.GetProxyObject(id, true);
    }
};

TEST_F(FactoryTest, KindsChooseTheFactory)
{
    auto offline = model.GetObjectFactory(0, true);
    auto online = model.GetObjectFactory(1, true);
    auto plain = model.GetObjectFactory(2, true);
    EXPECT_NE(offline, online);
    EXPECT_NE(plain, online);
    // Kinds outside 0 to 2 get the factory of kind 1 and not null, even when the object is
    // required.
    EXPECT_EQ(model.GetObjectFactory(3, true), online);
    EXPECT_EQ(model.GetObjectFactory(99, true), online);
    // Only the offline factory creates objects. The other two return null without throwing, so a
    // caller has to test the result.
    EXPECT_FALSE(plain->CreateObject(L"Molecule", model.GetId()));
    EXPECT_FALSE(online->CreateObject(L"Molecule", model.GetId()));
}

TEST_F(FactoryTest, ProxiesAreNewEachTimeButFoundOnce)
{
    auto factory = model.GetObjectFactory(2, true);
    const auto root = document->GetTreeRootId();
    // Both temporaries live until the end of the full expression, so the second proxy cannot reuse
    // the address of the first and look equal.
    EXPECT_NE(factory->CreateProxyObject(root), factory->CreateProxyObject(root));
    auto found = factory->FindProxyObject(root);
    ASSERT_TRUE(found);
    EXPECT_EQ(factory->FindProxyObject(root), found);
    EXPECT_FALSE(factory->FindProxyObject(ObjectId{0xFFFE, 1, 1}));
    EXPECT_EQ(model.GetObjectFromId(root), found);
}

TEST_F(FactoryTest, OfflineFactoryStoresANewObjectUnderTheWriteLock)
{
    // The class name is matched without regard to case: the proxy below reports "Molecule".
    auto proxy = model.GetObjectFactory(0, true)->CreateObject(L"MOLECULE", model.GetId());
    ASSERT_TRUE(proxy);
    const auto id = proxy->GetId();
    EXPECT_EQ(id.model, model.GetId());
    EXPECT_EQ(id.classType, Quorin::Molecule::classType);
    EXPECT_TRUE(id.IsOfflineable());
    EXPECT_TRUE(database.FindStored(id));
    // Checks both ends of the lock: the state table was written while it was held, and it was
    // released before CreateObject returned.
    EXPECT_TRUE(database.GetObjectStateTable().WasWrittenUnderLock());
    EXPECT_FALSE(database.IsLocked());
    EXPECT_FALSE(proxy->IsOnline());
    EXPECT_EQ(proxy->GetType(), L"Molecule");
}

TEST_F(FactoryTest, OfflineFactoryRefusesUnknownTypesAndModels)
{
    auto factory = model.GetObjectFactory(0, true);
    const auto storedBefore = database.GetStoredObjects().size();
    EXPECT_THROW(factory->CreateObject(L"NoSuchClass", model.GetId()), Common::Exception);
    try {
        factory->CreateObject(L"Molecule", 0xFFFE);
        ADD_FAILURE() << "a model without database made an object";
    } catch (const Common::Exception& error) {
        EXPECT_EQ(error.GetCode(), 0x1100001u);
    }
    // Compared after both failures, so neither an unknown class nor an unknown model may leave a
    // half-made object behind.
    EXPECT_EQ(database.GetStoredObjects().size(), storedBefore);
}

TEST_F(FactoryTest, OnlineProxyAnswersFromTheLoadedMolecule)
{
    auto& molecule = LoadMolecule(*document, "caffeine.mol");
    // Selected and locked are set to true but visible to false, so a proxy that read one flag in
    // place of another would be noticed.
    molecule.SetSelected(true);
    molecule.SetVisibilityLocked(true);
    molecule.SetVisibility(false);
    auto proxy = ProxyOf(document->GetObjectId(molecule));
    ASSERT_TRUE(proxy);
    EXPECT_TRUE(proxy->IsOnline());
    EXPECT_EQ(proxy->GetType(), L"Molecule");
    EXPECT_TRUE(proxy->IsActive());
    EXPECT_TRUE(proxy->IsSelected());
    EXPECT_TRUE(proxy->IsSelectable());
    EXPECT_FALSE(proxy->IsVisible());
    EXPECT_TRUE(proxy->IsVisibilityLocked());
}

TEST_F(FactoryTest, OfflineProxyAnswersFromTheStoredData)
{
    const ObjectId id = database.CreateObjectAsDefaultNew(nullptr, Quorin::Molecule::classType, true);
    // A reference to the record itself, so the changes below reach the database without a loaded
    // molecule or a call to store them.
    auto& stored = *database.FindStored(id);
    stored.selected = true;
    stored.visible = false;
    auto proxy = ProxyOf(id);
    ASSERT_TRUE(proxy);
    EXPECT_FALSE(proxy->IsOnline());
    EXPECT_TRUE(proxy->IsActive());
    EXPECT_TRUE(proxy->IsSelected());
    EXPECT_FALSE(proxy->IsVisible());
    EXPECT_FALSE(proxy->IsVisibilityLocked());
    EXPECT_EQ(proxy->GetType(), L"Molecule"); // as an online molecule's
}

TEST_F(FactoryTest, ProxyOfADeletedObjectSaysSo)
{
    auto& molecule = LoadMolecule(*document, "caffeine.mol");
    molecule.SetSelected(true);
    // Fetched before the deletion and kept across it. The molecule was selected, so the false
    // below shows that the proxy looks the object up again and does not repeat an earlier answer.
    auto proxy = ProxyOf(document->GetObjectId(molecule));
    document->DeleteObject(&molecule);
    EXPECT_EQ(proxy->GetType(), L"<Deleted object");
    EXPECT_FALSE(proxy->IsActive());
    EXPECT_FALSE(proxy->IsSelected());
    EXPECT_FALSE(proxy->IsSelectable());
    EXPECT_FALSE(proxy->IsVisibilityLocked());
    EXPECT_FALSE(proxy->IsVisible()); // from the online object, which is gone
}

TEST_F(FactoryTest, SetOnlineForcesOnlineAndTellsTheMolecule)
{
    auto& molecule = LoadMolecule(*document, "caffeine.mol");
    auto proxy = ProxyOf(document->GetObjectId(molecule));
    // The argument does not decide the state: after false the proxy is still online, yet the
    // molecule gets exactly one notice.
    proxy->SetOnline(false);
    EXPECT_TRUE(proxy->IsOnline());
    EXPECT_EQ(molecule.GetOfflineableNotices(), 1);
}

TEST_F(FactoryTest, StoredPropertiesOfAMoleculeEndWithItsEightFigures)
{
    auto& molecule = LoadMolecule(*document, "caffeine.mol");
    const auto id = document->GetObjectId(molecule);
    // 1.0 is far from the calculated weight, so the two entries of the same name can be told
    // apart: the stored one comes first, at index 0, and the calculated 194.19 at index 1. One
    // stored and eight calculated make the 9 expected below.
    database.Store(id).properties[L"Molecular Weight"] = 1.0; // listed twice, as stored
    DataStorage::PropertyList properties;
    ProxyOf(id)->GetPropertiesToStore(properties);

    ASSERT_EQ(properties.size(), 9u);
    const std::vector<std::wstring> names = {L"Molecular Weight", L"Molecular Weight", L"Exact Mol. Weight",
                                             L"Molecular Volume", L"Net Formal Charge", L"Net Partial Charge",
                                             L"Molecular Formula", L"Molecular Composition", L"Number of Atoms"};
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(properties[i].first, names[i]);
    // any_cast throws when the held type differs, so these lines also fix the types: float for the
    // weight, int for the atom count and double for the formal charge.
    EXPECT_NEAR(boost::any_cast<float>(*properties[1].second), 194.19f, 0.01f);
    EXPECT_EQ(boost::any_cast<std::string>(*properties[6].second), "C8H10N4O2");
    EXPECT_EQ(boost::any_cast<int>(*properties[8].second), molecule.CalculateNumberAtoms());
    EXPECT_DOUBLE_EQ(boost::any_cast<double>(*properties[4].second), 0.0);
}

TEST_F(FactoryTest, StoredPropertiesOfAnOfflineObjectAreOnlyTheStoredOnes)
{
    const ObjectId id = database.CreateObjectAsDefaultNew(nullptr, Quorin::Molecule::classType, true);
    database.FindStored(id)->properties[L"Note"] = std::string("kept");
    DataStorage::PropertyList properties;
    ProxyOf(id)->GetPropertiesToStore(properties);
    // The eight figures are missing although the class is Molecule, because they are calculated
    // from a loaded molecule and this object has only its record.
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_EQ(properties[0].first, L"Note");
}

} // namespace
