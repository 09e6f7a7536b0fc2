// A small stand-in for the modelling host: it loads the QelModel module at run
// time, reads the molecules of a MOL or SD file into a molecular document,
// opens the document as the host does and prints what the model answers.

#include "MoleculeReport.h"

#include <Common/ModuleCallback.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// The exported QelDataObject::Create, by its linker name.
constexpr const char* CreateDataObjectSymbol =
    "_ZN8QelModel13QelDataObject6CreateERKN6Common3URIEN5boost10shared_ptrIN6Quorin7ChemDocEEEj";

std::filesystem::path ModulePath(const char* program)
{
    if (const char* configured = std::getenv("QEL_MODULE"))
        return configured;
    return std::filesystem::absolute(program).parent_path().parent_path() / "lib" / "libQelModel.so";
}

int Show(QelHost::CreateDataObject create, const std::string& inputPath)
{
    std::ifstream input(inputPath);
    if (!input) {
        std::cerr << "qelhost: cannot read " << inputPath << "\n";
        return 2;
    }
    std::ostringstream text;
    text << input.rdbuf();
    return QelHost::ShowMolecules(create, inputPath, text.str(), std::cout, std::cerr);
}

int Run(const char* program, const std::string& inputPath)
{
    const auto modulePath = ModulePath(program);
    void* module = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!module) {
        std::cerr << "qelhost: cannot load the module " << modulePath << ": " << dlerror() << "\n";
        return 2;
    }
    int status = 2;
    if (auto create = reinterpret_cast<QelHost::CreateDataObject>(dlsym(module, CreateDataObjectSymbol)))
        status = Show(create, inputPath);
    else
        std::cerr << "qelhost: the module exports no QelDataObject::Create\n";
    // The host unloads the module: its unload callbacks run, then it goes.
    Common::Testing::RunModuleCallbacks();
    dlclose(module);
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
        return Run(argv[0], argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "qelhost: " << error.what() << "\n";
        return 2;
    }
}
