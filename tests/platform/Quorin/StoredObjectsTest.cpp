// Objects on their way through storage: a tree written in the native form
// reads back as it was, and an offlined object loads again as it was, with
// what was set on its record while it was stored.

#include "ModelFixture.h"

#include <Quorin/ChemDoc.h>
#include <Quorin/DocumentOperations.h>
#include <Quorin/Molecule.h>
#include <Quorin/NativeArchive.h>
#include <Quorin_Commands/ObjectCommands.h>

#include <Common/Color.h>
#include <Common/Structure.h>
#include <Geometry/Point.h>


#include <GraphMol/Conformer.h>
#include <GraphMol/RWMol.h>
#include <GraphMol/SmilesParse/SmilesParse.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iomanip>
#include <limits>
#include <sstream>
#include <type_traits>
#include <typeinfo>

namespace {

using AbstractModel::ObjectId;
using QelTesting::FixtureText;
using QelTesting::LoadMolecule;

// A value of the type, when the value holds one, written out.
template <class Type>
bool PrintIf(std::ostream& text, const boost::any& value)
{
    const auto* typed = boost::any_cast<Type>(&value);
    if (!typed)
        return false;
    if constexpr (std::is_same_v<Type, std::wstring>)
        for (const wchar_t character : *typed)
            text << unsigned(character) << ' ';
    else
        text << *typed;
    return true;
}

// A user-property value of one of the types that the native form carries,
// with its type.
std::string ValueText(const boost::any& value)
{
    std::ostringstream text;
    text << value.type().name() << ' ' << std::setprecision(17);
    const auto print = [&](auto... types) { (PrintIf<decltype(types)>(text, value) || ...); };
    print(bool(), short(), static_cast<unsigned short>(0), int(), 0u, 0L, 0UL, float(), double(), std::string(),
          std::wstring(), Common::Color(), Geometry::Point2d(), Geometry::Point3d());
    return text.str();
}

// An object's user properties in order: name, flags and value.
class PropertyTexts : public Quorin::PropertyEnumerator {
public:
    explicit PropertyTexts(const Quorin::Object& object) { object.EnumerateUserProperties(*this); }
    void EnumerateProperty(const CStringA& name, const Quorin::DataStorage& storage) override
    {
        text_ << " property '" << std::string(name.GetString(), std::size_t(name.GetLength())) << "' flags "
              << storage.GetFlags() << ' ' << ValueText(storage.GetValue());
    }
    std::string Text() const { return text_.str(); }

private:
    std::ostringstream text_;
};

// What the native form keeps of a tree, object by object, each before its
// children: the object's own class, label, flags, colour and user
// properties, a molecule's structure and an atom's index. Object numbers are
// left out.
std::string Describe(const Quorin::Object& object)
{
    std::ostringstream text;
    text << typeid(object).name() << " class " << object.GetClassType() << " '" << object.GetLabel() << "' visible "
         << object.IsVisible() << " colour " << object.GetColor() << PropertyTexts(object).Text();
    if (const auto* node = dynamic_cast<const Quorin::TreeNode*>(&object))
        text << " active " << node->IsActive() << " selected " << node->IsSelected() << " selectable "
             << node->IsSelectable() << " locked " << node->IsVisibilityLocked();
    if (const auto* atom = dynamic_cast<const Quorin::Atom3d*>(&object))
        text << " atom " << atom->GetAtomIndex();
    if (const auto* molecule = dynamic_cast<const Quorin::Molecule*>(&object))
        text << '\n' << molecule->GetMolText();
    text << " children " << object.GetNumChildren() << '\n';
    for (int i = 0; i < object.GetNumChildren(); ++i)
        text << Describe(*object.GetChild(i));
    return text.str();
}

std::unique_ptr<RDKit::ROMol> Structure(const std::string& fixture)
{
    std::string failure;
    return Quorin::ReadStructure(FixtureText(fixture), failure);
}

// The parent takes ownership and hands back a reference to a base type. The static cast is right
// because the child was passed in as a Node; the reference is good for as long as the parent keeps
// the child.
template <class Node>
Node& Add(Quorin::TreeNode& parent, std::unique_ptr<Node> child)
{
    return static_cast<Node&>(*parent.AddChild(std::move(child)));
}

// Gives a tree's top and its first child states apart from the defaults.
Quorin::TreeNode& Decorate(Quorin::TreeNode& top)
{
    top.SetLabel("top");
    top.SetColor(0xFF336699u);
    top.SetVisibility(false);
    top.SetVisibilityLocked(true);
    top.SetSelected(true);
    // Needs a first child that is a TreeNode: the cast of a reference throws std::bad_cast for
    // anything else. The child gets a different mix of states from the top, so states swapped
    // between the two levels show up in Describe.
    auto& child = dynamic_cast<Quorin::TreeNode&>(*top.GetChild(0));
    child.SetVisibility(false);
    child.SetSelectable(false);
    child.SetColor(0xFF00FF00u);
    return top;
}

// A tree of each class that can be held offline, made in a document.
struct TreeCase {
    const char* name;
    // Returns the top of the tree, which belongs to the document passed in, so the reference must
    // not outlive that document.
    std::function<Quorin::TreeNode&(Quorin::ChemDoc&)> make;
};

const std::vector<TreeCase>& OfflineableTrees()
{
    // The list is built once, but each call of make builds a new tree, so tests that run through
    // the list share no objects.
    static const std::vector<TreeCase> cases = {
        {"molecule with atoms",
         [](Quorin::ChemDoc& document) -> Quorin::TreeNode& {
             auto& alanine = *Quorin::ImportMolecules(document, FixtureText("alanine.mol"), true).molecules.at(0);
             // C3H7NO2 has 3 + 7 + 1 + 2 = 13 atoms. This is an EXPECT because a failing ASSERT
             // returns without a value, which does not compile in a function that returns a
             // reference.
             EXPECT_EQ(alanine.GetNumChildren(), 13);
             return Decorate(alanine);
         }},
        {"protein with residues and atoms",
         [](Quorin::ChemDoc& document) -> Quorin::TreeNode& {
             auto& protein = static_cast<Quorin::Protein&>(*document.AddChild(
                 *document.GetTreeRoot(), std::make_unique<Quorin::Protein>(Structure("alanine.mol"))));
             // Both residues hold atoms with the indexes 0 and 1, so an index is not unique within
             // the protein; only the residue above tells such atoms apart.
             for (const char* name : {"ALA1", "ALA2"}) {
                 auto& residue = Add(protein, std::make_unique<Quorin::Residue>());
                 residue.SetLabel(name);
                 Add(residue, std::make_unique<Quorin::Atom3d>(0)).SetLabel("N1");
                 Add(residue, std::make_unique<Quorin::Atom3d>(1)).SetLabel("C2");
             }
             return Decorate(protein);
         }},
        {"conformation",
         [](Quorin::ChemDoc& document) -> Quorin::TreeNode& {
             // Imported without atoms as children. The tree returned is the conformation and not
             // the molecule, which makes this the case whose parent is not the document's root.
             auto& caffeine = *Quorin::ImportMolecules(document, FixtureText("caffeine.mol")).molecules.at(0);
             auto& conformation = Add(caffeine, std::make_unique<Quorin::Conformation>());
             Add(conformation, std::make_unique<Quorin::Atom3d>(3)).SetLabel("C4");
             return Decorate(conformation);
         }},
    };
    return cases;
}

// Gives null for an object that is not online, which the tests use as a yes or no answer.
Quorin::Object* Online(Quorin::ChemDoc& document, const ObjectId& id)
{
    return static_cast<Quorin::Object*>(document.GetDatabase().GetOnlineObject(id, nullptr));
}

bool Load(Quorin::ChemDoc& document, const ObjectId& id)
{
    Quorin_Commands::CmdInstantiateObjects load(id, false, false, false);
    // A command that reports success is not enough: the object must also be found online under the
    // same id.
    return load.Do(&document) && Online(document, id);
}

// Goes through bytes in memory alone, without the document's database, so a failure here lies in
// the writer or the reader and not in the storing of records.
TEST(NativeForm, EveryOfflineableTreeReadsBackAsItWasWritten)
{
    for (const auto& c : OfflineableTrees()) {
        Quorin::ChemDoc document;
        const auto& tree = c.make(document);
        const auto bytes = Quorin::WriteNativeObject(tree);
        const auto read = Quorin::ReadNativeObject(bytes.data(), bytes.size());
        ASSERT_TRUE(read) << c.name;
        EXPECT_EQ(Describe(*read), Describe(tree)) << c.name;
    }
}

TEST(NativeForm, TextsKeepTheirNulBytes)
{
    Quorin::ChemDoc document;
    auto text = FixtureText("caffeine.mol");
    text.replace(0, text.find('\n'), std::string("caf\0feine", 9));
    auto& caffeine = *Quorin::ImportMolecules(document, text, true).molecules.at(0);
    ASSERT_EQ(caffeine.GetLabel().size(), 9u);
    caffeine.GetChild(0)->SetLabel(std::string("C\0" "1", 3));
    const auto bytes = Quorin::WriteNativeObject(caffeine);
    const auto read = Quorin::ReadNativeObject(bytes.data(), bytes.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(Describe(*read), Describe(caffeine));
}

// A native form of a conformation without children whose flags announce
// user properties, then the bytes that block writes.
template <class Block>
std::vector<BYTE> ConformationWithProperties(Block block)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    archive << Quorin::ImportObject::GetObjectFileType() << DWORD(2) << WORD(Quorin::Conformation::classType)
            << DWORD(1) << CStringA("c") << BYTE(1 | 32) << DWORD(0);
    block(archive);
    return file.Detach();
}

TEST(NativeForm, PropertiesCutShortOrBeyondTheBytesDoNotRead)
{
    Quorin::ChemDoc document;
    auto& caffeine = *Quorin::ImportMolecules(document, FixtureText("caffeine.mol"), true).molecules.at(0);
    caffeine.SetUserPropertyValue("Note", std::wstring(L"checked"));
    caffeine.GetChild(0)->SetUserPropertyValue("Score", 2.5);
    const auto bytes = Quorin::WriteNativeObject(caffeine);
    ASSERT_TRUE(Quorin::ReadNativeObject(bytes.data(), bytes.size()));
    for (std::size_t length = 1; length < bytes.size(); ++length)
        ASSERT_FALSE(Quorin::ReadNativeObject(bytes.data(), length)) << length << " bytes";

    const auto empty = ConformationWithProperties([](CArchive& a) { a << DWORD(0) << DWORD(0); });
    EXPECT_TRUE(Quorin::ReadNativeObject(empty.data(), empty.size())) << "an empty block";
    const struct {
        const char* name;
        std::function<void(CArchive&)> block;
    } cases[] = {
        {"more properties than bytes", [](CArchive& a) { a << DWORD(0x7FFFFFFF) << DWORD(0); }},
        {"an unknown type", [](CArchive& a) { a << DWORD(1) << CStringA("x") << DWORD(3) << BYTE(99) << DWORD(0); }},
        {"no type", [](CArchive& a) { a << DWORD(1) << CStringA("x") << DWORD(3) << BYTE(0) << DWORD(0); }},
        {"a wide text longer than the bytes",
         [](CArchive& a) { a << DWORD(1) << CStringA("x") << DWORD(3) << BYTE(11) << DWORD(0x40000000) << DWORD(0); }},
        {"a double cut short", [](CArchive& a) { a << DWORD(1) << CStringA("x") << DWORD(3) << BYTE(9) << DWORD(0); }},
    };
    for (const auto& c : cases) {
        const auto lying = ConformationWithProperties(c.block);
        EXPECT_FALSE(Quorin::ReadNativeObject(lying.data(), lying.size())) << c.name;
    }
}

TEST(NativeForm, HiddenObjectsReadBackHidden)
{
    Quorin::Molecule molecule(Structure("caffeine.mol"));
    auto& residue = Add(molecule, std::make_unique<Quorin::Residue>());
    auto& atom = Add(residue, std::make_unique<Quorin::Atom3d>(0));
    molecule.SetVisibility(false);
    residue.SetVisibility(false);
    const auto bytes = Quorin::WriteNativeObject(molecule);
    const auto read = Quorin::ReadNativeObject(bytes.data(), bytes.size());
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->IsVisible());
    ASSERT_EQ(read->GetNumChildren(), 1);
    EXPECT_FALSE(read->GetChild(0)->IsVisible());
    ASSERT_EQ(read->GetChild(0)->GetNumChildren(), 1);
    // The atom was never hidden itself, so it is compared with the live original instead of a
    // fixed answer. That holds whether or not hidden parents affect what IsVisible says.
    EXPECT_EQ(read->GetChild(0)->GetChild(0)->IsVisible(), atom.IsVisible());
}

TEST(StoredObjects, EveryOfflineableTreeLoadsAgainAsItWas)
{
    for (const auto& c : OfflineableTrees()) {
        Quorin::ChemDoc document;
        auto& tree = c.make(document);
        // Parent, id and description are taken before the object goes offline; from then on it is
        // reached by its id, and the loaded object is looked up anew.
        const auto* parent = tree.GetParent();
        const auto id = document.GetObjectId(tree);
        const auto before = Describe(tree);
        ASSERT_TRUE(Quorin::OfflineObject(&tree)) << c.name;
        ASSERT_FALSE(Online(document, id)) << c.name;
        ASSERT_TRUE(Load(document, id)) << c.name;
        const auto& loaded = *Online(document, id);
        EXPECT_EQ(Describe(loaded), before) << c.name;
        EXPECT_EQ(loaded.GetParent(), parent) << c.name;
    }
}

std::vector<RDGeom::Point3D> Positions(const Quorin::Object* molecule)
{
    return dynamic_cast<const Quorin::Molecule&>(*molecule).GetStructure().getConformer().getPositions();
}

TEST(StoredObjects, CoordinatesComeBackWithinThePrecisionWritten)
{
    // Four decimals while every coordinate fits the fixed field of a MOL
    // block, six once one does not.
    constexpr double fourDecimals = 0.5e-4, sixDecimals = 0.5e-6;
    const struct {
        const char* name;
        RDGeom::Point3D position;
        double tolerance;
    } cases[] = {
        {"the field's ends", {99999.9999, -9999.9999, 1.23456789}, fourDecimals},
        {"far below the field", {-123456.5, -2.5, 3.25}, sixDecimals},
        {"far above the field", {1e10, -2.5, 3.25}, sixDecimals},
        {"above the field", {123456.5, -2.5, 3.25}, sixDecimals},
        {"below the field", {-12345.5, -2.5, 3.25}, sixDecimals},
        {"rounded out of the field", {-9999.99996, -2.5, 3.25}, sixDecimals},
    };
    for (const auto& c : cases) {
        Quorin::ChemDoc document;
        auto& caffeine = LoadMolecule(document, "caffeine.mol");
        ASSERT_TRUE(caffeine.MoveAtom(0, c.position.x, c.position.y, c.position.z)) << c.name;
        const auto before = Positions(&caffeine);
        const auto id = document.GetObjectId(caffeine);
        ASSERT_TRUE(Quorin::OfflineObject(&caffeine)) << c.name;
        ASSERT_TRUE(Load(document, id)) << c.name;
        const auto after = Positions(Online(document, id));
        ASSERT_EQ(after.size(), before.size()) << c.name;
        for (std::size_t atom = 0; atom < before.size(); ++atom)
            for (unsigned axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(after[atom][axis], before[atom][axis], c.tolerance) << c.name << ", atom " << atom;
    }
}

TEST(StoredObjects, AMoleculeWithoutCoordinatesComesBackWithTheOnesItsStoredFormDrew)
{
    const struct {
        const char* name;
        std::function<std::unique_ptr<Quorin::Molecule>()> make;
    } cases[] = {
        {"read from a SMILES",
         [] { return std::make_unique<Quorin::Molecule>(std::unique_ptr<RDKit::ROMol>(RDKit::SmilesToMol("CCO"))); }},
        {"built atom by atom",
         [] {
             auto molecule = std::make_unique<Quorin::Molecule>();
             EXPECT_TRUE(molecule->AddAtom(6) && molecule->AddAtom(8) && molecule->AddBond(0, 1, 1));
             return molecule;
         }},
    };
    for (const auto& c : cases) {
        Quorin::ChemDoc document;
        auto& molecule = *document.AddChild(*document.GetTreeRoot(), c.make());
        ASSERT_EQ(dynamic_cast<Quorin::Molecule&>(molecule).GetStructure().getNumConformers(), 0u) << c.name;
        const auto id = document.GetObjectId(molecule);
        const auto before = Describe(molecule);
        ASSERT_TRUE(Quorin::OfflineObject(&molecule)) << c.name;
        ASSERT_TRUE(Load(document, id)) << c.name;
        const auto& loaded = dynamic_cast<const Quorin::Molecule&>(*Online(document, id));
        EXPECT_EQ(Describe(loaded), before) << c.name << ": the form written is the one read";
        ASSERT_EQ(loaded.GetStructure().getNumConformers(), 1u) << c.name;
        EXPECT_FALSE(loaded.GetStructure().getConformer().is3D()) << c.name;
    }
}

TEST(StoredObjects, AMoleculeThatItsStoredFormWouldChangeStaysLoadedAsItWas)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN(), infinity = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        std::function<Quorin::Molecule&(Quorin::ChemDoc&)> make;
    } cases[] = {
        {"coordinate not a number", [&](Quorin::ChemDoc& document) -> Quorin::Molecule& {
             auto& caffeine = LoadMolecule(document, "caffeine.mol");
             EXPECT_TRUE(caffeine.MoveAtom(0, nan, 1, 2));
             return caffeine;
         }},
        {"infinite coordinates", [&](Quorin::ChemDoc& document) -> Quorin::Molecule& {
             auto& caffeine = LoadMolecule(document, "caffeine.mol");
             EXPECT_TRUE(caffeine.MoveAtom(3, infinity, 1, -infinity));
             return caffeine;
         }},
        {"three radical electrons, which a MOL block cannot hold", [](Quorin::ChemDoc& document) -> Quorin::Molecule& {
             // With coordinates, so that only the radical tells the read-back apart.
             std::unique_ptr<RDKit::RWMol> ethylidyne(RDKit::SmilesToMol("[C]C"));
             EXPECT_EQ(ethylidyne->getAtomWithIdx(0)->getNumRadicalElectrons(), 3u);
             auto* conformer = new RDKit::Conformer(ethylidyne->getNumAtoms());
             conformer->setAtomPos(1, RDGeom::Point3D(1.5, 0, 0));
             ethylidyne->addConformer(conformer, true);
             auto molecule = std::make_unique<Quorin::Molecule>(std::unique_ptr<RDKit::ROMol>(std::move(ethylidyne)));
             return static_cast<Quorin::Molecule&>(*document.AddChild(*document.GetTreeRoot(), std::move(molecule)));
         }},
        {"an atom's user property of a type the form does not carry", [](Quorin::ChemDoc& document) -> Quorin::Molecule& {
             auto& caffeine = *Quorin::ImportMolecules(document, FixtureText("caffeine.mol"), true).molecules.at(0);
             caffeine.GetChild(2)->SetUserPropertyValue("Picture", Common::Structure(Common::Structure::Smiles, "C"));
             return caffeine;
         }},
    };
    for (const auto& c : cases) {
        Quorin::ChemDoc document;
        auto& molecule = c.make(document);
        const auto id = document.GetObjectId(molecule);
        // A record that keeps figures of the loaded molecule.
        document.GetDatabase().Record(id).properties[L"Score"] = 1;
        const auto before = Describe(molecule);
        EXPECT_FALSE(Quorin::OfflineObject(&molecule)) << c.name;
        ASSERT_EQ(Online(document, id), &molecule) << c.name;
        EXPECT_EQ(Describe(molecule), before) << c.name;
        const auto* record = document.GetDatabase().FindStored(id);
        ASSERT_TRUE(record) << c.name;
        EXPECT_FALSE(record->holdsObject) << c.name;
        EXPECT_FALSE(record->data) << c.name;
        EXPECT_TRUE(record->name.empty()) << c.name;
    }
}

TEST(StoredObjects, UserPropertiesOfEveryObjectComeBackWithTheirTypesAndFlags)
{
    using Flags = Quorin::DataStorage::Flags;
    const struct {
        std::string name;
        boost::any value;
        unsigned flags;
    } properties[] = {
        {"Tagged", true, Flags::Readable | Flags::Writable},
        {"Short", short(-2), Flags::Readable},
        {"Unsigned short", static_cast<unsigned short>(65535), Flags::Readable | Flags::Hidden},
        {"Note", -7, Flags::Writable},
        {"Count", 4000000000u, 0},
        {"Long", -(1L << 40), Flags::Readable | Flags::Writable},
        {"Unsigned long", ~0UL, Flags::Readable | Flags::Writable},
        {"Float", 1.25e-3f, Flags::Readable | Flags::Writable},
        {"Score", 0.1, Flags::Readable | Flags::Writable | Flags::Hidden},
        {"Not a number", std::numeric_limits<double>::quiet_NaN(), Flags::Readable},
        {"Text", std::string("a\0b", 3), Flags::Readable | Flags::Writable},
        {std::string("Wide\0", 5), std::wstring(L"\u03a9mega"), Flags::Readable | Flags::Writable},
        {"Tint", Common::Color(0x80102030u), Flags::Readable | Flags::Writable},
        {"Spot", Geometry::Point2d{1.5, -2}, Flags::Readable | Flags::Writable},
        {"Place", Geometry::Point3d{1e10, -0.0, 3.25}, Flags::Readable | Flags::Writable},
    };
    for (const auto& c : OfflineableTrees()) {
        Quorin::ChemDoc document;
        auto& tree = c.make(document);
        // The top object, its first child and the first child below that.
        std::vector<Quorin::Object*> holders{&tree, tree.GetChild(0)};
        if (auto* grandchild = tree.GetChild(0)->GetChild(0))
            holders.push_back(grandchild);
        for (auto* holder : holders)
            for (const auto& p : properties)
                holder->SetUserProperty(p.name, Quorin::DataStorage(p.value, p.flags));
        const auto id = document.GetObjectId(tree);
        const auto before = Describe(tree);
        ASSERT_TRUE(Quorin::OfflineObject(&tree)) << c.name;
        ASSERT_TRUE(Load(document, id)) << c.name;
        EXPECT_EQ(Describe(*Online(document, id)), before) << c.name;
    }
}

TEST(StoredObjects, ATitleHoldingANulByteLoadsAgain)
{
    Quorin::ChemDoc document;
    auto text = FixtureText("caffeine.mol");
    text.replace(0, text.find('\n'), std::string("caf\0feine", 9));
    auto& caffeine = *Quorin::ImportMolecules(document, text).molecules.at(0);
    const auto before = Describe(caffeine);
    const auto id = document.GetObjectId(caffeine);
    ASSERT_TRUE(Quorin::OfflineObject(&caffeine));
    ASSERT_TRUE(Load(document, id));
    EXPECT_EQ(Describe(*Online(document, id)), before);
}

TEST(StoredObjects, WhatIsSetOnTheRecordWhileStoredSurvivesTheLoad)
{
    Quorin::ChemDoc document;
    auto& database = document.GetDatabase();
    auto& alanine = *Quorin::ImportMolecules(document, FixtureText("alanine.mol"), true).molecules.at(0);
    alanine.SetColor(0xFF0000FFu);
    alanine.SetUserProperty("Checked", Quorin::DataStorage(true, Quorin::DataStorage::Readable));
    // A colour or a user property that the record held while the molecule was
    // loaded is not one set while it was stored.
    auto& held = database.Record(document.GetObjectId(alanine));
    held.properties[L"Color"] = Common::Color(0xFFFF0000u);
    held.properties[L"Checked"] = false;
    held.propertyFlags[L"Checked"] = 6;
    const auto offlined = document.GetObjectId(alanine);
    ASSERT_TRUE(Quorin::OfflineObject(&alanine));
    const auto text = Quorin::StoreMolecule(document, "text", "mol", QelTesting::BufferOf(FixtureText("caffeine.mol")));
    const auto& stored = *database.FindStored(offlined);
    ASSERT_TRUE(boost::any_cast<bool>(&stored.properties.at(L"Checked")));
    EXPECT_TRUE(boost::any_cast<bool>(stored.properties.at(L"Checked"))) << "the stored record answers the tree's";
    EXPECT_EQ(stored.propertyFlags.at(L"Checked"), 4u) << "readable, not writable";

    ASSERT_TRUE(Load(document, offlined));
    EXPECT_EQ(Online(document, offlined)->GetColor(), 0xFF0000FFu);
    boost::any checked;
    ASSERT_TRUE(Online(document, offlined)->GetUserPropertyValue("Checked", checked));
    EXPECT_TRUE(boost::any_cast<bool>(checked));
    Online(document, offlined)->SetUserProperty("Score", Quorin::DataStorage(1, Quorin::DataStorage::Readable));
    ASSERT_TRUE(Quorin::OfflineObject(Online(document, offlined)));
    database.FindStored(offlined)->properties[L"Score"] = 2.5;
    database.FindStored(offlined)->properties[L"Origin"] = std::string("set while stored");

    for (const auto& id : {offlined, text}) {
        auto& record = *database.FindStored(id);
        record.name = L"renamed";
        record.selected = true;
        record.visible = false;
        record.visibilityLocked = true;
        record.properties[L"Color"] = Common::Color(0xFF00FF00u);
        ASSERT_TRUE(Load(document, id)) << record.format;
        const auto& loaded = dynamic_cast<const Quorin::TreeNode&>(*Online(document, id));
        EXPECT_EQ(loaded.GetLabel(), "renamed") << record.format;
        EXPECT_TRUE(loaded.IsSelected()) << record.format;
        EXPECT_FALSE(loaded.IsVisible()) << record.format;
        EXPECT_TRUE(loaded.IsVisibilityLocked()) << record.format;
        EXPECT_EQ(loaded.GetColor(), 0xFF00FF00u) << record.format;
    }
    boost::any score;
    ASSERT_TRUE(Online(document, offlined)->GetUserPropertyValue("Score", score));
    ASSERT_TRUE(boost::any_cast<double>(&score)) << "the record's value wins over the tree's";
    EXPECT_EQ(boost::any_cast<double>(score), 2.5);
    EXPECT_EQ(Online(document, offlined)->GetPropertyAsObjectProperty("Score").IsWritable(), false)
        << "with the tree's flags";
    EXPECT_FALSE(Online(document, offlined)->GetUserPropertyValue("Origin", score))
        << "a name that the tree does not hold stays the record's";
    const auto& atoms = dynamic_cast<const Quorin::TreeNode&>(*Online(document, offlined));
    ASSERT_EQ(atoms.GetNumChildren(), 13);
    EXPECT_TRUE(atoms.GetChild(0)->IsVisible()) << "the record's state is the top object's alone";
}

TEST(StoredObjects, AnObjectLoadsUnderItsParentWhileThatIsLoadedElseUnderTheRoot)
{
    Quorin::ChemDoc document;
    auto& caffeine = *Quorin::ImportMolecules(document, FixtureText("caffeine.mol")).molecules.at(0);
    // Takes index 0, so that index 1 below shows the loaded conformation was put after the child
    // already there; without the residue, first and last would be the same place.
    Add(caffeine, std::make_unique<Quorin::Residue>());
    const auto conformation = document.GetObjectId(Add(caffeine, std::make_unique<Quorin::Conformation>()));
    const auto molecule = document.GetObjectId(caffeine);

    ASSERT_TRUE(Quorin::OfflineObject(Online(document, conformation)));
    ASSERT_TRUE(Load(document, conformation));
    EXPECT_EQ(Online(document, conformation)->GetParent(), &caffeine);
    EXPECT_EQ(caffeine.GetChild(1), Online(document, conformation)) << "the last child, as any child added";

    // The conformation goes offline before its parent, so it is not among the children stored with
    // caffeine and can be loaded by itself while caffeine is still away. Loading caffeine
    // afterwards brings back the residue alone.
    ASSERT_TRUE(Quorin::OfflineObject(Online(document, conformation)));
    ASSERT_TRUE(Quorin::OfflineObject(&caffeine));
    ASSERT_TRUE(Load(document, conformation));
    EXPECT_EQ(Online(document, conformation)->GetParent(), document.GetTreeRoot());
    ASSERT_TRUE(Load(document, molecule));
    EXPECT_EQ(Online(document, molecule)->GetNumChildren(), 1) << "the conformation stays where it was loaded";
}

TEST(StoredObjects, OffliningTakesTheRecordsOfTheLoadedObjectsBelow)
{
    Quorin::ChemDoc document;
    auto& database = document.GetDatabase();
    auto& caffeine = LoadMolecule(document, "caffeine.mol");
    const auto molecule = document.GetObjectId(caffeine);
    const auto conformation = document.GetObjectId(Add(caffeine, std::make_unique<Quorin::Conformation>()));
    ASSERT_TRUE(Quorin::OfflineObject(Online(document, conformation)));
    ASSERT_TRUE(Load(document, conformation));
    auto& record = *database.FindStored(conformation);
    record.properties[L"Molecular Weight"] = 194.19;
    record.propertyFlags[L"Molecular Weight"] = 10;
    const auto key = record.databaseKey;

    ASSERT_TRUE(Quorin::OfflineObject(&caffeine));
    using Hierarchy = AbstractModelDatabase::HierarchicalPropertyTableV1;
    EXPECT_EQ(database.GetHierarchyTable()->GetChildCount(document.GetTreeRootId(), Hierarchy::Offlineable), 1u)
        << "the conformation is in the molecule's stored tree alone";
    EXPECT_FALSE(database.FindStored(conformation));
    EXPECT_FALSE(database.FindKey(key));

    ASSERT_TRUE(Load(document, molecule));
    EXPECT_FALSE(Load(document, conformation)) << "the old identifier names nothing";
    document.GetTreeRoot()->UpdateTypeTracker();
    Quorin::OIDArray conformations;
    document.GetTreeRoot()->GetTypeTrackerOIDArray(conformations, Quorin::Conformation::classType);
    ASSERT_EQ(conformations.GetSize(), 1);
    EXPECT_NE(conformations[0], conformation.key);
    EXPECT_EQ(Quorin::Object::GetObjectA(conformations[0])->GetParent(), Online(document, molecule));
}

// A stored molecule, its stored conformation and a stored conformation inside
// that, each offlined from below its parent; in that order.
std::vector<ObjectId> StoredFamily(Quorin::ChemDoc& document)
{
    auto& caffeine = LoadMolecule(document, "caffeine.mol");
    auto& conformation = Add(caffeine, std::make_unique<Quorin::Conformation>());
    auto& inner = Add(conformation, std::make_unique<Quorin::Conformation>());
    const std::vector<ObjectId> family{document.GetObjectId(caffeine), document.GetObjectId(conformation),
                                       document.GetObjectId(inner)};
    for (auto id = family.rbegin(); id != family.rend(); ++id)
        EXPECT_TRUE(Quorin::OfflineObject(Online(document, *id)));
    return family;
}

bool Instantiate(Quorin::ChemDoc& document, std::vector<ObjectId> ids)
{
    return Quorin_Commands::CmdInstantiateObjects(Common::StdVectorAdapter<ObjectId>(ids), false, false, false)
        .Do(&document);
}

TEST(StoredObjects, ARecordLoadsUnderItsParentWhereverTheListHoldsThem)
{
    std::vector<std::size_t> order{0, 1, 2};
    do {
        Quorin::ChemDoc document;
        const auto family = StoredFamily(document);
        std::vector<ObjectId> list;
        for (const auto index : order)
            list.push_back(family[index]);
        ASSERT_TRUE(Instantiate(document, list));
        const std::string orderText{char('0' + order[0]), char('0' + order[1]), char('0' + order[2])};
        EXPECT_EQ(Online(document, family[0])->GetParent(), document.GetTreeRoot()) << orderText;
        EXPECT_EQ(Online(document, family[1])->GetParent(), Online(document, family[0])) << orderText;
        EXPECT_EQ(Online(document, family[2])->GetParent(), Online(document, family[1])) << orderText;
    } while (std::next_permutation(order.begin(), order.end()));

    // A parent that does not load leaves its child to the root.
    Quorin::ChemDoc document;
    const auto family = StoredFamily(document);
    document.GetDatabase().FindStored(family[0])->data = QelTesting::BufferOf("not a stored tree");
    ASSERT_TRUE(Instantiate(document, {family[1], family[0]}));
    EXPECT_FALSE(Online(document, family[0]));
    ASSERT_TRUE(Online(document, family[1]));
    EXPECT_EQ(Online(document, family[1])->GetParent(), document.GetTreeRoot());
}

// A chain of residues, levels deep.
std::unique_ptr<Quorin::Object> Nested(int levels)
{
    auto top = std::make_unique<Quorin::Residue>();
    Quorin::TreeNode* inner = top.get();
    // The top counts as the first level, so Nested(3) makes three residues, one inside the other.
    // Each is owned by the one above, and the pointer returned owns them all.
    for (int level = 1; level < levels; ++level)
        inner = &Add(*inner, std::make_unique<Quorin::Residue>());
    return top;
}

// Offlining has to refuse before it changes anything, as a tree that cannot be read back would be
// lost. Each case hangs one unreadable part below a readable molecule, so the check must reach
// past the top object.
TEST(StoredObjects, ATreeThatTheReaderCannotReadIsNotOfflined)
{
    const struct {
        const char* name;
        // A function and not an object, because AddChild takes ownership and each case needs a
        // part of its own.
        std::function<std::unique_ptr<Quorin::Object>()> part;
    } cases[] = {
        {"query", [] { return std::make_unique<Quorin::Query>(); }},
        {"general assembly", [] { return std::make_unique<Quorin::GeneralAssembly>(); }},
        {"atom that is no atom", [] { return std::make_unique<Quorin::TreeNode>(Quorin::Atom3d::classType, false); }},
        {"plain object", [] { return std::make_unique<Quorin::Object>(Quorin::Object::classType, false); }},
        {"nesting past the reader's limit", [] { return Nested(Quorin::Catalog::MaxDepth); }},
    };
    for (const auto& c : cases) {
        Quorin::ChemDoc document;
        auto& caffeine = *Quorin::ImportMolecules(document, FixtureText("caffeine.mol")).molecules.at(0);
        caffeine.AddChild(c.part());
        const auto id = document.GetObjectId(caffeine);
        const auto before = Describe(caffeine);
        EXPECT_FALSE(Quorin::OfflineObject(&caffeine)) << c.name;
        // After a refusal the same object is still online, unchanged, and nothing is held for it
        // in the database.
        ASSERT_EQ(Online(document, id), &caffeine) << c.name;
        EXPECT_EQ(Describe(caffeine), before) << c.name;
        EXPECT_FALSE(document.GetDatabase().FindHeld(id)) << c.name;
    }

    Quorin::ChemDoc document;
    auto& deep = *Quorin::ImportMolecules(document, FixtureText("caffeine.mol")).molecules.at(0);
    // Caffeine itself is a level: MaxDepth - 1 residues below it make exactly MaxDepth levels,
    // which is accepted, while the MaxDepth residues of the case above make one too many.
    deep.AddChild(Nested(Quorin::Catalog::MaxDepth - 1));
    const auto deepId = document.GetObjectId(deep);
    EXPECT_TRUE(Quorin::OfflineObject(&deep)) << "nesting up to the limit";
    EXPECT_TRUE(Load(document, deepId));

    // Here the top object itself is the obstacle: it carries the protein's class number but is a
    // bare TreeNode. The reference stays usable afterwards because the refusal leaves the object
    // in the tree.
    auto& pretender =
        *document.GetTreeRoot()->AddChild(std::make_unique<Quorin::TreeNode>(Quorin::Protein::classType, true));
    EXPECT_FALSE(Quorin::OfflineObject(&pretender)) << "a protein that is no molecule has no structure to store";
    EXPECT_TRUE(Online(document, document.GetObjectId(pretender)));

    auto& empty = *document.GetTreeRoot()->AddChild(std::make_unique<Quorin::Molecule>());
    EXPECT_FALSE(Quorin::OfflineObject(&empty)) << "a molecule without atoms, whose text the reader refuses";
    EXPECT_TRUE(Online(document, document.GetObjectId(empty)));
}

} // namespace
