#pragma once
// A document object of the host: a typed document with a path and named
// properties.

#include <Common/URI.h>

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

#include <map>
#include <string>

namespace AbstractModel {
class IAbstractModel;
}

namespace Persistence {

// The operations are declared in the host's slot order; the host's other
// operations (names, format types, save callbacks, modification times, the
// property database) are left out, as the module neither calls nor defines
// them.
class IDataObject {
public:
    virtual ~IDataObject() = default;
    virtual std::wstring GetPath() const = 0;
    virtual void SetPath(const Common::URI& path, const Common::URI* secondPath = nullptr) = 0;
    virtual std::wstring GetType() const = 0;
    // Whether the object can stand for a document of the type.
    virtual bool SupportsType(const std::wstring& type) const = 0;
    // The model of the object's document; with required, a missing model
    // throws Common::Exception 0x1100001.
    virtual boost::shared_ptr<AbstractModel::IAbstractModel> GetAbstractModel(bool required) const = 0;
    // The named value, empty when there is none.
    virtual boost::any GetProperty(const std::wstring& name) const = 0;
    virtual void SetProperty(const std::wstring& name, const boost::any& value) = 0;
    virtual void DeleteProperty(const std::wstring& name) = 0;
    // Whether the document can be saved now.
    virtual bool CanSaveNow() const = 0;
};

// Stand-in decisions: a plain data object supports exactly its own type, has
// no model and can always be saved.
class DataObject : public IDataObject {
public:
    explicit DataObject(const std::wstring& type) : type_(type) {}

    std::wstring GetPath() const override { return path_; }
    void SetPath(const Common::URI& path, const Common::URI* = nullptr) override { path_ = path.GetPath(); }
    std::wstring GetType() const override { return type_; }
    bool SupportsType(const std::wstring& type) const override { return type == type_; }
    boost::shared_ptr<AbstractModel::IAbstractModel> GetAbstractModel(bool required) const override;
    boost::any GetProperty(const std::wstring& name) const override;
    void SetProperty(const std::wstring& name, const boost::any& value) override { properties_[name] = value; }
    void DeleteProperty(const std::wstring& name) override { properties_.erase(name); }
    bool CanSaveNow() const override { return true; }

private:
    std::wstring type_;
    std::wstring path_;
    std::map<std::wstring, boost::any> properties_;
};

} // namespace Persistence
