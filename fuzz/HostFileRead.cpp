// Reads outside bytes as the stand-in host reads a MOL or SD file: every
// record is either read into the document or reported, and every molecule
// read is shown through the module's model with its calculated properties and
// the model's tables.

#include <QelModel/QelDataObject.h>

#include <AbstractModel/ITabularModel.h>
#include <Quorin/ChemDoc.h>
#include <Quorin/Molecule.h>

#include <boost/make_shared.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto document = boost::make_shared<Quorin::ChemDoc>();
    const auto imported =
        Quorin::ImportMolecules(*document, std::string(reinterpret_cast<const char*>(data), size));
    for (const auto& failure : imported.failures)
        if (failure.empty())
            std::abort(); // a record refused without a reason
    if (imported.molecules.empty())
        return 0;

    auto dataObject = QelModel::QelDataObject::Create(Common::URI(L"input.sdf"), document, 0);
    auto model = dataObject->GetAbstractModel(true);
    for (const auto* molecule : imported.molecules) {
        std::vector<std::pair<std::wstring, boost::shared_ptr<boost::any>>> properties;
        model->CalculateAllProperties(document->GetObjectId(*molecule), properties);
    }
    auto tabular = model->GetTabularModel(true);
    tabular->UpdateTables(true);
    tabular->GetTableNames();
    return 0;
}
