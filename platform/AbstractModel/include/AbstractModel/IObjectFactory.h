#pragma once

#include <QelModel/ObjectId.h>

#include <boost/shared_ptr.hpp>

#include <string>

namespace DataStorage {
class IProxyObject;
}

namespace AbstractModel {

class IObject;

// Makes a model's proxy objects and, for the offline kind, new stored objects.
class IObjectFactory {
public:
    virtual ~IObjectFactory() = default;
    virtual boost::shared_ptr<DataStorage::IProxyObject> CreateObject(const std::wstring& typeName, const ModelId& model) = 0;
    virtual boost::shared_ptr<IObject> CreateProxyObject(const ObjectId& id) = 0;
    virtual boost::shared_ptr<DataStorage::IProxyObject> FindProxyObject(const ObjectId& id) = 0;
};

} // namespace AbstractModel
