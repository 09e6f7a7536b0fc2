/*
 * Checks how a colour packs its four components into 32 bits and how it is written as text and
 * read back. The packed value has alpha in the high byte, while the text lists red, green, blue
 * and then alpha. Reading is all or nothing: a failure leaves the colour as it was, which the
 * tests see by starting from 0x11223344.
 */
#include <Common/Color.h>

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(Color, PacksAlphaRedGreenBlueFromTheHighByte)
{
    Common::Color color;
    EXPECT_EQ(color.GetValue(), 0xFF000000u);
    color.SetRGB(0x12, 0x34, 0x56, 0x78);
    EXPECT_EQ(color.GetValue(), 0x78123456u);
    EXPECT_EQ(color.GetRed(), 0x12);
    EXPECT_EQ(color.GetGreen(), 0x34);
    EXPECT_EQ(color.GetBlue(), 0x56);
    EXPECT_EQ(color.GetAlpha(), 0x78);
    // Without a fourth argument alpha becomes 0xFF, replacing the 0x78 set before.
    color.SetRGB(1, 2, 3);
    EXPECT_EQ(color.GetValue(), 0xFF010203u);
}

TEST(Color, WritesItsComponentsAsNumbers)
{
    std::ostringstream stream;
    // The high byte 0x80 is alpha 128 and the low byte 0xFF is blue 255.
    stream << Common::Color(0x800000FF);
    EXPECT_EQ(stream.str(), "0 0 255 128");
}

TEST(Color, RefusesIncompleteAndOutOfRangeText)
{
    for (const char* text : {"", "1 2 3", "256 0 0 0", "0 0 0 -1", "0 0 x 0", "0.5 0 0 0"}) {
        Common::Color color(0x11223344);
        std::istringstream stream(text);
        EXPECT_FALSE(stream >> color) << '"' << text << '"';
        EXPECT_EQ(color.GetValue(), 0x11223344u) << '"' << text << '"';
    }
}

TEST(Color, SetsItselfFromTextOnlyWhenTheWholeTextIsAColour)
{
    const struct {
        const char* text;
        bool read;
        std::uint32_t value;
    } cases[] = {
        {"255 128 0 255", true, 0xFFFF8000u},
        {"  1 2 3 4 \n", true, 0x04010203u},
        {"1 2 3 4 5", false, 0x11223344u},
        {"1 2 3", false, 0x11223344u},
        {"red", false, 0x11223344u},
        {"", false, 0x11223344u},
        {"256 0 0 0", false, 0x11223344u},
    };
    for (const auto& c : cases) {
        Common::Color color(0x11223344);
        EXPECT_EQ(color.SetRGB(std::string(c.text)), c.read) << '"' << c.text << '"';
        EXPECT_EQ(color.GetValue(), c.value) << '"' << c.text << '"';
    }
}

} // namespace
