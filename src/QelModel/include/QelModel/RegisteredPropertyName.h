#pragma once

#include <QelModel/Export.h>

#include <string>

namespace QelModel {

// The short name under which a property is registered: "C" followed by the
// index in decimal, whatever the global locale.
QELMODEL_EXPORT std::wstring RegisteredPropertyName(int index);

} // namespace QelModel
