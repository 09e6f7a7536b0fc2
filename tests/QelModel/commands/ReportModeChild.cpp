// A process with a fresh standard output for the report-mode test: measures
// a MOL file and a text that the toolkit cannot read with the toolkit
// calculator in report mode, in the order that the first argument names
// ("figures-then-error" or "error-then-figures").

#include <QelModel/ZUChemAPIBasicPropertyCalculator.h>

#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    std::ifstream file(argv[2]);
    std::ostringstream mol;
    mol << file.rdbuf();
    const std::string figures = mol.str();
    const std::string unreadable = "not a molecule";

    QelModel::ZUChemAPIBasicPropertyCalculator calculator;
    calculator.SetReport(true);
    QelModel::ZUChemAPIException exception;
    const auto measures = [&](const std::string& text, int format) {
        return calculator.Calculate(text.data(), static_cast<int>(text.size()), format, &exception) != nullptr;
    };
    const bool errorFirst = std::string(argv[1]) == "error-then-figures";
    const bool expected = errorFirst ? !measures(unreadable, ZUMolFormatMol2) && measures(figures, ZUMolFormatMol)
                                     : measures(figures, ZUMolFormatMol) && !measures(unreadable, ZUMolFormatMol2);
    return expected ? 0 : 1;
}
