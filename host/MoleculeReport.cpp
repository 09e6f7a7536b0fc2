// What the stand-in host shows of a MOL or SD file.

#include "MoleculeReport.h"

#include <Common/Strings.h>
#include <Quorin/ChemDoc.h>
#include <Quorin/Molecule.h>

#include <boost/make_shared.hpp>

#include <iomanip>
#include <ostream>
#include <sstream>

namespace QelHost {
namespace {

// Imports the text into a new document, lets the caller's create function open it as a data
// object, and prints each molecule's type, key, label and calculated properties through the model.
// Import failures go to err before anything is shown, and they also decide the exit status.
std::string ValueText(const boost::any& value)
{
    std::ostringstream text;
    // The pointer form of any_cast gives null unless the stored type matches exactly, so nothing
    // is converted. A type not listed here, such as bool, gives an empty text.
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

void PrintMolecule(std::ostream& out, AbstractModel::IAbstractModel& model, const Quorin::ChemDoc& document,
                   const Quorin::Molecule& molecule)
{
    const auto id = document.GetObjectId(molecule);
    // Base and prefix flags stay set on a stream, so they are put back after the key; otherwise
    // later counts would print in hexadecimal too.
    out << Common::ToSString(model.GetTypeFromId(id)) << " " << std::hex << std::showbase << id.key << std::dec
        << std::noshowbase << " \"" << molecule.GetLabel() << "\"\n";
    std::vector<std::pair<std::wstring, boost::shared_ptr<boost::any>>> properties;
    model.CalculateAllProperties(id, properties);
    for (const auto& [name, value] : properties)
        out << "  " << std::left << std::setw(24) << Common::ToSString(name) << ValueText(*value) << "\n";
}

} // namespace

int ShowMolecules(CreateDataObject create, const std::string& path, const std::string& text, std::ostream& out,
                  std::ostream& err)
{
    auto document = boost::make_shared<Quorin::ChemDoc>();
    const auto imported = Quorin::ImportMolecules(*document, text);
    for (const auto& failure : imported.failures)
        err << "qelhost: " << path << ": " << failure << "\n";
    // Returns before create is called, so no model is opened for an empty document.
    if (imported.molecules.empty()) {
        err << "qelhost: " << path << " holds no molecule that could be read\n";
        return 2;
    }

    auto dataObject = create(Common::URI(Common::ToWString(path)), document, 0);
    auto model = dataObject->GetAbstractModel(true);
    out << "Model " << model->GetId() << ": " << imported.molecules.size() << " molecules, type "
        << Common::ToSString(dataObject->GetType()) << "\n";
    for (const auto* molecule : imported.molecules)
        PrintMolecule(out, *model, *document, *molecule);
    // With five records of which one fails, four molecules are printed and the status is 1.
    return imported.failures.empty() ? 0 : 1;
}

} // namespace QelHost
