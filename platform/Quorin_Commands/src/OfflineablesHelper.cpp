/*
 * Lists the ids of one model's objects of a given class, whether they are online or held as
 * records. By scope, it walks down from the root with ScopeFilter; otherwise it screens the ids
 * kept in the helper. Both ways need the model's property database, and without one the result is
 * empty.
 */
#include <Quorin_Commands/OfflineablesHelper.h>

#include <AbstractModelDatabase/PropertyDatabaseUtilities.h>
#include <Quorin/DataModelPropertyDatabaseV1.h>

namespace Quorin_Commands {
namespace {

// Takes the objects of one class type, with Selected only those that the
// selection holds, and walks below every object.
class ScopeFilter : public AbstractModelDatabase::ObjectFilter {
public:
    // A null selection switches the selection test off.
    ScopeFilter(Quorin::ClassType classType, const AbstractModelDatabase::BooleanIndirectPropertyTableV1* selection)
        : classType_(classType), selection_(selection) {}
    int Filter(const AbstractModel::ObjectId& id) const override
    {
        const bool taken = id.classType == classType_ && (!selection_ || selection_->GetValue(id));
        // Both answers descend, so a parent that is not taken does not hide matching objects below
        // it.
        return taken ? TakeAndDescend : SkipAndDescend;
    }

private:
    Quorin::ClassType classType_;
    const AbstractModelDatabase::BooleanIndirectPropertyTableV1* selection_;
};

} // namespace

unsigned int OfflineablesHelper::GetObjects(const Quorin::TreeRoot* root, Quorin::ClassType classType,
                                            std::vector<AbstractModel::ObjectId>& ids) const
{
    // Cleared before the early return, so the caller never keeps ids from an earlier call.
    ids.clear();
    const AbstractModel::ModelId model = root ? root->GetModelId() : AbstractModel::ModelId(0);
    auto* database = Quorin::DataModelPropertyDatabaseV1::GetInstance(model, false);
    if (!database)
        return 0;
    if (byScope_) {
        const ScopeFilter filter(classType, scope_ == Selected ? database->GetSelectionTable() : nullptr);
        Common::StdVectorAdapter<AbstractModel::ObjectId> list(ids);
        return AbstractModelDatabase::PropertyDatabaseUtilities::GetOfflineables(root->GetId(), list, &filter,
                                                                                 nullptr);
    }
    // Keeps the order and any duplicates of the stored list.
    for (const auto& id : ids_)
        if (id.model == model && id.classType == classType
            && (database->GetOnlineObject(id, nullptr) || database->FindHeld(id)))
            ids.push_back(id);
    return unsigned(ids.size());
}

} // namespace Quorin_Commands
