#pragma once

#include <QelModel/ObjectId.h>

namespace AbstractModel {

// The outcome of a table operation: kind 1 table added, 2 table removed;
// status 1 done.
class TabularModelOperationNotification {
public:
    TabularModelOperationNotification(int kind, int status, TableIdentifier table)
        : kind_(kind), status_(status), table_(table) {}
    virtual ~TabularModelOperationNotification() = default;

    int GetKind() const { return kind_; }
    int GetStatus() const { return status_; }
    TableIdentifier GetTableIdentifier() const { return table_; }

private:
    int kind_;
    int status_;
    TableIdentifier table_;
};

} // namespace AbstractModel
