// The model identifiers that new documents allocate.

#include <Common/Exception.h>
#include <Quorin/ChemDoc.h>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <set>

namespace {

constexpr std::uint32_t EveryModelId = 0xFFFE; // 1 to 0xFFFE

TEST(ChemDocModelId, PastTheWrapNoIdentifierInUseIsHandedOut)
{
    const Quorin::ChemDoc kept;
    // Takes the identifier after the kept document's without being a document, so allocation has
    // to respect plain databases too.
    const AbstractModelDatabase::PropertyDatabaseV1 plainDatabase(AbstractModel::ModelId(kept.GetModelId() + 1));
    std::deque<std::unique_ptr<Quorin::ChemDoc>> live;
    std::set<AbstractModel::ModelId> liveIds;
    // Going 100 past the full range makes the numbering wrap and meet the two identifiers held
    // above.
    for (std::uint32_t made = 0; made < EveryModelId + 100; ++made) {
        live.push_back(std::make_unique<Quorin::ChemDoc>());
        const auto id = live.back()->GetModelId();
        ASSERT_NE(id, 0);
        ASSERT_NE(id, 0xFFFF);
        ASSERT_NE(id, kept.GetModelId());
        ASSERT_NE(id, plainDatabase.GetModelId());
        ASSERT_TRUE(liveIds.insert(id).second) << id << " handed out twice";
        // After the wrap an identifier may have belonged to a destroyed document, and the lookup
        // must find the new owner.
        ASSERT_EQ(Quorin::DataModelPropertyDatabaseV1::GetInstance(id, false), &live.back()->GetDatabase());
        if (live.size() == 10) {
            // The identifier is read before the document goes, as it cannot be asked afterwards.
            liveIds.erase(live.front()->GetModelId());
            live.pop_front();
        }
    }
    EXPECT_EQ(Quorin::DataModelPropertyDatabaseV1::GetInstance(kept.GetModelId(), false), &kept.GetDatabase());
}

TEST(ChemDocModelId, WhenEveryIdentifierIsInUseANewDocumentIsRefused)
{
    std::vector<std::unique_ptr<Quorin::ChemDoc>> live;
    try {
        // One round more than there are identifiers, so the last must throw. The size check below
        // holds only if no other document or database is alive.
        for (std::uint32_t made = 0; made <= EveryModelId; ++made)
            live.push_back(std::make_unique<Quorin::ChemDoc>());
        FAIL() << "every identifier was handed out and one more";
    } catch (const Common::Exception& error) {
        EXPECT_FALSE(error.GetMessage().empty());
    }
    EXPECT_EQ(live.size(), EveryModelId);

    // With a single identifier free, the search must find exactly that one.
    const auto freed = live[1234]->GetModelId();
    live[1234].reset();
    EXPECT_EQ(Quorin::ChemDoc().GetModelId(), freed);
}

} // namespace
