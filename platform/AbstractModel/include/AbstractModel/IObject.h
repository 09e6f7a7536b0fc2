#pragma once

#include <QelModel/ObjectId.h>

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace AbstractModel {

class IAbstractModel;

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
    virtual boost::any GetProperty(const std::wstring& name) const = 0;
    virtual int SetProperty(const std::wstring& name, const boost::any& value) = 0;
    virtual int SetPropertyWithFlags(const std::wstring& name, const boost::any& value, unsigned int flags) = 0;
    virtual int RemoveProperty(const std::wstring& name) = 0;
};

} // namespace AbstractModel
