// Object tables over a class's objects, read from the molecular library on
// every request, and their row headers.

#include "QelObjectTable.h"
#include "MapIdsToRowIndices.h"
#include "TableLayout.h"

#include <Quorin/ChemDoc.h>
#include <Quorin/Molecule.h>

#include <climits>
#include <locale>
#include <sstream>

namespace TabularQelModel {
namespace {

// Turns the document's type tracker into a table: the keys of the kept objects become the rows,
// and the column list is derived from the objects those keys still find. Rows must therefore be in
// place before columns are built. A cell read goes from row to key to live object and then to the
// column list, so a deleted object gives an empty result while its row stays. Headers work on
// copies and do not change with a later Refresh. Row and column numbers above INT_MAX become -1,
// which the lookups treat as out of range.
int Position(std::uint32_t position)
{
    return position > unsigned(INT_MAX) ? -1 : int(position);
}

bool IsMoleculeLike(const Quorin::Object& object)
{
    return object.IsA(Quorin::Molecule::classType);
}

// Walks up from start's parent: true once the root is reached, false when the
// parents run out; with throughMolecules, a molecule on the way lets the walk
// go on only while it is visible.
bool HangsBelowRoot(const Quorin::Object& start, const AbstractModel::ObjectId& root, bool throughMolecules)
{
    for (const auto* ancestor = start.GetParent(); ancestor; ancestor = ancestor->GetParent()) {
        // The root is tested before the molecule rule, so an object directly below it passes at
        // once.
        if (ancestor->GetId() == root)
            return true;
        if (throughMolecules && IsMoleculeLike(*ancestor)) {
            if (!ancestor->IsVisible())
                return false;
            // Only the nearest molecule decides: once it proves visible, farther ones are not
            // tested. An object in a visible molecule that itself hangs in an invisible one is
            // still kept.
            throughMolecules = false;
        }
    }
    return false;
}

} // namespace

QelObjectTableRowData::QelObjectTableRowData(unsigned short classType, std::wstring name,
                                             std::vector<unsigned int> keys)
    : classType_(classType), name_(std::move(name)), keys_(std::move(keys))
{
}

unsigned int QelObjectTableRowData::GetObjectKey(int row) const
{
    return row >= 0 && row < GetRowCount() ? keys_[std::size_t(row)] : 0;
}

Quorin::Object* QelObjectTableRowData::GetObject(int row) const
{
    return row >= 0 && row < GetRowCount() ? Quorin::Object::GetObjectA(keys_[std::size_t(row)]) : nullptr;
}

// Gone objects stay in the result as null, so entry i still belongs to row i.
std::vector<Quorin::Object*> QelObjectTableRowData::GetObjects() const
{
    std::vector<Quorin::Object*> objects;
    objects.reserve(keys_.size());
    for (auto key : keys_)
        objects.push_back(Quorin::Object::GetObjectA(key));
    return objects;
}

std::vector<unsigned long long> QelObjectTableRowData::GetRowIds() const
{
    return std::vector<unsigned long long>(keys_.begin(), keys_.end());
}

QelObjectTable::QelObjectTable(boost::weak_ptr<Quorin::ChemDoc> document, const QelObjectTableRowData& rows,
                               unsigned int tableIndex, const unsigned short& classType)
    : document_(std::move(document)), rows_(new QelObjectTableRowData(rows)), tableIndex_(tableIndex),
      classType_(classType)
{
    // Keys handed in are taken as they stand, in their order and without the ancestor test; only
    // an empty list makes the table look for its rows.
    if (rows_->GetRowCount() != 0)
        return;
    // The lock keeps the document alive while its root is read. Without a document or a root the
    // table starts with no rows.
    const auto locked = document_.lock();
    if (const auto* root = locked ? locked->GetTreeRoot() : nullptr)
        ComputeRows(*root);
}

QelObjectTable::~QelObjectTable() = default;

// Reads the tracker as it stands and does not bring it up to date first. Keys that find no object
// are dropped: 5 tracked keys with one object gone and one inside an invisible molecule give 3
// rows.
void QelObjectTable::ComputeRows(const Quorin::TreeRoot& root)
{
    Quorin::OIDArray tracked;
    root.GetTypeTrackerOIDArray(tracked, rows_->GetClassType());
    const auto rootId = root.GetId();
    std::vector<unsigned int> kept;
    kept.reserve(std::size_t(tracked.GetSize()));
    for (int i = 0; i < tracked.GetSize(); ++i) {
        const auto key = tracked.GetAt(i);
        const auto* object = Quorin::Object::GetObjectA(key);
        // A molecule is a row wherever it hangs; other objects only outside
        // invisible molecules.
        if (object && HangsBelowRoot(*object, rootId, !IsMoleculeLike(*object)))
            kept.push_back(key);
    }
    rows_->SetObjectKeys(std::move(kept));
}

void QelObjectTable::BuildColumnList(const QelObjectTableRowData& rows)
{
    if (!columns_)
        columns_.reset(new QelObjectPropertyColumnList);
    columns_->BuildColumns(rows.GetObjects());
}

void QelObjectTable::BuildColumnList()
{
    if (rows_)
        BuildColumnList(*rows_);
}

// Uses rows_ without a test, so callers first make sure it exists: GetColumnType asks directly,
// the cell methods by having found a row object.
QelObjectPropertyColumnList& QelObjectTable::Columns()
{
    if (!columns_)
        BuildColumnList(*rows_);
    return *columns_;
}

Quorin::Object* QelObjectTable::RowObject(std::uint32_t row) const
{
    return rows_ ? rows_->GetObject(Position(row)) : nullptr;
}

AbstractModel::TableIdentifier QelObjectTable::GetTableIdentifier()
{
    return AbstractModel::TableIdentifier(std::uint32_t(classType_));
}

std::wstring QelObjectTable::GetName()
{
    return rows_ ? rows_->GetName() : std::wstring();
}

std::int32_t QelObjectTable::GetRowCount()
{
    return rows_ ? rows_->GetRowCount() : 0;
}

// Rebuilds the list on each call, so a position obtained earlier can mean another column
// afterwards if the row objects' properties have changed.
std::int32_t QelObjectTable::GetColumnCount()
{
    if (!rows_)
        return 0;
    BuildColumnList(*rows_);
    return columns_->GetColumnCount();
}

boost::shared_ptr<AbstractModel::ITableRowHeader> QelObjectTable::GetRowHeader()
{
    return CreateRowHeader();
}

boost::shared_ptr<AbstractModel::ITableColumnHeader> QelObjectTable::GetColumnHeader()
{
    return GetPropertyColumnHeader();
}

std::uint64_t QelObjectTable::GetRowId(std::uint32_t row)
{
    // The identifier is the stored key, so it stays the same after the row's object is deleted.
    return rows_ ? rows_->GetRowId(Position(row)) : 0;
}

std::uint64_t QelObjectTable::GetColumnId(std::uint32_t column)
{
    return columns_ ? columns_->GetColumnId(Position(column)) : 0;
}

boost::any QelObjectTable::GetCellValue(std::uint32_t row, std::uint32_t column)
{
    // The object is looked up first, so a bad row or a deleted object returns an empty value
    // without building the columns.
    auto* object = RowObject(row);
    if (!object)
        return {};
    return Columns().GetCellValue(object, Position(row), Position(column));
}

std::int32_t QelObjectTable::GetCellType(std::uint32_t row, std::uint32_t column)
{
    auto* object = RowObject(row);
    if (!object)
        return 0;
    const int type = Columns().GetCellType(object, Position(column));
    // The list reports a missing property as -1, which becomes 0 here; the caller cannot tell it
    // from a property whose type is 0.
    return type == -1 ? 0 : type;
}

std::int32_t QelObjectTable::GetColumnType(std::uint32_t column)
{
    if (!rows_)
        return 0;
    auto& columns = Columns();
    // The first row that has the property settles the type. If row 0's object is gone, row 1 gives
    // -1 and row 2 gives 5, the answer is 5.
    for (int row = 0; row < rows_->GetRowCount(); ++row) {
        if (auto* object = rows_->GetObject(row)) {
            const int type = columns.GetCellType(object, Position(column));
            if (type != -1)
                return type;
        }
    }
    return 0;
}

std::uint32_t QelObjectTable::GetCellFlags(std::uint32_t row, std::uint32_t column)
{
    auto* object = columns_ ? RowObject(row) : nullptr;
    return object ? columns_->GetCellFlags(object, Position(column)) : 0;
}

std::uint32_t QelObjectTable::GetRowIndices(const std::wstring&, std::vector<std::uint32_t>& rows)
{
    rows.clear();
    return 0xFFFFFFFFu;
}

boost::shared_ptr<AbstractModel::IObjectTableRowHeader> QelObjectTable::GetObjectRowHeader()
{
    return CreateRowHeader();
}

boost::shared_ptr<AbstractModel::IObjectPropertyColumnHeader> QelObjectTable::GetPropertyColumnHeader()
{
    // The header copies the list when made, so the list is rebuilt first; otherwise the copy could
    // hold outdated columns.
    if (rows_)
        BuildColumnList(*rows_);
    return boost::shared_ptr<AbstractModel::IObjectPropertyColumnHeader>(
        new QelObjectPropertyColumnHeader(shared_from_this(), columns_.get()));
}

boost::shared_ptr<IQelObjectTableRowHeader> QelObjectTable::CreateRowHeader()
{
    return boost::shared_ptr<IQelObjectTableRowHeader>(new QelObjectTableRowHeader(shared_from_this(), rows_.get()));
}

void QelObjectTable::Refresh()
{
    // With the document or its root gone, the old rows and columns stay. Otherwise the rows come
    // from the tracker even if the constructor was given keys, so a table made from a chosen list
    // does not keep that choice.
    const auto locked = document_.lock();
    const auto* root = locked ? locked->GetTreeRoot() : nullptr;
    if (!rows_ || !root)
        return;
    ComputeRows(*root);
    BuildColumnList(*rows_);
}

// The table is held weakly, so a header does not keep it alive. Reads use the copied rows and
// still work after the table is gone.
QelObjectTableRowHeader::QelObjectTableRowHeader(boost::shared_ptr<QelObjectTable> table,
                                                 const QelObjectTableRowData* rows)
    : table_(table), rows_(rows ? new QelObjectTableRowData(*rows) : nullptr)
{
}

QelObjectTableRowHeader::~QelObjectTableRowHeader() = default;

std::int32_t QelObjectTableRowHeader::GetCount()
{
    return rows_ ? rows_->GetRowCount() : 0;
}

std::uint64_t QelObjectTableRowHeader::GetId(std::uint32_t row)
{
    return rows_ ? rows_->GetRowId(Position(row)) : 0;
}

std::vector<std::uint64_t> QelObjectTableRowHeader::GetIds()
{
    if (!rows_)
        return {};
    const auto ids = rows_->GetRowIds();
    // Copied by range because unsigned long long and std::uint64_t are different types on some
    // platforms, where one vector does not convert to the other.
    return std::vector<std::uint64_t>(ids.begin(), ids.end());
}

boost::shared_ptr<AbstractModel::ITableSection> QelObjectTableRowHeader::GetSection(std::uint32_t row)
{
    if (row >= std::uint32_t(GetCount()))
        return {};
    std::wostringstream name;
    // The classic locale keeps digit grouping out of the name: row 1234 is "1234" even where the
    // global locale would write "1,234".
    name.imbue(std::locale::classic());
    name << row;
    return boost::shared_ptr<AbstractModel::ITableSection>(
        new TabularModel::TableSectionBase(shared_from_this(), name.str()));
}

void QelObjectTableRowHeader::GetStates(std::vector<std::uint32_t>& states)
{
    // Without row data the count is 0 and the loop does not run, so a null rows_ is not
    // dereferenced below.
    states.assign(std::size_t(GetCount()), 0);
    for (std::size_t row = 0; row < states.size(); ++row) {
        const auto* object = rows_->GetObject(int(row));
        // An object that is no tree node casts to null and can only get the visible bit; a
        // selected and visible node gets 1 + 2 = 3.
        const auto* node = dynamic_cast<const Quorin::TreeNode*>(object);
        if (object)
            states[row] = (node && node->IsSelected() ? 1u : 0u) | (object->IsVisible() ? 2u : 0u);
    }
}

std::uint32_t QelObjectTableRowHeader::GetObjectIds(std::vector<AbstractModel::ObjectId>& ids)
{
    const auto count = GetRowCount();
    ids.clear();
    ids.reserve(std::size_t(std::max(count, 0)));
    // A row whose object is gone still adds an entry, the all-zero identifier, so that entry i
    // stays row i. MapRows depends on this.
    for (std::int32_t row = 0; row < count; ++row)
        ids.push_back(GetObjectId(std::uint32_t(row)));
    return std::uint32_t(std::max(count, 0));
}

AbstractModel::ObjectId QelObjectTableRowHeader::GetObjectId(std::uint32_t row)
{
    const auto* object = GetRowObject(Position(row));
    return object ? object->GetId() : AbstractModel::ObjectId();
}

std::uint32_t QelObjectTableRowHeader::GetRowIndices(const std::vector<AbstractModel::ObjectId>& ids,
                                                     std::vector<std::uint32_t>& rows)
{
    return MapRows(ids, rows, false);
}

std::uint32_t QelObjectTableRowHeader::GetRowIndicesWithRest(const std::vector<AbstractModel::ObjectId>& ids,
                                                             std::vector<std::uint32_t>& rows)
{
    return MapRows(ids, rows, true);
}

std::uint32_t QelObjectTableRowHeader::MapRows(const std::vector<AbstractModel::ObjectId>& ids,
                                               std::vector<std::uint32_t>& rows, bool appendRest)
{
    std::vector<AbstractModel::ObjectId> rowIds;
    // With no rows the result is 0 and the list passed in keeps its contents.
    if (GetObjectIds(rowIds) == 0)
        return 0;
    // Identifiers with key 0 are dropped because rows whose object is gone carry the same key and
    // would match. With row keys 7, 0, 9 and requested keys 0, 9, only 9 goes on to the mapping.
    std::vector<AbstractModel::ObjectId> named;
    named.reserve(ids.size());
    for (const auto& id : ids)
        if (id.key != 0)
            named.push_back(id);
    // A request emptied by the filter is handled here so that it is not mistaken for one that was
    // empty from the start, which goes on to the mapping.
    if (named.empty() && !ids.empty()) {
        // Only identifiers that name no object: no row matches.
        rows.clear();
        // With appendRest every row belongs to the rest, so 3 rows give 0, 1, 2, while the
        // returned count stays 0.
        for (std::uint32_t row = 0; appendRest && row < rowIds.size(); ++row)
            rows.push_back(row);
        return 0;
    }
    return TabularModel::MapIdsToRowIndices<TabularModel::ObjectKeyRule>(named, rowIds, rows, appendRest);
}

Quorin::Object* QelObjectTableRowHeader::GetRowObject(int row)
{
    return rows_ ? rows_->GetObject(row) : nullptr;
}

unsigned int QelObjectTableRowHeader::GetRowObjectKey(int row)
{
    return rows_ ? rows_->GetObjectKey(row) : 0;
}

} // namespace TabularQelModel
