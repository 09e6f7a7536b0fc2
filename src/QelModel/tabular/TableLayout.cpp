// Header sections, the column-header layout and the layout manager.

#include "TableLayout.h"

#include <AbstractModel/ITable.h>

namespace TabularModel {

// Provides named header sections and the fixed layout of a table's column header. For each request
// the layout manager locks its tabular model, asks it for the named table and that table for its
// column header, and wraps the header in a new layout.
TableSectionBase::TableSectionBase(boost::shared_ptr<AbstractModel::ITableHeader> owner, const std::wstring& name)
    : owner_(owner), name_(name) {}

TableSectionBase::TableSectionBase(boost::shared_ptr<AbstractModel::ITableHeader> owner) : owner_(owner) {}

TableColumnHeaderLayout::TableColumnHeaderLayout(boost::shared_ptr<AbstractModel::ITableColumnHeader> header,
                                                 boost::shared_ptr<void> companion)
    : header_(std::move(header)), companion_(std::move(companion)) {}

TableLayoutManager::TableLayoutManager(boost::shared_ptr<AbstractModel::ITabularModel> tabularModel)
    : tabularModel_(tabularModel) {}

boost::shared_ptr<AbstractModel::ITableColumnHeaderLayout>
TableLayoutManager::GetColumnHeaderLayout(const std::wstring& tableName)
{
    // Each step passes null on, so a model already destroyed, a table not found and a table
    // without a header all give an empty pointer.
    const auto tabularModel = tabularModel_.lock();
    const auto table = tabularModel ? tabularModel->GetTableByName(tableName) : nullptr;
    auto header = table ? table->GetColumnHeader() : nullptr;
    if (!header)
        return {};
    return boost::shared_ptr<AbstractModel::ITableColumnHeaderLayout>(
        new TableColumnHeaderLayout(std::move(header), nullptr));
}

} // namespace TabularModel
