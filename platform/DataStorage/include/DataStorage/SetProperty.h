#pragma once
// Writes one property to many objects of a model in one batch.
//
// Stand-in decisions: the batch is all or nothing. It is refused (false, nothing
// written) without a model, without the model's data storage manager, for an
// empty type name, property name or value, for an empty list, and when any
// identifier is not an object of the model, loaded or stored, whose type name
// (the model's GetTypeFromId) is the one given. Otherwise the value goes into
// each object's stored record, made when the object has none (a loaded object
// stays loaded). With intrinsic the property is stored with flag 1
// (intrinsic), otherwise with none. Notify is carried, not interpreted: the
// stand-in data storage announces no property changes.

#include <AbstractModel/IAbstractModel.h>
#include <QelModel/ObjectIdVector.h>

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace DataStorage {

class SetProperty {
public:
    static bool BatchSet(const boost::shared_ptr<AbstractModel::IAbstractModel>& model,
                         const Common::VectorInterface<AbstractModel::ObjectId>& ids, const std::wstring& typeName,
                         const std::wstring& propertyName, const boost::any& value, bool notify, bool intrinsic);
};

} // namespace DataStorage
