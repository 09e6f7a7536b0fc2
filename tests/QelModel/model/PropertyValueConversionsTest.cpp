/*
 * Checks how property values pass between text and boost::any, in both directions. Tables of cases
 * run through one function at a time: AnyToString writes, StringToAny reads one given type,
 * ObjectPropertyToAny picks the type by number, and GuessPropertyValue tries types until one
 * reads. HoldsSame compares the results and wants the held type to match as well as the value, so
 * int 7 and double 7.0 differ. Failure looks different by function: StringToAny returns false,
 * while ObjectPropertyToAny returns an empty value.
 */
#include <QelModel/CurrentTable.h>
#include <QelModel/PropertyValueConversions.h>

#include <Common/Color.h>
#include <Geometry/Point.h>

#include <boost/core/demangle.hpp>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using namespace QelModel;
using Geometry::Point2d;
using Geometry::Point3d;
using Reader = bool (*)(const std::string&, boost::any&);

Common::Color Rgba(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
{
    Common::Color color;
    color.SetRGB(red, green, blue, alpha);
    return color;
}

// Same held type and equal value; two empty values are the same.
template <typename... T>
bool HoldsSameOf(const boost::any& a, const boost::any& b)
{
    // Has to come first: the fold below tests only the type of a, and casting b to another type by
    // reference would throw bad_any_cast.
    if (a.type() != b.type())
        return false;
    // Two empty values both report the type void, so they pass the test above and end at
    // a.empty(). A held type that is not among T gives false even for equal values, so a new value
    // type must also be added to the list in HoldsSame.
    return a.empty() || ((a.type() == typeid(T) && boost::any_cast<const T&>(a) == boost::any_cast<const T&>(b)) || ...);
}

bool HoldsSame(const boost::any& a, const boost::any& b)
{
    // std::wstring is listed although no reader in these tables makes one: the marker for an
    // untouched output is a wstring and must compare equal to its copy.
    return HoldsSameOf<bool, short, unsigned short, int, unsigned int, long, unsigned long, float, double, std::string,
                       std::wstring, Common::Color, Point2d, Point3d>(a, b);
}

std::string Describe(const boost::any& value)
{
    // The type is named because the text alone cannot tell int 7 from double 7. A wstring shows
    // empty quotes, since AnyToString writes nothing for it.
    return value.empty() ? "(empty)" : boost::core::demangle(value.type().name()) + " \"" + AnyToString(value) + "\"";
}

TEST(AnyToString, WritesEachKnownTypeAndNothingForOthers)
{
    // The held type selects the format, hence the casts and suffixes. An unknown type gives the
    // same empty text as an empty value or an empty string, so a caller cannot tell these apart by
    // the text.
    const struct {
        boost::any value;
        std::string text;
    } cases[] = {
        {boost::any(), ""},
        {std::wstring(L"wide"), ""},
        {'c', ""},
        {"literal", ""}, // held as a pointer, not as a string
        {true, "true"},
        {false, "false"},
        {0.5, "0.5"},
        {1234567.0, "1.23457e+06"}, // six significant digits
        {0.25f, "0.25"},
        {short{-32768}, "-32768"},
        {static_cast<unsigned short>(65535), "65535"},
        {INT_MIN, "-2147483648"},
        {4294967295u, "4294967295"},
        {-5L, "-5"},
        {7UL, "7"},
        {Rgba(255, 128, 0, 64), "255 128 0 64"},
        {Point2d{1.5, -2}, "1.5 -2"},
        {Point3d{1, 2, 3.25}, "1 2 3.25"},
        {std::string("two words"), "two words"},
        {std::string(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnyToString(c.value), c.text) << boost::core::demangle(c.value.type().name());
}

// A number needs only a readable start: "42abc" gives 42, and "12.9" as int gives 12. Out of range
// fails and neither wraps nor clamps, so "65536" and "-1" both fail as unsigned short. For bool,
// text such as "1" or "truer" reads as false, and only the empty text in the table fails.
TEST(StringToAny, ReadsOrLeavesTheOutputAsItWas)
{
    // An empty expectation means that the read fails.
    const struct {
        // All the readers share one signature whatever their type, so a function pointer lets a
        // single table mix them.
        Reader read;
        std::string text;
        boost::any expected;
    } cases[] = {
        {&StringToAny<bool>, "true", true},
        {&StringToAny<bool>, "TRUE", true},
        {&StringToAny<bool>, "tRuE", true},
        {&StringToAny<bool>, "false", false},
        {&StringToAny<bool>, "1", false},
        {&StringToAny<bool>, " true", false}, // the whole text is compared
        {&StringToAny<bool>, "truer", false},
        {&StringToAny<bool>, "", {}},
        {&StringToAny<short>, "-32768", short{-32768}},
        {&StringToAny<short>, "32768", {}},
        {&StringToAny<unsigned short>, "65535", static_cast<unsigned short>(65535)},
        {&StringToAny<unsigned short>, "65536", {}},
        {&StringToAny<unsigned short>, "-1", {}},
        {&StringToAny<int>, "12.9", 12},
        {&StringToAny<int>, "  7", 7},
        {&StringToAny<int>, "42abc", 42},
        {&StringToAny<int>, "+5", 5},
        {&StringToAny<int>, "-2147483648", INT_MIN},
        {&StringToAny<int>, "2147483648", {}},
        {&StringToAny<int>, "abc", {}},
        {&StringToAny<int>, "", {}},
        {&StringToAny<int>, "   ", {}},
        {&StringToAny<unsigned int>, "4294967295", 4294967295u},
        {&StringToAny<unsigned int>, " -1", {}},
        {&StringToAny<long>, "-2147483648", -2147483648L},
        {&StringToAny<long>, "x1", {}},
        {&StringToAny<unsigned long>, "4294967295", 4294967295UL},
        {&StringToAny<unsigned long>, "-5", {}},
        {&StringToAny<float>, "0.25", 0.25f},
        {&StringToAny<float>, "1e39", {}},
        {&StringToAny<double>, "0.5", 0.5},
        {&StringToAny<double>, ".5e1", 5.0},
        {&StringToAny<double>, "3.5 kg", 3.5},
        {&StringToAny<double>, "1e400", {}},
        {&StringToAny<double>, "kg", {}},
        {&StringToAny<std::string>, "two words", std::string("two")},
        {&StringToAny<std::string>, "\t lead", std::string("lead")},
        {&StringToAny<std::string>, "  ", {}},
        {&StringToAny<std::string>, "", {}},
        {&StringToAny<Common::Color>, "255 128 0 64", Rgba(255, 128, 0, 64)},
        {&StringToAny<Common::Color>, "1 2 3 4 more", Rgba(1, 2, 3, 4)},
        {&StringToAny<Common::Color>, "1 2 3", {}},
        {&StringToAny<Common::Color>, "256 0 0 0", {}},
        {&StringToAny<Common::Color>, "red", {}},
        {&StringToAny<Point2d>, "1.5 -2", Point2d{1.5, -2}},
        {&StringToAny<Point2d>, "1 2 3", Point2d{1, 2}},
        {&StringToAny<Point2d>, "1", {}},
        {&StringToAny<Point3d>, " 1 2 3.25", Point3d{1, 2, 3.25}},
        {&StringToAny<Point3d>, "1 2 z", {}},
    };
    // Its type is one that no reader below produces, so a failed read that still wrote something,
    // even a default value, shows up as a change of type.
    const boost::any untouched = std::wstring(L"untouched");
    for (const auto& c : cases) {
        boost::any out = untouched;
        const bool read = c.read(c.text, out);
        EXPECT_EQ(read, !c.expected.empty()) << '"' << c.text << "\" as " << Describe(c.expected);
        EXPECT_TRUE(HoldsSame(out, read ? c.expected : untouched))
            << '"' << c.text << "\" gave " << Describe(out) << ", expected " << Describe(c.expected);
    }
}

TEST(StringToAny, ReadsBackWhatAnyToStringWrites)
{
    // Values are chosen to survive the trip. The string is one word because the reader stops at a
    // space, and the doubles need no more than six digits: 1234567.0 would be written as
    // "1.23457e+06" and come back as 1234570.
    const struct {
        Reader read;
        boost::any value;
    } cases[] = {
        {&StringToAny<bool>, true},
        {&StringToAny<bool>, false},
        {&StringToAny<short>, short{-32768}},
        {&StringToAny<unsigned short>, static_cast<unsigned short>(65535)},
        {&StringToAny<int>, INT_MIN},
        {&StringToAny<unsigned int>, 4294967295u},
        {&StringToAny<long>, -2147483648L},
        {&StringToAny<unsigned long>, 4294967295UL},
        {&StringToAny<float>, 0.25f},
        {&StringToAny<double>, -1.5e-7},
        {&StringToAny<std::string>, std::string("word")},
        {&StringToAny<Common::Color>, Rgba(0, 255, 16, 128)},
        {&StringToAny<Point2d>, Point2d{-0.5, 8}},
        {&StringToAny<Point3d>, Point3d{1e-3, 0, -42}},
    };
    for (const auto& c : cases) {
        boost::any out;
        EXPECT_TRUE(c.read(AnyToString(c.value), out)) << Describe(c.value);
        EXPECT_TRUE(HoldsSame(out, c.value)) << Describe(c.value) << " came back as " << Describe(out);
    }
}

// Types 1, 4, 7 and 10 read one word, 5 and 9 a Point3d, and 0, 11 and -1 fall back to guessing,
// which is why "7" becomes a double there. A known type does not fall back: type 3 with "red"
// gives an empty value, not a string.
TEST(ObjectPropertyToAny, ReadsTheTextAsItsTypeNumberSays)
{
    const struct {
        Quorin::ObjectProperty::PropertyType type;
        const char* text;
        boost::any expected;
    } cases[] = {
        {1, "two words", std::string("two")},
        {4, "word", std::string("word")},
        {7, "word", std::string("word")},
        {10, "word", std::string("word")},
        {1, "   ", {}},
        {2, "TRUE", true},
        {2, "1", false},
        {3, "1 2 3 4", Rgba(1, 2, 3, 4)},
        {3, "red", {}},
        {5, "1 2 3", Point3d{1, 2, 3}},
        {9, "1 2 3", Point3d{1, 2, 3}},
        {5, "1 2", {}},
        {6, "1 2", Point2d{1, 2}},
        {8, "12", 12},
        {8, "12.9", 12},
        {8, "a", {}},
        {0, "7", 7.0},
        {11, "7", 7.0},
        {-1, "word", std::string("word")},
        {0, "", {}},
        {1, "", {}},
        {2, "", {}},
        {8, "", {}},
    };
    for (const auto& c : cases) {
        const boost::any value = ObjectPropertyToAny(Quorin::ObjectProperty("Name", c.type, c.text));
        EXPECT_TRUE(HoldsSame(value, c.expected))
            << "type " << c.type << " \"" << c.text << "\" gave " << Describe(value) << ", expected "
            << Describe(c.expected);
    }
}

// Guessing keeps the whole text only when nothing reads. "3.5 kg" starts with a number, so it
// becomes 3.5 and the unit is lost, while "two words" stays complete, unlike with the string
// reader.
TEST(GuessPropertyValue, TakesTheFirstTypeThatReadsElseTheWholeText)
{
    const struct {
        const char* text;
        boost::any expected;
    } cases[] = {
        {"7", 7.0}, // an integer text is a double: double is tried first
        {"-1", -1.0},
        {"  42", 42.0},
        {"3.5 kg", 3.5},
        {"abc", std::string("abc")},
        {"two words", std::string("two words")},
        {"", {}},
        // Too large for double and float, so the first integer type reads the
        // leading digit.
        {"1e400", short{1}},
    };
    for (const auto& c : cases) {
        const boost::any value = GuessPropertyValue(Quorin::ObjectProperty("Name", 0, c.text));
        EXPECT_TRUE(HoldsSame(value, c.expected))
            << '"' << c.text << "\" gave " << Describe(value) << ", expected " << Describe(c.expected);
    }
}

TEST(GuessPropertyValue, IgnoresTheTypeNumber)
{
    // ObjectPropertyToAny would cut "2.5" to int 2 for type 8 and make a bool of "true" for type
    // 2. Guessing does neither, and it has no bool step, so "true" stays a string.
    EXPECT_TRUE(HoldsSame(GuessPropertyValue(Quorin::ObjectProperty("Name", 8, "2.5")), 2.5));
    EXPECT_TRUE(HoldsSame(GuessPropertyValue(Quorin::ObjectProperty("Name", 2, "true")), std::string("true")));
}

TEST(StringHelpers, WidenNarrowAndLowerCase)
{
    EXPECT_EQ(CStringToWString(CStringA("Gr\xF6\xDF" "e")), L"Gr\u00F6\u00DFe");
    EXPECT_EQ(WStringToCString(L"Gr\u00F6\u00DFe"), "Gr\xF6\xDF" "e");
    EXPECT_EQ(CStringToWString(CStringA()), L"");

    const CStringA name("MoLeCule 2");
    EXPECT_EQ(LowerCaseCopy(name), "molecule 2");
    EXPECT_EQ(name, "MoLeCule 2");
}

TEST(CurrentTable, NamesThePropertyFromTheModuleStrings)
{
    EXPECT_EQ(GetCurrentTablePropertyName(), L"CurrentTable");
}

} // namespace
