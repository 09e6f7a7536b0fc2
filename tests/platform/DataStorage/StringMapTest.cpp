/*
 * Exercises a map between names and integer indexes whose entries carry three flags and a separate
 * to-be-listed mark. Lookups take the flags an entry must have, then those it must not have, and
 * answer -1 when nothing fits. Adding with an index answers whether it worked, while adding
 * without one answers the index chosen.
 */
#include <DataStorage/StringMap.h>

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

namespace {

using DataStorage::StringMap;

TEST(StringMap, ChoosesTheNextIndexAfterTheLargestAndKeepsExistingNames)
{
    StringMap map;
    // The three flags are intrinsic, hidden and editable, in this order. Numbering starts at 1 and
    // goes on from the largest index, so after 40 comes 41 and the gap from 2 to 39 stays open.
    EXPECT_EQ(map.AddEntry(L"first", false, false, true), 1);
    EXPECT_TRUE(map.AddEntry(L"far", 40, true, false, false));
    EXPECT_EQ(map.AddEntry(L"next", false, false, false), 41);
    // An existing name keeps its entry, flags included.
    EXPECT_EQ(map.AddEntry(L"far", false, false, true), 40);
    EXPECT_EQ(map.FindEntry(L"far", StringMap::Intrinsic, 0), 40);
    EXPECT_EQ(map.AddEntry(L"", false, false, false), -1);

    // With the largest int taken there is no next index. The answer is -1, with no overflow and no
    // search for a gap.
    EXPECT_TRUE(map.AddEntry(L"last", std::numeric_limits<int>::max(), false, false, false));
    EXPECT_EQ(map.AddEntry(L"beyond", false, false, false), -1);
}

TEST(StringMap, AnIndexBelongsToOneNameOnly)
{
    StringMap map;
    ASSERT_TRUE(map.AddEntry(L"a", 3, false, false, false));
    EXPECT_FALSE(map.AddEntry(L"b", 3, false, false, false));
    // A refused addition leaves nothing of the new name behind.
    EXPECT_EQ(map.FindEntry(L"b", 0, 0), -1);
    EXPECT_FALSE(map.AddEntry(L"b", -1, false, false, false));
    EXPECT_FALSE(map.AddEntry(L"b", -7, false, false, false));

    // The name itself may move to a free index and take new flags; its mark stays.
    map.SetEntryToBeListed(L"a", true);
    ASSERT_TRUE(map.AddEntry(L"a", 5, true, true, false));
    EXPECT_EQ(map.FindEntry(L"a", StringMap::Intrinsic | StringMap::Hidden, StringMap::Editable), 5);
    EXPECT_TRUE(map.IsEntryToBeListed(5));
    EXPECT_FALSE(map.IsEntryToBeListed(3));
    // The move to 5 released index 3, so the name refused above can now have it.
    EXPECT_TRUE(map.AddEntry(L"b", 3, false, false, false));
}

TEST(StringMap, RenamingKeepsTheEntryAndReplacesOnlyWhenAsked)
{
    StringMap map;
    map.AddEntry(L"old", 2, false, false, true);
    map.AddEntry(L"taken", 4, false, false, false);
    map.SetEntryToBeListed(L"old", true);

    EXPECT_FALSE(map.RenameEntry(L"missing", L"any", true));
    EXPECT_FALSE(map.RenameEntry(L"old", L"", true));
    // Replacement is not allowed here, yet the call succeeds: the only name in the way is the
    // entry's own.
    EXPECT_TRUE(map.RenameEntry(L"old", L"old", false));
    EXPECT_FALSE(map.RenameEntry(L"old", L"taken", false));
    EXPECT_EQ(map.FindEntry(L"taken", 0, 0), 4);

    // Entry 2 takes over the name and brings its flags and mark along, while the former entry 4
    // disappears.
    EXPECT_TRUE(map.RenameEntry(L"old", L"taken", true));
    EXPECT_EQ(map.FindEntry(L"old", 0, 0), -1);
    EXPECT_EQ(map.FindEntry(L"taken", StringMap::Editable, 0), 2);
    EXPECT_TRUE(map.IsEntryToBeListed(2));
    std::wstring name;
    EXPECT_FALSE(map.GetEntryName(4, name));
    EXPECT_TRUE(map.GetEntryName(2, name));
    EXPECT_EQ(name, L"taken");
}

TEST(StringMap, SelectsByRequiredAndExcludedFlagsInIndexOrderAndAppends)
{
    StringMap map;
    map.AddEntry(L"zeta", 1, true, false, true);
    map.AddEntry(L"alpha", 2, true, true, false);
    map.AddEntry(L"mu", 3, false, false, true);
    map.SetEntryToBeListed(L"alpha", true);

    std::vector<std::pair<int, std::wstring>> pairs{{0, L"kept"}};
    map.GetEntries(pairs, StringMap::Intrinsic, 0);
    EXPECT_EQ(pairs, (std::vector<std::pair<int, std::wstring>>{{0, L"kept"}, {1, L"zeta"}, {2, L"alpha"}}));
    std::vector<std::string> narrow;
    map.GetEntries(narrow, StringMap::Editable, StringMap::Intrinsic);
    EXPECT_EQ(narrow, std::vector<std::string>{"mu"});

    // The entry is intrinsic but also hidden, and one excluded flag is enough to rule it out.
    EXPECT_EQ(map.FindEntry(L"alpha", StringMap::Intrinsic, StringMap::Hidden), -1);
    EXPECT_TRUE(map.HasEntriesToBeListed(StringMap::Hidden, 0));
    EXPECT_FALSE(map.HasEntriesToBeListed(0, StringMap::Hidden));
    // One entry must have all the required flags. Some here are hidden and some editable, but none
    // is both.
    EXPECT_FALSE(map.HasEntries(StringMap::Hidden | StringMap::Editable, 0));

    std::wostringstream written;
    map.Write(written);
    // The columns are index, flags, mark and name. Intrinsic counts 1, hidden 2 and editable 4, so
    // zeta has 1 + 4 = 5 and alpha 1 + 2 = 3.
    EXPECT_EQ(written.str(), L"1\t5\t0\tzeta\n2\t3\t1\talpha\n3\t4\t0\tmu\n");

    map.RemoveAllEntries(true);
    EXPECT_FALSE(map.HasEntries(0, 0));
    EXPECT_EQ(map.AddEntry(L"again", false, false, false), 1);
}

} // namespace
