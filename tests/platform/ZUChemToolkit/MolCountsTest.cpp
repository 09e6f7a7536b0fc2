// MOL texts whose atom and bond counts the lines after them cannot hold are
// refused before the parser sees them, since it sizes its arrays from the
// counts; the reason names the line of the counts.

#include "ToolkitTestSupport.h"

#include <ChemistryHelper/MoleculeReader.h>

#include <gtest/gtest.h>

#include <boost/algorithm/string/replace.hpp>

namespace toolkit_test {
namespace {

std::string Replaced(std::string const& text, std::string const& from, std::string const& to) {
  return boost::algorithm::replace_first_copy(text, from, to);
}

std::string WithCarriageReturns(std::string const& text) { return boost::algorithm::replace_all_copy(text, "\n", "\r\n"); }

struct CountsCase {
  char const* name;
  std::string text;
  std::string reason;  // empty when the text reads as caffeine
};

std::vector<CountsCase> CountsCases() {
  std::string const v2000 = ReadFixture("caffeine.mol");
  std::string const v3000 = ReadFixture("caffeine.v3000.mol");
  std::string const tenMillionAtoms = Replaced(v3000, "COUNTS 24 25 ", "COUNTS 10000000 25 ");
  std::string const tenMillionAtomsReason =
      "MOL V3000 COUNTS line gives 10000000 atoms and 25 bonds, more than the 55 lines after it can hold, on line 6";
  return {
      {"V2000 atom count of 999", Replaced(v2000, " 24 25  0", "999 25  0"),
       "MOL counts line gives 999 atoms and 25 bonds, more than the 50 lines after it can hold, on line 4"},
      {"V2000 bond count of 999", Replaced(v2000, " 24 25  0", " 24999  0"),
       "MOL counts line gives 24 atoms and 999 bonds, more than the 50 lines after it can hold, on line 4"},
      {"V2000 text cut before its last bond", Replaced(v2000, "\n 12 24  1  0\nM  END\n", "\n"),
       "MOL counts line gives 24 atoms and 25 bonds, more than the 48 lines after it can hold, on line 4"},
      {"V3000 COUNTS of 10,000,000 atoms", tenMillionAtoms, tenMillionAtomsReason},
      {"V3000 COUNTS of 10,000,000 bonds", Replaced(v3000, "COUNTS 24 25 ", "COUNTS 24 10000000 "),
       "MOL V3000 COUNTS line gives 24 atoms and 10000000 bonds, more than the 55 lines after it can hold, on line 6"},
      {"V3000 COUNTS in lower case", Replaced(v3000, "COUNTS 24 25 ", "counts 10000000 25 "),
       "MOL V3000 COUNTS line gives 10000000 atoms and 25 bonds, more than the 55 lines after it can hold, on line 6"},
      {"V3000 COUNTS continued on the next line", Replaced(v3000, "COUNTS 24 25 ", "COUNTS 10000000 -\nM  V30 25 "),
       tenMillionAtomsReason},
      {"V3000 COUNTS of 10,000,000 atoms with carriage returns", WithCarriageReturns(tenMillionAtoms),
       tenMillionAtomsReason},
      {"V3000 COUNTS of 200,000,000 atoms in a short text",
       "\n  hand-made\n\n  0  0  0  0  0  0  0  0  0  0999 V3000\nM  V30 BEGIN CTAB\n"
       "M  V30 COUNTS 200000000 0 0 0 0\nM  V30 END CTAB\nM  END\n",
       "MOL V3000 COUNTS line gives 200000000 atoms and 0 bonds, more than the 2 lines after it can hold, on line 6"},
      // A field that the counts line does not reach counts 0, as the parser reads it.
      {"empty counts line", "caffeine\n     RDKit          3D\n\n\n", "Counts line too short: '' on line4"},
      {"counts line without a bond field", "caffeine\n     RDKit          3D\n\n 24\n",
       "MOL counts line gives 24 atoms and 0 bonds, more than the 0 lines after it can hold, on line 4"},
      {"V2000", v2000, ""},
      {"V3000", v3000, ""},
      {"V2000 with carriage returns", WithCarriageReturns(v2000), ""},
      {"V3000 with carriage returns", WithCarriageReturns(v3000), ""},
      {"V3000 COUNTS continued on the next line", Replaced(v3000, "COUNTS 24 25 ", "COUNTS 24 -\nM  V30 25 "), ""},
  };
}

// A refusal with the check's own reason shows that the parser never saw the
// text, so it never sized anything from the counts.
TEST(MolCounts, CountsTheLinesCannotHoldAreRefusedNamingTheirLine) {
  for (CountsCase const& c : CountsCases()) {
    SCOPED_TRACE(c.name);
    ChemistryHelper::ReadResult const read = ChemistryHelper::ReadMolecule(c.text, ChemistryHelper::MoleculeFormat::Mol);
    if (c.reason.empty()) {
      ASSERT_TRUE(read.molecule) << read.failure;
      EXPECT_EQ(read.molecule->getNumAtoms(), 24u);
    } else {
      EXPECT_FALSE(read.molecule);
      EXPECT_EQ(read.failure, c.reason);
    }
  }
}

}  // namespace
}  // namespace toolkit_test
