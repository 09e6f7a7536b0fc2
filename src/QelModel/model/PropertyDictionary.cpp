/*
 * Puts a front on PropertyDictionaryStorage: each query or change is forwarded with the object
 * type as its key, and the storage's answer goes back unchanged. The constructor fills the new
 * storage with the intrinsic properties, so these have their indices before a caller can register
 * a name. Queries leave an unknown object type unknown, while changes create its registry.
 */
#include <QelModel/PropertyDictionary.h>

#include "PropertyDictionaryStorage.h"

namespace QelModel {

PropertyDictionary::PropertyDictionary(const boost::shared_ptr<::AbstractModel::IAbstractModel>& model)
    : model_(model), storage_(new PropertyDictionaryStorage)
{
    storage_->Initialize();
}

// The copy shares the model and the storage; enable_shared_from_this does not
// copy its reference.
PropertyDictionary::PropertyDictionary(const PropertyDictionary& other) = default;
PropertyDictionary& PropertyDictionary::operator=(const PropertyDictionary& other) = default;
PropertyDictionary::~PropertyDictionary() = default;

// Serves to put the intrinsic properties back after Clear, which removes them along with the
// registered names.
void PropertyDictionary::Initialize() { storage_->Initialize(); }

void PropertyDictionary::Clear() { storage_->Clear(); }

int PropertyDictionary::GetRegisteredObjectTypeIndex(const std::wstring& objectType) const
{
    return storage_->GetRegisteredObjectTypeIndex(objectType);
}

// Answers -1 for an unknown object type as well as for a name that its registry does not hold.
int PropertyDictionary::GetRegisteredPropertyIndex(const std::wstring& objectType,
                                                   const std::wstring& propertyName) const
{
    return storage_->GetRegisteredPropertyIndex(objectType, propertyName);
}

bool PropertyDictionary::GetRegisteredPropertyName(const std::wstring& objectType, const std::wstring& propertyName,
                                                   std::wstring& registeredName) const
{
    // The storage does not touch the text when the type or the name is not found, so clearing it
    // here keeps an old value from being taken for a result.
    registeredName.clear();
    return storage_->GetRegisteredPropertyName(objectType, propertyName, registeredName);
}

bool PropertyDictionary::RegisterPropertyName(const std::wstring& objectType, const std::wstring& propertyName,
                                              std::wstring& registeredName, bool& added)
{
    registeredName.clear();
    return storage_->RegisterPropertyName(objectType, propertyName, registeredName, added);
}

// This takes the writing path, so a call for an unknown type creates that type's registry even
// when the rename itself fails.
bool PropertyDictionary::RenameProperty(const std::wstring& objectType, const std::wstring& oldName,
                                        const std::wstring& newName, bool replace)
{
    return storage_->RenameProperty(objectType, oldName, newName, replace);
}

bool PropertyDictionary::SetRegisteredPropertyIndex(const std::wstring& objectType, const std::wstring& propertyName,
                                                    int index)
{
    return storage_->SetRegisteredPropertyIndex(objectType, propertyName, index);
}

bool PropertyDictionary::UnregisterPropertyName(const std::wstring& objectType, const std::wstring& propertyName)
{
    return storage_->UnregisterPropertyName(objectType, propertyName);
}

// added is written only when the call succeeds, so it has no meaning after a false result.
bool PropertyDictionary::RegisterProperty(const std::wstring& objectType,
                                          const ::AbstractModel::PropertySpecification& propertySpec, int& index,
                                          bool& added)
{
    return storage_->RegisterProperty(objectType, propertySpec, index, added);
}

bool PropertyDictionary::SetRegisteredProperty(const std::wstring& objectType,
                                               const ::AbstractModel::PropertySpecification& propertySpec, int index)
{
    return storage_->SetRegisteredProperty(objectType, propertySpec, index);
}

// Hands out the registry that the storage itself uses, so changes made through the pointer show up
// in later calls on this dictionary.
boost::shared_ptr<::AbstractModel::IPropertyRegistry> PropertyDictionary::GetPropertyRegistry(const std::wstring& objectType)
{
    return storage_->GetPropertyRegistry(objectType);
}

} // namespace QelModel
