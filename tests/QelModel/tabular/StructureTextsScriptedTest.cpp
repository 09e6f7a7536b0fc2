// Molecule texts over the scripted toolkit: answers that real chemistry does
// not give on demand.

#include "ScriptedToolkitFixture.h"

#include <QelModel/StructureTexts.h>

#include <Common/Exception.h>

using StructureTextsScripted = QelTesting::WithScriptedToolkit;

TEST_F(StructureTextsScripted, SuccessWithoutTextFails)
{
    // A good weight is scripted, so the missing text alone has to fail the conversion. Starting
    // from "old" shows that the output is cleared.
    script.figures.weight = 12.5;
    script.writesNullText = true;
    std::string smiles = "old";
    double weight = 0;
    EXPECT_FALSE(QelTabularModel::ConvertToCanonicalSmiles("C", 1, smiles, &weight));
    EXPECT_EQ(smiles, "");
}

TEST_F(StructureTextsScripted, AToolkitObjectThatCannotBeMadeThrowsToTheCaller)
{
    // A creation that fails outright is not turned into a false return; the exception passes
    // through ConvertToCanonicalSmiles.
    script.creation[scripted_toolkit::MoleculeKind].fails = true;
    script.creation[scripted_toolkit::MoleculeKind].reason = "no molecules today";
    std::string smiles;
    EXPECT_THROW(QelTabularModel::ConvertToCanonicalSmiles("C", 1, smiles, nullptr), Common::Exception);
    // The handles made before it are released.
    const auto lifecycle = Lifecycle();
    EXPECT_EQ(std::count(lifecycle.begin(), lifecycle.end(), "make MolIO"),
              std::count(lifecycle.begin(), lifecycle.end(), "destroy MolIO"));
}

TEST_F(StructureTextsScripted, ANullHandleFails)
{
    // Here creation reports no failure but gives null, which ends in false instead of an
    // exception.
    script.creation[scripted_toolkit::MolPropCalcKind].givesNull = true;
    std::string smiles;
    EXPECT_FALSE(QelTabularModel::ConvertToCanonicalSmiles("C", 1, smiles, nullptr));
}
