#pragma once

#include <QelModel/ObjectId.h>

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace AbstractModel {

class IAbstractModel;

// The outcome of a property read: above 0 means that the value was found.
enum QueryStatus : int { QueryNotFound = 0, QueryFound = 1 };
// The outcome of a property write: above 0 means that the value was assigned.
enum AssignmentStatus : int { AssignmentFailed = 0, AssignmentDone = 1 };
// The flags that a property is set with; the framework interprets them, its
// clients pass them on.
using PropertyFlags = unsigned int;

// One object of a model as the framework's clients see it. A status result
// above 0 means success.
class IObject {
public:
    virtual ~IObject() = default;

    virtual ObjectId GetId() const = 0;
    // The object's model; empty when it has gone (with required false).
    virtual boost::shared_ptr<IAbstractModel> GetModel(bool required) const = 0;
    virtual std::wstring GetType() const = 0;
    virtual std::wstring GetName() const = 0;
    virtual int SetName(const std::wstring& name) = 0;
    virtual bool IsActive() const = 0;
    virtual bool IsOnline() const = 0;
    virtual bool IsSelected() const = 0;
    virtual bool IsSelectable() const = 0;
    virtual bool IsVisible() const = 0;
    virtual bool IsVisibilityLocked() const = 0;
    // Fills value and answers QueryFound when the object has the property;
    // leaves value unchanged and answers QueryNotFound otherwise.
    virtual QueryStatus GetProperty(const std::wstring& name, boost::any& value) const = 0;
    virtual int SetProperty(const std::wstring& name, const boost::any& value) = 0;
    // Sets the property with its flags. notify asks that the change be
    // announced to the model's observers (stand-in decision: the stand-in
    // data storage announces no property changes, so it is carried, not
    // interpreted).
    virtual AssignmentStatus SetPropertyWithFlags(const std::wstring& name, const boost::any& value,
                                                  PropertyFlags flags, bool notify) = 0;
    virtual int RemoveProperty(const std::wstring& name) = 0;
};

} // namespace AbstractModel
