#include <ChemistryHelper/MoleculeReader.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// MOL2 text whose records disagree with its counts line is refused before
// RDKit reads it, with what is wrong. Lines end at '\n'; a blank line is one
// of white space alone; the counts line's fields are separated by any of
// " \t\n\v\f\r", those of atom and bond lines by " \t" as the parser's.
TEST(Mol2ReadCheck, RefusesRecordsThatDisagreeWithTheCountsLine) {
  std::string const atoms = "1 C1 0 0 0 C.3\n2 O2 1.4 0 0 O.3\n";
  struct Case {
    char const* name;
    std::string text;
    std::string failure;
  };
  for (Case const& bad : {
           Case{"no molecule record", "@<TRIPOS>ATOM\n" + atoms,
                "MOL2 text has no @<TRIPOS>MOLECULE record with a counts line"},
           Case{"molecule record without a counts line", "@<TRIPOS>MOLECULE\nname",
                "MOL2 text has no @<TRIPOS>MOLECULE record with a counts line"},
           Case{"counts not numbers", "@<TRIPOS>MOLECULE\nname\n \t2 x\r\n@<TRIPOS>ATOM\n" + atoms,
                "MOL2 counts line \"2 x\" does not start with the atom and bond counts"},
           Case{"empty counts line", "@<TRIPOS>MOLECULE\n\n\v\f\n" + atoms,
                "MOL2 counts line \"\" does not start with the atom and bond counts"},
           Case{"negative counts", "@<TRIPOS>MOLECULE\nname\n-2 1\n",
                "MOL2 counts line \"-2 1\" does not start with the atom and bond counts"},
           Case{"more atoms than listed, blank lines not counted",
                "@<TRIPOS>MOLECULE\nname\n3\v1\n@<TRIPOS>ATOM\n\v\f \t\r\n" + atoms,
                "MOL2 counts line gives 3 atoms but the ATOM record has 2"},
           Case{"records of a second molecule not counted",
                "@<TRIPOS>MOLECULE\nname\n2 1\n@<TRIPOS>ATOM\n" + atoms + "@<TRIPOS>MOLECULE\nb\n2 1\n@<TRIPOS>ATOM\n" +
                    atoms + "@<TRIPOS>BOND\n1 1 2 1\n",
                "MOL2 counts line gives 1 bonds but the BOND record has 0"},
           Case{"records before the molecule ignored",
                "@<TRIPOS>ATOM\n" + atoms + "@<TRIPOS>MOLECULE\nname\n2 1\n@<TRIPOS>ATOM\n" + atoms,
                "MOL2 counts line gives 1 bonds but the BOND record has 0"},
           Case{"atom line of five fields",
                "@<TRIPOS>MOLECULE\nname\n2\f0\n@<TRIPOS>ATOM\r\n1\fC1\v0\t0 0\r\n2 O2 1.4 0 0 O.3",
                "MOL2 atom line \"1\fC1\v0\t0 0\" has fewer than six fields"},
           Case{"bond past the last atom", "@<TRIPOS>MOLECULE\nname\n2 1\n@<TRIPOS>ATOM\n" + atoms +
                                                "@<TRIPOS>BOND\n1\t1\v3\f1\r\n",
                "MOL2 bond line \"1\t1\v3\f1\" does not join two atoms numbered 1 to 2"},
           Case{"bond line of three fields",
                "@<TRIPOS>MOLECULE\nname\n2 1\n@<TRIPOS>ATOM\n" + atoms + "@<TRIPOS>BOND\n1 1 2\n",
                "MOL2 bond line \"1 1 2\" does not join two atoms numbered 1 to 2"},
       }) {
    SCOPED_TRACE(bad.name);
    ChemistryHelper::ReadResult const read = ChemistryHelper::ReadMolecule(bad.text, ChemistryHelper::MoleculeFormat::Mol2);
    EXPECT_FALSE(read.molecule);
    EXPECT_EQ(read.failure, bad.failure);
  }
}

// The parser takes as a mark a line whose first token is the mark, starts
// from the last ATOM and BOND marks and reads as many lines as the counts
// give, across any mark; it takes a bond's atom numbers on trust, so a bond
// line that it reads past the count's atoms is refused, and a record cut
// before its count is reached by a line that starts, after any blanks, with
// a mark.
TEST(Mol2ReadCheck, ReadsTheRecordsAsTheParserDoes) {
  std::string const molecule =
      "@<TRIPOS>MOLECULE\nname\n3 2 1 0 0\nSMALL\nNO_CHARGES\n\n@<TRIPOS>ATOM\n"
      "1 C1 0 0 0 C.3 1 MOL 0\n2 C2 1.5 0 0 C.3 1 MOL 0\n3 O3 2.2 1.2 0 O.3 1 MOL 0\n";
  std::string const bonds = "@<TRIPOS>BOND\n1 1 2 1\n2 2 3 1\n";
  std::string const splitBonds = "@<TRIPOS>BOND\n1 1 2 1\n@<TRIPOS>BOND\n2 2 3 1\n";
  struct Case {
    char const* name;
    std::string text;
    std::string failure;  // empty when the text reads as its three atoms and two bonds
  };
  std::vector<Case> cases = {
      {"a mark followed by a comment", molecule + "@<TRIPOS>BOND comment\n1 1 2 1\n2 2 3 1\n", ""},
      {"atoms before the molecule mark",
       "@<TRIPOS>ATOM\n1 C1 0 0 0 C.3\n2 C2 1.5 0 0 C.3\n3 O3 2.2 1.2 0 O.3\n@<TRIPOS>MOLECULE\nname\n3 2\n" + bonds,
       ""},
      {"a mark line with a blank before it after the bonds", molecule + bonds + " @<TRIPOS>SUBSTRUCTURE\n1 MOL 1\n", ""},
  };
  for (std::string const atom : {"4000000000", "40"}) {
    std::string const pastTheCount = "does not join two atoms numbered 1 to 3";
    cases.push_back({"a second bond record of a mark with a comment",
                     molecule + bonds + "@<TRIPOS>BOND x\n1 1 2 1\n2 2 " + atom + " 1\n",
                     "MOL2 bond line \"2 2 " + atom + " 1\" " + pastTheCount});
    cases.push_back({"bonds split by a second mark, then a mark line",
                     molecule + splitBonds + "@<TRIPOS>SUBSTRUCTURE     1 " + atom + " 1\n",
                     "MOL2 counts line gives 2 bonds but the BOND record has 1"});
    cases.push_back({"bonds split by a second mark, then a line with a blank before its mark",
                     molecule + splitBonds + " @<TRIPOS>X     2 " + atom + " 1\n",
                     "MOL2 counts line gives 2 bonds but the BOND record has 1"});
  }
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "\n" + c.text);
    ChemistryHelper::ReadResult const read = ChemistryHelper::ReadMolecule(c.text, ChemistryHelper::MoleculeFormat::Mol2);
    if (c.failure.empty()) {
      EXPECT_TRUE(read.molecule) << read.failure;
      if (read.molecule) {
        EXPECT_EQ(read.molecule->getNumAtoms(), 3u);
        EXPECT_EQ(read.molecule->getNumBonds(), 2u);
      }
    } else {
      EXPECT_FALSE(read.molecule);
      EXPECT_EQ(read.failure, c.failure);
    }
  }
}

// The parser reads the UNITY_ATOM_ATTR record of the last such mark as
// groups of a line with an atom number and a count, then that many
// attribute lines, up to the text's end or a line that is empty or starts
// with '@' or '#'; an "AtomExpr" attribute gives the atom's charge. It takes
// the fields of these lines on trust, so a line that lacks one is refused.
TEST(Mol2ReadCheck, ReadsTheChargeRecordAsTheParserDoes) {
  std::string const molecule =
      "@<TRIPOS>MOLECULE\nname\n3 2 1 0 0\nSMALL\nNO_CHARGES\n\n@<TRIPOS>ATOM\n"
      "1 C1 0 0 0 C.3 1 MOL 0\n2 C2 1.5 0 0 C.3 1 MOL 0\n3 O3 2.2 1.2 0 O.3 1 MOL 0\n"
      "@<TRIPOS>BOND\n1 1 2 1\n2 2 3 1\n@<TRIPOS>UNITY_ATOM_ATTR\n";
  std::string const group = "does not give an atom number and its count of attribute lines";
  struct {
    char const* name;
    std::string text;
    std::string failure;  // empty when the text reads with the charge of its record
  } const cases[] = {
      {"atom number without its count", molecule + "1\nx\n", "MOL2 UNITY_ATOM_ATTR line \"1\" " + group},
      {"empty line after the mark", molecule + "\n", "MOL2 UNITY_ATOM_ATTR line \"\" " + group},
      {"blank line after a whole group", molecule + "3 1\nAtomExpr -1\n \n", "MOL2 UNITY_ATOM_ATTR line \"\" " + group},
      {"blank attribute line", molecule + "3 1\n\t\n", "MOL2 UNITY_ATOM_ATTR attribute line \"\" is blank"},
      {"charge attribute without its value", molecule + "1 1\nAtomExpr\n",
       "MOL2 UNITY_ATOM_ATTR attribute line \"AtomExpr\" gives no charge"},
      {"whole record after a cut one, ended by a comment",
       molecule + "1\n@<TRIPOS>UNITY_ATOM_ATTR\n2 2\ncharge 1\nAtomExpr 1\n1 0\n# end\n1\n", ""},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    ChemistryHelper::ReadResult const read = ChemistryHelper::ReadMolecule(c.text, ChemistryHelper::MoleculeFormat::Mol2);
    if (c.failure.empty()) {
      ASSERT_TRUE(read.molecule) << read.failure;
      ASSERT_EQ(read.molecule->getNumAtoms(), 3u);
      // Without the record the parser guesses the charges: -1 on the oxygen.
      EXPECT_EQ(read.molecule->getAtomWithIdx(1)->getFormalCharge(), 1);
      EXPECT_EQ(read.molecule->getAtomWithIdx(2)->getFormalCharge(), 0);
    } else {
      EXPECT_FALSE(read.molecule);
      EXPECT_EQ(read.failure, c.failure);
    }
  }
}

}  // namespace
