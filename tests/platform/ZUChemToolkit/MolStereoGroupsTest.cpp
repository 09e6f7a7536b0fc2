// V3000 stereo groups ("MDLV30/STEABS ATOMS=(2 5 7)") are checked before the
// parser sees them: it matches each such line with a regex that recurses once
// per character, and makes a group as large as its count says.

#include <ChemistryHelper/MoleculeReader.h>

#include <GraphMol/StereoGroup.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Bromochlorofluoromethane, its carbon a stereocentre, whose collection
// block holds the given V3000 lines from line 21 on; with an SGroup line,
// the SGroup block holds that instead.
std::string Halomethane(std::string const& collection, std::string const& sgroup = "") {
  std::string const block = sgroup.empty() ? "M  V30 BEGIN COLLECTION\n" + collection + "M  V30 END COLLECTION\n"
                                           : "M  V30 BEGIN SGROUP\nM  V30 " + sgroup + "\nM  V30 END SGROUP\n";
  return "halomethane\n     RDKit          3D\n\n  0  0  0  0  0  0  0  0  0  0999 V3000\n"
         "M  V30 BEGIN CTAB\nM  V30 COUNTS 5 4 " + std::string(sgroup.empty() ? "0" : "1") + " 0 0\n"
         "M  V30 BEGIN ATOM\nM  V30 1 C 0 0 0 0\nM  V30 2 H 0.63 0.63 0.63 0\nM  V30 3 F -0.79 -0.79 0.79 0\n"
         "M  V30 4 Cl -1.02 1.02 -1.02 0\nM  V30 5 Br 1.12 -1.12 -1.12 0\nM  V30 END ATOM\n"
         "M  V30 BEGIN BOND\nM  V30 1 1 1 2\nM  V30 2 1 1 3\nM  V30 3 1 1 4\nM  V30 4 1 1 5\nM  V30 END BOND\n" +
         block + "M  V30 END CTAB\nM  END\n";
}

// A V3000 line of head and tail whose text, without its "M  V30 " prefix, is
// padded with blanks between them to the given length, on one line or
// continued ('-') over lines of at most 80 characters.
std::string PaddedLines(std::string const& head, std::size_t length, std::string const& tail, bool continued = false) {
  std::string const line = head + std::string(length - head.size() - tail.size(), ' ') + tail;
  if (!continued) return "M  V30 " + line + "\n";
  std::string lines;
  for (std::size_t at = 0; at < line.size(); at += 72) {
    lines += "M  V30 " + line.substr(at, 72) + (at + 72 < line.size() ? "-\n" : "\n");
  }
  return lines;
}

// A stereo group of the carbon whose line has the given length.
std::string PaddedGroupLines(std::size_t length, bool continued) {
  return PaddedLines("MDLV30/STEABS ATOMS=(1 1", length, ")", continued);
}

// Lines up to 1,024 characters are read on the caller's thread, longer ones
// up to 65,536 on a thread whose stack holds them in every build, and longer
// ones are refused: on an 8 MiB stack a line of 5,400 characters overflows
// under AddressSanitizer, one of 26,200 in the plain build. A long line that
// is no group is refused: the parser would skip it, after a search whose
// cost grows with the square of its length. What the parser throws on its
// own thread comes back as the reason.
TEST(MolStereoGroups, LongLinesReadUpToTheBoundAndAreRefusedPastIt) {
  std::string const unclosed = "MDLV30/STEABS ATOMS=(1 ";
  std::string const pastTheBound = " characters is longer than the 65536 that can be read, on line 21";
  struct {
    char const* name;
    std::string lines;
    std::string reason;  // empty when the carbon's group reads
  } const cases[] = {
      {"just inside the inline limit", PaddedGroupLines(1024, false), ""},
      {"just past the inline limit", PaddedGroupLines(1025, false), ""},
      {"as long as RDKit writes a group of 20,000 atoms", PaddedGroupLines(40034, false), ""},
      {"at the bound", PaddedGroupLines(65536, false), ""},
      {"at the bound, continued", PaddedGroupLines(65536, true), ""},
      {"past the bound", PaddedGroupLines(65537, false), "MOL V3000 stereo group line of 65537" + pastTheBound},
      {"past the bound, continued", PaddedGroupLines(65537, true), "MOL V3000 stereo group line of 65537" + pastTheBound},
      {"no group, at the inline limit, before a group", PaddedLines(unclosed, 1024, "1") + PaddedGroupLines(1024, false),
       ""},
      {"no group, past the inline limit", PaddedLines(unclosed, 40000, "1"),
       "MOL V3000 stereo group line of 40000 characters does not have the form of a group, on line 21"},
      {"an atom the molecule lacks, refused on the reading thread",
       PaddedLines("MDLV30/STEABS ATOMS=(1 99", 40000, ")"), "Range Error: idx (98 < 5)"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    ChemistryHelper::ReadResult const read =
        ChemistryHelper::ReadMolecule(Halomethane(c.lines), ChemistryHelper::MoleculeFormat::Mol);
    if (!c.reason.empty()) {
      EXPECT_FALSE(read.molecule);
      EXPECT_EQ(read.failure, c.reason);
      continue;
    }
    ASSERT_TRUE(read.molecule) << read.failure;
    ASSERT_EQ(read.molecule->getStereoGroups().size(), 1u);
    ASSERT_EQ(read.molecule->getStereoGroups()[0].getAtoms().size(), 1u);
    EXPECT_EQ(read.molecule->getStereoGroups()[0].getAtoms()[0]->getIdx(), 0u);
  }
}

// The parser makes a group as large as its count says, repeating the last
// atom it could read: a count above the atoms listed, or above the
// molecule's atoms, is refused. RDKit refuses oversized SGroup counts itself.
TEST(MolStereoGroups, CountsAboveTheAtomsListedOrHeldAreRefused) {
  struct {
    char const* name;
    std::string text;
    std::string reason;  // empty when the group reads with its atoms
  } const cases[] = {
      {"absolute group of 50,000,000", Halomethane("M  V30 MDLV30/STEABS ATOMS=(50000000 1)\n"),
       "MOL V3000 stereo group gives 50000000 atoms but lists 1, on line 21"},
      {"racemic group of 50,000,000", Halomethane("M  V30 MDLV30/STERAC1 ATOMS=(50000000 1)\n"),
       "MOL V3000 stereo group gives 50000000 atoms but lists 1, on line 21"},
      {"largest count", Halomethane("M  V30 MDLV30/STEREL2 ATOMS=(4294967295 1 1)\n"),
       "MOL V3000 stereo group gives 4294967295 atoms but lists 2, on line 21"},
      {"lower case, after a whole group", Halomethane("M  V30 MDLV30/STEABS ATOMS=(1 1)\nM  V30 mdlv30/sterac1 atoms=(9 1 1)\n"),
       "MOL V3000 stereo group gives 9 atoms but lists 2, on line 22"},
      {"more atoms than the molecule's", Halomethane("M  V30 MDLV30/STEABS ATOMS=(6 1 1 1 1 1 1)\n"),
       "MOL V3000 stereo group gives 6 atoms, more than the molecule's 5, on line 21"},
      {"fewer than listed", Halomethane("M  V30 MDLV30/STEABS ATOMS=(1 1 2)\n"), ""},
      {"SGroup of 50,000,000 atoms", Halomethane("", "1 DAT 0 ATOMS=(50000000 2) FIELDNAME=x FIELDDATA=y"),
       "invalid count value"},
      {"SGroup of 50,000,000 crossing bonds", Halomethane("", "1 SUP 0 ATOMS=(1 2) XBONDS=(50000000 1) LABEL=x"),
       "invalid count value"},
      {"SGroup of 50,000,000 parent atoms", Halomethane("", "1 MUL 0 ATOMS=(1 2) PATOMS=(50000000 2) MULT=2"),
       "invalid count value"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    ChemistryHelper::ReadResult const read = ChemistryHelper::ReadMolecule(c.text, ChemistryHelper::MoleculeFormat::Mol);
    if (c.reason.empty()) {
      ASSERT_TRUE(read.molecule) << read.failure;
      ASSERT_EQ(read.molecule->getStereoGroups().size(), 1u);
      EXPECT_EQ(read.molecule->getStereoGroups()[0].getAtoms().size(), 1u);
    } else {
      EXPECT_FALSE(read.molecule);
      EXPECT_EQ(read.failure, c.reason);
    }
  }
}

}  // namespace
