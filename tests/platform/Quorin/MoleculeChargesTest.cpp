// The partial charges that a molecule keeps follow every replacement of its
// structure: after each one, both sums are those of the new structure.

#include "ModelFixture.h"

#include <Quorin/ChemDoc.h>
#include <Quorin/Molecule.h>

#include <GraphMol/ROMol.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iomanip>
#include <memory>

namespace {

using QelTesting::FixtureText;

// The same figure, to the last bit; two sums that are not a number agree.
bool Same(double kept, double fresh) { return std::isnan(kept) ? std::isnan(fresh) : kept == fresh; }

struct Replacement {
    const char* name;
    // Brings the molecule to where the replacement applies; its charges are
    // asked for after this step.
    std::function<void(Quorin::Molecule&)> prepare;
    std::function<void(Quorin::Molecule&)> replace;
};

TEST(MoleculeCharges, EveryReplacementOfTheStructureDropsTheKeptCharges)
{
    // Alanine, hydrogens written as atoms: 0 to 5 are C, C, C, O, O and N,
    // 6 to 12 the hydrogens; atoms 13 and 14 are those that prepare adds.
    const auto nothing = [](Quorin::Molecule&) {};
    const auto addNitrogenAndOxygen = [](Quorin::Molecule& m) {
        ASSERT_TRUE(m.AddAtom(7));
        ASSERT_TRUE(m.AddAtom(8));
    };
    const std::vector<Replacement> cases = {
        {"moving an atom", nothing, [](auto& m) { ASSERT_TRUE(m.MoveAtom(0, 4.0, 5.0, 6.0)); }},
        {"adding an atom", nothing, [](auto& m) { ASSERT_TRUE(m.AddAtom(11)); }},
        {"removing an atom", nothing, [](auto& m) { ASSERT_TRUE(m.RemoveAtom(12)); }},
        {"changing an element", nothing, [](auto& m) { ASSERT_TRUE(m.SetAtomicNumber(3, 16)); }},
        {"adding a bond", addNitrogenAndOxygen, [](auto& m) { ASSERT_TRUE(m.AddBond(13, 14, 1)); }},
        {"removing a bond",
         [&](auto& m) {
             addNitrogenAndOxygen(m);
             ASSERT_TRUE(m.AddBond(13, 14, 1));
         },
         [](auto& m) { ASSERT_TRUE(m.RemoveBond(13, 14)); }},
        {"changing a bond order", nothing, [](auto& m) { ASSERT_TRUE(m.SetBondOrder(2, 3, 1)); }},
        {"removing the hydrogens", nothing, [](auto& m) { m.RemoveHydrogens(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Quorin::ChemDoc document;
        auto& molecule = *Quorin::ImportMolecules(document, FixtureText("alanine.mol")).molecules.at(0);
        c.prepare(molecule);
        const double before = molecule.GetSumOfPartialCharges();
        c.replace(molecule);
        const Quorin::Molecule fresh(std::make_unique<RDKit::ROMol>(molecule.GetStructure()));
        const double expected = fresh.GetSumOfPartialCharges();
        EXPECT_TRUE(Same(molecule.GetSumOfPartialCharges(), expected))
            << std::setprecision(17) << molecule.GetSumOfPartialCharges() << " kept, " << expected << " fresh, " << before << " before";
        EXPECT_TRUE(Same(molecule.CalculateSumOfPartialCharges(), expected));
    }
}

} // namespace
