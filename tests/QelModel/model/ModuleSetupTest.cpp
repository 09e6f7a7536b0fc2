/*
 * Checks what is in place once the module is loaded and a document is made: the string table, a
 * model per document, and a data storage manager tied to that model. The tests make their own
 * documents and look at identity and ownership, not at chemistry.
 */
#include "ModelFixture.h"

#include <Common/StringLoader.h>
#include <DataStorage/DataStorageManager.h>

#include <gtest/gtest.h>

namespace {

using namespace QelTesting;

TEST(ModuleSetup, RegistersTheModuleStringTableAtLoad)
{
    const std::pair<std::uint32_t, const wchar_t*> expected[] = {
        {0x20C0000, L"QEL"},          {0x20C0001, L"QEL2"},         {0x20C0002, L"QELP"},
        {0x20C0003, L"CurrentTable"}, {0x20C0004, L"Database Key"}, {0x20C0005, L"Molecule Key"},
    };
    for (const auto& [id, text] : expected)
        EXPECT_EQ(Common::StringLoader::Instance().GetString(id), text) << std::hex << id;
    // The identifier just past the table yields an empty string, not an error.
    EXPECT_EQ(Common::StringLoader::Instance().GetString(0x20C0006), L"");
}

TEST(ModuleSetup, CreatesAModelForEachDocumentsIdentifier)
{
    // Both documents are alive together, so their models must have different identifiers to be
    // told apart.
    auto first = MakeDocument();
    auto second = MakeDocument();
    ASSERT_TRUE(first->GetAbstractModel());
    ASSERT_TRUE(second->GetAbstractModel());
    EXPECT_EQ(ModelOf(*first).GetId(), first->GetModelId());
    EXPECT_EQ(ModelOf(*second).GetId(), second->GetModelId());
    EXPECT_NE(first->GetModelId(), second->GetModelId());
    EXPECT_EQ(first->GetDatabase().GetAbstractModel(), first->GetAbstractModel());
}

TEST(ModuleSetup, HandsTheManagerToTheBaseBeforeInitialisingIt)
{
    auto document = MakeDocument();
    auto manager = boost::dynamic_pointer_cast<DataStorage::DataStorageManager>(
        ModelOf(*document).GetDataStorageManagerPrivate(true));
    ASSERT_TRUE(manager);
    EXPECT_TRUE(manager->TestSeamInitialized());
    // The manager is initialised after the model holds it, so a call back to the model during
    // initialisation can already find its manager.
    EXPECT_TRUE(manager->TestSeamModelHeldManagerAtInitialize());
    EXPECT_EQ(manager->GetSerializer()->GetType(), 1);
    EXPECT_EQ(manager->GetModel(), document->GetAbstractModel());
}

TEST(ModuleSetup, NothingButTheDocumentHoldsTheModel)
{
    auto document = MakeDocument();
    // A weak pointer adds nothing to the count, so 1 means a single lasting owner. The manager and
    // database hand out the model too but do not own it; an owning pointer there would keep it
    // alive after the document is reset.
    boost::weak_ptr<AbstractModel::IAbstractModelPrivate> model = document->GetAbstractModel();
    EXPECT_EQ(model.use_count(), 1);
    document.reset();
    EXPECT_TRUE(model.expired());
}

} // namespace
