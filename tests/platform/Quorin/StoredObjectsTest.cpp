// Objects on their way through storage: a tree written in the native form
// reads back as it was.

#include "ModelFixture.h"

#include <Quorin/ChemDoc.h>
#include <Quorin/Molecule.h>
#include <Quorin/NativeArchive.h>

#include <GraphMol/ROMol.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <typeinfo>

namespace {

using AbstractModel::ObjectId;
using QelTesting::FixtureText;

// What the native form keeps of a tree, object by object, each before its
// children: the object's own class, label, flags and colour, a molecule's
// structure and an atom's index. Object numbers are left out.
std::string Describe(const Quorin::Object& object)
{
    std::ostringstream text;
    text << typeid(object).name() << " class " << object.GetClassType() << " '" << object.GetLabel() << "' visible "
         << object.IsVisible() << " colour " << object.GetColor();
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
    auto& child = dynamic_cast<Quorin::TreeNode&>(*top.GetChild(0));
    child.SetVisibility(false);
    child.SetSelectable(false);
    child.SetColor(0xFF00FF00u);
    return top;
}

// A tree of each class that can be held offline, made in a document.
struct TreeCase {
    const char* name;
    std::function<Quorin::TreeNode&(Quorin::ChemDoc&)> make;
};

const std::vector<TreeCase>& OfflineableTrees()
{
    static const std::vector<TreeCase> cases = {
        {"molecule with atoms",
         [](Quorin::ChemDoc& document) -> Quorin::TreeNode& {
             auto& alanine = *Quorin::ImportMolecules(document, FixtureText("alanine.mol"), true).molecules.at(0);
             EXPECT_EQ(alanine.GetNumChildren(), 13);
             return Decorate(alanine);
         }},
        {"protein with residues and atoms",
         [](Quorin::ChemDoc& document) -> Quorin::TreeNode& {
             auto& protein = static_cast<Quorin::Protein&>(*document.AddChild(
                 *document.GetTreeRoot(), std::make_unique<Quorin::Protein>(Structure("alanine.mol"))));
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
             auto& caffeine = *Quorin::ImportMolecules(document, FixtureText("caffeine.mol")).molecules.at(0);
             auto& conformation = Add(caffeine, std::make_unique<Quorin::Conformation>());
             Add(conformation, std::make_unique<Quorin::Atom3d>(3)).SetLabel("C4");
             return Decorate(conformation);
         }},
    };
    return cases;
}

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
    EXPECT_EQ(read->GetChild(0)->GetChild(0)->IsVisible(), atom.IsVisible());
}

} // namespace
