#include <Quorin/ChemDoc.h>
#include <Quorin/DocumentOperations.h>
#include <Quorin/Molecule.h>
#include <Quorin/NativeArchive.h>

#include <AbstractModelDatabase/PropertyDatabaseUtilities.h>
#include <Common/StringLoader.h>
#include <Common/Strings.h>

#include <boost/make_shared.hpp>

#include <utility>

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

// Takes the selected objects and walks below every object.
class SelectionFilter : public AbstractModelDatabase::ObjectFilter {
public:
    explicit SelectionFilter(const AbstractModelDatabase::BooleanIndirectPropertyTableV1& selection)
        : selection_(selection) {}
    int Filter(const AbstractModel::ObjectId& id) const override
    {
        return selection_.GetValue(id) ? TakeAndDescend : SkipAndDescend;
    }

private:
    const AbstractModelDatabase::BooleanIndirectPropertyTableV1& selection_;
};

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
    // Nothing is recorded or freed before the form is known to read back.
    const auto bytes = WriteVerifiedNativeObject(*node);
    if (bytes.empty())
        return false;
    auto& stored = database->Store(id);
    stored.name = Common::ToWString(node->GetLabel());
    stored.selected = node->IsSelected();
    stored.visible = node->IsVisible();
    stored.visibilityLocked = node->IsVisibilityLocked() != 0;
    stored.parent = parent->GetId();
    // The tree keeps the object's colour and user properties; what the record
    // held of them while the object was loaded must not replace them at the
    // next load. The record answers the user properties as the tree holds
    // them, and drops its colour.
    for (auto& property : database->GetLoadedObjectProperties(id)) {
        stored.properties[property.name] = std::move(property.value);
        stored.propertyFlags[property.name] = property.flags;
    }
    const auto colour = Common::StringLoader::Instance().GetString(0x1100018);
    stored.properties.erase(colour);
    stored.propertyFlags.erase(colour);
    stored.format = "qvx";
    stored.data = boost::make_shared<Common::DataBuffer>(bytes.size(), bytes.data(), bytes.size());
    // The loaded objects leave the document as on deletion: whoever follows
    // one of them hears that it goes, and the records kept for those below
    // go with them, as the stored tree holds them now. Every object of a
    // readable tree is a tree node.
    node->RaiseEvent(TreeNode::classType, 4, false);
    DescendantIterator below(*node, TreeNode::classType);
    while (auto* next = below.Next()) {
        database->Unstore(next->GetId());
        static_cast<TreeNode*>(next)->RaiseEvent(TreeNode::classType, 4, false);
    }
    parent->RemoveChild(node).reset();
    database->NotifyObjectOfflined(id);
    return true;
}

AbstractModel::ObjectId StoreMolecule(ChemDoc& document, const std::string& name, const std::string& format,
                                      const boost::shared_ptr<Common::DataBuffer>& data)
{
    auto& database = document.GetDatabase();
    const auto id = database.CreateObjectAsDefaultNew(nullptr, Molecule::classType, true);
    auto& stored = *database.FindStored(id);
    stored.name = Common::ToWString(name);
    stored.format = format;
    stored.data = data;
    return id;
}

std::uint32_t GetSelectedOfflineObjectIds(const AbstractModel::ObjectId& root,
                                          Common::VectorInterface<AbstractModel::ObjectId>& ids)
{
    auto* database = DataModelPropertyDatabaseV1::GetInstance(root.GetModelId(), false);
    auto* selection = database ? database->GetSelectionTable() : nullptr;
    if (!selection)
        return 0;
    const SelectionFilter filter(*selection);
    return AbstractModelDatabase::PropertyDatabaseUtilities::GetOfflineables(root, ids, &filter, nullptr);
}

boost::shared_ptr<AbstractModel::IAbstractModelPrivate> GetAbstractModel(const AbstractModel::ObjectId& id)
{
    auto* database = DataModelPropertyDatabaseV1::GetInstance(id.GetModelId(), false);
    return database ? database->GetAbstractModel() : nullptr;
}

} // namespace Quorin
