#include <Quorin/ChemDoc.h>
#include <Quorin/DocumentOperations.h>
#include <Quorin/Molecule.h>

#include <Common/Strings.h>

namespace Quorin {
namespace {

// Copies an object with its subtree and records the source identifiers.
std::unique_ptr<Object> CopySubtree(const Object& object, AbstractModel::ModelId model,
                                    std::set<AbstractModel::ObjectId>& copied)
{
    copied.insert({model, object.GetClassType(), object.GetOID()});
    auto copy = object.CopyWithoutChildren();
    if (auto* node = dynamic_cast<const TreeNode*>(&object))
        for (const auto& child : node->GetChildren())
            static_cast<TreeNode&>(*copy).AddChild(CopySubtree(*child, model, copied));
    return copy;
}

// Copies the selected nodes below node under the target document's root, and
// looks further below the others.
void CopySelected(const TreeNode& node, AbstractModel::ModelId model, ChemDoc& target,
                  std::set<AbstractModel::ObjectId>& copied)
{
    for (const auto& child : node.GetChildren()) {
        auto* childNode = dynamic_cast<const TreeNode*>(child.get());
        if (!childNode)
            continue;
        if (childNode->IsSelected())
            target.AddChild(*target.GetTreeRoot(), CopySubtree(*childNode, model, copied));
        else
            CopySelected(*childNode, model, target, copied);
    }
}

} // namespace

void CopyModelSubset(const TreeRoot& root, ChemDoc& target, std::set<AbstractModel::ObjectId>& copied)
{
    CopySelected(root, root.GetModelId(), target, copied);
}

bool OfflineObject(Object* object)
{
    auto* node = dynamic_cast<TreeNode*>(object);
    auto* parent = node ? dynamic_cast<TreeNode*>(node->GetParent()) : nullptr;
    const auto id = object ? object->GetId() : AbstractModel::ObjectId();
    auto* database = DataModelPropertyDatabaseV1::GetInstance(id.GetModelId(), false);
    if (!parent || !id.IsOfflineable() || !database)
        return false;
    auto& stored = database->Store(id);
    stored.name = Common::ToWString(node->GetLabel());
    stored.selected = node->IsSelected();
    stored.visible = node->IsVisible();
    stored.visibilityLocked = node->IsVisibilityLocked() != 0;
    if (auto* molecule = dynamic_cast<Molecule*>(node))
        stored.properties[L"MolText"] = molecule->GetMolText();
    parent->RemoveChild(node).reset();
    database->NotifyObjectOfflined(id);
    return true;
}

boost::shared_ptr<AbstractModel::IAbstractModelPrivate> GetAbstractModel(const AbstractModel::ObjectId& id)
{
    auto* database = DataModelPropertyDatabaseV1::GetInstance(id.GetModelId(), false);
    return database ? database->GetAbstractModel() : nullptr;
}

} // namespace Quorin
