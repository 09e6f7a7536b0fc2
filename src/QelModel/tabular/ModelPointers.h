#pragma once
// The one way the tabular model reaches its model: lock it, ask it, and turn
// every absence into an empty or zero result. None of these throws.

#include <AbstractModel/IAbstractModel.h>
#include <QelModel/ObjectId.h>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <type_traits>

namespace AbstractModel {
class IObject;
}

namespace TabularModel {

using ModelPointer = boost::shared_ptr<AbstractModel::IAbstractModel>;
using WeakModelPointer = boost::weak_ptr<AbstractModel::IAbstractModel>;

ModelPointer LockModel(const WeakModelPointer& model);
ModelPointer LockModel(ModelPointer model);

// The model's identifier, 0 without a model.
AbstractModel::ModelId GetModelId(ModelPointer model);
AbstractModel::ModelId GetModelId(const WeakModelPointer& model);

// The model's root, the all-zero identifier without a model.
AbstractModel::ObjectId GetModelRootId(ModelPointer model);
AbstractModel::ObjectId GetModelRootId(const WeakModelPointer& model);

boost::shared_ptr<AbstractModel::IObject> GetObjectFromModel(ModelPointer model, const AbstractModel::ObjectId& id);
boost::shared_ptr<AbstractModel::IObject> GetObjectFromModel(const WeakModelPointer& model,
                                                             const AbstractModel::ObjectId& id);

// Empty when the model is missing or not a private model.
boost::shared_ptr<AbstractModel::IAbstractModelPrivate> CastToAbstractModelPrivate(ModelPointer model);
boost::shared_ptr<AbstractModel::IAbstractModelPrivate> CastToAbstractModelPrivate(const WeakModelPointer& model);

// Empty when the model, the cast or the manager is missing.
boost::shared_ptr<DataStorage::IDataStorageManagerPrivate> GetModelDataStorageManagerPrivate(ModelPointer model);
boost::shared_ptr<DataStorage::IDataStorageManagerPrivate> GetModelDataStorageManagerPrivate(const WeakModelPointer& model);

// A shared pointer to a derived model converts to both the shared and the weak
// form; these send it to the shared one.
template <class Model>
using IfDerivedModel = std::enable_if_t<std::is_base_of_v<AbstractModel::IAbstractModel, Model>
                                        && !std::is_same_v<AbstractModel::IAbstractModel, Model>, int>;

template <class Model, IfDerivedModel<Model> = 0>
ModelPointer LockModel(const boost::shared_ptr<Model>& model) { return ModelPointer(model); }
template <class Model, IfDerivedModel<Model> = 0>
AbstractModel::ModelId GetModelId(const boost::shared_ptr<Model>& model) { return GetModelId(ModelPointer(model)); }
template <class Model, IfDerivedModel<Model> = 0>
AbstractModel::ObjectId GetModelRootId(const boost::shared_ptr<Model>& model)
{
    return GetModelRootId(ModelPointer(model));
}
template <class Model, IfDerivedModel<Model> = 0>
boost::shared_ptr<AbstractModel::IObject> GetObjectFromModel(const boost::shared_ptr<Model>& model,
                                                             const AbstractModel::ObjectId& id)
{
    return GetObjectFromModel(ModelPointer(model), id);
}
template <class Model, IfDerivedModel<Model> = 0>
boost::shared_ptr<AbstractModel::IAbstractModelPrivate> CastToAbstractModelPrivate(const boost::shared_ptr<Model>& model)
{
    return CastToAbstractModelPrivate(ModelPointer(model));
}
template <class Model, IfDerivedModel<Model> = 0>
boost::shared_ptr<DataStorage::IDataStorageManagerPrivate>
GetModelDataStorageManagerPrivate(const boost::shared_ptr<Model>& model)
{
    return GetModelDataStorageManagerPrivate(ModelPointer(model));
}

} // namespace TabularModel
