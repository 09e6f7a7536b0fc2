#pragma once
// The permanent table index and the display name of every table identifier
// that a tabular model has met.

#include <QelModel/ObjectId.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace TabularModel {

// Gives each identifier, in order of first registration, the next index from
// 0. Entries are never removed or changed, so an index names the same table
// for the life of the tabular model.
class TableIdMap {
public:
    // The identifier's index, registering it when new; added, when given,
    // tells whether it was new.
    std::uint32_t AddIdentifier(const AbstractModel::TableIdentifier& identifier, bool* added);
    std::uint32_t AddIdentifier(const AbstractModel::TableIdentifier& identifier);
    // False, with index 0, for an unknown identifier; never registers.
    bool FindIndex(const AbstractModel::TableIdentifier& identifier, std::uint32_t& index) const;
    bool HasIdentifier(const AbstractModel::TableIdentifier& identifier) const;
    // False, with identifier 0, for an index past the last entry.
    bool GetIdentifier(std::uint32_t index, std::uint32_t& identifier) const;
    // Writes a diagnostic listing of both directions.
    void ListContents(std::ostream& out) const;

private:
    std::map<AbstractModel::TableIdentifier, std::uint32_t> indices_;
    std::vector<AbstractModel::TableIdentifier> identifiers_;
};

// The display name of each named identifier; a later name replaces an earlier
// one.
class TableNameMap {
public:
    // False, with the empty name, for an unnamed identifier.
    bool GetName(const AbstractModel::TableIdentifier& identifier, std::wstring& name) const;
    void SetName(const AbstractModel::TableIdentifier& identifier, const std::wstring& name);

private:
    std::map<AbstractModel::TableIdentifier, std::wstring> names_;
};

} // namespace TabularModel
