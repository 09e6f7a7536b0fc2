#pragma once
// Proxy objects: one per object identifier, answering for the loaded object
// while it is online and from the stored data while it is offline.
//
// Stand-in decisions: the stored data of an object lives in its model's data
// storage database (StoredObject); a proxy reads and writes it there, and
// answers as an object without stored data when the database or the record is
// gone. A property written for a loaded object goes into its record, made on
// the first write (the object stays loaded), and, unless the name is one of
// the object's intrinsic properties, into the loaded object's user property
// of that name as well. A property is read from the record; a loaded object
// whose record lacks the name answers from itself (its label for the name,
// else its user property), as its children have no records when they are
// loaded again from storage; the listings of properties add the loaded
// object's user properties that its record lacks, with the flags that its
// database gives them (GetLoadedObjectProperties). Removing a property drops
// it from the record and the loaded object's user property of that name (1
// when either held it). No proxy class derives from enable_shared_from_this:
// whoever creates a proxy wraps it by its concrete type.

#include <AbstractModel/IObject.h>
#include <AbstractModel/PropertyFlagsMatcher.h>
#include <QelModel/DataBuffer.h>

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace DataStorage {

class DataStoragePropertyDatabaseV1;

// One record of the data storage. Stand-in decisions: a record holds the
// object itself (it is stored, and offline while nothing loaded answers for
// it) unless it was made only to keep a loaded object's figures and
// properties. Every record has a database key, unique in its model. Its
// stored form, the one place of a stored structure, is a format text
// ("qvx", "mol", "mol2", "pdb") and the bytes; a record without bytes has no
// stored form.
struct StoredObject {
    bool holdsObject = true;
    std::uint64_t databaseKey = 0;
    std::string format;
    boost::shared_ptr<Common::DataBuffer> data;
    std::wstring name;
    bool selected = false;
    bool selectable = true;
    bool visible = true;
    bool visibilityLocked = false;
    // The object's parent when it was last moved into storage; null when it
    // never was.
    AbstractModel::ObjectId parent;
    std::map<std::wstring, boost::any> properties;
    // The flags that each property was last set with; 0 when set without.
    std::map<std::wstring, unsigned int> propertyFlags;
};

using PropertyList = std::vector<std::pair<std::wstring, boost::shared_ptr<boost::any>>>;

class IProxyObject : public AbstractModel::IObject {
public:
    using AbstractModel::IObject::SetProperty;
    // Sets a property as SetProperty(name, value) does, with notify passed on
    // as SetPropertyWithFlags takes it.
    virtual int SetProperty(const std::wstring& name, const boost::any& value, bool notify) = 0;
    virtual bool CanBeOfflined() const = 0;
    virtual void SetOnline(bool notify) = 0;
    virtual bool ProxiedObjectDeleted() const = 0;
    virtual void NotifyProxiedObjectDeleted() = 0;
    // Whether the object has children in its model's hierarchy.
    virtual bool HasChildren() const = 0;
    // The properties that storing this object writes.
    virtual void GetPropertiesToStore(PropertyList& properties) const = 0;
    // Appends the stored properties whose flags the matcher takes, and those
    // of the loaded object that its record lacks, in name order.
    virtual void GetPropertiesWithMatchingFlags(const AbstractModel::PropertyFlagsMatcher& matcher,
                                                PropertyList& properties) const = 0;
};

class ProxyObject : public IProxyObject {
public:
    explicit ProxyObject(const AbstractModel::ObjectId& id) : id_(id) {}

    AbstractModel::ObjectId GetId() const override { return id_; }
    boost::shared_ptr<AbstractModel::IAbstractModel> GetModel(bool required) const override;
    std::wstring GetType() const override { return {}; }
    std::wstring GetName() const override;
    int SetName(const std::wstring& name) override;
    bool IsActive() const override { return true; }
    bool IsOnline() const override { return online_; }
    bool CanBeOfflined() const override { return id_.IsOfflineable(); }
    bool IsSelected() const override;
    bool IsSelectable() const override;
    bool IsVisible() const override;
    bool IsVisibilityLocked() const override;
    AbstractModel::QueryStatus GetProperty(const std::wstring& name, boost::any& value) const override;
    // The same as SetPropertyWithFlags with flags 0 and notify false.
    int SetProperty(const std::wstring& name, const boost::any& value) override;
    // The same as SetPropertyWithFlags with flags 0.
    int SetProperty(const std::wstring& name, const boost::any& value, bool notify) override;
    AbstractModel::AssignmentStatus SetPropertyWithFlags(const std::wstring& name, const boost::any& value,
                                                         AbstractModel::PropertyFlags flags, bool notify) override;
    int RemoveProperty(const std::wstring& name) override;
    void SetOnline(bool notify) override { SetIsOnline(true, notify); }
    bool ProxiedObjectDeleted() const override { return deleted_; }
    void NotifyProxiedObjectDeleted() override { deleted_ = true; }
    bool HasChildren() const override;
    // The properties that GetPropertiesWithMatchingFlags lists with any
    // flags, in name order.
    void GetPropertiesToStore(PropertyList& properties) const override;
    void GetPropertiesWithMatchingFlags(const AbstractModel::PropertyFlagsMatcher& matcher,
                                        PropertyList& properties) const override;

    // Set by the data storage when it hands out the proxy.
    void InitializeOnlineState(bool online) { online_ = online; }
    int GetInstantiationNotices() const { return instantiationNotices_; }

protected:
    void SetIsOnline(bool online, bool) { online_ = online; }
    void NotifyObjectInstantiated() { ++instantiationNotices_; }
    StoredObject* FindStoredObject() const;

private:
    DataStoragePropertyDatabaseV1* Database() const;
    // A flag of the stored data; false without stored data.
    bool StoredFlag(bool StoredObject::*flag) const;

    AbstractModel::ObjectId id_;
    bool online_ = false;
    bool deleted_ = false;
    int instantiationNotices_ = 0;
};

// A batch of properties to store for objects.
class PropertiesBatch {
public:
    virtual ~PropertiesBatch() = default;
};

} // namespace DataStorage
