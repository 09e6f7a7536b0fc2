/*
 * Feeds short handwritten MOL2 texts to the helper's reader and compares the whole failure
 * message. Each case pairs a text with the one message it must give, and a single loop reads them
 * all, so a new case needs only a new table entry. The messages quote the offending line trimmed
 * at both ends but with its inner separators kept, which is why the expected strings contain tabs
 * and vertical tabs.
 */
#include <ChemistryHelper/MoleculeReader.h>

#include <string>

#include <gtest/gtest.h>

namespace {

// MOL2 text whose records disagree with its counts line is refused before
// RDKit reads it, with what is wrong. Lines end at '\n' and are trimmed of
// white space; fields are separated by any of " \t\n\v\f\r".
TEST(Mol2ReadCheck, RefusesRecordsThatDisagreeWithTheCountsLine) {
  // Two complete atom lines of exactly six fields, ending in the atom type. The cases that append
  // them therefore go wrong only in what surrounds them, such as the counts or a bond.
  std::string const atoms = "1 C1 0 0 0 C.3\n2 O2 1.4 0 0 O.3\n";
  struct Case {
    char const* name;
    std::string text;
    std::string failure;
  };
  // The atom count is compared before the bond count: "3\v1" announces 3 atoms and 1 bond over two
  // atoms and no BOND record, and the message names the atoms. Bond lines need four fields, and
  // both ends must lie within the atom count: "1\t1\v3\f1" joins atoms 1 and 3 of a molecule of 2.
  // A line with too few fields gets the same message as one with a bad atom number.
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
                "@<TRIPOS>MOLECULE\nname\n2\f0\n  @<TRIPOS>ATOM\r\n1\fC1\v0\t0 0\r\n2 O2 1.4 0 0 O.3",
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
    // A refusal must leave no molecule behind as well as give the message.
    EXPECT_FALSE(read.molecule);
    EXPECT_EQ(read.failure, bad.failure);
  }
}

}  // namespace
