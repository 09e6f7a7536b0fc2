/*
 * Computes the figures of a molecule by handing its RDKit molecule to ChemistryHelper. Each method
 * passes one figure function to CalculateNumber or CalculateText, which check the client's
 * addresses, fetch the molecule and run the function inside Guarded. An empty or foreign molecule
 * therefore ends as 0 with a reason, just as a throwing calculation does.
 */
#include "MolPropCalc.h"

#include "Guard.h"
#include "Molecule.h"

#include <ChemistryHelper/MoleculeFigures.h>

namespace ZUChemToolkit {
namespace {

// The figure is computed before the assignment, so a failed call leaves the client's number
// unchanged.
template <typename Figure>
int CalculateNumber(iZUMolecule const* molecule, double* value, iZUChemAPIException* exception, Figure figure) {
  return Guarded(exception, [&] {
    if (!value) throw Failure("No place was given for the result");
    *value = figure(Molecule::ReadInto(molecule));
  });
}

// The caller passes one of its own strings as kept, since the text must outlive this call.
template <typename Figure>
int CalculateText(iZUMolecule const* molecule, std::string& kept, char const** text, int* length,
                  iZUChemAPIException* exception, Figure figure) {
  return Guarded(exception, [&] {
    if (!text || !length) throw Failure("No place was given for the result");
    // Replacing the string ends the life of the text handed out before from it. If the figure
    // throws, the old text and the client's outputs stay as they were.
    kept = figure(Molecule::ReadInto(molecule));
    *text = kept.c_str();
    *length = static_cast<int>(kept.size());
  });
}

}  // namespace

int MolPropCalc::CalculateFormula(iZUMolecule const* molecule, int flag, char const** text, int* length,
                                  iZUChemAPIException* exception) {
  // CalculateText calls its figure with the molecule alone, so the lambda carries the flag along;
  // 1 and -1 both ask for separate isotopes.
  return CalculateText(molecule, formula_, text, length, exception, [flag](RDKit::ROMol const& read) {
    return ChemistryHelper::Formula(read, /*separateIsotopes=*/flag != 0);
  });
}

int MolPropCalc::CalculateComposition(iZUMolecule const* molecule, char const** text, int* length,
                                      iZUChemAPIException* exception) {
  return CalculateText(molecule, composition_, text, length, exception, ChemistryHelper::Composition);
}

int MolPropCalc::CalculateWeight(iZUMolecule const* molecule, double* weight, iZUChemAPIException* exception) {
  return CalculateNumber(molecule, weight, exception, ChemistryHelper::AverageMolecularWeight);
}

int MolPropCalc::CalculateMass(iZUMolecule const* molecule, double* mass, iZUChemAPIException* exception) {
  return CalculateNumber(molecule, mass, exception, ChemistryHelper::ExactMass);
}

int MolPropCalc::CalculateVolume(iZUMolecule const* molecule, double* volume, iZUChemAPIException* exception) {
  return CalculateNumber(molecule, volume, exception, ChemistryHelper::VanDerWaalsVolume);
}

int MolPropCalc::CalculateNetPartialCharge(iZUMolecule const* molecule, double* charge,
                                           iZUChemAPIException* exception) {
  return CalculateNumber(molecule, charge, exception, ChemistryHelper::NetPartialCharge);
}

}  // namespace ZUChemToolkit
