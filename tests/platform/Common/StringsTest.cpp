#include <Common/Strings.h>

#include <gtest/gtest.h>

namespace {

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

TEST(CompareNoCase, OrdersTextsIgnoringTheCaseOfLetters)
{
    const struct {
        const char* first;
        const char* second;
        int sign;
    } cases[] = {
        {"True", "tRUE", 0}, {"", "", 0},     {"a", "B", -1},  {"B", "a", 1},
        {"ab", "ABC", -1},   {"abc", "", 1},  {"[", "a", -1}, // '[' lies between the capitals and the small letters
        {"\xC3\x96", "\xC3\xB6", -1},                            // only ASCII letters fold
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sign(Common::CompareNoCase(c.first, c.second)), c.sign) << c.first << " / " << c.second;
}

} // namespace
