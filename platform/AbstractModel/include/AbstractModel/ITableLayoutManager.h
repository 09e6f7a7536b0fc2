#pragma once
// Gives the layout of a table's column header.

#include <boost/shared_ptr.hpp>

#include <string>

namespace AbstractModel {

class ITableColumnHeaderLayout;

class ITableLayoutManager {
public:
    virtual ~ITableLayoutManager() = default;
    // Empty when no table has the name.
    virtual boost::shared_ptr<ITableColumnHeaderLayout> GetColumnHeaderLayout(const std::wstring& tableName) = 0;
};

} // namespace AbstractModel
