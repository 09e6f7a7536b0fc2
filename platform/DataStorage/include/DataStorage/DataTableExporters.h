#pragma once
// Writers of a table's header and rows as comma-separated text or as an SD
// file, on a narrow stream.
//
// Stand-in decisions, the text of each cell value: empty for an empty value;
// bool as "true" or "false"; integers in decimal; float and double as the
// shortest text that reads back to the same value; narrow text as it is; wide
// text narrowed as the header is (Common::ToSString); Common::Color and the
// Geometry points as their stream operators write them; any other type as
// empty text. Comma-separated text follows RFC 4180: fields holding a comma, a
// double quote, CR or LF are quoted with inner quotes doubled, and every
// record ends with CRLF. An SD file holds one record per row: an empty
// molecule with each cell as a data item named by its column's header; cells
// past the header's width are dropped, missing ones are empty.

#include <boost/any.hpp>

#include <deque>
#include <iosfwd>
#include <string>
#include <vector>

namespace DataStorage {

class DataTableExporter {
public:
    explicit DataTableExporter(std::ostream& stream) : stream_(stream) {}
    virtual ~DataTableExporter() = default;

    virtual void WriteHeader(const std::vector<std::string>& columnNames) = 0;
    virtual void WriteRow(const std::deque<boost::any>& cells) = 0;

    // The text of one cell value.
    static std::string ValueText(const boost::any& value);

protected:
    std::ostream& stream_;
};

class DataTableCsvExporter : public DataTableExporter {
public:
    using DataTableExporter::DataTableExporter;
    void WriteHeader(const std::vector<std::string>& columnNames) override;
    void WriteRow(const std::deque<boost::any>& cells) override;

private:
    void WriteField(const std::string& text);
};

class DataTableSdExporter : public DataTableExporter {
public:
    using DataTableExporter::DataTableExporter;
    void WriteHeader(const std::vector<std::string>& columnNames) override { columnNames_ = columnNames; }
    void WriteRow(const std::deque<boost::any>& cells) override;

private:
    std::vector<std::string> columnNames_;
};

} // namespace DataStorage
