/*
 * Gives a string map the interface of a property registry: names go in with an index and the
 * intrinsic, hidden and editable flags, and come out through single lookups or through listings
 * filtered by those flags. The listings fill a container of the caller's and answer its size. All
 * methods work on names_, so a change is visible to the next query.
 */
#pragma once
// The registered properties of one object type, kept in one string map.

#include <AbstractModel/IPropertyRegistry.h>
#include <DataStorage/StringMap.h>

#include <cstdint>

namespace QelModel {

// PropertyDictionaryStorage makes one table per object type and hands it out as a shared pointer,
// so a caller can hold a table beyond a single call.
class PropertyDictionaryTable : public ::AbstractModel::IPropertyRegistry {
public:
    void Clear() override;
    // The overloads differ in what they store: IndexedNames takes the index with the name, the
    // other two take the text alone.
    int GetAllProperties(IndexedNames& properties) const override;
    int GetAllProperties(NarrowNames& names) const override;
    int GetAllProperties(WideNames& names) const override;
    int GetEditableIntrinsicProperties(IndexedNames& properties) const override;
    int GetIntrinsicProperties(IndexedNames& properties) const override;
    int GetIntrinsicProperties(NarrowNames& names) const override;
    int GetIntrinsicProperties(WideNames& names) const override;
    // A user property is one without the intrinsic flag; the All forms add the hidden ones.
    int GetAllUserProperties(IndexedNames& properties) const override;
    int GetAllUserProperties(NarrowNames& names) const override;
    int GetAllUserProperties(WideNames& names) const override;
    int GetUserProperties(IndexedNames& properties) const override;
    int GetReadOnlyUserProperties(IndexedNames& properties) const override;
    int GetEditableUserProperties(IndexedNames& properties) const override;
    int GetUserPropertyNames(NarrowNames& names) const override;
    int GetUserPropertyNames(WideNames& names) const override;
    // The Listed forms apply a further switch per entry, which SetPropertyListed sets, on top of
    // the flags.
    int GetListedUserProperties(IndexedNames& properties) const override;
    int GetListedReadOnlyUserProperties(IndexedNames& properties) const override;
    int GetListedEditableUserProperties(IndexedNames& properties) const override;
    int GetListedUserPropertyNames(NarrowNames& names) const override;
    int GetListedUserPropertyNames(WideNames& names) const override;
    int GetRegisteredPropertyIndex(const std::wstring& name) const override;
    bool GetRegisteredPropertyName(const std::wstring& name, std::wstring& registeredName) const override;
    bool HasIntrinsicProperties() const override;
    bool HasUserProperties() const override;
    bool HasListedUserProperties() const override;
    bool QueryStringMap(int index, std::wstring& name) const override;
    bool RegisterPropertyName(const std::wstring& name, std::wstring& registeredName, bool& added) override;
    bool RenameProperty(const std::wstring& oldName, const std::wstring& newName, bool replace) override;
    void SetPropertyListed(const std::wstring& name, bool listed) override;
    // The Set forms take the index from the caller, while the Register forms let the map choose
    // it.
    bool SetRegisteredPropertyIndex(const std::wstring& name, int index) override;
    bool UnregisterPropertyName(const std::wstring& name) override;
    void Write(std::wostream& stream) const override;
    bool RegisterProperty(const ::AbstractModel::PropertySpecification& propertySpec, int& index, bool& added) override;
    bool SetRegisteredProperty(const ::AbstractModel::PropertySpecification& propertySpec, int index) override;

    // The index of name among the intrinsic properties; -1 when it is not one.
    virtual int GetRegisteredIntrinsicPropertyIndex(const std::wstring& name) const;

private:
    // A pair of flag sets: the flags an entry must have, and those it must not.
    struct Selection {
        // Zero requires nothing, which leaves the choice to the excluded flags.
        std::uint32_t required;
        // With Intrinsic and Hidden here and nothing required, an entry passes when it has neither
        // of the two.
        std::uint32_t excluded;
    };

    // Both templates are defined in the source file, so only code there can instantiate them.
    template <class Names>
    int List(Names& names, Selection selection) const;
    // Appends the listed entries of the selection, each turned by convert.
    template <class Names, class Convert>
    int ListListed(Names& names, Selection selection, Convert convert) const;

    // Shared by all tables, since a selection names flags and no entries.
    static const Selection All, EditableIntrinsic, Intrinsic, AllUser, User, ReadOnlyUser, EditableUser;

    DataStorage::StringMap names_;
};

} // namespace QelModel
