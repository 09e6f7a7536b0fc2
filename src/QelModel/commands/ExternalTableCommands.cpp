// The external-table and schema commands: each goes from its document to the
// model and hands its edit to the model's external table controller.

#include <QelModel/ExternalTableCommands.h>

#include "DocumentModelRoute.h"

#include <AbstractModel/IExternalTableController.h>
#include <DataStorage/DataStorageManager.h>

namespace QelModel {
namespace {

// The controller of the document's model; empty when the route fails, and
// Common::Exception 0x1100001 when the model has no controller.
boost::shared_ptr<AbstractModel::IExternalTableController> GetTableController(const Quorin::ChemDoc* document)
{
    auto model = GetDocumentModel(document);
    return model ? model->GetExternalTableController(true) : nullptr;
}

// Hands an edit to the controller of the document's model; false when the
// route fails.
template <class Edit>
bool Launch(const Quorin::ChemDoc* document, Edit edit)
{
    auto controller = GetTableController(document);
    if (!controller)
        return false;
    edit(*controller);
    return true;
}

// Whether there is at least one value and exactly one per row and column,
// counted without wrap-around.
bool OneValuePerCell(std::size_t rows, std::size_t columns, std::size_t values)
{
    return values != 0 && columns != 0 && values % columns == 0 && values / columns == rows;
}

} // namespace

CmdAddExternalTable::CmdAddExternalTable() = default;
CmdAddExternalTable::~CmdAddExternalTable() = default;

bool CmdAddExternalTable::Do(Quorin::ChemDoc* document)
{
    hint_ = UpdateNothing;
    auto controller = GetTableController(document);
    if (!controller)
        return false;
    const auto table = controller->ReserveTableIdentifier();
    if (!table.IsValid())
        return false;
    controller->AddTable(table);
    return true;
}

CmdRemoveExternalTable::CmdRemoveExternalTable(const AbstractModel::TableIdentifier& table) : table_(table) {}
CmdRemoveExternalTable::~CmdRemoveExternalTable() = default;

bool CmdRemoveExternalTable::Do(Quorin::ChemDoc* document)
{
    hint_ = UpdateNothing;
    return table_.IsValid()
           && Launch(document, [this](AbstractModel::IExternalTableController& controller) {
                  controller.RemoveTable(table_);
              });
}

CmdExternalTableSetCellValue::CmdExternalTableSetCellValue(const AbstractModel::TableIdentifier& table,
                                                           unsigned long long row, unsigned long long column,
                                                           const boost::any& value)
    : table_(table), row_(row), column_(column), value_(value)
{
}
CmdExternalTableSetCellValue::~CmdExternalTableSetCellValue() = default;

bool CmdExternalTableSetCellValue::Do(Quorin::ChemDoc* document)
{
    hint_ = UpdateNothing;
    return Launch(document, [this](AbstractModel::IExternalTableController& controller) {
        controller.SetTableCellValue(table_, row_, column_, value_);
    });
}

CmdExternalTableSetCellValues::CmdExternalTableSetCellValues(const AbstractModel::TableIdentifier& table,
                                                             const std::vector<unsigned long long>& rows,
                                                             const std::vector<unsigned long long>& columns,
                                                             const std::deque<boost::any>& values)
    : table_(table), rows_(rows), columns_(columns), values_(values)
{
}
CmdExternalTableSetCellValues::~CmdExternalTableSetCellValues() = default;

bool CmdExternalTableSetCellValues::Do(Quorin::ChemDoc* document)
{
    hint_ = UpdateNothing;
    return OneValuePerCell(rows_.size(), columns_.size(), values_.size())
           && Launch(document, [this](AbstractModel::IExternalTableController& controller) {
                  controller.SetTableCellValues(table_, rows_, columns_, values_);
              });
}

CmdSchemaChange::CmdSchemaChange() = default;
CmdSchemaChange::~CmdSchemaChange() = default;

bool CmdSchemaChange::Do(Quorin::ChemDoc* document)
{
    hint_ = UpdateNothing;
    auto model = boost::dynamic_pointer_cast<AbstractModel::IAbstractModelPrivate>(GetDocumentModel(document));
    if (!model || !model->GetDataStorageManagerPrivate(false))
        return false;
    hint_ = UpdateProperties;
    return true;
}

} // namespace QelModel
