// A small stand-in for the modelling host: it reads the molecules of a MOL or
// SD file into a molecular document, opens the document as the host does,
// prints what the model answers, then adds a data table of the molecules'
// names and weights through the module's command and prints it.

#include "MoleculeReport.h"

#include <Common/ModuleCallback.h>

#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

int Show(const std::string& inputPath)
{
    std::ifstream input(inputPath);
    if (!input) {
        std::cerr << "qelhost: cannot read " << inputPath << "\n";
        return 2;
    }
    std::ostringstream text;
    text << input.rdbuf();
    return QelHost::ShowMolecules(inputPath, text.str(), std::cout, std::cerr);
}

int Run(const std::string& inputPath)
{
    const int status = Show(inputPath);
    // The host unloads the module at exit: its unload callbacks run first.
    Common::Testing::RunModuleCallbacks();
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: qelhost FILE.sdf\n";
        return 2;
    }
    try {
        return Run(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "qelhost: " << error.what() << "\n";
        return 2;
    }
}
