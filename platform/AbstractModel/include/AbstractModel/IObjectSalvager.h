#pragma once

#include <QelModel/ObjectId.h>

#include <boost/shared_ptr.hpp>

#include <map>
#include <set>

namespace Persistence {
class IDataObject;
}

namespace AbstractModel {

// Copies part of a model's document into a new document of its own.
class IObjectSalvager {
public:
    using ParentMap = std::map<ObjectId, std::set<ObjectId>>;

    virtual ~IObjectSalvager() = default;
    // Copies a subset of the document below root into a new document and
    // returns its document object; adds each copied object, by its source
    // identifier, to the set of its source parent in parents.
    virtual boost::shared_ptr<Persistence::IDataObject> SalvageObjects(const ObjectId& root, ParentMap& parents) = 0;
};

} // namespace AbstractModel
