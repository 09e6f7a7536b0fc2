// The stand-in host's twin on RDKit alone: reads every molecule of an SD file,
// keeps them all as the host's document does, and prints the same eight
// figures of each, so that whole runs of the two can be compared.
//   build-bench/bin/RdkitHostTwin FILE.sdf

#include "RdkitTwin.h"

#include <GraphMol/Chirality.h>
#include <GraphMol/FileParsers/MolSupplier.h>

#include <iomanip>
#include <iostream>
#include <memory>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: RdkitHostTwin FILE.sdf\n";
        return 2;
    }
    RDKit::Chirality::setAllowNontetrahedralChirality(false);
    RDKit::SDMolSupplier supplier(argv[1], /*sanitize=*/true, /*removeHs=*/false, /*strictParsing=*/true);
    std::vector<std::pair<std::unique_ptr<RDKit::ROMol>, double>> molecules;
    while (!supplier.atEnd())
        if (std::unique_ptr<RDKit::ROMol> molecule{supplier.next()}) {
            const double charge = Bench::TwinPartialCharge(*molecule);
            molecules.emplace_back(std::move(molecule), charge);
        }
    std::cout << molecules.size() << " molecules\n";
    const auto line = [](const char* name, const auto& value) {
        std::cout << "  " << std::left << std::setw(24) << name << value << "\n";
    };
    for (const auto& [molecule, charge] : molecules) {
        const auto figures = Bench::TwinOtherFigures(*molecule, charge);
        std::cout << "Molecule \"" << molecule->getProp<std::string>(RDKit::common_properties::_Name) << "\"\n";
        line("Molecular Weight", float(figures.weight));
        line("Exact Mol. Weight", figures.exactMass);
        line("Molecular Volume", figures.volume);
        line("Net Formal Charge", figures.formalCharge);
        line("Net Partial Charge", figures.partialCharge);
        line("Molecular Formula", figures.formula);
        line("Molecular Composition", figures.composition);
        line("Number of Atoms", figures.atoms);
    }
}
