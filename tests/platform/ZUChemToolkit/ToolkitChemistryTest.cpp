/*
 * Checks the chemistry that the loaded toolkit computes: formula, composition, weight, mass,
 * volume, charges and canonical SMILES. Texts come from stored fixtures or are made from SMILES,
 * then go through the toolkit's reader and property calculator, mostly by way of Measure. Some
 * tests compare with fixed figures, others compare two forms of one molecule that must agree. The
 * toolkit has to be loaded before any object is made, so the fixtures here derive from one that
 * loads it for the suite.
 */
#include "ToolkitTestSupport.h"

#include <ChemistryHelper/MoleculeReader.h>

#include <GraphMol/MolOps.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace toolkit_test {
namespace {

class ToolkitChemistry : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadToolkit(); }
};

// Figures that one molecule must give whatever format its text is in. Atoms include the hydrogens,
// so caffeine, C8H10N4O2, counts 24.
struct Expected {
  int atoms;
  char const* formula;
  char const* composition;
  double weight, mass, volume;
  int netFormalCharge;
  char const* canonicalSmiles;
};

// Weight and mass from standard atomic weights and isotope masses; volumes
// worked out by hand from the additive formula (sphere volumes, 5.92 per
// bond, 14.7 per aromatic ring).
Expected const caffeine{24, "C8H10N4O2", "C 49.48%, H 5.19%, N 28.85%, O 16.48%", 194.194, 194.080376, 151.43, 0,
                        "Cn1c(=O)c2c(ncn2C)n(C)c1=O"};
// The charges of +1 on nitrogen and -1 on oxygen cancel, hence a net charge of 0. The volume takes
// off 12 bonds at 5.92, or 71.04, from the sphere volumes, and has no ring term.
Expected const alanineZwitterion{13, "C3H7NO2", "C 40.44%, H 7.92%, N 15.72%, O 35.91%", 89.094, 89.047678, 86.39, 0,
                                 "C[C@H]([NH3+])C(=O)[O-]"};

// GoogleTest accepts only letters, digits and underscores in parameter names, so
// "caffeine.v3000.mol" becomes "caffeine_v3000_mol". Names must also stay unique within a suite
// after the change.
std::string FixtureTestName(std::string name) {
  std::replace(name.begin(), name.end(), '.', '_');
  return name;
}

struct StoredText {
  char const* fixture;
  int format;
  // A reference, so it has to be bound to an object that outlives the tests, as the constants
  // above do; a temporary would dangle.
  Expected const& expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the file name instead of
// the bytes of the struct.
void PrintTo(StoredText const& stored, std::ostream* out) { *out << stored.fixture; }

class SameMoleculeInEveryFormat : public ToolkitChemistry, public ::testing::WithParamInterface<StoredText> {};

TEST_P(SameMoleculeInEveryFormat, GivesTheSameFigures) {
  Expected const& expected = GetParam().expected;
  Figures const figures = Measure(ReadFixture(GetParam().fixture), GetParam().format);
  EXPECT_EQ(figures.atoms, expected.atoms);
  EXPECT_EQ(figures.formula, expected.formula);
  EXPECT_EQ(figures.composition, expected.composition);
  // The tolerances follow the digits given in the expected figures: three decimals for weight, six
  // for mass and two for volume.
  EXPECT_NEAR(figures.weight, expected.weight, 1e-3);
  EXPECT_NEAR(figures.mass, expected.mass, 1e-6);
  EXPECT_NEAR(figures.volume, expected.volume, 0.01);
  EXPECT_EQ(figures.netFormalCharge, expected.netFormalCharge);
  EXPECT_NEAR(figures.netPartialCharge, 0.0, 1e-12);  // seen: about 1e-16, not exactly 0
  EXPECT_EQ(figures.canonicalSmiles, expected.canonicalSmiles);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SameMoleculeInEveryFormat,
                         ::testing::Values(StoredText{"caffeine.mol", ZUMolFormatMol, caffeine},
                                           StoredText{"caffeine.v3000.mol", ZUMolFormatMol, caffeine},
                                           StoredText{"caffeine.mol2", ZUMolFormatMol2, caffeine},
                                           StoredText{"caffeine.pdb", ZUMolFormatPdb, caffeine},
                                           StoredText{"alanine.mol", ZUMolFormatMol, alanineZwitterion},
                                           StoredText{"alanine.mol2", ZUMolFormatMol2, alanineZwitterion},
                                           StoredText{"alanine.pdb", ZUMolFormatPdb, alanineZwitterion}),
                         [](auto const& info) { return FixtureTestName(info.param.fixture); });

TEST_F(ToolkitChemistry, ChargedMoleculesGiveTheirNetChargeInFormalAndPartialCharges) {
  struct Ion {
    char const* smiles;
    int charge;
    char const* formula;
  };
  // The formula ends with the net charge: a bare sign for one unit, as in "C2H3O2-", and sign and
  // number beyond that, as in "O4S-2". Glycine carries both charges, which cancel, so its formula
  // has no suffix.
  for (Ion const& ion : {Ion{"CC(=O)[O-]", -1, "C2H3O2-"}, Ion{"C[N+](C)(C)C", 1, "C4H12N+"},
                         Ion{"[O-]S(=O)(=O)[O-]", -2, "O4S-2"}, Ion{"c1cc[nH+]cc1", 1, "C5H6N+"},
                         Ion{"[NH3+]CC(=O)[O-]", 0, "C2H5NO2"}}) {
    SCOPED_TRACE(ion.smiles);
    Figures const figures = Measure(MolTextFromSmiles(ion.smiles), ZUMolFormatMol);
    EXPECT_EQ(figures.netFormalCharge, ion.charge);
    EXPECT_NEAR(figures.netPartialCharge, ion.charge, 1e-9);
    EXPECT_EQ(figures.formula, ion.formula);
  }
}

// Selenium has no Gasteiger parameters. The calculation still succeeds, with NaN as its value and
// no reason, so a caller has to test the value as well as the return code. The volume of the same
// molecule is unaffected.
TEST_F(ToolkitChemistry, ElementsWithoutGasteigerParametersLeaveOnlyThePartialChargeUndefined) {
  std::string const text = MolTextFromSmiles("C[Se]C");
  MolIO io;
  MolPropCalc calc;
  Molecule molecule;
  Reason reason;
  double value = 0;
  ASSERT_TRUE(io->ReadMolecule(text.data(), static_cast<int>(text.size()), ZUMolFormatMol, molecule.get(), &reason));
  EXPECT_TRUE(calc->CalculateVolume(molecule.get(), &value, &reason));
  EXPECT_TRUE(calc->CalculateNetPartialCharge(molecule.get(), &value, &reason));
  EXPECT_TRUE(std::isnan(value)) << value;
  EXPECT_EQ(reason.Text(), "");
}

TEST_F(ToolkitChemistry, FormalChargesBelongToTheirAtoms) {
  std::string const text = MolTextFromSmiles("[NH3+]CC(=O)[O-]");
  MolIO io;
  Molecule molecule;
  ASSERT_TRUE(io->ReadMolecule(text.data(), static_cast<int>(text.size()), ZUMolFormatMol, molecule.get(), nullptr));
  ASSERT_EQ(molecule->GetAtomCount(), 10);  // the five implicit hydrogens follow the five atoms read
  std::vector<int> charges;
  // Runs one index past each end, from -1 to 10, so entry i of the vector belongs to atom i - 1.
  // The nitrogen, atom 0, is entry 1, and the charged oxygen, atom 4, is entry 5.
  for (int atom = -1; atom <= 10; ++atom) charges.push_back(molecule->GetAtomFormalCharge(atom));
  EXPECT_EQ(charges, (std::vector<int>{0, 1, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0}));  // hydrogens and out of range: 0
}

TEST_F(ToolkitChemistry, HydrogensWrittenAsAtomsOrImplicitGiveTheSameFigures) {
  struct Case {
    char const* smiles;
    int atoms;
  };
  for (Case const& molecule : {Case{"CCO", 9}, Case{"[NH3+]CC(=O)[O-]", 10}, Case{"C[N+](C)(C)C", 17},
                               Case{"Cn1cnc2c1c(=O)n(C)c(=O)n2C", 24}, Case{"[Na+].[Cl-]", 2}}) {
    SCOPED_TRACE(molecule.smiles);
    std::unique_ptr<RDKit::RWMol> withHydrogens(RDKit::SmilesToMol(molecule.smiles));
    // Adds the hydrogens to this molecule in place, so its MOL block lists them as atoms, while
    // the text made from the SMILES leaves them for the reader to add. Ethanol must count 9 atoms
    // either way.
    RDKit::MolOps::addHs(*withHydrogens);
    Figures const implicit = Measure(MolTextFromSmiles(molecule.smiles), ZUMolFormatMol);
    Figures const written = Measure(ChemistryHelper::MolBlockText(*withHydrogens), ZUMolFormatMol);
    EXPECT_EQ(implicit.atoms, molecule.atoms);
    EXPECT_EQ(written.atoms, molecule.atoms);
    EXPECT_EQ(written.formula, implicit.formula);
    EXPECT_EQ(written.composition, implicit.composition);
    EXPECT_DOUBLE_EQ(written.weight, implicit.weight);
    EXPECT_DOUBLE_EQ(written.mass, implicit.mass);
    EXPECT_NEAR(written.volume, implicit.volume, 1e-9);
    EXPECT_EQ(written.netFormalCharge, implicit.netFormalCharge);
    EXPECT_NEAR(written.netPartialCharge, implicit.netPartialCharge, 1e-9);
    EXPECT_EQ(written.canonicalSmiles, implicit.canonicalSmiles);
  }
}

// Canonical SMILES of the fixture with its atoms renumbered in several orders.
class Renumbered : public ToolkitChemistry, public ::testing::WithParamInterface<char const*> {
 protected:
  // Writes the fixture four times, each time with its atoms in another order, and returns the
  // SMILES that the toolkit gives for each. The argument becomes the value of the writer's
  // "Canonical" option.
  std::vector<std::string> SmilesOfRenumberedCopies(bool canonical) {
    auto read = ChemistryHelper::ReadMolecule(ReadFixture(GetParam()), ChemistryHelper::MoleculeFormat::Mol);
    std::vector<unsigned> order(read.molecule->getNumAtoms());
    std::iota(order.begin(), order.end(), 0u);
    // A fixed seed keeps the orders the same from run to run.
    std::mt19937 shuffle(7);
    std::vector<std::string> smiles;
    for (int copy = 0; copy < 4; ++copy) {
      std::unique_ptr<RDKit::ROMol> const renumbered(RDKit::MolOps::renumberAtoms(*read.molecule, order));
      std::string const text = ChemistryHelper::MolBlockText(*renumbered);
      MolIO io;
      Molecule molecule;
      io->SetOption("SmilesWriter", "Canonical", canonical);
      char const* written = nullptr;
      int length = 0;
      EXPECT_TRUE(io->ReadMolecule(text.data(), static_cast<int>(text.size()), ZUMolFormatMol, molecule.get(), nullptr));
      EXPECT_TRUE(io->WriteMolecule(molecule.get(), &written, &length, ZUMolFormatSmiles, nullptr));
      // Copied by pointer and length while io and molecule are still in scope.
      smiles.emplace_back(written, length);
      // Shuffled after use, so the first copy keeps the fixture's own order and the other three
      // get new ones.
      std::shuffle(order.begin(), order.end(), shuffle);
    }
    return smiles;
  }
};

TEST_P(Renumbered, CanonicalSmilesDoNotDependOnTheAtomOrder) {
  std::vector<std::string> const smiles = SmilesOfRenumberedCopies(true);
  // The count includes the first string itself, so 4 means that all copies agree.
  EXPECT_EQ(std::count(smiles.begin(), smiles.end(), smiles.front()), 4) << ::testing::PrintToString(smiles);
}

// Here the option is set to 0. It is enough that one of the four strings differs from the first,
// since two orders may happen to give the same SMILES.
TEST_P(Renumbered, PlainSmilesFollowTheAtomOrderByDefault) {
  std::vector<std::string> const smiles = SmilesOfRenumberedCopies(false);
  EXPECT_LT(std::count(smiles.begin(), smiles.end(), smiles.front()), 4) << ::testing::PrintToString(smiles);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Renumbered, ::testing::Values("caffeine.mol", "alanine.mol"),
                         [](auto const& info) { return FixtureTestName(info.param); });

TEST_F(ToolkitChemistry, FormulaFlagWritesIsotopesApart) {
  std::string const text = MolTextFromSmiles("[13CH3]C([2H])=O");
  MolIO io;
  MolPropCalc calc;
  Molecule molecule;
  ASSERT_TRUE(io->ReadMolecule(text.data(), static_cast<int>(text.size()), ZUMolFormatMol, molecule.get(), nullptr));
  char const* formula = nullptr;
  int length = 0;
  // Flag 1 lists carbon-13 and deuterium apart from the common isotopes, and flag 0 merges them:
  // C, [13C], H3, D and O become C2H4O. The length of 5 leaves out the terminating null.
  ASSERT_TRUE(calc->CalculateFormula(molecule.get(), 1, &formula, &length, nullptr));
  EXPECT_STREQ(formula, "C[13C]H3DO");
  ASSERT_TRUE(calc->CalculateFormula(molecule.get(), 0, &formula, &length, nullptr));
  EXPECT_STREQ(formula, "C2H4O");
  EXPECT_EQ(length, 5);
}

TEST_F(ToolkitChemistry, OptionsOutsideTheKnownOnesAreRefused) {
  MolIO io;
  EXPECT_TRUE(io->SetOption("AllReaders", "ReadProperties", 0));
  EXPECT_TRUE(io->SetOption("SmilesWriter", "Canonical", 1));
  // A known group with an unknown option name is refused, and so are null names.
  EXPECT_FALSE(io->SetOption("SmilesWriter", "Kekule", 1));
  EXPECT_FALSE(io->SetOption(nullptr, nullptr, 1));
}

}  // namespace
}  // namespace toolkit_test
