#include "QelAbstractModel.h"
#include "QelObjectFactory.h"

#include <QelModel/QelDataObject.h>

#include <QelModel/PropertyDictionary.h>

#include <Common/Exception.h>
#include <DataStorage/DataStorageManager.h>
#include <Quorin/ChemDoc.h>
#include <Quorin/QelSignalBroadcaster.h>

namespace QelModel {

QelAbstractModel::~QelAbstractModel()
{
    AbstractModel::ShutDown();
    dataObject_.reset();
    helper_.reset();
    document_.reset();
}

void QelAbstractModel::CreateComponents(const boost::shared_ptr<::AbstractModel::IAbstractModelPrivate>& self)
{
    auto serializer = DataStorage::DataStorageSerializer::CreateMainSerializer(self, Common::URI(true), 1);
    boost::shared_ptr<DataStorage::DataStorageManager> manager(new DataStorage::DataStorageManager(self, serializer));
    boost::shared_ptr<::AbstractModel::IObjectFactory> onlineFactory(new QelOnlineObjectFactory(self));
    boost::shared_ptr<::AbstractModel::IObjectFactory> offlineFactory(new QelOfflineObjectFactory(self));
    boost::shared_ptr<::AbstractModel::IObjectFactory> plainFactory(new QelObjectFactory(self, 2));
    RegisterSignalReceiver(GetId(), this);
    boost::shared_ptr<PropertyDictionary> propertyDictionary(new PropertyDictionary(self));
    InitializeComponents(manager, onlineFactory, offlineFactory, plainFactory, nullptr, nullptr, nullptr,
                         propertyDictionary);
    manager->Initialize();
}

::AbstractModel::ObjectId QelAbstractModel::GetRootId()
{
    auto document = document_.lock();
    return document ? document->GetTreeRootId() : ::AbstractModel::ObjectId();
}

void QelAbstractModel::SetDataObject(boost::shared_ptr<Persistence::IDataObject> dataObject)
{
    const bool attached = !dataObject_.expired();
    if (attached && dataObject) {
        ++attachCount_;
        return;
    }
    if (attached && attachCount_ > 0) {
        --attachCount_;
        return;
    }
    dataObject_ = dataObject;
    if (!dataObject)
        document_.reset();
    else if (auto* qelDataObject = dynamic_cast<QelDataObject*>(dataObject.get()))
        document_ = qelDataObject->GetMoleculeData();
}

boost::shared_ptr<DataStorage::IProxyObject> QelAbstractModel::GetRootObject(bool required)
{
    const auto root = GetRootId();
    auto* database = Quorin::DataModelPropertyDatabaseV1::GetInstance(root.GetModelId(), false);
    auto proxy = database ? database->GetProxyObject(root, true) : boost::shared_ptr<DataStorage::IProxyObject>();
    if (!proxy && required)
        throw Common::Exception(0x1100001, 0);
    return proxy;
}

void QelAbstractModel::OnObjectsRequested(const ::AbstractModel::ObjectId&,
                                          const boost::shared_ptr<Common::VectorInterface<::AbstractModel::ObjectId>>& ids,
                                          bool flag)
{
    auto manager = GetDataStorageManagerPrivate(false);
    if (!manager || !ids)
        return;
    Quorin::InstantiationTracker().StartTrackingInstances(*ids);
    manager->LoadObjects(ids, flag, boost::any());
}

} // namespace QelModel
