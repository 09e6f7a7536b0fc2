#pragma once
// Models that answer every request empty, for code that must cope with a model
// that is not one of the module's: one with the public interface only, one
// that is also private but has no data storage manager.

#include <AbstractModel/IAbstractModel.h>

#include <boost/any.hpp>

namespace QelTesting {

template <class Interface>
class StubModelOf : public Interface {
public:
    using ObjectId = AbstractModel::ObjectId;
    using ObjectIdList = AbstractModel::ObjectIdList;

    StubModelOf(AbstractModel::ModelId id, const ObjectId& root) : id_(id), root_(root) {}

    AbstractModel::ModelId GetId() const override { return id_; }
    ObjectId GetRootId() override { return root_; }
    boost::shared_ptr<DataStorage::IDataStorageManager> GetDataStorageManager(bool) const override { return {}; }
    boost::shared_ptr<AbstractModel::IHierarchicalModel> GetHierarchicalModel(bool) override { return {}; }
    boost::shared_ptr<AbstractModel::ITabularModel> GetTabularModel(bool) override { return {}; }
    boost::shared_ptr<AbstractModel::IExternalTableController> GetExternalTableController(bool) override { return {}; }
    boost::shared_ptr<AbstractModel::IObjectFactory> GetObjectFactory(std::uint32_t, bool) override { return {}; }
    boost::shared_ptr<AbstractModel::IObjectSalvager> GetObjectSalvager(bool) override { return {}; }
    boost::shared_ptr<AbstractModel::IPropertyDictionary> GetPropertyDictionary(bool) override { return {}; }
    std::uint32_t GetPropertyNameId(const std::wstring&, bool) override { return 0; }
    bool GetPropertyNames(const std::vector<unsigned int>&, std::vector<std::wstring>&) override { return false; }
    boost::shared_ptr<AbstractModel::ILookupObjectByProperty> InitializeLookupObjectByProperty(const std::wstring&) override
    {
        return {};
    }
    boost::shared_ptr<AbstractModel::IObject> GetObjectFromId(const ObjectId&) override { return {}; }
    std::wstring GetTypeFromId(const ObjectId&) override { return {}; }
    void SelectObjects(const std::vector<ObjectId>&, bool) override {}
    void DeselectObjects(const std::vector<ObjectId>&, bool) override {}
    void HideObjects(const std::vector<ObjectId>&, bool) override {}
    void ShowObjects(const std::vector<ObjectId>&, bool) override {}
    void InstantiateObject(const ObjectId&, bool) override {}
    boost::shared_ptr<Persistence::IDataObject> GetDataObject() override { return {}; }
    boost::shared_ptr<boost::any> CalculateProperty(const ObjectId&, std::uint32_t) override { return {}; }
    void CalculateAllProperties(const ObjectId&, std::vector<std::pair<std::wstring, boost::shared_ptr<boost::any>>>&) override {}
    AbstractModel::ModelSignals& GetSignals() override { return signals_; }
    void NotifyRootReplaced(const ObjectId&) override {}
    void NotifyObjectAdded(const ObjectId&) override {}
    void NotifyObjectRemoved(const ObjectId&) override {}
    void NotifyObjectsAdded(const ObjectIdList&) override {}
    void NotifyObjectsRemoved(const ObjectIdList&) override {}
    void NotifyChildAdded(const ObjectId&, const ObjectId&, unsigned int, bool) override {}
    void NotifyChildrenAdded(const ObjectId&, const ObjectIdList&, unsigned int, bool) override {}
    void NotifyChildRemoved(const ObjectId&, const ObjectId&, unsigned int) override {}
    void NotifyChildrenRemoved(const ObjectId&, const ObjectIdList&, unsigned int) override {}
    void NotifyObjectsInstantiated(const ObjectIdList&) override {}
    void NotifyPropertyUpdated(const ObjectId&, unsigned int, const boost::any&, AbstractModel::PropertyChangeStatus) override {}
    void NotifyPropertyRemoved(const ObjectId&, const std::wstring&) override {}
    void NotifyColumnAdded(const std::wstring&, const std::wstring&) override {}
    void NotifyColumnRemoved(const std::wstring&, const std::wstring&) override {}
    void NotifyExternalTableModified(const boost::shared_ptr<AbstractModel::TabularModelOperationNotification>&) override {}

private:
    AbstractModel::ModelId id_;
    ObjectId root_;
    AbstractModel::ModelSignals signals_;
};

using PublicOnlyModel = StubModelOf<AbstractModel::IAbstractModel>;

class ManagerlessPrivateModel : public StubModelOf<AbstractModel::IAbstractModelPrivate> {
public:
    using StubModelOf::StubModelOf;
    boost::shared_ptr<DataStorage::IDataStorageManagerPrivate> GetDataStorageManagerPrivate(bool) const override
    {
        return {};
    }
    void SetDataObject(boost::shared_ptr<Persistence::IDataObject>) override {}
    void Initialize(boost::shared_ptr<DataStorage::IDataStorageManagerPrivate>) override {}
    boost::shared_ptr<AbstractModel::IAbstractModelPrivate> GetSharedModel() override { return {}; }
};

} // namespace QelTesting
