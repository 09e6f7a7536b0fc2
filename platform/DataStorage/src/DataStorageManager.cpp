#include <DataStorage/DataStorageManager.h>

namespace DataStorage {

boost::shared_ptr<ISerializer> DataStorageSerializer::CreateMainSerializer(
    const boost::shared_ptr<AbstractModel::IAbstractModelPrivate>& model, const Common::URI&, int type)
{
    return boost::shared_ptr<ISerializer>(new DataStorageSerializer(model, type));
}

DataStorageManager::DataStorageManager(const boost::shared_ptr<AbstractModel::IAbstractModelPrivate>& model,
                                       const boost::shared_ptr<ISerializer>& serializer)
    : model_(model), serializer_(serializer) {}

void DataStorageManager::Initialize()
{
    auto model = model_.lock();
    modelHeldManagerAtInitialize_ = model && model->GetDataStorageManagerPrivate(false).get() == this;
    initialized_ = true;
}

void DataStorageManager::LoadObjects(const boost::shared_ptr<AbstractModel::ObjectIdList>& ids, bool flag, const boost::any&)
{
    loadRequests_.push_back({ids, flag});
    if (!ids)
        return;
    if (holdDeliveries_)
        heldDeliveries_.push_back(ids);
    else
        Deliver(*ids);
}

void DataStorageManager::TestSeamReleaseDeliveries()
{
    auto held = std::move(heldDeliveries_);
    heldDeliveries_.clear();
    for (const auto& ids : held)
        Deliver(*ids);
}

void DataStorageManager::Deliver(const AbstractModel::ObjectIdList& ids)
{
    if (auto model = model_.lock())
        model->NotifyObjectsInstantiated(ids);
}

} // namespace DataStorage
