// The calculator's order of steps, failures at each step and exact values,
// against the scripted toolkit.

#include "ChemToolkitSupport.h"
#include "ScriptedToolkitFixture.h"

#include <QelModel/ZUChemAPIBasicPropertyCalculator.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace QelTesting;
using DataStorage::BasicMoleculeProperties;
using QelModel::ZUChemAPIBasicPropertyCalculator;
using QelModel::ZUChemAPIException;
using Strings = std::vector<std::string>;

// Runs the calculator against a toolkit that answers from `script`: each test sets figures, a
// failing operation or a refused creation there, calculates, and then compares the figures, the
// recorded calls, the objects made and destroyed, or the text on both standard streams. The input
// text carries no chemistry, since the figures come from the script. The script has to be set
// before the call it should influence; for the reader and the property calculator that means
// before the calculator is constructed.
const std::string anyText = "scripted";

class ZUChemAPIBasicPropertyCalculatorScripted : public WithScriptedToolkit {
protected:
    void SetUp() override
    {
        WithScriptedToolkit::SetUp();
        // Three atoms with formal charges 1, -1 and 1, so the net formal charge is 1; then weight,
        // mass, volume, net partial charge, formula and composition.
        script.figures = {{1, -1, 1}, 180.16, 180.0634, 155.5, 0.25, "C6H12O6", "C 40.00%, H 6.71%, O 53.29%"};
    }

    // Uses the overload that fills the caller's object and returns a bool, so a test can look at
    // the figures left behind by a failed calculation.
    bool Calculate(BasicMoleculeProperties& properties, ZUChemAPIException* exception)
    {
        return calculator.Calculate(anyText.data(), static_cast<int>(anyText.size()), 1, properties, exception);
    }

    // Built together with the fixture object, before SetUp() runs, so the lifecycle lists of the
    // tests that use it hold the molecule but not the reader and the property calculator.
    ZUChemAPIBasicPropertyCalculator calculator;
    ZUChemAPIException exception;
};

TEST_F(ZUChemAPIBasicPropertyCalculatorScripted, MeasuresInItsOrderAndReleasesTheMolecule)
{
    const auto properties = calculator.Calculate(anyText.data(), static_cast<int>(anyText.size()), 8, &exception);
    ASSERT_TRUE(properties);
    EXPECT_EQ(Describe(*properties), "atoms 3, weight 180.16, mass 180.0634, formula 'C6H12O6', composition 'C 40.00%, "
                                     "H 6.71%, O 53.29%', volume 155.5, partial 0.25, formal 1");
    // The atom count steers the last step: a count of 3 gives one formal charge request for each
    // index from 0 to 2.
    EXPECT_EQ(script.calls, (Strings{"ReadMolecule", "GetAtomCount", "CalculateWeight", "CalculateMass",
                                     "CalculateFormula 1", "CalculateComposition", "CalculateVolume",
                                     "CalculateNetPartialCharge", "GetAtomFormalCharge 0", "GetAtomFormalCharge 1",
                                     "GetAtomFormalCharge 2"}));
    EXPECT_EQ(Lifecycle(), (Strings{"make Molecule", "destroy Molecule"}));
}

// Each failing step leaves the figures of the steps before it, reports the
// toolkit's reason and still releases the molecule.
TEST_F(ZUChemAPIBasicPropertyCalculatorScripted, StopsAtTheFirstFailingStep)
{
    const scripted_toolkit::Figures figures = script.figures;
    // Pairs each operation with the figure that becomes known once it has passed, in the
    // calculator's own order. Reading is paired with the atom count, because the count follows it
    // directly; the last entry adds nothing, as no later step is tried.
    const std::pair<const char*, std::function<void(BasicMoleculeProperties&)>> steps[] = {
        {"ReadMolecule", [](auto& found) { found.numberOfAtoms = 3; }},
        {"CalculateWeight", [&](auto& found) { found.molecularWeight = figures.weight; }},
        {"CalculateMass", [&](auto& found) { found.exactMass = figures.mass; }},
        {"CalculateFormula", [&](auto& found) { found.formula = figures.formula; }},
        {"CalculateComposition", [&](auto& found) { found.composition = figures.composition; }},
        {"CalculateVolume", [&](auto& found) { found.volume = figures.volume; }},
        {"CalculateNetPartialCharge", [](auto&) {}},
    };
    calculator.SetReport(true);
    BasicMoleculeProperties expected;
    for (const auto& [operation, fillFoundFigure] : steps) {
        SCOPED_TRACE(operation);
        // Starts each round with empty call and lifecycle lists; the figures are then put back
        // from the copy taken above.
        StartScript();
        script.figures = figures;
        script.failingOperation = operation;
        BasicMoleculeProperties properties;
        const CapturedStream<char> narrow(std::cout);
        const CapturedStream<wchar_t> wide(std::wcout);
        EXPECT_FALSE(Calculate(properties, &exception));
        EXPECT_EQ(Describe(properties), Describe(expected));
        // A prefix comparison, because a recorded call can carry an argument, as in
        // "CalculateFormula 1". Being the last call, it also shows that nothing was asked after
        // the failure.
        EXPECT_EQ(script.calls.back().rfind(operation, 0), 0u);
        // The test runner's output has fixed the standard output to bytes.
        EXPECT_EQ(narrow.Text(), "Exception:\n" + std::string(operation) + " failed\n");
        EXPECT_EQ(wide.Text(), L"");
        EXPECT_EQ(Lifecycle(), (Strings{"make Molecule", "destroy Molecule"}));
        // Added after the checks, so a step's own figure is first expected in the next round. When
        // CalculateMass fails, for example, the atom count and the weight are expected, but not
        // the mass.
        fillFoundFigure(expected);
    }
}

TEST_F(ZUChemAPIBasicPropertyCalculatorScripted, FailsWithoutAReportWhenGivenNoExceptionObject)
{
    script.failingOperation = "CalculateVolume";
    calculator.SetReport(true);
    const CapturedStream<char> narrow(std::cout);
    const CapturedStream<wchar_t> wide(std::wcout);
    BasicMoleculeProperties properties;
    EXPECT_FALSE(Calculate(properties, nullptr));
    // The overload that returns the properties answers the same failure with null.
    EXPECT_FALSE(calculator.Calculate(anyText.data(), static_cast<int>(anyText.size()), 1, nullptr));
    EXPECT_EQ(narrow.Text(), "");
    EXPECT_EQ(wide.Text(), L"");
}

TEST_F(ZUChemAPIBasicPropertyCalculatorScripted, MoleculeWithoutAtomsFailsBeforeAnyCalculation)
{
    // No charges means an atom count of 0. The toolkit itself has not failed, so the calculation
    // returns false with an empty reason and prints nothing, even in report mode.
    script.figures.formalCharges.clear();
    calculator.SetReport(true);
    const CapturedStream<char> narrow(std::cout);
    BasicMoleculeProperties properties;
    EXPECT_FALSE(Calculate(properties, &exception));
    EXPECT_EQ(Describe(properties), Describe(BasicMoleculeProperties()));
    EXPECT_EQ(script.calls, (Strings{"ReadMolecule", "GetAtomCount"}));
    EXPECT_STREQ(exception.GetReason(), "");
    EXPECT_EQ(narrow.Text(), "");
}

TEST_F(ZUChemAPIBasicPropertyCalculatorScripted, RefusesMissingTextLengthOrFormatWithoutAskingTheToolkit)
{
    // Each request breaks one condition and keeps the others valid; the format id of "sdf" is -1.
    const struct {
        const char* what;
        const char* text;
        int length;
        int format;
    } requests[] = {
        {"no text", nullptr, 8, 1},
        {"empty length", anyText.data(), 0, 1},
        {"negative length", anyText.data(), -1, 1},
        {"unknown format", anyText.data(), 8, ZUChemAPIBasicPropertyCalculator::GetZUChemApiFormatId("sdf")},
    };
    for (const auto& request : requests) {
        BasicMoleculeProperties properties;
        EXPECT_FALSE(calculator.Calculate(request.text, request.length, request.format, properties, &exception))
            << request.what;
        EXPECT_FALSE(calculator.Calculate(request.text, request.length, request.format, &exception)) << request.what;
    }
    EXPECT_EQ(script.calls, Strings());
    // Not even a molecule was made, so the arguments are checked before the toolkit is asked for
    // an object.
    EXPECT_EQ(Lifecycle(), Strings());
}

TEST_F(ZUChemAPIBasicPropertyCalculatorScripted, NetPartialChargeWithinRoundingNoiseBecomesZero)
{
    // The threshold is 2 to the power -23, about 1.19e-7, and belongs to the noise: this value
    // itself becomes 0, while the next larger double is kept unchanged.
    const double noise = std::ldexp(1.0, -23);
    const struct {
        double toolkit;
        double stored;
    } charges[] = {
        {1e-8, 0.0},
        {-1e-8, 0.0},
        {noise, 0.0},
        {-noise, 0.0},
        {-0.0, 0.0},
        {std::nextafter(noise, 1.0), std::nextafter(noise, 1.0)},
        {1e-6, 1e-6},
        {-1.0, -1.0},
    };
    for (const auto& charge : charges) {
        script.figures.netPartialCharge = charge.toolkit;
        BasicMoleculeProperties properties;
        ASSERT_TRUE(Calculate(properties, &exception));
        EXPECT_EQ(properties.netPartialCharge, charge.stored) << charge.toolkit;
        // The comparison above takes -0.0 and 0.0 as equal, so the sign bit is checked separately
        // to make sure that a stored zero is positive.
        EXPECT_FALSE(std::signbit(properties.netPartialCharge) && charge.stored == 0.0) << charge.toolkit;
    }
}

TEST_F(ZUChemAPIBasicPropertyCalculatorScripted, NetPartialChargeThatIsNotANumberStaysSo)
{
    script.figures.netPartialCharge = std::numeric_limits<double>::quiet_NaN();
    BasicMoleculeProperties properties;
    ASSERT_TRUE(Calculate(properties, &exception));
    // A NaN is not equal even to itself, so it has to be recognised with isnan.
    EXPECT_TRUE(std::isnan(properties.netPartialCharge));
}

TEST_F(ZUChemAPIBasicPropertyCalculatorScripted, NetFormalChargeSumsEveryAtomWithoutOverflow)
{
    // The net charge is compared as a double because the last two sums do not fit in an int: twice
    // INT_MAX is 4294967294, and INT_MIN - 1 is -2147483649.
    const struct {
        std::vector<int> charges;
        double net;
    } molecules[] = {
        {{0}, 0.0},
        {{-2}, -2.0},
        {{1, -1, 1}, 1.0},
        {{INT_MAX, INT_MAX}, 2.0 * INT_MAX},
        {{INT_MIN, -1}, -1.0 + INT_MIN},
    };
    for (const auto& molecule : molecules) {
        script.figures.formalCharges = molecule.charges;
        BasicMoleculeProperties properties;
        ASSERT_TRUE(Calculate(properties, &exception));
        EXPECT_EQ(properties.netFormalCharge, molecule.net);
        EXPECT_EQ(properties.numberOfAtoms, static_cast<int>(molecule.charges.size()));
    }
}

TEST_F(ZUChemAPIBasicPropertyCalculatorScripted, ReportModeWritesEightLinesInDefaultFormat)
{
    // Chosen to show six significant digits: 123.456789 prints as 123.457 and 1234567 as
    // 1.23457e+06. The partial charge of 1e-8 lies below the noise threshold and prints as 0.
    script.figures = {{1, 0}, 123.456789, 0.000123456789, 1234567.0, 1e-8, "CH4", "C 74.87%, H 25.13%"};
    calculator.SetReport(true);
    const CapturedStream<char> narrow(std::cout);
    const CapturedStream<wchar_t> wide(std::wcout);
    BasicMoleculeProperties properties;
    ASSERT_TRUE(Calculate(properties, &exception));
    EXPECT_EQ(narrow.Text(),
              "#(atoms) = 2\nWeight = 123.457\nMass = 0.000123457\nFormula = CH4\nComposition = C 74.87%, H 25.13%\n"
              "Volume = 1.23457e+06\nNet partial charge = 0\nNet formal charge = 1\n");
    EXPECT_EQ(wide.Text(), L"");
}

TEST_F(ZUChemAPIBasicPropertyCalculatorScripted, WritesNothingOutsideReportMode)
{
    const CapturedStream<char> narrow(std::cout);
    const CapturedStream<wchar_t> wide(std::wcout);
    BasicMoleculeProperties properties;
    EXPECT_TRUE(Calculate(properties, &exception));
    // A failure has its own report text, so silence is checked for that road as well.
    script.failingOperation = "ReadMolecule";
    EXPECT_FALSE(Calculate(properties, &exception));
    EXPECT_EQ(narrow.Text(), "");
    EXPECT_EQ(wide.Text(), L"");
}

TEST_F(ZUChemAPIBasicPropertyCalculatorScripted, MoleculeThatCannotBeMadeThrowsTheToolkitsReason)
{
    // The molecule is made during each calculation, so the refusal comes out of Calculate() as an
    // exception, even though an exception object was passed for failures.
    script.creation[scripted_toolkit::MoleculeKind] = {true, "no molecule today", false};
    BasicMoleculeProperties properties;
    EXPECT_EQ(ThrownMessage([&] { Calculate(properties, &exception); }), L"no molecule today");
    EXPECT_EQ(script.calls, Strings());
}

TEST_F(ZUChemAPIBasicPropertyCalculatorScripted, NullToolkitObjectsFailWithoutACall)
{
    script.creation[scripted_toolkit::MoleculeKind].givesNull = true;
    BasicMoleculeProperties properties;
    EXPECT_FALSE(Calculate(properties, &exception));
    StartScript();
    script.creation[scripted_toolkit::MolIOKind].givesNull = true;
    // The reader is made in the constructor, so the null reader needs a new calculator; the
    // fixture's own one already holds its reader.
    ZUChemAPIBasicPropertyCalculator withoutReader;
    EXPECT_FALSE(withoutReader.Calculate(anyText.data(), static_cast<int>(anyText.size()), 1, properties, &exception));
    EXPECT_EQ(script.calls, Strings());
}

// Has no calculator member, so each test controls the moment of construction and sees the complete
// lifecycle.
class ZUChemAPIBasicPropertyCalculatorCreation : public WithScriptedToolkit {};

TEST_F(ZUChemAPIBasicPropertyCalculatorCreation, MakesReaderThenCalculatorAndReleasesInReverse)
{
    { const ZUChemAPIBasicPropertyCalculator calculator; }
    EXPECT_EQ(Lifecycle(), (Strings{"make MolIO", "make MolPropCalc", "destroy MolPropCalc", "destroy MolIO"}));
}

TEST_F(ZUChemAPIBasicPropertyCalculatorCreation, ReleasesTheReaderWhenTheCalculatorCannotBeMade)
{
    script.creation[scripted_toolkit::MolPropCalcKind] = {true, "no calculator", false};
    EXPECT_EQ(ThrownMessage([] { ZUChemAPIBasicPropertyCalculator calculator; }), L"no calculator");
    // The reader was complete when the constructor threw, so it is destroyed; the refused
    // calculator never existed and has no destroy entry.
    EXPECT_EQ(Lifecycle(), (Strings{"make MolIO", "refuse MolPropCalc", "destroy MolIO"}));
}

} // namespace
