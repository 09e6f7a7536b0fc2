#pragma once
// A registry of property names per object type, made on the type's first
// write, and the index of each object type.

#include "PropertyDictionaryTable.h"

#include <AbstractModel/IPropertyDictionary.h>
#include <DataStorage/StringMap.h>

#include <boost/shared_ptr.hpp>

#include <map>

namespace QelModel {

class PropertyDictionaryStorage : public ::AbstractModel::IPropertyDictionary {
public:
    // Empties every registry and forgets every type index; the registries stay
    // and are handed out again without registering their types anew.
    void Clear() override;
    int GetRegisteredObjectTypeIndex(const std::wstring& objectType) const override;
    int GetRegisteredPropertyIndex(const std::wstring& objectType, const std::wstring& propertyName) const override;
    bool GetRegisteredPropertyName(const std::wstring& objectType, const std::wstring& propertyName,
                                   std::wstring& registeredName) const override;
    bool RegisterPropertyName(const std::wstring& objectType, const std::wstring& propertyName,
                              std::wstring& registeredName, bool& added) override;
    bool RenameProperty(const std::wstring& objectType, const std::wstring& oldName, const std::wstring& newName,
                        bool replace) override;
    bool SetRegisteredPropertyIndex(const std::wstring& objectType, const std::wstring& propertyName,
                                    int index) override;
    bool UnregisterPropertyName(const std::wstring& objectType, const std::wstring& propertyName) override;
    bool RegisterProperty(const std::wstring& objectType, const ::AbstractModel::PropertySpecification& propertySpec,
                          int& index, bool& added) override;
    bool SetRegisteredProperty(const std::wstring& objectType,
                               const ::AbstractModel::PropertySpecification& propertySpec, int index) override;
    // Empty when the type cannot be registered.
    boost::shared_ptr<::AbstractModel::IPropertyRegistry> GetPropertyRegistry(const std::wstring& objectType) override;

    // Registers the intrinsic properties of the Molecule type, and of the
    // Conformation type while conformations are served offline.
    virtual void Initialize();
    // The registry of the type; never creates one.
    virtual boost::shared_ptr<PropertyDictionaryTable> FindPropertyRegistry(const std::wstring& objectType) const;

private:
    // Runs write on the type's registry, made when missing; false without one.
    template <class Write>
    bool WriteRegistry(const std::wstring& objectType, Write write);

    std::map<std::wstring, boost::shared_ptr<PropertyDictionaryTable>> registries_;
    DataStorage::StringMap objectTypes_;
};

} // namespace QelModel
