/*
 * Asks a model about its objects: calculated values, type names, property names and lookup by a
 * property's value. Tests start from a new document with one loaded caffeine molecule and pass its
 * identifier to the model. Objects created straight in the database serve as the contrast, since
 * they have an identifier and a class type but are not loaded.
 */
#include "ModelFixture.h"

#include <AbstractModel/ILookupObjectByProperty.h>

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

using namespace QelTesting;
using AbstractModel::ObjectId;

// Members are initialised in the order of declaration, and the three below document all use it, so
// document has to stay first.
struct ModelQueries : ::testing::Test {
    boost::shared_ptr<Quorin::ChemDoc> document = MakeDocument();
    // This is a plain reference that keeps nothing alive; a test that resets document must hold
    // the model through a shared pointer of its own.
    AbstractModel::IAbstractModelPrivate& model = ModelOf(*document);
    Quorin::Molecule& caffeine = LoadMolecule(*document, "caffeine.mol");
    ObjectId caffeineId = document->GetObjectId(caffeine);
};

TEST_F(ModelQueries, EachCalculatedPropertyHoldsItsOwnType)
{
    const struct {
        std::uint32_t id;
        const std::type_info& type;
    } cases[] = {
        {0x110000B, typeid(int)},    {0x110000C, typeid(std::string)}, {0x110000D, typeid(std::string)},
        {0x110000E, typeid(double)}, {0x110000F, typeid(float)},       {0x1100010, typeid(double)},
        {0x110001D, typeid(double)}, {0x110001E, typeid(double)},
    };
    for (const auto& c : cases) {
        auto value = model.CalculateProperty(caffeineId, c.id);
        // The value is dereferenced next, so a missing one has to end the test here.
        ASSERT_TRUE(value) << std::hex << c.id;
        EXPECT_EQ(value->type(), c.type) << std::hex << c.id;
    }
    EXPECT_EQ(boost::any_cast<std::string>(*model.CalculateProperty(caffeineId, 0x110000D)), "C8H10N4O2");
    // The tolerance is narrow enough to tell the monoisotopic mass, 194.0804, from the average
    // molecular weight of about 194.19.
    EXPECT_NEAR(boost::any_cast<double>(*model.CalculateProperty(caffeineId, 0x1100010)), 194.0804, 1e-3);
}

TEST_F(ModelQueries, OtherIdentifiersAndObjectsHaveNoCalculatedProperties)
{
    // These identifiers lie between or beside the calculated ones, so a plain range check from
    // 0x110000B to 0x110001E would wrongly accept the first three.
    for (std::uint32_t id : {0x1100015u, 0x1100011u, 0x110001Cu, 0u})
        EXPECT_FALSE(model.CalculateProperty(caffeineId, id)) << std::hex << id;
    // The class type is right but the molecule is not loaded, so there is nothing to calculate
    // from. The tree root below is the opposite case: present in the document, but no molecule.
    const auto stored = document->GetDatabase().CreateObjectAsDefaultNew(nullptr, Quorin::Molecule::classType, true);
    EXPECT_FALSE(model.CalculateProperty(stored, 0x110000B));
    EXPECT_FALSE(model.CalculateProperty(document->GetTreeRootId(), 0x110000B));
}

TEST_F(ModelQueries, AllPropertiesComeInTheirOrder)
{
    std::vector<std::pair<std::wstring, boost::shared_ptr<boost::any>>> properties;
    model.CalculateAllProperties(caffeineId, properties);
    std::vector<std::wstring> names;
    for (const auto& property : properties)
        names.push_back(property.first);
    // This order is the model's own and differs from the one in which the property dictionary
    // registers the same eight names.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Molecular Weight", L"Exact Mol. Weight", L"Molecular Volume",
                                                L"Net Formal Charge", L"Net Partial Charge", L"Molecular Formula",
                                                L"Molecular Composition", L"Number of Atoms"}));
    // The vector still holds eight entries from the first call, so an empty result shows that the
    // output is replaced, not appended to.
    model.CalculateAllProperties(document->GetTreeRootId(), properties);
    EXPECT_TRUE(properties.empty());
}

TEST_F(ModelQueries, TypeNamesComeFromTheClassTable)
{
    EXPECT_EQ(model.GetTypeFromId(caffeineId), L"Molecule");
    // The identifier is put together by hand: the class type alone picks the name. Class type 0
    // yields an empty name instead of an error.
    EXPECT_EQ(model.GetTypeFromId(ObjectId{model.GetId(), Quorin::Conformation::classType, 1}), L"Conformation");
    EXPECT_EQ(model.GetTypeFromId(ObjectId{model.GetId(), 0, 1}), L"");
}

TEST_F(ModelQueries, PropertyNamesPassThroughTheDatabase)
{
    // With false the call just looks the name up, and 0 means that it is unknown; with true an
    // unknown name is added and gets an identifier.
    EXPECT_EQ(model.GetPropertyNameId(L"Boiling Point", false), 0u);
    const auto id = model.GetPropertyNameId(L"Boiling Point", true);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(model.GetPropertyNameId(L"Boiling Point", false), id);
    std::vector<std::wstring> names;
    EXPECT_TRUE(model.GetPropertyNames({id}, names));
    EXPECT_EQ(names, std::vector<std::wstring>{L"Boiling Point"});
    // One unknown identifier makes the whole query fail, although the other is known.
    EXPECT_FALSE(model.GetPropertyNames({id, id + 1}, names));

    // A model that outlives its document and database finds no names.
    auto held = document->GetAbstractModel();
    document.reset();
    // Even a request to add the name yields 0, because the database that would store it is gone.
    EXPECT_EQ(held->GetPropertyNameId(L"Boiling Point", true), 0u);
    EXPECT_FALSE(held->GetPropertyNames({id}, names));
    EXPECT_TRUE(names.empty());
}

TEST_F(ModelQueries, LookupByPropertyFindsStoredObjects)
{
    const auto stored = document->GetDatabase().CreateObjectAsDefaultNew(nullptr, Quorin::Molecule::classType, true);
    // The property is written directly to the stored record, before the lookup object is made.
    document->GetDatabase().FindStored(stored)->properties[L"Code"] = std::string("X1");
    auto lookup = model.InitializeLookupObjectByProperty(L"Code");
    ASSERT_TRUE(lookup);
    EXPECT_EQ(lookup->Find(std::string("X1")), std::vector<ObjectId>{stored});
    EXPECT_TRUE(lookup->Find(std::string("X2")).empty());
}

} // namespace
