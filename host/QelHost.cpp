// A small stand-in for the modelling host: it loads the QelModel module at run
// time, reads the molecules of a MOL or SD file into a molecular document,
// opens the document as the host does and prints what the model answers.

#include <QelModel/QelDataObject.h>

#include <Common/ModuleCallback.h>
#include <Common/Strings.h>
#include <Quorin/ChemDoc.h>
#include <Quorin/Molecule.h>

#include <boost/make_shared.hpp>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace {

using CreateDataObject = boost::shared_ptr<QelModel::QelDataObject> (*)(
    const Common::URI&, boost::shared_ptr<Quorin::ChemDoc>, DataStorage::DataStoragePropertyDatabaseV1::ModelOptions);

// The exported QelDataObject::Create, by its linker name.
constexpr const char* CreateDataObjectSymbol =
    "_ZN8QelModel13QelDataObject6CreateERKN6Common3URIEN5boost10shared_ptrIN6Quorin7ChemDocEEEj";

std::filesystem::path ModulePath(const char* program)
{
    if (const char* configured = std::getenv("QEL_MODULE"))
        return configured;
    return std::filesystem::absolute(program).parent_path().parent_path() / "lib" / "libQelModel.so";
}

// The whole file, read straight into the one string the import splits.
bool ReadFile(const std::string& path, std::string& text)
{
    std::ifstream input(path, std::ios::binary);
    if (!input || !input.seekg(0, std::ios::end))
        return false;
    text.resize(static_cast<std::size_t>(input.tellg()));
    input.seekg(0);
    return bool(input.read(text.data(), static_cast<std::streamsize>(text.size())));
}

std::string ValueText(const boost::any& value)
{
    std::ostringstream text;
    if (auto* number = boost::any_cast<float>(&value))
        text << *number;
    else if (auto* number = boost::any_cast<double>(&value))
        text << *number;
    else if (auto* number = boost::any_cast<int>(&value))
        text << *number;
    else if (auto* words = boost::any_cast<std::string>(&value))
        text << *words;
    return text.str();
}

void PrintMolecule(AbstractModel::IAbstractModel& model, const Quorin::ChemDoc& document, const Quorin::Molecule& molecule)
{
    const auto id = document.GetObjectId(molecule);
    std::cout << Common::ToSString(model.GetTypeFromId(id)) << " " << std::hex << std::showbase << id.key << std::dec
              << std::noshowbase << " \"" << molecule.GetLabel() << "\"\n";
    std::vector<std::pair<std::wstring, boost::shared_ptr<boost::any>>> properties;
    model.CalculateAllProperties(id, properties);
    for (const auto& [name, value] : properties)
        std::cout << "  " << std::left << std::setw(24) << Common::ToSString(name) << ValueText(*value) << "\n";
}

int Show(CreateDataObject create, const std::string& inputPath)
{
    std::string text;
    if (!ReadFile(inputPath, text)) {
        std::cerr << "qelhost: cannot read " << inputPath << "\n";
        return 2;
    }

    auto document = boost::make_shared<Quorin::ChemDoc>();
    const auto imported = Quorin::ImportMolecules(*document, text);
    for (const auto& failure : imported.failures)
        std::cerr << "qelhost: " << inputPath << ": " << failure << "\n";
    if (imported.molecules.empty()) {
        std::cerr << "qelhost: " << inputPath << " holds no molecule that could be read\n";
        return 2;
    }

    auto dataObject = create(Common::URI(Common::ToWString(inputPath)), document, 0);
    auto model = dataObject->GetAbstractModel(true);
    std::cout << "Model " << model->GetId() << ": " << imported.molecules.size() << " molecules, type "
              << Common::ToSString(dataObject->GetType()) << "\n";
    for (const auto* molecule : imported.molecules)
        PrintMolecule(*model, *document, *molecule);
    return imported.failures.empty() ? 0 : 1;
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
    if (auto create = reinterpret_cast<CreateDataObject>(dlsym(module, CreateDataObjectSymbol)))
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
