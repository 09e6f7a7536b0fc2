/*
 * Implements a document that owns an object tree, a property database and, when a creator is
 * registered, an abstract model that is told of changes to the tree. Additions and deletions made
 * through the document change the tree and send the model matching notices, built from identifiers
 * that carry the document's model number. That number is either taken from the caller or drawn
 * from a process-wide, mutex-guarded allocator, and a drawn one is given back when the document
 * ends.
 */
#include <Quorin/ChemDoc.h>

#include <Common/Exception.h>

#include <algorithm>
#include <mutex>
#include <unordered_set>

namespace Quorin {
namespace {

// Hands out the model identifiers of new documents in turn over 1 to 0xFFFE
// (0 is the null model and 0xFFFF stands for no model), skipping those that a
// live document allocated or that a property database is registered under.
class ModelIdAllocator {
public:
    static ModelIdAllocator& Instance()
    {
        static auto* allocator = new ModelIdAllocator; // outlives every module's statics
        return *allocator;
    }

    AbstractModel::ModelId Allocate()
    {
        std::lock_guard<std::mutex> guard(mutex_);
        // One full cycle tries each number once from wherever next_ stands, so the exception means
        // that none was free.
        for (std::uint32_t tried = 0; tried < LastId; ++tried) {
            const auto candidate = next_;
            // Moves on even when the candidate is taken, and wraps from 0xFFFE to 1, so a released
            // number is not handed out again until the cycle comes back to it.
            next_ = next_ == LastId ? 1 : next_ + 1;
            if (!allocated_.count(candidate)
                && !AbstractModelDatabase::PropertyDatabaseV1::GetInstance(candidate, false)) {
                allocated_.insert(candidate);
                return candidate;
            }
        }
        throw Common::Exception(L"Every model identifier is in use", 0);
    }

    void Release(AbstractModel::ModelId id)
    {
        std::lock_guard<std::mutex> guard(mutex_);
        allocated_.erase(id);
    }

private:
    static constexpr AbstractModel::ModelId LastId = 0xFFFE;

    std::mutex mutex_;
    AbstractModel::ModelId next_ = 1;
    std::unordered_set<AbstractModel::ModelId> allocated_;
};

} // namespace

// A null id draws a number from the allocator; any other id lends its model number, which the
// destructor then leaves alone. The initializer of modelId_ reads allocatedId_, so allocatedId_
// must be declared first.
ChemDoc::ChemDoc(const AbstractModel::ObjectId& id, Options options)
    : allocatedId_(id.IsNull()),
      modelId_(allocatedId_ ? ModelIdAllocator::Instance().Allocate() : id.GetModelId()),
      options_(options),
      database_(std::make_unique<DataModelPropertyDatabaseV1>(modelId_, *this)),
      root_(std::make_unique<TreeRoot>(modelId_))
{
    // Without a creator model_ stays null, which is why the editing methods test it before sending
    // notices.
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
    // Released last, so that no new document can draw the number while this one's database still
    // exists.
    if (allocatedId_)
        ModelIdAllocator::Instance().Release(modelId_);
}

bool ChemDoc::Contains(const Object& object) const
{
    const Object* top = &object;
    while (top->GetParent())
        top = top->GetParent();
    return top == root_.get();
}

// Does nothing for null, for the root (it has no parent) or for an object of another tree.
void ChemDoc::DeleteObject(Object* object)
{
    auto* parent = object ? dynamic_cast<TreeNode*>(object->GetParent()) : nullptr;
    if (!parent || !Contains(*object))
        return;
    // Taken now because the final notice needs it after the object is destroyed.
    const auto id = GetObjectId(*object);
    if (model_) {
        const auto& siblings = parent->GetChildren();
        const auto position = std::find_if(siblings.begin(), siblings.end(),
                                           [object](const auto& sibling) { return sibling.get() == object; });
        // Sent while the object is still among its siblings, so the position is its old index: 2
        // for a third child.
        model_->NotifyChildRemoved(GetObjectId(*parent), id, unsigned(position - siblings.begin()));
    }
    // Records that the data storage keeps for the loaded objects go with them,
    // so that none of them reads as stored afterwards; each node tells its
    // registrations that it goes.
    std::vector<Object*> pending{object};
    // Visits each node before its children. The stack holds raw pointers, so an event callback
    // must not delete nodes of this subtree.
    while (!pending.empty()) {
        auto* next = pending.back();
        pending.pop_back();
        database_->Unstore(GetObjectId(*next));
        if (auto* node = dynamic_cast<TreeNode*>(next)) {
            node->RaiseEvent(TreeNode::classType, 4, false);
            for (const auto& child : node->GetChildren())
                pending.push_back(child.get());
        }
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

// Sends one notice for the whole batch: adding three children to a parent that has four reports
// first index 4 with three identifiers. An empty batch sends none. The caller must see that the
// children share a class, as nothing here checks it.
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
    // Copied before the refusal and suitability tests, so commands that are turned down are
    // recorded too.
    if (recordCommands_)
        offeredCommands_.emplace_back(command.Copy());
    if (refuseCommands_ || !command.IsSuitable(this))
        return false;
    command.DisplayWaitCursor(this);
    return command.Do(this);
}

AbstractModel::ObjectId ChemDoc::GetTreeRootId() const
{
    return GetObjectId(*root_);
}

// Stamps this document's model number on any object, without checking that it belongs to the tree.
AbstractModel::ObjectId ChemDoc::GetObjectId(const Object& object) const
{
    return {modelId_, object.GetClassType(), object.GetOID()};
}

} // namespace Quorin
