// Real chemistry through the module's toolkit handles and calculator, with
// the toolkit that the module's probe loaded from the test install root.

#include "ChemToolkitSupport.h"
#include "ModelFixture.h"

#include <QelModel/ZUChemAPIBasicPropertyCalculator.h>

#include <boost/algorithm/string/replace.hpp>

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <iomanip>
#include <random>
#include <utility>
#include <vector>

namespace {

using namespace QelTesting;
using DataStorage::BasicMoleculeProperties;
using QelModel::ZUChemAPIBasicPropertyCalculator;
using QelModel::ZUChemAPIException;

// Measures real molecules with the loaded toolkit and checks the results against known values,
// against the same molecule in other formats, and against the figures of a molecule loaded into a
// document. MolBlock() builds inputs from lists of elements, bonds and charges, Bond being one
// bond between two atom numbers with its order. Measured() sends a text through a new calculator,
// LoadedFigures() takes the road through the document, and ExpectSameFigures() compares the two
// within their tolerances. The later tests cover malformed input and report mode, the latter also
// in a child process with a fresh standard output.
struct Bond {
    int first;
    int second;
    int order;
};

// MOL text of a small molecule without coordinates: its elements, its bonds
// between atom numbers counted from 1, and the charges of its charged atoms.
std::string MolBlock(const std::vector<std::string>& elements, const std::vector<Bond>& bonds,
                     const std::vector<std::pair<int, int>>& charges = {})
{
    std::ostringstream text;
    // Three header lines (empty name, "hand-made", empty comment) come before the counts line. The
    // format has fixed columns, so numbers are padded to three places: 4 atoms and 3 bonds start
    // the line with "  4  3".
    text << "\n  hand-made\n\n"
         << std::setw(3) << elements.size() << std::setw(3) << bonds.size() << "  0  0  0  0  0  0  0  0999 V2000\n";
    // Symbols are left-aligned in three columns. The alignment stays set on the stream, unlike the
    // width, so it is turned back to right for the numbers that follow.
    for (const std::string& element : elements)
        text << "    0.0000    0.0000    0.0000 " << std::left << std::setw(3) << element << std::right
             << " 0  0  0  0  0  0  0  0  0  0  0  0\n";
    for (const Bond& bond : bonds)
        text << std::setw(3) << bond.first << std::setw(3) << bond.second << std::setw(3) << bond.order << "  0\n";
    // Charges go into a property line with their number and then pairs of atom and charge, each
    // four columns wide; a charge of -1 on atom 4 gives "M  CHG  1   4  -1". Neutral molecules get
    // no such line.
    if (!charges.empty()) {
        text << "M  CHG" << std::setw(3) << charges.size();
        for (const auto& [atom, charge] : charges)
            text << std::setw(4) << atom << std::setw(4) << charge;
        text << "\n";
    }
    text << "M  END\n";
    return text.str();
}

// The toolkit takes lengths as int; the test texts are far too short for the cast to lose
// anything.
int Length(const std::string& text)
{
    return static_cast<int>(text.size());
}

BasicMoleculeProperties Measured(const std::string& text, int format)
{
    ZUChemAPIBasicPropertyCalculator calculator;
    ZUChemAPIException exception;
    const auto properties = calculator.Calculate(text.data(), Length(text), format, &exception);
    // Throws the toolkit's reason, so that a failed measurement ends the test instead of being
    // compared as a set of empty figures.
    if (!properties)
        throw std::runtime_error("not measured: " + std::string(exception.GetReason()));
    return *properties;
}

std::string CanonicalSmiles(const std::string& text, int format)
{
    const QelModel::ZUChemAPIMolIO io;
    const QelModel::ZUChemAPIMolecule molecule;
    ZUChemAPIException exception;
    const char* smiles = nullptr;
    int length = 0;
    // Has to be set before writing. Canonical SMILES do not depend on the order of the atoms in
    // the text, so they can be compared between formats.
    io->SetOption("SmilesWriter", "Canonical", 1);
    // The molecule is written only if reading succeeded. Either failure returns its reason as
    // text, which then shows up in the failed comparison.
    if (!io->ReadMolecule(text.data(), Length(text), format, molecule, &exception) ||
        !io->WriteMolecule(molecule, &smiles, &length, ZUMolFormatSmiles, &exception))
        return std::string("failed: ") + exception.GetReason();
    // Copies the text by its length while the reader and the molecule still exist.
    return std::string(smiles, length);
}

// What a loaded molecule read from the same MOL text answers through the
// batch calculation's road, in the form of the batch record.
BasicMoleculeProperties LoadedFigures(const std::string& mol)
{
    const auto document = MakeDocument();
    const auto imported = Quorin::ImportMolecules(*document, mol);
    // front() needs at least one molecule, and a text that was split into several would give
    // figures for a part of it.
    if (imported.molecules.size() != 1)
        throw std::runtime_error("not loaded as one molecule");
    const Quorin::Molecule& molecule = *imported.molecules.front();
    BasicMoleculeProperties figures;
    figures.numberOfAtoms = molecule.CalculateNumberAtoms();
    figures.molecularWeight = molecule.CalculateMolWeight();
    figures.exactMass = molecule.CalculateExactWeight();
    figures.formula = molecule.CalculateMolFormula();
    figures.composition = molecule.CalculateComposition(true);
    figures.volume = molecule.CalculateFastVolume();
    figures.netFormalCharge = molecule.CalculateSumOfFormalCharges();
    figures.netPartialCharge = molecule.CalculateSumOfPartialCharges();
    return figures;
}

// The loaded molecule's weight is a float, and only the calculator turns
// rounding noise of the partial charges into zero.
void ExpectSameFigures(const BasicMoleculeProperties& loaded, const BasicMoleculeProperties& stored)
{
    EXPECT_EQ(loaded.numberOfAtoms, stored.numberOfAtoms);
    EXPECT_EQ(loaded.formula, stored.formula);
    EXPECT_EQ(loaded.composition, stored.composition);
    // A float near 194 has steps of about 1.5e-5, so the loaded weight can differ from the double
    // by more than the 1e-9 allowed for the other figures.
    EXPECT_NEAR(loaded.molecularWeight, stored.molecularWeight, 1e-4);
    EXPECT_NEAR(loaded.exactMass, stored.exactMass, 1e-9);
    EXPECT_NEAR(loaded.volume, stored.volume, 1e-9);
    EXPECT_EQ(loaded.netFormalCharge, stored.netFormalCharge);
    // EXPECT_NEAR fails for two NaNs, so a missing partial charge is compared by isnan on both
    // sides. Otherwise the tolerance covers the noise that the loaded molecule keeps and the
    // calculator sets to zero.
    if (std::isnan(stored.netPartialCharge))
        EXPECT_TRUE(std::isnan(loaded.netPartialCharge)) << loaded.netPartialCharge;
    else
        EXPECT_NEAR(loaded.netPartialCharge, stored.netPartialCharge, 1e-9);
}

TEST(ZUChemAPIWithToolkit, ProbeLoadedTheToolkitAtModuleLoad)
{
    // Stops here if another install root is in use, because the checks below would then speak
    // about a different toolkit.
    ASSERT_EQ(InstallRoot(), QEL_TOOLKIT_ROOT);
    EXPECT_NO_THROW(QelModel::ZUChemAPIMolIO());
    EXPECT_NO_THROW(QelModel::LoadZUChemAPILibrary(true));
}

TEST(ZUChemAPIBasicPropertyCalculator, KnowsTheStoredFormatsByTheirExactNames)
{
    // Names must match completely and in lower case; anything else gives -1, including the empty
    // name, a trailing blank and the native "qvx".
    const std::pair<const char*, int> formats[] = {
        {"mol", 1}, {"mol2", 8}, {"pdb", 13}, {"MOL", -1}, {"Mol2", -1}, {"PDB", -1},
        {"", -1},   {"qvx", -1}, {"sdf", -1}, {"mol ", -1},
    };
    for (const auto& [name, id] : formats)
        EXPECT_EQ(ZUChemAPIBasicPropertyCalculator::GetZUChemApiFormatId(name), id) << '"' << name << '"';
}

// One molecule stored in every format gives the same figures and SMILES.
TEST(ZUChemAPIBasicPropertyCalculator, SameMoleculeInEveryFormatGivesTheSameFigures)
{
    for (const char* molecule : {"caffeine", "alanine"}) {
        SCOPED_TRACE(molecule);
        const std::string mol = FixtureText(std::string(molecule) + ".mol");
        // The MOL text gives the reference, against which the MOL2 and PDB texts of the same
        // molecule are compared.
        const std::string figures = Describe(Measured(mol, ZUMolFormatMol));
        const std::string smiles = CanonicalSmiles(mol, ZUMolFormatMol);
        for (const auto& [extension, format] : {std::pair{".mol2", ZUMolFormatMol2}, std::pair{".pdb", ZUMolFormatPdb}}) {
            SCOPED_TRACE(extension);
            const std::string text = FixtureText(molecule + std::string(extension));
            EXPECT_EQ(Describe(Measured(text, format)), figures);
            EXPECT_EQ(CanonicalSmiles(text, format), smiles);
        }
    }
}

TEST(ZUChemAPIBasicPropertyCalculator, MeasuresCaffeine)
{
    const BasicMoleculeProperties caffeine = Measured(FixtureText("caffeine.mol"), ZUMolFormatMol);
    // Matches the formula: 8 + 10 + 4 + 2 atoms, hydrogens included.
    EXPECT_EQ(caffeine.numberOfAtoms, 24);
    EXPECT_EQ(caffeine.formula, "C8H10N4O2");
    EXPECT_EQ(caffeine.composition, "C 49.48%, H 5.19%, N 28.85%, O 16.48%");
    EXPECT_NEAR(caffeine.molecularWeight, 194.194, 1e-3);
    EXPECT_NEAR(caffeine.exactMass, 194.080376, 1e-6);
    EXPECT_NEAR(caffeine.volume, 151.43, 0.01);
    EXPECT_EQ(caffeine.netFormalCharge, 0.0);
    EXPECT_EQ(CanonicalSmiles(FixtureText("caffeine.mol"), ZUMolFormatMol), "Cn1c(=O)c2c(ncn2C)n(C)c1=O");
}

// The toolkit's Gasteiger sum of a neutral molecule carries rounding noise;
// the calculator stores exactly zero.
TEST(ZUChemAPIBasicPropertyCalculator, NeutralMoleculeHasANetPartialChargeOfExactlyZero)
{
    const std::string text = FixtureText("caffeine.mol");
    const QelModel::ZUChemAPIMolIO io;
    const QelModel::ZUChemAPIMolPropCalc calc;
    const QelModel::ZUChemAPIMolecule molecule;
    double toolkitSum = 0.0;
    ASSERT_TRUE(io->ReadMolecule(text.data(), Length(text), ZUMolFormatMol, molecule, nullptr));
    ASSERT_TRUE(calc->CalculateNetPartialCharge(molecule, &toolkitSum, nullptr));
    // Shows that the toolkit's own sum is not zero, so the exact zero below comes from the
    // calculator. The noise is under 1e-12, far below the calculator's threshold of about 1.19e-7.
    EXPECT_NE(toolkitSum, 0.0);
    EXPECT_LT(std::fabs(toolkitSum), 1e-12);
    EXPECT_EQ(Measured(text, ZUMolFormatMol).netPartialCharge, 0.0);
}

TEST(ZUChemAPIBasicPropertyCalculator, IonsGiveTheirNetChargeInFormalAndPartialCharges)
{
    // Hydrogens are left implicit and charges are set on single atoms: sulfate has -1 on two
    // oxygens, which gives -2. The zwitterion has +1 and -1, so it contains charged atoms but has
    // net charge 0 and a formula without a charge suffix.
    const struct {
        const char* name;
        std::string mol;
        int charge;
        const char* formula;
    } ions[] = {
        {"acetate", MolBlock({"C", "C", "O", "O"}, {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}}, {{4, -1}}), -1, "C2H3O2-"},
        {"tetramethylammonium", MolBlock({"N", "C", "C", "C", "C"}, {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {1, 5, 1}}, {{1, 1}}),
         1, "C4H12N+"},
        {"sulfate", MolBlock({"S", "O", "O", "O", "O"}, {{1, 2, 2}, {1, 3, 2}, {1, 4, 1}, {1, 5, 1}}, {{4, -1}, {5, -1}}),
         -2, "O4S-2"},
        {"glycine zwitterion", MolBlock({"N", "C", "C", "O", "O"}, {{1, 2, 1}, {2, 3, 1}, {3, 4, 2}, {3, 5, 1}},
                                        {{1, 1}, {5, -1}}),
         0, "C2H5NO2"},
    };
    for (const auto& ion : ions) {
        SCOPED_TRACE(ion.name);
        const BasicMoleculeProperties properties = Measured(ion.mol, ZUMolFormatMol);
        EXPECT_EQ(properties.netFormalCharge, ion.charge);
        // The formal charges are integers and compare exactly; the partial charges are a sum of
        // fractions and need a tolerance.
        EXPECT_NEAR(properties.netPartialCharge, ion.charge, 1e-9);
        EXPECT_EQ(properties.formula, ion.formula);
    }
}

// Selenium and tin have no Gasteiger parameters: such a molecule has every
// figure but its partial charge, on both roads.
TEST(ZUChemAPIBasicPropertyCalculator, MoleculeWithoutGasteigerParametersHasANetPartialChargeThatIsNotANumber)
{
    const struct {
        const char* name;
        std::string mol;
        const char* formula;
    } molecules[] = {
        {"dimethyl selenide", MolBlock({"C", "Se", "C"}, {{1, 2, 1}, {2, 3, 1}}), "C2H6Se"},
        {"tetramethyltin", MolBlock({"Sn", "C", "C", "C", "C"}, {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {1, 5, 1}}),
         "C4H12Sn"},
    };
    for (const auto& molecule : molecules) {
        SCOPED_TRACE(molecule.name);
        const BasicMoleculeProperties stored = Measured(molecule.mol, ZUMolFormatMol);
        // Measured() throws on failure, so reaching this line shows that the calculation succeeded
        // in spite of the missing partial charge.
        EXPECT_TRUE(std::isnan(stored.netPartialCharge)) << stored.netPartialCharge;
        EXPECT_EQ(stored.formula, molecule.formula);
        EXPECT_GT(stored.molecularWeight, 0.0);
        EXPECT_GT(stored.volume, 0.0);
        ExpectSameFigures(LoadedFigures(molecule.mol), stored);
    }
}

// The atom count takes in implicit hydrogens, so hydrogens written as atoms
// or left implicit give the same figures on both roads.
TEST(ZUChemAPIBasicPropertyCalculator, HydrogensWrittenAsAtomsOrImplicitGiveTheSameFiguresOnBothRoads)
{
    // The atom numbers count both kinds of hydrogen: ethanol has 3 heavy atoms and 6 hydrogens,
    // which makes 9, and the zwitterion has 5 and 5, which makes 10. In the written form of the
    // zwitterion three hydrogens sit on the nitrogen, two on the carbon and none on the oxygens.
    const struct {
        const char* name;
        std::string implicitHydrogens;
        std::string writtenHydrogens;
        int atoms;
        const char* formula;
    } molecules[] = {
        {"ethanol", MolBlock({"C", "C", "O"}, {{1, 2, 1}, {2, 3, 1}}),
         MolBlock({"C", "C", "O", "H", "H", "H", "H", "H", "H"},
                  {{1, 2, 1}, {2, 3, 1}, {1, 4, 1}, {1, 5, 1}, {1, 6, 1}, {2, 7, 1}, {2, 8, 1}, {3, 9, 1}}),
         9, "C2H6O"},
        {"glycine zwitterion",
         MolBlock({"N", "C", "C", "O", "O"}, {{1, 2, 1}, {2, 3, 1}, {3, 4, 2}, {3, 5, 1}}, {{1, 1}, {5, -1}}),
         MolBlock({"N", "C", "C", "O", "O", "H", "H", "H", "H", "H"},
                  {{1, 2, 1}, {2, 3, 1}, {3, 4, 2}, {3, 5, 1}, {1, 6, 1}, {1, 7, 1}, {1, 8, 1}, {2, 9, 1}, {2, 10, 1}},
                  {{1, 1}, {5, -1}}),
         10, "C2H5NO2"},
    };
    for (const auto& molecule : molecules) {
        SCOPED_TRACE(molecule.name);
        const BasicMoleculeProperties stored = Measured(molecule.implicitHydrogens, ZUMolFormatMol);
        EXPECT_EQ(stored.numberOfAtoms, molecule.atoms);
        EXPECT_EQ(stored.formula, molecule.formula);
        // The calculator's figures for implicit hydrogens are the reference for the other three
        // combinations of text and road.
        ExpectSameFigures(Measured(molecule.writtenHydrogens, ZUMolFormatMol), stored);
        ExpectSameFigures(LoadedFigures(molecule.implicitHydrogens), stored);
        ExpectSameFigures(LoadedFigures(molecule.writtenHydrogens), stored);
    }
}

std::string GarbageBytes()
{
    // The fixed seed gives the same bytes in each run, so a failure can be repeated. The bytes may
    // include zeros, so the text has to be passed on with its length.
    std::mt19937 random(5);
    std::string bytes(500, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // Changes the first occurrence, and leaves the text as it is if there is none. A valid text
    // would then be measured, and the test expecting a failure would report it.
    boost::algorithm::replace_first(text, from, to);
    return text;
}

TEST(ZUChemAPIBasicPropertyCalculator, MalformedTextsFailWithTheToolkitsReason)
{
    const std::string mol = FixtureText("caffeine.mol");
    const std::string mol2 = FixtureText("caffeine.mol2");
    // The texts break in different ways: cut short, random, or well formed but contradictory. The
    // count changed from 24 to 30 promises six atoms more than the text holds, and the pentavalent
    // carbon is correct as text but impossible as chemistry.
    const struct {
        const char* what;
        std::string text;
        int format;
    } texts[] = {
        {"truncated MOL", mol.substr(0, mol.size() / 2), ZUMolFormatMol},
        {"garbage as MOL", GarbageBytes(), ZUMolFormatMol},
        {"garbage as MOL2", GarbageBytes(), ZUMolFormatMol2},
        {"garbage as PDB", GarbageBytes(), ZUMolFormatPdb},
        {"MOL claiming more atoms than it has", Replaced(mol, " 24 25  0", " 30 25  0"), ZUMolFormatMol},
        {"MOL2 bond to atom 0", Replaced(mol2, "     1     1     2 1\n", "     1     0     2 1\n"), ZUMolFormatMol2},
        {"pentavalent carbon",
         MolBlock({"C", "F", "F", "F", "F", "F"}, {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {1, 5, 1}, {1, 6, 1}}),
         ZUMolFormatMol},
        {"PDB without atoms", "REMARK nothing here\nEND\n", ZUMolFormatPdb},
        {"MOL read as SMILES, a format that is written only", mol, ZUMolFormatSmiles},
    };
    ZUChemAPIBasicPropertyCalculator calculator;
    for (const auto& bad : texts) {
        SCOPED_TRACE(bad.what);
        // New for each text, so a reason left from an earlier failure cannot satisfy the check
        // below. The calculator is shared, which shows that it can go on after a failure.
        ZUChemAPIException exception;
        EXPECT_FALSE(calculator.Calculate(bad.text.data(), Length(bad.text), bad.format, &exception));
        EXPECT_STRNE(exception.GetReason(), "");
    }
}

TEST(ZUChemAPIBasicPropertyCalculator, ReportModeWritesTheFiguresAsNarrowText)
{
    ZUChemAPIBasicPropertyCalculator calculator;
    calculator.SetReport(true);
    const std::string text = FixtureText("caffeine.pdb");
    const CapturedStream<char> narrow(std::cout);
    const CapturedStream<wchar_t> wide(std::wcout);
    // The figures are reported without an exception object, which matters only for reporting a
    // failure.
    ASSERT_TRUE(calculator.Calculate(text.data(), Length(text), ZUMolFormatPdb, nullptr));
    // Default stream format drops trailing zeros after six significant digits, so the mass
    // 194.080376 appears as 194.08.
    EXPECT_EQ(narrow.Text(), "#(atoms) = 24\nWeight = 194.194\nMass = 194.08\nFormula = C8H10N4O2\n"
                             "Composition = C 49.48%, H 5.19%, N 28.85%, O 16.48%\nVolume = 151.433\n"
                             "Net partial charge = 0\nNet formal charge = 0\n");
    EXPECT_EQ(wide.Text(), L"");
}

// The test runner has written to the standard output, which is now fixed to
// bytes: the reason goes there, converted, or it would be lost.
TEST(ZUChemAPIBasicPropertyCalculator, ReportModeWritesTheToolkitsReasonToAByteOutputAsNarrowText)
{
    // Mode 0 asks for the orientation without setting it; a negative answer means bytes. Without
    // this state the test would not exercise the conversion.
    ASSERT_LT(std::fwide(stdout, 0), 0);
    ZUChemAPIBasicPropertyCalculator calculator;
    calculator.SetReport(true);
    ZUChemAPIException exception;
    const std::string text = GarbageBytes();
    const CapturedStream<char> narrow(std::cout);
    const CapturedStream<wchar_t> wide(std::wcout);
    EXPECT_FALSE(calculator.Calculate(text.data(), Length(text), ZUMolFormatMol2, &exception));
    ASSERT_STRNE(exception.GetReason(), "");
    EXPECT_EQ(narrow.Text(), "Exception:\n" + std::string(exception.GetReason()) + "\n");
    EXPECT_EQ(wide.Text(), L"");
}

// What a child process writes to its real standard output, which starts
// fixed to neither bytes nor wide characters.
std::string ChildOutput(const std::string& order)
{
    // Both paths are in single quotes so that blanks in them do not split the shell's arguments;
    // the order is one of the two words that the child compares.
    const std::string command =
        "'" QEL_REPORT_MODE_CHILD "' " + order + " '" + std::string(QEL_FIXTURES_DIR) + "/caffeine.mol'";
    FILE* child = popen(command.c_str(), "r");
    if (!child)
        throw std::runtime_error("cannot run " + command);
    std::string output;
    char buffer[512];
    // Appends exactly as many bytes as were read and ends when fread gives 0.
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, child)) > 0;)
        output.append(buffer, read);
    // Waits for the child and checks its exit code, which is 0 only if the molecule was measured
    // and the unreadable text refused. EXPECT is used because ASSERT cannot be used in a function
    // that returns a value.
    EXPECT_EQ(pclose(child), 0) << order;
    return output;
}

// Whichever kind of text comes first fixes the output; the other still
// reaches it.
TEST(ZUChemAPIBasicPropertyCalculator, ReportModeReachesTheStandardOutputWithFiguresAndErrorsInEitherOrder)
{
    const std::string figures = "#(atoms) = 24\nWeight = 194.194\nMass = 194.08\nFormula = C8H10N4O2\n"
                                "Composition = C 49.48%, H 5.19%, N 28.85%, O 16.48%\nVolume = 151.433\n"
                                "Net partial charge = 0\nNet formal charge = 0\n";
    // The reason for the child's text "not a molecule" when it is read as MOL2.
    const std::string error = "Exception:\nMOL2 text has no @<TRIPOS>MOLECULE record with a counts line\n";
    // Comparing the whole output catches a missing part as well as a swapped order, so neither
    // kind of text may be lost after the other has fixed the stream.
    EXPECT_EQ(ChildOutput("figures-then-error"), figures + error);
    EXPECT_EQ(ChildOutput("error-then-figures"), error + figures);
}

} // namespace
