#pragma once

#include <QelModel/Export.h>

#include <boost/any.hpp>

namespace Quorin {
class Command;
}

namespace QelModel {

// Runs molecular-library commands and notifies the host's clients. A host may
// install its own helper as a model's delegate.
class QELMODEL_EXPORT IModelHelper {
public:
    IModelHelper() = default;
    IModelHelper(const IModelHelper&) = default;
    IModelHelper& operator=(const IModelHelper&) { return *this; }
    virtual ~IModelHelper();

    // Default: runs nothing and answers false.
    virtual bool ExecuteCommand(Quorin::Command& command, bool first, bool second);
    // Default: notifies nobody.
    virtual void UpdateClients(long code, long value, const boost::any& data);
};

} // namespace QelModel
