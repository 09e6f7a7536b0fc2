/*
 * Represents each edit of an external table as an object that carries the table identifier and the
 * edit's arguments. ExecutedBy is the visiting step: the virtual call selects the concrete
 * operation, which is handed the executor and answers an OperationOutcome. The base class keeps
 * the identifier and declares the printing, while each subclass supplies its name and its own
 * data. Fields are set at construction and have no setters.
 */
#pragma once
// The framework's operations on external data tables, and the notification of
// their outcome.
//
// Stand-in decisions: an operation is executed by visiting the data storage's
// executor, which answers the notification; Print writes the operation's name
// and table identifier in hexadecimal, for logs.

#include <QelModel/ObjectId.h>

#include <boost/any.hpp>
#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <deque>
#include <iosfwd>
#include <string>
#include <vector>

namespace DataStorage {
// A forward declaration is enough because the executor appears here only as a reference; the
// ExecutedBy overrides are therefore just declared in this header.
class TableOperationExecutor;
}

namespace AbstractModel {

// The outcome of a table operation: kind 1 table added, 2 table removed, 3 any
// other edit; status 1 done.
class TabularModelOperationNotification {
public:
    // Kind and status are stored as plain integers without a range check, so the creator must keep
    // to the listed codes.
    TabularModelOperationNotification(int kind, int status, TableIdentifier table)
        : kind_(kind), status_(status), table_(table) {}
    virtual ~TabularModelOperationNotification() = default;

    int GetKind() const { return kind_; }
    int GetStatus() const { return status_; }
    TableIdentifier GetTableIdentifier() const { return table_; }

private:
    int kind_;
    int status_;
    TableIdentifier table_;
};

using OperationOutcome = boost::shared_ptr<TabularModelOperationNotification>;

class TabularModelOperation {
public:
    explicit TabularModelOperation(const TableIdentifier& table) : table_(table) {}
    virtual ~TabularModelOperation() = default;
    // Being const, execution works on an operation whose own fields stay as they were constructed.
    // A new kind of operation has to override this and OperationName, or it remains abstract.
    virtual OperationOutcome ExecutedBy(DataStorage::TableOperationExecutor& executor) const = 0;
    virtual void Print(std::ostream& stream) const;

    const TableIdentifier& GetTableIdentifier() const { return table_; }

protected:
    virtual const char* OperationName() const = 0;

private:
    TableIdentifier table_;
};

class TabularModelAddTable : public TabularModelOperation {
public:
    explicit TabularModelAddTable(const TableIdentifier& table) : TabularModelOperation(table) {}
    // This overload always sets the optional, even for an empty string, so an empty name stays
    // distinct from the unnamed form made by the other constructor.
    TabularModelAddTable(const TableIdentifier& table, const std::wstring& name)
        : TabularModelOperation(table), name_(name) {}
    OperationOutcome ExecutedBy(DataStorage::TableOperationExecutor& executor) const override;

    // The name given, if any.
    const boost::optional<std::wstring>& GetTableName() const { return name_; }

protected:
    const char* OperationName() const override { return "AddTable"; }

private:
    boost::optional<std::wstring> name_;
};

class TabularModelAddColumnsToTable : public TabularModelOperation {
public:
    using Names = boost::shared_ptr<std::vector<std::wstring>>;
    // Copies the pointer, not the list: the operation shares the names with the caller, and a
    // change made to the list before execution is seen by the operation. An empty pointer is
    // stored as it is, so readers of GetColumnNames may receive one.
    TabularModelAddColumnsToTable(const TableIdentifier& table, const Names& names)
        : TabularModelOperation(table), names_(names) {}
    OperationOutcome ExecutedBy(DataStorage::TableOperationExecutor& executor) const override;

    const Names& GetColumnNames() const { return names_; }

protected:
    const char* OperationName() const override { return "AddColumnsToTable"; }

private:
    Names names_;
};

class TabularModelAddRowsToTable : public TabularModelOperation {
public:
    using Rows = boost::shared_ptr<std::vector<std::deque<boost::any>>>;
    // Rows are shared with the caller in the same way as column names, which spares a copy of a
    // large block but means the caller should not alter them while the operation is in use.
    TabularModelAddRowsToTable(const TableIdentifier& table, const Rows& rows)
        : TabularModelOperation(table), rows_(rows) {}
    OperationOutcome ExecutedBy(DataStorage::TableOperationExecutor& executor) const override;

    const Rows& GetRows() const { return rows_; }

protected:
    const char* OperationName() const override { return "AddRowsToTable"; }

private:
    Rows rows_;
};

class TabularModelRemoveTable : public TabularModelOperation {
public:
    explicit TabularModelRemoveTable(const TableIdentifier& table) : TabularModelOperation(table) {}
    OperationOutcome ExecutedBy(DataStorage::TableOperationExecutor& executor) const override;

protected:
    const char* OperationName() const override { return "RemoveTable"; }
};

class TabularModelSetTableCellValue : public TabularModelOperation {
public:
    // The value is copied into the operation, so the caller's boost::any may change or go away
    // afterwards. If it holds a pointer, only the pointer is copied.
    TabularModelSetTableCellValue(const TableIdentifier& table, unsigned long long row, unsigned long long column,
                                  const boost::any& value)
        : TabularModelOperation(table), row_(row), column_(column), value_(value) {}
    OperationOutcome ExecutedBy(DataStorage::TableOperationExecutor& executor) const override;

    unsigned long long GetRow() const { return row_; }
    unsigned long long GetColumn() const { return column_; }
    const boost::any& GetValue() const { return value_; }

protected:
    const char* OperationName() const override { return "SetTableCellValue"; }

private:
    unsigned long long row_;
    unsigned long long column_;
    boost::any value_;
};

class TabularModelSetTableCellValues : public TabularModelOperation {
public:
    // Unlike the row and column name operations, this one copies all three containers and is
    // independent of the caller's. The value for the r-th listed row and c-th listed column stands
    // at r * columns.size() + c: with rows {4, 7} and columns {0, 2, 5}, index 4 is r = 1, c = 1,
    // that is row 7, column 2.
    TabularModelSetTableCellValues(const TableIdentifier& table, const std::vector<unsigned long long>& rows,
                                   const std::vector<unsigned long long>& columns, const std::deque<boost::any>& values)
        : TabularModelOperation(table), rows_(rows), columns_(columns), values_(values) {}
    OperationOutcome ExecutedBy(DataStorage::TableOperationExecutor& executor) const override;

    const std::vector<unsigned long long>& GetRows() const { return rows_; }
    const std::vector<unsigned long long>& GetColumns() const { return columns_; }
    // Row-major: the values of the first row's columns, then the next row's.
    const std::deque<boost::any>& GetValues() const { return values_; }

protected:
    const char* OperationName() const override { return "SetTableCellValues"; }

private:
    std::vector<unsigned long long> rows_;
    std::vector<unsigned long long> columns_;
    std::deque<boost::any> values_;
};

} // namespace AbstractModel
