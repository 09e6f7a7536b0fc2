#include "MolCheck.h"

#include "TextLines.h"

// FileParserUtils.h uses the molecule classes without including them.
#include <GraphMol/FileParsers/FileParsers.h>
#include <GraphMol/FileParsers/FileParserUtils.h>

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/split.hpp>
#include <boost/algorithm/string/trim.hpp>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <vector>

namespace ChemistryHelper {
namespace {

constexpr int kHeaderLines = 3;
constexpr std::size_t kCountWidth = 3;      // the atom count, then the bond count
constexpr std::size_t kVersionColumn = 34;  // zero-based: "V3000" takes columns 35 to 39
constexpr std::string_view kV3000 = "V3000";
constexpr std::string_view kV3000Prefix = "M  V30 ";
constexpr std::string_view kCountsKeyword = "COUNTS ";
constexpr std::string_view kStereoGroupStart = "MDLV30/STE";  // then the group's three letters
constexpr std::size_t kStereoGroupLetters = 3;
constexpr std::string_view kStereoAtomsKeyword = "ATOMS=(";

// One V3000 line without its prefix, joined with the lines that continue it
// (a line ending in '-' goes on in the next), and the number of its first line.
struct V3000Line {
  std::string text;
  std::size_t number = 0;
};

// None when a line lacks the prefix or the text ends, which the parser refuses.
std::optional<V3000Line> NextV3000Line(LineReader& lines) {
  V3000Line joined;
  for (;;) {
    std::optional<std::string_view> line = lines.Next();
    if (!line || !boost::algorithm::starts_with(*line, kV3000Prefix)) return std::nullopt;
    if (joined.number == 0) joined.number = lines.Number();
    line->remove_prefix(kV3000Prefix.size());
    if (line->empty() || line->back() != '-') {
      joined.text.append(*line);
      return joined;
    }
    joined.text.append(line->substr(0, line->size() - 1));
  }
}

// A count as the parser reads it, or none when the parser refuses it.
std::optional<std::uint64_t> ReadCount(std::string_view field) {
  try {
    return RDKit::FileParserUtils::toUnsigned(field, /*acceptSpaces=*/true);
  } catch (std::exception const&) {
    return std::nullopt;
  }
}

// The columns of a fixed-width field that the line holds, still pointing
// into the line when it holds none: the parser's conversion reads through
// the pointer even for an empty field.
std::string_view Field(std::string_view line, std::size_t start, std::size_t width) {
  return line.substr(std::min(start, line.size()), width);
}

std::string CountsFault(std::string const& what, std::uint64_t atoms, std::uint64_t bonds, std::size_t number,
                        LineReader const& lines) {
  std::uint64_t const left = lines.LinesLeft();
  if (atoms + bonds <= left) return {};
  return "MOL " + what + " gives " + std::to_string(atoms) + " atoms and " + std::to_string(bonds) +
         " bonds, more than the " + std::to_string(left) + " lines after it can hold, on line " +
         std::to_string(number);
}

bool IsStereoGroupLine(std::string_view line) { return boost::algorithm::istarts_with(line, kStereoGroupStart); }

// The count and the atom numbers of a stereo group line, as the parser's
// pattern "MDLV30/STE(...)[0-9]* +ATOMS=\(([0-9]+) +(.*)\) *" takes them
// from the upper-cased line; none when the line does not match, which the
// parser skips.
struct StereoGroup {
  std::string_view count;
  std::string_view atoms;
};

std::size_t CountLeading(std::string_view text, std::string_view characters) {
  return std::min(text.find_first_not_of(characters), text.size());
}

std::optional<StereoGroup> MatchStereoGroup(std::string_view line) {
  constexpr std::string_view digits = "0123456789";
  std::size_t const start = kStereoGroupStart.size() + kStereoGroupLetters;
  // '.' matches no line end, and the parser's lines keep a carriage return
  // that is not their last character.
  if (line.size() < start || line.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
  line.remove_prefix(start);
  line.remove_prefix(CountLeading(line, digits));
  std::size_t const blanks = CountLeading(line, " ");
  if (blanks == 0) return std::nullopt;
  line.remove_prefix(blanks);
  if (!boost::algorithm::istarts_with(line, kStereoAtomsKeyword)) return std::nullopt;
  line.remove_prefix(kStereoAtomsKeyword.size());
  StereoGroup group;
  group.count = line.substr(0, CountLeading(line, digits));
  line.remove_prefix(group.count.size());
  std::size_t const separator = CountLeading(line, " ");
  std::size_t const close = line.find_last_not_of(' ');
  if (group.count.empty() || separator == 0 || close == std::string_view::npos || close < separator ||
      line[close] != ')') {
    return std::nullopt;
  }
  group.atoms = line.substr(separator, close - separator);
  return group;
}

// How many atom numbers the parser reads from a group's list, up to the
// count: it reads them with a stream, and repeats the last one read for the
// rest of the count.
std::uint64_t AtomNumbersRead(std::string_view atoms, std::uint64_t count) {
  std::istringstream numbers{std::string(atoms)};
  std::uint64_t read = 0;
  for (unsigned int number = 0; read < count && numbers >> number;) ++read;
  return read;
}

std::string StereoGroupFault(V3000Line const& line, std::uint64_t moleculeAtoms) {
  std::string const where = ", on line " + std::to_string(line.number);
  if (line.text.size() > kLongestStereoLine) {
    return "MOL V3000 stereo group line of " + std::to_string(line.text.size()) +
           " characters is longer than the " + std::to_string(kLongestStereoLine) + " that can be read" + where;
  }
  std::optional<StereoGroup> const group = MatchStereoGroup(line.text);
  // The parser skips a line that is no group, but its pattern's search
  // for a match takes time that grows with the square of the line's length.
  if (!group && line.text.size() > kInlineStereoLine) {
    return "MOL V3000 stereo group line of " + std::to_string(line.text.size()) +
           " characters does not have the form of a group" + where;
  }
  if (!group) return {};
  std::optional<std::uint64_t> const count = ReadCount(group->count);
  if (!count) return {};
  std::uint64_t const listed = AtomNumbersRead(group->atoms, *count);
  if (*count > listed) {
    return "MOL V3000 stereo group gives " + std::to_string(*count) + " atoms but lists " + std::to_string(listed) +
           where;
  }
  if (*count > moleculeAtoms) {
    return "MOL V3000 stereo group gives " + std::to_string(*count) + " atoms, more than the molecule's " +
           std::to_string(moleculeAtoms) + where;
  }
  return {};
}

// The COUNTS line follows the line that begins the connection table; the
// stereo groups are among the lines after it, up to the first line that is
// not a V3000 line ("M  END").
MolTextCheck CheckV3000(LineReader& lines) {
  MolTextCheck check;
  if (!NextV3000Line(lines)) return check;
  std::optional<V3000Line> const counts = NextV3000Line(lines);
  if (!counts || !boost::algorithm::istarts_with(counts->text, kCountsKeyword)) return check;
  std::string const values = boost::algorithm::trim_copy(counts->text.substr(kCountsKeyword.size()));
  std::vector<std::string> fields;
  boost::algorithm::split(fields, values, boost::algorithm::is_any_of(" \t"), boost::algorithm::token_compress_on);
  if (fields.size() < 2) return check;
  std::optional<std::uint64_t> const atoms = ReadCount(fields[0]);
  std::optional<std::uint64_t> const bonds = ReadCount(fields[1]);
  if (!atoms || !bonds) return check;
  check.fault = CountsFault("V3000 COUNTS line", *atoms, *bonds, counts->number, lines);
  while (check.fault.empty()) {
    std::optional<V3000Line> const line = NextV3000Line(lines);
    if (!line) break;
    if (!IsStereoGroupLine(line->text)) continue;
    check.longestStereoLine = std::max(check.longestStereoLine, line->text.size());
    check.fault = StereoGroupFault(*line, *atoms);
  }
  return check;
}

}  // namespace

MolTextCheck CheckMolText(std::string_view text) {
  LineReader lines(text);
  for (int header = 0; header < kHeaderLines; ++header) {
    if (!lines.Next()) return {};
  }
  std::optional<std::string_view> const counts = lines.Next();
  if (!counts) return {};
  if (Field(*counts, kVersionColumn, kV3000.size()) == kV3000) return CheckV3000(lines);
  std::optional<std::uint64_t> const atoms = ReadCount(Field(*counts, 0, kCountWidth));
  std::optional<std::uint64_t> const bonds = ReadCount(Field(*counts, kCountWidth, kCountWidth));
  if (!atoms || !bonds) return {};
  return {CountsFault("counts line", *atoms, *bonds, lines.Number(), lines)};
}

}  // namespace ChemistryHelper
