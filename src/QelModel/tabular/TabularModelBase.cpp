// The tabular view of a model over its event collector.

#include "TabularModelBase.h"
#include "ModelPointers.h"
#include "ProxyObjectTable.h"
#include "PseudoObjectTable.h"

#include <AbstractModel/ITableHeader.h>
#include <AbstractModel/ITableSection.h>
#include <Common/OfflineConformation.h>
#include <Common/Strings.h>
#include <DataStorage/DataStorageManager.h>
#include <DataStorage/DataTableExporters.h>
#include <Quorin/Molecule.h>

#include <boost/make_shared.hpp>

#include <locale>
#include <sstream>

namespace TabularModel {
namespace {

// Presents a model's external data tables and class tables by index, name or position. Changes
// come in through the signal handlers, which pass them to the event collector and, for changes of
// the object tree, also mark the class registry stale. Queries take indices, names and identifiers
// from the collector; ChooseTable then builds a table over the collector's data or asks the
// registry for one. Collector and registry share the same identifier and name maps, and no signal
// arrives before ConnectToModelSignals has found the model.
enum Kind { TableAdded = 1, TableRemoved = 2 };
constexpr int Done = 1;

// "Data table #" and the key in decimal, without grouping whatever the
// process locale.
std::wstring DataTableName(std::uint16_t key)
{
    std::wostringstream name;
    name.imbue(std::locale::classic());
    // Key 1234 gives "Data table #1234"; a locale with grouping could put a separator into the
    // number and so change the table's name.
    name << L"Data table #" << key;
    return name.str();
}

// The class tables that proxy tables serve: molecules, and conformations while
// they are held offline.
bool IsProxyClass(std::uint16_t classType)
{
    // The offline setting is asked for on each call, so the same Conformation index can be served
    // by the registry at one time and by a proxy table at another.
    return classType == Quorin::Molecule::GetStaticClassType()
        || (Common::UseOfflineConformation() && classType == Quorin::Conformation::GetStaticClassType());
}

} // namespace

// Members are initialized in the order of their declaration, not of this list: the two maps must
// stay declared before the collector, and the collector before the registry, because each is
// handed to the later ones.
TabularModelBase::TabularModelBase(boost::shared_ptr<AbstractModel::IAbstractModel> model)
    : model_(model),
      ids_(new TableIdMap),
      names_(new TableNameMap),
      collector_(new EventCollector(model, ids_, names_)),
      registry_(new TabularQelModel::QelTabularModel(model, ids_, names_, collector_))
{
}

// Members go in reverse order of declaration, then the signal base
// disconnects.
TabularModelBase::~TabularModelBase() = default;

std::uint32_t TabularModelBase::GetTableCount()
{
    return collector_->GetTableCount();
}

std::vector<std::uint32_t> TabularModelBase::GetTableIndices()
{
    std::vector<std::uint32_t> indices;
    collector_->GetTableIndices(indices);
    return indices;
}

std::vector<std::wstring> TabularModelBase::GetTableNames()
{
    std::vector<std::wstring> names;
    collector_->GetTableNames(names);
    return names;
}

TabularModelBase::TablePointer TabularModelBase::GetTableAtPosition(std::int32_t position)
{
    // The position counts along the collector's current list and is not the permanent table index.
    // With three names listed, 0 to 2 are accepted, and -1 or 3 gives an empty pointer.
    const auto names = GetTableNames();
    if (position < 0 || std::size_t(position) >= names.size())
        return {};
    // Indices and names are listed in the same order.
    return ChooseTable(GetTableIndices()[std::size_t(position)], names[std::size_t(position)], true);
}

TabularModelBase::TablePointer TabularModelBase::GetTable(std::uint32_t index)
{
    std::wstring name;
    // The name is fetched for the table's own use; a class table is still looked up in the
    // registry by index.
    return collector_->GetTableName(index, name) ? ChooseTable(index, name, false) : nullptr;
}

TabularModelBase::TablePointer TabularModelBase::GetTableByName(const std::wstring& name)
{
    std::uint32_t index = 0;
    return GetTableIndex(name, index) ? ChooseTable(index, name, true) : nullptr;
}

// External data tables, the Molecule table and, in offline-conformation
// mode, the Conformation table are built anew, and refreshed, for every
// request, so each sees the current rows and columns; other class tables are
// the registry's, found by index or, with byName, by name. A class table is
// told by the class type of its identifier, whatever its name.
TabularModelBase::TablePointer TabularModelBase::ChooseTable(std::uint32_t index, const std::wstring& name,
                                                           bool byName)
{
    AbstractModel::TableIdentifier identifier;
    if (!GetTableIdentifier(index, identifier))
        return {};
    // A nonzero high part is the key of an external data table. With 0 there, the low part is the
    // class type, which is read only after this test.
    if (identifier.GetHigh() != 0) {
        boost::shared_ptr<PseudoObjectTable> table(
            new PseudoObjectTable(model_, collector_->GetTable(index), name, identifier));
        table->Refresh();
        return table;
    }
    const auto classType = identifier.GetLow();
    if (!IsProxyClass(classType)) {
        if (!registry_)
            return {};
        // The result can be empty although the collector knows the index, since the registry
        // answers only for the classes that it has registered itself.
        return byName ? registry_->GetObjectTableByName(name) : registry_->GetObjectTable(index);
    }
    auto table = boost::make_shared<ProxyObjectTable>(model_, collector_->GetTable(index), classType, name);
    table->Refresh();
    return table;
}

boost::shared_ptr<AbstractModel::ITableLayoutManager> TabularModelBase::GetLayoutManager()
{
    // Created on first request and not in the constructor, because shared_from_this works only
    // once a shared pointer owns this object. The manager refers back weakly, so keeping it here
    // forms no cycle.
    if (!layoutManager_)
        layoutManager_.reset(new TableLayoutManager(shared_from_this()));
    return layoutManager_;
}

bool TabularModelBase::GetTableIndex(const std::wstring& name, std::uint32_t& index)
{
    return collector_->GetTableIndex(name, index);
}

bool TabularModelBase::GetTableIndexForClassType(const std::uint16_t& classType, std::uint32_t& index)
{
    return collector_->GetTableIndexForClassType(classType, index);
}

bool TabularModelBase::GetTableIndexForIdentifier(const AbstractModel::TableIdentifier& identifier,
                                                  std::uint32_t& index)
{
    return collector_->GetTableIndexForIdentifier(identifier.GetValue(), index);
}

bool TabularModelBase::GetTableName(std::uint32_t index, std::wstring& name)
{
    return collector_->GetTableName(index, name);
}

bool TabularModelBase::GetTableClassType(std::uint32_t index, std::uint16_t& classType)
{
    return collector_->GetTableClassType(index, classType);
}

bool TabularModelBase::GetTableIdentifier(std::uint32_t index, AbstractModel::TableIdentifier& identifier)
{
    std::uint32_t value = 0;
    const bool found = collector_->GetTableIdentifier(index, value);
    // The identifier is overwritten on failure too, so callers have to go by the returned bool and
    // not by its value.
    identifier = AbstractModel::TableIdentifier(value);
    return found;
}

bool TabularModelBase::IsTableEmpty(std::uint32_t index)
{
    AbstractModel::TableIdentifier identifier;
    // An unknown index counts as empty, as does a registry class when there is no registry.
    if (!GetTableIdentifier(index, identifier))
        return true;
    if (identifier.GetHigh() == 0 && !IsProxyClass(identifier.GetLow()))
        return !registry_ || registry_->HasNoActiveObjects(index);
    // A proxy-served class table is empty without recorded rows, an external
    // table only once removed.
    auto table = collector_->GetTable(index);
    return !table || table->IsEmpty();
}

void TabularModelBase::UpdateTables(bool force)
{
    collector_->Update(force);
}

void TabularModelBase::ExportTableAsCsv(std::uint32_t index, std::ostream& out)
{
    AbstractModel::TableIdentifier identifier;
    if (!GetTableIdentifier(index, identifier))
        return;
    // Class tables are written cell by cell from the table that GetTable returns; external tables
    // are left to the storage manager, which exports them over its database connection.
    if (identifier.GetHigh() == 0) {
        if (auto table = GetTable(index))
            WriteTableAsCsv(table, out);
        return;
    }
    ExportExternalTable(identifier, boost::make_shared<DataStorage::DataTableCsvExporter>(out));
}

void TabularModelBase::ExportTableAsSd(std::uint32_t index, std::ostream& out)
{
    AbstractModel::TableIdentifier identifier;
    // Only external tables have an SD export. For a class table or an unknown index nothing is
    // written to the stream.
    if (GetTableIdentifier(index, identifier) && identifier.GetHigh() != 0)
        ExportExternalTable(identifier, boost::make_shared<DataStorage::DataTableSdExporter>(out));
}

void TabularModelBase::ExportExternalTable(AbstractModel::TableIdentifier identifier,
                                           boost::shared_ptr<DataStorage::DataTableExporter> exporter)
{
    // Each step yields null when the one before it did, so without a storage manager, serializer,
    // connection or table manager the export ends silently with no output. The storage side knows
    // the table by its key, the high part of the identifier.
    auto manager = GetModelDataStorageManagerPrivate(model_);
    auto serializer = manager ? manager->GetMainDestinationSerializer() : nullptr;
    auto connection = serializer ? serializer->GetDatabaseConnection(0) : nullptr;
    auto tableManager = serializer ? serializer->GetExternalTableManager() : nullptr;
    if (connection && tableManager)
        tableManager->ExportTable(connection, identifier.GetHigh(), exporter);
}

void TabularModelBase::WriteTableAsCsv(TablePointer table, std::ostream& out)
{
    if (!table)
        return;
    const auto rowCount = table->GetRowCount();
    const auto columnCount = table->GetColumnCount();
    auto header = table->GetPropertyColumnHeader();
    // A table with no rows writes nothing at all, not even the line of column names.
    if (rowCount < 1 || columnCount < 1 || !header)
        return;
    DataStorage::DataTableCsvExporter exporter(out);
    std::vector<std::string> names;
    names.reserve(std::size_t(columnCount));
    for (std::int32_t column = 0; column < columnCount; ++column) {
        auto section = header->GetColumn(std::uint32_t(column));
        // A missing section still adds an empty name, which keeps the later names above their own
        // cells.
        names.push_back(section ? Common::ToSString(section->GetName()) : std::string());
    }
    exporter.WriteHeader(names);
    // One row buffer serves the whole export. The inner loop assigns each of its cells again for
    // every row, so no value carries over from the row before.
    std::deque<boost::any> cells(static_cast<std::size_t>(columnCount));
    for (std::int32_t row = 0; row < rowCount; ++row) {
        for (std::int32_t column = 0; column < columnCount; ++column)
            cells[std::size_t(column)] = table->GetCellValue(std::uint32_t(row), std::uint32_t(column));
        exporter.WriteRow(cells);
    }
}

void TabularModelBase::ConnectToModelSignals()
{
    // A second round of connections would attach the handlers again. The flag is set only after
    // the last connection, so a call that found the model gone can be repeated later.
    if (connected_)
        return;
    auto model = LockModel(model_);
    if (!model)
        return;
    auto& signals = model->GetSignals();
    signals.RootReplaced.connect(this, &TabularModelBase::OnRootReplaced);
    signals.ObjectAdded.connect(this, &TabularModelBase::OnObjectAdded);
    signals.ObjectRemoved.connect(this, &TabularModelBase::OnObjectRemoved);
    signals.ObjectsAdded.connect(this, &TabularModelBase::OnObjectsAdded);
    signals.ObjectsRemoved.connect(this, &TabularModelBase::OnObjectsRemoved);
    signals.ChildAdded.connect(this, &TabularModelBase::OnChildAdded);
    signals.ChildRemoved.connect(this, &TabularModelBase::OnChildRemoved);
    signals.ChildrenAdded.connect(this, &TabularModelBase::OnChildrenAdded);
    signals.ChildrenRemoved.connect(this, &TabularModelBase::OnChildrenRemoved);
    signals.PropertyUpdated.connect(this, &TabularModelBase::OnPropertyUpdated);
    signals.PropertyRemoved.connect(this, &TabularModelBase::OnPropertyRemoved);
    signals.ColumnAdded.connect(this, &TabularModelBase::OnColumnAdded);
    signals.ColumnRemoved.connect(this, &TabularModelBase::OnColumnRemoved);
    signals.ExternalTableModified.connect(this, &TabularModelBase::OnExternalTableModified);
    connected_ = true;
}

void TabularModelBase::MarkRegistryStale()
{
    // Only sets a flag; the registry rebuilds its class list at its next lookup. A run of many
    // signals with no lookup between them therefore costs a single rebuild.
    if (registry_)
        registry_->SetNeedsUpdate(true);
}

void TabularModelBase::OnRootReplaced(const ObjectId& root)
{
    MarkRegistryStale();
    collector_->RootReplaced(root);
}

void TabularModelBase::OnObjectAdded(const ObjectId& id)
{
    MarkRegistryStale();
    collector_->AddObject(id);
}

void TabularModelBase::OnObjectRemoved(const ObjectId& id)
{
    MarkRegistryStale();
    collector_->RemoveObject(id);
}

void TabularModelBase::OnObjectsAdded(const ObjectIdList& ids)
{
    MarkRegistryStale();
    collector_->AddObjects(ids, true);
}

void TabularModelBase::OnObjectsRemoved(const ObjectIdList& ids)
{
    MarkRegistryStale();
    collector_->RemoveObjects(ids);
}

void TabularModelBase::OnChildAdded(const ObjectId& parent, const ObjectId& child, unsigned int, bool)
{
    MarkRegistryStale();
    // The signal names the parent first, the collector takes the child first. Both are ObjectIds,
    // so the compiler would not notice a swap here or in OnChildRemoved.
    collector_->ChildAdded(child, parent);
}

void TabularModelBase::OnChildRemoved(const ObjectId& parent, const ObjectId& child, unsigned int)
{
    MarkRegistryStale();
    collector_->ChildRemoved(child, parent);
}

void TabularModelBase::OnChildrenAdded(const ObjectId& parent, const ObjectIdList& children, unsigned int,
                                       bool sameClass)
{
    MarkRegistryStale();
    collector_->ChildrenAdded(children, parent, sameClass);
}

void TabularModelBase::OnChildrenRemoved(const ObjectId& parent, const ObjectIdList& children, unsigned int)
{
    MarkRegistryStale();
    collector_->ChildrenRemoved(children, parent);
}

void TabularModelBase::OnPropertyUpdated(const ObjectId& id, unsigned int property, const boost::any&,
                                         AbstractModel::PropertyChangeStatus status)
{
    // Notifications with another status are ignored. Unlike the tree handlers, the property and
    // column handlers leave the registry's class list as it is.
    if (status != AbstractModel::PropertyChangeStatus::Changed)
        return;
    auto model = LockModel(model_);
    std::vector<std::wstring> names;
    // The signal carries the property as a number while the collector works with names, so the
    // model translates it. Without a model or a name the update is dropped; the new value itself
    // is not passed on.
    if (model && model->GetPropertyNames({property}, names) && !names.empty())
        collector_->SetProperty(id, names.front());
}

void TabularModelBase::OnPropertyRemoved(const ObjectId& id, const std::wstring& property)
{
    collector_->RemoveProperty(id, property);
}

void TabularModelBase::OnColumnAdded(const std::wstring& className, const std::wstring& property)
{
    collector_->AddColumnForClassName(className, property);
}

void TabularModelBase::OnColumnRemoved(const std::wstring& className, const std::wstring& property)
{
    collector_->RemoveColumnForClassName(className, property);
}

void TabularModelBase::OnExternalTableModified(
    const boost::shared_ptr<AbstractModel::TabularModelOperationNotification>& notification)
{
    // Only a notification with the Done status changes the collector; one with another status, or
    // an empty pointer, is ignored.
    if (!notification || notification->GetStatus() != Done)
        return;
    const auto identifier = notification->GetTableIdentifier();
    // An added table is named after its key: a high part of 7 registers "Data table #7". Removal
    // clears the table under its identifier, and since TableIdMap has no way to drop an entry, its
    // index is not given to another table.
    if (notification->GetKind() == TableAdded)
        collector_->RegisterExternalTable(identifier.GetValue(), DataTableName(identifier.GetHigh()));
    else if (notification->GetKind() == TableRemoved)
        collector_->ClearTable(identifier.GetValue());
}

} // namespace TabularModel
