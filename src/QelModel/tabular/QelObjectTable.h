#pragma once
// An object table: the objects of one class below the document's tree root as
// rows, their properties as columns, with its row header.

#include "QelObjectPropertyColumns.h"

#include <AbstractModel/ITable.h>
#include <AbstractModel/ITableHeader.h>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quorin {
class ChemDoc;
class Object;
class TreeRoot;
}

namespace TabularQelModel {

// The rows of an object table: its class and the object keys, in row order.
// Positions outside the rows give 0 or null.
class QelObjectTableRowData {
public:
    QelObjectTableRowData() = default;
    QelObjectTableRowData(unsigned short classType, std::wstring name, std::vector<unsigned int> keys = {});

    unsigned short GetClassType() const { return classType_; }
    std::wstring GetName() const { return name_; }
    void SetClassType(unsigned short classType) { classType_ = classType; }
    void SetName(const std::wstring& name) { name_ = name; }
    void SetObjectKeys(std::vector<unsigned int> keys) { keys_ = std::move(keys); }
    std::vector<unsigned int> GetObjectKeys() const { return keys_; }

    int GetRowCount() const { return static_cast<int>(keys_.size()); }
    unsigned int GetObjectKey(int row) const;
    unsigned long long GetRowId(int row) const { return GetObjectKey(row); }
    // The live object of the row, null when it is gone.
    Quorin::Object* GetObject(int row) const;
    std::vector<Quorin::Object*> GetObjects() const;
    std::vector<unsigned long long> GetRowIds() const;

private:
    unsigned short classType_ = 0;
    std::wstring name_;
    std::vector<unsigned int> keys_;
};

class QelObjectTableRowHeader;
class IQelObjectTableRowHeader;

class IQelObjectTable : public AbstractModel::IObjectTable {
public:
    virtual boost::shared_ptr<IQelObjectTableRowHeader> CreateRowHeader() = 0;
};

// Rows are fixed when made (or refreshed); each row's object is looked up by
// its key on every read, so a deleted one reads as absent. The column list is
// built on first need and rebuilt by GetColumnCount, GetPropertyColumnHeader
// and Refresh. Must be held by a shared pointer.
class QelObjectTable : public IQelObjectTable, public boost::enable_shared_from_this<QelObjectTable> {
public:
    // Computes the rows from the document's type tracker when the row data
    // holds no keys.
    QelObjectTable(boost::weak_ptr<Quorin::ChemDoc> document, const QelObjectTableRowData& rows,
                   unsigned int tableIndex, const unsigned short& classType);
    ~QelObjectTable() override;
    QelObjectTable(const QelObjectTable&) = delete;
    QelObjectTable& operator=(const QelObjectTable&) = delete;

    AbstractModel::TableIdentifier GetTableIdentifier() override;
    std::wstring GetName() override;
    std::int32_t GetRowCount() override;
    std::int32_t GetColumnCount() override;
    boost::shared_ptr<AbstractModel::ITableRowHeader> GetRowHeader() override;
    boost::shared_ptr<AbstractModel::ITableColumnHeader> GetColumnHeader() override;
    std::uint64_t GetRowId(std::uint32_t row) override;
    // Does not build the column list.
    std::uint64_t GetColumnId(std::uint32_t column) override;
    boost::any GetCellValue(std::uint32_t row, std::uint32_t column) override;
    std::int32_t GetDistinctValues(std::uint32_t, std::deque<boost::any>&) override { return 0; }
    void SetCellValue(std::uint32_t, std::uint32_t, const boost::any&) override {}
    std::int32_t GetCellType(std::uint32_t row, std::uint32_t column) override;
    std::int32_t GetColumnType(std::uint32_t column) override;
    // 0 until an operation has built the column list.
    std::uint32_t GetCellFlags(std::uint32_t row, std::uint32_t column) override;
    // Object tables select no rows by text: the list emptied, 0xFFFFFFFF.
    std::uint32_t GetRowIndices(const std::wstring& selection, std::vector<std::uint32_t>& rows) override;
    std::uint16_t GetObjectClassType() override { return classType_; }
    boost::shared_ptr<AbstractModel::IObjectTableRowHeader> GetObjectRowHeader() override;
    boost::shared_ptr<AbstractModel::IObjectPropertyColumnHeader> GetPropertyColumnHeader() override;
    boost::shared_ptr<IQelObjectTableRowHeader> CreateRowHeader() override;
    // Computes the rows again and rebuilds the columns.
    virtual void Refresh();
    // Rebuilds the column list from the current objects of the table's own
    // rows.
    void BuildColumnList();

    unsigned int GetTableIndex() const { return tableIndex_; }

private:
    // Keeps, in the tracker's order, the objects of the class that hang below
    // the root; objects inside a molecule only while that molecule is visible
    // (molecules themselves whatever their ancestors' visibility).
    void ComputeRows(const Quorin::TreeRoot& root);
    // Creates the column list when there is none, then has it rebuild its
    // columns from the current objects of those rows.
    void BuildColumnList(const QelObjectTableRowData& rows);
    // The column list, built when it does not exist yet.
    QelObjectPropertyColumnList& Columns();
    // The row's object, null without row data, out of range or when gone.
    Quorin::Object* RowObject(std::uint32_t row) const;

    boost::weak_ptr<Quorin::ChemDoc> document_;
    std::unique_ptr<QelObjectTableRowData> rows_;
    std::unique_ptr<QelObjectPropertyColumnList> columns_;
    unsigned int tableIndex_;
    unsigned short classType_;
};

class IQelObjectTableRowHeader : public AbstractModel::IObjectTableRowHeader {
public:
    virtual Quorin::Object* GetRowObject(int row) = 0;
    virtual unsigned int GetRowObjectKey(int row) = 0;
};

// A snapshot of a table's rows when made. Must be held by a shared pointer.
class QelObjectTableRowHeader : public IQelObjectTableRowHeader,
                                public boost::enable_shared_from_this<QelObjectTableRowHeader> {
public:
    QelObjectTableRowHeader(boost::shared_ptr<QelObjectTable> table, const QelObjectTableRowData* rows);
    ~QelObjectTableRowHeader() override;

    std::int32_t GetCount() override;
    std::uint64_t GetId(std::uint32_t row) override;
    std::vector<std::uint64_t> GetIds() override;
    // Empty: rows have no labels.
    std::vector<std::wstring> GetLabels() override { return {}; }
    // Named by the row position in decimal; none at or past the row count.
    boost::shared_ptr<AbstractModel::ITableSection> GetSection(std::uint32_t row) override;
    // 1 selected plus 2 visible per row; 0 for a row whose object is gone.
    void GetStates(std::vector<std::uint32_t>& states) override;
    std::int32_t GetRowCount() override { return GetCount(); }
    std::uint32_t GetObjectIds(std::vector<AbstractModel::ObjectId>& ids) override;
    boost::shared_ptr<AbstractModel::IObject> GetObject(std::uint32_t) override { return {}; }
    // The all-zero identifier out of range or when the object is gone.
    AbstractModel::ObjectId GetObjectId(std::uint32_t row) override;
    // An identifier with object key 0 names no object and matches no row, so
    // rows whose object is gone are never chosen.
    std::uint32_t GetRowIndices(const std::vector<AbstractModel::ObjectId>& ids,
                                std::vector<std::uint32_t>& rows) override;
    std::uint32_t GetRowIndicesWithRest(const std::vector<AbstractModel::ObjectId>& ids,
                                        std::vector<std::uint32_t>& rows) override;
    void InsertObjectIds(std::uint32_t, const std::vector<AbstractModel::ObjectId>&) override {}
    void SetObjectIds(const std::vector<AbstractModel::ObjectId>&) override {}
    Quorin::Object* GetRowObject(int row) override;
    unsigned int GetRowObjectKey(int row) override;

private:
    std::uint32_t MapRows(const std::vector<AbstractModel::ObjectId>& ids, std::vector<std::uint32_t>& rows,
                          bool appendRest);

    boost::weak_ptr<QelObjectTable> table_;
    std::unique_ptr<QelObjectTableRowData> rows_;
};

} // namespace TabularQelModel
