#pragma once

#include <AbstractModelDatabase/PropertyDatabaseV1.h>
#include <DataStorage/ProxyObject.h>

#include <boost/weak_ptr.hpp>

#include <map>

namespace DataStorage {

class IDataStorageManagerPrivate;

// A property database whose offline-able objects may be held in the data
// storage. Stand-in decisions: it keeps the stored objects of its model and a
// cache of weak references to the proxy objects it has handed out; a proxy is
// made through the model's online factory for an object that is loaded or
// stored, and not for any other identifier.
class DataStoragePropertyDatabaseV1 : public AbstractModelDatabase::PropertyDatabaseV1 {
public:
    using ModelOptions = std::uint32_t;
    using PropertyDatabaseV1::PropertyDatabaseV1;

    // The data storage manager of the database's model, or empty.
    boost::shared_ptr<IDataStorageManagerPrivate> GetDataStorageManager() const;
    // The proxy object of an identifier, or empty.
    virtual boost::shared_ptr<IProxyObject> GetProxyObject(const AbstractModel::ObjectId& id, bool create);
    boost::shared_ptr<AbstractModel::IObject> GetObject(const AbstractModel::ObjectId& id) override;

    StoredObject& Store(const AbstractModel::ObjectId& id) { return stored_[id]; }
    StoredObject* FindStored(const AbstractModel::ObjectId& id);
    void Unstore(const AbstractModel::ObjectId& id) { stored_.erase(id); }
    const std::map<AbstractModel::ObjectId, StoredObject>& GetStoredObjects() const { return stored_; }

    // Tells a handed-out proxy that its loaded object has been deleted.
    void NotifyObjectDeleted(const AbstractModel::ObjectId& id);
    // Tells a handed-out proxy that its object is now held only in storage.
    void NotifyObjectOfflined(const AbstractModel::ObjectId& id);

    // Test seam: with hide, GetDataStorageManager answers empty.
    void TestSeamHideDataStorageManager(bool hide) { hideManager_ = hide; }
    // Test seam: hands out proxy for id from now on (held weakly, as any).
    void TestSeamPutProxy(const AbstractModel::ObjectId& id, const boost::shared_ptr<IProxyObject>& proxy)
    {
        proxies_[id] = proxy;
    }

private:
    std::map<AbstractModel::ObjectId, StoredObject> stored_;
    std::map<AbstractModel::ObjectId, boost::weak_ptr<IProxyObject>> proxies_;
    bool hideManager_ = false;
};

} // namespace DataStorage
