/*
 * Groups the signals through which observers follow changes to a model's objects, child links,
 * properties, columns and external tables. Arguments travel as values or const references, and
 * emission is synchronous, so a slot that needs a referenced argument later must copy it before it
 * returns.
 */
#pragma once
// The signals that a model raises through its notifications, single-threaded
// and delivered synchronously on the emitting thread.

#include <AbstractModel/TableOperations.h>
#include <QelModel/ObjectIdVector.h>

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>
#include <sigslot.h>

#include <string>

namespace AbstractModel {

using ObjectIdList = Common::VectorInterface<ObjectId>;

enum class PropertyChangeStatus { Failed = 0, Changed = 1, Unchanged = 2 };

struct ModelSignals {
    sigslot::signal1<const ObjectId&> RootReplaced;
    sigslot::signal1<const ObjectId&> ObjectAdded;
    sigslot::signal1<const ObjectId&> ObjectRemoved;
    sigslot::signal1<const ObjectIdList&> ObjectsAdded;
    sigslot::signal1<const ObjectIdList&> ObjectsRemoved;
    sigslot::signal4<const ObjectId&, const ObjectId&, unsigned int, bool> ChildAdded;
    sigslot::signal3<const ObjectId&, const ObjectId&, unsigned int> ChildRemoved;
    sigslot::signal4<const ObjectId&, const ObjectIdList&, unsigned int, bool> ChildrenAdded;
    sigslot::signal3<const ObjectId&, const ObjectIdList&, unsigned int> ChildrenRemoved;
    // Identifies the property by a number, whereas PropertyRemoved passes a string. The status
    // lets a slot tell a real change from a failed or unchanged write.
    sigslot::signal4<const ObjectId&, unsigned int, const boost::any&, PropertyChangeStatus> PropertyUpdated;
    sigslot::signal2<const ObjectId&, const std::wstring&> PropertyRemoved;
    sigslot::signal2<const std::wstring&, const std::wstring&> ColumnAdded;
    sigslot::signal2<const std::wstring&, const std::wstring&> ColumnRemoved;
    // One signal serves added, removed and otherwise edited tables; slots tell them apart by the
    // notification's GetKind.
    sigslot::signal1<const boost::shared_ptr<TabularModelOperationNotification>&> ExternalTableModified;
    // Objects that have become available in the model, loaded or instantiated.
    sigslot::signal1<const ObjectIdList&> ObjectsInstantiated;
};

} // namespace AbstractModel
