/*
 * Keeps property names with an index and flags in one StringMap, and answers listings and lookups
 * by selecting on those flags. The listing methods differ in their Selection and container type:
 * they go through List, or through ListListed when entries can also be switched off one by one.
 * The registered name of a property is computed from its index by RegisteredPropertyName, so the
 * lookup of the index comes first. An index of -1 means that there is no such entry.
 */
#include "PropertyDictionaryTable.h"

#include <QelModel/RegisteredPropertyName.h>

#include <AbstractModel/PropertySpecification.h>
#include <Common/Strings.h>

namespace QelModel {

using DataStorage::StringMap;

// The first number holds the required flags and the second the excluded ones; with both zero,
// hidden and intrinsic entries pass too.
const PropertyDictionaryTable::Selection PropertyDictionaryTable::All{0, 0};
// Both intrinsic selections exclude hidden entries. The intrinsic properties that
// PropertyDictionaryStorage seeds are all hidden, so they show up in neither of these listings.
const PropertyDictionaryTable::Selection PropertyDictionaryTable::EditableIntrinsic{
    StringMap::Intrinsic | StringMap::Editable, StringMap::Hidden};
const PropertyDictionaryTable::Selection PropertyDictionaryTable::Intrinsic{StringMap::Intrinsic, StringMap::Hidden};
// AllUser and User differ in hidden entries: one with only the Hidden flag passes AllUser but
// fails User.
const PropertyDictionaryTable::Selection PropertyDictionaryTable::AllUser{0, StringMap::Intrinsic};
const PropertyDictionaryTable::Selection PropertyDictionaryTable::User{0, StringMap::Intrinsic | StringMap::Hidden};
// Excluding Editable here and requiring it in EditableUser splits the User selection in two
// without overlap: an entry with no flags is read-only, one with only Editable is editable.
const PropertyDictionaryTable::Selection PropertyDictionaryTable::ReadOnlyUser{
    0, StringMap::Intrinsic | StringMap::Hidden | StringMap::Editable};
const PropertyDictionaryTable::Selection PropertyDictionaryTable::EditableUser{
    StringMap::Editable, StringMap::Intrinsic | StringMap::Hidden};

template <class Names>
int PropertyDictionaryTable::List(Names& names, Selection selection) const
{
    names_.GetEntries(names, selection.required, selection.excluded);
    return int(names.size());
}

// Nothing is cleared first, and the answer is the final size: a container that holds 2 names and
// gains 3 gives 5.
template <class Names, class Convert>
int PropertyDictionaryTable::ListListed(Names& names, Selection selection, Convert convert) const
{
    // The entries are gathered with their indices, whatever names holds, because the test for
    // listing needs the index.
    IndexedNames selected;
    names_.GetEntries(selected, selection.required, selection.excluded);
    for (const auto& entry : selected)
        if (names_.IsEntryToBeListed(entry.first))
            names.push_back(convert(entry));
    return int(names.size());
}

namespace {

// These fit a selected entry to the container being filled: the whole pair, the wide text or the
// narrow text.
const auto AsPair = [](const std::pair<int, std::wstring>& entry) { return entry; };
const auto AsName = [](const std::pair<int, std::wstring>& entry) { return entry.second; };
const auto AsNarrowName = [](const std::pair<int, std::wstring>& entry) { return Common::ToSString(entry.second); };

} // namespace

void PropertyDictionaryTable::Clear() { names_.RemoveAllEntries(true); }

int PropertyDictionaryTable::GetAllProperties(IndexedNames& properties) const { return List(properties, All); }
int PropertyDictionaryTable::GetAllProperties(NarrowNames& names) const { return List(names, All); }
int PropertyDictionaryTable::GetAllProperties(WideNames& names) const { return List(names, All); }

int PropertyDictionaryTable::GetEditableIntrinsicProperties(IndexedNames& properties) const
{
    return List(properties, EditableIntrinsic);
}

int PropertyDictionaryTable::GetIntrinsicProperties(IndexedNames& properties) const { return List(properties, Intrinsic); }
int PropertyDictionaryTable::GetIntrinsicProperties(NarrowNames& names) const { return List(names, Intrinsic); }
int PropertyDictionaryTable::GetIntrinsicProperties(WideNames& names) const { return List(names, Intrinsic); }

int PropertyDictionaryTable::GetAllUserProperties(IndexedNames& properties) const { return List(properties, AllUser); }
int PropertyDictionaryTable::GetAllUserProperties(NarrowNames& names) const { return List(names, AllUser); }
int PropertyDictionaryTable::GetAllUserProperties(WideNames& names) const { return List(names, AllUser); }

int PropertyDictionaryTable::GetUserProperties(IndexedNames& properties) const { return List(properties, User); }
int PropertyDictionaryTable::GetReadOnlyUserProperties(IndexedNames& properties) const
{
    return List(properties, ReadOnlyUser);
}
int PropertyDictionaryTable::GetEditableUserProperties(IndexedNames& properties) const
{
    return List(properties, EditableUser);
}
int PropertyDictionaryTable::GetUserPropertyNames(NarrowNames& names) const { return List(names, User); }
int PropertyDictionaryTable::GetUserPropertyNames(WideNames& names) const { return List(names, User); }

int PropertyDictionaryTable::GetListedUserProperties(IndexedNames& properties) const
{
    return ListListed(properties, User, AsPair);
}
int PropertyDictionaryTable::GetListedReadOnlyUserProperties(IndexedNames& properties) const
{
    return ListListed(properties, ReadOnlyUser, AsPair);
}
int PropertyDictionaryTable::GetListedEditableUserProperties(IndexedNames& properties) const
{
    return ListListed(properties, EditableUser, AsPair);
}
int PropertyDictionaryTable::GetListedUserPropertyNames(NarrowNames& names) const
{
    return ListListed(names, User, AsNarrowName);
}
int PropertyDictionaryTable::GetListedUserPropertyNames(WideNames& names) const
{
    return ListListed(names, User, AsName);
}

// Finds an entry of any kind, hidden and intrinsic ones included.
int PropertyDictionaryTable::GetRegisteredPropertyIndex(const std::wstring& name) const
{
    return names_.FindEntry(name, All.required, All.excluded);
}

bool PropertyDictionaryTable::GetRegisteredPropertyName(const std::wstring& name, std::wstring& registeredName) const
{
    const int index = GetRegisteredPropertyIndex(name);
    // registeredName keeps its old content on this way out, so the result has to be checked before
    // the text is used.
    if (index == -1)
        return false;
    registeredName = RegisteredPropertyName(index);
    return true;
}

// Hidden entries do not count, so a table whose intrinsic entries are all hidden answers false.
bool PropertyDictionaryTable::HasIntrinsicProperties() const
{
    return names_.HasEntries(Intrinsic.required, Intrinsic.excluded);
}
bool PropertyDictionaryTable::HasUserProperties() const { return names_.HasEntries(User.required, User.excluded); }
bool PropertyDictionaryTable::HasListedUserProperties() const
{
    return names_.HasEntriesToBeListed(User.required, User.excluded);
}

// The way back from an index to the property's own name, not to its registered name.
bool PropertyDictionaryTable::QueryStringMap(int index, std::wstring& name) const
{
    return names_.GetEntryName(index, name);
}

bool PropertyDictionaryTable::RegisterPropertyName(const std::wstring& name, std::wstring& registeredName, bool& added)
{
    // A name already present in any kind of entry is reused: registering it twice gives the same
    // registered name, with added true the first time and false the second.
    if (GetRegisteredPropertyName(name, registeredName)) {
        added = false;
        return true;
    }
    // The flags stand for intrinsic, hidden and editable, so the new entry is a visible, editable
    // user property.
    const int index = names_.AddEntry(name, false, false, true);
    if (index == -1)
        return false;
    registeredName = RegisteredPropertyName(index);
    added = true;
    return true;
}

bool PropertyDictionaryTable::RenameProperty(const std::wstring& oldName, const std::wstring& newName, bool replace)
{
    return names_.RenameEntry(oldName, newName, replace);
}

void PropertyDictionaryTable::SetPropertyListed(const std::wstring& name, bool listed)
{
    names_.SetEntryToBeListed(name, listed);
}

// The caller chooses the index here. No search for the name comes first, so what happens with a
// name or index already in use is up to the map.
bool PropertyDictionaryTable::SetRegisteredPropertyIndex(const std::wstring& name, int index)
{
    return names_.AddEntry(name, index, false, false, true);
}

bool PropertyDictionaryTable::UnregisterPropertyName(const std::wstring& name) { return names_.RemoveEntry(name); }

void PropertyDictionaryTable::Write(std::wostream& stream) const { names_.Write(stream); }

bool PropertyDictionaryTable::RegisterProperty(const ::AbstractModel::PropertySpecification& propertySpec, int& index,
                                               bool& added)
{
    // Only an intrinsic entry counts as present here, unlike in RegisterPropertyName; a user
    // property of the same name goes on to AddEntry. An entry that is found keeps its flags, as
    // those of propertySpec are not compared with it.
    index = GetRegisteredIntrinsicPropertyIndex(propertySpec.GetName());
    if (index != -1) {
        added = false;
        return true;
    }
    index = names_.AddEntry(propertySpec.GetName(), propertySpec.IsIntrinsic(), propertySpec.IsHidden(),
                            propertySpec.IsEditable());
    // The caller sees -1 in index after this failure, while added stays unwritten.
    if (index == -1)
        return false;
    added = true;
    return true;
}

bool PropertyDictionaryTable::SetRegisteredProperty(const ::AbstractModel::PropertySpecification& propertySpec,
                                                    int index)
{
    return names_.AddEntry(propertySpec.GetName(), index, propertySpec.IsIntrinsic(), propertySpec.IsHidden(),
                           propertySpec.IsEditable());
}

int PropertyDictionaryTable::GetRegisteredIntrinsicPropertyIndex(const std::wstring& name) const
{
    // Hidden entries are not excluded, so this search finds the seeded intrinsic properties that
    // the Intrinsic listing leaves out.
    return names_.FindEntry(name, StringMap::Intrinsic, 0);
}

} // namespace QelModel
