#include "Mol2Check.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/trim.hpp>

#include <charconv>
#include <sstream>
#include <vector>

namespace ChemistryHelper {
namespace {

using Fields = std::vector<std::string>;

Fields SplitFields(std::string const& line) {
  std::istringstream in(line);
  Fields fields;
  for (std::string field; in >> field;) fields.push_back(field);
  return fields;
}

bool ParseCount(std::string const& field, long& value) {
  char const* end = field.data() + field.size();
  auto const [last, error] = std::from_chars(field.data(), end, value);
  return error == std::errc() && last == end && value >= 0;
}

// The data lines of each record of the first molecule, keyed by record name.
struct Mol2Records {
  std::vector<std::string> molecule, atoms, bonds;
};

Mol2Records SplitRecords(std::string const& text) {
  Mol2Records records;
  std::vector<std::string>* current = nullptr;
  bool seenMolecule = false;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    boost::algorithm::trim(line);
    if (boost::algorithm::starts_with(line, "@<TRIPOS>")) {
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

}  // namespace

std::string FindMol2Fault(std::string const& text) {
  Mol2Records const records = SplitRecords(text);
  if (records.molecule.size() < 2) return "MOL2 text has no @<TRIPOS>MOLECULE record with a counts line";

  Fields const counts = SplitFields(records.molecule[1]);
  long atomCount = 0;
  long bondCount = 0;
  if (counts.empty() || !ParseCount(counts[0], atomCount) ||
      (counts.size() > 1 && !ParseCount(counts[1], bondCount))) {
    return "MOL2 counts line \"" + records.molecule[1] + "\" does not start with the atom and bond counts";
  }
  if (static_cast<long>(records.atoms.size()) != atomCount) {
    return "MOL2 counts line gives " + std::to_string(atomCount) + " atoms but the ATOM record has " +
           std::to_string(records.atoms.size());
  }
  if (static_cast<long>(records.bonds.size()) != bondCount) {
    return "MOL2 counts line gives " + std::to_string(bondCount) + " bonds but the BOND record has " +
           std::to_string(records.bonds.size());
  }
  for (std::string const& atom : records.atoms) {
    if (SplitFields(atom).size() < 6) return "MOL2 atom line \"" + atom + "\" has fewer than six fields";
  }
  for (std::string const& bond : records.bonds) {
    Fields const fields = SplitFields(bond);
    long origin = 0;
    long target = 0;
    if (fields.size() < 4 || !ParseCount(fields[1], origin) || !ParseCount(fields[2], target) ||
        origin < 1 || origin > atomCount || target < 1 || target > atomCount) {
      return "MOL2 bond line \"" + bond + "\" does not join two atoms numbered 1 to " + std::to_string(atomCount);
    }
  }
  return {};
}

}  // namespace ChemistryHelper
