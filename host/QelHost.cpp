// A small stand-in for the modelling host: it reads the molecules of a MOL or
// SD file into a molecular document, opens the document as the host does,
// prints what the model answers, its Molecule table and its object tables
// (the atoms of every molecule among them), then adds a data table of the
// molecules' names and weights through the module's command and prints it,
// exported and as the tabular view serves it; last it moves every second
// molecule into the data storage and calculates the basic properties of all
// of them with the module's command. With --set and --typed it then sets
// properties of every molecule with the module's property commands. With
// --read it stops once the molecules are printed: the read road alone, whose
// memory the benchmarks measure. The figures and tables go to standard
// output; progress, refusals and reasons go to the error stream.

#include "HostOptions.h"
#include "TextProgressMonitor.h"
#include "ValueTexts.h"

#include <QelModel/CmdCalculateBasicMoleculeProperties.h>
#include <QelModel/CmdSetOfflineObjectProperties.h>
#include <QelModel/CmdSetTypedProperty.h>
#include <QelModel/ExternalTableCommands.h>
#include <QelModel/QelDataObject.h>

#include <AbstractModel/IExternalTableController.h>
#include <AbstractModel/ITable.h>
#include <AbstractModel/ITableHeader.h>
#include <AbstractModel/ITableSection.h>
#include <AbstractModel/ITabularModel.h>
#include <Common/Color.h>
#include <Common/Exception.h>
#include <Common/ModuleCallback.h>
#include <Common/StringLoader.h>
#include <Common/Strings.h>
#include <Common/Structure.h>
#include <Quorin/ChemDoc.h>
#include <Quorin/DocumentOperations.h>
#include <Quorin/Molecule.h>

#include <boost/make_shared.hpp>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace {

using namespace QelHost;

// The whole file, read into the one string the import splits; false with the
// system's reason when it cannot be read.
bool ReadFile(const std::string& path, std::string& text, std::string& reason)
{
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        reason = std::strerror(EISDIR);
        return false;
    }
    errno = 0;
    std::ifstream input(path, std::ios::binary);
    std::ostringstream contents;
    if (input && (input.peek() == std::ifstream::traits_type::eof() || contents << input.rdbuf()) && !input.bad()) {
        text = std::move(contents).str();
        return true;
    }
    reason = errno ? std::strerror(errno) : "it cannot be read";
    return false;
}

void PrintMolecule(AbstractModel::IAbstractModel& model, const Quorin::ChemDoc& document, const Quorin::Molecule& molecule)
{
    const auto id = document.GetObjectId(molecule);
    std::cout << Common::ToSString(model.GetTypeFromId(id)) << " " << std::hex << std::showbase << id.key << std::dec
              << std::noshowbase << " \"" << molecule.GetLabel() << "\"\n";
    std::vector<std::pair<std::wstring, boost::shared_ptr<boost::any>>> properties;
    model.CalculateAllProperties(id, properties);
    for (const auto& [name, value] : properties)
        std::cout << "  " << std::left << std::setw(24) << Common::ToSString(name) << FigureText(name, *value) << "\n";
}

// A cell of the named column as text; a structure as its provider's
// canonical SMILES.
std::string CellText(const std::wstring& column, const boost::any& value)
{
    if (const auto* words = boost::any_cast<std::wstring>(&value))
        return Common::ToSString(*words);
    if (const auto* flag = boost::any_cast<bool>(&value))
        return *flag ? "true" : "false";
    if (const auto* colour = boost::any_cast<Common::Color>(&value)) {
        std::ostringstream text;
        text << *colour;
        return text.str();
    }
    if (const auto* structure = boost::any_cast<Common::Structure>(&value)) {
        std::string smiles;
        try {
            if (structure->GetProvider() && structure->GetProvider()->GetData(Common::Structure::Smiles, smiles))
                return smiles;
        } catch (const Common::Exception&) {
            return "<no chemistry toolkit>";
        }
        return structure->GetData();
    }
    return FigureText(column, value);
}

void PrintMoleculeTable(AbstractModel::ITabularModel& tabular)
{
    auto table = tabular.GetTableByName(L"Molecule");
    if (!table)
        return;
    std::cout << "Table " << Common::ToSString(table->GetName()) << "\n  columns:";
    auto columns = table->GetPropertyColumnHeader();
    std::vector<std::wstring> names;
    for (std::int32_t column = 0; column < columns->GetColumnCount(); ++column) {
        names.push_back(columns->GetColumn(column)->GetName());
        std::cout << (column ? " | " : " ") << Common::ToSString(names.back());
    }
    std::cout << "\n";
    PhaseProgress progress("Molecule table");
    const auto rows = table->GetRowCount();
    for (std::int32_t row = 0; row < rows; ++row) {
        std::cout << "  row " << row << ":";
        for (std::int32_t column = 0; column < table->GetColumnCount(); ++column)
            std::cout << (column ? " | " : " ")
                      << CellText(std::size_t(column) < names.size() ? names[column] : std::wstring(),
                                  table->GetCellValue(row, column));
        std::cout << "\n";
        progress.Report(std::uint64_t(row) + 1, std::uint64_t(rows));
    }
}

void PrintTables(AbstractModel::ITabularModel& tabular)
{
    std::cout << "Tables:\n";
    const auto indices = tabular.GetTableIndices();
    const auto names = tabular.GetTableNames();
    for (std::size_t i = 0; i < indices.size() && i < names.size(); ++i)
        std::cout << "  " << indices[i] << " " << Common::ToSString(names[i]) << "\n";
}

// Each listed table that is an object table: its name, row count, whether it
// is empty, its columns and the cells of its first rows.
void PrintObjectTables(AbstractModel::ITabularModel& tabular)
{
    constexpr std::int32_t shownRows = 3;
    for (auto index : tabular.GetTableIndices()) {
        // The Molecule table is printed on its own, and data tables have no
        // class.
        auto table = tabular.GetTable(index);
        const auto classType = table ? table->GetObjectClassType() : 0;
        auto columns = classType != 0 && classType != Quorin::Molecule::classType ? table->GetPropertyColumnHeader()
                                                                                 : nullptr;
        if (!columns)
            continue;
        const auto rows = table->GetRowCount();
        std::cout << "Object table " << Common::ToSString(table->GetName()) << ": " << rows << " rows"
                  << (tabular.IsTableEmpty(index) ? ", empty" : "") << "\n  ";
        const auto columnCount = columns->GetColumnCount();
        for (std::int32_t column = 0; column < columnCount; ++column)
            std::cout << (column ? " | " : "") << Common::ToSString(columns->GetSection(std::uint32_t(column))->GetName());
        std::cout << "\n";
        for (std::int32_t row = 0; row < rows && row < shownRows; ++row) {
            std::cout << "  ";
            for (std::int32_t column = 0; column < columnCount; ++column)
                std::cout << (column ? " | " : "") << ValueText(table->GetCellValue(std::uint32_t(row), std::uint32_t(column)));
            std::cout << "\n";
        }
    }
}

// A table as the tabular view hands it out: its name, identifier and shape,
// its columns by id and name, then each row's key and cells.
void PrintTable(AbstractModel::ITabularModel& tabular, std::uint32_t index)
{
    auto table = tabular.GetTable(index);
    auto header = table ? table->GetPropertyColumnHeader() : nullptr;
    if (!header)
        return;
    const auto rows = table->GetRowCount();
    const auto columns = table->GetColumnCount();
    std::cout << Common::ToSString(table->GetName()) << " as the tabular view serves it: table " << table->GetTableIdentifier()
              << ", " << columns << " columns, " << rows << " rows\n  Columns:";
    for (std::int32_t column = 0; column < columns; ++column)
        std::cout << " " << table->GetColumnId(std::uint32_t(column)) << " \""
                  << Common::ToSString(header->GetColumn(std::uint32_t(column))->GetName()) << "\"";
    std::cout << "\n";
    PhaseProgress progress("data table");
    for (std::int32_t row = 0; row < rows; ++row) {
        std::cout << "  Row " << table->GetRowId(std::uint32_t(row)) << ":";
        for (std::int32_t column = 0; column < columns; ++column) {
            const auto value = table->GetCellValue(std::uint32_t(row), std::uint32_t(column));
            const char* quote = value.type() == typeid(std::wstring) ? "\"" : "";
            std::cout << " " << quote << ValueText(value) << quote;
        }
        std::cout << "\n";
        progress.Report(std::uint64_t(row) + 1, std::uint64_t(rows));
    }
}

// The listed external table added last, or the identifier 0.
AbstractModel::TableIdentifier NewestExternalTable(AbstractModel::ITabularModel& tabular)
{
    AbstractModel::TableIdentifier newest;
    for (auto index : tabular.GetTableIndices()) {
        AbstractModel::TableIdentifier identifier;
        if (tabular.GetTableIdentifier(index, identifier) && identifier.GetHigh() > newest.GetHigh())
            newest = identifier;
    }
    return newest;
}

// Adds a data table through the document's command road and fills it with a
// row per molecule through the model's controller.
bool AddMoleculeTable(Quorin::ChemDoc& document, AbstractModel::IAbstractModel& model,
                      const std::vector<Quorin::Molecule*>& molecules)
{
    QelModel::CmdAddExternalTable add;
    if (!document.ApplyCommand(add))
        return false;
    auto& tabular = *model.GetTabularModel(true);
    const auto table = NewestExternalTable(tabular);
    if (!table.IsValid())
        return false;
    auto controller = model.GetExternalTableController(true);
    controller->AddColumnsToTable(table, boost::make_shared<std::vector<std::wstring>>(
                                             std::vector<std::wstring>{L"Name", L"Weight"}));
    auto rows = boost::make_shared<std::vector<std::deque<boost::any>>>();
    rows->reserve(molecules.size());
    for (const auto* molecule : molecules)
        rows->push_back({std::string(molecule->GetLabel()), molecule->CalculateMolWeight()});
    controller->AddRowsToTable(table, rows);

    PrintTables(tabular);
    std::uint32_t index = 0;
    if (!tabular.GetTableIndexForIdentifier(table, index))
        return false;
    std::wstring name;
    tabular.GetTableName(index, name);
    std::cout << Common::ToSString(name) << " as comma-separated text:\n";
    tabular.ExportTableAsCsv(index, std::cout);
    PrintTable(tabular, index);
    return true;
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
                  << (record && value != record->properties.end() ? FigureText(name, value->second) : "-") << "\n";
    }
}

constexpr int InterruptedStatus = 130;

// Moves every second molecule into storage, then measures them all with the
// module's command and a text progress monitor; an interrupt cancels the
// calculation and gives the interrupted status.
int Calculate(Quorin::ChemDoc& document, const std::vector<Quorin::Molecule*>& molecules)
{
    std::vector<AbstractModel::ObjectId> ids;
    PhaseProgress storing("storing");
    for (std::size_t i = 0; i < molecules.size(); ++i) {
        ids.push_back(document.GetObjectId(*molecules[i]));
        if (i % 2 == 1) {
            Quorin::OfflineObject(molecules[i]);
            storing.Report(i / 2 + 1, molecules.size() / 2);
        }
    }
    const auto interruptSwitch = InterruptSwitch::FromEnvironment();
    QelModel::CmdCalculateBasicMoleculeProperties command;
    command.SetProgressMonitor(boost::make_shared<TextProgressMonitor>(interruptSwitch.atPoll));
    try {
        const InterruptCatcher catcher;
        if (!document.ApplyCommand(command)) {
            std::cerr << "qelhost: the calculation did not run\n";
            return 2;
        }
    } catch (const Common::Exception& error) {
        std::cerr << "qelhost: the calculation needs the chemistry toolkit: " << Common::ToSString(error.GetMessage())
                  << "\nqelhost: point OrvaneRoot at the toolkit's install root, the folder whose bin holds"
                     " zuchemapi.dll (scripts/run uses build-plain/testroot)\n";
        return 3;
    }
    if (interruptSwitch.afterCalculation)
        std::raise(SIGINT);
    if (InterruptCatcher::Interrupted()) {
        // Said on both streams: standard output would otherwise end as if
        // the calculation had run through.
        std::ostringstream cancelled;
        cancelled << "Calculation cancelled after " << command.GetProcessedCount() + command.GetSkippedCount()
                  << " of " << ids.size() << "\n";
        std::cout << cancelled.str();
        std::cerr << cancelled.str();
        return InterruptedStatus;
    }
    std::cout << "Calculated " << command.GetProcessedCount() << " molecules, skipped " << command.GetSkippedCount()
              << "\n";
    for (const auto& id : ids)
        PrintStoredFigures(document, id);
    return 0;
}

std::string KeyText(const AbstractModel::ObjectId& id)
{
    std::ostringstream text;
    text << std::hex << std::showbase << id.key;
    return text.str();
}

std::string BoolText(bool value) { return value ? "true" : "false"; }

// A property value as text, with the colour and the wide text that the
// property commands set.
std::string PropertyText(const boost::any& value)
{
    if (auto* colour = boost::any_cast<Common::Color>(&value)) {
        std::ostringstream text;
        text << *colour;
        return text.str();
    }
    if (auto* words = boost::any_cast<std::wstring>(&value))
        return "\"" + Common::ToSString(*words) + "\"";
    if (auto* flag = boost::any_cast<bool>(&value))
        return BoolText(*flag);
    return ValueText(value);
}

// A value that a property command was asked to set on every molecule.
struct Wanted {
    std::wstring name, text;
    Role role;
    // Typed as the command types the text; empty for text that it cannot
    // read as the name's kind of value.
    boost::any value;
};

Wanted WantedValue(const std::wstring& name, const std::wstring& text, Role role, std::wistringstream& stream)
{
    Wanted wanted{name, text, role, {}};
    bool flag = false;
    // Opaque black, which the command reads a colour text over.
    Common::Color colour(0xFF000000);
    switch (role) {
    case Role::Label: wanted.value = Common::ToSString(text); break;
    case Role::Visibility:
    case Role::VisibilityLock:
        if (Common::ToBool(text, flag))
            wanted.value = flag;
        break;
    case Role::Colour:
        if (colour.SetRGB(Common::ToSString(text)))
            wanted.value = colour;
        break;
    case Role::Ordinary: wanted.value = QelModel::TextToPropertyValue(text, stream); break;
    }
    return wanted;
}

// What a molecule holds for a name: its label, its visibility when loaded
// (a stored molecule is shown by none), its lock, its colour, or its
// property; empty when it holds none. The label and colour of a loaded
// molecule are its own, which the proxy does not hold.
boost::any HeldValue(const AbstractModel::IObject& proxy, const Quorin::Object* loaded, Role role,
                     const std::wstring& name)
{
    switch (role) {
    case Role::Label: return loaded ? loaded->GetLabel() : Common::ToSString(proxy.GetName());
    case Role::Visibility: return loaded ? boost::any(proxy.IsVisible()) : boost::any();
    case Role::VisibilityLock: return proxy.IsVisibilityLocked();
    case Role::Colour:
        if (loaded)
            return Common::Color(loaded->GetColor());
        break;
    case Role::Ordinary: break;
    }
    boost::any value;
    return proxy.GetProperty(name, value) > 0 ? value : boost::any();
}

bool SameValue(const boost::any& held, const boost::any& wanted)
{
    return !held.empty() && held.type() == wanted.type() && PropertyText(held) == PropertyText(wanted);
}

// Each molecule as its proxy answers after a property command, and for each
// wanted value whether the molecule now holds it; the count of molecules on
// which each did not take.
std::vector<std::size_t> ReportMolecules(AbstractModel::IAbstractModel& model, const Quorin::ChemDoc& document,
                                         const std::vector<AbstractModel::ObjectId>& ids,
                                         const std::vector<Wanted>& wanted)
{
    std::vector<std::size_t> failures(wanted.size());
    const auto colourName = Common::StringLoader::Instance().GetString(0x1100018);
    for (const auto& id : ids) {
        auto proxy = model.GetObjectFromId(id);
        if (!proxy) {
            std::cout << "  " << KeyText(id) << ": no object\n";
            for (auto& count : failures)
                ++count;
            continue;
        }
        const auto* loaded = static_cast<const Quorin::Object*>(document.GetDatabase().GetOnlineObject(id, nullptr));
        std::cout << "  " << KeyText(id) << (proxy->IsOnline() ? " loaded" : " stored") << " label \""
                  << ValueText(HeldValue(*proxy, loaded, Role::Label, {})) << "\" visible "
                  << BoolText(proxy->IsVisible()) << " locked " << BoolText(proxy->IsVisibilityLocked());
        const auto colour = HeldValue(*proxy, loaded, Role::Colour, colourName);
        if (!colour.empty())
            std::cout << " colour " << PropertyText(colour);
        std::cout << "\n";
        for (std::size_t j = 0; j < wanted.size(); ++j) {
            const auto held = HeldValue(*proxy, loaded, wanted[j].role, wanted[j].name);
            const bool took = SameValue(held, wanted[j].value);
            std::cout << "    " << Common::ToSString(wanted[j].name);
            if (wanted[j].role == Role::Ordinary && !held.empty())
                std::cout << " = " << PropertyText(held);
            std::cout << (took ? ": set\n" : ": failed\n");
            failures[j] += !took;
        }
    }
    return failures;
}

// Why a --set value failed, as the offline-property command handles its
// special names.
std::string SetFailureReason(const Wanted& wanted)
{
    switch (wanted.role) {
    case Role::Visibility:
        if (wanted.value.empty())
            return "a visibility is \"true\" or \"false\"";
        return boost::any_cast<bool>(wanted.value) ? "the stored molecule could not be loaded to be shown"
                                                   : "a stored molecule cannot be hidden";
    case Role::VisibilityLock:
        if (wanted.value.empty())
            return "a visibility lock is \"true\" or \"false\"";
        break;
    case Role::Colour:
        if (wanted.value.empty())
            return "a colour is \"R G B A\", four numbers from 0 to 255, such as \"255 0 0 255\"";
        break;
    case Role::Label:
    case Role::Ordinary: break;
    }
    return "the data storage refused the value";
}

// Sets the --set values on every molecule in one command, then names each
// molecule with what took; false, with the reason of each failed name on the
// error stream, when any value failed on any molecule.
bool SetProperties(Quorin::ChemDoc& document, AbstractModel::IAbstractModel& model,
                   const std::vector<AbstractModel::ObjectId>& ids, const Options& options)
{
    Texts values;
    for (std::size_t i = 0; i < ids.size(); ++i)
        values.insert(values.end(), options.setValues.begin(), options.setValues.end());
    QelModel::CmdSetOfflineObjectProperties command(ids, options.setNames, values);
    const bool done = document.ApplyCommand(command);
    std::cout << "Set properties: " << BoolText(done) << "\n";
    std::wistringstream stream;
    std::vector<Wanted> wanted;
    for (std::size_t j = 0; j < options.setNames.size(); ++j)
        wanted.push_back(
            WantedValue(options.setNames[j], options.setValues[j], RoleOf(options.setNames[j]), stream));
    const auto failures = ReportMolecules(model, document, ids, wanted);
    bool allSet = done;
    for (std::size_t j = 0; j < wanted.size(); ++j)
        if (failures[j]) {
            allSet = false;
            std::cerr << "qelhost: --set " << Common::ToSString(wanted[j].name) << "="
                      << Common::ToSString(wanted[j].text) << " failed on " << failures[j] << " of " << ids.size()
                      << " molecules: " << SetFailureReason(wanted[j]) << "\n";
        }
    if (!done && allSet)
        std::cerr << "qelhost: the --set values could not be set\n";
    return allSet;
}

// Sets the --typed value on every molecule in one batch and shows the
// molecules' page layout, then each molecule's value; false, said on the
// error stream, when the command answers false or a molecule does not hold
// the value.
bool SetTypedProperty(Quorin::ChemDoc& document, AbstractModel::IAbstractModel& model,
                      const std::vector<AbstractModel::ObjectId>& ids, const Options& options)
{
    std::wistringstream stream;
    const auto wanted = WantedValue(options.typedName, options.typedValue, Role::Ordinary, stream);
    QelModel::CmdSetTypedProperty command(Quorin::Molecule::GetStaticClassType(),
                                          Quorin_Commands::OfflineablesHelper::All, wanted.name, wanted.value);
    const bool done = document.ApplyCommand(command);
    std::cout << "Set typed property: " << BoolText(done) << "\nMolecule page layout:";
    if (const auto* layout = document.GetPageLayout("Molecule", false))
        for (const auto& name : layout->GetProperties())
            std::cout << " \"" << name << "\"";
    std::cout << "\n";
    const auto failures = ReportMolecules(model, document, ids, {wanted});
    const std::string given = Common::ToSString(wanted.name) + "=" + Common::ToSString(wanted.text);
    if (!done)
        std::cerr << "qelhost: --typed " << given << " was not set\n";
    else if (failures[0])
        std::cerr << "qelhost: --typed " << given << " failed on " << failures[0] << " of " << ids.size()
                  << " molecules\n";
    return done && !failures[0];
}

int Show(const Options& options)
{
    const auto& inputPath = options.inputPath;
    std::string text, reason;
    if (!ReadFile(inputPath, text, reason)) {
        std::cerr << "qelhost: cannot read " << inputPath << ": " << reason << "\n";
        return 2;
    }

    auto document = boost::make_shared<Quorin::ChemDoc>();
    PhaseProgress reading("reading");
    const auto imported = Quorin::ImportMolecules(
        *document, text, true, [&reading](std::size_t done, std::size_t total) { reading.Report(done, total); });
    for (const auto& failure : imported.failures)
        std::cerr << inputPath << ": " << failure << "\n";
    if (imported.molecules.empty()) {
        std::cerr << "qelhost: " << inputPath << " holds no molecule that could be read\n";
        return 2;
    }

    auto dataObject = QelModel::QelDataObject::Create(Common::URI(Common::ToWString(inputPath)), document, 0);
    auto model = dataObject->GetAbstractModel(true);
    std::cout << "Model " << model->GetId() << ": " << imported.molecules.size() << " molecules, type "
              << Common::ToSString(dataObject->GetType()) << "\n";
    for (const auto* molecule : imported.molecules)
        PrintMolecule(*model, *document, *molecule);
    if (options.readOnly)
        return imported.failures.empty() ? 0 : 1;

    // As a host does before it first shows the tables.
    auto tabular = model->GetTabularModel(true);
    tabular->UpdateTables(true);
    PrintTables(*tabular);
    PrintMoleculeTable(*tabular);
    PrintObjectTables(*tabular);
    if (!AddMoleculeTable(*document, *model, imported.molecules)) {
        std::cerr << "qelhost: the data table could not be added\n";
        return 2;
    }
    // Taken before the calculation stores half of the molecules.
    std::vector<AbstractModel::ObjectId> ids;
    for (const auto* molecule : imported.molecules)
        ids.push_back(document->GetObjectId(*molecule));
    if (const int status = Calculate(*document, imported.molecules))
        return status;
    bool allDone = imported.failures.empty();
    if (!options.setNames.empty())
        allDone = SetProperties(*document, *model, ids, options) && allDone;
    if (options.typed)
        allDone = SetTypedProperty(*document, *model, ids, options) && allDone;
    return allDone ? 0 : 1;
}

int Run(const Options& options)
{
    const int status = Show(options);
    // The host unloads the module at exit: its unload callbacks run first.
    Common::Testing::RunModuleCallbacks();
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        std::cerr << "qelhost: " << error << "\n" << Usage;
        return 2;
    }
    if (options.help) {
        std::cout << Usage << Help;
        return 0;
    }
    try {
        return Run(options);
    } catch (const std::exception& error) {
        std::cerr << "qelhost: " << error.what() << "\n";
        return 2;
    }
}
