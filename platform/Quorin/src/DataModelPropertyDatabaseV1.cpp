#include <Quorin/ChemDoc.h>
#include <Quorin/DataModelPropertyDatabaseV1.h>

#include <atomic>

namespace Quorin {
namespace {
std::atomic<DataModelPropertyDatabaseV1::Creator> registeredCreator{nullptr};
}

void DataModelPropertyDatabaseV1::SetAbstractModelCreator(Creator creator) { registeredCreator = creator; }

DataModelPropertyDatabaseV1::Creator DataModelPropertyDatabaseV1::GetAbstractModelCreator()
{
    return registeredCreator;
}

DataModelPropertyDatabaseV1* DataModelPropertyDatabaseV1::GetInstance(AbstractModel::ModelId model, bool create)
{
    return dynamic_cast<DataModelPropertyDatabaseV1*>(PropertyDatabaseV1::GetInstance(model, create));
}

AbstractModelDatabase::ObjectBaseV1* DataModelPropertyDatabaseV1::GetOnlineObject(const AbstractModel::ObjectId& id,
                                                                                  bool* online) const
{
    Object* object = id.model == GetModelId() ? Object::GetObjectA(id.key) : nullptr;
    if (object && (object->GetClassType() != id.classType || !document_.Contains(*object)))
        object = nullptr;
    if (online)
        *online = object != nullptr;
    return object;
}

} // namespace Quorin

namespace Quorin {

AbstractModel::ObjectId DataModelPropertyDatabaseV1::CreateObjectAsDefaultNew(
    const AbstractModelDatabase::ObjectBaseV1*, std::uint16_t classType, bool offlineable)
{
    const AbstractModel::ObjectId id{GetModelId(), classType, Base::AllocateOID(offlineable)};
    Store(id);
    return id;
}

} // namespace Quorin
