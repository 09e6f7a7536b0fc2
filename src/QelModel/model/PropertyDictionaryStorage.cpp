/*
 * Keeps one PropertyDictionaryTable per object type and routes each call to the table of the type
 * it names. Reads go through FindPropertyRegistry, which creates nothing; writes go through
 * WriteRegistry to GetPropertyRegistry, which records a new type in objectTypes_ and then adds its
 * table to registries_. Initialize uses the same path to seed the Molecule and Conformation tables
 * with properties at fixed indices.
 */
#include "PropertyDictionaryStorage.h"

#include "ModelLookups.h"

#include <AbstractModel/PropertySpecification.h>
#include <Common/OfflineConformation.h>

#include <boost/make_shared.hpp>

#include <cstdint>

namespace QelModel {
namespace {

// These are string identifiers: WStringFromId turns them into the texts that key the registries,
// so a caller reaches the same table only with the same loaded text.
constexpr std::uint32_t MoleculeType = 0x1100004;
constexpr std::uint32_t ConformationType = 0x1100005;

// An intrinsic property: the string identifier of its name and its flags.
struct IntrinsicProperty {
    // Kept as a number and turned into text only at registration, so the tables below need no
    // string loader when they are set up.
    std::uint32_t name;
    // A row without this flag counts as a user property in the listings. The number of atoms, with
    // false, true, false, is thus in GetAllUserProperties but not in GetUserProperties, which
    // leaves hidden entries out.
    bool intrinsic;
    bool hidden;
    bool editable;
};

// In order of their indices, from 1.
const IntrinsicProperty MoleculeProperties[] = {
    {0x110000A, true, true, false},  // name
    {0x1100002, true, true, true},   // selection
    {0x1100003, true, true, false},  // visibility
    {0x1100019, true, true, false},  // visibility lock
    {0x1100018, true, true, false},  // colour
    {0x110000B, false, true, false}, // number of atoms
    {0x110000C, false, true, false}, // molecular composition
    {0x110000D, false, true, false}, // molecular formula
    {0x110000E, false, true, false}, // molecular volume
    {0x110000F, false, true, false}, // molecular weight
    {0x1100010, false, true, false}, // exact molecular weight
    {0x110001D, false, true, false}, // net formal charge
    {0x110001E, false, true, false}, // net partial charge
    {0x110001F, true, true, false},  // active
    {0x1100017, true, true, false},  // tagged
};
// The same first three rows as for molecules, so name, selection and visibility have the indices
// 1, 2 and 3 in both types.
const IntrinsicProperty ConformationProperties[] = {
    {0x110000A, true, true, false},
    {0x1100002, true, true, true},
    {0x1100003, true, true, false},
};

// The position in the array gives the index: for molecules, name gets 1, selection 2 and tagged,
// the last of the rows, 15. Inserting or moving a row shifts the indices behind it, and with them
// the registered names derived from those indices, so a new row belongs at the end.
template <class Properties>
void RegisterInOrder(const boost::shared_ptr<::AbstractModel::IPropertyRegistry>& registry,
                     const Properties& properties)
{
    // GetPropertyRegistry gives an empty pointer when the type could not be added, and then there
    // is nothing to fill.
    if (!registry)
        return;
    int index = 0;
    for (const IntrinsicProperty& property : properties)
        registry->SetRegisteredProperty(::AbstractModel::PropertySpecification(WStringFromId(property.name),
                                                                               property.intrinsic, property.hidden,
                                                                               property.editable),
                                        ++index);
}

} // namespace

// A false result can mean that there is no registry or that write itself failed. In the first case
// write does not run, so the outputs its lambda refers to keep their old values.
template <class Write>
bool PropertyDictionaryStorage::WriteRegistry(const std::wstring& objectType, Write write)
{
    auto registry = GetPropertyRegistry(objectType);
    return registry && write(*registry);
}

void PropertyDictionaryStorage::Clear()
{
    // The tables are emptied in place, so pointers handed out earlier by GetPropertyRegistry still
    // refer to the tables in use here.
    for (const auto& entry : registries_)
        entry.second->Clear();
    objectTypes_.RemoveAllEntries(true);
}

int PropertyDictionaryStorage::GetRegisteredObjectTypeIndex(const std::wstring& objectType) const
{
    // The two zeros neither require nor exclude a flag, so the name alone decides.
    return objectTypes_.FindEntry(objectType, 0, 0);
}

int PropertyDictionaryStorage::GetRegisteredPropertyIndex(const std::wstring& objectType,
                                                          const std::wstring& propertyName) const
{
    // Looking the table up without creating it means that a query about an unknown type does not
    // register that type.
    auto registry = FindPropertyRegistry(objectType);
    return registry ? registry->GetRegisteredPropertyIndex(propertyName) : -1;
}

bool PropertyDictionaryStorage::GetRegisteredPropertyName(const std::wstring& objectType,
                                                          const std::wstring& propertyName,
                                                          std::wstring& registeredName) const
{
    auto registry = FindPropertyRegistry(objectType);
    return registry && registry->GetRegisteredPropertyName(propertyName, registeredName);
}

bool PropertyDictionaryStorage::RegisterPropertyName(const std::wstring& objectType, const std::wstring& propertyName,
                                                     std::wstring& registeredName, bool& added)
{
    // The lambda may capture the outputs by reference because WriteRegistry runs it before
    // returning and does not keep it.
    return WriteRegistry(objectType, [&](auto& registry) {
        return registry.RegisterPropertyName(propertyName, registeredName, added);
    });
}

bool PropertyDictionaryStorage::RenameProperty(const std::wstring& objectType, const std::wstring& oldName,
                                               const std::wstring& newName, bool replace)
{
    return WriteRegistry(objectType, [&](auto& registry) { return registry.RenameProperty(oldName, newName, replace); });
}

bool PropertyDictionaryStorage::SetRegisteredPropertyIndex(const std::wstring& objectType,
                                                           const std::wstring& propertyName, int index)
{
    return WriteRegistry(objectType,
                         [&](auto& registry) { return registry.SetRegisteredPropertyIndex(propertyName, index); });
}

bool PropertyDictionaryStorage::UnregisterPropertyName(const std::wstring& objectType, const std::wstring& propertyName)
{
    return WriteRegistry(objectType, [&](auto& registry) { return registry.UnregisterPropertyName(propertyName); });
}

bool PropertyDictionaryStorage::RegisterProperty(const std::wstring& objectType,
                                                 const ::AbstractModel::PropertySpecification& propertySpec,
                                                 int& index, bool& added)
{
    return WriteRegistry(objectType,
                         [&](auto& registry) { return registry.RegisterProperty(propertySpec, index, added); });
}

bool PropertyDictionaryStorage::SetRegisteredProperty(const std::wstring& objectType,
                                                      const ::AbstractModel::PropertySpecification& propertySpec,
                                                      int index)
{
    return WriteRegistry(objectType,
                         [&](auto& registry) { return registry.SetRegisteredProperty(propertySpec, index); });
}

boost::shared_ptr<::AbstractModel::IPropertyRegistry>
PropertyDictionaryStorage::GetPropertyRegistry(const std::wstring& objectType)
{
    // A type that has a table returns here, so AddEntry below runs only for types without one.
    if (auto found = registries_.find(objectType); found != registries_.end())
        return found->second;
    // The type is recorded before its table is made. On -1 nothing enters registries_, so a later
    // call for the same type tries again.
    if (objectTypes_.AddEntry(objectType, false, false, true) == -1)
        return {};
    auto registry = boost::make_shared<PropertyDictionaryTable>();
    registries_.emplace(objectType, registry);
    return registry;
}

// Asking for a registry is what creates its type, so on a new storage Molecule enters objectTypes_
// first and Conformation second.
void PropertyDictionaryStorage::Initialize()
{
    RegisterInOrder(GetPropertyRegistry(WStringFromId(MoleculeType)), MoleculeProperties);
    // The Conformation type and its registry exist even while conformations
    // are not served offline.
    auto conformations = GetPropertyRegistry(WStringFromId(ConformationType));
    // The setting is read when Initialize runs; a later change does not alter tables that are
    // already filled.
    if (Common::UseOfflineConformation())
        RegisterInOrder(conformations, ConformationProperties);
}

boost::shared_ptr<PropertyDictionaryTable>
PropertyDictionaryStorage::FindPropertyRegistry(const std::wstring& objectType) const
{
    auto found = registries_.find(objectType);
    return found == registries_.end() ? boost::shared_ptr<PropertyDictionaryTable>() : found->second;
}

} // namespace QelModel
