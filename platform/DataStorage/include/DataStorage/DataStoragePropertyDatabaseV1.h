#pragma once

#include <AbstractModelDatabase/PropertyDatabaseV1.h>
#include <DataStorage/ProxyObject.h>

#include <boost/weak_ptr.hpp>

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

namespace DataStorage {

class IDataStorageManagerPrivate;

// A property database whose offline-able objects may be held in the data
// storage. Stand-in decisions: it keeps the stored objects of its model and a
// cache of weak references to the proxy objects it has handed out; a proxy is
// made through the model's online factory for an object that is loaded or
// stored, and not for any other identifier.
// Threads: GetProxyObject, and so GetObject, may be called from several
// threads at once. The cache has a lock of its own, held only while the cache
// is read or written, never while a proxy is made (making one calls into the
// model); when two threads make a proxy for one identifier at once, the one
// cached first is handed to both and the other is dropped, so an identifier
// has one live proxy while anyone holds it. The records and keys have no
// lock: any number of threads may read them while none changes them.
class DataStoragePropertyDatabaseV1 : public AbstractModelDatabase::PropertyDatabaseV1 {
public:
    using ModelOptions = std::uint32_t;
    using PropertyDatabaseV1::PropertyDatabaseV1;

    // The data storage manager of the database's model, or empty.
    boost::shared_ptr<IDataStorageManagerPrivate> GetDataStorageManager() const;
    // The proxy object of an identifier, or empty.
    virtual boost::shared_ptr<IProxyObject> GetProxyObject(const AbstractModel::ObjectId& id, bool create);
    boost::shared_ptr<AbstractModel::IObject> GetObject(const AbstractModel::ObjectId& id) override;

    // The record of an object that is now held in storage, made when needed.
    StoredObject& Store(const AbstractModel::ObjectId& id);
    // The record of an object; made, not holding the object, when needed.
    StoredObject& Record(const AbstractModel::ObjectId& id);
    StoredObject* FindStored(const AbstractModel::ObjectId& id);
    // The record that holds the object itself, or null.
    const StoredObject* FindHeld(const AbstractModel::ObjectId& id) const;
    void Unstore(const AbstractModel::ObjectId& id);

    // The identifier of a database key, or null.
    const AbstractModel::ObjectId* FindKey(std::uint64_t key) const;
    // Keys made for records that the key manager has not submitted yet.
    bool IsKeyPending(std::uint64_t key) const { return pendingKeys_.count(key) != 0; }
    void MarkKeyPending(std::uint64_t key) { pendingKeys_.insert(key); }
    void SubmitPendingKeys() { pendingKeys_.clear(); }
    const std::map<AbstractModel::ObjectId, StoredObject>& GetStoredObjects() const { return stored_; }
    // Moves whenever a record of an object that is not loaded is made or
    // dropped.
    std::uint64_t GetStoredRevision() const { return storedRevision_; }

    // Gives the loaded object of an identifier a user property, unless the
    // name is one of the object's intrinsic properties; false when nothing was
    // set. A database without loaded objects sets nothing.
    virtual bool SetLoadedObjectProperty(const AbstractModel::ObjectId&, const std::wstring&, const boost::any&)
    {
        return false;
    }

    // Drops the loaded object's user property of that name; false when there
    // is no loaded object or no such property.
    virtual bool RemoveLoadedObjectProperty(const AbstractModel::ObjectId&, const std::wstring&) { return false; }

    // The loaded object of an identifier answers a property from itself: its
    // label for the name (the text of 0x110000A), else its user property;
    // false when there is no loaded object or no such property.
    virtual bool GetLoadedObjectProperty(const AbstractModel::ObjectId&, const std::wstring&, boost::any&) const
    {
        return false;
    }

    // A user property of a loaded object, with the flags that a record keeps
    // it with.
    struct LoadedProperty {
        std::wstring name;
        boost::any value;
        unsigned int flags;
    };
    // The user properties of the loaded object of an identifier; empty when
    // there is no loaded object or the database has no loaded objects.
    virtual std::vector<LoadedProperty> GetLoadedObjectProperties(const AbstractModel::ObjectId&) const { return {}; }

    // The identifier of this model's loaded object of an object key; false
    // when there is none or the database has no loaded objects.
    virtual bool FindLoadedObjectId(std::uint32_t, AbstractModel::ObjectId&) const { return false; }

    // Tells a handed-out proxy that its loaded object has been deleted.
    void NotifyObjectDeleted(const AbstractModel::ObjectId& id);
    // Tells a handed-out proxy that its object is now held only in storage.
    void NotifyObjectOfflined(const AbstractModel::ObjectId& id);

    // Test seam: with hide, GetDataStorageManager answers empty.
    void TestSeamHideDataStorageManager(bool hide) { hideManager_ = hide; }
    // Test seam: hands out proxy for id from now on (held weakly, as any).
    void TestSeamPutProxy(const AbstractModel::ObjectId& id, const boost::shared_ptr<IProxyObject>& proxy)
    {
        std::lock_guard<std::mutex> guard(proxiesMutex_);
        proxies_[id] = proxy;
    }

private:
    void NoteStoredChange(const AbstractModel::ObjectId& id);
    StoredObject& MakeRecord(const AbstractModel::ObjectId& id, bool holdsObject);
    // The live proxy of the cache for an identifier, or empty.
    boost::shared_ptr<IProxyObject> CachedProxy(const AbstractModel::ObjectId& id) const;

    // The records in identifier order, and found by identifier in constant time.
    std::map<AbstractModel::ObjectId, StoredObject> stored_;
    std::unordered_map<AbstractModel::ObjectId, StoredObject*> storedIndex_;
    std::atomic<std::uint64_t> storedRevision_{0};
    std::unordered_map<std::uint64_t, AbstractModel::ObjectId> keys_;
    std::set<std::uint64_t> pendingKeys_;
    std::uint64_t lastKey_ = 0;
    mutable std::mutex proxiesMutex_;
    std::unordered_map<AbstractModel::ObjectId, boost::weak_ptr<IProxyObject>> proxies_;
    bool hideManager_ = false;
};

} // namespace DataStorage
