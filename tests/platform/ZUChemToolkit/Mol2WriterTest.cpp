#include "GroupingLocale.h"
#include "ToolkitTestSupport.h"

#include <ChemistryHelper/MoleculeFigures.h>
#include <ChemistryHelper/MoleculeReader.h>

#include <GraphMol/Conformer.h>

#include <fstream>
#include <map>

#include <gtest/gtest.h>

namespace toolkit_test {
namespace {

class Mol2Writer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadToolkit(); }

  // The MOL2 text that the helper writes for the molecule must read back,
  // through the toolkit, to the same canonical SMILES and formal charge.
  static void ExpectReadBack(RDKit::ROMol const& molecule) {
    Figures const figures = Measure(ChemistryHelper::Mol2Text(molecule), ZUMolFormatMol2);
    EXPECT_EQ(figures.canonicalSmiles, ChemistryHelper::CanonicalSmiles(molecule));
    EXPECT_EQ(figures.netFormalCharge, ChemistryHelper::NetFormalCharge(molecule));
  }
};

TEST_F(Mol2Writer, WritesMoleculesThatReadBackUnchanged) {
  // Without coordinates, so stereochemistry is left out.
  for (char const* smiles :
       {"CC(=O)[O-]", "O=C([O-])C(=O)[O-]", "C[N+](C)(C)C", "[NH4+]", "[NH3+]CC(=O)[O-]", "NC(N)=[NH2+]",
        "CC(C)=[NH2+]", "c1ccncc1", "c1cc[nH+]cc1", "c1cc[nH]c1", "c1nc[nH]n1", "c1ccsc1", "c1ccc2ccccc2c1",
        "Cn1cnc2c1c(=O)n(C)c(=O)n2C", "O=[N+]([O-])c1ccccc1", "C=[N+]=[N-]", "CC#N", "CN=C=O", "CNC(C)=O",
        "NC(N)=O", "CS(C)=O", "CS(C)(=O)=O", "CS(=O)(=O)[O-]", "O=S(=O)([O-])[O-]", "OP(=O)([O-])[O-]",
        "C[O-]", "C[S-]", "C[S+](C)C", "C[B-](C)(C)C", "[Na+].[Cl-]", "FC(F)(F)Br", "CC(O)=[OH+]"}) {
    SCOPED_TRACE(smiles);
    std::unique_ptr<RDKit::RWMol> const molecule(RDKit::SmilesToMol(smiles));
    ExpectReadBack(*molecule);
  }
}

// The charged groups of the NCI set, with their formal charges on the atoms
// that carry them.
TEST_F(Mol2Writer, WritesTheChargesThatAtomTypesCarry) {
  struct Group {
    char const* name;
    std::vector<char const*> smiles;
  };
  for (Group const& group : std::vector<Group>{
           {"ammonium", {"CC[NH3+]", "C[NH2+]C", "C[NH+](C)C", "C[N+](C)(C)CC(=O)[O-]", "[Cl-].C[N+](C)(C)Cc1ccccc1"}},
           {"carboxylate", {"O=C([O-])c1ccccc1", "[Na+].O=C([O-])c1ccccc1", "[NH3+]C(C)C(=O)[O-]"}},
           {"nitro", {"C[N+](=O)[O-]", "[O-][N+](=O)O", "Oc1c(Cl)cc(cc1[N+]([O-])=O)[N+]([O-])=O",
                      "[O-][N+](=O)C1=CNC(=N)S1"}},
           {"N-oxide", {"[O-][n+]1ccccc1", "C[N+](C)(C)[O-]", "Cc1no[n+]([O-])c1C", "[O-][n+]1ccccc1[N+](=O)[O-]",
                        "C=[N+]([O-])C"}},
           {"charged aromatic atoms", {"C[n+]1ccccc1", "c1c[nH+]c[nH]1", "Cn1cc[n+](C)c1", "c1ccc2[n+](c1)cccc2",
                                       "Cc1nnn[n-]1", "c1ccc2c(c1)[n-]c1ccccc12", "c1cc[o+]cc1", "c1cc[s+]cc1",
                                       "[O-]c1cc[n+](C)cc1", "C[n+]1c(C)oc2ccccc21"}},
           {"other ions", {"C[O+](C)C", "C[S+](C)C", "C[P+](C)(C)C", "N#[N+]c1ccccc1", "[N-]=[N+]=Nc1ccccc1",
                           "CC(N)=[NH2+]", "c1ccc(cc1)[I+]c1ccccc1", "[B-](F)(F)(F)F",
                           "C[Se]C"}},
       }) {
    for (char const* smiles : group.smiles) {
      SCOPED_TRACE(std::string(group.name) + ": " + smiles);
      std::unique_ptr<RDKit::RWMol> const molecule(RDKit::SmilesToMol(smiles));
      ASSERT_TRUE(molecule);
      ExpectReadBack(*molecule);
    }
  }
}

// What MOL2 cannot carry (the writer's header lists it) comes back changed.
TEST_F(Mol2Writer, LosesWhatMol2CannotCarry) {
  for (char const* smiles : {"[Cu+2]", "[Zn+2]", "C[Hg]Br", "Cl[I]Cl", "CN(C)[O]", "[cH-]1cccc1", "[cH+]1cccccc1",
                             "CC(=O)[CH-]C(C)=O", "[C-]#[N+]C", "F[P-](F)(F)(F)(F)F", "[H-].[Na+]",
                             "[O-][I+2]([O-])[O-]"}) {
    SCOPED_TRACE(smiles);
    std::unique_ptr<RDKit::RWMol> const molecule(RDKit::SmilesToMol(smiles));
    ASSERT_TRUE(molecule);
    Figures const figures = Measure(ChemistryHelper::Mol2Text(*molecule), ZUMolFormatMol2);
    EXPECT_NE(figures.canonicalSmiles, ChemistryHelper::CanonicalSmiles(*molecule));
  }
}

// Numbers are written in the classic locale: a global locale that groups
// digits must not turn atom 1000 into "1.000" nor a coordinate of 1234.5
// into "1.234.5000".
TEST_F(Mol2Writer, WritesTheSameTextWhateverTheGlobalLocale) {
  std::unique_ptr<RDKit::RWMol> const alkane(RDKit::SmilesToMol(std::string(334, 'C')));  // 1,004 atoms with hydrogens
  std::unique_ptr<RDKit::RWMol> const methanol(RDKit::SmilesToMol("CO"));
  auto* conformer = new RDKit::Conformer(2);
  conformer->setAtomPos(0, RDGeom::Point3D(1234.5, -2000.25, 0.0));
  conformer->setAtomPos(1, RDGeom::Point3D(1235.9, -2000.25, 0.0));
  methanol->addConformer(conformer, /*assignId=*/true);
  std::string const alkaneClassic = ChemistryHelper::Mol2Text(*alkane);
  std::string const methanolClassic = ChemistryHelper::Mol2Text(*methanol);

  QelTesting::GlobalGroupingLocale const grouping;
  std::string const alkaneText = ChemistryHelper::Mol2Text(*alkane);
  std::string const methanolText = ChemistryHelper::Mol2Text(*methanol);
  EXPECT_NE(alkaneText.find("\n1004 1003 1 0 0\n"), std::string::npos);
  EXPECT_NE(alkaneText.find("\n   1000 H1000 "), std::string::npos);
  EXPECT_NE(alkaneText.find("\n  1003   334  1004 1\n"), std::string::npos);
  EXPECT_NE(methanolText.find(" 1234.5000 -2000.2500     0.0000 C.3 "), std::string::npos);
  // Compared whole without printing a thousand lines on failure.
  EXPECT_TRUE(alkaneText == alkaneClassic);
  EXPECT_TRUE(methanolText == methanolClassic);
}

// Stored MOL2 texts carry "-0.0000" for a small negative charge; the writer
// keeps writing it so.
TEST_F(Mol2Writer, KeepsTheSignOfChargesThatRoundToZero) {
  std::unique_ptr<RDKit::RWMol> const crotonohydrazide(RDKit::SmilesToMol("CC=CC(=O)NN"));
  EXPECT_NE(ChemistryHelper::Mol2Text(*crotonohydrazide)
                .find("\n      3 C3         0.0000     0.0000     0.0000 C.2    1 MOL   -0.0000\n"),
            std::string::npos);
}

// The records of the host's sample SD file, by title, and the MOL fixtures,
// by file name.
std::map<std::string, std::string> ShippedSamples() {
  std::map<std::string, std::string> samples;
  std::ifstream file(ZUCHEM_SAMPLE_SD_FILE);
  std::string record;
  for (std::string line; std::getline(file, line);) {
    if (line.rfind("$$$$", 0) != 0) {
      record += line + '\n';
      continue;
    }
    samples[record.substr(0, record.find('\n'))] = record;
    record.clear();
  }
  if (samples.empty()) throw std::runtime_error("no records in " ZUCHEM_SAMPLE_SD_FILE);
  for (char const* fixture : {"alanine.mol", "caffeine.mol", "caffeine.v3000.mol"}) samples[fixture] = ReadFixture(fixture);
  return samples;
}

// Which of the shipped molecules come back from MOL2 exactly, with the same
// canonical SMILES (every charge and radical in it) and net formal charge.
TEST_F(Mol2Writer, ShippedSamplesRoundTripExactly) {
  std::map<std::string, bool> roundTrips;
  for (auto const& [name, text] : ShippedSamples()) {
    auto const read = ChemistryHelper::ReadMolecule(text, ChemistryHelper::MoleculeFormat::Mol);
    ASSERT_TRUE(read.molecule) << name << ": " << read.failure;
    Figures const back = Measure(ChemistryHelper::Mol2Text(*read.molecule), ZUMolFormatMol2);
    roundTrips[name] = back.canonicalSmiles == ChemistryHelper::CanonicalSmiles(*read.molecule) &&
                       back.netFormalCharge == ChemistryHelper::NetFormalCharge(*read.molecule);
  }
  EXPECT_EQ(roundTrips, (std::map<std::string, bool>{{"Aspirin", true},
                                                     {"Caffeine", true},
                                                     {"Ethanol", true},
                                                     {"Glycine zwitterion", true},
                                                     {"Paracetamol", true},
                                                     {"alanine.mol", true},
                                                     {"caffeine.mol", true},
                                                     {"caffeine.v3000.mol", true}}));
}

TEST_F(Mol2Writer, KeepsStereochemistryGivenByCoordinates) {
  for (char const* fixture : {"alanine.mol", "caffeine.mol"}) {
    SCOPED_TRACE(fixture);
    auto const read = ChemistryHelper::ReadMolecule(ReadFixture(fixture), ChemistryHelper::MoleculeFormat::Mol);
    ASSERT_TRUE(read.molecule) << read.failure;
    ExpectReadBack(*read.molecule);
  }
}

}  // namespace
}  // namespace toolkit_test
