#pragma once
// The commands through which the host edits a model's external data tables
// and announces a change of its schema, run by the molecular library's
// command system with the document.

#include <QelModel/Export.h>
#include <QelModel/ObjectId.h>

#include <Quorin/Command.h>

#include <boost/any.hpp>

#include <deque>
#include <vector>

namespace QelModel {

// A command's update hint: a copied command starts at 0, an assigned one
// takes the hint of its source.
class QELMODEL_EXPORT CommandUpdateHint {
public:
    CommandUpdateHint() = default;
    CommandUpdateHint(const CommandUpdateHint&) {}
    CommandUpdateHint& operator=(const CommandUpdateHint&) = default;
    CommandUpdateHint& operator=(Quorin::Command::UpdateHint hint)
    {
        hint_ = hint;
        return *this;
    }
    operator Quorin::Command::UpdateHint() const { return hint_; }

private:
    Quorin::Command::UpdateHint hint_ = Quorin::Command::UpdateNothing;
};

// A true Do means only that the edit was launched; its outcome reaches the
// tabular model later through the data storage's notification. A model
// without external table controller makes Do throw Common::Exception
// 0x1100001.
class QELMODEL_EXPORT CmdAddExternalTable : public Quorin::Command {
public:
    CmdAddExternalTable();
    CmdAddExternalTable& operator=(const CmdAddExternalTable&) = default;
    ~CmdAddExternalTable() override;

    unsigned int GetUpdateHint() const override { return hint_; }
    Quorin::Command* Copy() const override { return new CmdAddExternalTable(*this); }
    // Reserves a data-table key and adds its table; false when no key could
    // be reserved.
    bool Do(Quorin::ChemDoc* document) override;
    CStringA GetName() const override { return "Add External Table"; }

protected:
    CmdAddExternalTable(const CmdAddExternalTable&) = default;

private:
    CommandUpdateHint hint_;
};

class QELMODEL_EXPORT CmdRemoveExternalTable : public Quorin::Command {
public:
    explicit CmdRemoveExternalTable(const AbstractModel::TableIdentifier& table);
    CmdRemoveExternalTable& operator=(const CmdRemoveExternalTable&) = default;
    ~CmdRemoveExternalTable() override;

    unsigned int GetUpdateHint() const override { return hint_; }
    Quorin::Command* Copy() const override { return new CmdRemoveExternalTable(*this); }
    // False, before the document is looked at, for an identifier that is not
    // valid.
    bool Do(Quorin::ChemDoc* document) override;
    CStringA GetName() const override { return "Remove External Table"; }

protected:
    CmdRemoveExternalTable(const CmdRemoveExternalTable&) = default;

private:
    AbstractModel::TableIdentifier table_;
    CommandUpdateHint hint_;
};

class QELMODEL_EXPORT CmdExternalTableSetCellValue : public Quorin::Command {
public:
    CmdExternalTableSetCellValue(const AbstractModel::TableIdentifier& table, unsigned long long row,
                                 unsigned long long column, const boost::any& value);
    CmdExternalTableSetCellValue& operator=(const CmdExternalTableSetCellValue&) = default;
    ~CmdExternalTableSetCellValue() override;

    unsigned int GetUpdateHint() const override { return hint_; }
    Quorin::Command* Copy() const override { return new CmdExternalTableSetCellValue(*this); }
    bool Do(Quorin::ChemDoc* document) override;
    CStringA GetName() const override { return "External Table Set Cell Value"; }

protected:
    CmdExternalTableSetCellValue(const CmdExternalTableSetCellValue&) = default;

private:
    AbstractModel::TableIdentifier table_;
    unsigned long long row_;
    unsigned long long column_;
    boost::any value_;
    CommandUpdateHint hint_;
};

class QELMODEL_EXPORT CmdExternalTableSetCellValues : public Quorin::Command {
public:
    // Values are row-major: every column of the first row, then the next row.
    CmdExternalTableSetCellValues(const AbstractModel::TableIdentifier& table, const std::vector<unsigned long long>& rows,
                                  const std::vector<unsigned long long>& columns, const std::deque<boost::any>& values);
    CmdExternalTableSetCellValues& operator=(const CmdExternalTableSetCellValues&) = default;
    ~CmdExternalTableSetCellValues() override;

    unsigned int GetUpdateHint() const override { return hint_; }
    Quorin::Command* Copy() const override { return new CmdExternalTableSetCellValues(*this); }
    // False, before the document is looked at, unless there is at least one
    // value and exactly one per row and column.
    bool Do(Quorin::ChemDoc* document) override;
    CStringA GetName() const override { return "External Table Set Cell Values"; }

protected:
    CmdExternalTableSetCellValues(const CmdExternalTableSetCellValues&) = default;

private:
    AbstractModel::TableIdentifier table_;
    std::vector<unsigned long long> rows_;
    std::vector<unsigned long long> columns_;
    std::deque<boost::any> values_;
    CommandUpdateHint hint_;
};

// Changes nothing: succeeds, with the hint to refresh properties, when the
// document's model has a data storage manager.
class QELMODEL_EXPORT CmdSchemaChange : public Quorin::Command {
public:
    CmdSchemaChange();
    CmdSchemaChange& operator=(const CmdSchemaChange&) = default;
    ~CmdSchemaChange() override;

    unsigned int GetUpdateHint() const override { return hint_; }
    Quorin::Command* Copy() const override { return new CmdSchemaChange(*this); }
    bool Do(Quorin::ChemDoc* document) override;
    CStringA GetName() const override { return "Change Schema"; }

protected:
    CmdSchemaChange(const CmdSchemaChange&) = default;

private:
    CommandUpdateHint hint_;
};

} // namespace QelModel
