// Builds an object table's columns from its row objects' properties, and the
// column and column-header objects over them.

#include "QelObjectPropertyColumns.h"
#include "QelObjectTable.h"
#include "TableLayout.h"

#include <Common/Strings.h>
#include <Quorin/Molecule.h>

#include <climits>

namespace TabularQelModel {
namespace {

// Turns the properties of a table's row objects into an ordered list of columns, then serves that
// list to the host through header and column objects. BuildColumns takes the built-in properties
// from the first non-null object, and passes an enumerator over every object to gather user
// properties. A column's position in the list is also its id, and every lookup by position passes
// through At, which refuses those out of range. Headers copy the list and columns copy their
// record, so both keep what they were made with when the list is built again.
constexpr int Readable = 1, Writable = 2, Visible = 4;

std::string Narrow(const CStringA& text)
{
    return std::string(text.GetString(), std::size_t(text.GetLength()));
}

template <class Flagged>
unsigned int AccessBits(const Flagged& flagged)
{
    // Visible is set unconditionally, so callers must drop hidden properties first. A readable
    // property that can't be written gives 4 | 1 = 5.
    return Visible | (flagged.IsReadable() ? Readable : 0) | (flagged.IsWritable() ? Writable : 0);
}

// Positions arrive unsigned from the host; one past INT_MAX is out of range.
int Position(std::uint32_t position)
{
    // The -1 is a position At refuses, so 2147483648 ends as "no such column" rather than as a
    // converted negative number.
    return position > unsigned(INT_MAX) ? -1 : int(position);
}

} // namespace

void QelObjectPropertyColumnData::SetSingleField(const std::wstring& name, int propertyType, int accessBits,
                                                 bool userProperty)
{
    // A field count of 1 makes GetDisplayName show the bare name, and field index 0 is the one
    // PropertyToAny accepts for single numbers.
    SetAll(name, std::wstring(), 1, 0, propertyType, accessBits, userProperty);
}

void QelObjectPropertyColumnData::SetAll(const std::wstring& name, const std::wstring& fieldName, int fieldCount,
                                         int fieldIndex, int propertyType, int accessBits, bool userProperty)
{
    name_ = name;
    fieldName_ = fieldName;
    fieldCount_ = fieldCount;
    fieldIndex_ = fieldIndex;
    propertyType_ = propertyType;
    accessBits_ = accessBits;
    userProperty_ = userProperty;
}

std::wstring QelObjectPropertyColumnData::GetDisplayName() const
{
    if (fieldCount_ == 0)
        return {};
    if (fieldCount_ == 1)
        return name_;
    // Field X of a three-field property Center shows as "Center:X", which tells its columns apart
    // although they share one name.
    return name_ + L":" + fieldName_;
}

// Only the ASCII letters a to z change, whatever the locale; other bytes stay as they are. Both
// sides of the intrinsic name comparison must use this key.
std::string ToUpperKey(const std::string& text)
{
    std::string key = text;
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return key;
}

// Keeps both pointers without owning them and uses them unchecked, so the collection and the key
// set must be non-null and outlive the enumeration.
UserPropertyEnumerator::UserPropertyEnumerator(UserPropertyCollection* collection,
                                               const std::set<std::string>* intrinsicKeys)
    : collection_(collection), intrinsicKeys_(intrinsicKeys)
{
}

void UserPropertyEnumerator::EnumerateProperty(const CStringA& name, const Quorin::DataStorage& storage)
{
    // Leaving before the name is marked as seen lets a later object that shows the same property
    // still supply the column.
    if (storage.IsHidden())
        return;
    const unsigned int bits = AccessBits(storage);
    const std::string text = Narrow(name);
    std::string key = ToUpperKey(text);
    // Intrinsic names win regardless of case: a user property "name" is dropped when the object
    // has an intrinsic "Name". For repeated user names, the first object's access bits are kept.
    if (intrinsicKeys_->count(key) != 0)
        return;
    // Names are kept apart by their exact text, so "note" and "Note" are two.
    if (collection_->seen.insert(text).second)
        collection_->records.push_back({text, std::move(key), -1, bits});
}

// Replaces the list, leaving it empty when there is no non-null object. The order is Structure for
// molecules, the first object's visible intrinsics with Index straight after Name, then user
// properties in the order first met. As ids are positions, changing this order changes the ids.
void QelObjectPropertyColumnList::BuildColumns(const std::vector<Quorin::Object*>& objects)
{
    columns_.clear();
    std::vector<QelObjectPropertyColumnData> columns;
    Quorin::Object* first = nullptr;
    for (auto* object : objects)
        if (object) {
            first = object;
            break;
        }
    if (!first)
        return;

    // The first object speaks for all rows: intrinsics that only later objects have get no column.
    const bool moleculeLike = first->IsA(Quorin::Molecule::classType);
    Quorin::ObjectProperty::Array intrinsics;
    first->GetProperties(intrinsics);
    std::set<std::string> intrinsicKeys;
    std::size_t fieldTotal = 0;
    for (const auto& property : intrinsics) {
        // Hidden intrinsics are entered too, so a user property of the same name can't appear in
        // their place.
        intrinsicKeys.insert(ToUpperKey(Narrow(property.GetName())));
        fieldTotal += std::size_t(std::max(property.GetFieldCount(), 0));
    }

    UserPropertyCollection collection;
    UserPropertyEnumerator enumerator(&collection, &intrinsicKeys);
    for (auto* object : objects)
        if (object)
            object->EnumerateUserProperties(enumerator);

    // An upper bound, since hidden intrinsics are counted but skipped below; the 2 covers
    // Structure and Index.
    columns.reserve(fieldTotal + collection.records.size() + (moleculeLike ? 2 : 0));
    QelObjectPropertyColumnData column;
    if (moleculeLike) {
        column.SetSingleField(L"Structure", 0, Readable | Visible, false);
        columns.push_back(column);
    }
    for (const auto& property : intrinsics) {
        if (property.IsHidden())
            continue;
        const int bits = int(AccessBits(property));
        const int type = property.GetPropertyType();
        const std::wstring name = Common::ToWString(Narrow(property.GetName()));
        const int fieldCount = property.GetFieldCount();
        if (fieldCount == 1) {
            column.SetSingleField(name, type, bits, false);
            columns.push_back(column);
            // Index depends on Name: if Name is hidden or isn't single-field, no Index column is
            // made.
            if (moleculeLike && property.GetName() == "Name") {
                column.SetSingleField(L"Index", 0, Readable | Visible, false);
                columns.push_back(column);
            }
        } else {
            // One column per field, each carrying its index so that PropertyToAny can pick the
            // right value; three fields give indexes 0, 1 and 2. A count of zero or less adds no
            // column.
            for (int field = 0; field < fieldCount; ++field) {
                column.SetAll(name, Common::ToWString(Narrow(property.GetFieldName(field))), fieldCount, field, type,
                              bits, false);
                columns.push_back(column);
            }
        }
    }
    for (const auto& record : collection.records) {
        // The column's own type is -1 because objects may hold different types under one user
        // name; GetCellType asks the row's object instead.
        column.SetSingleField(Common::ToWString(record.name), -1, int(record.accessBits), true);
        columns.push_back(column);
    }
    // The list is filled only once everything is built, so an exception on the way leaves it
    // empty, not half done.
    columns_.swap(columns);
}

// The pointer leads into the list's own storage and is valid only until the list is next built or
// changed.
const QelObjectPropertyColumnData* QelObjectPropertyColumnList::At(int position) const
{
    return position >= 0 && position < GetColumnCount() ? &columns_[std::size_t(position)] : nullptr;
}

unsigned long long QelObjectPropertyColumnList::GetColumnId(int position) const
{
    // The first column's id is also 0, so a 0 alone doesn't tell whether the position exists.
    return At(position) ? (unsigned long long)position : 0;
}

std::wstring QelObjectPropertyColumnList::GetDisplayName(int position) const
{
    const auto* column = At(position);
    return column ? column->GetDisplayName() : std::wstring();
}

bool QelObjectPropertyColumnList::GetColumnData(int position, QelObjectPropertyColumnData& data) const
{
    const auto* column = At(position);
    // When the position is out of range, the caller's data stays untouched and only the false
    // result tells.
    if (column)
        data = *column;
    return column != nullptr;
}

std::vector<std::wstring> QelObjectPropertyColumnList::GetDisplayNames() const
{
    std::vector<std::wstring> names;
    names.reserve(columns_.size());
    for (const auto& column : columns_)
        names.push_back(column.GetDisplayName());
    return names;
}

QelObjectPropertyColumn::QelObjectPropertyColumn(boost::shared_ptr<QelObjectPropertyColumnHeader> header,
                                                 const QelObjectPropertyColumnData& data)
    : header_(header), data_(new QelObjectPropertyColumnData(data))
{
}

// Takes its own copy of the list, so a later BuildColumns on the source doesn't change this
// header. A null list is allowed and makes the header count as having no columns.
QelObjectPropertyColumnHeader::QelObjectPropertyColumnHeader(boost::shared_ptr<QelObjectTable> table,
                                                             const QelObjectPropertyColumnList* columns)
    : table_(table), columns_(columns ? new QelObjectPropertyColumnList(*columns) : nullptr)
{
}

std::int32_t QelObjectPropertyColumnHeader::GetCount()
{
    return columns_ ? columns_->GetColumnCount() : 0;
}

std::uint64_t QelObjectPropertyColumnHeader::GetId(std::uint32_t position)
{
    // Gives the same ids as GetIds, with 0 for a position outside the columns.
    return position < std::uint32_t(std::max(GetCount(), 0)) ? position : 0;
}

std::vector<std::uint64_t> QelObjectPropertyColumnHeader::GetIds()
{
    std::vector<std::uint64_t> ids(std::size_t(std::max(GetCount(), 0)));
    for (std::size_t position = 0; position < ids.size(); ++position)
        ids[position] = position;
    return ids;
}

boost::shared_ptr<AbstractModel::ITableSection> QelObjectPropertyColumnHeader::GetSection(std::uint32_t position)
{
    if (!columns_)
        return {};
    // A position out of range still gives a section, with an empty label. The header must be held
    // by a shared pointer for shared_from_this to work.
    return boost::shared_ptr<AbstractModel::ITableSection>(
        new TabularModel::TableSectionBase(shared_from_this(), columns_->GetDisplayName(Position(position))));
}

void QelObjectPropertyColumnHeader::GetStates(std::vector<std::uint32_t>& states)
{
    // Discards whatever the caller passed in and leaves one 0 per column.
    states.assign(std::size_t(std::max(GetCount(), 0)), 0);
}

boost::shared_ptr<AbstractModel::IObjectPropertyColumn> QelObjectPropertyColumnHeader::GetColumn(std::uint32_t position)
{
    QelObjectPropertyColumnData data;
    // Unlike GetSection, a position out of range gives a null pointer here, so callers must check
    // the result.
    if (!columns_ || !columns_->GetColumnData(Position(position), data))
        return {};
    return boost::shared_ptr<AbstractModel::IObjectPropertyColumn>(new QelObjectPropertyColumn(shared_from_this(), data));
}

} // namespace TabularQelModel
