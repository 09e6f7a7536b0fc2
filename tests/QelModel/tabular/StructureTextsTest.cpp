// Molecule texts and the structure provider over the real chemistry toolkit.

#include "ModelFixture.h"
#include "SmallDocument.h"

#include <QelModel/StructureProvider.h>
#include <QelModel/StructureTexts.h>

#include <ChemistryHelper/MoleculeFigures.h>
#include <ChemistryHelper/MoleculeReader.h>
#include <ChemistryHelper/MoleculeWriters.h>
#include <Common/Structure.h>
#include <Quorin/DocumentOperations.h>
#include <Quorin/NativeArchive.h>
#include <Quorin_Commands/ObjectCommands.h>

#include <GraphMol/MolOps.h>
#include <GraphMol/SmilesParse/SmilesParse.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace QelTabularModel;
using QelTesting::FixtureText;

namespace {

// Pins the environment's locale for a test, and restores it afterwards.
class PinnedLocale {
public:
    // Changes the environment of the whole process, so the setting reaches all code run during the
    // test, not just the object that made it.
    explicit PinnedLocale(const char* name)
    {
        // The value is copied before setenv runs, because the pointer from getenv may no longer be
        // valid once the variable changes.
        if (const char* old = std::getenv("LC_ALL"))
            old_ = old, hadOld_ = true;
        setenv("LC_ALL", name, 1);
    }
    ~PinnedLocale() { hadOld_ ? setenv("LC_ALL", old_.c_str(), 1) : unsetenv("LC_ALL"); }

private:
    std::string old_;
    // Tells a variable that was set to an empty value from one that was not set; the first is
    // restored, the second removed.
    bool hadOld_ = false;
};

// SmilesToMol returns a raw pointer that the caller owns, so it goes straight into a unique_ptr
// that the new molecule takes over.
std::unique_ptr<Quorin::Molecule> MoleculeFromSmiles(const std::string& smiles)
{
    return std::make_unique<Quorin::Molecule>(std::unique_ptr<RDKit::ROMol>(RDKit::SmilesToMol(smiles)));
}

} // namespace

TEST(StructureTexts, OneMoleculeInThreeFormatsGivesTheToolkitsSmilesAndWeight)
{
    struct Case {
        const char* file;
        ChemistryHelper::MoleculeFormat format;
        // The three converters share one signature, so a single loop can run them all.
        bool (*convert)(const std::string&, std::string&, double*);
    };
    const Case cases[] = {{"caffeine.mol", ChemistryHelper::MoleculeFormat::Mol, &MolTextToSmiles},
                          {"caffeine.mol2", ChemistryHelper::MoleculeFormat::Mol2, &Mol2TextToSmiles},
                          {"caffeine.pdb", ChemistryHelper::MoleculeFormat::Pdb, &PdbTextToSmiles}};
    for (const auto& c : cases) {
        const auto text = FixtureText(c.file);
        // The reference is the same text read directly by ChemistryHelper, so the test compares
        // two routes instead of fixed strings.
        const auto direct = ChemistryHelper::ReadMolecule(text, c.format);
        ASSERT_TRUE(direct.molecule) << c.file;
        std::string smiles;
        // No molecule weighs -1, so a converter that left the weight alone would be noticed.
        double weight = -1;
        ASSERT_TRUE(c.convert(text, smiles, &weight)) << c.file;
        EXPECT_EQ(smiles, ChemistryHelper::CanonicalSmiles(*direct.molecule)) << c.file;
        EXPECT_DOUBLE_EQ(weight, ChemistryHelper::AverageMolecularWeight(*direct.molecule)) << c.file;
    }
    std::string fromMol, fromMol2;
    double ignored = 0;
    ASSERT_TRUE(MolTextToSmiles(FixtureText("caffeine.mol"), fromMol, &ignored));
    ASSERT_TRUE(Mol2TextToSmiles(FixtureText("caffeine.mol2"), fromMol2, &ignored));
    // Two formats of one molecule must agree on the canonical form. The PDB text is compared only
    // with its own direct reading.
    EXPECT_EQ(fromMol, fromMol2);
}

TEST(StructureTexts, BadTextsFailWithNothingWritten)
{
    const auto mol = FixtureText("caffeine.mol");
    const struct {
        std::string text;
        // The last two cases hold a sound mol text that converts as format 1 at the end of this
        // test, so the format number alone makes them fail.
        int format;
    } cases[] = {{"", 1}, {"not a molecule", 1}, {mol.substr(0, mol.size() / 2), 1}, {"@<TRIPOS>MOLECULE\n", 8},
                 {"ATOM  ", 13}, {mol, 2}, {mol, 99}};
    for (const auto& c : cases) {
        // Failure overwrites both outputs: "old" must become empty and 7 must become 0, so a
        // caller cannot mistake stale values for a result.
        std::string smiles = "old";
        double weight = 7;
        EXPECT_FALSE(ConvertToCanonicalSmiles(c.text, c.format, smiles, &weight)) << c.text.size();
        EXPECT_EQ(smiles, "");
        EXPECT_EQ(weight, 0.0);
    }
    // No weight pointer: the conversion still runs.
    std::string smiles;
    EXPECT_TRUE(ConvertToCanonicalSmiles(mol, 1, smiles, nullptr));
    EXPECT_FALSE(smiles.empty());
}

TEST(StructureTexts, MoleculeToSmilesKeepsToTheConversionLimit)
{
    // The error text contains a formatted number, so the locale is fixed to keep the decimal point
    // in "2000.5".
    PinnedLocale pinned("C");
    auto molecule = MoleculeFromSmiles("CCO");
    const auto expected = ChemistryHelper::CanonicalSmiles(molecule->GetStructure());
    std::string smiles;
    std::wstring error;
    // Exactly 2000 still passes and 2000.5 does not, so the conversion limit is inclusive. The
    // weight passed in decides, not the real one, which for ethanol is about 46.
    EXPECT_TRUE(MoleculeToSmiles(molecule.get(), 2000.0, smiles, error));
    EXPECT_EQ(smiles, expected);
    EXPECT_EQ(error, L"");
    EXPECT_TRUE(MoleculeToSmiles(molecule.get(), -1.0, smiles, error)); // its own weight
    EXPECT_EQ(smiles, expected);
    EXPECT_FALSE(MoleculeToSmiles(molecule.get(), 2000.5, smiles, error));
    EXPECT_EQ(smiles, "");
    EXPECT_EQ(error, L"Molecular weight = 2000.5\n > 2000");
    EXPECT_FALSE(MoleculeToSmiles(nullptr, 1.0, smiles, error));
    EXPECT_EQ(error, L"No molecule");

    // A chain of 180 carbons has 362 hydrogens and weighs about 180 * 12.011 + 362 * 1.008 = 2527,
    // which is over the limit when the molecule's own weight is used.
    auto heavy = MoleculeFromSmiles(std::string(180, 'C'));
    EXPECT_FALSE(MoleculeToSmiles(heavy.get(), -1.0, smiles, error));
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the computed digits open.
    EXPECT_EQ(error.rfind(L"Molecular weight = ", 0), 0u);
}

TEST(StructureTexts, AnUninstalledLocaleFallsBackToTheClassicOne)
{
    PinnedLocale pinned("xx_XX.NOT-INSTALLED");
    auto molecule = MoleculeFromSmiles("CCO");
    std::string smiles;
    std::wstring error;
    // The conversion must fail because of the weight, not because of the locale name, and the
    // number is written with a point and no digit grouping.
    EXPECT_FALSE(MoleculeToSmiles(molecule.get(), 2500.25, smiles, error));
    EXPECT_EQ(error, L"Molecular weight = 2500.25\n > 2000");
}

TEST(StructureTexts, MoleculeToStructureHoldsTheSmilesOrLeavesTheStructure)
{
    auto molecule = MoleculeFromSmiles("c1ccccc1O");
    Common::Structure structure(Common::Structure::Mol, "kept");
    std::wstring error;
    // Unlike the string outputs of the other functions, which failure empties, the structure keeps
    // its old content.
    EXPECT_FALSE(MoleculeToStructure(molecule.get(), 3000.0, structure, error));
    EXPECT_EQ(structure.GetData(), "kept");
    EXPECT_TRUE(MoleculeToStructure(molecule.get(), -1.0, structure, error));
    // Success replaces the format as well as the data: the structure began as Mol. The SMILES is
    // the canonical one, not the text the molecule was read from.
    EXPECT_TRUE(structure.IsSmilesFormat());
    EXPECT_EQ(structure.GetData(), "Oc1ccccc1");
}

TEST(StructureTexts, MoleculeToMol2WritesTheLibrarysMol2)
{
    auto molecule = MoleculeFromSmiles("CC(=O)O");
    std::string text;
    EXPECT_TRUE(MoleculeToMol2(molecule.get(), text));
    EXPECT_EQ(text, ChemistryHelper::Mol2Text(molecule->GetStructure()));
    // The text from the successful call is still in the variable, so this also shows that a null
    // molecule clears it.
    EXPECT_FALSE(MoleculeToMol2(nullptr, text));
    EXPECT_EQ(text, "");
}

TEST(StructureTexts, TheNativeFormGivesThePlainSmilesWithoutHydrogens)
{
    const std::unique_ptr<RDKit::ROMol> ethanol(RDKit::SmilesToMol("OCC"));
    // addHs returns a new molecule with the hydrogens as real atoms: ethanol grows from 3 atoms to
    // 9.
    std::unique_ptr<RDKit::ROMol> withHydrogens(RDKit::MolOps::addHs(*ethanol));
    // The molecule takes a copy, because withHydrogens is needed again below to work out the
    // expected text.
    Quorin::Molecule molecule(std::make_unique<RDKit::ROMol>(*withHydrogens));
    // The name is stored with the object but must not appear in the SMILES, which is compared in
    // full.
    molecule.SetLabel("ethanol with a name");
    const auto bytes = Quorin::WriteNativeObject(molecule);
    const std::string data(bytes.begin(), bytes.end());

    std::string smiles;
    ASSERT_TRUE(ArchiveToSmiles(data, smiles));
    std::unique_ptr<RDKit::ROMol> heavy(RDKit::MolOps::removeHs(*withHydrogens));
    EXPECT_EQ(smiles, ChemistryHelper::PlainSmiles(*heavy));
    EXPECT_EQ(smiles.find('H'), std::string::npos);

    EXPECT_FALSE(ArchiveToSmiles("", smiles));
    EXPECT_FALSE(ArchiveToSmiles("garbage that is no archive", smiles));
    // Cuts the archive at lengths 1, 8, 15 and so on, always short of the full size. Each
    // truncated form has to be refused instead of giving part of a molecule.
    for (std::size_t length = 1; length < data.size(); length += 7)
        EXPECT_FALSE(ArchiveToSmiles(data.substr(0, length), smiles)) << length;
}

TEST(StructureTexts, DocumentToSmilesCutsTheFirstLine)
{
    auto document = QelTesting::MakeDocument();
    // The output carries a message when the export fails: "No SMILES" for a document without
    // molecules, and a different text for a null document at the end of the test.
    EXPECT_TRUE([&] {
        std::string smiles;
        return DocumentToSmiles(document.get(), smiles) == false && smiles == "No SMILES";
    }()) << "an empty document exports nothing";
    auto* molecule = document->AddChild(*document->GetTreeRoot(), MoleculeFromSmiles("OCC"));
    molecule->SetLabel("ethanol");
    std::string smiles;
    EXPECT_TRUE(DocumentToSmiles(document.get(), smiles));
    // The label set above does not show up in the result, and clearing it below changes nothing.
    EXPECT_EQ(smiles, "OCC");
    molecule->SetLabel("");
    EXPECT_TRUE(DocumentToSmiles(document.get(), smiles));
    EXPECT_EQ(smiles, "OCC");
    EXPECT_FALSE(DocumentToSmiles(nullptr, smiles));
    EXPECT_EQ(smiles, "No SMILES export");
}

class StructureProviderTest : public testing::Test {
protected:
    void SetUp() override { small.Attach(); }
    // The limit is static and shared by all providers, so a test that raises it would otherwise
    // affect the tests after it.
    void TearDown() override { StructureProvider::SetMolecularWeightLimit(2000.0); }

    QelTesting::SmallDocument small;
};

TEST_F(StructureProviderTest, FollowsItsMoleculesChangesAndDeletion)
{
    auto& molecule = small.secondMolecule;
    {
        StructureProvider provider(small.molecule2);
        // One provider holds eight event registrations on its molecule; the count after the inner
        // scope shows that its destructor removes them all.
        EXPECT_EQ(molecule.GetEventRegistrationCount(), 8u);
        EXPECT_NEAR(provider.GetWeight(), molecule.CalculateMolWeight(), 1e-9);
        std::string smiles;
        ASSERT_TRUE(provider.GetData(Common::Structure::Smiles, smiles));
        EXPECT_EQ(smiles, ChemistryHelper::CanonicalSmiles(molecule.GetStructure()));
        EXPECT_FALSE(provider.GetData(Common::Structure::Qvx, smiles));
        EXPECT_EQ(smiles, "");

        ASSERT_TRUE(molecule.AddAtom(6));
        EXPECT_EQ(provider.GetUpdateCount(), 1);
        // A new atom takes the last index, so the next one added will be added + 1, which the bond
        // below relies on.
        const unsigned added = molecule.GetStructure().getNumAtoms() - 1;
        ASSERT_TRUE(molecule.SetAtomicNumber(added, 8));
        ASSERT_TRUE(molecule.AddAtom(6));
        ASSERT_TRUE(molecule.AddBond(added, added + 1, 1));
        // Four successful edits, four updates: an atom, its element, a second atom and the bond.
        EXPECT_EQ(provider.GetUpdateCount(), 4);
        // An edit that is refused changes nothing and so must not count as an update.
        EXPECT_FALSE(molecule.RemoveAtom(999));
        EXPECT_EQ(provider.GetUpdateCount(), 4);
    }
    EXPECT_EQ(molecule.GetEventRegistrationCount(), 0u);

    StructureProvider provider(small.molecule2);
    // The provider is still alive when its molecule goes. From here on it must answer as if it had
    // none.
    small.document->DeleteObject(&molecule);
    EXPECT_EQ(provider.GetWeight(), 0.0);
    EXPECT_FALSE(provider.IsSuitableForDepiction(Common::Structure::Smiles));
    std::string smiles;
    EXPECT_FALSE(provider.GetData(Common::Structure::Smiles, smiles));
}

// Every kind of atom and bond edit marks the structure for refreshing, once.
TEST_F(StructureProviderTest, EachAtomAndBondEditMarksTheStructureOnce)
{
    auto& molecule = small.secondMolecule;
    StructureProvider provider(small.molecule2);
    // Both indices are worked out before the atoms exist: with n atoms, the first two edits create
    // n and n + 1.
    const unsigned first = molecule.GetStructure().getNumAtoms(), second = first + 1;
    // The order matters, as each edit builds on the ones before it: the bond needs both atoms, and
    // it must exist before it can be changed or removed.
    const struct {
        const char* what;
        std::function<bool()> edit;
    } edits[] = {
        {"atom added", [&] { return molecule.AddAtom(6); }},
        {"another atom added", [&] { return molecule.AddAtom(6); }},
        {"bond added", [&] { return molecule.AddBond(first, second, 1); }},
        {"bond changed", [&] { return molecule.SetBondOrder(first, second, 2); }},
        {"atom moved", [&] { return molecule.MoveAtom(first, 1.0, 2.0, 3.0); }},
        {"atom changed", [&] { return molecule.SetAtomicNumber(second, 7); }},
        {"bond removed", [&] { return molecule.RemoveBond(first, second); }},
        {"atom removed", [&] { return molecule.RemoveAtom(second); }},
    };
    for (const auto& e : edits) {
        // Comparing with the count just before the edit blames the right step if one of them marks
        // the structure twice or not at all.
        const int before = provider.GetUpdateCount();
        ASSERT_TRUE(e.edit()) << e.what;
        EXPECT_EQ(provider.GetUpdateCount() - before, 1) << e.what;
    }
}

TEST_F(StructureProviderTest, FollowsItsMoleculeThroughOffliningAndLoading)
{
    StructureProvider provider(small.molecule2);
    ASSERT_TRUE(Quorin::OfflineObject(&small.secondMolecule));
    Quorin_Commands::CmdInstantiateObjects load(small.molecule2, false, false, false);
    ASSERT_TRUE(load.Do(small.document.get()));
    // The molecule is fetched again by its id, because the reference from before the offlining
    // need not be the loaded object.
    auto* loaded = dynamic_cast<Quorin::Molecule*>(
        static_cast<Quorin::Object*>(small.document->GetDatabase().GetOnlineObject(small.molecule2, nullptr)));
    ASSERT_TRUE(loaded);
    EXPECT_GT(provider.GetWeight(), 0.0);
    ASSERT_TRUE(loaded->AddAtom(6));
    // The count is 1 after the edit, so neither taking the molecule offline nor loading it counted
    // as an update.
    EXPECT_EQ(provider.GetUpdateCount(), 1);
}

TEST_F(StructureProviderTest, WithoutAMoleculeAnswersNothing)
{
    // Three ways to end up without a molecule: no id at all, an empty id, and an id that leads the
    // provider to no molecule.
    for (const auto& provider : {StructureProvider(), StructureProvider(AbstractModel::ObjectId{}),
                                 StructureProvider(small.stored)}) {
        EXPECT_EQ(provider.GetWeight(), 0.0);
        EXPECT_FALSE(provider.IsSuitableForDepiction(1));
        std::string out;
        EXPECT_FALSE(provider.GetData(1, out));
    }
}

TEST_F(StructureProviderTest, DepictionLimitIsApartFromTheConversionLimit)
{
    // 178 carbons with 358 hydrogens weigh about 2499, which lies between the conversion limit of
    // 2000 and the 3000 set below.
    auto* heavy = small.document->AddChild(*small.document->GetTreeRoot(), MoleculeFromSmiles(std::string(178, 'C')));
    const auto weight = static_cast<Quorin::Molecule*>(heavy)->CalculateMolWeight();
    ASSERT_GT(weight, 2400);
    ASSERT_LT(weight, 2600);
    StructureProvider provider(small.document->GetObjectId(*heavy));
    EXPECT_FALSE(provider.IsSuitableForDepiction(1));
    StructureProvider::SetMolecularWeightLimit(3000.0);
    EXPECT_EQ(StructureProvider::GetMolecularWeightLimit(), 3000.0);
    EXPECT_TRUE(provider.IsSuitableForDepiction(1));
    std::string smiles;
    // Raising the depiction limit does not help here: the conversion to SMILES keeps its own limit
    // of 2000.
    EXPECT_FALSE(provider.GetData(1, smiles));
    // Here the comparison is strict, whereas the conversion accepts a weight equal to its limit.
    StructureProvider::SetMolecularWeightLimit(weight);
    EXPECT_FALSE(provider.IsSuitableForDepiction(1)) << "a weight equal to the limit is not suitable";
}

TEST_F(StructureProviderTest, ConvertDataPairs)
{
    const auto bytes = Quorin::WriteNativeObject(small.firstMolecule);
    const std::string native(bytes.begin(), bytes.end());
    // This provider follows no molecule; ConvertData works from its arguments alone.
    StructureProvider provider;
    std::string out = "old";
    EXPECT_TRUE(provider.ConvertData(1, "CCO", 1, out));
    EXPECT_EQ(out, "CCO");
    // The reverse pair is not supported, and the refusal also clears the earlier result.
    EXPECT_FALSE(provider.ConvertData(1, "CCO", 5, out));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(provider.ConvertData(5, "", 1, out));
    EXPECT_TRUE(provider.ConvertData(5, native, 1, out));
    EXPECT_EQ(out, ChemistryHelper::PlainSmiles(*std::unique_ptr<RDKit::ROMol>(
                       RDKit::MolOps::removeHs(small.firstMolecule.GetStructure()))));
}

TEST_F(StructureProviderTest, CopiesRegisterNothingAndAssignmentLetsGoOfTheOldMolecule)
{
    auto provider = std::make_unique<StructureProvider>(small.molecule1);
    {
        StructureProvider copy(*provider);
        // The count stays at the original's eight while the copy lives, yet the copy can still
        // find the molecule and weigh it.
        EXPECT_EQ(small.firstMolecule.GetEventRegistrationCount(), 8u);
        EXPECT_GT(copy.GetWeight(), 0.0);
    }
    StructureProvider other(small.molecule2);
    *provider = other;
    // Assignment must drop the registrations on the molecule followed until now, or its later
    // changes would still reach this provider.
    EXPECT_EQ(small.firstMolecule.GetEventRegistrationCount(), 0u);
    *provider = *provider;
    // Self-assignment must not lose the molecule while letting go of the old one.
    EXPECT_NEAR(provider->GetWeight(), small.secondMolecule.CalculateMolWeight(), 1e-9);
    provider.reset();
    // The eight that remain belong to other, so destroying the assigned provider did not take them
    // away.
    EXPECT_EQ(small.secondMolecule.GetEventRegistrationCount(), 8u);
    // The old molecule changes without calling a provider that follows another.
    EXPECT_TRUE(small.firstMolecule.AddAtom(6));
}

TEST_F(StructureProviderTest, AStructureOutlivesItsDocument)
{
    Common::Structure structure(1);
    structure.SetProvider(boost::make_shared<StructureProvider>(small.molecule1));
    // Both references are dropped while the structure still holds the provider, which must then
    // report no weight instead of reaching for a molecule that is gone.
    small.dataObject.reset();
    small.document.reset();
    EXPECT_EQ(structure.GetProvider()->GetWeight(), 0.0);
}
