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

TEST(ToBool, ReadsTheFourBooleanWordsOnly)
{
    const struct {
        const wchar_t* text;
        bool read;
        bool value;
    } cases[] = {
        {L"true", true, true}, {L"TRUE", true, true}, {L"tRuE", true, true}, {L"1", true, true},
        {L"false", true, false}, {L"False", true, false}, {L"0", true, false},
        {L"", false, false}, {L"yes", false, false}, {L" true", false, false}, {L"true ", false, false},
        {L"01", false, false}, {L"2", false, false}, {L"t", false, false}, {L"truee", false, false},
    };
    for (const auto& c : cases) {
        bool value = !c.value; // so that an untouched result shows
        EXPECT_EQ(Common::ToBool(c.text, value), c.read) << Common::ToSString(c.text);
        EXPECT_EQ(value, c.read ? c.value : !c.value) << Common::ToSString(c.text);
    }
}

} // namespace
