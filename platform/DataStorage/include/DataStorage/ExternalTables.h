#pragma once
// A data storage's external data tables: the in-memory store that executes the
// framework's table operations, the database connection over it and the
// external table manager that reads it.
//
// Stand-in decisions: a table is addressed by its 16-bit data-table key; it
// has a name, columns with ids and rows with 64-bit keys, both counted from 1
// and never reused within the table, and one cell per row and column. An
// operation is checked in full before anything changes; its notification has
// kind 1 for an addition, 2 for a removal, 3 for every other edit, and status
//   1 done;
//   0 refused, nothing changed: an identifier that is not a data table's (low
//     half not zero, or key 0), an unknown table, an addition for a key that
//     already holds a table, a missing list, a row whose width is not the
//     column count, an unknown row key or column id, or a number of values
//     other than rows x columns;
//   2 an addition failed because its key holds no table and the key allocator
//     has not reserved it, so freeing the key loses nothing.
// No key that holds a table ever gets status 2.

#include <AbstractModel/TableOperations.h>

#include <boost/shared_ptr.hpp>

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace DataStorage {

class DataTableExporter;
class PrimaryKeys;

// Visited by each table operation (TabularModelOperation::ExecutedBy).
class TableOperationExecutor {
public:
    virtual ~TableOperationExecutor() = default;
    virtual AbstractModel::OperationOutcome Execute(const AbstractModel::TabularModelAddTable& operation) = 0;
    virtual AbstractModel::OperationOutcome Execute(const AbstractModel::TabularModelAddColumnsToTable& operation) = 0;
    virtual AbstractModel::OperationOutcome Execute(const AbstractModel::TabularModelAddRowsToTable& operation) = 0;
    virtual AbstractModel::OperationOutcome Execute(const AbstractModel::TabularModelRemoveTable& operation) = 0;
    virtual AbstractModel::OperationOutcome Execute(const AbstractModel::TabularModelSetTableCellValue& operation) = 0;
    virtual AbstractModel::OperationOutcome Execute(const AbstractModel::TabularModelSetTableCellValues& operation) = 0;
};

class ExternalTableStore {
public:
    struct Column {
        unsigned long long id;
        std::wstring name;
    };
    struct Table {
        std::wstring name;
        std::vector<Column> columns;
        // Column id to its position in columns and in each row's cells.
        std::unordered_map<unsigned long long, std::size_t> columnPositions;
        // Row key to its cells, and the keys in ascending order.
        std::unordered_map<unsigned long long, std::vector<boost::any>> rows;
        std::vector<unsigned long long> rowKeys;
        unsigned long long nextColumnId = 1;
        unsigned long long nextRowKey = 1;
    };

    // Executes one operation; keys tells which keys are reserved for an
    // addition (none: every addition to a key without table fails).
    AbstractModel::OperationOutcome Execute(const AbstractModel::TabularModelOperation& operation,
                                            const PrimaryKeys* keys);

    const Table* Find(unsigned short key) const;

private:
    class Executor;

    std::map<unsigned short, Table> tables_;
};

// An open connection to a data storage's database; opaque to its clients.
class IDatabaseConnection {
public:
    virtual ~IDatabaseConnection() = default;
};

class DatabaseConnection : public IDatabaseConnection {
public:
    explicit DatabaseConnection(boost::shared_ptr<const ExternalTableStore> tables) : tables_(std::move(tables)) {}
    const ExternalTableStore& GetTables() const { return *tables_; }

private:
    boost::shared_ptr<const ExternalTableStore> tables_;
};

// Reads the external tables of a database connection. Nothing here changes
// what is stored; every operation answers false or -1, with nothing appended,
// for a connection of another data storage or an unknown table.
//
// Stand-in decisions: the selection language is a list of row keys in
// decimal, separated by commas, white space or both, as in "4, 1"; the keys
// are answered in the order written, a key that names no row of the table is
// skipped, one named again is answered again. Empty text selects nothing and
// answers 0; text that is not such a list (a sign, a letter, a key past
// 64 bits) selects nothing and answers -1. The text is only ever read as
// that list.
class IExternalTableManager {
public:
    virtual ~IExternalTableManager() = default;
    // Appends the row keys that the selection names; the number appended, or
    // -1 for text that cannot be read.
    virtual int GetRowKeysForSelection(boost::shared_ptr<IDatabaseConnection> connection, const std::wstring& selection,
                                       unsigned short key, std::vector<unsigned long long>& keys) const = 0;
    // The value of one cell as it was set; false, value untouched, for an
    // unknown row key or column id.
    virtual bool ReadCell(boost::shared_ptr<IDatabaseConnection> connection, unsigned short key,
                          unsigned long long rowKey, unsigned long long columnId, boost::any& value) const = 0;
    // Appends the columns' ids and names in column order; their number.
    virtual int GetColumns(boost::shared_ptr<IDatabaseConnection> connection, unsigned short key,
                           std::vector<unsigned long long>& ids, std::vector<std::wstring>& names) const = 0;
    // Appends the row keys in key order; their number.
    virtual int GetRowKeys(boost::shared_ptr<IDatabaseConnection> connection, unsigned short key,
                           std::vector<unsigned long long>& keys) const = 0;
    // Writes the table of the key through the exporter: the column names as
    // header, then each row in key order. False, with nothing written, for a
    // connection of another data storage, an unknown table or no exporter.
    virtual bool ExportTable(boost::shared_ptr<IDatabaseConnection> connection, unsigned short key,
                             boost::shared_ptr<DataTableExporter> exporter) const = 0;
};

class ExternalTableManager : public IExternalTableManager {
public:
    int GetRowKeysForSelection(boost::shared_ptr<IDatabaseConnection> connection, const std::wstring& selection,
                               unsigned short key, std::vector<unsigned long long>& keys) const override;
    bool ReadCell(boost::shared_ptr<IDatabaseConnection> connection, unsigned short key, unsigned long long rowKey,
                  unsigned long long columnId, boost::any& value) const override;
    int GetColumns(boost::shared_ptr<IDatabaseConnection> connection, unsigned short key,
                   std::vector<unsigned long long>& ids, std::vector<std::wstring>& names) const override;
    int GetRowKeys(boost::shared_ptr<IDatabaseConnection> connection, unsigned short key,
                   std::vector<unsigned long long>& keys) const override;
    bool ExportTable(boost::shared_ptr<IDatabaseConnection> connection, unsigned short key,
                     boost::shared_ptr<DataTableExporter> exporter) const override;

    // Test seam: GetColumns fills its lists as always but reports this count
    // (larger than the lists, or negative) until it is reset.
    void TestSeamReportColumnCount(std::optional<int> count) { reportedColumnCount_ = count; }

private:
    std::optional<int> reportedColumnCount_;
};

} // namespace DataStorage
