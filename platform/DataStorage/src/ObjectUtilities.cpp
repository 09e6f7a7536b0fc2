// The walk that feeds a processor the stored forms of objects.
#include <DataStorage/DataStoragePropertyDatabaseV1.h>
#include <DataStorage/ProcessObjectsTableData.h>

namespace DataStorage {
namespace ObjectUtilities {

void ProcessObjectsTableData(const boost::shared_ptr<AbstractModel::IAbstractModelPrivate>& model,
                             const Common::VectorInterface<AbstractModel::ObjectId>& ids,
                             const boost::shared_ptr<IProcessObjectsTableData>& processor)
{
    if (!model || !processor)
        return;
    // Without a database of this class the walk still runs, and each id it reaches is reported as
    // skipped with key 0.
    auto* database = dynamic_cast<DataStoragePropertyDatabaseV1*>(
        AbstractModelDatabase::PropertyDatabaseV1::GetInstance(model->GetId(), false));
    for (std::uint32_t i = 0; i < ids.GetSize(); ++i) {
        // Asked again before each id, so a processor can stop the walk between two objects.
        if (!processor->GetContinueProcessing())
            return;
        // FindStored is used, not FindHeld, so the record of a loaded object is processed too if
        // it has data.
        const auto* record = database ? database->FindStored(ids.GetAt(i)) : nullptr;
        if (record && record->data)
            processor->Process(record->databaseKey, record->format, record->data);
        else
            processor->Skipped(record ? record->databaseKey : 0);
    }
}

} // namespace ObjectUtilities
} // namespace DataStorage
