#include "DataStorageAbstractModel.h"

#include <AbstractModelDatabase/PropertyDatabaseV1.h>
#include <Common/Exception.h>
#include <DataStorage/DataStorageManager.h>

namespace QelModel {
namespace {

constexpr std::uint32_t MissingObject = 0x1100001;

template <class T>
boost::shared_ptr<T> Required(const boost::shared_ptr<T>& component, bool required)
{
    if (!component && required)
        throw Common::Exception(MissingObject, 0);
    return component;
}

} // namespace

boost::shared_ptr<::AbstractModel::IHierarchicalModel> DataStorageAbstractModel::GetHierarchicalModel(bool required)
{
    return Required(boost::shared_ptr<::AbstractModel::IHierarchicalModel>(shared_from_this()), required);
}

boost::shared_ptr<::AbstractModel::ITabularModel> DataStorageAbstractModel::GetTabularModel(bool required)
{
    return Required(tabularModel_, required);
}

boost::shared_ptr<::AbstractModel::IExternalTableController> DataStorageAbstractModel::GetExternalTableController(bool required)
{
    return Required(tableController_, required);
}

boost::shared_ptr<::AbstractModel::IObjectFactory> DataStorageAbstractModel::GetObjectFactory(std::uint32_t kind, bool required)
{
    switch (kind) {
    case 2: return Required(plainFactory_, required);
    case 0: return Required(offlineFactory_, required);
    default: return Required(onlineFactory_, required);
    }
}

boost::shared_ptr<::AbstractModel::IObjectSalvager> DataStorageAbstractModel::GetObjectSalvager(bool required)
{
    return Required(salvager_, required);
}

boost::shared_ptr<::AbstractModel::IPropertyDictionary> DataStorageAbstractModel::GetPropertyDictionary(bool required)
{
    return Required(propertyDictionary_, required);
}

boost::shared_ptr<::AbstractModel::IAbstractModelPrivate> DataStorageAbstractModel::GetSharedModel()
{
    return shared_from_this();
}

std::uint32_t DataStorageAbstractModel::GetPropertyNameId(const std::wstring& name, bool registerUnknown)
{
    auto* database = AbstractModelDatabase::PropertyDatabaseV1::GetInstance(GetId(), false);
    return database ? database->GetDynamicPropertiesTable().GetPropertyNameId(name, registerUnknown) : 0;
}

bool DataStorageAbstractModel::GetPropertyNames(const std::vector<unsigned int>& ids, std::vector<std::wstring>& names)
{
    auto* database = AbstractModelDatabase::PropertyDatabaseV1::GetInstance(GetId(), false);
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
    AbstractModel::Initialize(manager);
}

} // namespace QelModel
