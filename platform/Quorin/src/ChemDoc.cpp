#include <Quorin/ChemDoc.h>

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
    parent->RemoveChild(object).reset();
    database_->NotifyObjectDeleted(id);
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

PageLayout* ChemDoc::GetPageLayout(const CStringA& typeName, bool create)
{
    if (create)
        return &pageLayouts_[typeName.GetString()];
    const auto layout = pageLayouts_.find(typeName.GetString());
    return layout == pageLayouts_.end() ? nullptr : &layout->second;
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
