#pragma once
// A model's data storage manager: it loads stored objects into the model and
// runs the data storage's work for it.
//
// Stand-in decisions: the manager holds its model weakly. LoadObjects records
// each request; by default it delivers the list at once through the model's
// NotifyObjectsInstantiated, and a test may hold deliveries back and release
// them later, to order events.

#include <AbstractModel/IAbstractModel.h>
#include <AbstractModel/ILookupObjectByProperty.h>
#include <DataStorage/Serializer.h>

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <vector>

namespace DataStorage {

class IDataStorageManager {
public:
    virtual ~IDataStorageManager() = default;
    // Whether the manager has finished its work of a task type; the document
    // can be saved once task type 1 has finished.
    virtual bool TaskFinished(int taskType) const = 0;
};

class IDataStorageManagerPrivate : public IDataStorageManager {
public:
    virtual void Initialize() = 0;
    virtual void LoadObjects(const boost::shared_ptr<AbstractModel::ObjectIdList>& ids, bool flag, const boost::any& value) = 0;
    virtual boost::shared_ptr<AbstractModel::ILookupObjectByProperty> InitializeLookupObjectByProperty(const std::wstring& name) = 0;
    // The serializer that stored objects are read from and written to.
    virtual boost::shared_ptr<ISerializer> GetMainDestinationSerializer() const = 0;
};

class DataStorageManager : public IDataStorageManagerPrivate {
public:
    DataStorageManager(const boost::shared_ptr<AbstractModel::IAbstractModelPrivate>& model,
                       const boost::shared_ptr<ISerializer>& serializer);

    void Initialize() override;
    bool TaskFinished(int) const override { return !busy_; }
    void LoadObjects(const boost::shared_ptr<AbstractModel::ObjectIdList>& ids, bool flag, const boost::any& value) override;
    // Looks the property up among the model's stored objects; values compare
    // as text of the same held type.
    boost::shared_ptr<AbstractModel::ILookupObjectByProperty> InitializeLookupObjectByProperty(const std::wstring& name) override;
    boost::shared_ptr<ISerializer> GetMainDestinationSerializer() const override { return serializer_; }

    boost::shared_ptr<AbstractModel::IAbstractModelPrivate> GetModel() const { return model_.lock(); }
    const boost::shared_ptr<ISerializer>& GetSerializer() const { return serializer_; }

    // Test seams.
    struct LoadRequest {
        boost::shared_ptr<AbstractModel::ObjectIdList> ids;
        bool flag;
    };
    void TestSeamSetBusy(bool busy) { busy_ = busy; }
    bool TestSeamInitialized() const { return initialized_; }
    // Whether the model already held this manager when Initialize ran.
    bool TestSeamModelHeldManagerAtInitialize() const { return modelHeldManagerAtInitialize_; }
    const std::vector<LoadRequest>& TestSeamLoadRequests() const { return loadRequests_; }
    void TestSeamHoldDeliveries(bool hold) { holdDeliveries_ = hold; }
    // Delivers the requests held back so far, oldest first.
    void TestSeamReleaseDeliveries();

private:
    void Deliver(const AbstractModel::ObjectIdList& ids);

    boost::weak_ptr<AbstractModel::IAbstractModelPrivate> model_;
    boost::shared_ptr<ISerializer> serializer_;
    bool initialized_ = false;
    bool modelHeldManagerAtInitialize_ = false;
    bool holdDeliveries_ = false;
    bool busy_ = false;
    std::vector<LoadRequest> loadRequests_;
    std::vector<boost::shared_ptr<AbstractModel::ObjectIdList>> heldDeliveries_;
};

} // namespace DataStorage
