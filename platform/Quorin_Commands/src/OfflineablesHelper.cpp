#include <Quorin_Commands/OfflineablesHelper.h>

#include <Quorin/DataModelPropertyDatabaseV1.h>

#include <algorithm>

namespace Quorin_Commands {
namespace {

// Appends the loaded offline-able objects of a class below node, in tree order.
void CollectLoaded(const Quorin::TreeNode& node, AbstractModel::ModelId model, Quorin::ClassType classType,
                   std::vector<AbstractModel::ObjectId>& ids)
{
    for (const auto& child : node.GetChildren()) {
        if (child->GetClassType() == classType && child->IsOfflineable())
            ids.emplace_back(model, classType, child->GetOID());
        if (auto* childNode = dynamic_cast<const Quorin::TreeNode*>(child.get()))
            CollectLoaded(*childNode, model, classType, ids);
    }
}

} // namespace

unsigned int OfflineablesHelper::GetObjects(const Quorin::TreeRoot* root, Quorin::ClassType classType,
                                            std::vector<AbstractModel::ObjectId>& ids) const
{
    ids.clear();
    const AbstractModel::ModelId model = root ? root->GetModelId() : AbstractModel::ModelId(0);
    auto* database = Quorin::DataModelPropertyDatabaseV1::GetInstance(model, false);
    if (!database)
        return 0;
    const auto isLoaded = [database](const AbstractModel::ObjectId& id) {
        return database->GetOnlineObject(id, nullptr) != nullptr;
    };
    if (!byScope_) {
        for (const auto& id : ids_)
            if (id.model == model && id.classType == classType && (isLoaded(id) || database->FindHeld(id)))
                ids.push_back(id);
        return unsigned(ids.size());
    }
    CollectLoaded(*root, model, classType, ids);
    for (const auto& [id, stored] : database->GetStoredObjects())
        if (stored.holdsObject && id.classType == classType && id.IsOfflineable() && !isLoaded(id))
            ids.push_back(id);
    if (scope_ == Selected) {
        auto* selection = database->GetSelectionTable();
        ids.erase(std::remove_if(ids.begin(), ids.end(),
                                 [selection](const AbstractModel::ObjectId& id) { return !selection->GetValue(id); }),
                  ids.end());
    }
    return unsigned(ids.size());
}

} // namespace Quorin_Commands
