#pragma once
// The column side of the proxy tables: column records, the column data that
// answers a row object's cell values and access rights, and the column
// header and columns handed to the host.

#include <AbstractModel/ITableHeader.h>
#include <AbstractModel/ITableSection.h>

#include <boost/any.hpp>
#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace AbstractModel {
class IObject;
}
namespace Quorin {
class Object;
}

namespace TabularModel {

class ProxyObjectTable;

// One column: its name and its kind (1 computed, 2 the object's intrinsic
// values, 4 read-only user property, 8 editable user property).
struct ProxyObjectPropertyTableColumnData {
    std::wstring name;
    std::int32_t kind = 0;
};

class ProxyObjectPropertyTableColumnsData {
public:
    ProxyObjectPropertyTableColumnsData() = default;
    // Takes the records over; columns is left empty.
    explicit ProxyObjectPropertyTableColumnsData(std::vector<ProxyObjectPropertyTableColumnData>& columns);

    std::int32_t GetCount() const { return std::int32_t(columns_.size()); }
    // Empty outside the columns.
    std::wstring GetName(std::int32_t column) const;
    boost::shared_ptr<ProxyObjectPropertyTableColumnData> GetRecord(std::int32_t column) const;
    // The column index itself; 0 outside the columns.
    std::uint64_t GetColumnId(std::int32_t column) const;
    std::int32_t GetKind(std::int32_t column) const;

    // The cell of a row object; never throws.
    boost::any GetProxyCellValue(boost::shared_ptr<AbstractModel::IObject> object, std::int32_t row,
                                 std::int32_t column) const;
    // Access bits (1 readable, 2 writable, 4 visible) for an object reached
    // through the model, and for a loaded one.
    std::uint32_t GetColumnAccessRights(boost::shared_ptr<AbstractModel::IObject> object, std::int32_t column) const;
    std::uint32_t GetColumnAccessRights(Quorin::Object* object, std::int32_t column) const;

private:
    bool IsColumn(std::int32_t column) const { return column >= 0 && column < GetCount(); }

    std::vector<ProxyObjectPropertyTableColumnData> columns_;
};

// The entries of a proxy table's header carry no ids, labels, sections or
// states of their own: each query answers zeros for the header's count.
template <class Interface>
class CountOnlyHeader : public Interface {
public:
    std::uint64_t GetId(std::uint32_t) override { return 0; }
    std::vector<std::uint64_t> GetIds() override { return std::vector<std::uint64_t>(Size(), 0); }
    std::vector<std::wstring> GetLabels() override { return std::vector<std::wstring>(Size()); }
    boost::shared_ptr<AbstractModel::ITableSection> GetSection(std::uint32_t) override { return {}; }
    void GetStates(std::vector<std::uint32_t>& states) override { states.assign(Size(), 0); }

private:
    std::size_t Size() { return std::size_t(std::max<std::int32_t>(this->GetCount(), 0)); }
};

class ProxyObjectPropertyTableColumnHeader
    : public CountOnlyHeader<AbstractModel::IObjectPropertyColumnHeader>,
      public boost::enable_shared_from_this<ProxyObjectPropertyTableColumnHeader> {
public:
    ProxyObjectPropertyTableColumnHeader(boost::shared_ptr<ProxyObjectTable> owner,
                                         boost::shared_ptr<ProxyObjectPropertyTableColumnsData> columns);

    std::int32_t GetCount() override { return columns_->GetCount(); }
    std::int32_t GetColumnCount() override { return GetCount(); }
    // A new column for every index; one past the end has no record.
    boost::shared_ptr<AbstractModel::IObjectPropertyColumn> GetColumn(std::uint32_t index) override;

private:
    boost::weak_ptr<ProxyObjectTable> owner_;
    boost::shared_ptr<ProxyObjectPropertyTableColumnsData> columns_;
};

class ProxyObjectPropertyTableColumn : public AbstractModel::IObjectPropertyColumn {
public:
    ProxyObjectPropertyTableColumn(boost::shared_ptr<ProxyObjectPropertyTableColumnHeader> owner,
                                   boost::shared_ptr<ProxyObjectPropertyTableColumnData> record);

    // A proxy column's name cannot be changed.
    void SetName(const std::wstring&) override {}
    std::wstring GetName() override { return record_ ? record_->name : std::wstring(); }
    bool IsFrozen() override { return false; }
    bool IsResizable() override { return true; }
    std::wstring GetPropertyName() override { return GetName(); }
    std::int32_t GetFieldCount() override { return 1; }
    std::int32_t GetFieldIndex() override { return 0; }
    std::wstring GetFieldName() override { return GetName(); }
    // Text, whatever the cells hold.
    std::int32_t GetPropertyType() override { return 1; }
    bool IsUserProperty() override { return !record_ || record_->kind == 4 || record_->kind == 8; }

private:
    boost::weak_ptr<ProxyObjectPropertyTableColumnHeader> owner_;
    boost::shared_ptr<ProxyObjectPropertyTableColumnData> record_;
};

} // namespace TabularModel
