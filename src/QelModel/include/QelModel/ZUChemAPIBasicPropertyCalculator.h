#pragma once
// Basic properties of one molecule stored as text that the chemistry toolkit
// reads ("mol", "mol2" or "pdb"), measured by the toolkit.

#include <QelModel/Export.h>
#include <QelModel/ZUChemAPIBinding.h>

#include <DataStorage/BasicMoleculeProperties.h>

#include <boost/shared_ptr.hpp>

#include <string>

namespace QelModel {

class QELMODEL_EXPORT ZUChemAPIBasicPropertyCalculator {
public:
    // Makes the toolkit's reader, then its calculator; throws Common::Exception
    // with the toolkit's reason when it cannot. Report mode is off.
    ZUChemAPIBasicPropertyCalculator();

    // In report mode the figures go to std::cout and the toolkit's reasons for
    // failures to std::wcout. On this C library both reach one C stream whose
    // first write fixes it to narrow or wide text, after which the other kind
    // is dropped: once the standard output is fixed to one kind, both go to
    // its stream, converted.
    bool GetReport() const { return report_; }
    void SetReport(bool report) { report_ = report; }

    // The toolkit's identifier of a stored format: "mol" 1, "mol2" 8,
    // "pdb" 13; -1 for any other text. Compared exactly, case included.
    static int GetZUChemApiFormatId(const std::string& format);

    // Reads length bytes of text in the format and measures the molecule.
    // Empty on failure; the toolkit's reason goes to the exception object
    // when one is given. Throws Common::Exception when the toolkit cannot
    // make a molecule.
    boost::shared_ptr<DataStorage::BasicMoleculeProperties> Calculate(const char* text, int length, int formatId,
                                                                      ZUChemAPIException* exception);
    // The same into the caller's record; on failure the record may hold the
    // figures found before the failing step.
    bool Calculate(const char* text, int length, int formatId, DataStorage::BasicMoleculeProperties& properties,
                   ZUChemAPIException* exception);

    // Whether a toolkit result is success; in report mode, a failure's reason
    // goes to the wide standard output (the narrow one once the output is
    // fixed to bytes).
    bool CheckResult(int result, ZUChemAPIException* exception) const;

private:
    // Measures in a fixed order, stopping at the first failure.
    bool DoCalculate(iZUMolecule* molecule, DataStorage::BasicMoleculeProperties& properties,
                     ZUChemAPIException* exception);
    bool CalculateNumber(int (iZUMolPropCalc::*calculation)(const iZUMolecule*, double*, iZUChemAPIException*),
                         const iZUMolecule* molecule, double& figure, ZUChemAPIException* exception) const;
    static void Report(const DataStorage::BasicMoleculeProperties& properties);

    ZUChemAPIMolIO reader_;
    ZUChemAPIMolPropCalc calculator_;
    bool report_ = false;
};

} // namespace QelModel
