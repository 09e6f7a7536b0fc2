// Feeds arbitrary bytes, one character each, to the data storage's reader of
// row selections over a table of three rows. The reader must answer -1 with
// nothing appended, or as many keys as it appended, each a stored row's, and
// never crash or change the table.

#include <DataStorage/ExternalTables.h>
#include <DataStorage/PrimaryKeys.h>

#include <boost/make_shared.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Data table 1 with one column and rows 1 to 3.
boost::shared_ptr<DataStorage::ExternalTableStore> MakeStore()
{
    using namespace AbstractModel;
    const auto table = TableIdentifier::ForDataTable(1);
    DataStorage::PrimaryKeys keys;
    keys.ReserveDataTableKey();
    auto store = boost::make_shared<DataStorage::ExternalTableStore>();
    store->Execute(TabularModelAddTable(table), &keys);
    store->Execute(TabularModelAddColumnsToTable(table, boost::make_shared<std::vector<std::wstring>>(1, L"Name")),
                   &keys);
    store->Execute(TabularModelAddRowsToTable(table, boost::make_shared<std::vector<std::deque<boost::any>>>(
                                                         3, std::deque<boost::any>{std::string("row")})),
                   &keys);
    return store;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static const auto store = MakeStore();
    static const auto connection = boost::make_shared<DataStorage::DatabaseConnection>(store);
    const DataStorage::ExternalTableManager manager;
    const std::wstring selection(data, data + size);
    std::vector<unsigned long long> keys;
    const int result = manager.GetRowKeysForSelection(connection, selection, 1, keys);
    if (result == -1 ? !keys.empty() : result != int(keys.size()))
        __builtin_trap();
    for (auto key : keys)
        if (key < 1 || key > 3)
            __builtin_trap();
    if (store->Find(1)->rowKeys.size() != 3)
        __builtin_trap();
    return 0;
}
