/*
 * By default a helper declines commands by answering false and ignores client updates.
 */
#include <QelModel/IModelHelper.h>

namespace QelModel {

IModelHelper::~IModelHelper() = default;

bool IModelHelper::ExecuteCommand(Quorin::Command&, bool, bool)
{
    return false;
}

void IModelHelper::UpdateClients(long, long, const boost::any&) {}

} // namespace QelModel
