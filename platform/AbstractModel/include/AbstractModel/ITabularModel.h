#pragma once
// A model's tabular view: the listed tables, their lookups and export.
//
// Every implementation of this and the other table interfaces keeps five
// rules: no operation throws on a missing model, component, table, row or
// column, but answers empty (a cell may hold a message text instead); a lookup
// with an out argument empties it before it looks; a position at or past the
// count answers empty; headers and columns are made anew for each request,
// hold their creator weakly and their data themselves, so they stay readable
// after their table has gone; counts are signed, and below 1 mean nothing to
// read.

#include <QelModel/ObjectId.h>

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace AbstractModel {

class IObjectTable;
class ITableLayoutManager;

// Table indices are stable for the life of the tabular model. Lookups with an
// out argument set it to its empty value before they look.
class ITabularModel {
public:
    virtual ~ITabularModel() = default;

    virtual std::uint32_t GetTableCount() = 0;
    virtual std::vector<std::uint32_t> GetTableIndices() = 0;
    virtual std::vector<std::wstring> GetTableNames() = 0;
    // The table whose name stands at that position of GetTableNames.
    virtual boost::shared_ptr<IObjectTable> GetTableAtPosition(std::int32_t position) = 0;
    virtual boost::shared_ptr<IObjectTable> GetTable(std::uint32_t index) = 0;
    virtual boost::shared_ptr<IObjectTable> GetTableByName(const std::wstring& name) = 0;
    virtual boost::shared_ptr<IObjectTable> GetTableByClassType(const std::uint16_t& classType) = 0;
    virtual std::vector<boost::shared_ptr<IObjectTable>> GetTables() = 0;
    virtual boost::shared_ptr<ITableLayoutManager> GetLayoutManager() = 0;
    virtual bool GetTableIndex(const std::wstring& name, std::uint32_t& index) = 0;
    virtual bool GetTableIndexForClassType(const std::uint16_t& classType, std::uint32_t& index) = 0;
    virtual bool GetTableIndexForIdentifier(const TableIdentifier& identifier, std::uint32_t& index) = 0;
    virtual bool GetTableName(std::uint32_t index, std::wstring& name) = 0;
    virtual bool GetTableClassType(std::uint32_t index, std::uint16_t& classType) = 0;
    virtual bool GetTableIdentifier(std::uint32_t index, TableIdentifier& identifier) = 0;
    virtual bool IsTableEmpty(std::uint32_t index) = 0;
    virtual void UpdateTables(bool force) = 0;
    virtual void ExportTableAsCsv(std::uint32_t index, std::ostream& out) = 0;
    virtual void ExportTableAsSd(std::uint32_t index, std::ostream& out) = 0;
};

} // namespace AbstractModel
