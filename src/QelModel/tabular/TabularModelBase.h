#pragma once
// A model's tabular view: it passes the model's change signals on to its event
// collector, answers the listing and lookups from it, hands out the layout
// manager and exports tables as comma-separated text or SD files.

#include "EventCollector.h"
#include "QelTabularModel.h"
#include "TableLayout.h"
#include "TableRegistries.h"

#include <AbstractModel/ITable.h>
#include <AbstractModel/ITabularModel.h>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <sigslot.h>

namespace DataStorage {
class DataTableExporter;
}

namespace TabularModel {

// GetTable, GetTableByName and GetTableAtPosition hand out a new table for
// an external data table, the Molecule table and, in offline-conformation
// mode, the Conformation table; every other class table is the object-table
// registry's. Every missing model, index, identifier or data-storage link
// gives an empty answer, never an exception.
class TabularModelBase : public AbstractModel::ITabularModel,
                         public boost::enable_shared_from_this<TabularModelBase>,
                         public sigslot::has_slots<sigslot::single_threaded> {
public:
    using ObjectId = AbstractModel::ObjectId;
    using ObjectIdList = Common::VectorInterface<ObjectId>;
    using TablePointer = boost::shared_ptr<AbstractModel::IObjectTable>;

    explicit TabularModelBase(boost::shared_ptr<AbstractModel::IAbstractModel> model);
    ~TabularModelBase() override;

    std::uint32_t GetTableCount() override;
    std::vector<std::uint32_t> GetTableIndices() override;
    std::vector<std::wstring> GetTableNames() override;
    // The listed table at that position, chosen as its name would choose it,
    // so of two tables sharing a name each is found at its own position.
    TablePointer GetTableAtPosition(std::int32_t position) override;
    TablePointer GetTable(std::uint32_t index) override;
    TablePointer GetTableByName(const std::wstring& name) override;
    TablePointer GetTableByClassType(const std::uint16_t&) override { return {}; }
    std::vector<TablePointer> GetTables() override { return {}; }
    // Made on first request, the same one afterwards; needs this object to be
    // held by a shared pointer.
    boost::shared_ptr<AbstractModel::ITableLayoutManager> GetLayoutManager() override;
    bool GetTableIndex(const std::wstring& name, std::uint32_t& index) override;
    bool GetTableIndexForClassType(const std::uint16_t& classType, std::uint32_t& index) override;
    bool GetTableIndexForIdentifier(const AbstractModel::TableIdentifier& identifier, std::uint32_t& index) override;
    bool GetTableName(std::uint32_t index, std::wstring& name) override;
    bool GetTableClassType(std::uint32_t index, std::uint16_t& classType) override;
    bool GetTableIdentifier(std::uint32_t index, AbstractModel::TableIdentifier& identifier) override;
    // True for an unknown index and a removed external table; a proxy-served
    // class table by its recorded rows, any other by the registry.
    bool IsTableEmpty(std::uint32_t index) override;
    void UpdateTables(bool force) override;
    void ExportTableAsCsv(std::uint32_t index, std::ostream& out) override;
    // Writes only external data tables.
    void ExportTableAsSd(std::uint32_t index, std::ostream& out) override;

    // Connects the handlers to the model's signals once; without a model it
    // does nothing, and a later call tries again.
    virtual void ConnectToModelSignals();
    virtual bool IsConnectedToModelSignals() { return connected_; }

    // Writes an object table as comma-separated text: a header of column
    // names, then one line per row; nothing for a table without rows, columns
    // or property column header.
    static void WriteTableAsCsv(TablePointer table, std::ostream& out);

    void OnRootReplaced(const ObjectId& root);
    void OnObjectAdded(const ObjectId& id);
    void OnObjectRemoved(const ObjectId& id);
    void OnObjectsAdded(const ObjectIdList& ids);
    void OnObjectsRemoved(const ObjectIdList& ids);
    void OnChildAdded(const ObjectId& parent, const ObjectId& child, unsigned int index, bool sameClass);
    void OnChildRemoved(const ObjectId& parent, const ObjectId& child, unsigned int index);
    void OnChildrenAdded(const ObjectId& parent, const ObjectIdList& children, unsigned int index, bool sameClass);
    void OnChildrenRemoved(const ObjectId& parent, const ObjectIdList& children, unsigned int index);
    // Records only changes of status 1, by the property's name.
    void OnPropertyUpdated(const ObjectId& id, unsigned int property, const boost::any& value,
                           AbstractModel::PropertyChangeStatus status);
    void OnPropertyRemoved(const ObjectId& id, const std::wstring& property);
    void OnColumnAdded(const std::wstring& className, const std::wstring& property);
    void OnColumnRemoved(const std::wstring& className, const std::wstring& property);
    // Registers an added external table as "Data table #" and its key, and
    // clears a removed one; only outcomes of status 1 count.
    void OnExternalTableModified(const boost::shared_ptr<AbstractModel::TabularModelOperationNotification>& notification);

private:
    // The table of an index under the name given; byName asks the registry
    // by the name rather than the index.
    TablePointer ChooseTable(std::uint32_t index, const std::wstring& name, bool byName);
    // Structural changes make the registry rebuild its class list.
    void MarkRegistryStale();
    // Writes an external table through the model's data storage; nothing when
    // a link is missing.
    void ExportExternalTable(AbstractModel::TableIdentifier identifier,
                             boost::shared_ptr<DataStorage::DataTableExporter> exporter);

    boost::weak_ptr<AbstractModel::IAbstractModel> model_;
    bool connected_ = false;
    boost::shared_ptr<TableIdMap> ids_;
    boost::shared_ptr<TableNameMap> names_;
    boost::shared_ptr<EventCollector> collector_;
    boost::shared_ptr<TableLayoutManager> layoutManager_;
    // Last, so that it is released first.
    boost::shared_ptr<TabularQelModel::QelTabularModel> registry_;
};

} // namespace TabularModel
