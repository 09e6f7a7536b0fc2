#pragma once
// The tabular model's own record of its tables, fed by the model's change
// signals: every table key gets an index, a name and one recorded table.

#include "EventDrivenTable.h"
#include "TableRegistries.h"

#include <AbstractModel/IAbstractModel.h>
#include <QelModel/ObjectId.h>
#include <QelModel/ObjectIdVector.h>

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace TabularModel {

// Keys are class types (low half) or external table identifiers (high half).
// Unknown indices, keys and class names get empty answers and change nothing;
// no null identifier is recorded.
class EventCollector {
public:
    using ObjectId = AbstractModel::ObjectId;
    using ObjectIdList = Common::VectorInterface<ObjectId>;
    using Properties = EventDrivenTable::Properties;

    EventCollector(boost::shared_ptr<AbstractModel::IAbstractModel> model, boost::shared_ptr<TableIdMap> ids,
                   boost::shared_ptr<TableNameMap> names);
    virtual ~EventCollector();

    // A reported root that is the model's current one becomes the root, and
    // the next Update rebuilds from it; any other is ignored.
    virtual void RootReplaced(const ObjectId& root);
    // Names the table only when the class is new.
    virtual std::uint32_t RegisterClassTable(const std::uint16_t& classType, const std::wstring& name);
    virtual void AddColumn(const std::uint16_t& classType, const std::wstring& property);
    virtual void AddColumnForClassName(const std::wstring& className, const std::wstring& property);
    // Records the child's subtree when the parent is in scope.
    virtual void ChildAdded(const ObjectId& child, const ObjectId& parent);
    // With sameClass, records the children alone in the first one's table.
    virtual void ChildrenAdded(const ObjectIdList& children, const ObjectId& parent, bool sameClass);
    virtual void AddObject(const ObjectId& id);
    // With sameClass, every id goes into the table of the first non-null one.
    virtual void AddObjects(const ObjectIdList& ids, bool sameClass);
    virtual void SetProperty(const ObjectId& id, const std::wstring& property);
    virtual void SetProperties(const ObjectId& id, const Properties& properties);
    // False when the id is of another class.
    virtual bool AddObjectOfClass(const std::uint16_t& classType, const ObjectId& id);
    // Names the table only when it is new; brings a withdrawn one back.
    virtual std::uint32_t RegisterExternalTable(const std::uint32_t& identifier, const std::wstring& name);
    virtual void RemoveColumnForClassName(const std::wstring& className, const std::wstring& property);
    virtual void ChildRemoved(const ObjectId& child, const ObjectId& parent);
    virtual void ChildrenRemoved(const ObjectIdList& children, const ObjectId& parent);
    virtual void RemoveObject(const ObjectId& id);
    virtual void RemoveObjects(const ObjectIdList& ids);
    virtual void RemoveProperty(const ObjectId& id, const std::wstring& property);
    // Empties the table; an external table also leaves the listing, keeping
    // its index and name.
    virtual void ClearTable(const std::uint32_t& identifier);
    // False, changing nothing, when the root is already the known one.
    virtual bool SetRoot(const ObjectId& root);
    virtual boost::shared_ptr<EventDrivenTable> GetTable(std::uint32_t index);
    virtual std::uint32_t GetRowIdsForClassType(std::uint32_t classType, std::vector<ObjectId>& ids);
    virtual std::uint32_t GetRowIds(std::uint32_t index, std::vector<ObjectId>& ids);
    virtual std::uint32_t GetRowIdsForClassName(const std::wstring& className, std::vector<ObjectId>& ids);
    virtual bool GetTableClassType(std::uint32_t index, std::uint16_t& classType);
    virtual std::uint32_t GetColumnNames(std::uint32_t index, std::vector<std::wstring>& names);
    virtual std::uint32_t GetColumnNamesForClassType(std::uint32_t classType, std::vector<std::wstring>& names);
    virtual std::uint32_t GetColumnNamesForClassName(const std::wstring& className, std::vector<std::wstring>& names);
    // The number of listed (not empty) tables.
    virtual std::uint32_t GetTableCount();
    virtual bool GetTableIdentifier(std::uint32_t index, std::uint32_t& identifier);
    // Appends the listed tables' indices: the Molecule table first, then the
    // others in index order.
    virtual std::uint32_t GetTableIndices(std::vector<std::uint32_t>& indices);
    // A class name finds its table, listed or not; any other name the first
    // listed table of that display name.
    virtual bool GetTableIndex(const std::wstring& name, std::uint32_t& index);
    virtual bool GetTableIndexForClassType(std::uint32_t classType, std::uint32_t& index);
    virtual bool GetTableIndexForIdentifier(std::uint32_t identifier, std::uint32_t& index);
    virtual bool GetTableName(std::uint32_t index, std::wstring& name);
    virtual std::uint32_t GetTableNames(std::vector<std::wstring>& names);
    virtual bool HasClassType(std::uint32_t classType);
    virtual bool HasClassName(const std::wstring& className);
    virtual bool IsClassTable(std::uint32_t index);
    // Rebuilds after a root replacement, or always when forced.
    virtual void Update(bool force);
    // Empties every class table and takes the root.
    virtual void Reset(const ObjectId& root);
    // Records every object below the root, the root included.
    virtual void Rebuild();

    // The index of the key, with a new table when the key is new.
    std::uint32_t EnsureTable(const std::uint32_t& identifier);
    // As EnsureTable, naming a new class with its common class name first.
    std::uint32_t EnsureClassTable(const std::uint16_t& classType);
    // The known root, learnt from the model while unknown.
    ObjectId GetRoot();
    // The model's current root, asked every time.
    ObjectId GetModelRoot();
    // The root, or an object that a table records.
    bool IsInScope(const ObjectId& parent);

    // The class type of a class name, 0 when the library knows none.
    static std::uint16_t ClassTypeFromName(const std::wstring& name);
    static std::wstring CommonClassNameOfType(std::uint16_t classType);

private:
    using Visit = void (EventCollector::*)(const ObjectId&);

    // The table of a registered class type, or null.
    EventDrivenTable* FindClassTable(std::uint16_t classType);
    // Walks each subtree, parent before children, through the hierarchy of
    // the anchor's model, under one read lock per subtree; nothing without
    // that database or its hierarchy.
    void Walk(const ObjectId& anchor, const std::vector<ObjectId>& tops, Visit visit);
    void WalkChildren(const ObjectIdList& children, const ObjectId& parent, Visit visit);

    boost::weak_ptr<AbstractModel::IAbstractModel> model_;
    ObjectId root_;
    boost::shared_ptr<TableIdMap> ids_;
    boost::shared_ptr<TableNameMap> names_;
    std::vector<boost::shared_ptr<EventDrivenTable>> tables_;
    std::uint8_t dirty_ = 0;
    std::uint8_t rebuilding_ = 0;
};

} // namespace TabularModel
