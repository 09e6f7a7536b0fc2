// The event collector: table keys, indices, names and recorded tables of one
// tabular model.

#include "EventCollector.h"

#include "ModelPointers.h"

#include <AbstractModelDatabase/PropertyDatabaseV1.h>
#include <Common/Strings.h>
#include <Quorin/Object.h>

#include <boost/make_shared.hpp>

namespace TabularModel {
namespace {

// Gives access to the two halves of an identifier. A class table has its class type in the low
// half and 0 in the high half, so class type 5 is simply identifier 5.
AbstractModel::TableIdentifier KeyOf(std::uint32_t identifier) { return AbstractModel::TableIdentifier(identifier); }

// A nonzero high half marks a table that stands for no object class. Reset leaves such tables
// alone, and ClearTable also withdraws them.
bool IsExternal(std::uint32_t identifier) { return KeyOf(identifier).GetHigh() != 0; }

// An identifier without a class names no table.
bool HasClass(const AbstractModel::ObjectId& id) { return id.classType != 0; }

} // namespace

// The identifier and name maps are handed in and may be shared, while the model is held only
// weakly. The tables are the collector's own and are addressed by the indices that ids_ gives out.
EventCollector::EventCollector(boost::shared_ptr<AbstractModel::IAbstractModel> model, boost::shared_ptr<TableIdMap> ids,
                               boost::shared_ptr<TableNameMap> names)
    : model_(model), ids_(std::move(ids)), names_(std::move(names)) {}

EventCollector::~EventCollector() = default;

void EventCollector::RootReplaced(const ObjectId& root)
{
    // Another root than the model's own is ignored. SetRoot empties the class tables, and the mark
    // leaves refilling them to the next Update.
    if (root == GetModelRoot() && SetRoot(root))
        dirty_ = 1;
}

std::uint32_t EventCollector::RegisterClassTable(const std::uint16_t& classType, const std::wstring& name)
{
    // Must come before EnsureTable, which adds the identifier. A repeated registration therefore
    // keeps the first name.
    if (!ids_->HasIdentifier(classType))
        names_->SetName(classType, name);
    return EnsureTable(classType);
}

void EventCollector::AddColumn(const std::uint16_t& classType, const std::wstring& property)
{
    tables_[EnsureClassTable(classType)]->AddColumn(property);
}

void EventCollector::AddColumnForClassName(const std::wstring& className, const std::wstring& property)
{
    // Class type 0 means an unknown name, for which no column and no table is made.
    if (const auto classType = ClassTypeFromName(className))
        AddColumn(classType, property);
}

void EventCollector::ChildAdded(const ObjectId& child, const ObjectId& parent)
{
    // The walk starts at the child, so its whole subtree is added; the parent serves for the scope
    // test and for finding the database.
    if (!child.IsNull() && IsInScope(parent))
        Walk(parent, {child}, &EventCollector::AddObject);
}

void EventCollector::ChildrenAdded(const ObjectIdList& children, const ObjectId& parent, bool sameClass)
{
    if (!IsInScope(parent))
        return;
    // With sameClass the list goes to a single table in one call and nothing below the children is
    // visited. Otherwise each child's subtree is walked.
    if (sameClass)
        AddObjects(children, true);
    else
        WalkChildren(children, parent, &EventCollector::AddObject);
}

void EventCollector::AddObject(const ObjectId& id)
{
    // The table of a class is made when its first object arrives.
    if (HasClass(id))
        tables_[EnsureClassTable(id.classType)]->AddObject(id);
}

void EventCollector::AddObjects(const ObjectIdList& ids, bool sameClass)
{
    if (!sameClass) {
        for (std::uint32_t i = 0; i < ids.GetSize(); ++i)
            AddObject(ids.GetAt(i));
        return;
    }
    // The first identifier with a class chooses the table, and the whole list is handed to it in
    // one call. For classes 0, 7 and 7 the table of class 7 receives all three identifiers. If
    // none has a class, no table is made.
    for (std::uint32_t i = 0; i < ids.GetSize(); ++i) {
        const auto first = ids.GetAt(i);
        if (HasClass(first)) {
            tables_[EnsureClassTable(first.classType)]->AddObjects(ids, true);
            return;
        }
    }
}

// Makes the class table if there is none yet, whereas RemoveProperty only looks for an existing
// one.
void EventCollector::SetProperty(const ObjectId& id, const std::wstring& property)
{
    if (HasClass(id))
        tables_[EnsureClassTable(id.classType)]->SetProperty(id, property);
}

void EventCollector::SetProperties(const ObjectId& id, const Properties& properties)
{
    if (HasClass(id))
        tables_[EnsureClassTable(id.classType)]->SetProperties(id, properties);
}

bool EventCollector::AddObjectOfClass(const std::uint16_t& classType, const ObjectId& id)
{
    // Both tests are needed: with class type 0 and an identifier without a class, the first finds
    // a match and the second refuses it.
    if (id.classType != classType || !HasClass(id))
        return false;
    tables_[EnsureClassTable(classType)]->AddObject(id);
    return true;
}

std::uint32_t EventCollector::RegisterExternalTable(const std::uint32_t& identifier, const std::wstring& name)
{
    if (!ids_->HasIdentifier(identifier))
        names_->SetName(identifier, name);
    const auto index = EnsureTable(identifier);
    // Done at each registration, so that a table withdrawn by ClearTable comes back into use under
    // its old index.
    tables_[index]->Restore();
    return index;
}

void EventCollector::RemoveColumnForClassName(const std::wstring& className, const std::wstring& property)
{
    // An unknown name becomes class type 0, for which FindClassTable gives null, so a removal
    // never makes a table.
    if (auto* table = FindClassTable(ClassTypeFromName(className)))
        table->RemoveColumn(property);
}

void EventCollector::ChildRemoved(const ObjectId& child, const ObjectId& parent)
{
    // The subtree is read from the hierarchy table during this call, so only descendants still
    // linked there are removed along with the child.
    if (!child.IsNull() && IsInScope(parent))
        Walk(parent, {child}, &EventCollector::RemoveObject);
}

void EventCollector::ChildrenRemoved(const ObjectIdList& children, const ObjectId& parent)
{
    if (IsInScope(parent))
        WalkChildren(children, parent, &EventCollector::RemoveObject);
}

void EventCollector::RemoveObject(const ObjectId& id)
{
    if (auto* table = FindClassTable(id.classType))
        table->RemoveObject(id);
}

void EventCollector::RemoveObjects(const ObjectIdList& ids)
{
    for (std::uint32_t i = 0; i < ids.GetSize(); ++i)
        RemoveObject(ids.GetAt(i));
}

void EventCollector::RemoveProperty(const ObjectId& id, const std::wstring& property)
{
    if (auto* table = FindClassTable(id.classType))
        table->RemoveProperty(id, property);
}

void EventCollector::ClearTable(const std::uint32_t& identifier)
{
    std::uint32_t index = 0;
    if (!ids_->FindIndex(identifier, index))
        return;
    // The table object stays in its place, because the indices of the tables after it must not
    // shift.
    tables_[index]->Clear();
    if (IsExternal(identifier))
        tables_[index]->Withdraw();
}

bool EventCollector::SetRoot(const ObjectId& root)
{
    // While root_ is null the reset is done in any case, even for a null root. The return value
    // tells whether the tables were emptied; they are not refilled here.
    if (!root_.IsNull() && root_ == root)
        return false;
    Reset(root);
    return true;
}

boost::shared_ptr<EventDrivenTable> EventCollector::GetTable(std::uint32_t index)
{
    return index < tables_.size() ? tables_[index] : nullptr;
}

std::uint32_t EventCollector::GetRowIdsForClassType(std::uint32_t classType, std::vector<ObjectId>& ids)
{
    std::uint32_t index = 0;
    // The class type is cut to 16 bits, so 0x10005 is looked up as 5. Without a table the result
    // is 0 and ids is not touched.
    return ids_->FindIndex(std::uint16_t(classType), index) ? GetRowIds(index, ids) : 0;
}

std::uint32_t EventCollector::GetRowIds(std::uint32_t index, std::vector<ObjectId>& ids)
{
    ids.clear();
    return index < tables_.size() ? tables_[index]->GetRowIds(ids) : 0;
}

std::uint32_t EventCollector::GetRowIdsForClassName(const std::wstring& className, std::vector<ObjectId>& ids)
{
    return GetRowIdsForClassType(ClassTypeFromName(className), ids);
}

bool EventCollector::GetTableClassType(std::uint32_t index, std::uint16_t& classType)
{
    classType = 0;
    std::uint32_t identifier = 0;
    // An unknown index and an external table both give false, with classType left at 0.
    if (!ids_->GetIdentifier(index, identifier) || IsExternal(identifier))
        return false;
    classType = KeyOf(identifier).GetLow();
    return true;
}

std::uint32_t EventCollector::GetColumnNames(std::uint32_t index, std::vector<std::wstring>& names)
{
    names.clear();
    return index < tables_.size() ? tables_[index]->GetColumnNames(names) : 0;
}

std::uint32_t EventCollector::GetColumnNamesForClassType(std::uint32_t classType, std::vector<std::wstring>& names)
{
    std::uint32_t index = 0;
    return ids_->FindIndex(std::uint16_t(classType), index) ? GetColumnNames(index, names) : 0;
}

std::uint32_t EventCollector::GetColumnNamesForClassName(const std::wstring& className, std::vector<std::wstring>& names)
{
    return GetColumnNamesForClassType(ClassTypeFromName(className), names);
}

// Empty tables are not counted, so the result is no upper bound for indices; GetTableIndices gives
// the indices to loop over.
std::uint32_t EventCollector::GetTableCount()
{
    std::uint32_t count = 0;
    for (const auto& table : tables_)
        count += table->IsEmpty() ? 0 : 1;
    return count;
}

bool EventCollector::GetTableIdentifier(std::uint32_t index, std::uint32_t& identifier)
{
    return ids_->GetIdentifier(index, identifier);
}

// Lists the tables that are not empty, the molecule table first and the others by rising index.
// With tables 0, 1 and 2 filled and molecules at 2, the order is 2, 0, 1. The indices are appended
// to what the caller has, and the result counts only the new ones.
std::uint32_t EventCollector::GetTableIndices(std::vector<std::uint32_t>& indices)
{
    std::uint32_t count = 0;
    const auto append = [&](std::uint32_t index) {
        if (!tables_[index]->IsEmpty()) {
            indices.push_back(index);
            ++count;
        }
    };
    std::uint32_t molecules = 0;
    const bool hasMolecules = ids_->FindIndex(ClassTypeFromName(L"Molecule"), molecules);
    if (hasMolecules)
        append(molecules);
    // The flag is needed because molecules starts at 0: without it, table 0 would be left out when
    // there is no molecule table.
    for (std::uint32_t index = 0; index < tables_.size(); ++index)
        if (!hasMolecules || index != molecules)
            append(index);
    return count;
}

bool EventCollector::GetTableIndex(const std::wstring& name, std::uint32_t& index)
{
    index = 0;
    // A class name takes precedence and is settled by ids_ alone, so an empty table is found too.
    // Other names are compared only with those of tables that are not empty.
    if (const auto classType = ClassTypeFromName(name))
        return ids_->FindIndex(classType, index);
    std::vector<std::uint32_t> listed;
    GetTableIndices(listed);
    for (const auto candidate : listed) {
        std::wstring candidateName;
        if (GetTableName(candidate, candidateName) && candidateName == name) {
            index = candidate;
            return true;
        }
    }
    return false;
}

bool EventCollector::GetTableIndexForClassType(std::uint32_t classType, std::uint32_t& index)
{
    index = 0;
    return ids_->FindIndex(std::uint16_t(classType), index);
}

bool EventCollector::GetTableIndexForIdentifier(std::uint32_t identifier, std::uint32_t& index)
{
    index = 0;
    return ids_->FindIndex(identifier, index);
}

bool EventCollector::GetTableName(std::uint32_t index, std::wstring& name)
{
    name.clear();
    std::uint32_t identifier = 0;
    return ids_->GetIdentifier(index, identifier) && names_->GetName(identifier, name);
}

std::uint32_t EventCollector::GetTableNames(std::vector<std::wstring>& names)
{
    std::vector<std::uint32_t> listed;
    GetTableIndices(listed);
    for (const auto index : listed) {
        std::wstring name;
        // The result is not tested: a table without a stored name still gets an entry, so that the
        // names line up with GetTableIndices.
        GetTableName(index, name);
        names.push_back(name);
    }
    return std::uint32_t(listed.size());
}

bool EventCollector::HasClassType(std::uint32_t classType) { return ids_->HasIdentifier(std::uint16_t(classType)); }

bool EventCollector::HasClassName(const std::wstring& className) { return HasClassType(ClassTypeFromName(className)); }

bool EventCollector::IsClassTable(std::uint32_t index)
{
    std::uint32_t identifier = 0;
    // Identifier 0 has neither half set and is thus neither a class table nor an external one.
    return ids_->GetIdentifier(index, identifier) && KeyOf(identifier).GetLow() != 0 && !IsExternal(identifier);
}

void EventCollector::Update(bool force)
{
    if (!force && !dirty_)
        return;
    // Takes the model's current root, whatever SetRoot was given before. The rows must go before
    // the rebuild, or objects no longer in the tree would keep theirs.
    Reset(GetModelRoot());
    Rebuild();
    dirty_ = 0;
}

void EventCollector::Reset(const ObjectId& root)
{
    for (std::uint32_t index = 0; index < tables_.size(); ++index)
        if (IsClassTable(index))
            tables_[index]->Clear();
    root_ = root;
}

void EventCollector::Rebuild()
{
    const auto root = GetRoot();
    // The flag stops a rebuild from starting inside another one, and without a root there is
    // nothing to walk.
    if (rebuilding_ || root.IsNull())
        return;
    rebuilding_ = 1;
    Walk(root, {root}, &EventCollector::AddObject);
    rebuilding_ = 0;
}

std::uint32_t EventCollector::EnsureTable(const std::uint32_t& identifier)
{
    // The tables run parallel to the indices of ids_. With three tables, a new identifier gets
    // index 3 and the push below fills exactly that place. This holds only while ids_ gives out
    // indices without gaps and tables_ keeps pace with it. An index is returned, not a reference,
    // because a later push may move the elements.
    const auto index = ids_->AddIdentifier(identifier);
    if (index >= tables_.size())
        tables_.push_back(boost::make_shared<EventDrivenTable>(model_.lock(), identifier));
    return index;
}

std::uint32_t EventCollector::EnsureClassTable(const std::uint16_t& classType)
{
    // A missing identifier marks the first use of a class, so the name has to be set before
    // EnsureTable adds it.
    if (!ids_->HasIdentifier(classType))
        names_->SetName(classType, CommonClassNameOfType(classType));
    return EnsureTable(classType);
}

AbstractModel::ObjectId EventCollector::GetRoot()
{
    // The root is looked up on first need and then kept; as long as the model has none, each call
    // looks again.
    if (root_.IsNull())
        root_ = GetModelRoot();
    return root_;
}

AbstractModel::ObjectId EventCollector::GetModelRoot() { return GetModelRootId(model_); }

bool EventCollector::IsInScope(const ObjectId& parent)
{
    if (parent.IsNull())
        return false;
    // The root is accepted without a row, since after a Reset it has none. Any other parent needs
    // a row in its class table, so changes below objects that are not collected are ignored.
    if (parent == GetRoot())
        return true;
    const auto* table = FindClassTable(parent.classType);
    return table && table->HasRow(parent);
}

std::uint16_t EventCollector::ClassTypeFromName(const std::wstring& name)
{
    // Resolves the name to a class name first and that to a class type, where the callers take 0
    // as unknown.
    return Quorin::Base::FindClassType(Quorin::Base::FindClassName(Common::ToSString(name)));
}

std::wstring EventCollector::CommonClassNameOfType(std::uint16_t classType)
{
    return Common::ToWString(Quorin::Base::GetCommonName(Quorin::ClassNameTable::FindName(classType)));
}

EventDrivenTable* EventCollector::FindClassTable(std::uint16_t classType)
{
    std::uint32_t index = 0;
    // The pointer is borrowed; the table stays owned by tables_.
    return classType != 0 && ids_->FindIndex(classType, index) ? tables_[index].get() : nullptr;
}

// Visits each top and everything below it, parents before children. The stack is a vector, so a
// deep tree does not use up the call stack. The anchor only selects the database, so the tops must
// belong to its model. Without a database or hierarchy nothing is visited.
void EventCollector::Walk(const ObjectId& anchor, const std::vector<ObjectId>& tops, Visit visit)
{
    auto* database = AbstractModelDatabase::PropertyDatabaseV1::GetInstance(anchor.GetModelId(), false);
    const auto* hierarchy = database ? database->GetGenericHierarchyTable() : nullptr;
    if (!hierarchy)
        return;
    constexpr std::uint32_t everyChild = 6;
    std::vector<ObjectId> pending;
    for (const auto& top : tops) {
        // The lock is held through all visits below one top and released before the next top.
        AbstractModelDatabase::DatabaseLocker locker(*database, 0);
        pending.push_back(top);
        while (!pending.empty()) {
            // Has to be a copy, because the pop ends the element's life.
            const auto node = pending.back();
            pending.pop_back();
            (this->*visit)(node);
            // The children are pushed from last to first so that they come off the stack in list
            // order. For A, B, C the pushes are C, B, A; A is visited next, and its whole subtree
            // before B.
            if (const auto* children = hierarchy->GetConstChildTable(node, everyChild))
                for (auto i = children->GetSize(); i > 0; --i)
                    pending.push_back(children->GetAt(i - 1));
        }
    }
}

void EventCollector::WalkChildren(const ObjectIdList& children, const ObjectId& parent, Visit visit)
{
    // Null children are dropped here because Walk visits its tops without testing them.
    std::vector<ObjectId> tops;
    for (std::uint32_t i = 0; i < children.GetSize(); ++i)
        if (!children.GetAt(i).IsNull())
            tops.push_back(children.GetAt(i));
    Walk(parent, tops, visit);
}

} // namespace TabularModel
