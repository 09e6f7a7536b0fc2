// External data tables read through the model's data storage.

#include "PseudoObjectTable.h"
#include "MapIdsToRowIndices.h"

#include <Common/Strings.h>
#include <DataStorage/DataStorageManager.h>

#include <algorithm>
#include <locale>
#include <sstream>

namespace TabularModel {
namespace {

using AbstractModel::ObjectId;

// Every cell is readable, writable and visible.
constexpr std::uint32_t AllCellFlags = 7;
// Returned in place of a count when the external tables cannot be reached, so that callers can
// tell this from 0, a search without rows.
constexpr std::uint32_t NoRows = 0xFFFFFFFFu;

// The links from a model to its external tables, each empty when missing,
// and every one after a missing link empty too. The model is held only until
// its data storage manager is found: the links after it do not need it.
struct ExternalTableLinks {
    // Each step is taken only if the one before it gave something. The table manager and the
    // connection both come from the serializer, so either can be missing while the other is there.
    explicit ExternalTableLinks(const WeakModelPointer& weakModel)
    {
        auto model = LockModel(weakModel);
        // Must be noted before the next line moves the model pointer away.
        hasModel = bool(model);
        manager = GetModelDataStorageManagerPrivate(std::move(model));
        serializer = manager ? manager->GetMainDestinationSerializer() : nullptr;
        tables = serializer ? serializer->GetExternalTableManager() : nullptr;
        connection = serializer ? serializer->GetDatabaseConnection(0) : nullptr;
    }

    // Testing the last two links is enough: without a manager there is no serializer, and without
    // a serializer both of these are empty.
    bool Complete() const { return tables && connection; }

    // The text of the first missing link in the order a cell read meets them,
    // the connection before the external table manager; empty when complete.
    const wchar_t* FirstMissing() const
    {
        if (!hasModel)
            return L"No model";
        if (!manager)
            return L"No data storage manager";
        if (!serializer)
            return L"No serializer";
        // With both the connection and the table manager missing, this text is the one reported.
        if (!connection)
            return L"No database connection";
        if (!tables)
            return L"No external table manager";
        return nullptr;
    }

    // Kept as a flag because the model itself is released; it separates a missing model from a
    // model without a data storage manager.
    bool hasModel = false;
    // These shared pointers hold the links for as long as this object lives, so a caller can use
    // the tables and the connection without locking the model again.
    boost::shared_ptr<DataStorage::IDataStorageManagerPrivate> manager;
    boost::shared_ptr<DataStorage::ISerializer> serializer;
    boost::shared_ptr<DataStorage::IExternalTableManager> tables;
    boost::shared_ptr<DataStorage::IDatabaseConnection> connection;
};

// Callers cast unsigned positions to signed ones, so 0xFFFFFFFF arrives here as -1 and is refused
// by the first test.
template <class Item>
bool InRange(std::int32_t position, const std::vector<Item>& items)
{
    return position >= 0 && std::size_t(position) < items.size();
}

} // namespace

// Rows data

PseudoObjectTableRowsData::PseudoObjectTableRowsData(const WeakModelPointer& model,
                                                     std::vector<unsigned long long> rowKeys)
    : model_(model), rowKeys_(std::move(rowKeys))
{
}

std::int32_t PseudoObjectTableRowsData::GetRowCount() const
{
    return std::int32_t(rowKeys_.size());
}

// The key 0 stands for no row: GetCellValue stops on it before asking the storage.
unsigned long long PseudoObjectTableRowsData::GetRowKey(std::int32_t row) const
{
    return InRange(row, rowKeys_) ? rowKeys_[std::size_t(row)] : 0;
}

// Replaces whatever out held and returns the number of keys.
std::int32_t PseudoObjectTableRowsData::GetRowKeys(std::vector<unsigned long long>& out) const
{
    out = rowKeys_;
    return GetRowCount();
}

// Builds the identifier from the model's id, 0 and the low 32 bits of the row key; keys up to
// 0xFFFFFFFF keep their value. Since the model's id is needed, a closed model gives the default
// identifier even for a row that exists.
ObjectId PseudoObjectTableRowsData::GetObjectId(std::int32_t row) const
{
    auto model = LockModel(model_);
    if (!model || !InRange(row, rowKeys_))
        return {};
    return ObjectId(model->GetId(), 0, std::uint32_t(rowKeys_[std::size_t(row)]));
}

// Returns 0 and leaves out as it was when the model is gone or there are no rows, so a caller must
// go by the count or pass an empty list.
std::uint32_t PseudoObjectTableRowsData::GetObjectIds(std::vector<ObjectId>& out) const
{
    auto model = LockModel(model_);
    if (!model || rowKeys_.empty())
        return 0;
    const auto modelId = model->GetId();
    std::vector<ObjectId> ids;
    ids.reserve(rowKeys_.size());
    for (auto key : rowKeys_)
        ids.emplace_back(modelId, 0, std::uint32_t(key));
    // The list is swapped in only once complete, so an exception while it is built leaves out
    // unchanged.
    out.swap(ids);
    return std::uint32_t(out.size());
}

std::uint32_t PseudoObjectTableRowsData::GetRowIndicesForKeys(const std::vector<unsigned long long>& keys,
                                                              std::vector<std::uint32_t>& out, bool appendRest) const
{
    return MapRowKeysToRowIndices(keys, rowKeys_, out, appendRest);
}

// Turns the row keys into identifiers first, with entry i belonging to row i, so that both lists
// given to the mapping are of one kind. If the model is gone, rowIds stays empty and the mapping
// gets no rows to search.
std::uint32_t PseudoObjectTableRowsData::GetRowIndicesForIds(const std::vector<ObjectId>& ids,
                                                             std::vector<std::uint32_t>& out, bool appendRest) const
{
    std::vector<ObjectId> rowIds;
    GetObjectIds(rowIds);
    return MapObjectIdsToRowIndices(ids, rowIds, out, appendRest);
}

// Columns data

PseudoObjectTableColumnsData::PseudoObjectTableColumnsData(const WeakModelPointer& model,
                                                           const std::vector<PseudoObjectTableColumnData>& columns)
    : model_(model), columns_(columns)
{
}

std::int32_t PseudoObjectTableColumnsData::GetColumnCount() const
{
    return std::int32_t(columns_.size());
}

// The id is the one the external table gave for this column, not its position; ReadExternalCell
// uses it to address the cell.
unsigned long long PseudoObjectTableColumnsData::GetColumnId(std::int32_t column) const
{
    return InRange(column, columns_) ? columns_[std::size_t(column)].id : 0;
}

// A copy of the record, or null outside the columns, so the table's own record cannot be changed
// through it.
boost::shared_ptr<PseudoObjectTableColumnData> PseudoObjectTableColumnsData::GetColumnData(std::int32_t column) const
{
    if (!InRange(column, columns_))
        return {};
    return boost::shared_ptr<PseudoObjectTableColumnData>(new PseudoObjectTableColumnData(columns_[std::size_t(column)]));
}

// Gives an empty value for a column outside the table. A missing link or a failed read gives a
// short text instead, which the host receives as an ordinary text cell.
boost::any PseudoObjectTableColumnsData::ReadExternalCell(const std::uint16_t& dataTableKey,
                                                          const unsigned long long& rowKey, std::int32_t column) const
{
    if (!InRange(column, columns_))
        return {};
    // The links are looked up anew for each cell, so a model closed after the last refresh shows
    // up as text in the cell. This check must come before tables is used below.
    ExternalTableLinks links(model_);
    if (const auto* missing = links.FirstMissing())
        return std::wstring(missing);
    boost::any value;
    // The connection can be moved into the call because links is local and is not used again
    // afterwards.
    if (!links.tables->ReadCell(std::move(links.connection), dataTableKey, rowKey, columns_[std::size_t(column)].id, value))
        return std::wstring(L"No data");
    // Only narrow text is converted; for any other type the pointer is null and the value is
    // returned as read.
    if (const auto* text = boost::any_cast<std::string>(&value))
        return Common::ToWString(*text);
    return value;
}

// Table

PseudoObjectTable::PseudoObjectTable(const WeakModelPointer& model, const boost::shared_ptr<EventDrivenTable>& eventTable,
                                     const std::wstring& name, const AbstractModel::TableIdentifier& identifier)
    : model_(model), eventTable_(eventTable), name_(name), identifier_(identifier)
{
}

AbstractModel::TableIdentifier PseudoObjectTable::GetTableIdentifier()
{
    return identifier_;
}

std::wstring PseudoObjectTable::GetName()
{
    return name_;
}

// There are no rows data until a first Refresh has found all links, and until then the table
// counts as empty.
std::int32_t PseudoObjectTable::GetRowCount()
{
    return rows_ ? rows_->GetRowCount() : 0;
}

std::int32_t PseudoObjectTable::GetColumnCount()
{
    return columns_ ? columns_->GetColumnCount() : 0;
}

boost::shared_ptr<AbstractModel::ITableRowHeader> PseudoObjectTable::GetRowHeader()
{
    return GetObjectRowHeader();
}

boost::shared_ptr<AbstractModel::ITableColumnHeader> PseudoObjectTable::GetColumnHeader()
{
    return GetPropertyColumnHeader();
}

std::uint64_t PseudoObjectTable::GetRowId(std::uint32_t row)
{
    return rows_ ? rows_->GetRowKey(std::int32_t(row)) : 0;
}

std::uint64_t PseudoObjectTable::GetColumnId(std::uint32_t column)
{
    return columns_ ? columns_->GetColumnId(std::int32_t(column)) : 0;
}

// Needs both data objects from Refresh, takes the row's key from one and lets the other read the
// cell. Row 10 of a table with ten rows has key 0 and gives empty text without touching the
// storage.
boost::any PseudoObjectTable::GetCellValue(std::uint32_t row, std::uint32_t column)
{
    if (!rows_ || !columns_)
        return std::wstring();
    const auto key = rows_->GetRowKey(std::int32_t(row));
    if (key == 0)
        return std::wstring();
    // The identifier's high part is the data table key, the same one that Refresh and
    // GetRowIndices use.
    return columns_->ReadExternalCell(identifier_.GetHigh(), key, std::int32_t(column));
}

// No distinct values are collected, and the caller's list stays as it was.
std::int32_t PseudoObjectTable::GetDistinctValues(std::uint32_t, std::deque<boost::any>&)
{
    return 0;
}

// The value is dropped and nothing is written to the external table.
void PseudoObjectTable::SetCellValue(std::uint32_t, std::uint32_t, const boost::any&)
{
}

std::int32_t PseudoObjectTable::GetCellType(std::uint32_t, std::uint32_t)
{
    return 0;
}

std::int32_t PseudoObjectTable::GetColumnType(std::uint32_t)
{
    return 0;
}

std::uint32_t PseudoObjectTable::GetCellFlags(std::uint32_t, std::uint32_t)
{
    return AllCellFlags;
}

// Lets the storage evaluate the selection into row keys, then maps these to positions among the
// rows of the last refresh. NoRows means that a link was missing; 0 is also the answer when the
// table was never refreshed. In both cases rows is left empty.
std::uint32_t PseudoObjectTable::GetRowIndices(const std::wstring& selection, std::vector<std::uint32_t>& rows)
{
    rows.clear();
    const ExternalTableLinks links(model_);
    if (!links.Complete())
        return NoRows;
    std::vector<unsigned long long> keys;
    links.tables->GetRowKeysForSelection(links.connection, selection, identifier_.GetHigh(), keys);
    return rows_ ? rows_->GetRowIndicesForKeys(keys, rows, true) : 0;
}

std::uint16_t PseudoObjectTable::GetObjectClassType()
{
    return 0;
}

// Makes a new header on each call, which requires the table itself to be held by a shared_ptr. The
// header shares the current rows data, so one obtained before a Refresh goes on showing the old
// rows.
boost::shared_ptr<AbstractModel::IObjectTableRowHeader> PseudoObjectTable::GetObjectRowHeader()
{
    return boost::shared_ptr<PseudoObjectTableRowHeader>(new PseudoObjectTableRowHeader(shared_from_this(), rows_));
}

// Shares the current columns data in the same way: ask again after a Refresh to see the new
// columns.
boost::shared_ptr<AbstractModel::IObjectPropertyColumnHeader> PseudoObjectTable::GetPropertyColumnHeader()
{
    return boost::shared_ptr<PseudoObjectTableColumnHeader>(
        new PseudoObjectTableColumnHeader(shared_from_this(), columns_));
}

// Must run before the table shows anything. If a link is missing, the rows and columns of the last
// successful refresh stay.
void PseudoObjectTable::Refresh()
{
    const ExternalTableLinks links(model_);
    if (!links.Complete())
        return;
    const auto key = identifier_.GetHigh();
    std::vector<unsigned long long> rowKeys;
    // Rows and columns are both read before either member is replaced, so an exception from these
    // reads leaves the old pair in place.
    links.tables->GetRowKeys(links.connection, key, rowKeys);
    std::vector<unsigned long long> ids;
    std::vector<std::wstring> names;
    const auto count = links.tables->GetColumns(links.connection, key, ids, names);
    // The reported count is not trusted past either list.
    const auto n = std::min({std::size_t(std::max(count, 0)), ids.size(), names.size()});
    // With a reported count of 5, four ids and three names, n is 3; a negative count gives 0 and
    // thus no columns.
    std::vector<PseudoObjectTableColumnData> columns;
    columns.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        columns.push_back({ids[i], names[i]});
    // New objects replace the old ones instead of being filled in place, because headers handed
    // out earlier may still share the old data.
    rows_.reset(new PseudoObjectTableRowsData(model_, std::move(rowKeys)));
    columns_.reset(new PseudoObjectTableColumnsData(model_, columns));
}

std::wstring PseudoObjectTable::GetDataTableName()
{
    std::wostringstream name;
    // The classic locale writes digits without grouping; under another global locale 12345 could
    // come out as 12,345 and spoil the name.
    name.imbue(std::locale::classic());
    // The cast makes the stream write a number, whatever small integer type the key has.
    name << L"DATA_TABLE_" << unsigned(identifier_.GetHigh());
    return name.str();
}

// Row header

PseudoObjectTableRowHeader::PseudoObjectTableRowHeader(const boost::weak_ptr<PseudoObjectTable>& owner,
                                                       const boost::shared_ptr<PseudoObjectTableRowsData>& rows)
    : owner_(owner), rows_(rows)
{
}

std::int32_t PseudoObjectTableRowHeader::GetCount()
{
    return GetRowCount();
}

// The key of the external row, or 0 for a position outside the rows or before the first refresh.
std::uint64_t PseudoObjectTableRowHeader::GetId(std::uint32_t index)
{
    return rows_ ? rows_->GetRowKey(std::int32_t(index)) : 0;
}

// The keys are copied through a range because std::uint64_t and unsigned long long can be
// different types, whose vectors do not convert into each other.
std::vector<std::uint64_t> PseudoObjectTableRowHeader::GetIds()
{
    std::vector<unsigned long long> keys;
    if (rows_)
        rows_->GetRowKeys(keys);
    return {keys.begin(), keys.end()};
}

// Rows have no label text, but the list still has one empty entry per row so that its positions
// match the rows.
std::vector<std::wstring> PseudoObjectTableRowHeader::GetLabels()
{
    return std::vector<std::wstring>(std::size_t(GetRowCount()));
}

boost::shared_ptr<AbstractModel::ITableSection> PseudoObjectTableRowHeader::GetSection(std::uint32_t)
{
    return {};
}

void PseudoObjectTableRowHeader::GetStates(std::vector<std::uint32_t>& states)
{
    states.assign(std::size_t(GetRowCount()), 0);
}

std::int32_t PseudoObjectTableRowHeader::GetRowCount()
{
    return rows_ ? rows_->GetRowCount() : 0;
}

// Without rows data the caller's list is not cleared; only the count of 0 tells that nothing was
// filled in.
std::uint32_t PseudoObjectTableRowHeader::GetObjectIds(std::vector<ObjectId>& ids)
{
    return rows_ ? rows_->GetObjectIds(ids) : 0;
}

// External rows have no model object behind them here; they are reached by identifier or key.
boost::shared_ptr<AbstractModel::IObject> PseudoObjectTableRowHeader::GetObject(std::uint32_t)
{
    return {};
}

ObjectId PseudoObjectTableRowHeader::GetObjectId(std::uint32_t row)
{
    return rows_ ? rows_->GetObjectId(std::int32_t(row)) : ObjectId();
}

std::uint32_t PseudoObjectTableRowHeader::GetRowIndices(const std::vector<ObjectId>& ids,
                                                        std::vector<std::uint32_t>& rows)
{
    return RowIndices(ids, rows, false);
}

std::uint32_t PseudoObjectTableRowHeader::GetRowIndicesWithRest(const std::vector<ObjectId>& ids,
                                                                std::vector<std::uint32_t>& rows)
{
    return RowIndices(ids, rows, true);
}

// Serves both public searches, which differ only in appendRest. The list is cleared when there are
// no rows data, so a caller never mistakes old indices for a result.
std::uint32_t PseudoObjectTableRowHeader::RowIndices(const std::vector<ObjectId>& ids, std::vector<std::uint32_t>& rows,
                                                     bool appendRest) const
{
    if (rows_)
        return rows_->GetRowIndicesForIds(ids, rows, appendRest);
    rows.clear();
    return 0;
}

// Ignored, as is SetObjectIds: the rows are set by the table's Refresh alone.
void PseudoObjectTableRowHeader::InsertObjectIds(std::uint32_t, const std::vector<ObjectId>&)
{
}

void PseudoObjectTableRowHeader::SetObjectIds(const std::vector<ObjectId>&)
{
}

// Column header

PseudoObjectTableColumnHeader::PseudoObjectTableColumnHeader(
    const boost::weak_ptr<PseudoObjectTable>& owner, const boost::shared_ptr<PseudoObjectTableColumnsData>& columns)
    : owner_(owner), columns_(columns)
{
}

std::int32_t PseudoObjectTableColumnHeader::GetCount()
{
    return GetColumnCount();
}

std::uint64_t PseudoObjectTableColumnHeader::GetId(std::uint32_t index)
{
    return columns_ ? columns_->GetColumnId(std::int32_t(index)) : 0;
}

std::vector<std::uint64_t> PseudoObjectTableColumnHeader::GetIds()
{
    return std::vector<std::uint64_t>(std::size_t(GetColumnCount()), 0);
}

std::vector<std::wstring> PseudoObjectTableColumnHeader::GetLabels()
{
    return std::vector<std::wstring>(std::size_t(GetColumnCount()));
}

boost::shared_ptr<AbstractModel::ITableSection> PseudoObjectTableColumnHeader::GetSection(std::uint32_t)
{
    return {};
}

void PseudoObjectTableColumnHeader::GetStates(std::vector<std::uint32_t>& states)
{
    states.assign(std::size_t(GetColumnCount()), 0);
}

std::int32_t PseudoObjectTableColumnHeader::GetColumnCount()
{
    return columns_ ? columns_->GetColumnCount() : 0;
}

// Null only when the header has no columns data. Index 7 of three columns still gives a column
// object, one without a record and with an empty name.
boost::shared_ptr<AbstractModel::IObjectPropertyColumn> PseudoObjectTableColumnHeader::GetColumn(std::uint32_t index)
{
    if (!columns_)
        return {};
    return boost::shared_ptr<PseudoObjectTableColumn>(
        new PseudoObjectTableColumn(shared_from_this(), columns_->GetColumnData(std::int32_t(index))));
}

// Column

PseudoObjectTableColumn::PseudoObjectTableColumn(const boost::weak_ptr<PseudoObjectTableColumnHeader>& owner,
                                                 const boost::shared_ptr<PseudoObjectTableColumnData>& column)
    : owner_(owner), column_(column)
{
}

// Ignored: the name stays the one read from the external table.
void PseudoObjectTableColumn::SetName(const std::wstring&)
{
}

std::wstring PseudoObjectTableColumn::GetName()
{
    return column_ ? column_->name : std::wstring();
}

bool PseudoObjectTableColumn::IsFrozen()
{
    return false;
}

bool PseudoObjectTableColumn::IsResizable()
{
    return true;
}

std::wstring PseudoObjectTableColumn::GetPropertyName()
{
    return GetName();
}

// Each column is a single field, so the field index is 0 and the field name is the column name.
std::int32_t PseudoObjectTableColumn::GetFieldCount()
{
    return 1;
}

std::int32_t PseudoObjectTableColumn::GetFieldIndex()
{
    return 0;
}

std::wstring PseudoObjectTableColumn::GetFieldName()
{
    return GetName();
}

std::int32_t PseudoObjectTableColumn::GetPropertyType()
{
    return 1;
}

// Holds for every external column, even one without a record.
bool PseudoObjectTableColumn::IsUserProperty()
{
    return true;
}

} // namespace TabularModel
