/*
 * Defines the contract between a model and the framework in two layers: clients work through the
 * public interface, while the private one adds storage set-up and shared access to the model
 * itself. The AbstractModel base class implements the identifier, storage access, object lookup
 * and notifications, and leaves the other component accessors to the concrete model. Changes are
 * reported by calling a Notify method, which the base class turns into the matching signal on the
 * object that GetSignals returns.
 */
#pragma once

#include <AbstractModel/Components.h>
#include <AbstractModel/ModelSignals.h>
#include <QelModel/ObjectId.h>

#include <boost/shared_ptr.hpp>

#include <utility>
#include <vector>

namespace DataStorage {
// Declarations are enough here because the interface only passes shared pointers to these types;
// code that calls into a manager must include its full definition.
class IDataStorageManager;
class IDataStorageManagerPrivate;
} // namespace DataStorage
namespace Persistence {
class IDataObject;
}

namespace AbstractModel {

class ILookupObjectByProperty;

// A model as the framework's clients see it. Component accessors take a
// trailing flag: with true, a missing component throws Common::Exception
// 0x1100001; with false it comes back empty.
class IAbstractModel {
public:
    virtual ~IAbstractModel() = default;

    virtual ModelId GetId() const = 0;
    virtual boost::shared_ptr<DataStorage::IDataStorageManager> GetDataStorageManager(bool required) const = 0;
    // Not const, unlike the storage accessor above, so code that holds a const model can reach
    // only its identifier and storage manager through this interface.
    virtual boost::shared_ptr<IHierarchicalModel> GetHierarchicalModel(bool required) = 0;
    virtual boost::shared_ptr<ITabularModel> GetTabularModel(bool required) = 0;
    virtual boost::shared_ptr<IExternalTableController> GetExternalTableController(bool required) = 0;
    // Kind 2 plain, 0 offline, any other kind online.
    virtual boost::shared_ptr<IObjectFactory> GetObjectFactory(std::uint32_t kind, bool required) = 0;
    virtual boost::shared_ptr<IObjectSalvager> GetObjectSalvager(bool required) = 0;
    virtual boost::shared_ptr<IPropertyDictionary> GetPropertyDictionary(bool required) = 0;
    virtual std::uint32_t GetPropertyNameId(const std::wstring& name, bool registerUnknown) = 0;
    virtual bool GetPropertyNames(const std::vector<unsigned int>& ids, std::vector<std::wstring>& names) = 0;
    virtual boost::shared_ptr<ILookupObjectByProperty> InitializeLookupObjectByProperty(const std::wstring& name) = 0;
    virtual boost::shared_ptr<IObject> GetObjectFromId(const ObjectId& id) = 0;
    virtual std::wstring GetTypeFromId(const ObjectId& id) = 0;
    virtual void SelectObjects(const std::vector<ObjectId>& ids, bool flag) = 0;
    virtual void DeselectObjects(const std::vector<ObjectId>& ids, bool flag) = 0;
    virtual void HideObjects(const std::vector<ObjectId>& ids, bool flag) = 0;
    virtual void ShowObjects(const std::vector<ObjectId>& ids, bool flag) = 0;
    virtual void InstantiateObject(const ObjectId& id, bool flag) = 0;
    virtual boost::shared_ptr<Persistence::IDataObject> GetDataObject() = 0;
    virtual ObjectId GetRootId() = 0;
    // One calculated property of a loaded molecule by its string identifier,
    // or empty.
    virtual boost::shared_ptr<boost::any> CalculateProperty(const ObjectId& id, std::uint32_t property) = 0;
    virtual void CalculateAllProperties(const ObjectId& id,
                                        std::vector<std::pair<std::wstring, boost::shared_ptr<boost::any>>>& properties) = 0;

    // Hands out the very object that the notifications raise their signals on, by reference, so
    // listeners connected here hear them. The base class keeps it as a member, so the reference
    // must not outlive the model.
    virtual ModelSignals& GetSignals() = 0;

    virtual void NotifyRootReplaced(const ObjectId& root) = 0;
    virtual void NotifyObjectAdded(const ObjectId& id) = 0;
    virtual void NotifyObjectRemoved(const ObjectId& id) = 0;
    // The base class raises one ObjectsAdded signal with the whole list and no ObjectAdded for its
    // members. A listener that must see every addition has to connect to both signals; the removal
    // and child notifications are paired in the same way.
    virtual void NotifyObjectsAdded(const ObjectIdList& ids) = 0;
    virtual void NotifyObjectsRemoved(const ObjectIdList& ids) = 0;
    virtual void NotifyChildAdded(const ObjectId& parent, const ObjectId& child, unsigned int index, bool sameClass) = 0;
    virtual void NotifyChildrenAdded(const ObjectId& parent, const ObjectIdList& children, unsigned int index, bool sameClass) = 0;
    // Carries no sameClass flag, unlike the notification of an added child, so a listener that
    // needs that fact on removal must find it out itself.
    virtual void NotifyChildRemoved(const ObjectId& parent, const ObjectId& child, unsigned int index) = 0;
    virtual void NotifyChildrenRemoved(const ObjectId& parent, const ObjectIdList& children, unsigned int index) = 0;
    virtual void NotifyObjectsInstantiated(const ObjectIdList& ids) = 0;
    virtual void NotifyPropertyUpdated(const ObjectId& id, unsigned int property, const boost::any& value, PropertyChangeStatus status) = 0;
    virtual void NotifyPropertyRemoved(const ObjectId& id, const std::wstring& name) = 0;
    virtual void NotifyColumnAdded(const std::wstring& className, const std::wstring& property) = 0;
    virtual void NotifyColumnRemoved(const std::wstring& className, const std::wstring& property) = 0;
    virtual void NotifyExternalTableModified(const boost::shared_ptr<TabularModelOperationNotification>& notification) = 0;
};

// The operations that only the framework and the model's own components use.
class IAbstractModelPrivate : public IAbstractModel {
public:
    virtual boost::shared_ptr<DataStorage::IDataStorageManagerPrivate> GetDataStorageManagerPrivate(bool required) const = 0;
    virtual void SetDataObject(boost::shared_ptr<Persistence::IDataObject> dataObject) = 0;
    // The base class constructor takes only the identifier and leaves its manager pointer empty,
    // so storage is supplied here as a separate step after construction. Shared ownership lets the
    // manager live as long as the model holds it.
    virtual void Initialize(boost::shared_ptr<DataStorage::IDataStorageManagerPrivate> manager) = 0;
    // The base class does not implement this, so each concrete model must supply the owning
    // pointer to itself; a second shared_ptr made from a raw pointer would delete the model twice.
    virtual boost::shared_ptr<IAbstractModelPrivate> GetSharedModel() = 0;
};

} // namespace AbstractModel
