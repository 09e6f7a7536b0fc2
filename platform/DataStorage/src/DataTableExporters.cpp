// Cell values as text, and the comma-separated and SD writers over them.

#include <DataStorage/DataTableExporters.h>

#include <ChemistryHelper/SdRecord.h>
#include <Common/Color.h>
#include <Common/Strings.h>
#include <Geometry/Point.h>

#include <array>
#include <charconv>
#include <ostream>
#include <sstream>

namespace DataStorage {
namespace {

// Without a precision argument, to_chars writes the fewest digits that read back as the same
// value, whatever the locale: 0.1f gives 0.1, not 0.100000001. The shortest form of a double needs
// at most 24 characters, so the buffer always suffices.
template <class T>
std::string ShortestText(T number)
{
    std::array<char, 64> buffer{};
    auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number).ptr;
    return std::string(buffer.data(), end);
}

template <class T>
std::string StreamedText(const T& value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// The decimal text of an integer of one of the types given.
template <class T, class... Rest>
bool IntegerText(const boost::any& value, std::string& text)
{
    // The pointer form of any_cast gives null on a mismatch instead of throwing. It matches the
    // exact stored type only and converts nothing, which is why the caller has to list every
    // integer type.
    if (auto* number = boost::any_cast<T>(&value)) {
        text = std::to_string(*number);
        return true;
    }
    // The recursion drops one type per step and must stop at compile time, since IntegerText
    // without any type would not compile.
    if constexpr (sizeof...(Rest) > 0)
        return IntegerText<Rest...>(value, text);
    return false;
}

} // namespace

std::string DataTableExporter::ValueText(const boost::any& value)
{
    // Stays empty for an empty value and for a type not tested below, so such a cell is exported
    // as an empty field.
    std::string text;
    if (auto* flag = boost::any_cast<bool>(&value))
        return *flag ? "true" : "false";
    if (IntegerText<short, unsigned short, int, unsigned int, long, unsigned long, long long, unsigned long long>(value,
                                                                                                              text))
        return text;
    if (auto* number = boost::any_cast<float>(&value))
        return ShortestText(*number);
    if (auto* number = boost::any_cast<double>(&value))
        return ShortestText(*number);
    if (auto* narrow = boost::any_cast<std::string>(&value))
        return *narrow;
    if (auto* wide = boost::any_cast<std::wstring>(&value))
        return Common::ToSString(*wide);
    if (auto* color = boost::any_cast<Common::Color>(&value))
        return StreamedText(*color);
    if (auto* point = boost::any_cast<Geometry::Point2d>(&value))
        return StreamedText(*point);
    if (auto* point = boost::any_cast<Geometry::Point3d>(&value))
        return StreamedText(*point);
    return text;
}

void DataTableCsvExporter::WriteHeader(const std::vector<std::string>& columnNames)
{
    for (std::size_t i = 0; i < columnNames.size(); ++i) {
        if (i > 0)
            stream_ << ',';
        WriteField(columnNames[i]);
    }
    stream_ << "\r\n";
}

void DataTableCsvExporter::WriteRow(const std::deque<boost::any>& cells)
{
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            stream_ << ',';
        WriteField(ValueText(cells[i]));
    }
    stream_ << "\r\n";
}

void DataTableCsvExporter::WriteField(const std::string& text)
{
    // Quotes are added only where a separator, quote or line break would otherwise be misread. The
    // text a"b,c is written as "a""b,c", with the inner quote doubled.
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        stream_ << text;
        return;
    }
    stream_ << '"';
    for (char c : text) {
        if (c == '"')
            stream_ << '"';
        stream_ << c;
    }
    stream_ << '"';
}

void DataTableSdExporter::WriteRow(const std::deque<boost::any>& cells)
{
    std::vector<std::pair<std::string, std::string>> items;
    items.reserve(columnNames_.size());
    // Cells are matched to column names by position. With three names and two cells the third item
    // gets empty text, and cells beyond the last name are dropped.
    for (std::size_t i = 0; i < columnNames_.size(); ++i)
        items.emplace_back(columnNames_[i], i < cells.size() ? ValueText(cells[i]) : std::string());
    stream_ << ChemistryHelper::SdRecordText(items);
}

} // namespace DataStorage
