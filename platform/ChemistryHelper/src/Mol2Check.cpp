#include "Mol2Check.h"

#include "TextLines.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ChemistryHelper {
namespace {

// The parser splits a line into tokens at these alone.
constexpr std::string_view kTokenSeparators = " \t\n";
constexpr std::string_view kRecordMark = "@<TRIPOS>";
constexpr std::string_view kMoleculeMark = "@<TRIPOS>MOLECULE";
constexpr std::string_view kAtomMark = "@<TRIPOS>ATOM";
constexpr std::string_view kBondMark = "@<TRIPOS>BOND";
constexpr std::string_view kChargeMark = "@<TRIPOS>UNITY_ATOM_ATTR";
constexpr std::string_view kChargeAttribute = "AtomExpr";

// Hands out a line's fields in turn, split at the given separators.
class FieldReader {
 public:
  explicit FieldReader(std::string_view line, std::string_view separators = kWhiteSpace)
      : rest_(line), separators_(separators) {}

  // The next field; false when the line has no more.
  bool Next(std::string_view& field) {
    std::size_t const start = rest_.find_first_not_of(separators_);
    if (start == std::string_view::npos) return false;
    rest_.remove_prefix(start);
    std::size_t const end = std::min(rest_.find_first_of(separators_), rest_.size());
    field = rest_.substr(0, end);
    rest_.remove_prefix(end);
    return true;
  }

  // Whether the line has at least count more fields.
  bool HasFields(std::size_t count) {
    std::string_view field;
    while (count > 0 && Next(field)) --count;
    return count == 0;
  }

 private:
  std::string_view rest_;
  std::string_view separators_;
};

bool ParseCount(std::string_view field, long& value) {
  char const* end = field.data() + field.size();
  auto const [last, error] = std::from_chars(field.data(), end, value);
  return error == std::errc() && last == end && value >= 0;
}

// The mark that a line holds for the parser: its first token, when its first
// character is '@'. "@<TRIPOS>BOND x" is a bond mark; " @<TRIPOS>BOND" is
// no mark but a line of the record before it.
std::string_view MarkOf(std::string_view line) {
  if (line.empty() || line.front() != '@') return {};
  return line.substr(0, std::min(line.find_first_of(kTokenSeparators), line.size()));
}

// Where the records start for the parser: just after the first MOLECULE mark
// and after the last ATOM, BOND and UNITY_ATOM_ATTR marks, looked for up to
// a second MOLECULE mark, marks before the MOLECULE mark included. A line
// without a line feed after it is no mark, as the parser stops looking there.
struct RecordStarts {
  std::optional<std::size_t> molecule, atoms, bonds, charges;
};

RecordStarts FindRecordStarts(std::string_view text) {
  RecordStarts starts;
  LineReader lines(text);
  for (std::optional<std::string_view> line = lines.Next(); line && lines.Ended(); line = lines.Next()) {
    std::string_view const mark = MarkOf(*line);
    if (mark == kMoleculeMark) {
      if (starts.molecule) break;
      starts.molecule = lines.Position();
    } else if (mark == kAtomMark) {
      starts.atoms = lines.Position();
    } else if (mark == kBondMark) {
      starts.bonds = lines.Position();
    } else if (mark == kChargeMark) {
      starts.charges = lines.Position();
    }
  }
  return starts;
}

// One ATOM or BOND record: the lines that the parser reads for its count,
// and how many lines that are not blank the record holds before a line that
// starts with a mark after any blanks. Such a line ends the record even
// where the parser takes it for no mark: a record that it ends early holds
// fewer lines than its count, which is refused.
struct Record {
  std::vector<std::string_view> read;
  std::size_t held = 0;
};

Record ReadRecord(std::string_view text, std::optional<std::size_t> start, long count) {
  Record record;
  if (!start) return record;
  LineReader lines(text, *start);
  for (std::optional<std::string_view> line = lines.Next();
       line && !boost::algorithm::starts_with(Trimmed(*line), kRecordMark); line = lines.Next()) {
    if (static_cast<long>(record.read.size()) < count) record.read.push_back(*line);
    if (!Trimmed(*line).empty()) ++record.held;
  }
  return record;
}

std::string Quoted(std::string_view line) { return "\"" + std::string(Trimmed(line)) + "\""; }

// A number as the parser converts it; false where the parser refuses it.
bool ParseNumber(std::string_view field, unsigned int& value) {
  return boost::conversion::try_lexical_convert(field.data(), field.size(), value);
}

// The parser reads the UNITY_ATOM_ATTR record as groups: a line of an atom
// number and a count, then that many attribute lines, the first field of
// each its name; an "AtomExpr" attribute's second field is the charge. A
// group follows another up to the text's end or a line that is empty or
// starts with '@' or '#'. It takes the fields of these lines on trust, so a
// line that lacks one is refused. Where the parser refuses the record
// itself (a line without a line feed where more are due, a number it
// cannot convert) the check goes no further.
std::string ChargeRecordFault(std::string_view text, std::size_t start) {
  LineReader lines(text, start);
  std::optional<std::string_view> group = lines.Next();
  if (!group || !lines.Ended()) return {};
  for (;;) {
    FieldReader fields(*group, kTokenSeparators);
    std::string_view atom, countField;
    if (!fields.Next(atom) || !fields.Next(countField)) {
      return "MOL2 UNITY_ATOM_ATTR line " + Quoted(*group) +
             " does not give an atom number and its count of attribute lines";
    }
    unsigned int atomNumber = 0;
    unsigned int count = 0;
    if (!ParseNumber(atom, atomNumber) || !ParseNumber(countField, count) || !lines.Ended()) return {};
    for (unsigned int read = 0; read < count; ++read) {
      std::optional<std::string_view> const attribute = lines.Next();
      if (!attribute || !lines.Ended()) return {};
      FieldReader attributeFields(*attribute, kTokenSeparators);
      std::string_view name, value;
      if (!attributeFields.Next(name)) {
        return "MOL2 UNITY_ATOM_ATTR attribute line " + Quoted(*attribute) + " is blank";
      }
      if (name == kChargeAttribute && !attributeFields.Next(value)) {
        return "MOL2 UNITY_ATOM_ATTR attribute line " + Quoted(*attribute) + " gives no charge";
      }
    }
    group = lines.Next();
    if (!group || group->empty() || group->front() == '@' || group->front() == '#') return {};
  }
}

}  // namespace

// The parser reads as many lines as the counts give from the last ATOM and
// BOND marks, whatever they hold, and takes a bond's atom numbers on trust.
// So each record must hold as many lines as its count before the next mark,
// and every line that the parser reads as a bond must join two atoms within
// the count. A UNITY_ATOM_ATTR record, read for the charges, must give the
// fields that the parser takes from its lines.
std::string FindMol2Fault(std::string const& text) {
  RecordStarts const starts = FindRecordStarts(text);
  std::optional<std::string_view> counts;
  if (starts.molecule) {
    LineReader lines(text, *starts.molecule);
    if (lines.Next()) counts = lines.Next();
  }
  if (!counts) return "MOL2 text has no @<TRIPOS>MOLECULE record with a counts line";

  FieldReader countFields(*counts);
  std::string_view field;
  long atomCount = 0;
  long bondCount = 0;
  if (!countFields.Next(field) || !ParseCount(field, atomCount) ||
      (countFields.Next(field) && !ParseCount(field, bondCount))) {
    return "MOL2 counts line " + Quoted(*counts) + " does not start with the atom and bond counts";
  }
  Record const atoms = ReadRecord(text, starts.atoms, atomCount);
  if (static_cast<long>(atoms.held) != atomCount) {
    return "MOL2 counts line gives " + std::to_string(atomCount) + " atoms but the ATOM record has " +
           std::to_string(atoms.held);
  }
  Record const bonds = ReadRecord(text, starts.bonds, bondCount);
  if (static_cast<long>(bonds.held) != bondCount) {
    return "MOL2 counts line gives " + std::to_string(bondCount) + " bonds but the BOND record has " +
           std::to_string(bonds.held);
  }
  for (std::string_view const atom : atoms.read) {
    if (!FieldReader(atom, kTokenSeparators).HasFields(6)) {
      return "MOL2 atom line " + Quoted(atom) + " has fewer than six fields";
    }
  }
  for (std::string_view const bond : bonds.read) {
    FieldReader fields(bond, kTokenSeparators);
    std::string_view number, origin, target, type;
    long originIndex = 0;
    long targetIndex = 0;
    bool const joins = fields.Next(number) && fields.Next(origin) && fields.Next(target) && fields.Next(type) &&
                       ParseCount(origin, originIndex) && ParseCount(target, targetIndex) && originIndex >= 1 &&
                       originIndex <= atomCount && targetIndex >= 1 && targetIndex <= atomCount;
    if (!joins) {
      return "MOL2 bond line " + Quoted(bond) + " does not join two atoms numbered 1 to " + std::to_string(atomCount);
    }
  }
  return starts.charges ? ChargeRecordFault(text, *starts.charges) : std::string();
}

}  // namespace ChemistryHelper
