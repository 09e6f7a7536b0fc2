#pragma once
// What the stand-in host shows of a MOL or SD file: each molecule as the
// module's model presents it, and each record that could not be read.

#include <QelModel/QelDataObject.h>

#include <iosfwd>
#include <string>

namespace QelHost {

using CreateDataObject = boost::shared_ptr<QelModel::QelDataObject> (*)(
    const Common::URI&, boost::shared_ptr<Quorin::ChemDoc>, DataStorage::DataStoragePropertyDatabaseV1::ModelOptions);

// Reads the text's records into a new document, opens it through create and
// prints every molecule to out and every unreadable record to err, both
// named after path. Answers the host's exit status: 0 when every record was
// shown, 1 when some could not be read, 2 when none could.
int ShowMolecules(CreateDataObject create, const std::string& path, const std::string& text, std::ostream& out,
                  std::ostream& err);

} // namespace QelHost
