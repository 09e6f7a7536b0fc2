// Model access for the tabular model's classes, which hold their model weakly.

#include "ModelPointers.h"

#include <AbstractModel/IObject.h>

namespace TabularModel {

// Apart from LockModel, each question has a shared-pointer overload that does the work and a
// weak-pointer overload that locks and forwards to it. An expired weak pointer locks to an empty
// one, so a vanished model meets the same null handling as one never given. The locked pointer
// lives until the call returns, which keeps the model alive while it is being asked.
ModelPointer LockModel(const WeakModelPointer& model) { return model.lock(); }

ModelPointer LockModel(ModelPointer model) { return model; }

AbstractModel::ModelId GetModelId(ModelPointer model) { return model ? model->GetId() : AbstractModel::ModelId(0); }

AbstractModel::ModelId GetModelId(const WeakModelPointer& model) { return GetModelId(model.lock()); }

AbstractModel::ObjectId GetModelRootId(ModelPointer model)
{
    return model ? model->GetRootId() : AbstractModel::ObjectId();
}

AbstractModel::ObjectId GetModelRootId(const WeakModelPointer& model) { return GetModelRootId(model.lock()); }

boost::shared_ptr<AbstractModel::IObject> GetObjectFromModel(ModelPointer model, const AbstractModel::ObjectId& id)
{
    return model ? model->GetObjectFromId(id) : nullptr;
}

boost::shared_ptr<AbstractModel::IObject> GetObjectFromModel(const WeakModelPointer& model,
                                                             const AbstractModel::ObjectId& id)
{
    return GetObjectFromModel(model.lock(), id);
}

boost::shared_ptr<AbstractModel::IAbstractModelPrivate> CastToAbstractModelPrivate(ModelPointer model)
{
    // The cast of an empty pointer is empty, so no null test is needed; a successful cast shares
    // ownership with the model.
    return boost::dynamic_pointer_cast<AbstractModel::IAbstractModelPrivate>(model);
}

boost::shared_ptr<AbstractModel::IAbstractModelPrivate> CastToAbstractModelPrivate(const WeakModelPointer& model)
{
    return CastToAbstractModelPrivate(model.lock());
}

boost::shared_ptr<DataStorage::IDataStorageManagerPrivate> GetModelDataStorageManagerPrivate(ModelPointer model)
{
    // The parameter is given up here, and privateModel then keeps the model alive for the next
    // line.
    const auto privateModel = CastToAbstractModelPrivate(std::move(model));
    return privateModel ? privateModel->GetDataStorageManagerPrivate(false) : nullptr;
}

boost::shared_ptr<DataStorage::IDataStorageManagerPrivate> GetModelDataStorageManagerPrivate(const WeakModelPointer& model)
{
    return GetModelDataStorageManagerPrivate(model.lock());
}

} // namespace TabularModel
