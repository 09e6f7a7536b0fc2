#pragma once
// The model's editor of its external data tables: each edit becomes one table
// operation that the model's data storage manager executes, and the outcome
// that the data storage reports keeps its key allocator in step.

#include <AbstractModel/IAbstractModel.h>
#include <AbstractModel/IExternalTableController.h>

#include <boost/enable_shared_from_this.hpp>
#include <boost/weak_ptr.hpp>

namespace DataStorage {
class PrimaryKeys;
}

namespace TabularModel {

// Checks nothing itself: identifiers, tables, counts and value types are the
// data storage's to judge. Without model, manager or key allocator, edits are
// dropped, the reserved identifier is 0 and notifications answer false.
class ExternalTableController : public AbstractModel::IExternalTableController,
                                public boost::enable_shared_from_this<ExternalTableController> {
public:
    explicit ExternalTableController(boost::shared_ptr<AbstractModel::IAbstractModel> model);
    ~ExternalTableController() override;

    void AddTable(const AbstractModel::TableIdentifier& table) override;
    void AddColumnsToTable(const AbstractModel::TableIdentifier& table,
                           const boost::shared_ptr<std::vector<std::wstring>>& columnNames) override;
    void AddTable(const AbstractModel::TableIdentifier& table, const std::wstring& name) override;
    void AddRowsToTable(const AbstractModel::TableIdentifier& table,
                        const boost::shared_ptr<std::vector<std::deque<boost::any>>>& rows) override;
    // The identifier of a newly reserved data-table key, the key in the high
    // half; 0 without a key allocator or when it has no key left.
    AbstractModel::TableIdentifier ReserveTableIdentifier() override;
    // Marks the key of an added or removed table used or unused as the
    // outcome says; answers the allocator's result, false where nothing is
    // marked.
    bool HandleOperationNotification(
        const boost::shared_ptr<AbstractModel::TabularModelOperationNotification>& notification) override;
    void RemoveTable(const AbstractModel::TableIdentifier& table) override;
    void SetTableCellValue(const AbstractModel::TableIdentifier& table, const unsigned long long& row,
                           const unsigned long long& column, const boost::any& value) override;
    void SetTableCellValues(const AbstractModel::TableIdentifier& table, const std::vector<unsigned long long>& rows,
                            const std::vector<unsigned long long>& columns,
                            const std::deque<boost::any>& values) override;

private:
    void LaunchOperation(boost::shared_ptr<AbstractModel::TabularModelOperation> operation);
    boost::shared_ptr<DataStorage::PrimaryKeys> GetKeyAllocator() const;

    boost::weak_ptr<AbstractModel::IAbstractModel> model_;
};

} // namespace TabularModel
