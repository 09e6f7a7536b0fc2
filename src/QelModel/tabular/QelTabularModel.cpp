// The object-table registry: the document's classes from its type tracker,
// registered with the event collector, and new object tables on request.

#include "QelTabularModel.h"

#include <Common/Strings.h>
#include <QelModel/QelDataObject.h>
#include <Quorin/ChemDoc.h>
#include <Quorin/Molecule.h>

#include <algorithm>
#include <stack>
#include <unordered_map>

namespace TabularQelModel {
namespace {

// Keeps the document's object classes as parallel lists of names, types and table indices, and
// makes object tables from them. A position in these lists is the common handle: two maps lead to
// it from a table index or a class name, and MakeTable reads the lists by it. UpdateIfNeeded fills
// the lists and must have run before a position is used. Tables are made new on each request. One
// requested singly finds its rows through the type tracker, while CreateAllObjectTables passes in
// keys gathered in one walk over the active tree.
bool IsShown(const Quorin::Object& object, const Quorin::TreeRoot& root)
{
    for (const auto* ancestor = object.GetParent(); ancestor; ancestor = ancestor->GetParent()) {
        if (ancestor == &root)
            return true;
        // The nearest molecule settles the answer and farther ancestors are not looked at. With no
        // molecule in between, reaching the root is enough.
        if (ancestor->IsA(Quorin::Molecule::classType))
            return ancestor->IsVisible();
    }
    return false;
}

bool IsActive(const Quorin::Object* object)
{
    // Null and an object that is no tree node both cast to null and count as inactive, so lookup
    // results can be passed in untested.
    const auto* node = dynamic_cast<const Quorin::TreeNode*>(object);
    return node && node->IsActive();
}

} // namespace

QelTabularModel::QelTabularModel(boost::shared_ptr<AbstractModel::IAbstractModel> model,
                                 boost::shared_ptr<TabularModel::TableIdMap> ids,
                                 boost::shared_ptr<TabularModel::TableNameMap> names,
                                 boost::shared_ptr<TabularModel::EventCollector> collector)
    : Threading::ReadWriteSynchronizedInstance("QelTabularModelReadWriteInstance", "QelTabularModel", 34),
      model_(model), ids_(std::move(ids)), names_(std::move(names)), collector_(std::move(collector))
{
}

QelTabularModel::~QelTabularModel() = default;

boost::shared_ptr<Quorin::ChemDoc> QelTabularModel::GetDocument() const
{
    // The model is held weakly, so each call locks it again and gives null once the model is gone.
    const auto model = model_.lock();
    return model ? QelModel::QelDataObject::GetChemDoc(model) : nullptr;
}

void QelTabularModel::UpdateIfNeeded()
{
    if (!needsUpdate_)
        return;
    // Cleared before the work, so a nested call during registration returns at once instead of
    // starting a second build.
    needsUpdate_ = false;
    BuildClassList();
    positionOfIndex_.clear();
    positionOfName_.clear();
    std::vector<unsigned int> indices;
    indices.reserve(classTypes_.size());
    for (unsigned int position = 0; position < classTypes_.size(); ++position) {
        const auto index = collector_->RegisterClassTable(classTypes_[position], classNames_[position]);
        // emplace keeps the first entry: if two classes share an index or a name, the maps lead to
        // the lower position, while both stay reachable by position.
        positionOfIndex_.emplace(index, position);
        positionOfName_.emplace(classNames_[position], position);
        indices.push_back(index);
    }
    tableIndices_.swap(indices);
}

void QelTabularModel::BuildClassList()
{
    classNames_.clear();
    classTypes_.clear();
    const auto document = GetDocument();
    auto* root = document ? document->GetTreeRoot() : nullptr;
    if (!root)
        return;
    // The tracker is brought up to date before its classes are read; tables made later read their
    // rows from this same tracker.
    root->UpdateTypeTracker(true);
    Quorin::ClassNameArray names;
    Quorin::ClassTypeArray types;
    Quorin::IntArray counts;
    root->GetTypeTrackerClasses(names, types, counts, false);
    // Names and types are paired by position, so arrays of different lengths leave the class list
    // empty.
    if (names.GetSize() != types.GetSize())
        return;
    const auto* begin = types.GetData();
    // The molecule class gets a place, at position 0, even when the tracker does not list it. A
    // tracker with only a text assembly thus yields the single entry Molecule.
    if (std::find(begin, begin + types.GetSize(), Quorin::Molecule::classType) == begin + types.GetSize()) {
        classNames_.push_back(L"Molecule");
        classTypes_.push_back(Quorin::Molecule::classType);
    }
    for (int i = 0; i < types.GetSize(); ++i) {
        const auto type = types.GetAt(i);
        // Skipped classes take no position, so positions in the class lists can differ from those
        // in the tracker's arrays.
        if (type == Quorin::GeneralAssembly::classType || type == Quorin::TextAssembly::classType)
            continue;
        classTypes_.push_back(type);
        classNames_.push_back(Common::ToWString(names.GetAt(i).GetString()));
    }
}

// Tests no range: the position must be below the class count, and the table indices must already
// be registered.
QelTabularModel::TablePointer QelTabularModel::MakeTable(unsigned int position, std::vector<unsigned int> keys)
{
    const QelObjectTableRowData rows(classTypes_[position], classNames_[position], std::move(keys));
    return TablePointer(new QelObjectTable(GetDocument(), rows, tableIndices_[position], classTypes_[position]));
}

QelTabularModel::TablePointer QelTabularModel::CreateObjectTable(unsigned int position)
{
    // The empty key list makes the table's constructor compute the rows itself.
    return MakeTable(position, {});
}

QelTabularModel::TablePointer QelTabularModel::GetObjectTable(unsigned int tableIndex)
{
    UpdateIfNeeded();
    const auto found = positionOfIndex_.find(tableIndex);
    return found == positionOfIndex_.end() ? nullptr : CreateObjectTable(found->second);
}

QelTabularModel::TablePointer QelTabularModel::GetObjectTableByName(const std::wstring& className)
{
    UpdateIfNeeded();
    const auto found = positionOfName_.find(className);
    return found == positionOfName_.end() ? nullptr : CreateObjectTable(found->second);
}

bool QelTabularModel::HasNoActiveObjects(unsigned int tableIndex)
{
    UpdateIfNeeded();
    const auto found = positionOfIndex_.find(tableIndex);
    // An unknown index is answered like a missing document: no active objects.
    if (found == positionOfIndex_.end())
        return true;
    const auto document = GetDocument();
    const auto* root = document ? document->GetTreeRoot() : nullptr;
    if (!root)
        return true;
    const auto classType = classTypes_[found->second];
    Quorin::OIDArray oids;
    root->GetTypeTrackerOIDArray(oids, classType);
    for (int i = 0; i < oids.GetSize(); ++i) {
        const auto* object = Quorin::Object::GetObjectA(oids.GetAt(i));
        // This test also drops keys whose object is gone, which is why the object can be
        // dereferenced below.
        if (!IsActive(object))
            continue;
        // Molecules count when active; other objects when also shown.
        if (classType == Quorin::Molecule::classType || IsShown(*object, *root))
            return false;
    }
    return true;
}

int QelTabularModel::GetClassCount()
{
    UpdateIfNeeded();
    return static_cast<int>(classNames_.size());
}

std::wstring QelTabularModel::GetClassNameAt(int position)
{
    if (position < 0)
        return {};
    UpdateIfNeeded();
    // The range is tested after the update, since the update can change the number of classes.
    return std::size_t(position) < classNames_.size() ? classNames_[std::size_t(position)] : std::wstring();
}

std::wstring QelTabularModel::GetTableNameForIndex(unsigned int tableIndex) const
{
    // Does not bring the lists up to date first, so before the first update each index gives empty
    // text.
    const auto found = positionOfIndex_.find(tableIndex);
    return found == positionOfIndex_.end() ? std::wstring() : classNames_[found->second];
}

std::vector<unsigned int> QelTabularModel::GetRegisteredTableIndices()
{
    UpdateIfNeeded();
    return tableIndices_;
}

QelTabularModel::TablePointer QelTabularModel::GetObjectTableAt(int position)
{
    if (position < 0)
        return {};
    UpdateIfNeeded();
    return std::size_t(position) < classTypes_.size() ? CreateObjectTable(unsigned(position)) : nullptr;
}

std::vector<QelTabularModel::TablePointer> QelTabularModel::CreateAllObjectTables()
{
    UpdateIfNeeded();
    std::vector<TablePointer> tables;
    if (classTypes_.empty())
        return tables;
    // Fills one key list per class position, which keeps the indexing in the loop below in range.
    CollectObjectIds();
    tables.reserve(classTypes_.size());
    for (unsigned int position = 0; position < classTypes_.size(); ++position)
        tables.push_back(MakeTable(position, objectIds_[position]));
    return tables;
}

// Without a document every list is empty, so no table keeps the rows of an
// earlier call.
void QelTabularModel::CollectObjectIds()
{
    std::vector<std::vector<unsigned int>> lists(classTypes_.size());
    const auto document = GetDocument();
    const auto* root = document ? document->GetTreeRoot() : nullptr;
    // An inactive root leaves the lists empty, just as a missing document does.
    if (root && root->IsActive()) {
        // The root's own class has no position; of a class listed twice the
        // first position takes its objects.
        std::unordered_map<unsigned short, unsigned int> positionOfType;
        for (unsigned int position = 0; position < classTypes_.size(); ++position)
            if (classTypes_[position] != Quorin::TreeRoot::classType)
                positionOfType.emplace(classTypes_[position], position);
        std::stack<const Quorin::Object*> pending;
        pending.push(root);
        while (!pending.empty()) {
            const auto* node = pending.top();
            pending.pop();
            const auto found = positionOfType.find(node->GetClassType());
            if (found != positionOfType.end())
                lists[found->second].push_back(node->GetOID());
            // Children are pushed last to first so that the first is popped first. With children A
            // and B, A and its active descendants come before B, and keys enter each list in tree
            // order.
            for (int child = node->GetNumChildren() - 1; child >= 0; --child) {
                const auto* next = node->GetChild(child);
                // An inactive child is not entered, so active objects below it are left out too.
                // Visibility plays no part in this walk.
                if (IsActive(next))
                    pending.push(next);
            }
        }
    }
    // Swapped in only when complete, so an exception during the walk leaves the earlier lists
    // whole.
    objectIds_.swap(lists);
}

} // namespace TabularQelModel
