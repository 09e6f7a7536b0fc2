// Resolving command targets below a document's tree root.
#include <AbstractModelDatabase/PropertyDatabaseV1.h>
#include <AbstractModelDatabase/TreePositionCollection.h>

namespace AbstractModelDatabase {

// Turns a stored position back into an object identifier, provided that the identifier belongs to
// the root's model and the hierarchy knows a parent for it.
AbstractModel::ObjectId TreePositionCollection::GetAbstractModelObjectId(const AbstractModel::ObjectId& root,
                                                                         std::uint32_t position) const
{
    // The range test must come first, as the second test already reads ids_[position].
    if (position >= ids_.size() || ids_[position].GetModelId() != root.GetModelId())
        return {};
    auto* database = PropertyDatabaseV1::GetInstance(root.GetModelId(), false);
    auto* hierarchy = database ? database->GetHierarchyTable() : nullptr;
    const auto& id = ids_[position];
    return hierarchy && !hierarchy->GetParent(id).IsNull() ? id : AbstractModel::ObjectId();
}

} // namespace AbstractModelDatabase
