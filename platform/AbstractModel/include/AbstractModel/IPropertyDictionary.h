#pragma once

#include <AbstractModel/IPropertyRegistry.h>

#include <boost/shared_ptr.hpp>

#include <string>

namespace AbstractModel {

// A model's registered property names, one registry per object type; each
// type has an index of its own. Answers -1 or false for what is not registered.
class IPropertyDictionary {
public:
    virtual ~IPropertyDictionary() = default;

    virtual void Clear() = 0;
    virtual int GetRegisteredObjectTypeIndex(const std::wstring& objectType) const = 0;
    virtual int GetRegisteredPropertyIndex(const std::wstring& objectType, const std::wstring& propertyName) const = 0;
    virtual bool GetRegisteredPropertyName(const std::wstring& objectType, const std::wstring& propertyName,
                                           std::wstring& registeredName) const = 0;
    virtual bool RegisterPropertyName(const std::wstring& objectType, const std::wstring& propertyName,
                                      std::wstring& registeredName, bool& added) = 0;
    virtual bool RenameProperty(const std::wstring& objectType, const std::wstring& oldName,
                                const std::wstring& newName, bool replace) = 0;
    virtual bool SetRegisteredPropertyIndex(const std::wstring& objectType, const std::wstring& propertyName,
                                            int index) = 0;
    virtual bool UnregisterPropertyName(const std::wstring& objectType, const std::wstring& propertyName) = 0;
    virtual bool RegisterProperty(const std::wstring& objectType, const PropertySpecification& propertySpec,
                                  int& index, bool& added) = 0;
    virtual bool SetRegisteredProperty(const std::wstring& objectType, const PropertySpecification& propertySpec,
                                       int index) = 0;
    // The registry of the type, created when it is missing.
    virtual boost::shared_ptr<IPropertyRegistry> GetPropertyRegistry(const std::wstring& objectType) = 0;
};

} // namespace AbstractModel
