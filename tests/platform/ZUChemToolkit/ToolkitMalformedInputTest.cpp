#include "ToolkitTestSupport.h"

#include <gtest/gtest.h>

#include <boost/algorithm/string/replace.hpp>

#include <functional>
#include <random>

namespace toolkit_test {
namespace {

class MalformedInput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadToolkit(); }

  // Reads the text into a fresh molecule, expects a failure that leaves the
  // molecule empty, and gives its reason.
  static std::string RefusalReason(std::string const& text, int format) {
    MolIO io;
    Molecule molecule;
    Reason reason;
    EXPECT_FALSE(io->ReadMolecule(text.data(), static_cast<int>(text.size()), format, molecule.get(), &reason));
    EXPECT_EQ(molecule->GetAtomCount(), 0);
    return reason.Text();
  }

  static void ExpectRefused(std::string const& text, int format) { EXPECT_FALSE(RefusalReason(text, format).empty()); }
};

// The generator's sequence is fixed by the C++ standard, so the seed gives the same 600 bytes on
// each run. They may include null bytes, which reach the reader because the text is passed with
// its length.
std::string GarbageBytes() {
  std::mt19937 random(11);
  std::string bytes(600, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// Changes only the first match and returns the text unchanged if there is none. The search strings
// must therefore match the fixtures to the column: after an edit to a fixture, a pattern that no
// longer matches would hand over the valid text.
std::string Replaced(std::string text, std::string const& from, std::string const& to) {
  boost::algorithm::replace_first(text, from, to);
  return text;
}

// Carbon with five single bonds to fluorine. The counts, 6 atoms and 5 bonds, agree with the lines
// below them, so what is left to refuse is the valence. The next two constants hold the same
// molecule in the other formats.
std::string const pentavalentCarbonMol =
    "\n  hand-made\n\n  6  5  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.0000    0.0000    0.0000 F   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "   -1.0000    0.0000    0.0000 F   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    0.0000    1.0000    0.0000 F   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    0.0000   -1.0000    0.0000 F   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    0.0000    0.0000    1.0000 F   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  1  0\n  1  3  1  0\n  1  4  1  0\n  1  5  1  0\n  1  6  1  0\nM  END\n";

// The counts line says 6 and 5, and each atom line has its six fields and more, so this text
// passes the checks on counts and fields and fails on chemistry.
std::string const pentavalentCarbonMol2 =
    "@<TRIPOS>MOLECULE\nhand-made\n6 5 1 0 0\nSMALL\nNO_CHARGES\n\n@<TRIPOS>ATOM\n"
    "1 C1 0 0 0 C.3 1 MOL 0\n2 F2 1 0 0 F 1 MOL 0\n3 F3 -1 0 0 F 1 MOL 0\n"
    "4 F4 0 1 0 F 1 MOL 0\n5 F5 0 -1 0 F 1 MOL 0\n6 F6 0 0 1 F 1 MOL 0\n"
    "@<TRIPOS>BOND\n1 1 2 1\n2 1 3 1\n3 1 4 1\n4 1 5 1\n5 1 6 1\n";

// A CONECT record has room for four bonded atoms, so the fifth bond of atom 1 needs a second
// record.
std::string const pentavalentCarbonPdb =
    "HETATM    1  C1  UNL     1       0.000   0.000   0.000  1.00  0.00           C\n"
    "HETATM    2  F1  UNL     1       1.300   0.000   0.000  1.00  0.00           F\n"
    "HETATM    3  F2  UNL     1      -1.300   0.000   0.000  1.00  0.00           F\n"
    "HETATM    4  F3  UNL     1       0.000   1.300   0.000  1.00  0.00           F\n"
    "HETATM    5  F4  UNL     1       0.000  -1.300   0.000  1.00  0.00           F\n"
    "HETATM    6  F5  UNL     1       0.000   0.000   1.300  1.00  0.00           F\n"
    "CONECT    1    2    3    4    5\nCONECT    1    6\nEND\n";

struct BadText {
  char const* name;
  std::string text;
  int format;
};

// MOL and MOL2 announce their counts, so cutting them in half is enough for a refusal. PDB does
// not, so its cut here falls inside the first atom record, at byte 35, before the coordinates end.
std::vector<BadText> BadTexts() {
  std::string const mol = ReadFixture("caffeine.mol");
  std::string const mol2 = ReadFixture("caffeine.mol2");
  std::string const pdb = ReadFixture("caffeine.pdb");
  return {
      {"empty MOL", "", ZUMolFormatMol},
      {"empty MOL2", "", ZUMolFormatMol2},
      {"empty PDB", "", ZUMolFormatPdb},
      {"truncated MOL", mol.substr(0, mol.size() / 2), ZUMolFormatMol},
      {"truncated MOL2", mol2.substr(0, mol2.size() / 2), ZUMolFormatMol2},
      {"garbage as MOL", GarbageBytes(), ZUMolFormatMol},
      {"garbage as MOL2", GarbageBytes(), ZUMolFormatMol2},
      {"garbage as PDB", GarbageBytes(), ZUMolFormatPdb},
      {"MOL claiming more atoms than it has", Replaced(mol, " 24 25  0", " 30 25  0"), ZUMolFormatMol},
      {"MOL claiming fewer atoms than it has", Replaced(mol, " 24 25  0", " 20 25  0"), ZUMolFormatMol},
      {"MOL bond past the last atom", Replaced(mol, "\n  1  2  1  0\n", "\n  1 99  1  0\n"), ZUMolFormatMol},
      {"MOL charge on an atom past the last", Replaced(mol, "M  END", "M  CHG  1  99   1\nM  END"), ZUMolFormatMol},
      {"MOL2 claiming more atoms than it has", Replaced(mol2, "\n24 25 ", "\n30 25 "), ZUMolFormatMol2},
      {"MOL2 claiming more bonds than it has", Replaced(mol2, "\n24 25 ", "\n24 26 "), ZUMolFormatMol2},
      {"MOL2 bond to atom 0", Replaced(mol2, "     1     1     2 1\n", "     1     0     2 1\n"), ZUMolFormatMol2},
      {"MOL2 bond past the last atom", Replaced(mol2, "     1     1     2 1\n", "     1     1    25 1\n"),
       ZUMolFormatMol2},
      {"MOL2 with an unknown atom type", Replaced(mol2, " C.3 ", " Qq.9 "), ZUMolFormatMol2},
      {"MOL2 without a molecule record", Replaced(mol2, "@<TRIPOS>MOLECULE", "@<TRIPOS>COMMENT"), ZUMolFormatMol2},
      {"PDB without atoms", "REMARK nothing here\nEND\n", ZUMolFormatPdb},
      {"PDB cut inside an atom record", pdb.substr(0, 35), ZUMolFormatPdb},
      {"PDB CONECT to an atom that is not there", Replaced(pdb, "CONECT    2    3   13", "CONECT    2    3   31"),
       ZUMolFormatPdb},
      {"PDB CONECT of an atom that is not there", Replaced(pdb, "CONECT    2    3   13", "CONECT   31    3   13"),
       ZUMolFormatPdb},
      {"pentavalent carbon in MOL", pentavalentCarbonMol, ZUMolFormatMol},
      {"pentavalent carbon in MOL2", pentavalentCarbonMol2, ZUMolFormatMol2},
      {"pentavalent carbon in PDB", pentavalentCarbonPdb, ZUMolFormatPdb},
      {"a MOL text read as format 2", mol, ZUMolFormatSmiles},
      {"a MOL text read as an unknown format", mol, 99},
  };
}

TEST_F(MalformedInput, IsRefusedWithAReason) {
  for (BadText const& bad : BadTexts()) {
    SCOPED_TRACE(bad.name);
    // The format is passed as a plain number, so a value such as 99 must come back as a failure
    // with a reason like any other.
    ExpectRefused(bad.text, bad.format);
  }
}

// Every prefix of a valid text that ends at a line break either reads or
// fails with a reason; PDB has no counts, so a prefix of it may still hold
// a smaller molecule.
TEST_F(MalformedInput, EveryLinePrefixOfAFixtureReadsOrFailsCleanly) {
  for (auto const& [fixture, format] : {std::pair{"caffeine.mol", ZUMolFormatMol},
                                        std::pair{"caffeine.v3000.mol", ZUMolFormatMol},
                                        std::pair{"caffeine.mol2", ZUMolFormatMol2},
                                        std::pair{"caffeine.pdb", ZUMolFormatPdb}}) {
    std::string const text = ReadFixture(fixture);
    // Here end is the position of the line break, so each prefix stops just before it and its last
    // line has no terminator.
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', end + 1)) {
      SCOPED_TRACE(std::string(fixture) + " up to byte " + std::to_string(end));
      MolIO io;
      Molecule molecule;
      Reason reason;
      bool const read = io->ReadMolecule(text.data(), static_cast<int>(end), format, molecule.get(), &reason);
      // Success and a non-empty molecule must go together, and so must failure and a reason. A
      // read that succeeded with no atoms, or failed silently, would break one of these two lines.
      EXPECT_EQ(read, molecule->GetAtomCount() > 0);
      EXPECT_EQ(read, reason.Text().empty());
    }
  }
}

// PDB has no counts: a text cut between records reads as the atoms that it
// holds, while one cut inside an atom record ("HETA" onwards) before its
// coordinates end is refused, and so is a CONECT record naming an atom that
// the text lacks.
TEST_F(MalformedInput, PdbCutInsideAnAtomRecordIsRefusedAndBetweenRecordsReads) {
  std::string const pdb = ReadFixture("caffeine.pdb");
  std::size_t const secondAtom = pdb.find("HETATM    2");
  ASSERT_NE(secondAtom, std::string::npos);
  for (std::size_t end = secondAtom + 4; end < secondAtom + 54; ++end) {
    SCOPED_TRACE("cut at byte " + std::to_string(end));
    std::string const reason = RefusalReason(pdb.substr(0, end), ZUMolFormatPdb);
    EXPECT_NE(reason.find("is cut short: it ends before its coordinates"), std::string::npos) << reason;
  }
  EXPECT_EQ(Measure(pdb.substr(0, secondAtom), ZUMolFormatPdb).formula, "CH4");
  EXPECT_EQ(Measure(pdb.substr(0, secondAtom + 54), ZUMolFormatPdb).formula, "CH5N");

  EXPECT_EQ(RefusalReason(Replaced(pdb, "CONECT    2    3   13", "CONECT    2    3   31"), ZUMolFormatPdb),
            "PDB CONECT record \"CONECT    2    3   31\" names atom 31, which the text does not hold");
}

// CONECT serials are right-justified in five-column fields: a record that
// ends inside one, with more than blanks there, was cut inside a number whose
// leading digits may name another atom, and is refused naming its line; a
// record whose last field is only blanks reads as the whole record does.
TEST_F(MalformedInput, PdbConectCutInsideASerialIsRefusedAndBlankTailsRead) {
  std::string const pdb = ReadFixture("caffeine.pdb");
  std::string const whole = "CONECT    8    9   18\n";
  std::size_t const at = pdb.find(whole);
  ASSERT_NE(at, std::string::npos);
  std::string const before = pdb.substr(0, at);
  std::string const after = pdb.substr(at + whole.size());
  std::string const cut = "PDB CONECT record \"CONECT    8    9   1\" ends inside an atom serial number on line 32";
  struct {
    char const* name;
    std::string text;
    std::string reason;  // empty when the text reads as the whole one
  } const cases[] = {
      {"text ending inside the last serial", before + "CONECT    8    9   1", cut},
      {"carriage return after the cut", before + "CONECT    8    9   1\r", cut},
      {"cut record before whole ones", before + "CONECT    8    9   1\n" + after, cut},
      {"cut inside the first serial", before + "CONECT   8\n" + after,
       "PDB CONECT record \"CONECT   8\" ends inside an atom serial number on line 32"},
      {"blank tail", before + "CONECT    8    9   18    \n" + after, ""},
      {"carriage return and line feed", before + "CONECT    8    9   18\r\n" + after, ""},
  };
  std::string const smiles = Measure(pdb, ZUMolFormatPdb).canonicalSmiles;
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.reason.empty()) {
      EXPECT_EQ(Measure(c.text, ZUMolFormatPdb).canonicalSmiles, smiles);
      continue;
    }
    EXPECT_EQ(RefusalReason(c.text, ZUMolFormatPdb), c.reason);
  }
}

// PDB lines are split as the parser splits them: at a line feed, a carriage
// return, or both, where a line's first character never ends it, so an empty
// line is read as one with the line after it; the parser stops at the first
// NUL byte. What it would read cut or lose is refused; NUL bytes that all
// stand at the end of the text are read as its end.
TEST_F(MalformedInput, PdbLinesAreSplitAsTheParserSplitsThem) {
  std::string const carbon = "HETATM    1  C1  MOL A   1       0.000   0.000   0.000  1.00  0.00           C";
  std::string const oxygen = "HETATM    2  O1  MOL A   1       1.400   0.000   0.000  1.00  0.00           O";
  std::string const nitrogen = "HETATM    3  N1  MOL A   1       2.000   1.000   0.000  1.00  0.00           N";
  std::string const two = carbon + "\n" + oxygen + "\n";
  std::string const three = two + nitrogen + "\nEND\n";
  struct {
    char const* name;
    std::string text;
    std::string readsAs;  // the text whose molecule it gives, or empty when refused
    std::string reason;
  } const cases[] = {
      {"an atom record after a lone carriage return, cut in its coordinates",
       two + "REMARK\rHETATM    3  N1  MOL A   1       2.000\nEND\n", "",
       "PDB atom record \"HETATM    3  N1  MOL A   1       2.000\" is cut short: it ends before its coordinates"},
      {"a whole atom record after a lone carriage return", two + "REMARK\r" + nitrogen + "\nEND\n", three, ""},
      {"a NUL byte inside a coordinate", two + "HETATM    3  N1  MOL A   1       2.0" + std::string(1, '\0') +
                                             "00   1.000   0.000  1.00  0.00           N\nEND\n",
       "", "PDB text holds a NUL byte before its end, where the parser would stop, on line 3"},
      {"NUL bytes at the end", three + std::string(3, '\0'), three, ""},
      {"an empty line before an atom record", carbon + "\n\n" + oxygen + "\n" + nitrogen + "\nEND\n", "",
       "PDB record \"" + oxygen + "\" follows an empty line, which the parser reads as one line with it, on line 3"},
      {"an empty line before a CONECT record", three + "\nCONECT    1    2\n", "",
       "PDB record \"CONECT    1    2\" follows an empty line, which the parser reads as one line with it, on line 6"},
      {"two empty lines before an atom record", carbon + "\n\n\n" + oxygen + "\n" + nitrogen + "\nEND\n", three, ""},
      {"an empty line with Windows line ends", carbon + "\r\n\r\n" + oxygen + "\r\n" + nitrogen + "\r\nEND\r\n", three, ""},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.readsAs.empty()) {
      EXPECT_EQ(Measure(c.text, ZUMolFormatPdb).canonicalSmiles, Measure(c.readsAs, ZUMolFormatPdb).canonicalSmiles);
      continue;
    }
    EXPECT_EQ(RefusalReason(c.text, ZUMolFormatPdb), c.reason);
  }
}

// A molecule that another library made.
class ForeignMolecule final : public iZUMolecule {
 public:
  // Reports one atom, so a refusal cannot be put down to an empty molecule; the toolkit has to
  // notice that the object is not its own.
  int GetAtomCount() const override { return 1; }
  int GetAtomFormalCharge(int) const override { return 0; }
};

TEST_F(MalformedInput, MissingOrForeignArgumentsFailWithAReasonOrWithoutAReasonObject) {
  std::string const text = ReadFixture("caffeine.mol");
  int const length = static_cast<int>(text.size());
  MolIO io;
  MolPropCalc calc;
  Molecule empty;
  ForeignMolecule foreign;
  char const* out = nullptr;
  int outLength = 0;
  double value = 0;
  using Call = std::function<int(iZUChemAPIException*)>;
  // The lambdas capture the locals by reference, so they can be run only inside this test. The
  // reads into empty come first and must all fail, because the later cases rely on that molecule
  // still having no atoms.
  std::vector<std::pair<char const*, Call>> const calls = {
      {"read without text", [&](auto e) { return io->ReadMolecule(nullptr, length, ZUMolFormatMol, empty.get(), e); }},
      {"read a negative length", [&](auto e) { return io->ReadMolecule(text.data(), -1, ZUMolFormatMol, empty.get(), e); }},
      {"read into no molecule", [&](auto e) { return io->ReadMolecule(text.data(), length, ZUMolFormatMol, nullptr, e); }},
      {"read into a foreign molecule",
       [&](auto e) { return io->ReadMolecule(text.data(), length, ZUMolFormatMol, &foreign, e); }},
      {"write an empty molecule",
       [&](auto e) { return io->WriteMolecule(empty.get(), &out, &outLength, ZUMolFormatSmiles, e); }},
      {"write a foreign molecule",
       [&](auto e) { return io->WriteMolecule(&foreign, &out, &outLength, ZUMolFormatSmiles, e); }},
      {"write without output", [&](auto e) { return io->WriteMolecule(empty.get(), nullptr, nullptr, ZUMolFormatSmiles, e); }},
      {"formula of an empty molecule", [&](auto e) { return calc->CalculateFormula(empty.get(), 1, &out, &outLength, e); }},
      {"composition of no molecule", [&](auto e) { return calc->CalculateComposition(nullptr, &out, &outLength, e); }},
      {"weight of an empty molecule", [&](auto e) { return calc->CalculateWeight(empty.get(), &value, e); }},
      {"mass without output", [&](auto e) { return calc->CalculateMass(empty.get(), nullptr, e); }},
      {"volume of a foreign molecule", [&](auto e) { return calc->CalculateVolume(&foreign, &value, e); }},
      {"partial charge of an empty molecule",
       [&](auto e) { return calc->CalculateNetPartialCharge(empty.get(), &value, e); }},
  };
  // Each call is made twice, so a first failure must not change the outcome of the second, and a
  // null reason object must still give 0.
  for (auto const& [what, call] : calls) {
    Reason reason;
    EXPECT_EQ(call(&reason), 0) << what;
    EXPECT_NE(reason.Text(), "") << what;
    EXPECT_EQ(call(nullptr), 0) << what;
  }
}

}  // namespace
}  // namespace toolkit_test
