#include "Mol2Check.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ChemistryHelper {
namespace {

// The text is read in place, line by line: the check runs before every MOL2
// read, and the records it looks at are most of the text.
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
constexpr std::string_view kRecordMark = "@<TRIPOS>";

std::string_view Trimmed(std::string_view text) {
  std::size_t const first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kWhiteSpace) + 1 - first);
}

// Hands out a line's white-space separated fields in turn.
class FieldReader {
 public:
  explicit FieldReader(std::string_view line) : rest_(line) {}

  // The next field; false when the line has no more.
  bool Next(std::string_view& field) {
    std::size_t const start = rest_.find_first_not_of(kWhiteSpace);
    if (start == std::string_view::npos) return false;
    rest_.remove_prefix(start);
    std::size_t const end = std::min(rest_.find_first_of(kWhiteSpace), rest_.size());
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
};

bool ParseCount(std::string_view field, long& value) {
  char const* end = field.data() + field.size();
  auto const [last, error] = std::from_chars(field.data(), end, value);
  return error == std::errc() && last == end && value >= 0;
}

// The data lines of each record of the first molecule, trimmed; they point
// into the text.
struct Mol2Records {
  std::vector<std::string_view> molecule, atoms, bonds;
};

// Lines end at '\n'; a last line without one counts when it is not empty.
Mol2Records SplitRecords(std::string_view text) {
  Mol2Records records;
  std::vector<std::string_view>* current = nullptr;
  bool seenMolecule = false;
  while (!text.empty()) {
    std::size_t const end = std::min(text.find('\n'), text.size());
    std::string_view const line = Trimmed(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.substr(0, kRecordMark.size()) == kRecordMark) {
      if (line == "@<TRIPOS>MOLECULE") {
        if (seenMolecule) break;
        seenMolecule = true;
        current = &records.molecule;
      } else if (!seenMolecule) {
        current = nullptr;
      } else if (line == "@<TRIPOS>ATOM") {
        current = &records.atoms;
      } else if (line == "@<TRIPOS>BOND") {
        current = &records.bonds;
      } else {
        current = nullptr;
      }
    } else if (current && (!line.empty() || current == &records.molecule)) {
      current->push_back(line);
    }
  }
  return records;
}

std::string Quoted(std::string_view line) { return "\"" + std::string(line) + "\""; }

}  // namespace

std::string FindMol2Fault(std::string const& text) {
  Mol2Records const records = SplitRecords(text);
  if (records.molecule.size() < 2) return "MOL2 text has no @<TRIPOS>MOLECULE record with a counts line";

  FieldReader counts(records.molecule[1]);
  std::string_view field;
  long atomCount = 0;
  long bondCount = 0;
  if (!counts.Next(field) || !ParseCount(field, atomCount) || (counts.Next(field) && !ParseCount(field, bondCount))) {
    return "MOL2 counts line " + Quoted(records.molecule[1]) + " does not start with the atom and bond counts";
  }
  if (static_cast<long>(records.atoms.size()) != atomCount) {
    return "MOL2 counts line gives " + std::to_string(atomCount) + " atoms but the ATOM record has " +
           std::to_string(records.atoms.size());
  }
  if (static_cast<long>(records.bonds.size()) != bondCount) {
    return "MOL2 counts line gives " + std::to_string(bondCount) + " bonds but the BOND record has " +
           std::to_string(records.bonds.size());
  }
  for (std::string_view const atom : records.atoms) {
    if (!FieldReader(atom).HasFields(6)) return "MOL2 atom line " + Quoted(atom) + " has fewer than six fields";
  }
  for (std::string_view const bond : records.bonds) {
    FieldReader fields(bond);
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
  return {};
}

}  // namespace ChemistryHelper
