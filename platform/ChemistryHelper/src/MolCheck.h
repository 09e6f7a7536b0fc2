#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ChemistryHelper {

// RDKit matches every line of a V3000 stereo group ("MDLV30/STEABS
// ATOMS=(2 5 7)", STEREL, STERAC) with a std::regex whose executor recurses
// once per character of the line; atom, bond, SGroup and other collection
// lines are read without it. The executor's frames are those of this
// library's own instantiation of std::regex, so a character's stack depends
// on how the library is built. Measured on the main thread's 8 MiB stack
// with lines padded with blanks: in the plain build a line of 26,150
// characters reads and one of 26,190 overflows (320 bytes a character),
// under AddressSanitizer 5,360 and 5,400 (1,560 bytes), in the clang fuzz
// build 30,760 and 30,810 (270 bytes); twice the stack reads twice the line.
//
// A text whose stereo lines are no longer than kInlineStereoLine is read on
// the caller's thread: under AddressSanitizer that takes 1.6 MiB of its
// stack at most. A longer one is read on a thread of its own whose stack of
// kStereoLineStack holds a line of kLongestStereoLine under
// AddressSanitizer (98 MiB) with 30 MiB to spare; a longer line is refused.
// RDKit writes a stereo group as one line: one of all the atoms of a
// molecule of 10,000 atoms takes 48,921 characters, and still reads.
constexpr std::size_t kInlineStereoLine = 1024;
constexpr std::size_t kLongestStereoLine = 65536;
constexpr std::size_t kStereoLineStack = std::size_t(128) << 20;

// What the check found in a MOL text.
struct MolTextCheck {
  std::string fault;                   // empty when the parser may read the text
  std::size_t longestStereoLine = 0;   // in characters, continuation lines joined
};

// Checks a MOL text before the parser reads it:
// - the atom and bond counts, those of the V2000 counts line or of the V3000
//   COUNTS line, against the lines after them: the parser sizes its arrays
//   from the counts before it reads an atom, and every atom and every bond
//   takes a line at least;
// - every V3000 stereo group line: not longer than kLongestStereoLine, of
//   the form of a group when longer than kInlineStereoLine (the parser's
//   search for the form costs the square of the line's length where it
//   fails), and its count not above the atom numbers that follow it nor the
//   molecule's atoms, as the parser makes the group as large as its count
//   says, repeating the last atom it could read.
// A fault ends "on line N" with the line numbered from the text's first
// line, as the parser numbers lines. Counts are read as the parser reads
// them; what it would refuse anyway is left to it.
MolTextCheck CheckMolText(std::string_view text);

}  // namespace ChemistryHelper
