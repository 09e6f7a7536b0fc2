#pragma once
// A document object of the host: a typed document with a path and named
// properties.

#include <Common/URI.h>

#include <boost/any.hpp>

#include <map>
#include <string>

namespace Persistence {

class IDataObject {
public:
    virtual ~IDataObject() = default;
    virtual std::wstring GetType() const = 0;
    virtual std::wstring GetPath() const = 0;
    virtual void SetPath(const Common::URI& path, const Common::URI* secondPath = nullptr) = 0;
    // The named value, empty when there is none.
    virtual boost::any GetProperty(const std::wstring& name) const = 0;
    virtual void SetProperty(const std::wstring& name, const boost::any& value) = 0;
    virtual void DeleteProperty(const std::wstring& name) = 0;
};

class DataObject : public IDataObject {
public:
    explicit DataObject(const std::wstring& type) : type_(type) {}

    std::wstring GetType() const override { return type_; }
    std::wstring GetPath() const override { return path_; }
    void SetPath(const Common::URI& path, const Common::URI* = nullptr) override { path_ = path.GetPath(); }
    boost::any GetProperty(const std::wstring& name) const override;
    void SetProperty(const std::wstring& name, const boost::any& value) override { properties_[name] = value; }
    void DeleteProperty(const std::wstring& name) override { properties_.erase(name); }

private:
    std::wstring type_;
    std::wstring path_;
    std::map<std::wstring, boost::any> properties_;
};

} // namespace Persistence
