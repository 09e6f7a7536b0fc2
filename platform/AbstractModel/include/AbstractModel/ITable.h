#pragma once
// A table of the tabular view, and a table whose rows are objects.

#include <QelModel/ObjectId.h>

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace AbstractModel {

class ITableRowHeader;
class ITableColumnHeader;
class IObjectTableRowHeader;
class IObjectPropertyColumnHeader;

// Row and column ids are 0 for a position outside the table; cell flags are a
// bit set of 1 readable, 2 writable and 4 visible.
class ITable {
public:
    virtual ~ITable() = default;

    virtual TableIdentifier GetTableIdentifier() = 0;
    virtual std::wstring GetName() = 0;
    virtual std::int32_t GetRowCount() = 0;
    virtual std::int32_t GetColumnCount() = 0;
    virtual boost::shared_ptr<ITableRowHeader> GetRowHeader() = 0;
    virtual boost::shared_ptr<ITableColumnHeader> GetColumnHeader() = 0;
    virtual std::uint64_t GetRowId(std::uint32_t row) = 0;
    virtual std::uint64_t GetColumnId(std::uint32_t column) = 0;
    virtual boost::any GetCellValue(std::uint32_t row, std::uint32_t column) = 0;
    virtual std::int32_t GetDistinctValues(std::uint32_t column, std::deque<boost::any>& values) = 0;
    virtual void SetCellValue(std::uint32_t row, std::uint32_t column, const boost::any& value) = 0;
    virtual std::int32_t GetCellType(std::uint32_t row, std::uint32_t column) = 0;
    virtual std::int32_t GetColumnType(std::uint32_t column) = 0;
    virtual std::uint32_t GetCellFlags(std::uint32_t row, std::uint32_t column) = 0;
    // The row positions that the data storage selects with the text.
    virtual std::uint32_t GetRowIndices(const std::wstring& selection, std::vector<std::uint32_t>& rows) = 0;
};

class IObjectTable : public ITable {
public:
    // The class type of the rows' objects; 0 for an external data table.
    virtual std::uint16_t GetObjectClassType() = 0;
    virtual boost::shared_ptr<IObjectTableRowHeader> GetObjectRowHeader() = 0;
    virtual boost::shared_ptr<IObjectPropertyColumnHeader> GetPropertyColumnHeader() = 0;
};

} // namespace AbstractModel
