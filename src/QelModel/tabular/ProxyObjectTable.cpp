// The proxy object table: rows from the event collector's table, columns
// from the intrinsic properties and the property registry, cells and rights
// from the live objects.

#include "ProxyObjectTable.h"
#include "EventDrivenTable.h"
#include "MapIdsToRowIndices.h"
#include "ModelPointers.h"

#include "../model/ModelLookups.h"

#include <AbstractModel/IAbstractModel.h>
#include <AbstractModel/IPropertyDictionary.h>
#include <AbstractModel/IPropertyRegistry.h>
#include <Common/Exception.h>
#include <Common/OfflineConformation.h>
#include <Common/StringLoader.h>
#include <DataStorage/DataStorageManager.h>
#include <Quorin/Molecule.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <set>

namespace TabularModel {
namespace {

// Builds one table of a model's objects and answers for its cells. Refresh reads row identifiers
// from the event table, filters them, assembles the columns and replaces rows_ and columns_ last,
// so an early return leaves the previous table in place. Cell calls find the identifier and column
// by position in those two, then ask the live object. The table's name decides its kind, and the
// kind decides the filter, the columns and part of the cell rights.
constexpr std::uint32_t MoleculeTypeText = 0x1100004;
constexpr std::uint32_t ConformationTypeText = 0x1100005;
// Thrown by the event table when recorded rows meet a model without root.
constexpr std::uint32_t NoRootObject = 0x1100001;

struct IntrinsicColumn {
    std::uint32_t text;
    // Handed on unchanged to the column data. Built-in columns use 1 and 2; read-only user
    // properties get 4, and editable ones and the columns of other tables get 8.
    std::int32_t kind;
    bool conformationToo;
};

// The intrinsic columns in their order; a conformation table has only the
// name and visibility.
constexpr IntrinsicColumn IntrinsicColumns[] = {
    {0x1100015, 1, false}, {0x1100016, 1, false}, {0x110000A, 2, true},  {0x1100003, 2, true},
    {0x1100017, 2, false}, {0x1100019, 2, false}, {0x1100018, 2, false}, {0x110001F, 2, false},
    {0x110000B, 1, false}, {0x110000D, 1, false}, {0x110000C, 1, false}, {0x110000F, 1, false},
    {0x1100010, 1, false}, {0x110001D, 1, false},
};

bool IsText(std::uint32_t id, const std::wstring& text) { return Common::CompareStrings(id, text, false) == 0; }

// Cells of the molecule table that are never written.
bool IsReadOnlyMoleculeColumn(const std::wstring& name)
{
    // These literals must match the column names exactly, including case, while the built-in
    // columns take their names from text identifiers; the two have to agree.
    static const std::set<std::wstring> names = {L"Structure",         L"Index",
                                                 L"Exact Mol. Weight", L"Molecular Composition",
                                                 L"Molecular Formula", L"Molecular Volume",
                                                 L"Molecular Weight",  L"Net Formal Charge",
                                                 L"Net Partial Charge", L"Number of Atoms"};
    return names.count(name) != 0;
}

void SortByIndexThenName(AbstractModel::IPropertyRegistry::IndexedNames& names)
{
    // The elements compare by index first and by name on a tie: (2, B), (1, Z), (2, A) becomes (1,
    // Z), (2, A), (2, B).
    std::stable_sort(names.begin(), names.end());
}

} // namespace

// A position outside the table gives the default identifier, which callers test with IsNull. They
// cast from unsigned, so 0xFFFFFFFF arrives as -1 and is caught by the lower bound.
AbstractModel::ObjectId ProxyObjectTableRowData::GetId(std::int32_t row) const
{
    static const AbstractModel::ObjectId none{};
    return row >= 0 && row < GetCount() ? rows_[row] : none;
}

std::uint64_t ProxyObjectTableRowData::GetRowKey(std::int32_t row) const
{
    return row >= 0 && row < GetCount() ? std::uint64_t(rows_[row].key) : 0;
}

std::uint32_t ProxyObjectTableRowData::CopyOut(std::vector<AbstractModel::ObjectId>& ids) const
{
    ids = rows_;
    return std::uint32_t(rows_.size());
}

// A position at or past the end appends. Identifiers already present are not looked for, so they
// can come twice.
void ProxyObjectTableRowData::Insert(std::uint32_t position, const std::vector<AbstractModel::ObjectId>& ids)
{
    const auto at = position < rows_.size() ? rows_.begin() + position : rows_.end();
    rows_.insert(at, ids.begin(), ids.end());
}

// Compares the object key alone, not the type word. For ids with keys 7, 3 and rows with keys 3,
// 5, 7, out is 2, 0 and the result 2; appendRest adds row 1 at the end.
std::uint32_t ProxyObjectTableRowData::GetRowIndices(const std::vector<AbstractModel::ObjectId>& ids,
                                                     std::vector<std::uint32_t>& out, bool appendRest) const
{
    return MapIdsToRowIndices<ObjectKeyRule>(ids, rows_, out, appendRest);
}

ProxyObjectTable::ProxyObjectTable(boost::weak_ptr<AbstractModel::IAbstractModel> model,
                                   boost::shared_ptr<EventDrivenTable> events, const std::uint16_t& classType,
                                   const std::wstring& name)
    : model_(std::move(model)), events_(events), classType_(classType), name_(name),
      rows_(boost::make_shared<ProxyObjectTableRowData>()),
      columns_(boost::make_shared<ProxyObjectPropertyTableColumnsData>())
{
}

// Starts from given rows and columns without asking the event table; the next completed Refresh
// replaces both.
ProxyObjectTable::ProxyObjectTable(boost::weak_ptr<AbstractModel::IAbstractModel> model,
                                   boost::shared_ptr<EventDrivenTable> events, const std::uint16_t& classType,
                                   const std::wstring& name, const std::vector<AbstractModel::ObjectId>& rows,
                                   std::vector<ProxyObjectPropertyTableColumnData>& columns)
    : model_(std::move(model)), events_(events), classType_(classType), name_(name),
      rows_(boost::make_shared<ProxyObjectTableRowData>(rows)),
      columns_(boost::make_shared<ProxyObjectPropertyTableColumnsData>(columns))
{
}

// Worked out anew at each call. While offline conformations are switched off, a table with the
// conformation name counts as Other and takes its columns from the event table.
ProxyObjectTable::Kind ProxyObjectTable::KindOf() const
{
    if (IsText(MoleculeTypeText, name_))
        return Kind::Molecule;
    if (Common::UseOfflineConformation() && IsText(ConformationTypeText, name_))
        return Kind::Conformation;
    return Kind::Other;
}

void ProxyObjectTable::Refresh()
{
    auto events = events_.lock();
    if (!events)
        return;
    const auto root = GetModelRootId(model_);
    std::vector<AbstractModel::ObjectId> rows;
    try {
        events->GetRowIds(rows);
    } catch (const Common::Exception& error) {
        // Recorded rows without a root object: the table keeps what it has.
        if (error.GetCode() == NoRootObject)
            return;
        throw;
    }
    const auto kind = KindOf();
    // Done for molecule and conformation tables only; without a root the rows stay as recorded.
    RemoveInactiveAndQueryRows(root, kind, rows);

    std::vector<ProxyObjectPropertyTableColumnData> columns;
    if (kind == Kind::Other) {
        std::vector<std::wstring> names;
        events->GetColumnNames(names);
        columns.reserve(names.size());
        for (auto& name : names)
            columns.push_back({std::move(name), 8});
    } else if (!AppendIntrinsicAndUserColumns(kind, columns)) {
        // Without the private model or its storage manager the rows just read are dropped too, so
        // rows and columns stay from the same refresh.
        return;
    }
    // New objects are made rather than the old ones changed, because headers handed out earlier
    // were given the old ones.
    rows_ = boost::make_shared<ProxyObjectTableRowData>(std::move(rows));
    columns_ = boost::make_shared<ProxyObjectPropertyTableColumnsData>(columns);
}

// Appends built-in columns, then read-only, then editable user properties. The kind must not be
// Other, which would be treated as a conformation here.
bool ProxyObjectTable::AppendIntrinsicAndUserColumns(Kind kind,
                                                     std::vector<ProxyObjectPropertyTableColumnData>& columns) const
{
    auto model = CastToAbstractModelPrivate(model_);
    if (!model || !model->GetDataStorageManagerPrivate(false))
        return false;
    // A molecule table takes all fourteen entries, a conformation table the two marked for it.
    for (const auto& column : IntrinsicColumns)
        if (kind == Kind::Molecule || column.conformationToo)
            columns.push_back({QelModel::WStringFromId(column.text), column.kind});

    const auto typeText = kind == Kind::Molecule ? MoleculeTypeText : ConformationTypeText;
    const auto registry = model->GetPropertyDictionary(true)->GetPropertyRegistry(QelModel::WStringFromId(typeText));
    // No registry is not a failure: the table then has its built-in columns alone.
    if (!registry)
        return true;
    AbstractModel::IPropertyRegistry::IndexedNames readOnly, editable;
    registry->GetListedReadOnlyUserProperties(readOnly);
    registry->GetListedEditableUserProperties(editable);
    SortByIndexThenName(readOnly);
    SortByIndexThenName(editable);
    columns.reserve(columns.size() + readOnly.size() + editable.size());
    for (auto& [index, name] : readOnly)
        columns.push_back({std::move(name), 4});
    for (auto& [index, name] : editable)
        columns.push_back({std::move(name), 8});
    return true;
}

// Drops rows whose loaded node is inactive or lies below a query. Only nodes of the loaded tree
// are examined, so rows of objects that are not loaded stay.
void ProxyObjectTable::RemoveInactiveAndQueryRows(const AbstractModel::ObjectId& root, Kind kind,
                                                  std::vector<AbstractModel::ObjectId>& rows) const
{
    if (root.IsNull() || kind == Kind::Other)
        return;
    const auto classType = kind == Kind::Molecule ? Quorin::Molecule::classType : Quorin::Conformation::classType;
    auto* treeRoot = dynamic_cast<Quorin::TreeRoot*>(QelModel::GetOnlineObjectAs(root, nullptr));
    if (!treeRoot || !treeRoot->IsA(Quorin::TreeRoot::classType))
        return;
    Quorin::OIDArray keys;
    QelModel::GetTypeTrackerOIDs(treeRoot, classType, keys);
    std::set<AbstractModel::ObjectId> excluded;
    for (int i = 0; i < keys.GetSize(); ++i) {
        const auto* node = dynamic_cast<const Quorin::TreeNode*>(Quorin::Object::GetObjectA(keys[i]));
        if (node && (!node->IsActive() || node->HasAncestor(Quorin::Query::classType)))
            excluded.insert(node->GetId());
    }
    if (excluded.empty())
        return;
    std::vector<AbstractModel::ObjectId> kept;
    kept.reserve(rows.size());
    for (auto row = rows.begin(); row != rows.end(); ++row) {
        // Each exclusion is used up by its row, which counts on an identifier occurring once in
        // rows. When none is left, the remainder is copied in one go: for rows A, B, C, D with B
        // excluded, C and D follow without further lookups.
        if (excluded.erase(*row) != 0) {
            if (excluded.empty()) {
                kept.insert(kept.end(), row + 1, rows.end());
                break;
            }
            continue;
        }
        kept.push_back(*row);
    }
    rows.swap(kept);
}

// A missing column, row or object gives an any holding an empty wide string, not an empty any.
boost::any ProxyObjectTable::GetCellValue(std::uint32_t row, std::uint32_t column)
{
    static const boost::any emptyText = std::wstring();
    if (columns_->GetName(std::int32_t(column)).empty())
        return emptyText;
    const auto id = rows_->GetId(std::int32_t(row));
    if (id.IsNull())
        return emptyText;
    auto object = GetObjectFromModel(model_, id);
    if (!object)
        return emptyText;
    return columns_->GetProxyCellValue(object, std::int32_t(row), std::int32_t(column));
}

// Decided by the column's name, not its position; tables of kind Other get 0 throughout.
std::int32_t ProxyObjectTable::GetColumnType(std::uint32_t column)
{
    const auto name = columns_->GetName(std::int32_t(column));
    if (name.empty() || KindOf() == Kind::Other)
        return 0;
    for (auto flag : {0x1100017u, 0x1100003u, 0x1100019u, 0x110001Fu})
        if (IsText(flag, name))
            return 2;
    return IsText(0x1100018, name) ? 3 : 0;
}

std::uint32_t ProxyObjectTable::GetCellFlags(std::uint32_t row, std::uint32_t column)
{
    const auto name = columns_->GetName(std::int32_t(column));
    if (name.empty())
        return 7;
    // Tested before the row, so these columns answer 5 even for a row outside the table.
    if (KindOf() == Kind::Molecule && IsReadOnlyMoleculeColumn(name))
        return 5;
    const auto id = rows_->GetId(std::int32_t(row));
    if (id.IsNull())
        return 5;
    // The loaded object decides when there is one; the model's own object is asked only otherwise.
    if (auto* online = QelModel::GetOnlineObjectAs(id, nullptr))
        return columns_->GetColumnAccessRights(online, std::int32_t(column));
    if (auto object = GetObjectFromModel(model_, id))
        return columns_->GetColumnAccessRights(object, std::int32_t(column));
    return 7;
}

// Returns -1, with values emptied, when the column or the storage manager is missing.
std::int32_t ProxyObjectTable::GetDistinctValues(std::uint32_t column, std::deque<boost::any>& values)
{
    values.clear();
    const auto name = columns_->GetName(std::int32_t(column));
    if (name.empty())
        return -1;
    auto model = LockModel(model_);
    auto manager = GetModelDataStorageManagerPrivate(model);
    if (!manager)
        return -1;
    // A manager is found only through a model, so model is not null here.
    return manager->RetrieveDistinctRowValues(model->GetId(), name_, name, values);
}

std::uint32_t ProxyObjectTable::GetRowIndices(const std::wstring& selection, std::vector<std::uint32_t>& out)
{
    out.clear();
    auto model = LockModel(model_);
    auto manager = GetModelDataStorageManagerPrivate(model);
    if (!manager)
        return 0;
    std::vector<AbstractModel::ObjectId> selected;
    manager->RetrieveSubsetOfObjects(model->GetId(), name_, selection, selected);
    // Matched rows come first and the others follow, so out covers the whole table and the result
    // tells where the matches end. In a table of five rows, a selection of rows 3 and 1, in that
    // order, gives 3, 1, 0, 2, 4 and returns 2.
    return rows_->GetRowIndices(selected, out, true);
}

boost::shared_ptr<AbstractModel::IObjectTableRowHeader> ProxyObjectTable::GetObjectRowHeader()
{
    // shared_from_this needs the table to be owned by a shared pointer already. The header is
    // given the current rows, which a later Refresh does not alter.
    return boost::make_shared<ProxyObjectTableRowHeader>(shared_from_this(), rows_);
}

boost::shared_ptr<AbstractModel::IObjectPropertyColumnHeader> ProxyObjectTable::GetPropertyColumnHeader()
{
    return boost::make_shared<ProxyObjectPropertyTableColumnHeader>(shared_from_this(), columns_);
}

} // namespace TabularModel
