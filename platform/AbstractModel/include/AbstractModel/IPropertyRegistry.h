#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace AbstractModel {

class PropertySpecification;

// The registered properties of one object type: each has a name, an index,
// the flags intrinsic, hidden and editable, and a mark that it is to be listed.
// User properties are those that are not intrinsic. The list operations append
// to the caller's vector, in index order, and answer its size afterwards.
class IPropertyRegistry {
public:
    using IndexedNames = std::vector<std::pair<int, std::wstring>>;
    using NarrowNames = std::vector<std::string>;
    using WideNames = std::vector<std::wstring>;

    virtual ~IPropertyRegistry() = default;

    virtual void Clear() = 0;
    virtual int GetAllProperties(IndexedNames& properties) const = 0;
    virtual int GetAllProperties(NarrowNames& names) const = 0;
    virtual int GetAllProperties(WideNames& names) const = 0;
    virtual int GetEditableIntrinsicProperties(IndexedNames& properties) const = 0;
    // Intrinsic properties that are not hidden.
    virtual int GetIntrinsicProperties(IndexedNames& properties) const = 0;
    virtual int GetIntrinsicProperties(NarrowNames& names) const = 0;
    virtual int GetIntrinsicProperties(WideNames& names) const = 0;
    // User properties, hidden or not.
    virtual int GetAllUserProperties(IndexedNames& properties) const = 0;
    virtual int GetAllUserProperties(NarrowNames& names) const = 0;
    virtual int GetAllUserProperties(WideNames& names) const = 0;
    // User properties that are not hidden.
    virtual int GetUserProperties(IndexedNames& properties) const = 0;
    virtual int GetReadOnlyUserProperties(IndexedNames& properties) const = 0;
    virtual int GetEditableUserProperties(IndexedNames& properties) const = 0;
    virtual int GetUserPropertyNames(NarrowNames& names) const = 0;
    virtual int GetUserPropertyNames(WideNames& names) const = 0;
    virtual int GetListedUserProperties(IndexedNames& properties) const = 0;
    virtual int GetListedReadOnlyUserProperties(IndexedNames& properties) const = 0;
    virtual int GetListedEditableUserProperties(IndexedNames& properties) const = 0;
    virtual int GetListedUserPropertyNames(NarrowNames& names) const = 0;
    virtual int GetListedUserPropertyNames(WideNames& names) const = 0;
    // -1 when the name is not registered.
    virtual int GetRegisteredPropertyIndex(const std::wstring& name) const = 0;
    // False, leaving registeredName as it was, when the name is not registered.
    virtual bool GetRegisteredPropertyName(const std::wstring& name, std::wstring& registeredName) const = 0;
    virtual bool HasIntrinsicProperties() const = 0;
    virtual bool HasUserProperties() const = 0;
    virtual bool HasListedUserProperties() const = 0;
    // The name registered under index.
    virtual bool QueryStringMap(int index, std::wstring& name) const = 0;
    virtual bool RegisterPropertyName(const std::wstring& name, std::wstring& registeredName, bool& added) = 0;
    virtual bool RenameProperty(const std::wstring& oldName, const std::wstring& newName, bool replace) = 0;
    virtual void SetPropertyListed(const std::wstring& name, bool listed) = 0;
    virtual bool SetRegisteredPropertyIndex(const std::wstring& name, int index) = 0;
    virtual bool UnregisterPropertyName(const std::wstring& name) = 0;
    virtual void Write(std::wostream& stream) const = 0;
    virtual bool RegisterProperty(const PropertySpecification& propertySpec, int& index, bool& added) = 0;
    virtual bool SetRegisteredProperty(const PropertySpecification& propertySpec, int index) = 0;
};

} // namespace AbstractModel
