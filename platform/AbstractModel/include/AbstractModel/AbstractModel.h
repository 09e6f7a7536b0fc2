#pragma once
// The framework's base class of every model: the model identifier, the data
// storage manager that the model hands it, object lookup and the signals that
// its notifications raise.

#include <AbstractModel/IAbstractModel.h>

#include <functional>

namespace AbstractModel {

class AbstractModel : public IAbstractModelPrivate {
public:
    explicit AbstractModel(ModelId id) : id_(id) {}
    ~AbstractModel() override;

    ModelId GetId() const override { return id_; }
    boost::shared_ptr<DataStorage::IDataStorageManager> GetDataStorageManager(bool required) const override;
    boost::shared_ptr<DataStorage::IDataStorageManagerPrivate> GetDataStorageManagerPrivate(bool required) const override;
    // The proxy object of an identifier from its model's property database.
    boost::shared_ptr<IObject> GetObjectFromId(const ObjectId& id) override;
    void Initialize(boost::shared_ptr<DataStorage::IDataStorageManagerPrivate> manager) override;

    ModelSignals& GetSignals() override { return signals_; }

    void NotifyRootReplaced(const ObjectId& root) override { signals_.RootReplaced(root); }
    void NotifyObjectAdded(const ObjectId& id) override { signals_.ObjectAdded(id); }
    void NotifyObjectRemoved(const ObjectId& id) override { signals_.ObjectRemoved(id); }
    void NotifyObjectsAdded(const ObjectIdList& ids) override { signals_.ObjectsAdded(ids); }
    void NotifyObjectsRemoved(const ObjectIdList& ids) override { signals_.ObjectsRemoved(ids); }
    void NotifyChildAdded(const ObjectId& parent, const ObjectId& child, unsigned int index, bool sameClass) override
    {
        signals_.ChildAdded(parent, child, index, sameClass);
    }
    void NotifyChildrenAdded(const ObjectId& parent, const ObjectIdList& children, unsigned int index, bool sameClass) override
    {
        signals_.ChildrenAdded(parent, children, index, sameClass);
    }
    void NotifyChildRemoved(const ObjectId& parent, const ObjectId& child, unsigned int index) override
    {
        signals_.ChildRemoved(parent, child, index);
    }
    void NotifyChildrenRemoved(const ObjectId& parent, const ObjectIdList& children, unsigned int index) override
    {
        signals_.ChildrenRemoved(parent, children, index);
    }
    void NotifyObjectsInstantiated(const ObjectIdList& ids) override { signals_.ObjectsInstantiated(ids); }
    void NotifyPropertyUpdated(const ObjectId& id, unsigned int property, const boost::any& value, PropertyChangeStatus status) override
    {
        signals_.PropertyUpdated(id, property, value, status);
    }
    void NotifyPropertyRemoved(const ObjectId& id, const std::wstring& name) override { signals_.PropertyRemoved(id, name); }
    void NotifyColumnAdded(const std::wstring& className, const std::wstring& property) override
    {
        signals_.ColumnAdded(className, property);
    }
    void NotifyColumnRemoved(const std::wstring& className, const std::wstring& property) override
    {
        signals_.ColumnRemoved(className, property);
    }
    void NotifyExternalTableModified(const boost::shared_ptr<TabularModelOperationNotification>& notification) override
    {
        signals_.ExternalTableModified(notification);
    }

protected:
    // Ends the framework's work on the model while its components still exist.
    void ShutDown();

private:
    ModelId id_;
    ModelSignals signals_;
    boost::shared_ptr<DataStorage::IDataStorageManagerPrivate> manager_;
};

namespace Testing {
// Test seam: called from ShutDown with the model that is shutting down.
void SetShutDownObserver(std::function<void(IAbstractModelPrivate&)> observer);
} // namespace Testing

} // namespace AbstractModel
