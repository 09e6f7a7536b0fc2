#pragma once
// The row and column headers of a table.

#include <QelModel/ObjectId.h>

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace AbstractModel {

class IObject;
class ITableSection;
class IObjectPropertyColumn;

// Entries are rows or columns; an entry's state is a bit set of 1 selected
// and 2 visible.
class ITableHeader {
public:
    virtual ~ITableHeader() = default;

    virtual std::int32_t GetCount() = 0;
    virtual std::uint64_t GetId(std::uint32_t index) = 0;
    virtual std::vector<std::uint64_t> GetIds() = 0;
    virtual std::vector<std::wstring> GetLabels() = 0;
    virtual boost::shared_ptr<ITableSection> GetSection(std::uint32_t index) = 0;
    // Replaces the list's content by one state word per entry.
    virtual void GetStates(std::vector<std::uint32_t>& states) = 0;
};

class ITableRowHeader : public ITableHeader {
public:
    virtual std::int32_t GetRowCount() = 0;
};

class IObjectTableRowHeader : public ITableRowHeader {
public:
    virtual std::uint32_t GetObjectIds(std::vector<ObjectId>& ids) = 0;
    virtual boost::shared_ptr<IObject> GetObject(std::uint32_t row) = 0;
    virtual ObjectId GetObjectId(std::uint32_t row) = 0;
    virtual std::uint32_t GetRowIndices(const std::vector<ObjectId>& ids, std::vector<std::uint32_t>& rows) = 0;
    // As GetRowIndices, followed by every row that no identifier matched.
    virtual std::uint32_t GetRowIndicesWithRest(const std::vector<ObjectId>& ids, std::vector<std::uint32_t>& rows) = 0;
    virtual void InsertObjectIds(std::uint32_t position, const std::vector<ObjectId>& ids) = 0;
    virtual void SetObjectIds(const std::vector<ObjectId>& ids) = 0;
};

class ITableColumnHeader : public ITableHeader {
public:
    virtual std::int32_t GetColumnCount() = 0;
};

class IObjectPropertyColumnHeader : public ITableColumnHeader {
public:
    virtual boost::shared_ptr<IObjectPropertyColumn> GetColumn(std::uint32_t index) = 0;
};

} // namespace AbstractModel
