// The data storage's database keys, its properties processor and the walk
// that feeds a processor the stored forms of objects.

#include "CalculationFixture.h"

#include <DataStorage/ProcessObjectsTableData.h>

#include <gtest/gtest.h>

namespace {

using namespace QelTesting;
using AbstractModel::ObjectId;

// Records the calls that the walk makes, and stops when told.
class RecordingProcessor : public DataStorage::IProcessObjectsTableData {
public:
    // The argument is how many times the walk may be told to go on. The default is large enough
    // that no list in these tests uses it up.
    explicit RecordingProcessor(int continueFor = 1 << 30) : continueFor_(continueFor) {}

    void Finish() override { calls.push_back("Finish"); }
    // Each question spends one permission, which is why the counter is mutable. With 1, the first
    // answer is yes and the second no.
    bool GetContinueProcessing() const override { return continueFor_-- > 0; }
    bool Process(std::uint64_t key, const std::string& format, boost::shared_ptr<Common::DataBuffer> data) override
    {
        // The byte count stands for the content, and a null buffer is recorded as 0 bytes.
        calls.push_back("Process " + std::to_string(key) + " " + format + " " +
                        std::to_string(data ? data->GetByteCount() : 0));
        return true;
    }
    void Processed(std::uint64_t) override { calls.push_back("Processed"); }
    void ReportExpectedCount(std::uint32_t) override { calls.push_back("ReportExpectedCount"); }
    void Skipped(std::uint64_t key) override { calls.push_back("Skipped " + std::to_string(key)); }
    void Start() override { calls.push_back("Start"); }

    std::vector<std::string> calls;

private:
    mutable int continueFor_;
};

struct Processing : ::testing::Test, CalculationDocument {
    // The figures are the same whatever structure the key belongs to. Caffeine is not CH4, so
    // reading that formula back proves that it came from this item and was not calculated.
    boost::shared_ptr<DataStorage::BasicMoleculePropertiesQueueItem> Item(std::uint64_t key)
    {
        auto item = boost::make_shared<DataStorage::BasicMoleculePropertiesQueueItem>();
        auto figures = boost::make_shared<DataStorage::BasicMoleculeProperties>();
        figures->formula = "CH4";
        figures->numberOfAtoms = 5;
        item->AddEntry(key, figures);
        return item;
    }
    // The result says whether the manager took the item, not whether its figures reached an
    // object. Tests must look at the object's formula to learn that.
    bool Submit(std::uint64_t key, DataStorage::IDataStorageManagerPrivate::ProcessorType processor =
                                       DataStorage::IDataStorageManagerPrivate::BasicMoleculePropertiesProcessor)
    {
        return manager->AddQueueItemToProcessor(DataStorage::QueueItem(Item(key), boost::any(), false), processor,
                                                false, false);
    }
};

TEST_F(Processing, TheWalkOffersStoredFormsAndSkipsTheRest)
{
    // Five bytes of content, which the walk reports as "mol 5". The text need not be a valid
    // structure, as the walk passes it on unread.
    const auto stored = Store("mol", "12345");
    const auto bare = database.CreateObjectAsDefaultNew(nullptr, 2, true);
    const auto loaded = document->GetObjectId(LoadMolecule(*document, "caffeine.mol"));
    // One id of each kind, with the stored one repeated: a duplicate is offered again and not
    // dropped.
    Common::StdVector<ObjectId> ids(std::vector<ObjectId>{stored, bare, loaded, stored});
    auto processor = boost::make_shared<RecordingProcessor>();
    DataStorage::ObjectUtilities::ProcessObjectsTableData(document->GetAbstractModel(), ids, processor);
    const auto key = std::to_string(KeyOf(stored));
    // The bare object is skipped under its own key, the loaded one under 0 because it has no key
    // yet. The exact comparison also shows that the walk leaves Start, Finish, Processed and
    // ReportExpectedCount to its caller.
    EXPECT_EQ(processor->calls, (std::vector<std::string>{"Process " + key + " mol 5", "Skipped " + std::to_string(KeyOf(bare)),
                                                          "Skipped 0", "Process " + key + " mol 5"}));

    // One permission lets the first object through. The next question ends the walk with three ids
    // left.
    auto stopping = boost::make_shared<RecordingProcessor>(1);
    DataStorage::ObjectUtilities::ProcessObjectsTableData(document->GetAbstractModel(), ids, stopping);
    EXPECT_EQ(stopping->calls.size(), 1u);
}

TEST_F(Processing, KeysAreMadeOnDemandAndStayPendingUntilSubmitted)
{
    const auto loaded = document->GetObjectId(LoadMolecule(*document, "caffeine.mol"));
    // Asking for an existing key must not create one, so the answer is 0 until the next call makes
    // it.
    EXPECT_EQ(manager->GetDatabaseKeyFromObjectId(loaded, DataStorage::MainSerializer, DataStorage::GetExistingKey), 0u);
    const auto key =
        manager->GetDatabaseKeyFromObjectId(loaded, DataStorage::MainSerializer, DataStorage::GetOrCreateKey);
    ASSERT_NE(key, 0u);
    EXPECT_EQ(manager->GetDatabaseKeyFromObjectId(loaded, DataStorage::MainSerializer, DataStorage::GetExistingKey), key);
    // A key alone does not make the database hold a record of the object.
    EXPECT_FALSE(database.FindHeld(loaded));

    // The item is taken although the key's record is still pending, but its figures go nowhere.
    // After the pending records are submitted, the same key leads to the object.
    EXPECT_TRUE(Submit(key));
    EXPECT_FALSE(Formula(loaded)) << "pending: dropped";
    manager->GetKeyManager()->SubmitPendingRecords();
    EXPECT_TRUE(Submit(key));
    EXPECT_EQ(Formula(loaded), "CH4");
    EXPECT_EQ(Figure<int>(loaded, 0x110000B), 5);
    EXPECT_EQ(Figure<double>(loaded, 0x110000F), 0.0);
}

TEST_F(Processing, RefusalsAndUnknownWorkAreRefused)
{
    const auto stored = Store("mol", "text");
    // The single refusal is spent on the first submission. The second is refused for its processor
    // type, and the later ones go through, so neither refusal lasts.
    storage.TestSeamRefuseSubmissions(1);
    EXPECT_FALSE(Submit(KeyOf(stored)));
    EXPECT_FALSE(Submit(KeyOf(stored), DataStorage::IDataStorageManagerPrivate::ProcessorType(1)));
    EXPECT_FALSE(Formula(stored));
    EXPECT_TRUE(Submit(12345)) << "an unknown key is dropped, the item taken";
    EXPECT_TRUE(Submit(KeyOf(stored)));
    EXPECT_EQ(Formula(stored), "CH4");
    // Comes last, since from here on the manager has no key manager to give.
    storage.TestSeamRemoveKeyManager();
    EXPECT_FALSE(manager->GetKeyManager());
}

} // namespace
