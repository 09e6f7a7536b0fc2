#include "ToolkitTestSupport.h"

#include <ChemistryHelper/MoleculeFigures.h>
#include <ChemistryHelper/MoleculeReader.h>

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
