#include <Common/Color.h>
#include <Quorin/ChemDoc.h>
#include <Quorin/Molecule.h>
#include <Quorin/StringUtils.h>

#include <GraphMol/ROMol.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace {

std::string Fixture(const std::string& name)
{
    // A file that cannot be opened gives an empty text here, not a failure.
    std::ifstream file(std::string(QEL_FIXTURES_DIR) + "/" + name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> Names(const Quorin::ObjectProperty::Array& properties)
{
    // Keeps the order of the array, since the tests compare order as well as names.
    std::vector<std::string> names;
    for (const auto& property : properties)
        names.push_back(property.GetName().GetString());
    return names;
}

// Notes name and flags in the order of the calls and leaves the value out; the test reads a value
// back through GetUserPropertyValue.
struct Collected : Quorin::PropertyEnumerator {
    std::vector<std::pair<std::string, unsigned>> seen;
    void EnumerateProperty(const CStringA& name, const Quorin::DataStorage& storage) override
    {
        seen.emplace_back(name.GetString(), storage.GetFlags());
    }
};

TEST(UserProperties, EnumerateInFirstSetOrderWithTheirFlags)
{
    Quorin::Residue residue;
    residue.SetUserPropertyValue("Score", boost::any(1));
    residue.SetUserProperty("Note", Quorin::DataStorage(boost::any(std::string("n")), Quorin::DataStorage::Hidden));
    residue.SetUserPropertyValue("Alpha", boost::any(true));
    // The second set of Note replaces its value from n to m, but neither moves it to the end nor
    // changes its flags. It therefore still comes second, with the 8 of Hidden, while the two
    // properties set without flags show 3.
    residue.SetUserPropertyValue("Note", boost::any(std::string("m")));
    Collected collected;
    residue.EnumerateUserProperties(collected);
    using Seen = std::vector<std::pair<std::string, unsigned>>;
    EXPECT_EQ(collected.seen, (Seen{{"Score", 3}, {"Note", 8}, {"Alpha", 3}})) << "a new value keeps the flags";
    boost::any value;
    ASSERT_TRUE(residue.GetUserPropertyValue("Note", value));
    EXPECT_EQ(boost::any_cast<std::string>(value), "m");
}

TEST(UserProperties, ARemovedOneLeavesTheOthersFoundInTheirOrder)
{
    Quorin::Residue residue;
    EXPECT_FALSE(residue.RemoveUserProperty("Score")) << "an object without user properties";
    for (const char* name : {"Score", "Note", "Alpha"})
        residue.SetUserPropertyValue(name, boost::any(std::string(name)));
    EXPECT_TRUE(residue.RemoveUserProperty("Score"));
    EXPECT_FALSE(residue.RemoveUserProperty("Score"));
    residue.SetUserPropertyValue("Alpha", boost::any(std::string("changed")));
    struct : Quorin::PropertyEnumerator {
        std::vector<std::pair<std::string, std::string>> seen;
        void EnumerateProperty(const CStringA& name, const Quorin::DataStorage& storage) override
        {
            seen.emplace_back(name.GetString(), boost::any_cast<std::string>(storage.GetValue()));
        }
    } values;
    residue.EnumerateUserProperties(values);
    using Seen = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(values.seen, (Seen{{"Note", "Note"}, {"Alpha", "changed"}}));
    boost::any value;
    EXPECT_FALSE(residue.GetUserPropertyValue("Score", value));
}

TEST(ObjectProperties, LookUpIntrinsicThenUserPropertiesTypedByValue)
{
    Quorin::Residue residue;
    residue.SetLabel("R1");
    residue.SetUserPropertyValue("Count", boost::any(12));
    residue.SetUserPropertyValue("Ratio", boost::any(0.25));
    residue.SetUserPropertyValue("Flag", boost::any(false));
    // The text form puts the top byte last: 0xFF102030 gives 0x10, 0x20, 0x30 and then 0xFF, which
    // reads 16 32 48 255.
    residue.SetUserPropertyValue("Tint", boost::any(Common::Color(0xFF102030)));
    struct Case {
        const char* name;
        int type;
        const char* typeName;
        const char* text;
    };
    // The first three rows are found without having been set as user properties; the other four
    // are the user properties set above, whose type follows the value held in the boost::any.
    const Case cases[] = {
        {"Name", 1, "CString", "R1"},     {"Visible", 2, "bool", "true"},  {"Parent", 1, "CString", ""},
        {"Count", 0, "int", "12"},        {"Ratio", 0, "double", "0.25"}, {"Flag", 2, "bool", "false"},
        {"Tint", 3, "Color", "16 32 48 255"},
    };
    for (const auto& c : cases) {
        const auto property = residue.GetPropertyAsObjectProperty(c.name);
        EXPECT_EQ(property.GetPropertyType(), c.type) << c.name;
        EXPECT_EQ(property.GetType(), c.typeName) << c.name;
        EXPECT_EQ(property.GetStringValue(), c.text) << c.name;
        EXPECT_EQ(property.GetFieldCount(), 1) << c.name;
    }
    EXPECT_TRUE(residue.GetPropertyAsObjectProperty("name").IsEmpty()) << "exact names only";
    // GetProperties lists the intrinsic properties alone. Count, Ratio, Flag and Tint are missing
    // from it although the lookup by name finds them.
    EXPECT_EQ(Names([&] {
                  Quorin::ObjectProperty::Array all;
                  residue.GetProperties(all);
                  return all;
              }()),
              (std::vector<std::string>{"Name", "Parent", "Visible"}));
}

TEST(ObjectProperties, MoleculesAddTheirFiguresAndAtomsFollowTheirMolecule)
{
    Quorin::ChemDoc document;
    // The last argument asks for the atoms as children of the molecule, which the second half of
    // the test needs.
    auto& molecule = *Quorin::ImportMolecules(document, Fixture("alanine.mol"), true).molecules.at(0);
    Quorin::ObjectProperty::Array properties;
    molecule.GetProperties(properties);
    EXPECT_EQ(Names(properties),
              (std::vector<std::string>{"Name", "Parent", "Visible", "Number of Atoms", "Molecular Composition",
                                        "Molecular Formula", "Molecular Volume", "Molecular Weight",
                                        "Exact Mol. Weight", "Net Formal Charge", "Net Partial Charge"}));
    EXPECT_EQ(molecule.GetPropertyAsObjectProperty("Molecular Formula").GetStringValue(), "C3H7NO2");
    EXPECT_FALSE(molecule.GetPropertyAsObjectProperty("Molecular Weight").IsWritable());

    ASSERT_GT(molecule.GetNumChildren(), 0);
    // An index equal to the number of children is one past the last and gives null.
    EXPECT_EQ(molecule.GetChild(molecule.GetNumChildren()), nullptr);
    auto& atom = *molecule.GetChild(0);
    // The array still holds the molecule's eleven properties, so the five names expected next also
    // show that GetProperties replaces what the array held.
    atom.GetProperties(properties);
    EXPECT_EQ(Names(properties), (std::vector<std::string>{"Name", "Parent", "Visible", "Element", "Position"}));
    const auto position = atom.GetPropertyAsObjectProperty("Position");
    EXPECT_EQ(position.GetFieldCount(), 3);
    EXPECT_EQ(position.GetFieldName(2), "Z");
    EXPECT_EQ(atom.GetPropertyAsObjectProperty("Parent").GetStringValue(), molecule.GetLabel().c_str());

    // An atom without a parent has no structure to look its index up in: the element is then empty
    // and the coordinate reads 0.
    Quorin::Atom3d lonely(0);
    EXPECT_EQ(lonely.GetPropertyAsObjectProperty("Element").GetStringValue(), "");
    EXPECT_EQ(lonely.GetPropertyAsObjectProperty("Position").GetFieldValue(0), "0");
}

// The conformation sits below the first residue, so the expected order is that of a walk that
// visits an object's children before its next sibling; going level by level would meet the
// molecule first. The second residue adds to the count of its class but makes no new entry, and
// the root's own class is not listed.
TEST(TypeTracker, ListsClassesInTheOrderTheirFirstObjectIsMet)
{
    Quorin::ChemDoc document;
    auto& root = *document.GetTreeRoot();
    auto& residue = static_cast<Quorin::TreeNode&>(*document.AddChild(root, std::make_unique<Quorin::Residue>()));
    document.AddChild(residue, std::make_unique<Quorin::Conformation>());
    document.AddChild(root, std::make_unique<Quorin::Residue>());
    Quorin::ImportMolecules(document, Fixture("alanine.mol"));
    root.UpdateTypeTracker(true);
    Quorin::ClassNameArray names;
    Quorin::ClassTypeArray types;
    Quorin::IntArray counts;
    root.GetTypeTrackerClasses(names, types, counts, false);
    ASSERT_EQ(names.GetSize(), 3);
    EXPECT_EQ(names.GetAt(0), "Residue");
    EXPECT_EQ(names.GetAt(1), "Conformation");
    EXPECT_EQ(names.GetAt(2), "Molecule");
    EXPECT_EQ(types.GetAt(2), Quorin::Molecule::classType);
    EXPECT_EQ(counts.GetAt(0), 2);
}

TEST(StringUtils, ReadsBooleanWordsInAnyCase)
{
    const std::pair<const char*, bool> words[] = {{"true", true}, {"YES", true}, {"1", true},
                                                  {"False", false}, {"no", false}, {"0", false}};
    for (const auto& w : words) {
        // Starts as the opposite of the expected result, so the check fails if the call leaves it
        // untouched. The same holds for the true given before the word that is refused.
        bool ok = false;
        EXPECT_EQ(Quorin::StringUtils::StringToBoolean(w.first, &ok), w.second) << w.first;
        EXPECT_TRUE(ok) << w.first;
    }
    bool ok = true;
    EXPECT_FALSE(Quorin::StringUtils::StringToBoolean("maybe", &ok));
    EXPECT_FALSE(ok);
    EXPECT_FALSE(Quorin::StringUtils::StringToBoolean(""));
}

TEST(Protein, IsAMoleculeOfItsOwnClass)
{
    Quorin::ChemDoc document;
    const auto& alanine = *Quorin::ImportMolecules(document, Fixture("alanine.mol")).molecules.at(0);
    // The protein gets its own copy of the structure, as the document's molecule keeps the one it
    // has.
    Quorin::Protein protein(std::make_unique<RDKit::ROMol>(alanine.GetStructure()));
    EXPECT_EQ(protein.GetClassType(), Quorin::Protein::classType);
    EXPECT_TRUE(protein.IsA(Quorin::Molecule::classType));
    // A copy made as a plain molecule would pass the IsA check, so the exact class is compared.
    EXPECT_EQ(protein.CopyWithoutChildren()->GetClassType(), Quorin::Protein::classType);
}

// Enough objects for the registry to grow several times, every other one
// gone, and one made again under a number that has left.
TEST(ObjectRegistry, FindsEveryLiveObjectByNumberAndNoneThatLeft)
{
    std::vector<std::unique_ptr<Quorin::Atom3d>> objects;
    // Numbers are kept apart from the objects because they are still looked up after their objects
    // are gone.
    std::vector<std::uint32_t> numbers;
    for (unsigned i = 0; i < 5000; ++i) {
        objects.push_back(std::make_unique<Quorin::Atom3d>(i));
        numbers.push_back(objects.back()->GetOID());
    }
    for (std::size_t i = 1; i < objects.size(); i += 2)
        objects[i].reset();
    // Takes over the number freed when object 1 was destroyed in the loop above, instead of
    // drawing a new one.
    const Quorin::TreeNode again(Quorin::Atom3d::classType, Quorin::ExistingOID{numbers[1]});
    EXPECT_EQ(Quorin::Object::GetObjectA(numbers[1]), &again);
    // Starts at 2 because number 1 now belongs to the new node. For odd i the pointer is null, so
    // the one comparison checks both that live objects are found and that destroyed ones are not.
    for (std::size_t i = 2; i < objects.size(); ++i)
        ASSERT_EQ(Quorin::Object::GetObjectA(numbers[i]), objects[i].get()) << i;
    objects.clear();
    EXPECT_EQ(Quorin::Object::GetObjectA(numbers[0]), nullptr);
}

} // namespace
