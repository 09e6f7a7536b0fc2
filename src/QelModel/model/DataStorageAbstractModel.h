#pragma once
// The part of a model that owns its components and answers the interface
// operations that need only them.

#include <AbstractModel/AbstractModel.h>
#include <AbstractModel/IHierarchicalModel.h>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

namespace QelModel {

class DataStorageAbstractModel : public AbstractModel::AbstractModel,
                                 public ::AbstractModel::IHierarchicalModel,
                                 public boost::enable_shared_from_this<DataStorageAbstractModel> {
public:
    explicit DataStorageAbstractModel(::AbstractModel::ModelId id) : AbstractModel(id) {}

    // The model itself; empty once its last owner has let go (while it is
    // being destroyed), and then an error when required.
    boost::shared_ptr<::AbstractModel::IHierarchicalModel> GetHierarchicalModel(bool required) override;
    boost::shared_ptr<::AbstractModel::ITabularModel> GetTabularModel(bool required) override;
    boost::shared_ptr<::AbstractModel::IExternalTableController> GetExternalTableController(bool required) override;
    boost::shared_ptr<::AbstractModel::IObjectFactory> GetObjectFactory(std::uint32_t kind, bool required) override;
    boost::shared_ptr<::AbstractModel::IObjectSalvager> GetObjectSalvager(bool required) override;
    boost::shared_ptr<::AbstractModel::IPropertyDictionary> GetPropertyDictionary(bool required) override;
    // The model itself; empty while it is being destroyed.
    boost::shared_ptr<::AbstractModel::IAbstractModelPrivate> GetSharedModel() override;

    // Forwarded to the dynamic properties of the model's property database;
    // without a database, names are not found.
    std::uint32_t GetPropertyNameId(const std::wstring& name, bool registerUnknown) override;
    bool GetPropertyNames(const std::vector<unsigned int>& ids, std::vector<std::wstring>& names) override;
    boost::shared_ptr<::AbstractModel::ILookupObjectByProperty> InitializeLookupObjectByProperty(const std::wstring& name) override;

protected:
    // Takes the components, then hands the manager to the framework base.
    void InitializeComponents(const boost::shared_ptr<DataStorage::IDataStorageManagerPrivate>& manager,
                              const boost::shared_ptr<::AbstractModel::IObjectFactory>& onlineFactory,
                              const boost::shared_ptr<::AbstractModel::IObjectFactory>& offlineFactory,
                              const boost::shared_ptr<::AbstractModel::IObjectFactory>& plainFactory,
                              const boost::shared_ptr<::AbstractModel::IObjectSalvager>& salvager,
                              const boost::shared_ptr<::AbstractModel::ITabularModel>& tabularModel,
                              const boost::shared_ptr<::AbstractModel::IExternalTableController>& tableController,
                              const boost::shared_ptr<::AbstractModel::IPropertyDictionary>& propertyDictionary);

private:
    // Declared in order of creation, so that they are released in reverse.
    boost::shared_ptr<::AbstractModel::IObjectFactory> onlineFactory_;
    boost::shared_ptr<::AbstractModel::IObjectFactory> offlineFactory_;
    boost::shared_ptr<::AbstractModel::IObjectFactory> plainFactory_;
    boost::shared_ptr<::AbstractModel::IObjectSalvager> salvager_;
    boost::shared_ptr<::AbstractModel::ITabularModel> tabularModel_;
    boost::shared_ptr<::AbstractModel::IExternalTableController> tableController_;
    boost::shared_ptr<::AbstractModel::IPropertyDictionary> propertyDictionary_;
};

} // namespace QelModel
