#include <DataStorage/DataStoragePropertyDatabaseV1.h>

#include <AbstractModel/IObjectFactory.h>

namespace DataStorage {

boost::shared_ptr<IProxyObject> DataStoragePropertyDatabaseV1::GetProxyObject(const AbstractModel::ObjectId& id, bool create)
{
    auto cached = proxies_.find(id);
    if (cached != proxies_.end()) {
        if (auto proxy = cached->second.lock())
            return proxy;
    }
    bool online = false;
    GetOnlineObject(id, &online);
    auto model = GetAbstractModel();
    if (!create || !model || (!online && !FindStored(id)))
        return {};
    auto factory = model->GetObjectFactory(1, false);
    auto proxy = factory ? boost::dynamic_pointer_cast<IProxyObject>(factory->CreateProxyObject(id))
                         : boost::shared_ptr<IProxyObject>();
    if (auto* base = dynamic_cast<ProxyObject*>(proxy.get()))
        base->InitializeOnlineState(online);
    if (proxy)
        proxies_[id] = proxy;
    return proxy;
}

boost::shared_ptr<AbstractModel::IObject> DataStoragePropertyDatabaseV1::GetObject(const AbstractModel::ObjectId& id)
{
    return GetProxyObject(id, true);
}

StoredObject& DataStoragePropertyDatabaseV1::Store(const AbstractModel::ObjectId& id)
{
    const auto [record, made] = stored_.try_emplace(id);
    if (made) {
        storedIndex_.emplace(id, &record->second);
        NoteStoredChange(id);
    }
    return record->second;
}

void DataStoragePropertyDatabaseV1::Unstore(const AbstractModel::ObjectId& id)
{
    if (stored_.erase(id)) {
        storedIndex_.erase(id);
        NoteStoredChange(id);
    }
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

void DataStoragePropertyDatabaseV1::NotifyObjectDeleted(const AbstractModel::ObjectId& id)
{
    auto cached = proxies_.find(id);
    if (cached == proxies_.end())
        return;
    if (auto proxy = cached->second.lock())
        proxy->NotifyProxiedObjectDeleted();
}

void DataStoragePropertyDatabaseV1::NotifyObjectOfflined(const AbstractModel::ObjectId& id)
{
    auto cached = proxies_.find(id);
    if (cached == proxies_.end())
        return;
    auto proxy = cached->second.lock();
    if (auto* base = dynamic_cast<ProxyObject*>(proxy.get()))
        base->InitializeOnlineState(false);
}

} // namespace DataStorage
