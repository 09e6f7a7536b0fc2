#pragma once
// The registry of a document's object tables: the classes that the tree
// root's type tracker reports, each with its table index, and a new object
// table for an index or class name on request.

#include "EventCollector.h"
#include "QelObjectTable.h"
#include "TableRegistries.h"

#include <AbstractModel/IAbstractModel.h>
#include <Threading/ReadWriteLock.h>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <map>
#include <string>
#include <vector>

namespace Quorin {
class ChemDoc;
}

namespace TabularQelModel {

// The class list is rebuilt by the first lookup after SetNeedsUpdate(true);
// between updates it answers from its lists even when the document changed.
// A rebuild that finds no document, root or consistent tracker leaves the
// registry empty until the next change. Single-threaded; the lock that the
// base owns is offered, not taken.
class QelTabularModel : public Threading::ReadWriteSynchronizedInstance,
                        public boost::enable_shared_from_this<QelTabularModel> {
public:
    using TablePointer = boost::shared_ptr<QelObjectTable>;

    QelTabularModel(boost::shared_ptr<AbstractModel::IAbstractModel> model,
                    boost::shared_ptr<TabularModel::TableIdMap> ids, boost::shared_ptr<TabularModel::TableNameMap> names,
                    boost::shared_ptr<TabularModel::EventCollector> collector);
    ~QelTabularModel() override;

    void SetNeedsUpdate(bool needsUpdate) { needsUpdate_ = needsUpdate; }
    bool GetNeedsUpdate() const { return needsUpdate_; }

    // A new table of a registered index or class name (exact); empty else.
    TablePointer GetObjectTable(unsigned int tableIndex);
    TablePointer GetObjectTableByName(const std::wstring& className);
    // Whether the class table has no active object to show.
    bool HasNoActiveObjects(unsigned int tableIndex);

    int GetClassCount();
    std::wstring GetClassNameAt(int position);
    // Does not update first.
    std::wstring GetTableNameForIndex(unsigned int tableIndex) const;
    std::vector<unsigned int> GetRegisteredTableIndices();
    TablePointer GetObjectTableAt(int position);
    // One table per registered class, in registry order, with the rows that a
    // pre-order walk of the active tree finds.
    std::vector<TablePointer> CreateAllObjectTables();

private:
    void UpdateIfNeeded();
    void BuildClassList();
    TablePointer CreateObjectTable(unsigned int position);
    TablePointer MakeTable(unsigned int position, std::vector<unsigned int> keys);
    void CollectObjectIds();
    boost::shared_ptr<Quorin::ChemDoc> GetDocument() const;

    boost::weak_ptr<AbstractModel::IAbstractModel> model_;
    boost::shared_ptr<TabularModel::TableIdMap> ids_;
    boost::shared_ptr<TabularModel::TableNameMap> names_;
    boost::shared_ptr<TabularModel::EventCollector> collector_;
    std::vector<std::wstring> classNames_;
    std::vector<unsigned short> classTypes_;
    std::vector<unsigned int> tableIndices_;
    std::vector<std::vector<unsigned int>> objectIds_;
    std::map<unsigned int, unsigned int> positionOfIndex_;
    std::map<std::wstring, unsigned int> positionOfName_;
    bool needsUpdate_ = true;
};

} // namespace TabularQelModel
