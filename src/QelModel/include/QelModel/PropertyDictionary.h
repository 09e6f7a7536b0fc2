#pragma once

#include <QelModel/Export.h>

#include <AbstractModel/IAbstractModel.h>
#include <AbstractModel/IPropertyDictionary.h>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

namespace QelModel {

class PropertyDictionaryStorage;

// A model's property dictionary. It registers the intrinsic properties when it
// is made and forwards every operation to its storage, which copies share.
class QELMODEL_EXPORT PropertyDictionary : public ::AbstractModel::IPropertyDictionary,
                                           public boost::enable_shared_from_this<PropertyDictionary> {
public:
    explicit PropertyDictionary(const boost::shared_ptr<::AbstractModel::IAbstractModel>& model);
    PropertyDictionary(const PropertyDictionary& other);
    PropertyDictionary& operator=(const PropertyDictionary& other);
    ~PropertyDictionary() override;

    void Clear() override;
    int GetRegisteredObjectTypeIndex(const std::wstring& objectType) const override;
    int GetRegisteredPropertyIndex(const std::wstring& objectType, const std::wstring& propertyName) const override;
    // registeredName is emptied first, also when the answer is false.
    bool GetRegisteredPropertyName(const std::wstring& objectType, const std::wstring& propertyName,
                                   std::wstring& registeredName) const override;
    // registeredName is emptied first, also when the answer is false.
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
    boost::shared_ptr<::AbstractModel::IPropertyRegistry> GetPropertyRegistry(const std::wstring& objectType) override;

protected:
    // Registers the intrinsic properties again.
    void Initialize();

private:
    // Kept for the dictionary's lifetime; no operation reads it.
    boost::weak_ptr<::AbstractModel::IAbstractModel> model_;
    boost::shared_ptr<PropertyDictionaryStorage> storage_;
};

} // namespace QelModel
