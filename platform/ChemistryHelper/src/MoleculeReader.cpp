#include <ChemistryHelper/MoleculeReader.h>

#include "Mol2Check.h"
#include "RdkitSettings.h"

#include <GraphMol/FileParsers/FileParsers.h>

#include <regex>

namespace ChemistryHelper {
namespace {

bool HasConectRecords(std::string const& text) {
  static std::regex const conect("(^|\n)CONECT");
  return std::regex_search(text, conect);
}

RDKit::RWMol* Parse(std::string const& text, MoleculeFormat format) {
  constexpr bool sanitize = true;
  constexpr bool removeHs = false;
  switch (format) {
    case MoleculeFormat::Mol:
      return RDKit::MolBlockToMol(text, sanitize, removeHs, /*strictParsing=*/true);
    case MoleculeFormat::Mol2:
      if (std::string fault = FindMol2Fault(text); !fault.empty()) throw std::runtime_error(fault);
      return RDKit::Mol2BlockToMol(text, sanitize, removeHs);
    case MoleculeFormat::Pdb:
      return RDKit::PDBBlockToMol(text, sanitize, removeHs, /*flavor=*/0,
                                  /*proximityBonding=*/!HasConectRecords(text));
  }
  throw std::invalid_argument("unknown molecule format");
}

}  // namespace

ReadResult ReadMolecule(std::string_view text, MoleculeFormat format) {
  ApplyRdkitSettings();
  ReadResult result;
  try {
    result.molecule.reset(Parse(std::string(text), format));
  } catch (std::exception const& error) {
    result.failure = error.what();
  } catch (...) {
    // reported as no molecule below
  }
  if (result.molecule && result.molecule->getNumAtoms() == 0) {
    result.molecule.reset();
    result.failure = "The text holds no atoms";
  }
  if (!result.molecule && result.failure.empty()) result.failure = "The text holds no molecule";
  return result;
}

}  // namespace ChemistryHelper
