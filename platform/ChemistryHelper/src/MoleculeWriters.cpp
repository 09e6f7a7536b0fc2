/*
 * Turns an RDKit molecule into text: SMILES with the hydrogens removed, canonical or not as the
 * caller chooses, or a MOL block made from the molecule as given.
 */
#include <ChemistryHelper/MoleculeWriters.h>

#include "RdkitSettings.h"

#include <GraphMol/FileParsers/FileParsers.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/SmilesParse/SmilesWrite.h>

#include <memory>

namespace ChemistryHelper {
namespace {

std::string SmilesWithoutHydrogens(RDKit::ROMol const& molecule, bool canonical) {
  ApplyRdkitSettings();
  // removeHs returns a new molecule that the caller owns; the unique_ptr frees it, and the
  // argument stays unchanged.
  std::unique_ptr<RDKit::ROMol> const heavy(RDKit::MolOps::removeHs(molecule));
  return RDKit::MolToSmiles(*heavy, /*doIsomericSmiles=*/true, /*doKekule=*/false,
                            /*rootedAtAtom=*/-1, canonical);
}

}  // namespace

std::string CanonicalSmiles(RDKit::ROMol const& molecule) { return SmilesWithoutHydrogens(molecule, true); }

std::string PlainSmiles(RDKit::ROMol const& molecule) { return SmilesWithoutHydrogens(molecule, false); }

std::string MolBlockText(RDKit::ROMol const& molecule) { return RDKit::MolToMolBlock(molecule); }

}  // namespace ChemistryHelper
