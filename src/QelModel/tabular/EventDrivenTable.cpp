// One recorded table of the event collector: its rows and column names.

#include "EventDrivenTable.h"

#include <AbstractModel/IHierarchicalModel.h>
#include <AbstractModelDatabase/PropertyDatabaseUtilities.h>
#include <AbstractModelDatabase/PropertyDatabaseV1.h>
#include <Common/OfflineConformation.h>
#include <DataStorage/ProxyObject.h>
#include <Quorin/Molecule.h>

#include <boost/make_shared.hpp>

namespace TabularModel {

// Keeps one table's recorded rows and column names, changing them under the write lock of the
// model's property database. Each mutator opens a scoped lock, which asks the registry again
// whether the database found at construction is still there, and then edits the shared row set or
// column map. Reads take no lock here. Reading rows back is more than a copy: the recorded
// identifiers are checked against the model's hierarchy, or replaced by a database query for the
// classes that show every offline-able object.
DatabaseWriteLock::DatabaseWriteLock(const AbstractModel::IAbstractModel* model)
    : model_(model ? model->GetId() : AbstractModel::ModelId(0)),
      database_(model ? AbstractModelDatabase::PropertyDatabaseV1::GetInstance(model_, false) : nullptr) {}

AbstractModelDatabase::PropertyDatabaseV1* DatabaseWriteLock::Current() const
{
    // The stored pointer is only compared here, so a database that has gone is not touched. A
    // different database registered later under the same identifier also gives null, and the table
    // then changes without a lock.
    if (!database_ || AbstractModelDatabase::PropertyDatabaseV1::GetInstance(model_, false) != database_)
        return nullptr;
    return database_;
}

// The database is resolved once and kept, so the destructor unlocks exactly what was locked even
// if the registry changes in between.
ScopedWriteLock::ScopedWriteLock(const DatabaseWriteLock& lock) : database_(lock.Current())
{
    if (database_)
        database_->LockForWrite();
}

ScopedWriteLock::~ScopedWriteLock()
{
    if (database_)
        database_->Unlock();
}

EventDrivenTable::EventDrivenTable(boost::shared_ptr<AbstractModel::IAbstractModel> model, const std::uint32_t& key)
    : model_(model), lock_(model.get()), key_(key), rows_(boost::make_shared<std::set<AbstractModel::ObjectId>>()),
      columns_(boost::make_shared<std::map<std::wstring, IdCount>>()) {}

// Takes no lock itself, so callers must already hold one. The set drops duplicates, which makes
// repeated reports of one object harmless.
void EventDrivenTable::InsertRow(const AbstractModel::ObjectId& id)
{
    if (!id.IsNull())
        rows_->insert(id);
}

void EventDrivenTable::AddObject(const AbstractModel::ObjectId& id)
{
    ScopedWriteLock lock(lock_);
    InsertRow(id);
}

void EventDrivenTable::AddObjects(const Common::VectorInterface<AbstractModel::ObjectId>& ids, bool)
{
    std::vector<AbstractModel::ObjectId> copy;
    // Copied before locking, so the caller's list is read outside the write lock.
    ids.CopyTo(copy, Common::VectorInterface<AbstractModel::ObjectId>::All);
    ScopedWriteLock lock(lock_);
    for (const auto& id : copy)
        InsertRow(id);
}

void EventDrivenTable::SetProperty(const AbstractModel::ObjectId& id, const std::wstring& name)
{
    ScopedWriteLock lock(lock_);
    InsertRow(id);
    // This takes the write lock again while it is already held, so the lock must allow nesting on
    // one thread. A null id adds no row, yet the name is still counted.
    AddColumnReference(name);
}

void EventDrivenTable::SetProperties(const AbstractModel::ObjectId& id, const Properties& properties)
{
    ScopedWriteLock lock(lock_);
    InsertRow(id);
    for (const auto& property : properties)
        AddColumnReference(property.first);
}

void EventDrivenTable::AddColumn(const std::wstring& name)
{
    if (name.empty())
        return;
    ScopedWriteLock lock(lock_);
    // The size is read before the insertion, so the first name gets id 0 and the second id 1.
    columns_->try_emplace(name, IdCount{std::uint32_t(columns_->size()), 1});
}

void EventDrivenTable::AddColumns(const std::vector<std::wstring>& names)
{
    for (const auto& name : names)
        AddColumn(name);
}

void EventDrivenTable::AddColumnReference(const std::wstring& name)
{
    if (name.empty())
        return;
    ScopedWriteLock lock(lock_);
    const auto [entry, added] = columns_->try_emplace(name, IdCount{std::uint32_t(columns_->size()), 1});
    if (!added)
        ++entry->second.count;
}

void EventDrivenTable::RemoveColumn(const std::wstring& name)
{
    if (name.empty())
        return;
    ScopedWriteLock lock(lock_);
    columns_->erase(name);
}

void EventDrivenTable::RemoveColumns(const std::vector<std::wstring>& names)
{
    for (const auto& name : names)
        RemoveColumn(name);
}

void EventDrivenTable::ReleaseColumnReference(const std::wstring& name)
{
    ScopedWriteLock lock(lock_);
    const auto entry = columns_->find(name);
    // The check keeps the unsigned count from wrapping. A name entered by AddColumn and set once
    // stands at 2; two releases bring it to 0 and a third changes nothing.
    if (entry != columns_->end() && entry->second.count > 0)
        --entry->second.count;
}

void EventDrivenTable::RemoveProperty(const AbstractModel::ObjectId& id, const std::wstring& name)
{
    if (HasRow(id))
        ReleaseColumnReference(name);
}

void EventDrivenTable::RemoveObject(const AbstractModel::ObjectId& id)
{
    ScopedWriteLock lock(lock_);
    rows_->erase(id);
}

void EventDrivenTable::RemoveObjects(const std::vector<AbstractModel::ObjectId>& ids)
{
    for (const auto& id : ids)
        RemoveObject(id);
}

void EventDrivenTable::Clear()
{
    ScopedWriteLock lock(lock_);
    rows_->clear();
    columns_->clear();
}

bool EventDrivenTable::IsEmpty() const
{
    // A key such as 0x00030000 has high half 3 and is external, so its recorded rows do not matter
    // here; a class key has high half 0.
    if (AbstractModel::TableIdentifier(key_).GetHigh() != 0)
        return withdrawn_;
    return rows_->empty();
}

std::uint32_t EventDrivenTable::GetColumnNames(std::vector<std::wstring>& names) const
{
    if (columns_->empty())
        return 0;
    names.reserve(names.size() + columns_->size());
    for (const auto& column : *columns_)
        names.push_back(column.first);
    // Returns this table's own count, not the list's length: 3 names appended to a list of 2
    // return 3.
    return std::uint32_t(columns_->size());
}

bool EventDrivenTable::ShowsEveryOfflineable() const
{
    const auto classType = AbstractModel::TableIdentifier(key_).GetLow();
    return classType == Quorin::Molecule::GetStaticClassType()
        || (Common::UseOfflineConformation() && classType == Quorin::Conformation::GetStaticClassType());
}

std::uint32_t EventDrivenTable::GetRowIds(std::vector<AbstractModel::ObjectId>& ids) const
{
    ids.clear();
    // Answered before the root is asked for, so a table without rows needs no root object.
    if (rows_->empty())
        return 0;
    const auto model = model_.lock();
    if (!model)
        return 0;
    const auto modelId = model->GetId();
    const auto root = model->GetHierarchicalModel(true)->GetRootObject(true)->GetId();

    if (ShowsEveryOfflineable()) {
        Common::StdVectorAdapter<AbstractModel::ObjectId> list(ids);
        const AbstractModelDatabase::ObjectTypeFilter ofClass(AbstractModel::TableIdentifier(key_).GetLow());
        const AbstractModelDatabase::FilterWithoutObjectRecord filter(ofClass);
        AbstractModelDatabase::PropertyDatabaseUtilities::GetOfflineablesOptimized(root, list, nullptr, filter);
        return std::uint32_t(ids.size());
    }

    auto* database = AbstractModelDatabase::PropertyDatabaseV1::GetInstance(root.GetModelId(), false);
    const auto* hierarchy = database ? database->GetTable(1) : nullptr;
    if (!hierarchy)
        return 0;
    ids.reserve(rows_->size());
    for (const auto& row : *rows_) {
        // Rows carrying another model's identifier stay recorded but are not shown.
        if (row.GetModelId() != modelId)
            continue;
        // Climbs parent by parent until the root or null. With B under A under the root, B passes
        // A, reaches the root and is kept; a detached object ends at null and is left out. The
        // root itself stops at once and counts as a row.
        auto node = row;
        while (!node.IsNull() && node != root)
            node = hierarchy->GetParent(node);
        if (!node.IsNull())
            ids.push_back(row);
    }
    return std::uint32_t(ids.size());
}

} // namespace TabularModel
