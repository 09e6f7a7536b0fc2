// How the costs of external tables grow: the row-index lookup over a table's
// rows, exporting a table's cells, setting many cells at once, and the table
// that the tabular view hands out: its refresh, reading every cell beside the
// same reads on the data storage, and the rows of a selection. Run on demand:
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQEL_BENCHMARKS=ON -DBUILD_TESTING=OFF
//   cmake --build build-bench --target ExternalTableBench && build-bench/bin/ExternalTableBench

#include <tabular/MapIdsToRowIndices.h>

#include <AbstractModel/IExternalTableController.h>
#include <AbstractModel/ITable.h>
#include <AbstractModel/ITabularModel.h>
#include <DataStorage/DataStorageManager.h>
#include <Quorin/ChemDoc.h>

#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <numeric>
#include <random>
#include <sstream>

namespace {

using AbstractModel::ObjectId;

constexpr int Columns = 8;

// Rows with distinct object keys in shuffled order, and ids asking for half
// of them (every second one), shuffled again.
void MapObjectKeysToRowIndices(benchmark::State& state)
{
    const auto count = std::uint32_t(state.range(0));
    std::mt19937 random(7);
    std::vector<ObjectId> rows;
    rows.reserve(count);
    for (std::uint32_t key = 0; key < count; ++key)
        rows.emplace_back(1, 2, 0x80000000u | key);
    std::shuffle(rows.begin(), rows.end(), random);
    std::vector<ObjectId> ids;
    for (std::uint32_t i = 0; i < count; i += 2)
        ids.push_back(rows[i]);
    std::shuffle(ids.begin(), ids.end(), random);
    std::vector<unsigned int> out;
    for (auto _ : state)
        benchmark::DoNotOptimize(TabularModel::MapObjectKeysToRowIndices(ids, rows, out, true));
    state.SetComplexityN(count);
}
BENCHMARK(MapObjectKeysToRowIndices)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

// A document's model with data table 1 of rows x columns numbers.
struct TableDocument {
    explicit TableDocument(int rows, int columns = Columns)
        : document(boost::make_shared<Quorin::ChemDoc>()),
          model(document->GetAbstractModel()),
          controller(model->GetExternalTableController(true)),
          table(controller->ReserveTableIdentifier())
    {
        controller->AddTable(table);
        auto names = boost::make_shared<std::vector<std::wstring>>();
        for (int column = 0; column < columns; ++column)
            names->push_back(L"Column " + std::to_wstring(column));
        controller->AddColumnsToTable(table, names);
        auto cells = boost::make_shared<std::vector<std::deque<boost::any>>>(std::size_t(rows));
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
                (*cells)[std::size_t(row)].push_back(row * 0.5 + column);
        controller->AddRowsToTable(table, cells);
        model->GetTabularModel(true)->GetTableIndexForIdentifier(table, index);
    }

    boost::shared_ptr<Quorin::ChemDoc> document;
    boost::shared_ptr<AbstractModel::IAbstractModelPrivate> model;
    boost::shared_ptr<AbstractModel::IExternalTableController> controller;
    AbstractModel::TableIdentifier table;
    std::uint32_t index = 0;
};

void ExportExternalTableAsCsv(benchmark::State& state)
{
    const int rows = int(state.range(0));
    TableDocument document(rows);
    auto tabular = document.model->GetTabularModel(true);
    for (auto _ : state) {
        std::ostringstream text;
        tabular->ExportTableAsCsv(document.index, text);
        benchmark::DoNotOptimize(text.str().size());
    }
    state.SetComplexityN(std::int64_t(rows) * Columns);
}
BENCHMARK(ExportExternalTableAsCsv)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Sets every cell of the table in one operation.
void SetTableCellValues(benchmark::State& state)
{
    const int rows = int(state.range(0));
    TableDocument document(rows);
    std::vector<unsigned long long> rowKeys(static_cast<std::size_t>(rows)), columnIds(Columns);
    std::iota(rowKeys.begin(), rowKeys.end(), 1ull);
    std::iota(columnIds.begin(), columnIds.end(), 1ull);
    const std::deque<boost::any> values(std::size_t(rows) * Columns, 2.5);
    for (auto _ : state)
        document.controller->SetTableCellValues(document.table, rowKeys, columnIds, values);
    state.SetComplexityN(std::int64_t(values.size()));
}
BENCHMARK(SetTableCellValues)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// The external tables' width in the benchmarks of the handed-out table.
constexpr int TableColumns = 10;

// Asking for the table: a new table object, refreshed from the data storage.
void RefreshExternalTable(benchmark::State& state)
{
    const int rows = int(state.range(0));
    TableDocument document(rows, TableColumns);
    auto tabular = document.model->GetTabularModel(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(tabular->GetTable(document.index)->GetRowCount());
    state.SetComplexityN(rows);
}
BENCHMARK(RefreshExternalTable)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

void ReadEveryExternalTableCell(benchmark::State& state)
{
    const int rows = int(state.range(0));
    TableDocument document(rows, TableColumns);
    auto table = document.model->GetTabularModel(true)->GetTable(document.index);
    for (auto _ : state)
        for (std::uint32_t row = 0; row < std::uint32_t(rows); ++row)
            for (std::uint32_t column = 0; column < TableColumns; ++column)
                benchmark::DoNotOptimize(table->GetCellValue(row, column));
    state.SetComplexityN(std::int64_t(rows) * TableColumns);
}
BENCHMARK(ReadEveryExternalTableCell)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// The same cells read on the data storage itself, for the same keys.
void ReadEveryStoredCell(benchmark::State& state)
{
    const int rows = int(state.range(0));
    TableDocument document(rows, TableColumns);
    auto serializer = document.model->GetDataStorageManagerPrivate(true)->GetMainDestinationSerializer();
    auto tables = serializer->GetExternalTableManager();
    auto connection = serializer->GetDatabaseConnection(0);
    const auto key = document.table.GetHigh();
    for (auto _ : state)
        for (unsigned long long row = 1; row <= std::uint64_t(rows); ++row)
            for (unsigned long long column = 1; column <= TableColumns; ++column) {
                boost::any value;
                benchmark::DoNotOptimize(tables->ReadCell(connection, key, row, column, value));
                benchmark::DoNotOptimize(value);
            }
    state.SetComplexityN(std::int64_t(rows) * TableColumns);
}
BENCHMARK(ReadEveryStoredCell)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// A selection naming every second row key, shuffled.
void RowIndicesOfASelection(benchmark::State& state)
{
    const int rows = int(state.range(0));
    TableDocument document(rows, TableColumns);
    auto table = document.model->GetTabularModel(true)->GetTable(document.index);
    std::vector<int> keys;
    for (int key = 1; key <= rows; key += 2)
        keys.push_back(key);
    std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
    std::wstring selection;
    for (auto key : keys)
        selection += std::to_wstring(key) + L",";
    selection.pop_back();
    std::vector<std::uint32_t> out;
    for (auto _ : state)
        benchmark::DoNotOptimize(table->GetRowIndices(selection, out));
    state.SetComplexityN(rows);
}
BENCHMARK(RowIndicesOfASelection)->Arg(10000)->Arg(100000)->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

} // namespace
