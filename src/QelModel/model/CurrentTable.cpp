/*
 * Gives a property name, looked up by fixed identifier on each call.
 */
#include <QelModel/CurrentTable.h>

#include "ModelLookups.h"

namespace QelModel {

std::wstring GetCurrentTablePropertyName()
{
    return WStringFromId(0x20C0003);
}

} // namespace QelModel
