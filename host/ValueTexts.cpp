// Property and cell values as the stand-in host prints them.

#include "ValueTexts.h"

#include <Common/StringLoader.h>
#include <Common/Strings.h>
#include <Common/Structure.h>

#include <iomanip>
#include <map>
#include <sstream>

namespace QelHost {

std::string ValueText(const boost::any& value)
{
    std::ostringstream text;
    // The pointer form of any_cast gives null on a mismatch instead of throwing, and it matches
    // the exact stored type without conversion. An empty value, or a type with no branch here such
    // as unsigned int, therefore comes out as empty text.
    if (auto* number = boost::any_cast<float>(&value))
        text << *number;
    else if (auto* number = boost::any_cast<double>(&value))
        text << *number;
    else if (auto* number = boost::any_cast<int>(&value))
        text << *number;
    else if (auto* words = boost::any_cast<std::string>(&value))
        text << *words;
    else if (auto* words = boost::any_cast<std::wstring>(&value))
        text << Common::ToSString(*words);
    else if (auto* flag = boost::any_cast<bool>(&value))
        text << (*flag ? "true" : "false");
    else if (auto* structure = boost::any_cast<Common::Structure>(&value))
        text << structure->GetData();
    return text.str();
}

namespace {

// A number with the given decimals; one that rounds to zero has no sign.
std::string FixedText(double number, int decimals)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << number;
    std::string written = text.str();
    // With four decimals, -0.00001 is written "-0.0000" and becomes "0.0000", while -0.0012
    // contains a digit other than zero and keeps its sign.
    if (written[0] == '-' && written.find_first_not_of("-0.") == std::string::npos)
        written.erase(0, 1);
    return written;
}

} // namespace

std::string FigureText(const std::wstring& name, const boost::any& value)
{
    // Built once, at the first call, from the names the string loader returns then; names it
    // returned differently later would not be matched.
    static const auto decimalsByName = [] {
        // Exact mass, partial charge, weight, volume, formal charge, atom count.
        constexpr std::pair<std::uint32_t, int> figures[] = {{0x1100010, 4}, {0x110001E, 4}, {0x110000F, 2},
                                                             {0x110000E, 2}, {0x110001D, 0}, {0x110000B, 0}};
        std::map<std::wstring, int> decimals;
        for (const auto& [id, count] : figures)
            decimals[Common::StringLoader::Instance().GetString(id)] = count;
        return decimals;
    }();
    const auto decimals = decimalsByName.find(name);
    if (decimals != decimalsByName.end()) {
        // Only float and double get fixed decimals: 18.01528 under a two-decimal name gives
        // "18.02". A count held as int falls through to ValueText, as does a value under an
        // unlisted name.
        if (auto* number = boost::any_cast<float>(&value))
            return FixedText(*number, decimals->second);
        if (auto* number = boost::any_cast<double>(&value))
            return FixedText(*number, decimals->second);
    }
    return ValueText(value);
}

} // namespace QelHost
