/*
 * Callers edit external tables through this abstract interface, naming each target by its
 * TableIdentifier. The edits return void, so a call itself reports no outcome; the outcome type,
 * TabularModelOperationNotification, is what HandleOperationNotification accepts.
 */
#pragma once
// The model's component that edits its external data tables through the data
// storage.

#include <AbstractModel/TableOperations.h>

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

#include <deque>
#include <string>
#include <vector>

namespace AbstractModel {

class IExternalTableController {
public:
    IExternalTableController() = default;
    virtual ~IExternalTableController() = default;

    virtual void AddTable(const TableIdentifier& table) = 0;
    virtual void AddColumnsToTable(const TableIdentifier& table,
                                   const boost::shared_ptr<std::vector<std::wstring>>& columnNames) = 0;
    virtual void AddTable(const TableIdentifier& table, const std::wstring& name) = 0;
    virtual void AddRowsToTable(const TableIdentifier& table,
                                const boost::shared_ptr<std::vector<std::deque<boost::any>>>& rows) = 0;
    // Both AddTable overloads take the identifier as input and return none, so a caller needs one
    // in hand before it adds a table.
    virtual TableIdentifier ReserveTableIdentifier() = 0;
    virtual bool HandleOperationNotification(const boost::shared_ptr<TabularModelOperationNotification>& notification) = 0;
    virtual void RemoveTable(const TableIdentifier& table) = 0;
    virtual void SetTableCellValue(const TableIdentifier& table, const unsigned long long& row,
                                   const unsigned long long& column, const boost::any& value) = 0;
    // The operation of the same name holds its values row by row: rows {4, 7} with columns {0, 2}
    // pair with values for (4,0), (4,2), (7,0), (7,2).
    virtual void SetTableCellValues(const TableIdentifier& table, const std::vector<unsigned long long>& rows,
                                    const std::vector<unsigned long long>& columns,
                                    const std::deque<boost::any>& values) = 0;
};

} // namespace AbstractModel
