// Reads outside bytes as a stored molecule in the native "qvx" form, as the
// property calculation reads one: the archive is either refused (a skip) or
// gives a molecule whose figures are measured; nothing is thrown or leaked.

#include <QelModel/BasicMoleculePropertiesCalculator.h>
#include <QelModel/QelDataObject.h>

#include <QelModel/DataBuffer.h>
#include <Quorin/ChemDoc.h>

#include <boost/make_shared.hpp>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One document and model serve every input: the reader must not disturb them.
    static const auto document = boost::make_shared<Quorin::ChemDoc>();
    static const auto dataObject = QelModel::QelDataObject::Create(Common::URI(), document, 0);
    static const auto manager = document->GetAbstractModel()->GetDataStorageManagerPrivate(true);

    const auto buffer = boost::make_shared<Common::DataBuffer>(size, data, size);
    QelModel::BasicMoleculePropertiesCalculator calculator(manager);
    calculator.Process(1, "qvx", buffer);
    return 0;
}
