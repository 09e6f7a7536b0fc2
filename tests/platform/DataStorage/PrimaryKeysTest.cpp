/*
 * Follows data table keys through their three states, free, reserved and used. Reserving gives the
 * lowest free key, from 1 up to 0xFFFF, and 0 once none is left. Marking answers true just when
 * the state changed.
 */
#include <DataStorage/PrimaryKeys.h>

#include <gtest/gtest.h>

namespace {

using DataStorage::PrimaryKeys;
using State = PrimaryKeys::State;

TEST(PrimaryKeys, ReservesTheLowestFreeKeyAndMarksAnswerWhetherTheStateChanged)
{
    PrimaryKeys keys;
    EXPECT_EQ(keys.ReserveDataTableKey(), 1);
    EXPECT_EQ(keys.ReserveDataTableKey(), 2);
    EXPECT_EQ(keys.GetState(1), State::Reserved);
    EXPECT_EQ(keys.GetState(3), State::Free);

    struct Case {
        const char* what;
        bool used;
        unsigned short key;
        bool changed;
        State after;
    };
    // The rows share one object and run in order, so each starts from the state left above: key 5
    // goes from free to used and back. Key 0 reads as reserved and refuses both marks, which keeps
    // it free to mean "no key".
    const Case cases[] = {
        {"reserved to used", true, 1, true, State::Used},
        {"used again", true, 1, false, State::Used},
        {"free to used", true, 5, true, State::Used},
        {"used to free", false, 5, true, State::Free},
        {"free again", false, 5, false, State::Free},
        {"reserved to free", false, 2, true, State::Free},
        {"key 0 used", true, 0, false, State::Reserved},
        {"key 0 unused", false, 0, false, State::Reserved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.used ? keys.MarkDataTableKeyUsed(c.key) : keys.MarkDataTableKeyUnused(c.key), c.changed);
        EXPECT_EQ(keys.GetState(c.key), c.after);
    }
    // Key 2 went back to the free keys, and is the lowest of them.
    EXPECT_EQ(keys.ReserveDataTableKey(), 2);
}

TEST(PrimaryKeys, GivesZeroOnceEveryKeyIsTaken)
{
    PrimaryKeys keys;
    // The counter is wider than a key: 16 bits would wrap to 0 after 0xFFFF and the loop would not
    // end.
    for (unsigned key = 1; key <= 0xFFFF; ++key)
        ASSERT_EQ(keys.ReserveDataTableKey(), key);
    EXPECT_EQ(keys.ReserveDataTableKey(), 0);
    ASSERT_TRUE(keys.MarkDataTableKeyUnused(0xFFFF));
    EXPECT_EQ(keys.ReserveDataTableKey(), 0xFFFF);
}

} // namespace
