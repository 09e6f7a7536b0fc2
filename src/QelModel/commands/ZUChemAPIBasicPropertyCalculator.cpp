/*
 * Turns the text of one molecule into a record of basic properties with the chemistry toolkit. A
 * format name is first mapped to the toolkit's identifier; Calculate then lets the reader fill a
 * molecule object and passes it to DoCalculate, which asks the calculator for one figure after
 * another. Toolkit status codes go through CheckResult, and the first failure ends the
 * calculation. When reporting is on, failures that come with an exception object and finished
 * records are also written to standard output.
 */
#include <QelModel/ZUChemAPIBasicPropertyCalculator.h>

#include <Common/Strings.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <iostream>
#include <sstream>

namespace QelModel {
namespace {

// Partial charges summed over a neutral molecule leave rounding noise of
// this size or less; it stands for zero.
constexpr double partialChargeNoise = 0x1p-23;

// The first write to the C library's standard output fixes it to bytes or to
// wide characters, and text of the other kind is then lost. Figures go to
// the narrow stream and errors to the wide one, each converted to the other
// once the output is fixed to the other kind.
void WriteNarrowLine(const std::string& line)
{
    // Mode 0 only asks for the orientation and does not set it: positive means wide, negative
    // bytes, 0 still undecided. While undecided, each writer uses its own stream, and that first
    // write settles the matter.
    if (std::fwide(stdout, 0) > 0)
        std::wcout << Common::ToWString(line) << std::endl;
    else
        std::cout << line << std::endl;
}

void WriteWideLine(const std::wstring& line)
{
    if (std::fwide(stdout, 0) < 0)
        std::cout << Common::ToSString(line) << std::endl;
    else
        std::wcout << line << std::endl;
}

// One report line: the label and the value, formatted as the narrow
// standard output formats them.
template <typename Value>
std::string ReportLine(const char* label, const Value& value)
{
    std::ostringstream line;
    // Only the locale is taken from cout. The precision stays at the default six digits, so in the
    // classic locale 180.1574 is written as 180.157.
    line.imbue(std::cout.getloc());
    line << label << value;
    return line.str();
}

} // namespace

ZUChemAPIBasicPropertyCalculator::ZUChemAPIBasicPropertyCalculator() = default;

// The match is exact and case-sensitive: "mol2" is recognised, "MOL2" gives -1, which Calculate
// refuses before it reads anything.
int ZUChemAPIBasicPropertyCalculator::GetZUChemApiFormatId(const std::string& format)
{
    if (format == "mol")
        return ZUMolFormatMol;
    if (format == "mol2")
        return ZUMolFormatMol2;
    if (format == "pdb")
        return ZUMolFormatPdb;
    return -1;
}

boost::shared_ptr<DataStorage::BasicMoleculeProperties> ZUChemAPIBasicPropertyCalculator::Calculate(
    const char* text, int length, int formatId, ZUChemAPIException* exception)
{
    auto properties = boost::make_shared<DataStorage::BasicMoleculeProperties>();
    // A failure can leave the record partly filled, so it is dropped and the caller gets an empty
    // pointer instead.
    if (!Calculate(text, length, formatId, *properties, exception))
        properties.reset();
    return properties;
}

// On false, the caller's record may already hold the figures obtained before the failing step.
bool ZUChemAPIBasicPropertyCalculator::Calculate(const char* text, int length, int formatId,
                                                 DataStorage::BasicMoleculeProperties& properties,
                                                 ZUChemAPIException* exception)
{
    if (!text || length < 1 || formatId == -1 || !reader_ || !calculator_)
        return false;
    const ZUChemAPIMolecule molecule;
    if (!molecule)
        return false;
    // The molecule is measured only after a successful read, and the local object outlives both
    // calls.
    return CheckResult(reader_->ReadMolecule(text, length, formatId, molecule, exception), exception) &&
           DoCalculate(molecule, properties, exception);
}

// Zero is the toolkit's failure status and any other value counts as success. Printing the reason
// does not change the answer.
bool ZUChemAPIBasicPropertyCalculator::CheckResult(int result, ZUChemAPIException* exception) const
{
    if (result)
        return true;
    if (report_ && exception)
        WriteWideLine(L"Exception:\n" + exception->GetWideReason());
    return false;
}

bool ZUChemAPIBasicPropertyCalculator::DoCalculate(iZUMolecule* molecule,
                                                   DataStorage::BasicMoleculeProperties& properties,
                                                   ZUChemAPIException* exception)
{
    const int atoms = molecule->GetAtomCount();
    // A molecule without atoms fails before the record is touched.
    if (atoms < 1)
        return false;
    properties.numberOfAtoms = atoms;

    if (!CalculateNumber(&iZUMolPropCalc::CalculateWeight, molecule, properties.molecularWeight, exception) ||
        !CalculateNumber(&iZUMolPropCalc::CalculateMass, molecule, properties.exactMass, exception))
        return false;

    // The texts stay the toolkit's; the record keeps copies.
    const char* formula = nullptr;
    // Both text calls need a place for the length, but it is not used: the texts are copied up to
    // their terminating null.
    int length = 0;
    if (!CheckResult(calculator_->CalculateFormula(molecule, 1, &formula, &length, exception), exception))
        return false;
    // A null text despite success leaves the field as it was; assigning a null pointer to a
    // std::string would be undefined.
    if (formula)
        properties.formula = formula;
    const char* composition = nullptr;
    if (!CheckResult(calculator_->CalculateComposition(molecule, &composition, &length, exception), exception))
        return false;
    if (composition)
        properties.composition = composition;

    if (!CalculateNumber(&iZUMolPropCalc::CalculateVolume, molecule, properties.volume, exception) ||
        !CalculateNumber(&iZUMolPropCalc::CalculateNetPartialCharge, molecule, properties.netPartialCharge,
                         exception))
        return false;

    // Summed wide, so that no count of charges can overflow.
    std::int64_t netFormalCharge = 0;
    for (int atom = 0; atom < atoms; ++atom)
        netFormalCharge += molecule->GetAtomFormalCharge(atom);
    properties.netFormalCharge = static_cast<double>(netFormalCharge);

    // The limit is about 1.19e-7 and applies to both signs: 5e-8 and -5e-8 become 0.0, while 2e-7
    // is kept. This comes before the report, so the printed charge matches the stored one.
    if (std::fabs(properties.netPartialCharge) <= partialChargeNoise)
        properties.netPartialCharge = 0.0;

    if (report_)
        Report(properties);
    return true;
}

bool ZUChemAPIBasicPropertyCalculator::CalculateNumber(
    int (iZUMolPropCalc::*calculation)(const iZUMolecule*, double*, iZUChemAPIException*),
    const iZUMolecule* molecule, double& figure, ZUChemAPIException* exception) const
{
    // The toolkit writes to a local value, so a failed calculation leaves the caller's figure
    // unchanged.
    double value = 0.0;
    if (!CheckResult((calculator_->*calculation)(molecule, &value, exception), exception))
        return false;
    figure = value;
    return true;
}

void ZUChemAPIBasicPropertyCalculator::Report(const DataStorage::BasicMoleculeProperties& properties)
{
    // The list is built completely before the loop starts, so all the lines are formatted before
    // the first one is written.
    for (const std::string& line : {ReportLine("#(atoms) = ", properties.numberOfAtoms),
                                    ReportLine("Weight = ", properties.molecularWeight),
                                    ReportLine("Mass = ", properties.exactMass),
                                    ReportLine("Formula = ", properties.formula),
                                    ReportLine("Composition = ", properties.composition),
                                    ReportLine("Volume = ", properties.volume),
                                    ReportLine("Net partial charge = ", properties.netPartialCharge),
                                    ReportLine("Net formal charge = ", properties.netFormalCharge)})
        WriteNarrowLine(line);
}

} // namespace QelModel
