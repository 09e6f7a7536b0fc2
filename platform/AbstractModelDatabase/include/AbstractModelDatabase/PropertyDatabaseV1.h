#pragma once
// The per-model property database and the process-wide registry that finds it
// by model identifier.
//
// Stand-in decisions: a database registers itself under its model identifier
// when constructed and leaves the registry when destroyed; GetInstance never
// creates one. The database holds its model weakly, so a model that is being
// destroyed is never handed out.

#include <AbstractModel/IAbstractModel.h>
#include <QelModel/ObjectId.h>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

namespace AbstractModelDatabase {

// The database part of a loaded object.
class ObjectBaseV1 {
public:
    virtual ~ObjectBaseV1() = default;
};

class PropertyDatabaseV1 {
public:
    explicit PropertyDatabaseV1(AbstractModel::ModelId model);
    virtual ~PropertyDatabaseV1();
    PropertyDatabaseV1(const PropertyDatabaseV1&) = delete;
    PropertyDatabaseV1& operator=(const PropertyDatabaseV1&) = delete;

    // The database of a model, or null; create is accepted and ignored.
    static PropertyDatabaseV1* GetInstance(AbstractModel::ModelId model, bool create);

    AbstractModel::ModelId GetModelId() const { return model_; }
    boost::shared_ptr<AbstractModel::IAbstractModelPrivate> GetAbstractModel() const { return abstractModel_.lock(); }
    void SetAbstractModel(const boost::shared_ptr<AbstractModel::IAbstractModelPrivate>& model) { abstractModel_ = model; }

    // The loaded object of an identifier, or null when it is offline or absent;
    // online is set to whether it was found.
    virtual ObjectBaseV1* GetOnlineObject(const AbstractModel::ObjectId& id, bool* online) const;
    // The framework object of an identifier, or empty.
    virtual boost::shared_ptr<AbstractModel::IObject> GetObject(const AbstractModel::ObjectId& id);

private:
    AbstractModel::ModelId model_;
    boost::weak_ptr<AbstractModel::IAbstractModelPrivate> abstractModel_;
};

} // namespace AbstractModelDatabase
