#pragma once

#include <AbstractModel/IAbstractModel.h>
#include <Common/URI.h>
#include <DataStorage/ProxyObject.h>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

namespace DataStorage {

// Reads and writes a model's stored objects.
class ISerializer {
public:
    virtual ~ISerializer() = default;
    virtual int GetType() const = 0;
    // Appends the stored properties of an object, in name order.
    virtual void ReadProperties(const AbstractModel::ObjectId& id, PropertyList& properties) const = 0;
};

class DataStorageSerializer : public ISerializer {
public:
    // Stand-in decision: every model has one main serializer, kept in memory;
    // type 1 is the only type. It holds its model weakly.
    static boost::shared_ptr<ISerializer> CreateMainSerializer(
        const boost::shared_ptr<AbstractModel::IAbstractModelPrivate>& model, const Common::URI& uri, int type);

    DataStorageSerializer(const boost::shared_ptr<AbstractModel::IAbstractModelPrivate>& model, int type)
        : model_(model), type_(type) {}
    int GetType() const override { return type_; }
    // Reads the model's stored objects; nothing once the model has gone.
    void ReadProperties(const AbstractModel::ObjectId& id, PropertyList& properties) const override;

private:
    boost::weak_ptr<AbstractModel::IAbstractModelPrivate> model_;
    int type_;
};

} // namespace DataStorage
