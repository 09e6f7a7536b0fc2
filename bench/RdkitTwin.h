#pragma once
// The eight figures of a molecule computed with RDKit directly, written
// plainly, as the twin against which the module's roads are measured.

#include <GraphMol/ROMol.h>

#include <string>

namespace Bench {

struct TwinFigures {
    double weight = 0.0;
    double exactMass = 0.0;
    double volume = 0.0;
    int formalCharge = 0;
    double partialCharge = 0.0;
    std::string formula;
    std::string composition;
    int atoms = 0;
};

// Assigns the Gasteiger charges; every other figure reads the molecule.
double TwinPartialCharge(const RDKit::ROMol& molecule);

// The other seven; the partial charge is given, as the molecule holds it.
TwinFigures TwinOtherFigures(const RDKit::ROMol& molecule, double partialCharge);

} // namespace Bench
