#pragma once

#include <QelModel/Export.h>

#include <string>

namespace QelModel {

// The name of the document property that holds the host's current table,
// "CurrentTable", read from the module's string table.
QELMODEL_EXPORT std::wstring GetCurrentTablePropertyName();

} // namespace QelModel
