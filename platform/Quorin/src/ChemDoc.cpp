#include <Quorin/ChemDoc.h>

#include <algorithm>
#include <atomic>

namespace Quorin {
namespace {

AbstractModel::ModelId NextModelId()
{
    static std::atomic<std::uint32_t> next{1};
    const std::uint32_t id = next++;
    // 0 is the null model and 0xFFFF stands for no model.
    return AbstractModel::ModelId(id % 0xFFFFu == 0 ? next++ : id);
}

} // namespace

ChemDoc::ChemDoc(const AbstractModel::ObjectId& id, Options options)
    : modelId_(id.IsNull() ? NextModelId() : id.GetModelId()),
      options_(options),
      database_(std::make_unique<DataModelPropertyDatabaseV1>(modelId_, *this)),
      root_(std::make_unique<TreeRoot>(modelId_))
{
    if (auto creator = DataModelPropertyDatabaseV1::GetAbstractModelCreator()) {
        model_ = creator(modelId_);
        database_->SetAbstractModel(model_);
    }
}

ChemDoc::~ChemDoc()
{
    // The model goes first, while the tree and the database still exist.
    model_.reset();
    root_.reset();
    database_.reset();
}

bool ChemDoc::Contains(const Object& object) const
{
    const Object* top = &object;
    while (top->GetParent())
        top = top->GetParent();
    return top == root_.get();
}

void ChemDoc::DeleteObject(Object* object)
{
    auto* parent = object ? dynamic_cast<TreeNode*>(object->GetParent()) : nullptr;
    if (!parent || !Contains(*object))
        return;
    const auto id = GetObjectId(*object);
    if (model_) {
        const auto& siblings = parent->GetChildren();
        const auto position = std::find_if(siblings.begin(), siblings.end(),
                                           [object](const auto& sibling) { return sibling.get() == object; });
        model_->NotifyChildRemoved(GetObjectId(*parent), id, unsigned(position - siblings.begin()));
    }
    parent->RemoveChild(object).reset();
    database_->NotifyObjectDeleted(id);
}

Object* ChemDoc::AddChild(TreeNode& parent, std::unique_ptr<Object> child)
{
    auto* added = parent.AddChild(std::move(child));
    if (model_)
        model_->NotifyChildAdded(GetObjectId(parent), GetObjectId(*added), unsigned(parent.GetChildren().size() - 1),
                                 false);
    return added;
}

std::vector<Object*> ChemDoc::AddChildrenOfOneClass(TreeNode& parent, std::vector<std::unique_ptr<Object>> children)
{
    const auto first = unsigned(parent.GetChildren().size());
    std::vector<Object*> added;
    std::vector<AbstractModel::ObjectId> ids;
    added.reserve(children.size());
    ids.reserve(children.size());
    for (auto& child : children) {
        added.push_back(parent.AddChild(std::move(child)));
        ids.push_back(GetObjectId(*added.back()));
    }
    if (model_ && !ids.empty())
        model_->NotifyChildrenAdded(GetObjectId(parent), Common::StdVectorAdapter<AbstractModel::ObjectId>(ids), first,
                                    true);
    return added;
}

bool ChemDoc::ApplyCommand(Command& command)
{
    if (recordCommands_)
        offeredCommands_.emplace_back(command.Copy());
    if (refuseCommands_ || !command.IsSuitable(this))
        return false;
    command.DisplayWaitCursor();
    return command.Do(this);
}

AbstractModel::ObjectId ChemDoc::GetTreeRootId() const
{
    return GetObjectId(*root_);
}

AbstractModel::ObjectId ChemDoc::GetObjectId(const Object& object) const
{
    return {modelId_, object.GetClassType(), object.GetOID()};
}

} // namespace Quorin
