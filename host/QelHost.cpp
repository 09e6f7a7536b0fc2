// A small stand-in for the modelling host: it loads the QelModel module at run
// time, reads the molecules of a MOL or SD file into a molecular document,
// opens the document as the host does and prints what the model answers; then
// it moves every second molecule into the data storage and calculates the
// basic properties of all of them with the module's command.

#include <QelModel/CmdCalculateBasicMoleculeProperties.h>
#include <QelModel/QelDataObject.h>

#include <Common/Exception.h>
#include <Common/ModuleCallback.h>
#include <Common/StringLoader.h>
#include <Common/Strings.h>
#include <Quorin/ChemDoc.h>
#include <Quorin/DocumentOperations.h>
#include <Quorin/Molecule.h>

#include <boost/make_shared.hpp>

#include <dlfcn.h>

#include <csignal>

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

// The exported default constructor of the calculation command.
constexpr const char* CalculationCommandSymbol = "_ZN8QelModel35CmdCalculateBasicMoleculePropertiesC1Ev";
using Command = QelModel::CmdCalculateBasicMoleculeProperties;

volatile std::sig_atomic_t interrupted = 0;

// Shows the calculation's progress as text; an interrupt cancels it.
class TextProgressMonitor : public Common::IProgressMonitor {
public:
    void Begin(const std::wstring& title, std::uint32_t total) override
    {
        std::cout << Common::ToSString(title) << ": " << total << " objects\n";
    }
    void Advance(std::uint32_t count, std::uint32_t) override { std::cout << "  ... " << count << " more\n"; }
    void End(int code, const boost::shared_ptr<Common::Exception>&) override
    {
        std::cout << "Calculation ended (" << code << ")\n";
    }
    bool IsCancelled() const override { return interrupted != 0; }
};

std::filesystem::path ModulePath(const char* program)
{
    if (const char* configured = std::getenv("QEL_MODULE"))
        return configured;
    return std::filesystem::absolute(program).parent_path().parent_path() / "lib" / "libQelModel.so";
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

// The module's command, made by its exported constructor.
std::unique_ptr<Command> MakeCalculationCommand(void* module)
{
    auto construct = reinterpret_cast<void (*)(void*)>(dlsym(module, CalculationCommandSymbol));
    if (!construct)
        return nullptr;
    void* memory = ::operator new(sizeof(Command));
    construct(memory);
    return std::unique_ptr<Command>(static_cast<Command*>(memory));
}

void PrintStoredFigures(const Quorin::ChemDoc& document, const AbstractModel::ObjectId& id)
{
    const auto* record = document.GetDatabase().FindStored(id);
    std::cout << (document.GetDatabase().GetOnlineObject(id, nullptr) ? "loaded " : "stored ") << std::hex
              << std::showbase << id.key << std::dec << std::noshowbase << "\n";
    const std::uint32_t figures[] = {0x110000F, 0x1100010, 0x110000E, 0x110001D,
                                     0x110001E, 0x110000D, 0x110000C, 0x110000B};
    for (auto figure : figures) {
        const auto name = Common::StringLoader::Instance().GetString(figure);
        const auto value = record ? record->properties.find(name) : decltype(record->properties.end())();
        std::cout << "  " << std::left << std::setw(24) << Common::ToSString(name)
                  << (record && value != record->properties.end() ? ValueText(value->second) : "-") << "\n";
    }
}

// Moves every second molecule into storage, then measures them all.
int Calculate(void* module, Quorin::ChemDoc& document, const std::vector<Quorin::Molecule*>& molecules)
{
    std::vector<AbstractModel::ObjectId> ids;
    for (std::size_t i = 0; i < molecules.size(); ++i) {
        ids.push_back(document.GetObjectId(*molecules[i]));
        if (i % 2 == 1)
            Quorin::OfflineObject(molecules[i]);
    }
    auto command = MakeCalculationCommand(module);
    if (!command) {
        std::cerr << "qelhost: the module exports no calculation command\n";
        return 2;
    }
    command->SetProgressMonitor(boost::make_shared<TextProgressMonitor>());
    std::signal(SIGINT, [](int) { interrupted = 1; });
    try {
        if (!document.ApplyCommand(*command)) {
            std::cerr << "qelhost: the calculation did not run\n";
            return 2;
        }
    } catch (const Common::Exception& error) {
        std::cerr << "qelhost: the calculation needs the chemistry toolkit: " << Common::ToSString(error.GetMessage())
                  << "\n";
        return 3;
    }
    std::cout << "Calculated " << command->GetProcessedCount() << " molecules, skipped "
              << command->GetSkippedCount() << "\n";
    for (const auto& id : ids)
        PrintStoredFigures(document, id);
    return 0;
}

int Show(void* module, CreateDataObject create, const std::string& inputPath)
{
    std::ifstream input(inputPath);
    if (!input) {
        std::cerr << "qelhost: cannot read " << inputPath << "\n";
        return 2;
    }
    std::ostringstream text;
    text << input.rdbuf();

    auto document = boost::make_shared<Quorin::ChemDoc>();
    const auto imported = Quorin::ImportMolecules(*document, text.str());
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
    if (const int status = Calculate(module, *document, imported.molecules))
        return status;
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
        status = Show(module, create, inputPath);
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
