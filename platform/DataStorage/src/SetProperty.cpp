/*
 * Sets one property to the same value on a list of objects, all or none. A first pass checks each
 * id and a second writes to the records, so a refused batch changes nothing. The checks must
 * therefore stay complete before the first call to Record, which can create a record.
 */
#include <DataStorage/DataStoragePropertyDatabaseV1.h>
#include <DataStorage/SetProperty.h>

namespace DataStorage {

bool SetProperty::BatchSet(const boost::shared_ptr<AbstractModel::IAbstractModel>& model,
                           const Common::VectorInterface<AbstractModel::ObjectId>& ids, const std::wstring& typeName,
                           const std::wstring& propertyName, const boost::any& value, bool /*notify*/, bool intrinsic)
{
    if (!model || !model->GetDataStorageManager(false) || typeName.empty() || propertyName.empty() || value.empty()
        || ids.GetSize() == 0)
        return false;
    auto* database = dynamic_cast<DataStoragePropertyDatabaseV1*>(
        AbstractModelDatabase::PropertyDatabaseV1::GetInstance(model->GetId(), false));
    if (!database)
        return false;
    for (std::uint32_t i = 0; i < ids.GetSize(); ++i) {
        // An id must belong to this model and be loaded or held by a record; a record with figures
        // alone is not enough. One id of another type refuses the whole batch.
        const auto id = ids.GetAt(i);
        const bool known = id.model == model->GetId()
            && (database->GetOnlineObject(id, nullptr) != nullptr || database->FindHeld(id) != nullptr);
        if (!known || model->GetTypeFromId(id) != typeName)
            return false;
    }
    for (std::uint32_t i = 0; i < ids.GetSize(); ++i) {
        // Creates the record for a loaded object that has none yet.
        auto& stored = database->Record(ids.GetAt(i));
        stored.properties[propertyName] = value;
        stored.propertyFlags[propertyName] = intrinsic ? 1u : 0u;
    }
    return true;
}

} // namespace DataStorage
