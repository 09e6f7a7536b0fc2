#pragma once
// The rows and column names that the event collector records for one table,
// changed under the write lock of the model's property database.

#include <AbstractModel/IAbstractModel.h>
#include <QelModel/ObjectId.h>
#include <QelModel/ObjectIdVector.h>

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace AbstractModelDatabase {
class PropertyDatabaseV1;
}

namespace TabularModel {

// Per column name: id, the number of columns when the name was entered; count,
// the property settings recorded for it less the releases, never below 0.
struct IdCount {
    std::uint32_t id = 0;
    std::uint32_t count = 0;
};

// The write lock of a model's property database, found once through the
// model's identifier. The model may outlive its database, so each use first
// checks that the registry still holds it; without a model, or once the
// database has gone, it locks nothing.
class DatabaseWriteLock {
public:
    explicit DatabaseWriteLock(const AbstractModel::IAbstractModel* model);
    // The database while it still exists, otherwise null.
    AbstractModelDatabase::PropertyDatabaseV1* Current() const;

private:
    AbstractModel::ModelId model_ = 0;
    AbstractModelDatabase::PropertyDatabaseV1* database_ = nullptr;
};

// Holds the write lock for its scope; does nothing without a database.
class ScopedWriteLock {
public:
    explicit ScopedWriteLock(const DatabaseWriteLock& lock);
    ~ScopedWriteLock();
    ScopedWriteLock(const ScopedWriteLock&) = delete;
    ScopedWriteLock& operator=(const ScopedWriteLock&) = delete;

private:
    AbstractModelDatabase::PropertyDatabaseV1* database_;
};

class EventDrivenTable {
public:
    using Properties = std::vector<std::pair<std::wstring, boost::any>>;

    // A table made without a model holds no lock and makes its changes
    // without one.
    EventDrivenTable(boost::shared_ptr<AbstractModel::IAbstractModel> model, const std::uint32_t& key);

    std::uint32_t GetKey() const { return key_; }

    // Null identifiers are never recorded as rows.
    void AddObject(const AbstractModel::ObjectId& id);
    void AddObjects(const Common::VectorInterface<AbstractModel::ObjectId>& ids, bool sameClass);
    void SetProperty(const AbstractModel::ObjectId& id, const std::wstring& name);
    void SetProperties(const AbstractModel::ObjectId& id, const Properties& properties);
    // Enters a name not yet present; a present one stays as it is.
    void AddColumn(const std::wstring& name);
    void AddColumns(const std::vector<std::wstring>& names);
    // Counts one more setting of the name, entering it when new.
    void AddColumnReference(const std::wstring& name);
    void RemoveColumn(const std::wstring& name);
    void RemoveColumns(const std::vector<std::wstring>& names);
    // Counts one release of the name; the entry stays, at 0 at the least.
    void ReleaseColumnReference(const std::wstring& name);
    // Releases the name when the id is one of the rows.
    void RemoveProperty(const AbstractModel::ObjectId& id, const std::wstring& name);
    void RemoveObject(const AbstractModel::ObjectId& id);
    void RemoveObjects(const std::vector<AbstractModel::ObjectId>& ids);
    void Clear();

    // An external table leaves the listing when its table is removed and
    // comes back when it is registered again.
    void Withdraw() { withdrawn_ = true; }
    void Restore() { withdrawn_ = false; }

    bool HasRow(const AbstractModel::ObjectId& id) const { return rows_->count(id) != 0; }
    // A class table is empty without rows; an external one while withdrawn.
    bool IsEmpty() const;
    // Appends the names in ascending order; 0, with the list unchanged, when
    // there are none.
    std::uint32_t GetColumnNames(std::vector<std::wstring>& names) const;
    // The rows that the table shows. The Molecule table, and the Conformation
    // table in offline-conformation mode, show every offline-able object of
    // the class below the root, loaded or stored, the recorded rows deciding
    // only whether the table is empty; other tables show their recorded rows
    // of the model's own identifier below the root, in key order. With
    // recorded rows and a model without a root object this throws
    // Common::Exception 0x1100001.
    std::uint32_t GetRowIds(std::vector<AbstractModel::ObjectId>& ids) const;

private:
    void InsertRow(const AbstractModel::ObjectId& id);
    bool ShowsEveryOfflineable() const;

    boost::weak_ptr<AbstractModel::IAbstractModel> model_;
    DatabaseWriteLock lock_;
    std::uint32_t key_;
    boost::shared_ptr<std::set<AbstractModel::ObjectId>> rows_;
    boost::shared_ptr<std::map<std::wstring, IdCount>> columns_;
    bool withdrawn_ = false;
};

} // namespace TabularModel
