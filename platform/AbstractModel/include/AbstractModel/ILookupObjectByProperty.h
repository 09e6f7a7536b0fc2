#pragma once

#include <QelModel/ObjectId.h>

#include <boost/any.hpp>

#include <string>
#include <vector>

namespace AbstractModel {

// Finds a model's objects by the value of one property.
class ILookupObjectByProperty {
public:
    virtual ~ILookupObjectByProperty() = default;
    virtual std::wstring GetPropertyName() const = 0;
    // The objects whose property holds value, in identifier order.
    virtual std::vector<ObjectId> Find(const boost::any& value) const = 0;
};

} // namespace AbstractModel
