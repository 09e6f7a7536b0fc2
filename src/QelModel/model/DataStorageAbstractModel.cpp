/*
 * Hands out the components that a model holds as shared pointers and forwards property-name and
 * lookup requests to the model's database or storage manager. InitializeComponents has to run
 * first: until then the component getters find empty pointers, which they pass through
 * RequirePresent together with the caller's required flag. The name queries fetch the database by
 * the model's identifier on each call and keep no pointer to it, so they cope with a database that
 * is absent.
 */
#include "DataStorageAbstractModel.h"
#include "ModelErrors.h"

#include <AbstractModelDatabase/PropertyDatabaseV1.h>
#include <DataStorage/DataStorageManager.h>

namespace QelModel {
boost::shared_ptr<::AbstractModel::IHierarchicalModel> DataStorageAbstractModel::GetHierarchicalModel(bool required)
{
    // Locking the weak pointer gives an empty result when no shared owner exists, where
    // shared_from_this would throw; required then decides what happens.
    return RequirePresent(boost::shared_ptr<::AbstractModel::IHierarchicalModel>(weak_from_this().lock()), required);
}

boost::shared_ptr<::AbstractModel::ITabularModel> DataStorageAbstractModel::GetTabularModel(bool required)
{
    return RequirePresent(tabularModel_, required);
}

boost::shared_ptr<::AbstractModel::IExternalTableController> DataStorageAbstractModel::GetExternalTableController(bool required)
{
    return RequirePresent(tableController_, required);
}

boost::shared_ptr<::AbstractModel::IObjectFactory> DataStorageAbstractModel::GetObjectFactory(std::uint32_t kind, bool required)
{
    // Kind 0 selects the offline factory and 2 the plain one; every other value, such as 1 or 7,
    // falls to the online factory and is not rejected.
    switch (kind) {
    case 2: return RequirePresent(plainFactory_, required);
    case 0: return RequirePresent(offlineFactory_, required);
    default: return RequirePresent(onlineFactory_, required);
    }
}

boost::shared_ptr<::AbstractModel::IObjectSalvager> DataStorageAbstractModel::GetObjectSalvager(bool required)
{
    return RequirePresent(salvager_, required);
}

boost::shared_ptr<::AbstractModel::IPropertyDictionary> DataStorageAbstractModel::GetPropertyDictionary(bool required)
{
    return RequirePresent(propertyDictionary_, required);
}

boost::shared_ptr<::AbstractModel::IAbstractModelPrivate> DataStorageAbstractModel::GetSharedModel()
{
    // There is no required flag here, so callers must test for an empty result.
    return weak_from_this().lock();
}

std::uint32_t DataStorageAbstractModel::GetPropertyNameId(const std::wstring& name, bool registerUnknown)
{
    auto* database = AbstractModelDatabase::PropertyDatabaseV1::GetInstance(GetId(), false);
    // Without a database the result is 0 and nothing is registered, even with registerUnknown set.
    return database ? database->GetDynamicPropertiesTable().GetPropertyNameId(name, registerUnknown) : 0;
}

bool DataStorageAbstractModel::GetPropertyNames(const std::vector<unsigned int>& ids, std::vector<std::wstring>& names)
{
    auto* database = AbstractModelDatabase::PropertyDatabaseV1::GetInstance(GetId(), false);
    // Without a database this returns false and leaves names untouched.
    return database && database->GetDynamicPropertiesTable().GetPropertyNames(ids, names);
}

boost::shared_ptr<::AbstractModel::ILookupObjectByProperty>
DataStorageAbstractModel::InitializeLookupObjectByProperty(const std::wstring& name)
{
    auto manager = GetDataStorageManagerPrivate(false);
    return manager ? manager->InitializeLookupObjectByProperty(name) : nullptr;
}

void DataStorageAbstractModel::InitializeComponents(
    const boost::shared_ptr<DataStorage::IDataStorageManagerPrivate>& manager,
    const boost::shared_ptr<::AbstractModel::IObjectFactory>& onlineFactory,
    const boost::shared_ptr<::AbstractModel::IObjectFactory>& offlineFactory,
    const boost::shared_ptr<::AbstractModel::IObjectFactory>& plainFactory,
    const boost::shared_ptr<::AbstractModel::IObjectSalvager>& salvager,
    const boost::shared_ptr<::AbstractModel::ITabularModel>& tabularModel,
    const boost::shared_ptr<::AbstractModel::IExternalTableController>& tableController,
    const boost::shared_ptr<::AbstractModel::IPropertyDictionary>& propertyDictionary)
{
    onlineFactory_ = onlineFactory;
    offlineFactory_ = offlineFactory;
    plainFactory_ = plainFactory;
    salvager_ = salvager;
    tabularModel_ = tabularModel;
    tableController_ = tableController;
    propertyDictionary_ = propertyDictionary;
    // Runs last, so that the getters already return the new components if the base's
    // initialization calls back into this model.
    AbstractModel::Initialize(manager);
}

} // namespace QelModel
