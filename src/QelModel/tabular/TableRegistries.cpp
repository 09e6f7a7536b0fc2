// The table identifier and name registries of one tabular model.

#include "TableRegistries.h"

#include <sstream>

namespace TabularModel {

// Maps table identifiers to indices and back, and separately to display names. An identifier's
// position in the vector is its index, and the map leads from the identifier to that position, so
// AddIdentifier has to extend both together. The lookups change neither, and they reset their
// output when nothing is found.
std::uint32_t TableIdMap::AddIdentifier(const AbstractModel::TableIdentifier& identifier, bool* added)
{
    // The next index is the current vector size: with two identifiers stored, a new one gets 2 and
    // is pushed to position 2. For a known identifier try_emplace changes nothing and yields the
    // old index, so pushing it again would shift later indices.
    const auto [entry, isNew] = indices_.try_emplace(identifier, std::uint32_t(identifiers_.size()));
    if (isNew)
        identifiers_.push_back(identifier);
    if (added)
        *added = isNew;
    return entry->second;
}

std::uint32_t TableIdMap::AddIdentifier(const AbstractModel::TableIdentifier& identifier)
{
    return AddIdentifier(identifier, nullptr);
}

bool TableIdMap::FindIndex(const AbstractModel::TableIdentifier& identifier, std::uint32_t& index) const
{
    index = 0;
    const auto entry = indices_.find(identifier);
    if (entry == indices_.end())
        return false;
    index = entry->second;
    return true;
}

bool TableIdMap::HasIdentifier(const AbstractModel::TableIdentifier& identifier) const
{
    return indices_.count(identifier) != 0;
}

bool TableIdMap::GetIdentifier(std::uint32_t index, std::uint32_t& identifier) const
{
    identifier = 0;
    if (index >= identifiers_.size())
        return false;
    identifier = identifiers_[index].GetValue();
    return true;
}

// Composed apart and written unformatted, so the caller's locale and format
// flags neither change the numbers nor are changed.
void TableIdMap::ListContents(std::ostream& out) const
{
    std::ostringstream listing;
    listing << "TableIdMap::ListContents\n";
    // Entries are listed only when both directions have the same size; each one is then looked up
    // in the map, which must lead back to its own position.
    if (indices_.size() != identifiers_.size()) {
        listing << "Map is corrupted\n";
    } else if (identifiers_.empty()) {
        listing << "Map is empty\n";
    } else {
        for (std::uint32_t i = 0; i < identifiers_.size(); ++i) {
            listing << std::to_string(i) << " => " << identifiers_[i];
            const auto entry = indices_.find(identifiers_[i]);
            if (entry == indices_.end())
                listing << " ERROR: no entry in reverse map";
            else if (entry->second != i)
                listing << " ERROR: wrong entry in reverse map";
            listing << '\n';
        }
    }
    const std::string text = listing.str();
    out.write(text.data(), std::streamsize(text.size()));
}

bool TableNameMap::GetName(const AbstractModel::TableIdentifier& identifier, std::wstring& name) const
{
    const auto entry = names_.find(identifier);
    name = entry == names_.end() ? std::wstring() : entry->second;
    return entry != names_.end();
}

void TableNameMap::SetName(const AbstractModel::TableIdentifier& identifier, const std::wstring& name)
{
    names_[identifier] = name;
}

} // namespace TabularModel
