// External-table edits launched as table operations through the data storage.

#include "ExternalTableController.h"
#include "ModelPointers.h"

#include <DataStorage/DataStorageManager.h>

namespace TabularModel {
namespace {

// Turns each external-table edit into an operation object and hands it to the data storage manager
// of the model. Edits return nothing, so their outcome comes back separately through
// HandleOperationNotification, which updates the key allocator. A new table's key is meant to be
// reserved first, then marked used or unused once the add is reported. The manager and allocator
// are looked up anew on each call, and the model is held only weakly.
enum Kind { TableAdded = 1, TableRemoved = 2 };
// Other status values can arrive too and count as failures.
enum Status { Refused = 0, Done = 1 };

} // namespace

ExternalTableController::ExternalTableController(boost::shared_ptr<AbstractModel::IAbstractModel> model)
    : model_(model)
{
}

ExternalTableController::~ExternalTableController() = default;

void ExternalTableController::AddTable(const AbstractModel::TableIdentifier& table)
{
    LaunchOperation(boost::shared_ptr<AbstractModel::TabularModelOperation>(new AbstractModel::TabularModelAddTable(table)));
}

void ExternalTableController::AddColumnsToTable(const AbstractModel::TableIdentifier& table,
                                                const boost::shared_ptr<std::vector<std::wstring>>& columnNames)
{
    LaunchOperation(boost::shared_ptr<AbstractModel::TabularModelOperation>(
        new AbstractModel::TabularModelAddColumnsToTable(table, columnNames)));
}

void ExternalTableController::AddTable(const AbstractModel::TableIdentifier& table, const std::wstring& name)
{
    LaunchOperation(
        boost::shared_ptr<AbstractModel::TabularModelOperation>(new AbstractModel::TabularModelAddTable(table, name)));
}

void ExternalTableController::AddRowsToTable(const AbstractModel::TableIdentifier& table,
                                             const boost::shared_ptr<std::vector<std::deque<boost::any>>>& rows)
{
    LaunchOperation(boost::shared_ptr<AbstractModel::TabularModelOperation>(
        new AbstractModel::TabularModelAddRowsToTable(table, rows)));
}

// The key goes into the high half with the low half 0, so key 5 gives 0x00050000, or 327680.
// Notifications read the key back from that same half.
AbstractModel::TableIdentifier ExternalTableController::ReserveTableIdentifier()
{
    auto keys = GetKeyAllocator();
    if (!keys)
        return AbstractModel::TableIdentifier();
    return AbstractModel::TableIdentifier(std::uint32_t(keys->ReserveDataTableKey()) << 16);
}

// Only added and removed tables affect keys, so column, row and cell outcomes answer false before
// the allocator is looked up. For an add, status 1 marks the key used, 0 touches nothing and, for
// example, 2 marks it unused.
bool ExternalTableController::HandleOperationNotification(
    const boost::shared_ptr<AbstractModel::TabularModelOperationNotification>& notification)
{
    if (!notification)
        return false;
    const int kind = notification->GetKind();
    const int status = notification->GetStatus();
    if (kind != TableAdded && kind != TableRemoved)
        return false;
    auto keys = GetKeyAllocator();
    if (!keys)
        return false;
    const unsigned short key = notification->GetTableIdentifier().GetHigh();
    if (kind == TableAdded) {
        if (status == Done)
            return keys->MarkDataTableKeyUsed(key);
        // Status 0 leaves the reservation as it was; any other failure frees it.
        return status != Refused && keys->MarkDataTableKeyUnused(key);
    }
    // A removal frees the key only when it succeeded; with any other status the allocator is not
    // called, so the key keeps its mark.
    return status == Done && keys->MarkDataTableKeyUnused(key);
}

void ExternalTableController::RemoveTable(const AbstractModel::TableIdentifier& table)
{
    LaunchOperation(
        boost::shared_ptr<AbstractModel::TabularModelOperation>(new AbstractModel::TabularModelRemoveTable(table)));
}

void ExternalTableController::SetTableCellValue(const AbstractModel::TableIdentifier& table,
                                                const unsigned long long& row, const unsigned long long& column,
                                                const boost::any& value)
{
    LaunchOperation(boost::shared_ptr<AbstractModel::TabularModelOperation>(
        new AbstractModel::TabularModelSetTableCellValue(table, row, column, value)));
}

// The three lists are passed on as they come, without comparing their sizes here.
void ExternalTableController::SetTableCellValues(const AbstractModel::TableIdentifier& table,
                                                 const std::vector<unsigned long long>& rows,
                                                 const std::vector<unsigned long long>& columns,
                                                 const std::deque<boost::any>& values)
{
    LaunchOperation(boost::shared_ptr<AbstractModel::TabularModelOperation>(
        new AbstractModel::TabularModelSetTableCellValues(table, rows, columns, values)));
}

void ExternalTableController::LaunchOperation(boost::shared_ptr<AbstractModel::TabularModelOperation> operation)
{
    // The local shared pointer keeps the model alive until the launch call returns. If no manager
    // is found the operation is simply released, and the caller gets no sign of it.
    auto model = model_.lock();
    if (auto manager = GetModelDataStorageManagerPrivate(model))
        manager->LaunchDataTabulationOperation(model, operation);
}

// Gives null when there is no manager, so both callers test the result before using it.
boost::shared_ptr<DataStorage::PrimaryKeys> ExternalTableController::GetKeyAllocator() const
{
    auto manager = GetModelDataStorageManagerPrivate(model_);
    return manager ? manager->GetPrimaryKeys() : nullptr;
}

} // namespace TabularModel
