/*
 * Fixes the behaviour of the shared text helpers: comparison without case, strict reading of
 * booleans, and conversion between narrow and wide text. The conversions treat a byte as the
 * character with the same number, as Latin-1 does, and involve no UTF-8 decoding.
 */
#include <Common/Strings.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Reduces a comparison result to -1, 0 or 1, so the test depends on its sign and not on its size.
int Sign(int value)
{
    return (value > 0) - (value < 0);
}

TEST(CompareNoCase, OrdersTextsIgnoringTheCaseOfLetters)
{
    // Expecting '[' (91) before "a" (97) means that letters fold to small ones; folded to
    // capitals, 'A' (65) would come first.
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

TEST(ToWString, WidensEachByteToTheCharacterOfItsNumberAndNarrowsItBack)
{
    std::string everyByte;
    for (int byte = 0; byte < 256; ++byte)
        everyByte.push_back(char(byte));
    const auto wide = Common::ToWString(everyByte);
    ASSERT_EQ(wide.size(), 256u);
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(std::uint32_t(wide[byte]), std::uint32_t(byte));
    EXPECT_EQ(Common::ToSString(wide), everyByte);
    // The literal is split because \xDF followed directly by e would be read as one longer hex
    // escape.
    EXPECT_EQ(Common::ToWString("Gr\xF6\xDF" "e"), L"Gr\u00F6\u00DFe"); // a Latin-1 label
}

TEST(ToSString, WritesAQuestionMarkForACharacterBeyondAByte)
{
    // The last character gives a single question mark where wchar_t is 32 bits wide and holds it
    // whole.
    EXPECT_EQ(Common::ToSString(L"\u00FF\u0100\u0141x\U0001F600"), "\xFF??x?");
    EXPECT_EQ(Common::ToSString(L""), "");
}

} // namespace
