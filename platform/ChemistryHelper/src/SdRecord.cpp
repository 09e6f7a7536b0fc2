// SD records of data items on an empty molecule, written by RDKit.

#include <ChemistryHelper/SdRecord.h>

#include "RdkitSettings.h"

#include <GraphMol/FileParsers/MolWriters.h>
#include <GraphMol/RWMol.h>

#include <sstream>

namespace ChemistryHelper {

std::string SdRecordText(std::vector<std::pair<std::string, std::string>> const& dataItems) {
  ApplyRdkitSettings();
  RDKit::RWMol molecule;
  RDKit::STR_VECT names;
  names.reserve(dataItems.size());
  for (auto const& [name, value] : dataItems) {
    molecule.setProp(name, value);
    names.push_back(name);
  }
  std::ostringstream text;
  RDKit::SDWriter writer(&text);
  writer.setProps(names);
  writer.write(molecule);
  writer.close();
  return text.str();
}

}  // namespace ChemistryHelper
