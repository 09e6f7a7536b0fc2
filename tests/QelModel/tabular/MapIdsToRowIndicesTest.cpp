/*
 * Checks the functions that turn row keys or object identifiers into row indices. They replace the
 * output list with the matches in the order of the ids asked for, can append the unmatched rows
 * after them, and return the number of matches alone. An empty id list selects every row.
 */
#include "tabular/MapIdsToRowIndices.h"

#include <gtest/gtest.h>

namespace {

using AbstractModel::ObjectId;
using Indices = std::vector<unsigned int>;
using Keys = std::vector<unsigned long long>;

TEST(MapIdsToRowIndices, AnswersEachCaseOfTheRowKeyLookup)
{
    const Keys fiveRows{10, 11, 12, 13, 14};
    const struct {
        const char* what;
        Keys ids;
        Keys rows;
        bool appendRest;
        Indices out;
        unsigned int result;
    } cases[] = {
        {"no ids: every row", {}, {10, 11, 12}, false, {0, 1, 2}, 3},
        {"no ids, with rest: every row", {}, {10, 11, 12}, true, {0, 1, 2}, 3},
        {"no ids, no rows", {}, {}, true, {}, 0},
        {"ids but no rows", {10, 11}, {}, true, {}, 0},
        {"matches in id order, misses skipped", {12, 99, 10}, fiveRows, false, {2, 0}, 2},
        {"the rest follows in row order", {12, 99, 10}, fiveRows, true, {2, 0, 1, 3, 4}, 2},
        {"a repeated id counts once", {11, 11}, fiveRows, false, {1}, 1},
        {"the lowest of rows sharing a key", {7}, {5, 7, 6, 7}, true, {1, 0, 2, 3}, 1},
        {"every row matched: nothing appended", {14, 13, 12, 11, 10}, fiveRows, true, {4, 3, 2, 1, 0}, 5},
        {"no id matches, with rest", {1, 2}, {10, 11}, true, {0, 1}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Filled beforehand to show that old contents are discarded, even when the answer is
        // empty.
        Indices out{42, 43};
        EXPECT_EQ(TabularModel::MapRowKeysToRowIndices(c.ids, c.rows, out, c.appendRest), c.result);
        EXPECT_EQ(out, c.out);
    }
}

TEST(MapIdsToRowIndices, ObjectKeyLookupIgnoresModelAndClassWhileTheIdentifierLookupDoesNot)
{
    const std::vector<ObjectId> rows{{1, 2, 100}, {1, 2, 200}};
    const std::vector<ObjectId> otherModelAndClass{{9, 7, 200}};
    Indices out;
    // Only the key 200 agrees with row 1. The identifier lookup below compares the other two words
    // as well, so it matches nothing and lists both rows as the rest.
    EXPECT_EQ(TabularModel::MapObjectKeysToRowIndices(otherModelAndClass, rows, out, false), 1u);
    EXPECT_EQ(out, Indices{1});
    EXPECT_EQ(TabularModel::MapObjectIdsToRowIndices(otherModelAndClass, rows, out, true), 0u);
    EXPECT_EQ(out, (Indices{0, 1}));
    // Either word alone differing is a different identifier.
    const std::vector<ObjectId> sameKeyOtherClass{{1, 3, 100}}, exact{{1, 2, 100}};
    EXPECT_EQ(TabularModel::MapObjectIdsToRowIndices(sameKeyOtherClass, rows, out, false), 0u);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(TabularModel::MapObjectIdsToRowIndices(exact, rows, out, false), 1u);
    EXPECT_EQ(out, Indices{0});
}

} // namespace
