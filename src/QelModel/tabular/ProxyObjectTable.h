#pragma once
// The Molecule table (and the Conformation table in offline-conformation
// mode) over proxies: one row per object, loaded or stored, one column per
// intrinsic or listed user property, with its row header.

#include "ProxyObjectTableColumns.h"

#include <AbstractModel/ITable.h>
#include <QelModel/ObjectId.h>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace AbstractModel {
class IAbstractModel;
}

namespace TabularModel {

class EventDrivenTable;

class ProxyObjectTableRowData {
public:
    explicit ProxyObjectTableRowData(std::vector<AbstractModel::ObjectId> rows = {}) : rows_(std::move(rows)) {}

    std::int32_t GetCount() const { return std::int32_t(rows_.size()); }
    // A copy of the row's identifier; the all-zero one outside the rows.
    AbstractModel::ObjectId GetId(std::int32_t row) const;
    // The row's 32-bit object key, widened without sign; 0 outside.
    std::uint64_t GetRowKey(std::int32_t row) const;
    std::uint32_t CopyOut(std::vector<AbstractModel::ObjectId>& ids) const;
    void Assign(const std::vector<AbstractModel::ObjectId>& ids) { rows_ = ids; }
    // Before the row at position; at the end for a position past the rows.
    void Insert(std::uint32_t position, const std::vector<AbstractModel::ObjectId>& ids);
    std::uint32_t GetRowIndices(const std::vector<AbstractModel::ObjectId>& ids, std::vector<std::uint32_t>& out,
                                bool appendRest) const;

private:
    std::vector<AbstractModel::ObjectId> rows_;
};

class ProxyObjectTable : public AbstractModel::IObjectTable, public boost::enable_shared_from_this<ProxyObjectTable> {
public:
    ProxyObjectTable(boost::weak_ptr<AbstractModel::IAbstractModel> model, boost::shared_ptr<EventDrivenTable> events,
                     const std::uint16_t& classType, const std::wstring& name);
    // Rows and columns given at once, with no refresh needed; columns is left
    // empty.
    ProxyObjectTable(boost::weak_ptr<AbstractModel::IAbstractModel> model, boost::shared_ptr<EventDrivenTable> events,
                     const std::uint16_t& classType, const std::wstring& name,
                     const std::vector<AbstractModel::ObjectId>& rows,
                     std::vector<ProxyObjectPropertyTableColumnData>& columns);

    AbstractModel::TableIdentifier GetTableIdentifier() override { return AbstractModel::TableIdentifier::ForClassType(classType_); }
    std::wstring GetName() override { return name_; }
    std::int32_t GetRowCount() override { return rows_->GetCount(); }
    std::int32_t GetColumnCount() override { return columns_->GetCount(); }
    boost::shared_ptr<AbstractModel::ITableRowHeader> GetRowHeader() override { return GetObjectRowHeader(); }
    boost::shared_ptr<AbstractModel::ITableColumnHeader> GetColumnHeader() override
    {
        return GetPropertyColumnHeader();
    }
    std::uint64_t GetRowId(std::uint32_t row) override { return rows_->GetRowKey(std::int32_t(row)); }
    std::uint64_t GetColumnId(std::uint32_t column) override { return columns_->GetColumnId(std::int32_t(column)); }
    boost::any GetCellValue(std::uint32_t row, std::uint32_t column) override;
    std::int32_t GetDistinctValues(std::uint32_t column, std::deque<boost::any>& values) override;
    void SetCellValue(std::uint32_t, std::uint32_t, const boost::any&) override {}
    std::int32_t GetCellType(std::uint32_t, std::uint32_t column) override { return GetColumnType(column); }
    std::int32_t GetColumnType(std::uint32_t column) override;
    std::uint32_t GetCellFlags(std::uint32_t row, std::uint32_t column) override;
    std::uint32_t GetRowIndices(const std::wstring& selection, std::vector<std::uint32_t>& rows) override;
    std::uint16_t GetObjectClassType() override { return classType_; }
    boost::shared_ptr<AbstractModel::IObjectTableRowHeader> GetObjectRowHeader() override;
    boost::shared_ptr<AbstractModel::IObjectPropertyColumnHeader> GetPropertyColumnHeader() override;

    // Takes the rows and columns anew; keeps the old ones when a link is
    // missing. A model without property dictionary throws its exception.
    virtual void Refresh();

private:
    enum class Kind { Molecule, Conformation, Other };
    // The kind that the table's name gives. Every test of that name against a
    // type text goes through here, so all operations read the name alike.
    Kind KindOf() const;
    // Drops the rows of inactive objects and of objects inside a query.
    void RemoveInactiveAndQueryRows(const AbstractModel::ObjectId& root, Kind kind,
                                    std::vector<AbstractModel::ObjectId>& rows) const;
    bool AppendIntrinsicAndUserColumns(Kind kind, std::vector<ProxyObjectPropertyTableColumnData>& columns) const;

    boost::weak_ptr<AbstractModel::IAbstractModel> model_;
    boost::weak_ptr<EventDrivenTable> events_;
    std::uint16_t classType_;
    std::wstring name_;
    boost::shared_ptr<ProxyObjectTableRowData> rows_;
    boost::shared_ptr<ProxyObjectPropertyTableColumnsData> columns_;
};

class ProxyObjectTableRowHeader : public CountOnlyHeader<AbstractModel::IObjectTableRowHeader>,
                                  public boost::enable_shared_from_this<ProxyObjectTableRowHeader> {
public:
    ProxyObjectTableRowHeader(boost::shared_ptr<ProxyObjectTable> owner, boost::shared_ptr<ProxyObjectTableRowData> rows)
        : owner_(owner), rows_(std::move(rows))
    {
    }

    std::int32_t GetCount() override { return rows_->GetCount(); }
    std::int32_t GetRowCount() override { return GetCount(); }
    std::uint32_t GetObjectIds(std::vector<AbstractModel::ObjectId>& ids) override { return rows_->CopyOut(ids); }
    boost::shared_ptr<AbstractModel::IObject> GetObject(std::uint32_t) override { return {}; }
    AbstractModel::ObjectId GetObjectId(std::uint32_t row) override { return rows_->GetId(std::int32_t(row)); }
    std::uint32_t GetRowIndices(const std::vector<AbstractModel::ObjectId>& ids, std::vector<std::uint32_t>& rows) override
    {
        return rows_->GetRowIndices(ids, rows, false);
    }
    std::uint32_t GetRowIndicesWithRest(const std::vector<AbstractModel::ObjectId>& ids,
                                        std::vector<std::uint32_t>& rows) override
    {
        return rows_->GetRowIndices(ids, rows, true);
    }
    void InsertObjectIds(std::uint32_t position, const std::vector<AbstractModel::ObjectId>& ids) override
    {
        rows_->Insert(position, ids);
    }
    void SetObjectIds(const std::vector<AbstractModel::ObjectId>& ids) override { rows_->Assign(ids); }

private:
    boost::weak_ptr<ProxyObjectTable> owner_;
    boost::shared_ptr<ProxyObjectTableRowData> rows_;
};

} // namespace TabularModel
