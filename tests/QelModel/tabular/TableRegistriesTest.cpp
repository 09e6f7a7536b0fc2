/*
 * Checks two small registries: one turns packed table identifiers into consecutive indices, the
 * other maps an identifier to a display name. Each test fills a registry of its own and reads it
 * back through the lookups or the text listing. An index depends on the order of registration
 * alone, so the order of the AddIdentifier calls in a test fixes the numbers it expects.
 */
#include <tabular/TableRegistries.h>

#include "GroupingLocale.h"

#include <gtest/gtest.h>

#include <iomanip>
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
    // The low 16 bits of an identifier print before the colon and the high 16 after it: 0x00050000
    // lists as 0:5, and 7 as 7:0.
    EXPECT_EQ(Listing(map), "TableIdMap::ListContents\n0 => 0:5\n1 => 7:0\n2 => 2:0\n");
}

TEST(TableIdMap, LookupsClearTheirOutArgumentAndNeverRegister)
{
    TableIdMap map;
    map.AddIdentifier(9);
    map.AddIdentifier(4);

    // The 77 makes a failed lookup that leaves its out argument untouched show up, since 0 is
    // expected then.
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

TEST(TableIdMap, ListsPlainDecimalsWhateverTheStreamsLocaleAndFlagsAndLeavesThemAsTheyWere)
{
    QelTesting::GlobalGroupingLocale grouping;
    TableIdMap map;
    map.AddIdentifier(AbstractModel::TableIdentifier::ForDataTable(54321));
    map.AddIdentifier(AbstractModel::TableIdentifier::ForClassType(1234));
    std::ostringstream out;
    // A width set by setw is normally used up by the next formatted output, so finding 40
    // afterwards shows that neither the listing nor the single identifier went through the
    // stream's own formatting.
    out << std::hex << std::showbase << std::uppercase << std::left << std::setfill('*') << std::setw(40);
    const auto flags = out.flags();
    const auto locale = out.getloc();
    map.ListContents(out);
    out << AbstractModel::TableIdentifier(0xFFFF10E1u);
    EXPECT_EQ(out.str(), "TableIdMap::ListContents\n0 => 0:54321\n1 => 1234:0\n4321:65535");
    EXPECT_EQ(out.flags(), flags);
    EXPECT_EQ(out.width(), 40);
    EXPECT_EQ(out.fill(), '*');
    EXPECT_TRUE(out.getloc() == locale);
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
