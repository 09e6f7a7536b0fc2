#include "PdbCheck.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/trim.hpp>

#include <charconv>
#include <optional>
#include <sstream>
#include <unordered_set>
#include <vector>

namespace ChemistryHelper {
namespace {

constexpr std::size_t kCoordinatesEnd = 54;  // the z coordinate takes columns 47 to 54
constexpr std::size_t kSerialWidth = 5;
constexpr std::size_t kFirstSerialColumn = 6;  // zero-based: columns 7 to 11
constexpr std::size_t kConectSerials = 5;      // the atom, then up to four bonded atoms

// "HETA" already names a HETATM record, also one cut inside its name; a
// shorter cut ("HET") may be any of several records.
bool IsAtomRecord(std::string const& line) {
  return boost::algorithm::starts_with(line, "ATOM") || boost::algorithm::starts_with(line, "HETA");
}

// The decimal serial number in the field'th five-column field after the
// record name; none when the field is blank, missing or not decimal (other
// numberings are left to the parser).
std::optional<long> SerialField(std::string const& line, std::size_t field) {
  std::size_t const start = kFirstSerialColumn + field * kSerialWidth;
  if (start >= line.size()) return std::nullopt;
  std::string const text = boost::algorithm::trim_copy(line.substr(start, kSerialWidth));
  long value = 0;
  char const* end = text.data() + text.size();
  auto const [last, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || last != end) return std::nullopt;
  return value;
}

// Whether the line ends inside a serial field with more than blanks there:
// the serials are right-justified, so such a field was cut inside a number,
// and its leading digits may name another atom.
bool EndsInsideSerial(std::string const& line) {
  if (line.size() <= kFirstSerialColumn) return false;
  std::size_t const held = (line.size() - kFirstSerialColumn) % kSerialWidth;
  return held != 0 && line.find_first_not_of(' ', line.size() - held) != std::string::npos;
}

std::vector<std::string> Lines(std::string const& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

std::string FindPdbFault(std::string const& text) {
  std::vector<std::string> const lines = Lines(text);
  std::unordered_set<long> serials;
  for (std::string const& line : lines) {
    if (!IsAtomRecord(line)) continue;
    if (line.size() < kCoordinatesEnd) {
      return "PDB atom record \"" + line + "\" is cut short: it ends before its coordinates";
    }
    if (auto const serial = SerialField(line, 0)) serials.insert(*serial);
  }
  for (std::size_t index = 0; index < lines.size(); ++index) {
    std::string const& line = lines[index];
    if (!boost::algorithm::starts_with(line, "CONECT")) continue;
    if (EndsInsideSerial(line)) {
      return "PDB CONECT record \"" + line + "\" ends inside an atom serial number on line " +
             std::to_string(index + 1);
    }
    for (std::size_t field = 0; field < kConectSerials; ++field) {
      auto const serial = SerialField(line, field);
      if (serial && !serials.count(*serial)) {
        return "PDB CONECT record \"" + line + "\" names atom " + std::to_string(*serial) +
               ", which the text does not hold";
      }
    }
  }
  return {};
}

}  // namespace ChemistryHelper
