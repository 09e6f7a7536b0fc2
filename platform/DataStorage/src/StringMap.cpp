/*
 * Maps names to integer indexes and back, with flag bits and a "listed" mark on each entry. The
 * entries live in one container with two views, ByName for lookups and ByIndex for sorted walks.
 * The methods that add or rename check for clashes first, so that a name and an index each belong
 * to one entry. Entries are changed through modify(), which keeps both views in step. Searches and
 * listings take required and excluded flags and pass over entries that do not match.
 */
#include <DataStorage/StringMap.h>

#include <Common/Strings.h>

#include <algorithm>
#include <limits>

namespace DataStorage {
namespace {

std::uint32_t FlagsOf(bool intrinsic, bool hidden, bool editable)
{
    return (intrinsic ? StringMap::Intrinsic : 0u) | (hidden ? StringMap::Hidden : 0u) |
           (editable ? StringMap::Editable : 0u);
}

} // namespace

// Visits in rising index order, which gives the GetEntries overloads their order. The visitor must
// not change the entries during the walk.
template <class Visit>
void StringMap::ForEachMatch(std::uint32_t required, std::uint32_t excluded, Visit visit) const
{
    for (const Entry& entry : entries_.get<ByIndex>())
        if (entry.Matches(required, excluded))
            visit(entry);
}

int StringMap::AddEntry(const std::wstring& name, bool intrinsic, bool hidden, bool editable)
{
    if (name.empty())
        return -1;
    const auto& byName = entries_.get<ByName>();
    // A known name gives back its present index, and the flags passed in are ignored.
    if (auto existing = byName.find(name); existing != byName.end())
        return existing->index;
    const auto& byIndex = entries_.get<ByIndex>();
    // The new index is one above the largest, so gaps are not filled: after 1, 2 and 7 comes 8. An
    // empty map starts at 1. If the entry with the largest index is removed, its index is given
    // out again.
    const int largest = byIndex.empty() ? 0 : byIndex.rbegin()->index;
    // Adding one to the largest int would overflow, so the map refuses instead.
    if (largest == std::numeric_limits<int>::max())
        return -1;
    entries_.insert(Entry{name, largest + 1, FlagsOf(intrinsic, hidden, editable), false});
    return largest + 1;
}

bool StringMap::AddEntry(const std::wstring& name, int index, bool intrinsic, bool hidden, bool editable)
{
    if (name.empty() || index < 0)
        return false;
    const auto& byIndex = entries_.get<ByIndex>();
    // An index held by another name is refused, while the same name may be given its own index
    // again. Index 0 is allowed here, though the overload above never assigns it.
    if (auto holder = byIndex.find(index); holder != byIndex.end() && holder->name != name)
        return false;
    const std::uint32_t flags = FlagsOf(intrinsic, hidden, editable);
    auto& byName = entries_.get<ByName>();
    auto existing = byName.find(name);
    if (existing == byName.end())
        return entries_.insert(Entry{name, index, flags, false}).second;
    // A known name moves to the new index with the new flags and keeps its listed mark. A clash
    // inside modify() would remove the entry, which the check on the index above prevents.
    return byName.modify(existing, [&](Entry& entry) {
        entry.index = index;
        entry.flags = flags;
    });
}

int StringMap::FindEntry(const std::wstring& name, std::uint32_t required, std::uint32_t excluded) const
{
    const auto& byName = entries_.get<ByName>();
    auto entry = byName.find(name);
    // The result -1 means either an unknown name or an entry whose flags do not match.
    return entry != byName.end() && entry->Matches(required, excluded) ? entry->index : -1;
}

bool StringMap::RemoveEntry(const std::wstring& name)
{
    return entries_.get<ByName>().erase(name) != 0;
}

void StringMap::RemoveAllEntries(bool)
{
    entries_.clear();
}

bool StringMap::RenameEntry(const std::wstring& oldName, const std::wstring& newName, bool replace)
{
    auto& byName = entries_.get<ByName>();
    auto entry = byName.find(oldName);
    if (entry == byName.end() || newName.empty())
        return false;
    // Must come before the search for a holder: with replace set, the entry would otherwise find
    // itself as the holder and be erased.
    if (oldName == newName)
        return true;
    if (auto holder = byName.find(newName); holder != byName.end()) {
        if (!replace)
            return false;
        // The holder goes first so that the new name is free when modify() runs. Erasing it leaves
        // the iterator to the renamed entry valid, and that entry keeps its own index and flags.
        byName.erase(holder);
    }
    return byName.modify(entry, [&](Entry& renamed) { renamed.name = newName; });
}

void StringMap::SetEntryToBeListed(const std::wstring& name, bool listed)
{
    auto& byName = entries_.get<ByName>();
    // An unknown name is passed over without any report.
    if (auto entry = byName.find(name); entry != byName.end())
        byName.modify(entry, [&](Entry& marked) { marked.listed = listed; });
}

bool StringMap::GetEntryName(int index, std::wstring& name) const
{
    const auto& byIndex = entries_.get<ByIndex>();
    auto entry = byIndex.find(index);
    if (entry == byIndex.end())
        return false;
    // Written only when the index is found; otherwise the caller's string keeps its content.
    name = entry->name;
    return true;
}

bool StringMap::IsEntryToBeListed(int index) const
{
    const auto& byIndex = entries_.get<ByIndex>();
    auto entry = byIndex.find(index);
    return entry != byIndex.end() && entry->listed;
}

bool StringMap::HasEntries(std::uint32_t required, std::uint32_t excluded) const
{
    // Order does not matter for a yes or no answer, so this walks the container directly and stops
    // at the first match.
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& entry) { return entry.Matches(required, excluded); });
}

bool StringMap::HasEntriesToBeListed(std::uint32_t required, std::uint32_t excluded) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& entry) { return entry.listed && entry.Matches(required, excluded); });
}

void StringMap::GetEntries(std::vector<std::pair<int, std::wstring>>& entries, std::uint32_t required,
                           std::uint32_t excluded) const
{
    // Results are added after what the vector already holds; it is not cleared first.
    ForEachMatch(required, excluded, [&](const Entry& entry) { entries.emplace_back(entry.index, entry.name); });
}

void StringMap::GetEntries(std::vector<std::wstring>& names, std::uint32_t required, std::uint32_t excluded) const
{
    ForEachMatch(required, excluded, [&](const Entry& entry) { names.push_back(entry.name); });
}

void StringMap::GetEntries(std::vector<std::string>& names, std::uint32_t required, std::uint32_t excluded) const
{
    ForEachMatch(required, excluded, [&](const Entry& entry) { names.push_back(Common::ToSString(entry.name)); });
}

void StringMap::Write(std::wostream& stream) const
{
    // One line per entry in index order, so equal content gives equal output whatever the order of
    // insertion. The name comes last, so a tab inside it does not shift the three numbers before
    // it.
    for (const Entry& entry : entries_.get<ByIndex>())
        stream << entry.index << L'\t' << entry.flags << L'\t' << (entry.listed ? 1 : 0) << L'\t' << entry.name << L'\n';
}

} // namespace DataStorage
