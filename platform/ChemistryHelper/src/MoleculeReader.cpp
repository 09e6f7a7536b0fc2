#include <ChemistryHelper/MoleculeReader.h>

#include "Mol2Check.h"
#include "MolCheck.h"
#include "OwnStack.h"
#include "PdbCheck.h"
#include "RdkitSettings.h"

#include <GraphMol/FileParsers/FileParsers.h>
#include <RDGeneral/Invariant.h>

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
    case MoleculeFormat::Mol: {
      MolTextCheck const check = CheckMolText(text);
      if (!check.fault.empty()) throw std::runtime_error(check.fault);
      if (check.longestStereoLine <= kInlineStereoLine) {
        return RDKit::MolBlockToMol(text, sanitize, removeHs, /*strictParsing=*/true);
      }
      // The parser's stereo group pattern recurses once per character of
      // the line, deeper than a caller's stack may reach.
      RDKit::RWMol* molecule = nullptr;
      RunOnOwnStack(kStereoLineStack,
                    [&] { molecule = RDKit::MolBlockToMol(text, sanitize, removeHs, /*strictParsing=*/true); });
      return molecule;
    }
    case MoleculeFormat::Mol2:
      if (std::string fault = FindMol2Fault(text); !fault.empty()) throw std::runtime_error(fault);
      return RDKit::Mol2BlockToMol(text, sanitize, removeHs);
    case MoleculeFormat::Pdb:
      if (std::string fault = FindPdbFault(text); !fault.empty()) throw std::runtime_error(fault);
      return RDKit::PDBBlockToMol(text, sanitize, removeHs, /*flavor=*/0,
                                  /*proximityBonding=*/!HasConectRecords(text));
  }
  throw std::invalid_argument("unknown molecule format");
}

// RDKit's parsers report an index out of range, for example a bond to an
// atom that the text lacks, as a bare expression; the kind and the failed
// comparison make the reason readable: "Range Error: idx (98 < 24)".
std::string DescribeViolation(Invar::Invariant const& violation) {
  std::string const user = violation.toUserString();
  return user.substr(0, user.find('\n')) + ": " + violation.what() + " (" + violation.getExpression() + ")";
}

}  // namespace

ReadResult ReadMolecule(std::string_view text, MoleculeFormat format) {
  ApplyRdkitSettings();
  ReadResult result;
  try {
    result.molecule.reset(Parse(std::string(text), format));
  } catch (Invar::Invariant const& violation) {
    result.failure = DescribeViolation(violation);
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
