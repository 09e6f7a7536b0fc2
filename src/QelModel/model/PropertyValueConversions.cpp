/*
 * Converts property values between text and boost::any. Writing tries a fixed list of types and
 * uses the one the value holds; reading parses the text into a requested type and stores exactly
 * that type, so a value that was read can be written again. An object's property is read by its
 * type code, and a code outside the listed ones goes on to guessing, which prefers a number and
 * falls back to the text.
 */
#include <QelModel/PropertyValueConversions.h>

#include <Common/Color.h>
#include <Common/Strings.h>
#include <Geometry/Point.h>

#include <sstream>
#include <type_traits>

namespace QelModel {
namespace {

// Writes the value into text when it holds a T; otherwise, or when writing
// throws, leaves text as it was.
template <typename T>
void WriteIfHeld(const boost::any& value, std::string& text)
{
    // The types must be identical, with no numeric conversion, so at most one T of the list in
    // AnyToString matches; an empty value matches none and gives empty text.
    if (value.type() != typeid(T))
        return;
    const T& held = boost::any_cast<const T&>(value);
    if constexpr (std::is_same_v<T, bool>) {
        text = held ? "true" : "false";
    } else {
        try {
            std::ostringstream stream;
            stream << held;
            text = stream.str();
        } catch (...) {
        }
    }
}

template <typename... T>
std::string WriteHeld(const boost::any& value)
{
    std::string text;
    (WriteIfHeld<T>(value, text), ...);
    return text;
}

// The stream reads "-1" into an unsigned type as its largest value; a
// negative text is refused instead.
bool StartsNegative(std::istream& stream)
{
    return (stream >> std::ws).peek() == '-';
}

// The fold stops at the first type that reads, so order decides: "42" with double in front becomes
// the double 42, not an int.
template <typename... T>
bool ReadAsFirstOf(const std::string& text, boost::any& out)
{
    return (StringToAny<T>(text, out) || ...);
}

std::string TextOf(const Quorin::ObjectProperty& property)
{
    const CStringA value = property.GetStringValue();
    // The length is passed on so that a null character inside the value does not end the copy.
    return std::string(value.GetString(), value.GetLength());
}

// The T read from text, or an empty value.
template <typename T>
boost::any ReadAs(const std::string& text)
{
    boost::any value;
    StringToAny<T>(text, value);
    return value;
}

} // namespace

std::string AnyToString(const boost::any& value)
{
    return WriteHeld<double, float, short, unsigned short, int, unsigned int, long, unsigned long, bool, Common::Color,
                     Geometry::Point2d, Geometry::Point3d, std::string>(value);
}

// Sets out only on success, which lets ReadAsFirstOf try one type after another on the same value.
// A number beyond the range of T fails: "70000" does not read as a short.
template <typename T>
bool StringToAny(const std::string& text, boost::any& out)
{
    T value{};
    if constexpr (std::is_same_v<T, bool>) {
        if (text.empty())
            return false;
        value = Common::CompareNoCase(text, "true") == 0;
    } else {
        std::istringstream stream(text);
        if constexpr (std::is_unsigned_v<T>) {
            if (StartsNegative(stream))
                return false;
        }
        if (!(stream >> value))
            return false;
    }
    out = value;
    return true;
}

// The body is in this source file, so other sources can link only to the types instantiated here;
// a new type needs its own line.
template bool StringToAny<bool>(const std::string&, boost::any&);
template bool StringToAny<short>(const std::string&, boost::any&);
template bool StringToAny<unsigned short>(const std::string&, boost::any&);
template bool StringToAny<int>(const std::string&, boost::any&);
template bool StringToAny<unsigned int>(const std::string&, boost::any&);
template bool StringToAny<long>(const std::string&, boost::any&);
template bool StringToAny<unsigned long>(const std::string&, boost::any&);
template bool StringToAny<float>(const std::string&, boost::any&);
template bool StringToAny<double>(const std::string&, boost::any&);
template bool StringToAny<std::string>(const std::string&, boost::any&);
template bool StringToAny<Common::Color>(const std::string&, boost::any&);
template bool StringToAny<Geometry::Point2d>(const std::string&, boost::any&);
template bool StringToAny<Geometry::Point3d>(const std::string&, boost::any&);

boost::any ObjectPropertyToAny(const Quorin::ObjectProperty& property)
{
    const std::string text = TextOf(property);
    if (text.empty())
        return {};
    // A listed code whose text does not parse gives an empty value and no guess: code 8 with "abc"
    // is empty, while an unlisted code with "abc" returns the string.
    switch (property.GetPropertyType()) {
    case 1:
    case 4:
    case 7:
    case 10:
        return ReadAs<std::string>(text);
    case 2:
        return ReadAs<bool>(text);
    case 3:
        return ReadAs<Common::Color>(text);
    case 5:
    case 9:
        return ReadAs<Geometry::Point3d>(text);
    case 6:
        return ReadAs<Geometry::Point2d>(text);
    case 8:
        return ReadAs<int>(text);
    default:
        return GuessPropertyValue(property);
    }
}

boost::any GuessPropertyValue(const Quorin::ObjectProperty& property)
{
    const std::string text = TextOf(property);
    if (text.empty())
        return {};
    boost::any value;
    if (ReadAsFirstOf<double, float, short, unsigned short, int, unsigned int, long, unsigned long>(text, value))
        return value;
    return text;
}

std::wstring CStringToWString(const CStringA& text)
{
    return Common::ToWString(std::string(text.GetString(), text.GetLength()));
}

CStringA WStringToCString(const std::wstring& text)
{
    return CStringA(Common::ToSString(text));
}

CStringA LowerCaseCopy(const CStringA& text)
{
    CStringA copy(text);
    copy.MakeLower();
    return copy;
}

} // namespace QelModel
