#pragma once
// An external data table of the model's data storage, seen as an object
// table: its rows and columns as read at the last refresh, with its headers
// and columns, and cells read live from the data storage.

#include "ModelPointers.h"

#include <AbstractModel/ITable.h>
#include <AbstractModel/ITableHeader.h>
#include <AbstractModel/ITableSection.h>

#include <boost/any.hpp>
#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace TabularModel {

class EventDrivenTable;

// The row keys of one refresh, in the data storage's order. A row's object
// identifier is the model's, class type 0 and the low 32 bits of its key, so
// two keys that differ only above bit 31 share one.
class PseudoObjectTableRowsData {
public:
    PseudoObjectTableRowsData(const WeakModelPointer& model, std::vector<unsigned long long> rowKeys);

    std::int32_t GetRowCount() const;
    // 0 for a position outside the rows.
    unsigned long long GetRowKey(std::int32_t row) const;
    std::int32_t GetRowKeys(std::vector<unsigned long long>& out) const;
    // The null identifier outside the rows or once the model is gone.
    AbstractModel::ObjectId GetObjectId(std::int32_t row) const;
    // Replaces out by every row's identifier and gives the row count; 0 with
    // out untouched when the model is gone or there are no rows.
    std::uint32_t GetObjectIds(std::vector<AbstractModel::ObjectId>& out) const;
    std::uint32_t GetRowIndicesForKeys(const std::vector<unsigned long long>& keys, std::vector<std::uint32_t>& out,
                                       bool appendRest) const;
    std::uint32_t GetRowIndicesForIds(const std::vector<AbstractModel::ObjectId>& ids,
                                      std::vector<std::uint32_t>& out, bool appendRest) const;

private:
    WeakModelPointer model_;
    std::vector<unsigned long long> rowKeys_;
};

struct PseudoObjectTableColumnData {
    unsigned long long id = 0;
    std::wstring name;
};

// The columns of one refresh, in the data storage's order; a column's index
// is its position here.
class PseudoObjectTableColumnsData {
public:
    PseudoObjectTableColumnsData(const WeakModelPointer& model, const std::vector<PseudoObjectTableColumnData>& columns);

    std::int32_t GetColumnCount() const;
    // 0 for a position outside the columns.
    unsigned long long GetColumnId(std::int32_t column) const;
    // A copy of the column's record; empty outside the columns.
    boost::shared_ptr<PseudoObjectTableColumnData> GetColumnData(std::int32_t column) const;
    // The cell's value from the data storage, narrow text widened: the empty
    // value for a column outside the columns, otherwise a text naming the
    // first missing link of the data storage, or "No data" when the cell
    // cannot be read.
    boost::any ReadExternalCell(const std::uint16_t& dataTableKey, const unsigned long long& rowKey,
                                std::int32_t column) const;

private:
    WeakModelPointer model_;
    std::vector<PseudoObjectTableColumnData> columns_;
};

// Every cell is readable, writable and visible, yet edits go through the
// external table controller: SetCellValue does nothing. Headers and columns
// handed out keep the data of the refresh that made them.
class PseudoObjectTable : public AbstractModel::IObjectTable,
                          public boost::enable_shared_from_this<PseudoObjectTable> {
public:
    PseudoObjectTable(const WeakModelPointer& model, const boost::shared_ptr<EventDrivenTable>& eventTable,
                      const std::wstring& name, const AbstractModel::TableIdentifier& identifier);

    AbstractModel::TableIdentifier GetTableIdentifier() override;
    std::wstring GetName() override;
    std::int32_t GetRowCount() override;
    std::int32_t GetColumnCount() override;
    // Headers need this table to be held by a shared pointer.
    boost::shared_ptr<AbstractModel::ITableRowHeader> GetRowHeader() override;
    boost::shared_ptr<AbstractModel::ITableColumnHeader> GetColumnHeader() override;
    std::uint64_t GetRowId(std::uint32_t row) override;
    std::uint64_t GetColumnId(std::uint32_t column) override;
    // An empty wide text without data or for row key 0 (and so outside the
    // rows); otherwise ReadExternalCell.
    boost::any GetCellValue(std::uint32_t row, std::uint32_t column) override;
    std::int32_t GetDistinctValues(std::uint32_t column, std::deque<boost::any>& values) override;
    void SetCellValue(std::uint32_t row, std::uint32_t column, const boost::any& value) override;
    std::int32_t GetCellType(std::uint32_t row, std::uint32_t column) override;
    std::int32_t GetColumnType(std::uint32_t column) override;
    std::uint32_t GetCellFlags(std::uint32_t row, std::uint32_t column) override;
    // The selected rows in the data storage's order, then every other row;
    // gives the number selected. A selection without keys gives every row and
    // the row count; a missing link of the data storage 0xFFFFFFFF.
    std::uint32_t GetRowIndices(const std::wstring& selection, std::vector<std::uint32_t>& rows) override;
    std::uint16_t GetObjectClassType() override;
    boost::shared_ptr<AbstractModel::IObjectTableRowHeader> GetObjectRowHeader() override;
    boost::shared_ptr<AbstractModel::IObjectPropertyColumnHeader> GetPropertyColumnHeader() override;

    // Reads the row keys and columns anew; a missing link of the data storage
    // leaves them as they were.
    virtual void Refresh();
    // "DATA_TABLE_" and the data-table key, without digit grouping.
    virtual std::wstring GetDataTableName();

private:
    WeakModelPointer model_;
    boost::weak_ptr<EventDrivenTable> eventTable_;
    std::wstring name_;
    AbstractModel::TableIdentifier identifier_;
    boost::shared_ptr<PseudoObjectTableRowsData> rows_;
    boost::shared_ptr<PseudoObjectTableColumnsData> columns_;
};

// Answers from its rows data; without one, every answer is empty.
class PseudoObjectTableRowHeader : public AbstractModel::IObjectTableRowHeader,
                                   public boost::enable_shared_from_this<PseudoObjectTableRowHeader> {
public:
    PseudoObjectTableRowHeader(const boost::weak_ptr<PseudoObjectTable>& owner,
                               const boost::shared_ptr<PseudoObjectTableRowsData>& rows);

    std::int32_t GetCount() override;
    std::uint64_t GetId(std::uint32_t index) override;
    // The row keys.
    std::vector<std::uint64_t> GetIds() override;
    std::vector<std::wstring> GetLabels() override;
    boost::shared_ptr<AbstractModel::ITableSection> GetSection(std::uint32_t index) override;
    void GetStates(std::vector<std::uint32_t>& states) override;
    std::int32_t GetRowCount() override;
    std::uint32_t GetObjectIds(std::vector<AbstractModel::ObjectId>& ids) override;
    boost::shared_ptr<AbstractModel::IObject> GetObject(std::uint32_t row) override;
    AbstractModel::ObjectId GetObjectId(std::uint32_t row) override;
    std::uint32_t GetRowIndices(const std::vector<AbstractModel::ObjectId>& ids, std::vector<std::uint32_t>& rows) override;
    std::uint32_t GetRowIndicesWithRest(const std::vector<AbstractModel::ObjectId>& ids,
                                        std::vector<std::uint32_t>& rows) override;
    void InsertObjectIds(std::uint32_t position, const std::vector<AbstractModel::ObjectId>& ids) override;
    void SetObjectIds(const std::vector<AbstractModel::ObjectId>& ids) override;

private:
    std::uint32_t RowIndices(const std::vector<AbstractModel::ObjectId>& ids, std::vector<std::uint32_t>& rows,
                             bool appendRest) const;

    boost::weak_ptr<PseudoObjectTable> owner_;
    boost::shared_ptr<PseudoObjectTableRowsData> rows_;
};

// Answers from its columns data; without one, every answer is empty.
class PseudoObjectTableColumnHeader : public AbstractModel::IObjectPropertyColumnHeader,
                                      public boost::enable_shared_from_this<PseudoObjectTableColumnHeader> {
public:
    PseudoObjectTableColumnHeader(const boost::weak_ptr<PseudoObjectTable>& owner,
                                  const boost::shared_ptr<PseudoObjectTableColumnsData>& columns);

    std::int32_t GetCount() override;
    std::uint64_t GetId(std::uint32_t index) override;
    // One 0 per column, not the column ids.
    std::vector<std::uint64_t> GetIds() override;
    std::vector<std::wstring> GetLabels() override;
    boost::shared_ptr<AbstractModel::ITableSection> GetSection(std::uint32_t index) override;
    void GetStates(std::vector<std::uint32_t>& states) override;
    std::int32_t GetColumnCount() override;
    // A column for every index, with an empty name outside the columns; needs
    // this header to be held by a shared pointer.
    boost::shared_ptr<AbstractModel::IObjectPropertyColumn> GetColumn(std::uint32_t index) override;

private:
    boost::weak_ptr<PseudoObjectTable> owner_;
    boost::shared_ptr<PseudoObjectTableColumnsData> columns_;
};

// A user property column of one field, named by its record.
class PseudoObjectTableColumn : public AbstractModel::IObjectPropertyColumn {
public:
    PseudoObjectTableColumn(const boost::weak_ptr<PseudoObjectTableColumnHeader>& owner,
                            const boost::shared_ptr<PseudoObjectTableColumnData>& column);

    void SetName(const std::wstring& name) override;
    std::wstring GetName() override;
    bool IsFrozen() override;
    bool IsResizable() override;
    std::wstring GetPropertyName() override;
    std::int32_t GetFieldCount() override;
    std::int32_t GetFieldIndex() override;
    std::wstring GetFieldName() override;
    std::int32_t GetPropertyType() override;
    bool IsUserProperty() override;

private:
    boost::weak_ptr<PseudoObjectTableColumnHeader> owner_;
    boost::shared_ptr<PseudoObjectTableColumnData> column_;
};

} // namespace TabularModel
