// The in-memory store of external tables, and their export.

#include <DataStorage/DataTableExporters.h>
#include <DataStorage/ExternalTables.h>
#include <DataStorage/PrimaryKeys.h>

#include <Common/Strings.h>

#include <boost/make_shared.hpp>
#include <boost/spirit/home/x3.hpp>

#include <cstdint>

namespace DataStorage {
namespace {

using AbstractModel::OperationOutcome;

enum Kind { Added = 1, Removed = 2, Edited = 3 };
// Refused and AdditionFailed both leave the tables as they were, because the operations check
// everything before their first change.
enum Status { Refused = 0, Done = 1, AdditionFailed = 2 };

OperationOutcome Outcome(int kind, int status, const AbstractModel::TabularModelOperation& operation)
{
    return boost::make_shared<AbstractModel::TabularModelOperationNotification>(kind, status,
                                                                               operation.GetTableIdentifier());
}

// The data-table key of an identifier, 0 for an identifier of another kind.
unsigned short DataTableKey(const AbstractModel::TableIdentifier& table)
{
    // A high part of 5 with a low part of 0 gives key 5, while a low part of 1 gives 0. No table
    // is ever added under key 0, so lookups with it simply find nothing.
    return table.GetLow() == 0 ? table.GetHigh() : 0;
}

// The table of the key in the connection's store, or none.
const ExternalTableStore::Table* TableOf(const boost::shared_ptr<IDatabaseConnection>& connection, unsigned short key)
{
    // A null connection and one of another class both give null here. The returned pointer leads
    // into the connection's own store and is good only while that table stays there.
    auto* database = dynamic_cast<const DatabaseConnection*>(connection.get());
    return database ? database->GetTables().Find(key) : nullptr;
}

// Reads a selection, a list of decimal keys separated by commas or white
// space; false for any other text.
bool ReadSelection(const std::wstring& selection, std::vector<unsigned long long>& keys)
{
    namespace x3 = boost::spirit::x3;
    auto first = selection.begin();
    const auto last = selection.end();
    // The comma between keys is optional and the list may be empty, so "1, 2 3" gives 1, 2 and 3,
    // and a blank text gives no keys but succeeds. "1,,2" stops at the first comma, and the
    // comparison with last turns that into false. By then keys already holds 1, so callers must
    // ignore it on failure.
    return x3::phrase_parse(first, last, -(x3::ulong_long % -x3::standard_wide::lit(L',')), x3::standard_wide::space, keys)
           && first == last;
}

} // namespace

// Applies one operation to the tables, the operation choosing the matching overload through
// ExecutedBy. The overloads keep two rules that the readers rely on: each row has exactly one cell
// per column, and rowKeys lists the keys of rows in the order of insertion. Row keys and column
// ids come from counters that only go up, so they stay valid names whatever is added later.
class ExternalTableStore::Executor : public TableOperationExecutor {
public:
    Executor(std::map<unsigned short, Table>& tables, const PrimaryKeys* keys) : tables_(tables), keys_(keys) {}

    OperationOutcome Execute(const AbstractModel::TabularModelAddTable& operation) override
    {
        const auto key = DataTableKey(operation.GetTableIdentifier());
        // Key 0 and a key already in the store are refused before the allocator is asked.
        if (key == 0 || tables_.count(key))
            return Outcome(Added, Refused, operation);
        // The key must have been reserved beforehand: one that is still free or already marked
        // used fails, and so does every addition when no allocator is given. The state is only
        // read here; adding the table does not mark the key as used.
        if (!keys_ || keys_->GetState(key) != PrimaryKeys::State::Reserved)
            return Outcome(Added, AdditionFailed, operation);
        tables_[key].name = operation.GetTableName().value_or(std::wstring());
        return Outcome(Added, Done, operation);
    }

    OperationOutcome Execute(const AbstractModel::TabularModelRemoveTable& operation) override
    {
        // An identifier of another kind maps to key 0, which erases nothing and is therefore
        // refused.
        const auto removed = tables_.erase(DataTableKey(operation.GetTableIdentifier())) > 0;
        return Outcome(Removed, removed ? Done : Refused, operation);
    }

    OperationOutcome Execute(const AbstractModel::TabularModelAddColumnsToTable& operation) override
    {
        auto* table = Find(operation);
        const auto& names = operation.GetColumnNames();
        if (!table || !names)
            return Outcome(Edited, Refused, operation);
        for (const auto& name : *names) {
            // The position is the column count before the new column is appended. In a table with
            // two columns and nextColumnId 3, the new column gets id 3 and position 2.
            table->columnPositions.emplace(table->nextColumnId, table->columns.size());
            table->columns.push_back({table->nextColumnId++, name});
        }
        // Existing rows get empty values for the new columns; without this, positions of those
        // columns would point past the end of the row.
        for (auto& [key, cells] : table->rows)
            cells.resize(table->columns.size());
        return Outcome(Edited, Done, operation);
    }

    OperationOutcome Execute(const AbstractModel::TabularModelAddRowsToTable& operation) override
    {
        auto* table = Find(operation);
        const auto& rows = operation.GetRows();
        if (!table || !rows)
            return Outcome(Edited, Refused, operation);
        // All rows are measured before the first is added, so one row of the wrong length refuses
        // the whole batch and leaves the table unchanged.
        for (const auto& row : *rows)
            if (row.size() != table->columns.size())
                return Outcome(Edited, Refused, operation);
        table->rows.reserve(table->rows.size() + rows->size());
        table->rowKeys.reserve(table->rowKeys.size() + rows->size());
        for (const auto& row : *rows) {
            // The key is used here and advanced only on the next line, so both containers receive
            // the same key.
            table->rows.emplace(table->nextRowKey, std::vector<boost::any>(row.begin(), row.end()));
            table->rowKeys.push_back(table->nextRowKey++);
        }
        return Outcome(Edited, Done, operation);
    }

    OperationOutcome Execute(const AbstractModel::TabularModelSetTableCellValue& operation) override
    {
        auto* table = Find(operation);
        // An unknown table, row or column all end in a null cell and one refusal.
        auto* cell = table ? Cell(*table, operation.GetRow(), operation.GetColumn()) : nullptr;
        if (!cell)
            return Outcome(Edited, Refused, operation);
        *cell = operation.GetValue();
        return Outcome(Edited, Done, operation);
    }

    OperationOutcome Execute(const AbstractModel::TabularModelSetTableCellValues& operation) override
    {
        auto* table = Find(operation);
        const auto& rowKeys = operation.GetRows();
        const auto& columnIds = operation.GetColumns();
        const auto& values = operation.GetValues();
        // Sizes are far below 2^32 each, so their product fits in 64 bits.
        if (!table || std::uint64_t(rowKeys.size()) * columnIds.size() != values.size())
            return Outcome(Edited, Refused, operation);
        // Rows and columns are all resolved before any cell is written, so an unknown key or id
        // leaves the table unchanged. The collected pointers stay good because nothing is added to
        // or removed from the rows meanwhile.
        std::vector<std::vector<boost::any>*> rows;
        rows.reserve(rowKeys.size());
        for (auto key : rowKeys) {
            auto row = table->rows.find(key);
            if (row == table->rows.end())
                return Outcome(Edited, Refused, operation);
            rows.push_back(&row->second);
        }
        std::vector<std::size_t> positions;
        positions.reserve(columnIds.size());
        for (auto id : columnIds) {
            auto position = table->columnPositions.find(id);
            if (position == table->columnPositions.end())
                return Outcome(Edited, Refused, operation);
            positions.push_back(position->second);
        }
        // Values are taken row by row. With two rows and three columns, the fourth of the six
        // values goes to the second row's first column. If a row or column is named twice, the
        // later value wins.
        auto value = values.begin();
        for (auto* row : rows)
            for (auto position : positions)
                (*row)[position] = *value++;
        return Outcome(Edited, Done, operation);
    }

private:
    Table* Find(const AbstractModel::TabularModelOperation& operation)
    {
        auto table = tables_.find(DataTableKey(operation.GetTableIdentifier()));
        return table == tables_.end() ? nullptr : &table->second;
    }

    static boost::any* Cell(Table& table, unsigned long long rowKey, unsigned long long columnId)
    {
        auto row = table.rows.find(rowKey);
        auto position = table.columnPositions.find(columnId);
        if (row == table.rows.end() || position == table.columnPositions.end())
            return nullptr;
        // The index needs no range check, as each row has a cell for each known column position.
        return &row->second[position->second];
    }

    // Refers to the store's own map, so operations take effect there directly and the executor
    // must not outlive the store.
    std::map<unsigned short, Table>& tables_;
    // May be null; only the addition of a table consults it.
    const PrimaryKeys* keys_;
};

OperationOutcome ExternalTableStore::Execute(const AbstractModel::TabularModelOperation& operation,
                                             const PrimaryKeys* keys)
{
    Executor executor(tables_, keys);
    return operation.ExecutedBy(executor);
}

const ExternalTableStore::Table* ExternalTableStore::Find(unsigned short key) const
{
    auto table = tables_.find(key);
    return table == tables_.end() ? nullptr : &table->second;
}

int ExternalTableManager::GetRowKeysForSelection(boost::shared_ptr<IDatabaseConnection> connection,
                                                 const std::wstring& selection, unsigned short key,
                                                 std::vector<unsigned long long>& keys) const
{
    const auto* table = TableOf(connection, key);
    // Parsed into a local list first, so the caller's vector is untouched when the text cannot be
    // read.
    std::vector<unsigned long long> named;
    if (!table || !ReadSelection(selection, named))
        return -1;
    const auto before = keys.size();
    // Keys without a row are passed over, while order and repeats are kept. If row 3 exists and
    // row 9 does not, "3, 9 3" appends 3 twice and returns 2.
    for (auto rowKey : named)
        if (table->rows.count(rowKey))
            keys.push_back(rowKey);
    return int(keys.size() - before);
}

bool ExternalTableManager::ReadCell(boost::shared_ptr<IDatabaseConnection> connection, unsigned short key,
                                    unsigned long long rowKey, unsigned long long columnId, boost::any& value) const
{
    const auto* table = TableOf(connection, key);
    if (!table)
        return false;
    // The caller's value is assigned only once both row and column are found.
    auto row = table->rows.find(rowKey);
    auto position = table->columnPositions.find(columnId);
    if (row == table->rows.end() || position == table->columnPositions.end())
        return false;
    value = row->second[position->second];
    return true;
}

int ExternalTableManager::GetColumns(boost::shared_ptr<IDatabaseConnection> connection, unsigned short key,
                                     std::vector<unsigned long long>& ids, std::vector<std::wstring>& names) const
{
    const auto* table = TableOf(connection, key);
    if (!table)
        return -1;
    for (const auto& column : table->columns) {
        ids.push_back(column.id);
        names.push_back(column.name);
    }
    // When reportedColumnCount_ is set it replaces the real count, so the result can differ from
    // the number of ids and names appended.
    return reportedColumnCount_.value_or(int(table->columns.size()));
}

int ExternalTableManager::GetRowKeys(boost::shared_ptr<IDatabaseConnection> connection, unsigned short key,
                                     std::vector<unsigned long long>& keys) const
{
    const auto* table = TableOf(connection, key);
    if (!table)
        return -1;
    // Keys are appended after whatever the caller's vector already holds, in the order the rows
    // were added. An empty table returns 0, a missing one -1.
    keys.insert(keys.end(), table->rowKeys.begin(), table->rowKeys.end());
    return int(table->rowKeys.size());
}

bool ExternalTableManager::ExportTable(boost::shared_ptr<IDatabaseConnection> connection, unsigned short key,
                                       boost::shared_ptr<DataTableExporter> exporter) const
{
    const auto* table = TableOf(connection, key);
    if (!table || !exporter)
        return false;
    std::vector<std::string> header;
    header.reserve(table->columns.size());
    for (const auto& column : table->columns)
        header.push_back(Common::ToSString(column.name));
    // The header goes out before the rows, and also for a table without rows.
    exporter->WriteHeader(header);
    std::deque<boost::any> cells;
    // The walk follows rowKeys, not rows, so that the export keeps the order of insertion. The
    // call to at() relies on each listed key having a row.
    for (auto rowKey : table->rowKeys) {
        const auto& row = table->rows.at(rowKey);
        cells.assign(row.begin(), row.end());
        exporter->WriteRow(cells);
    }
    return true;
}

} // namespace DataStorage
