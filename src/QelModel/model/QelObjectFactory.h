#pragma once
// The three object factories of a model: plain (kind 2), offline (kind 0),
// online (kind 1). Each makes proxy objects; the offline one also makes new
// stored objects.

#include <AbstractModel/IAbstractModel.h>
#include <AbstractModel/IObjectFactory.h>

#include <boost/weak_ptr.hpp>

namespace QelModel {

class QelObjectFactory : public ::AbstractModel::IObjectFactory {
public:
    QelObjectFactory(const boost::shared_ptr<::AbstractModel::IAbstractModel>& model, std::uint32_t kind)
        : model_(model), kind_(kind) {}

    // Makes nothing.
    boost::shared_ptr<DataStorage::IProxyObject> CreateObject(const std::wstring& typeName,
                                                              const ::AbstractModel::ModelId& model) override;
    // A new proxy object, neither looked up nor registered.
    boost::shared_ptr<::AbstractModel::IObject> CreateProxyObject(const ::AbstractModel::ObjectId& id) override;
    // The proxy object that the identifier's model database hands out.
    boost::shared_ptr<DataStorage::IProxyObject> FindProxyObject(const ::AbstractModel::ObjectId& id) override;

    std::uint32_t GetKind() const { return kind_; }

private:
    boost::weak_ptr<::AbstractModel::IAbstractModel> model_;
    std::uint32_t kind_;
};

class QelOfflineObjectFactory : public QelObjectFactory {
public:
    explicit QelOfflineObjectFactory(const boost::shared_ptr<::AbstractModel::IAbstractModel>& model)
        : QelObjectFactory(model, 0) {}

    // A new stored object of the named type in the model, and its proxy.
    boost::shared_ptr<DataStorage::IProxyObject> CreateObject(const std::wstring& typeName,
                                                              const ::AbstractModel::ModelId& model) override;
};

class QelOnlineObjectFactory : public QelObjectFactory {
public:
    explicit QelOnlineObjectFactory(const boost::shared_ptr<::AbstractModel::IAbstractModel>& model)
        : QelObjectFactory(model, 1) {}

    // Makes nothing: loaded objects are made by the molecular library.
    boost::shared_ptr<DataStorage::IProxyObject> CreateObject(const std::wstring& typeName,
                                                              const ::AbstractModel::ModelId& model) override;
};

} // namespace QelModel
