#pragma once
// Process-wide string tables, addressed by 32-bit string identifiers: a table
// domain in the high 16 bits, an index in the low 16 bits.
//
// Stand-in decision: the framework's own tables (domains 0x110 and 0x111) are
// registered by this library at load; an unknown identifier reads as empty.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace Common {

struct StringTableEntry {
    std::uint32_t id;
    const wchar_t* text;
};

class StringLoader {
public:
    static StringLoader& Instance();

    std::wstring GetString(std::uint32_t id) const;
    // CompareStrings of the text of id, without copying that text.
    int Compare(std::uint32_t id, const std::wstring& text, bool caseSensitive) const;
    void AddTable(std::uint16_t domain, const StringTableEntry* entries, std::size_t count);
    void RemoveTable(std::uint16_t domain);

private:
    mutable std::mutex mutex_;
    std::map<std::uint16_t, std::map<std::uint32_t, std::wstring>> tables_;
};

// Makes a table readable for as long as this object lives.
class StaticStringTable {
public:
    StaticStringTable(std::uint16_t domain, const StringTableEntry* entries, std::size_t count);
    ~StaticStringTable();
    StaticStringTable(const StaticStringTable&) = delete;
    StaticStringTable& operator=(const StaticStringTable&) = delete;

private:
    std::uint16_t domain_;
};

// 0 when text equals the text of id (case-insensitively unless caseSensitive).
int CompareStrings(std::uint32_t id, const std::wstring& text, bool caseSensitive);
std::string SStringFromId(std::uint32_t id);

} // namespace Common
