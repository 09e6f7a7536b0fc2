// One property database under threads: readers under read lockers and a writer
// that takes the write lock inside its own read locker never see a change
// half made.

#include <AbstractModelDatabase/PropertyDatabaseV1.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using AbstractModelDatabase::DatabaseLocker;
using AbstractModelDatabase::PropertyDatabaseV1;

TEST(PropertyDatabaseThreads, ReadersNeverSeeAWriteHalfMade)
{
    PropertyDatabaseV1 database(0x7A01);
    auto& states = database.GetObjectStateTable();
    auto& names = database.GetDynamicPropertiesTable();
    constexpr int writes = 2000;
    // The writer gives two objects the same state and registers a name for it
    // in one locked step, so a reader sees the pair equal and the name known.
    const AbstractModel::ObjectId first{0x7A01, 2, 0x80000001};
    const AbstractModel::ObjectId second{0x7A01, 2, 0x80000002};
    std::atomic<bool> writing{true};

    std::thread writer([&] {
        for (int i = 1; i <= writes; ++i) {
            const DatabaseLocker reading(database, 0);
            const DatabaseLocker locked(database, 1);
            states.SetValue(first, i, true);
            names.GetPropertyNameId(L"state" + std::to_wstring(i), true);
            states.SetValue(second, i, true);
        }
        writing = false;
    });
    std::vector<int> torn(4, 0);
    std::vector<std::thread> readers;
    for (int r = 0; r < 4; ++r)
        readers.emplace_back([&, r] {
            do {
                const DatabaseLocker reading(database, 0);
                const std::int32_t state = states.GetValue(first);
                std::vector<std::wstring> known;
                const bool named = state == 0 || names.GetPropertyNames({unsigned(state)}, known);
                if (states.GetValue(second) != state || !named || !database.IsLocked())
                    ++torn[r];
            } while (writing);
        });
    writer.join();
    for (auto& reader : readers)
        reader.join();

    EXPECT_EQ(torn, std::vector<int>(4, 0));
    EXPECT_EQ(states.GetValue(second), writes);
    EXPECT_TRUE(states.WasWrittenUnderLock());
    EXPECT_FALSE(database.IsLocked());
}

} // namespace
