// Each table operation hands itself to the data storage's executor.

#include <AbstractModel/TableOperations.h>
#include <DataStorage/ExternalTables.h>

#include <boost/io/ios_state.hpp>

#include <iomanip>
#include <ostream>

namespace AbstractModel {

// Prints a table operation as its name and table identifier, and sends each kind of operation to
// the executor by double dispatch: the virtual ExecutedBy finds the operation's class, and the
// call inside it hands over an object of exactly that type.
void TabularModelOperation::Print(std::ostream& stream) const
{
    // Puts the stream's format flags back on return, so later numbers are not printed in
    // hexadecimal.
    boost::io::ios_flags_saver flags(stream);
    // A table value of 26 comes out as 0x0000001a.
    stream << OperationName() << " 0x" << std::hex << std::setw(8) << std::setfill('0') << table_.GetValue();
}

OperationOutcome TabularModelAddTable::ExecutedBy(DataStorage::TableOperationExecutor& executor) const
{
    return executor.Execute(*this);
}

OperationOutcome TabularModelAddColumnsToTable::ExecutedBy(DataStorage::TableOperationExecutor& executor) const
{
    return executor.Execute(*this);
}

OperationOutcome TabularModelAddRowsToTable::ExecutedBy(DataStorage::TableOperationExecutor& executor) const
{
    return executor.Execute(*this);
}

OperationOutcome TabularModelRemoveTable::ExecutedBy(DataStorage::TableOperationExecutor& executor) const
{
    return executor.Execute(*this);
}

OperationOutcome TabularModelSetTableCellValue::ExecutedBy(DataStorage::TableOperationExecutor& executor) const
{
    return executor.Execute(*this);
}

OperationOutcome TabularModelSetTableCellValues::ExecutedBy(DataStorage::TableOperationExecutor& executor) const
{
    return executor.Execute(*this);
}

} // namespace AbstractModel
