#include <DataStorage/DataStoragePropertyDatabaseV1.h>

#include <AbstractModel/IObjectFactory.h>
#include <DataStorage/DataStorageManager.h>

namespace DataStorage {

boost::shared_ptr<IDataStorageManagerPrivate> DataStoragePropertyDatabaseV1::GetDataStorageManager() const
{
    auto model = GetAbstractModel();
    return model && !hideManager_ ? model->GetDataStorageManagerPrivate(false) : nullptr;
}

boost::shared_ptr<IProxyObject> DataStoragePropertyDatabaseV1::GetProxyObject(const AbstractModel::ObjectId& id, bool create)
{
    if (auto cached = CachedProxy(id))
        return cached;
    bool online = false;
    GetOnlineObject(id, &online);
    auto model = GetAbstractModel();
    if (!create || !model || (!online && !FindHeld(id)))
        return {};
    auto factory = model->GetObjectFactory(1, false);
    const auto made = factory ? factory->CreateProxyObject(id) : boost::shared_ptr<AbstractModel::IObject>();
    // Proxies are mostly of the framework's own base: one cast finds it.
    boost::shared_ptr<IProxyObject> proxy;
    if (auto* base = dynamic_cast<ProxyObject*>(made.get())) {
        base->InitializeOnlineState(online);
        proxy = boost::shared_ptr<IProxyObject>(made, base);
    } else {
        proxy = boost::dynamic_pointer_cast<IProxyObject>(made);
    }
    if (!proxy)
        return {};
    std::lock_guard<std::mutex> guard(proxiesMutex_);
    auto& kept = proxies_[id];
    // Another thread may have cached its proxy of the object meanwhile.
    if (auto first = kept.lock())
        return first;
    kept = proxy;
    return proxy;
}

boost::shared_ptr<IProxyObject> DataStoragePropertyDatabaseV1::CachedProxy(const AbstractModel::ObjectId& id) const
{
    std::lock_guard<std::mutex> guard(proxiesMutex_);
    const auto cached = proxies_.find(id);
    return cached == proxies_.end() ? nullptr : cached->second.lock();
}

boost::shared_ptr<AbstractModel::IObject> DataStoragePropertyDatabaseV1::GetObject(const AbstractModel::ObjectId& id)
{
    return GetProxyObject(id, true);
}

StoredObject& DataStoragePropertyDatabaseV1::MakeRecord(const AbstractModel::ObjectId& id, bool holdsObject)
{
    // An existing record is returned untouched, so holdsObject matters only for a new one; Store
    // raises the flag itself afterwards.
    const auto [record, made] = stored_.try_emplace(id);
    if (made) {
        record->second.holdsObject = holdsObject;
        record->second.databaseKey = ++lastKey_;
        keys_.emplace(lastKey_, id);
        // The index keeps the record's address, so stored_ must be a container that does not move
        // its elements when it grows.
        storedIndex_.emplace(id, &record->second);
        NoteStoredChange(id);
    }
    return record->second;
}

StoredObject& DataStoragePropertyDatabaseV1::Store(const AbstractModel::ObjectId& id)
{
    auto& record = MakeRecord(id, true);
    if (!record.holdsObject) {
        // A record that kept a loaded object's figures now holds the object.
        record.holdsObject = true;
        NoteStoredChange(id);
    }
    return record;
}

StoredObject& DataStoragePropertyDatabaseV1::Record(const AbstractModel::ObjectId& id) { return MakeRecord(id, false); }

void DataStoragePropertyDatabaseV1::Unstore(const AbstractModel::ObjectId& id)
{
    const auto found = storedIndex_.find(id);
    if (found == storedIndex_.end())
        return;
    // The database key is read through the index pointer, so both key maps are cleaned before the
    // record itself is erased.
    keys_.erase(found->second->databaseKey);
    pendingKeys_.erase(found->second->databaseKey);
    storedIndex_.erase(found);
    stored_.erase(id);
    NoteStoredChange(id);
}

void DataStoragePropertyDatabaseV1::NoteStoredChange(const AbstractModel::ObjectId& id)
{
    // The record of a loaded object is not part of the hierarchy.
    if (!GetOnlineObject(id, nullptr))
        ++storedRevision_;
}

StoredObject* DataStoragePropertyDatabaseV1::FindStored(const AbstractModel::ObjectId& id)
{
    const auto found = storedIndex_.find(id);
    return found == storedIndex_.end() ? nullptr : found->second;
}

const StoredObject* DataStoragePropertyDatabaseV1::FindHeld(const AbstractModel::ObjectId& id) const
{
    const auto found = storedIndex_.find(id);
    return found == storedIndex_.end() || !found->second->holdsObject ? nullptr : found->second;
}

const AbstractModel::ObjectId* DataStoragePropertyDatabaseV1::FindKey(std::uint64_t key) const
{
    auto it = keys_.find(key);
    return it == keys_.end() ? nullptr : &it->second;
}

void DataStoragePropertyDatabaseV1::NotifyObjectDeleted(const AbstractModel::ObjectId& id)
{
    if (auto proxy = CachedProxy(id))
        proxy->NotifyProxiedObjectDeleted();
}

void DataStoragePropertyDatabaseV1::NotifyObjectOfflined(const AbstractModel::ObjectId& id)
{
    auto proxy = CachedProxy(id);
    if (auto* base = dynamic_cast<ProxyObject*>(proxy.get()))
        base->InitializeOnlineState(false);
}

} // namespace DataStorage
