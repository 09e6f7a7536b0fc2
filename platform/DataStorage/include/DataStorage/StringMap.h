#pragma once
// Named entries, each with an index, three flags and a mark that it is to be
// listed. Selections take a pair of flag sets: an entry matches when it has
// every required flag and none of the excluded ones.
//
// Stand-in decisions:
// - Names and indices are both unique; entries come out in index order.
// - AddEntry without an index gives 1 + the largest index in use (1 when the
//   map is empty); for a name that exists it keeps the entry as it is and
//   answers its index.
// - AddEntry with an index sets the index and flags of the name, keeping its
//   listing mark; it is refused when another name holds the index, so that
//   two names never share one index, and for a negative index, since -1 is
//   every lookup's answer for "no entry".
// - An empty name is refused by every operation that adds or renames.
// - GetEntries appends to the caller's vector.
// - RemoveAllEntries's flag is the framework's; this map removes every entry
//   either way.
// - Write puts one line per entry, in index order: the index, the flag bits,
//   1 or 0 for the listing mark and the name, separated by tabs.

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace DataStorage {

class StringMap {
public:
    enum Flag : std::uint32_t { Intrinsic = 1, Hidden = 2, Editable = 4 };

    // The new or existing index of name; -1 when refused.
    int AddEntry(const std::wstring& name, bool intrinsic, bool hidden, bool editable);
    bool AddEntry(const std::wstring& name, int index, bool intrinsic, bool hidden, bool editable);
    // The index of name when its entry matches the selection, otherwise -1.
    int FindEntry(const std::wstring& name, std::uint32_t required, std::uint32_t excluded) const;
    bool RemoveEntry(const std::wstring& name);
    void RemoveAllEntries(bool);
    // Keeps the entry's index, flags and mark. An entry that holds newName
    // already is removed when replace is set; otherwise the rename is refused.
    bool RenameEntry(const std::wstring& oldName, const std::wstring& newName, bool replace);
    // No effect for an unknown name.
    void SetEntryToBeListed(const std::wstring& name, bool listed);

    bool GetEntryName(int index, std::wstring& name) const;
    bool IsEntryToBeListed(int index) const;

    bool HasEntries(std::uint32_t required, std::uint32_t excluded) const;
    bool HasEntriesToBeListed(std::uint32_t required, std::uint32_t excluded) const;
    void GetEntries(std::vector<std::pair<int, std::wstring>>& entries, std::uint32_t required, std::uint32_t excluded) const;
    void GetEntries(std::vector<std::wstring>& names, std::uint32_t required, std::uint32_t excluded) const;
    void GetEntries(std::vector<std::string>& names, std::uint32_t required, std::uint32_t excluded) const;

    void Write(std::wostream& stream) const;

private:
    struct Entry {
        std::wstring name;
        int index;
        std::uint32_t flags;
        bool listed;

        bool Matches(std::uint32_t required, std::uint32_t excluded) const
        {
            return (flags & required) == required && (flags & excluded) == 0;
        }
    };
    struct ByName {};
    struct ByIndex {};
    using Entries = boost::multi_index_container<
        Entry,
        boost::multi_index::indexed_by<
            boost::multi_index::ordered_unique<boost::multi_index::tag<ByName>,
                                               boost::multi_index::member<Entry, std::wstring, &Entry::name>>,
            boost::multi_index::ordered_unique<boost::multi_index::tag<ByIndex>,
                                               boost::multi_index::member<Entry, int, &Entry::index>>>>;

    // The entries that match the selection, in index order.
    template <class Visit>
    void ForEachMatch(std::uint32_t required, std::uint32_t excluded, Visit visit) const;

    Entries entries_;
};

} // namespace DataStorage
