#pragma once
// The row indices at which a table's rows carry the identifiers asked for, for
// every table kind: one template over the rule of what part of an identifier
// is compared.

#include <QelModel/ObjectId.h>

#include <boost/dynamic_bitset.hpp>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace TabularModel {

// The 64-bit row keys of an external data table, compared whole.
struct RowKeyRule {
    using Id = unsigned long long;
    static unsigned long long KeyOf(unsigned long long id) { return id; }
};

// Object identifiers compared whole: both 32-bit words.
struct ObjectIdRule {
    using Id = AbstractModel::ObjectId;
    static std::uint64_t KeyOf(const AbstractModel::ObjectId& id) { return std::uint64_t(id.TypeWord()) << 32 | id.key; }
};

// Object identifiers compared by their object key alone.
struct ObjectKeyRule {
    using Id = AbstractModel::ObjectId;
    static std::uint32_t KeyOf(const AbstractModel::ObjectId& id) { return id.key; }
};

// Replaces out by the indices of the rows that the ids match, in the order of
// each row's first matching id, then, with appendRest, every other row in row
// order; no row comes twice, and of rows sharing a key the lowest matches.
// Returns the number of matched rows; for no ids, out is every row and the
// result the row count.
template <class Rule>
unsigned int MapIdsToRowIndices(const std::vector<typename Rule::Id>& ids, const std::vector<typename Rule::Id>& rows,
                                std::vector<unsigned int>& out, bool appendRest)
{
    std::vector<unsigned int> result;
    result.reserve(rows.size());
    const auto rowCount = static_cast<unsigned int>(rows.size());
    if (ids.empty()) {
        for (unsigned int row = 0; row < rowCount; ++row)
            result.push_back(row);
        out.swap(result);
        return rowCount;
    }
    // An ordered map from key to row, flat for locality: sorted stably by key,
    // so of rows sharing a key the first, the lowest, is kept.
    using Key = decltype(Rule::KeyOf(rows.front()));
    std::vector<std::pair<Key, unsigned int>> rowOfKey;
    rowOfKey.reserve(rows.size());
    for (unsigned int row = 0; row < rowCount; ++row)
        rowOfKey.emplace_back(Rule::KeyOf(rows[row]), row);
    const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::stable_sort(rowOfKey.begin(), rowOfKey.end(), byKey);
    rowOfKey.erase(std::unique(rowOfKey.begin(), rowOfKey.end(),
                               [](const auto& a, const auto& b) { return a.first == b.first; }),
                   rowOfKey.end());
    boost::dynamic_bitset<> unmatched(rows.size());
    unmatched.set();
    unsigned int matched = 0;
    for (const auto& id : ids) {
        const std::pair<Key, unsigned int> wanted(Rule::KeyOf(id), 0);
        auto found = std::lower_bound(rowOfKey.begin(), rowOfKey.end(), wanted, byKey);
        if (found == rowOfKey.end() || found->first != wanted.first || !unmatched.test(found->second))
            continue;
        result.push_back(found->second);
        unmatched.reset(found->second);
        ++matched;
    }
    if (appendRest && matched < rowCount)
        for (auto row = unmatched.find_first(); row != boost::dynamic_bitset<>::npos; row = unmatched.find_next(row))
            result.push_back(static_cast<unsigned int>(row));
    out.swap(result);
    return matched;
}

inline unsigned int MapRowKeysToRowIndices(const std::vector<unsigned long long>& ids,
                                           const std::vector<unsigned long long>& rows, std::vector<unsigned int>& out,
                                           bool appendRest)
{
    return MapIdsToRowIndices<RowKeyRule>(ids, rows, out, appendRest);
}

inline unsigned int MapObjectIdsToRowIndices(const std::vector<AbstractModel::ObjectId>& ids,
                                             const std::vector<AbstractModel::ObjectId>& rows,
                                             std::vector<unsigned int>& out, bool appendRest)
{
    return MapIdsToRowIndices<ObjectIdRule>(ids, rows, out, appendRest);
}

inline unsigned int MapObjectKeysToRowIndices(const std::vector<AbstractModel::ObjectId>& ids,
                                              const std::vector<AbstractModel::ObjectId>& rows,
                                              std::vector<unsigned int>& out, bool appendRest)
{
    return MapIdsToRowIndices<ObjectKeyRule>(ids, rows, out, appendRest);
}

} // namespace TabularModel
