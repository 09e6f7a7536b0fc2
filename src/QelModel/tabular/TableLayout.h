#pragma once
// Named header sections, and the fixed layout that a table's column header
// gets from the layout manager.

#include <AbstractModel/ITableHeader.h>
#include <AbstractModel/ITableHeaderLayout.h>
#include <AbstractModel/ITableLayoutManager.h>
#include <AbstractModel/ITableSection.h>
#include <AbstractModel/ITabularModel.h>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <string>

namespace TabularModel {

// A header entry with a name; it keeps its header only weakly and never reads
// it.
class TableSectionBase : public AbstractModel::ITableSection {
public:
    TableSectionBase(boost::shared_ptr<AbstractModel::ITableHeader> owner, const std::wstring& name);
    explicit TableSectionBase(boost::shared_ptr<AbstractModel::ITableHeader> owner);

    void SetName(const std::wstring& name) override { name_ = name; }
    std::wstring GetName() override { return name_; }
    bool IsFrozen() override { return false; }
    bool IsResizable() override { return true; }

private:
    boost::weak_ptr<AbstractModel::ITableHeader> owner_;
    std::wstring name_;
};

// Every query has one answer whatever the header holds; the setters do
// nothing. The layout keeps its header, and so that header's data, alive.
class TableColumnHeaderLayout : public AbstractModel::ITableColumnHeaderLayout {
public:
    TableColumnHeaderLayout(boost::shared_ptr<AbstractModel::ITableColumnHeader> header,
                            boost::shared_ptr<void> companion);

    std::int32_t GetFrozenCount() override { return 0; }
    std::int32_t GetVisualIndex(std::int32_t) override { return -1; }
    std::int32_t GetLogicalIndex(std::int32_t) override { return -1; }
    std::vector<std::int32_t> GetSpannedSections(std::int32_t) override { return {}; }
    std::int32_t GetSectionSize(std::int32_t position) override { return GetColumnWidth(position); }
    bool IsSectionVisible(std::int32_t) override { return true; }
    void SetFrozenCount(std::int32_t) override {}
    void MoveSection(std::int32_t, std::int32_t) override {}
    void ResizeSection(std::int32_t, std::int32_t) override {}
    void ResetSection(std::int32_t) override {}
    std::int32_t GetColumnWidth(std::int32_t) override { return -1; }

private:
    boost::shared_ptr<AbstractModel::ITableColumnHeader> header_;
    boost::shared_ptr<void> companion_;
};

// Builds a new table, column header and layout on every request; it holds the
// tabular model weakly, so the two do not keep each other alive.
class TableLayoutManager : public AbstractModel::ITableLayoutManager {
public:
    explicit TableLayoutManager(boost::shared_ptr<AbstractModel::ITabularModel> tabularModel);

    boost::shared_ptr<AbstractModel::ITableColumnHeaderLayout> GetColumnHeaderLayout(const std::wstring& tableName) override;

private:
    boost::weak_ptr<AbstractModel::ITabularModel> tabularModel_;
};

} // namespace TabularModel
