#pragma once
// The columns of an object table: one per field of the first row object's
// intrinsic properties and one per user property of any row object, with the
// column and column-header objects handed to the host.

#include <AbstractModel/ITableHeader.h>
#include <AbstractModel/ITableSection.h>

#include <boost/any.hpp>
#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <Quorin/ObjectProperty.h>
#include <Quorin/UserProperties.h>

#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Quorin {
class Base;
class Object;
}

namespace TabularQelModel {

class QelObjectTable;

// One column: a property, or one field of it.
class QelObjectPropertyColumnData {
public:
    QelObjectPropertyColumnData() = default;

    // A single-field column: no field name, one field, field index 0.
    void SetSingleField(const std::wstring& name, int propertyType, int accessBits, bool userProperty);
    void SetAll(const std::wstring& name, const std::wstring& fieldName, int fieldCount, int fieldIndex,
                int propertyType, int accessBits, bool userProperty);

    // Empty for no fields, the name for one, else "name:field".
    std::wstring GetDisplayName() const;

    const std::wstring& GetName() const { return name_; }
    const std::wstring& GetFieldName() const { return fieldName_; }
    int GetFieldCount() const { return fieldCount_; }
    int GetFieldIndex() const { return fieldIndex_; }
    int GetPropertyType() const { return propertyType_; }
    int GetAccessBits() const { return accessBits_; }
    bool IsUserProperty() const { return userProperty_; }

private:
    std::wstring name_;
    std::wstring fieldName_;
    int fieldCount_ = 0;
    int fieldIndex_ = -1;
    int propertyType_ = -1;
    int accessBits_ = 0;
    bool userProperty_ = false;
};

// The ordered columns of one object table; column identifiers are positions.
// Out-of-range positions get 0, empty text or false.
class QelObjectPropertyColumnList {
public:
    // Replaces the columns by those of the row objects (null where an object
    // is gone).
    void BuildColumns(const std::vector<Quorin::Object*>& objects);

    int GetColumnCount() const { return static_cast<int>(columns_.size()); }
    unsigned long long GetColumnId(int position) const;
    std::wstring GetDisplayName(int position) const;
    bool GetColumnData(int position, QelObjectPropertyColumnData& data) const;
    std::vector<std::wstring> GetDisplayNames() const;

    // The cell of an object in a column: computed on every call, never thrown.
    boost::any GetCellValue(Quorin::Object* object, int row, int position) const;
    // The property's type, -1 without an object, a column or the property.
    int GetCellType(Quorin::Object* object, int position) const;
    // Access bits: 1 readable, 2 writable, 4 visible.
    unsigned int GetCellFlags(Quorin::Object* object, int position) const;

private:
    const QelObjectPropertyColumnData* At(int position) const;

    std::vector<QelObjectPropertyColumnData> columns_;
};

// A user property met during a build; ordered and compared by key alone.
struct UserPropertyRecord {
    std::string name;
    std::string key;
    int propertyType = -1;
    unsigned int accessBits = 0;

    friend bool operator==(const UserPropertyRecord& a, const UserPropertyRecord& b) { return a.key == b.key; }
    friend bool operator!=(const UserPropertyRecord& a, const UserPropertyRecord& b) { return a.key != b.key; }
    friend bool operator<(const UserPropertyRecord& a, const UserPropertyRecord& b) { return a.key < b.key; }
    friend bool operator>(const UserPropertyRecord& a, const UserPropertyRecord& b) { return a.key > b.key; }
};

// The user properties of one build: names seen (exact), records in the
// order first seen.
struct UserPropertyCollection {
    std::set<std::string> seen;
    std::list<UserPropertyRecord> records;
};

// Collects the visible user properties that no intrinsic property stands for,
// in any letter case.
class UserPropertyEnumerator : public Quorin::PropertyEnumerator {
public:
    UserPropertyEnumerator(UserPropertyCollection* collection, const std::set<std::string>* intrinsicKeys);
    void EnumerateProperty(const CStringA& name, const Quorin::DataStorage& storage) override;

private:
    UserPropertyCollection* collection_;
    const std::set<std::string>* intrinsicKeys_;
};

class QelObjectPropertyColumnHeader;

// A column as the host sees it, over its own copy of the record.
class QelObjectPropertyColumn : public AbstractModel::IObjectPropertyColumn {
public:
    QelObjectPropertyColumn(boost::shared_ptr<QelObjectPropertyColumnHeader> header,
                            const QelObjectPropertyColumnData& data);

    void SetName(const std::wstring&) override {}
    std::wstring GetName() override { return data_->GetDisplayName(); }
    bool IsFrozen() override { return false; }
    bool IsResizable() override { return true; }
    std::wstring GetPropertyName() override { return data_->GetName(); }
    std::int32_t GetFieldCount() override { return data_->GetFieldCount(); }
    std::int32_t GetFieldIndex() override { return data_->GetFieldIndex(); }
    std::wstring GetFieldName() override { return data_->GetFieldName(); }
    std::int32_t GetPropertyType() override { return data_->GetPropertyType(); }
    bool IsUserProperty() override { return data_->IsUserProperty(); }

private:
    boost::weak_ptr<QelObjectPropertyColumnHeader> header_;
    boost::shared_ptr<QelObjectPropertyColumnData> data_;
};

// The column header of an object table over a copy of its column list taken
// when made; without a list it has no columns. Must be held by a shared
// pointer.
class QelObjectPropertyColumnHeader : public AbstractModel::IObjectPropertyColumnHeader,
                                      public boost::enable_shared_from_this<QelObjectPropertyColumnHeader> {
public:
    QelObjectPropertyColumnHeader(boost::shared_ptr<QelObjectTable> table, const QelObjectPropertyColumnList* columns);

    std::int32_t GetCount() override;
    std::uint64_t GetId(std::uint32_t position) override;
    std::vector<std::uint64_t> GetIds() override;
    // Empty: columns are named through their sections and columns.
    std::vector<std::wstring> GetLabels() override { return {}; }
    boost::shared_ptr<AbstractModel::ITableSection> GetSection(std::uint32_t position) override;
    void GetStates(std::vector<std::uint32_t>& states) override;
    std::int32_t GetColumnCount() override { return GetCount(); }
    boost::shared_ptr<AbstractModel::IObjectPropertyColumn> GetColumn(std::uint32_t position) override;

private:
    boost::weak_ptr<QelObjectTable> table_;
    std::unique_ptr<QelObjectPropertyColumnList> columns_;
};

// The text with the 26 ASCII small letters made capitals, nothing else
// changed.
std::string ToUpperKey(const std::string& text);

// The value of a property in a column of that field: by its type, or for
// type 0 by its type name; numbers only when the whole text reads as one.
boost::any PropertyToAny(const Quorin::ObjectProperty& property, int fieldIndex);

// The common name of the object's class; empty for no object or an unknown
// class.
std::string CommonClassNameOfObject(const Quorin::Base* object);

} // namespace TabularQelModel
