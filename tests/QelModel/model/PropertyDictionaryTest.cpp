/*
 * Tests the dictionary that gives each object type a property registry, in which a property has an
 * index and the marks intrinsic, hidden, editable and listed. The first tests cover what
 * construction registers; the next ones register, rename, move, remove and clear entries through
 * the dictionary. The last two work on a registry directly, with one entry for each combination of
 * marks. Registries are shared objects: one obtained earlier shows later changes, and copies of a
 * dictionary see each other's. The offline-conformation switch is global and takes effect at
 * construction, so tests set it around that moment and put it back.
 */
#include "ModelFixture.h"

#include <QelModel/PropertyDictionary.h>

#include <AbstractModel/PropertySpecification.h>
#include <Common/OfflineConformation.h>
#include <Common/Strings.h>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

using AbstractModel::IPropertyRegistry;
using AbstractModel::PropertySpecification;
using QelModel::PropertyDictionary;

const std::wstring Molecule = L"Molecule";
const std::wstring Conformation = L"Conformation";

PropertyDictionary MakeDictionary()
{
    // The model pointer is empty: the operations tested here work without a model.
    return PropertyDictionary(boost::shared_ptr<AbstractModel::IAbstractModel>());
}

PropertyDictionary MakeDictionaryWithOfflineConformations(bool on)
{
    Common::Testing::SetUseOfflineConformation(on);
    // The dictionary has to be built between the two switch calls. It keeps the mode it was built
    // in, so turning the switch off before returning does not change it and leaves other tests
    // unaffected.
    PropertyDictionary dictionary = MakeDictionary();
    Common::Testing::SetUseOfflineConformation(false);
    return dictionary;
}

std::wstring Written(const IPropertyRegistry& registry)
{
    // Comparing the written text checks index, marks, name and order of all entries at once.
    std::wostringstream text;
    registry.Write(text);
    return text.str();
}

struct Registration {
    const wchar_t* name;
    int flags; // 1 intrinsic, 2 hidden, 4 editable
};

// One line per entry, as the string map writes them: index, flags, listing
// mark and name; the indices count from 1.
std::wstring Lines(std::initializer_list<Registration> registrations)
{
    // The first entry {"Name", 3} becomes 1, 3, 0 and Name, separated by tabs. The listing mark is
    // fixed at 0 and the indices have no gaps, so this describes just registries that were filled
    // in sequence and have nothing listed.
    std::wostringstream text;
    int index = 0;
    for (const auto& registration : registrations)
        text << ++index << L'\t' << registration.flags << L'\t' << 0 << L'\t' << registration.name << L'\n';
    return text.str();
}

TEST(PropertyDictionary, RegistersTheMoleculeIntrinsicsAtConstruction)
{
    PropertyDictionary dictionary = MakeDictionary();
    // -1 is the answer for a type without an index, so anything else means that the type is
    // registered.
    EXPECT_NE(dictionary.GetRegisteredObjectTypeIndex(Molecule), -1);
    auto registry = dictionary.GetPropertyRegistry(Molecule);
    ASSERT_TRUE(registry);
    // The order is part of the contract, since a property's position becomes its index. Flags of 3
    // mean intrinsic and hidden, and 7 adds editable. The calculated ones have 2: hidden but not
    // intrinsic, which makes them user properties.
    EXPECT_EQ(Written(*registry), Lines({
                                      {L"Name", 3},
                                      {L"Selected", 7},
                                      {L"Visible", 3},
                                      {L"Visibility Locked", 3},
                                      {L"Color", 3},
                                      {L"Number of Atoms", 2},
                                      {L"Molecular Composition", 2},
                                      {L"Molecular Formula", 2},
                                      {L"Molecular Volume", 2},
                                      {L"Molecular Weight", 2},
                                      {L"Exact Mol. Weight", 2},
                                      {L"Net Formal Charge", 2},
                                      {L"Net Partial Charge", 2},
                                      {L"Active", 3},
                                      {L"Tagged", 3},
                                  }));
    // The calculated properties are hidden user properties: never listed.
    IPropertyRegistry::IndexedNames listed;
    EXPECT_EQ(registry->GetListedUserProperties(listed), 0);

    std::wstring registeredName;
    EXPECT_TRUE(dictionary.GetRegisteredPropertyName(Molecule, L"Name", registeredName));
    // A registered name is the letter C followed by the index: Name is first and gets C1, Tagged
    // is fifteenth and gets C15.
    EXPECT_EQ(registeredName, L"C1");
    EXPECT_TRUE(dictionary.GetRegisteredPropertyName(Molecule, L"Tagged", registeredName));
    EXPECT_EQ(registeredName, L"C15");
}

TEST(PropertyDictionary, RegistersConformationIntrinsicsOnlyInOfflineConformationMode)
{
    PropertyDictionary off = MakeDictionaryWithOfflineConformations(false);
    // The type itself is registered in both modes; with the mode off its registry exists but is
    // empty.
    EXPECT_NE(off.GetRegisteredObjectTypeIndex(Conformation), -1);
    EXPECT_EQ(Written(*off.GetPropertyRegistry(Conformation)), L"");

    PropertyDictionary on = MakeDictionaryWithOfflineConformations(true);
    EXPECT_EQ(Written(*on.GetPropertyRegistry(Conformation)),
              Lines({{L"Name", 3}, {L"Selected", 7}, {L"Visible", 3}}));
}

TEST(PropertyDictionary, ModelHandsOutItsDictionaryMadeInTheModeOfTheMoment)
{
    Common::Testing::SetUseOfflineConformation(true);
    auto document = QelTesting::MakeDocument();
    // The switch is off again before the dictionary is asked for. Finding the conformation
    // properties anyway shows that it was built along with the model and not on this first
    // request.
    Common::Testing::SetUseOfflineConformation(false);

    auto dictionary = QelTesting::ModelOf(*document).GetPropertyDictionary(true);
    ASSERT_TRUE(boost::dynamic_pointer_cast<PropertyDictionary>(dictionary));
    // Visible is the third of the three conformation intrinsics, hence index 3.
    EXPECT_EQ(dictionary->GetRegisteredPropertyIndex(Conformation, L"Visible"), 3);
}

TEST(PropertyDictionary, RegistersANameOnceAndAnswersIntrinsicsAsTheyAre)
{
    PropertyDictionary dictionary = MakeDictionary();
    // The output starts with a wrong value, so a call that forgets to write it is caught.
    std::wstring registeredName = L"stale";
    bool added = false;
    ASSERT_TRUE(dictionary.RegisterPropertyName(Molecule, L"LogP", registeredName, added));
    EXPECT_TRUE(added);
    // Construction used indices 1 to 15, so the first new name gets 16.
    EXPECT_EQ(registeredName, L"C16");

    registeredName = L"stale";
    // Registering the name again succeeds and gives the same registered name; just the added
    // output tells the two calls apart.
    ASSERT_TRUE(dictionary.RegisterPropertyName(Molecule, L"LogP", registeredName, added));
    EXPECT_FALSE(added);
    EXPECT_EQ(registeredName, L"C16");

    ASSERT_TRUE(dictionary.RegisterPropertyName(Molecule, L"Visible", registeredName, added));
    EXPECT_FALSE(added);
    // Visible is the third molecule intrinsic. The call answers with its existing entry and does
    // not turn it into a user property.
    EXPECT_EQ(registeredName, L"C3");

    // A new name becomes an editable user property that is not hidden.
    IPropertyRegistry::WideNames editable;
    dictionary.GetPropertyRegistry(Molecule)->GetUserPropertyNames(editable);
    // The eight calculated properties are user properties too, but hidden, so they do not appear
    // beside LogP.
    EXPECT_EQ(editable, IPropertyRegistry::WideNames{L"LogP"});

    // A refused registration empties the registered-name output all the same.
    registeredName = L"stale";
    EXPECT_FALSE(dictionary.RegisterPropertyName(Molecule, L"", registeredName, added));
    EXPECT_EQ(registeredName, L"");
}

TEST(PropertyDictionary, RegistersBySpecificationUnlessAnIntrinsicHoldsTheName)
{
    PropertyDictionary dictionary = MakeDictionary();
    int index = 0;
    // Starts as true so that the false expected below must come from the call.
    bool added = true;
    // The arguments after the name are intrinsic, hidden and editable. Color is already intrinsic
    // at index 5, so the call succeeds with that index and adds nothing.
    ASSERT_TRUE(dictionary.RegisterProperty(Molecule, PropertySpecification(L"Color", false, false, true), index, added));
    EXPECT_EQ(index, 5);
    EXPECT_FALSE(added);

    ASSERT_TRUE(dictionary.RegisterProperty(Molecule, PropertySpecification(L"Charge", true, false, false), index, added));
    EXPECT_EQ(index, 16);
    EXPECT_TRUE(added);

    // A calculated property is not intrinsic: the string map keeps its entry
    // and index, and the registration counts as an addition.
    ASSERT_TRUE(dictionary.RegisterProperty(Molecule, PropertySpecification(L"Molecular Weight", true, false, true),
                                            index, added));
    // Molecular Weight is the tenth property registered at construction, and it stays there.
    EXPECT_EQ(index, 10);
    EXPECT_TRUE(added);
    IPropertyRegistry::WideNames intrinsic;
    dictionary.GetPropertyRegistry(Molecule)->GetIntrinsicProperties(intrinsic);
    // Charge is the one visible intrinsic: those from construction are hidden and therefore left
    // out. Molecular Weight would appear as well if the specification given above had replaced its
    // old flags.
    EXPECT_EQ(intrinsic, IPropertyRegistry::WideNames{L"Charge"});

    EXPECT_FALSE(dictionary.RegisterProperty(Molecule, PropertySpecification(L"", true, false, false), index, added));
    // A refused registration reports -1 instead of leaving the index from the previous call.
    EXPECT_EQ(index, -1);
}

TEST(PropertyDictionary, ReadsLeaveUnknownTypesUnknownWhileWritesRegisterThem)
{
    PropertyDictionary dictionary = MakeDictionary();
    std::wstring registeredName = L"stale";
    EXPECT_EQ(dictionary.GetRegisteredPropertyIndex(L"Atom", L"Name"), -1);
    EXPECT_FALSE(dictionary.GetRegisteredPropertyName(L"Atom", L"Name", registeredName));
    EXPECT_EQ(registeredName, L"");
    // Neither of the two reads above gave the type an index.
    EXPECT_EQ(dictionary.GetRegisteredObjectTypeIndex(L"Atom"), -1);

    // The rename fails because there is no such property, but as a write it registers the type
    // first. Removing a property from Bond does the same, so a false result does not mean that the
    // dictionary is unchanged.
    EXPECT_FALSE(dictionary.RenameProperty(L"Atom", L"Name", L"Label", true));
    EXPECT_FALSE(dictionary.UnregisterPropertyName(L"Bond", L"Name"));
    const int atom = dictionary.GetRegisteredObjectTypeIndex(L"Atom");
    const int bond = dictionary.GetRegisteredObjectTypeIndex(L"Bond");
    EXPECT_NE(atom, -1);
    EXPECT_NE(bond, -1);
    EXPECT_NE(atom, bond);

    // A type that cannot be registered has no registry, so no write succeeds.
    EXPECT_FALSE(dictionary.GetPropertyRegistry(L""));
    EXPECT_FALSE(dictionary.SetRegisteredPropertyIndex(L"", L"Name", 1));
    EXPECT_FALSE(dictionary.SetRegisteredProperty(L"", PropertySpecification(L"Name", true, false, false), 1));
}

TEST(PropertyDictionary, WritesRenameMoveAndRemoveEntries)
{
    PropertyDictionary dictionary = MakeDictionary();
    EXPECT_TRUE(dictionary.RenameProperty(Molecule, L"Color", L"Colour", false));
    // A rename keeps the index, so the registered name, C5, stays the same as well.
    EXPECT_EQ(dictionary.GetRegisteredPropertyIndex(Molecule, L"Colour"), 5);
    // The new name is already taken by another property, so the rename is refused.
    EXPECT_FALSE(dictionary.RenameProperty(Molecule, L"Colour", L"Visible", false));

    // Two properties never share one registered name.
    EXPECT_FALSE(dictionary.SetRegisteredPropertyIndex(Molecule, L"LogP", 3));
    // LogP is not registered yet, so this call creates it. Index 30 lies well past the fifteen in
    // use: gaps are allowed.
    EXPECT_TRUE(dictionary.SetRegisteredPropertyIndex(Molecule, L"LogP", 30));
    std::wstring registeredName;
    EXPECT_TRUE(dictionary.GetRegisteredPropertyName(Molecule, L"LogP", registeredName));
    EXPECT_EQ(registeredName, L"C30");

    EXPECT_TRUE(dictionary.UnregisterPropertyName(Molecule, L"LogP"));
    // Removing a name that is no longer there reports false.
    EXPECT_FALSE(dictionary.UnregisterPropertyName(Molecule, L"LogP"));
    EXPECT_EQ(dictionary.GetRegisteredPropertyIndex(Molecule, L"LogP"), -1);
}

TEST(PropertyDictionary, ClearEmptiesRegistriesButKeepsThemWithoutTypeIndices)
{
    PropertyDictionary dictionary = MakeDictionary();
    // Taken before the clearing, so that it can be compared with the registry that the dictionary
    // hands out afterwards.
    auto molecules = dictionary.GetPropertyRegistry(Molecule);
    dictionary.Clear();

    EXPECT_EQ(dictionary.GetRegisteredObjectTypeIndex(Molecule), -1);
    EXPECT_EQ(dictionary.GetRegisteredObjectTypeIndex(Conformation), -1);
    EXPECT_EQ(dictionary.GetRegisteredPropertyIndex(Molecule, L"Name"), -1);
    EXPECT_FALSE(molecules->HasUserProperties());

    std::wstring registeredName;
    bool added = false;
    ASSERT_TRUE(dictionary.RegisterPropertyName(Molecule, L"LogP", registeredName, added));
    // Numbering starts again at 1, because the cleared registry has no entries left.
    EXPECT_EQ(registeredName, L"C1");
    // The dictionary goes on using the same registry object, so pointers obtained before Clear
    // stay connected to it.
    EXPECT_EQ(dictionary.GetPropertyRegistry(Molecule), molecules);
    // The registry is found without registering the type anew, so even a successful write leaves
    // the type without an index. This differs from a write to a type never seen before, which does
    // get one.
    EXPECT_EQ(dictionary.GetRegisteredObjectTypeIndex(Molecule), -1);
}

TEST(PropertyDictionary, CopiesShareTheRegistrations)
{
    PropertyDictionary original = MakeDictionary();
    PropertyDictionary copy(original);
    PropertyDictionary assigned = MakeDictionary();
    // Assignment drops the registrations that this dictionary built for itself and joins those of
    // the original.
    assigned = original;

    std::wstring registeredName;
    bool added = false;
    copy.RegisterPropertyName(Molecule, L"FromCopy", registeredName, added);
    original.RegisterPropertyName(Molecule, L"FromOriginal", registeredName, added);
    for (const PropertyDictionary* dictionary : {&original, &copy, &assigned}) {
        // Both names are visible through all three dictionaries, and the indices 16 and 17 follow
        // one another although they were registered through different copies.
        EXPECT_EQ(dictionary->GetRegisteredPropertyIndex(Molecule, L"FromCopy"), 16);
        EXPECT_EQ(dictionary->GetRegisteredPropertyIndex(Molecule, L"FromOriginal"), 17);
    }
}

// A registry with an entry for each combination of the three flags, each once
// listed (marked "*") and once not. Names spell the flags: i intrinsic,
// h hidden, e editable, "-" none.
class PropertyRegistryListings : public testing::Test {
protected:
    void SetUp() override
    {
        // The type is new, and asking for its registry creates an empty one.
        registry_ = dictionary_.GetPropertyRegistry(L"Fixture");
        // Indices run from 1 to 16. An entry's index is twice its flags plus 1, and one more when
        // listed: "he" has flags 6 and index 13, "he*" has 14.
        int index = 0;
        for (int flags = 0; flags < 8; ++flags) {
            for (bool listed : {false, true}) {
                std::wstring name = flags == 0 ? L"-" : L"";
                // The letters are added in the order of the bits, so flags 6 give "he" and never
                // "eh"; the expected lists below rely on this spelling.
                for (auto [bit, letter] : {std::pair{1, L'i'}, {2, L'h'}, {4, L'e'}})
                    if (flags & bit)
                        name += letter;
                if (listed)
                    name += L'*';
                // The index is given explicitly instead of being left to the registry, which ties
                // the order of the entries to the loops.
                registry_->SetRegisteredProperty(PropertySpecification(name, flags & 1, flags & 2, flags & 4), ++index);
                // The listing mark is not part of the specification, so it needs a call of its
                // own.
                registry_->SetPropertyListed(name, listed);
            }
        }
    }

    PropertyDictionary dictionary_ = MakeDictionary();
    boost::shared_ptr<IPropertyRegistry> registry_;
};

// These overloads reduce the three element types of the list operations to one wide name, so that
// a single template can compare them all.
std::wstring NameOf(const std::pair<int, std::wstring>& entry) { return entry.second; }
std::wstring NameOf(const std::wstring& name) { return name; }
std::wstring NameOf(const std::string& name) { return Common::ToWString(name); }

using Listing = std::function<IPropertyRegistry::WideNames(const IPropertyRegistry&)>;

// Runs a list operation on a vector that holds an element already, checks
// that it answers the vector's size and answers the names that it appended.
template <class Names>
Listing Appended(int (IPropertyRegistry::*list)(Names&) const)
{
    // The member pointer is captured by value, so the returned function stays usable after this
    // call ends. The template argument given by the caller picks the overload for that element
    // type.
    return [list](const IPropertyRegistry& registry) {
        // One default element is already there, so an operation that clears its output or answers
        // just the number of names added fails the size check or loses a name.
        Names names(1);
        const int count = (registry.*list)(names);
        EXPECT_EQ(count, int(names.size()));
        IPropertyRegistry::WideNames appended;
        // Skips the element that was placed there beforehand.
        for (auto entry = names.begin() + 1; entry != names.end(); ++entry)
            appended.push_back(NameOf(*entry));
        return appended;
    };
}

TEST_F(PropertyRegistryListings, EveryListSelectsByItsFlags)
{
    using Indexed = IPropertyRegistry::IndexedNames;
    using Narrow = IPropertyRegistry::NarrowNames;
    using Wide = IPropertyRegistry::WideNames;
    using R = IPropertyRegistry;
    // The lists follow the index order, so these are the sixteen names as SetUp numbered them.
    const Wide all{L"-", L"-*", L"i", L"i*", L"h", L"h*", L"ih", L"ih*",
                   L"e", L"e*", L"ie", L"ie*", L"he", L"he*", L"ihe", L"ihe*"};
    // Hidden entries are left out: "ih" and "ihe" are intrinsic but do not appear.
    const Wide intrinsic{L"i", L"i*", L"ie", L"ie*"};
    // User means not intrinsic. The "all" variants keep hidden entries, while the plain user list
    // below drops them.
    const Wide allUser{L"-", L"-*", L"h", L"h*", L"e", L"e*", L"he", L"he*"};
    const Wide user{L"-", L"-*", L"e", L"e*"};
    // Being listed is not enough: "h*" and "he*" carry the mark but are hidden, so they stay out.
    const Wide listedUser{L"-*", L"e*"};
    // Operations with overloads for pairs, narrow and wide names have a row for each, since the
    // three must select the same entries.
    const struct {
        const char* operation;
        Listing list;
        Wide expected;
    } cases[] = {
        {"GetAllProperties pairs", Appended<Indexed>(&R::GetAllProperties), all},
        {"GetAllProperties narrow", Appended<Narrow>(&R::GetAllProperties), all},
        {"GetAllProperties wide", Appended<Wide>(&R::GetAllProperties), all},
        {"GetEditableIntrinsicProperties", Appended<Indexed>(&R::GetEditableIntrinsicProperties), {L"ie", L"ie*"}},
        {"GetIntrinsicProperties pairs", Appended<Indexed>(&R::GetIntrinsicProperties), intrinsic},
        {"GetIntrinsicProperties narrow", Appended<Narrow>(&R::GetIntrinsicProperties), intrinsic},
        {"GetIntrinsicProperties wide", Appended<Wide>(&R::GetIntrinsicProperties), intrinsic},
        {"GetAllUserProperties pairs", Appended<Indexed>(&R::GetAllUserProperties), allUser},
        {"GetAllUserProperties narrow", Appended<Narrow>(&R::GetAllUserProperties), allUser},
        {"GetAllUserProperties wide", Appended<Wide>(&R::GetAllUserProperties), allUser},
        {"GetUserProperties", Appended<Indexed>(&R::GetUserProperties), user},
        {"GetReadOnlyUserProperties", Appended<Indexed>(&R::GetReadOnlyUserProperties), {L"-", L"-*"}},
        {"GetEditableUserProperties", Appended<Indexed>(&R::GetEditableUserProperties), {L"e", L"e*"}},
        {"GetUserPropertyNames narrow", Appended<Narrow>(&R::GetUserPropertyNames), user},
        {"GetUserPropertyNames wide", Appended<Wide>(&R::GetUserPropertyNames), user},
        {"GetListedUserProperties", Appended<Indexed>(&R::GetListedUserProperties), listedUser},
        {"GetListedReadOnlyUserProperties", Appended<Indexed>(&R::GetListedReadOnlyUserProperties), {L"-*"}},
        {"GetListedEditableUserProperties", Appended<Indexed>(&R::GetListedEditableUserProperties), {L"e*"}},
        {"GetListedUserPropertyNames narrow", Appended<Narrow>(&R::GetListedUserPropertyNames), listedUser},
        {"GetListedUserPropertyNames wide", Appended<Wide>(&R::GetListedUserPropertyNames), listedUser},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.list(*registry_), c.expected) << c.operation;

    // Pairs carry each entry's own index.
    Indexed pairs;
    registry_->GetAllProperties(pairs);
    // Looking up the index by name must give the number in the pair, which rules out a mere
    // position in the list.
    for (const auto& [index, name] : pairs)
        EXPECT_EQ(registry_->GetRegisteredPropertyIndex(name), index) << Common::ToSString(name);
    std::wstring name;
    // Looks the other way, from index to name: 16 is the last entry, with all three flags and the
    // listing mark.
    EXPECT_TRUE(registry_->QueryStringMap(16, name));
    EXPECT_EQ(name, L"ihe*");
}

TEST_F(PropertyRegistryListings, HasOperationsSelectAsTheListsDo)
{
    EXPECT_TRUE(registry_->HasIntrinsicProperties());
    EXPECT_TRUE(registry_->HasUserProperties());
    EXPECT_TRUE(registry_->HasListedUserProperties());

    // Without the listed visible user entries, only hidden ones are listed.
    registry_->SetPropertyListed(L"-*", false);
    registry_->SetPropertyListed(L"e*", false);
    // "h*" and "he*" still have the mark but do not count, just as GetListedUserProperties leaves
    // them out.
    EXPECT_FALSE(registry_->HasListedUserProperties());
    // Without the visible intrinsic and user entries, only hidden ones are left.
    for (const wchar_t* name : {L"i", L"i*", L"ie", L"ie*", L"-", L"-*", L"e", L"e*"})
        registry_->UnregisterPropertyName(name);
    // Eight hidden entries remain, four of them intrinsic and four not. Both queries answer false,
    // so they agree with the lists that omit hidden entries and not with GetAllUserProperties.
    EXPECT_FALSE(registry_->HasIntrinsicProperties());
    EXPECT_FALSE(registry_->HasUserProperties());
}

} // namespace
