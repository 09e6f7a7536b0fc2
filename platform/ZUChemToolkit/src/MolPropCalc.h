/*
 * Declares the calculator behind iZUMolPropCalc. Numbers are written to the client's variable,
 * while texts stay in the object and the client gets a pointer to them. A client must copy a text
 * before it repeats the same call or destroys the calculator.
 */
#pragma once

#include <ZUChemAPI/ZUChemAPI.h>

#include <string>

namespace ZUChemToolkit {

// Computes the figures of the toolkit's molecules.
class MolPropCalc final : public iZUMolPropCalc {
 public:
  ~MolPropCalc() override = default;

  int CalculateFormula(iZUMolecule const* molecule, int flag, char const** text, int* length,
                       iZUChemAPIException* exception) override;
  int CalculateComposition(iZUMolecule const* molecule, char const** text, int* length,
                           iZUChemAPIException* exception) override;
  int CalculateWeight(iZUMolecule const* molecule, double* weight, iZUChemAPIException* exception) override;
  int CalculateMass(iZUMolecule const* molecule, double* mass, iZUChemAPIException* exception) override;
  int CalculateVolume(iZUMolecule const* molecule, double* volume, iZUChemAPIException* exception) override;
  int CalculateNetPartialCharge(iZUMolecule const* molecule, double* charge,
                                iZUChemAPIException* exception) override;

 private:
  // Separate strings let a client hold a formula and a composition at once, as computing one
  // leaves the other alone.
  std::string formula_;      // the text handed out by CalculateFormula
  std::string composition_;  // the text handed out by CalculateComposition
};

}  // namespace ZUChemToolkit
