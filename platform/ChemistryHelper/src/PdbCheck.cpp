#include "PdbCheck.h"

#include "TextLines.h"

#include <boost/algorithm/string/predicate.hpp>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace ChemistryHelper {
namespace {

constexpr std::size_t kCoordinatesEnd = 54;  // the z coordinate takes columns 47 to 54
constexpr std::size_t kSerialWidth = 5;
constexpr std::size_t kFirstSerialColumn = 6;  // zero-based: columns 7 to 11
constexpr std::size_t kConectSerials = 5;      // the atom, then up to four bonded atoms
constexpr std::string_view kLineEnds = "\r\n";

// "HETA" already names a HETATM record, also one cut inside its name; a
// shorter cut ("HET") may be any of several records.
bool IsAtomRecord(std::string_view line) {
  return boost::algorithm::starts_with(line, "ATOM") || boost::algorithm::starts_with(line, "HETA");
}

bool IsConectRecord(std::string_view line) { return boost::algorithm::starts_with(line, "CONECT"); }

// The records whose loss changes the molecule: atoms, bonds, and the end of
// a model, after which atoms are read as another conformer's.
bool IsStructureRecord(std::string_view line) {
  return IsAtomRecord(line) || IsConectRecord(line) || boost::algorithm::starts_with(line, "ENDMDL");
}

// The decimal serial number in the field'th five-column field after the
// record name; none when the field is blank, missing or not decimal (other
// numberings are left to the parser).
std::optional<long> SerialField(std::string_view line, std::size_t field) {
  std::size_t const start = kFirstSerialColumn + field * kSerialWidth;
  if (start >= line.size()) return std::nullopt;
  std::string_view const text = Trimmed(line.substr(start, kSerialWidth));
  long value = 0;
  char const* end = text.data() + text.size();
  auto const [last, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || last != end) return std::nullopt;
  return value;
}

// Whether the line ends inside a serial field with more than blanks there:
// the serials are right-justified, so such a field was cut inside a number,
// and its leading digits may name another atom.
bool EndsInsideSerial(std::string_view line) {
  if (line.size() <= kFirstSerialColumn) return false;
  std::size_t const held = (line.size() - kFirstSerialColumn) % kSerialWidth;
  return held != 0 && line.find_first_not_of(' ', line.size() - held) != std::string_view::npos;
}

// Line ends as an editor counts them: a line feed, a carriage return and a
// line feed, or a carriage return alone.
std::size_t CountLineEnds(std::string_view text) {
  std::size_t ends = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    ends += text[at] == '\n' || (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'));
  }
  return ends;
}

struct PdbLine {
  std::string_view text;
  std::size_t number = 0;  // of its first character, the text's first line being line 1
};

// The lines of a text without NUL bytes as the parser splits them: a line
// ends at a carriage return, a line feed, or the two together, but a line's
// first character is never taken as its end, so an empty line is read as one
// with the line after it.
std::vector<PdbLine> ParserLines(std::string_view text) {
  std::vector<PdbLine> lines;
  std::size_t number = 1;
  std::size_t counted = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t const end = std::min(text.find_first_of(kLineEnds, start + 1), text.size());
    number += CountLineEnds(text.substr(counted, start - counted));
    counted = start;
    lines.push_back({text.substr(start, end - start), number});
    bool const pair = end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n';
    start = end + (pair ? 2 : 1);
  }
  return lines;
}

std::string OnLine(std::size_t number) { return " on line " + std::to_string(number); }

}  // namespace

std::string FindPdbFault(std::string const& text) {
  // The parser reads up to the first NUL byte.
  std::string_view read = text;
  std::size_t const nul = read.find('\0');
  if (nul != std::string_view::npos) {
    if (read.find_first_not_of('\0', nul) != std::string_view::npos) {
      return "PDB text holds a NUL byte before its end, where the parser would stop," +
             OnLine(1 + CountLineEnds(read.substr(0, nul)));
    }
    read = read.substr(0, nul);
  }
  std::vector<PdbLine> const lines = ParserLines(read);
  std::unordered_set<long> serials;
  for (PdbLine const& line : lines) {
    if (kLineEnds.find(line.text.front()) != std::string_view::npos && IsStructureRecord(line.text.substr(1))) {
      return "PDB record \"" + std::string(line.text.substr(1)) +
             "\" follows an empty line, which the parser reads as one line with it," + OnLine(line.number + 1);
    }
    if (!IsAtomRecord(line.text)) continue;
    if (line.text.size() < kCoordinatesEnd) {
      return "PDB atom record \"" + std::string(line.text) + "\" is cut short: it ends before its coordinates";
    }
    if (auto const serial = SerialField(line.text, 0)) serials.insert(*serial);
  }
  for (PdbLine const& line : lines) {
    if (!IsConectRecord(line.text)) continue;
    if (EndsInsideSerial(line.text)) {
      return "PDB CONECT record \"" + std::string(line.text) + "\" ends inside an atom serial number" +
             OnLine(line.number);
    }
    for (std::size_t field = 0; field < kConectSerials; ++field) {
      auto const serial = SerialField(line.text, field);
      if (serial && !serials.count(*serial)) {
        return "PDB CONECT record \"" + std::string(line.text) + "\" names atom " + std::to_string(*serial) +
               ", which the text does not hold";
      }
    }
  }
  return {};
}

}  // namespace ChemistryHelper
