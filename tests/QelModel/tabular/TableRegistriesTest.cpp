#include <tabular/TableRegistries.h>

#include <gtest/gtest.h>

#include <sstream>

namespace {

using TabularModel::TableIdMap;
using TabularModel::TableNameMap;

std::string Listing(const TableIdMap& map)
{
    std::ostringstream out;
    map.ListContents(out);
    return out.str();
}

TEST(TableIdMap, GivesIndicesInOrderOfFirstRegistrationWhateverTheValues)
{
    TableIdMap map;
    bool added = false;
    EXPECT_EQ(map.AddIdentifier(0x00050000, &added), 0u); // external before class tables
    EXPECT_TRUE(added);
    EXPECT_EQ(map.AddIdentifier(7), 1u);
    EXPECT_EQ(map.AddIdentifier(2, nullptr), 2u);

    EXPECT_EQ(map.AddIdentifier(7, &added), 1u);
    EXPECT_FALSE(added);
    EXPECT_EQ(Listing(map), "TableIdMap::ListContents\n0 => 0:5\n1 => 7:0\n2 => 2:0\n");
}

TEST(TableIdMap, LookupsClearTheirOutArgumentAndNeverRegister)
{
    TableIdMap map;
    map.AddIdentifier(9);
    map.AddIdentifier(4);

    std::uint32_t index = 77;
    EXPECT_TRUE(map.FindIndex(4, index));
    EXPECT_EQ(index, 1u);
    index = 77;
    EXPECT_FALSE(map.FindIndex(5, index));
    EXPECT_EQ(index, 0u);
    EXPECT_FALSE(map.HasIdentifier(5));
    EXPECT_TRUE(map.HasIdentifier(9));

    std::uint32_t identifier = 77;
    EXPECT_TRUE(map.GetIdentifier(1, identifier));
    EXPECT_EQ(identifier, 4u);
    for (std::uint32_t past : {2u, 3u, 0xFFFFFFFFu}) {
        identifier = 77;
        EXPECT_FALSE(map.GetIdentifier(past, identifier)) << past;
        EXPECT_EQ(identifier, 0u);
    }
    EXPECT_EQ(map.AddIdentifier(5), 2u); // the failed lookups added nothing
}

TEST(TableIdMap, ListsAnEmptyRegistry)
{
    EXPECT_EQ(Listing(TableIdMap()), "TableIdMap::ListContents\nMap is empty\n");
}

TEST(TableNameMap, AnswersStoredNamesAndLetsALaterNameReplace)
{
    TableNameMap names;
    std::wstring name = L"stale";
    EXPECT_FALSE(names.GetName(2, name));
    EXPECT_EQ(name, L"");

    names.SetName(2, L"Molecule");
    names.SetName(0x10000, L"Data table #1");
    EXPECT_TRUE(names.GetName(2, name));
    EXPECT_EQ(name, L"Molecule");
    names.SetName(2, L"Molecules");
    EXPECT_TRUE(names.GetName(2, name));
    EXPECT_EQ(name, L"Molecules");
    EXPECT_TRUE(names.GetName(0x10000, name));
    EXPECT_EQ(name, L"Data table #1");
}

} // namespace
