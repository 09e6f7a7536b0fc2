/*
 * Keeps one process-wide map from domains to tables of texts, guarded by a mutex. The first use of
 * the loader creates it and adds the framework's tables; a StaticStringTable adds its entries when
 * built and removes its domain when destroyed. Lookups pick the table by the high half of the
 * identifier, then search it for the whole identifier, and treat a missing table or entry as empty
 * text.
 */
#include <Common/StringLoader.h>
#include <Common/Strings.h>

#include <boost/algorithm/string/predicate.hpp>

namespace Common {
namespace {

// The framework's names of intrinsic properties and object types.
const StringTableEntry FrameworkStrings[] = {
    {0x1100002, L"Selected"},
    {0x1100003, L"Visible"},
    {0x1100004, L"Molecule"},
    {0x1100005, L"Conformation"},
    {0x110000A, L"Name"},
    {0x110000B, L"Number of Atoms"},
    {0x110000C, L"Molecular Composition"},
    {0x110000D, L"Molecular Formula"},
    {0x110000E, L"Molecular Volume"},
    {0x110000F, L"Molecular Weight"},
    {0x1100010, L"Exact Mol. Weight"},
    {0x1100015, L"Structure"},
    {0x1100016, L"Index"},
    {0x1100017, L"Tagged"},
    {0x1100018, L"Color"},
    {0x1100019, L"Visibility Locked"},
    {0x110001D, L"Net Formal Charge"},
    {0x110001E, L"Net Partial Charge"},
    {0x110001F, L"Active"},
};
const StringTableEntry FrameworkObjectStrings[] = {
    {0x1110000, L"Name"},
};

} // namespace

StringLoader& StringLoader::Instance()
{
    // Leaked on purpose: it must outlive the exit-time destructors of modules.
    static StringLoader* loader = [] {
        auto* created = new StringLoader;
        // Called on the new object directly, as going through Instance() here would re-enter the
        // initialisation still under way.
        created->AddTable(0x110, FrameworkStrings, std::size(FrameworkStrings));
        created->AddTable(0x111, FrameworkObjectStrings, std::size(FrameworkObjectStrings));
        return created;
    }();
    return *loader;
}

std::wstring StringLoader::GetString(std::uint32_t id) const
{
    std::lock_guard<std::mutex> guard(mutex_);
    // For 0x110000A the shift gives domain 0x110; the inner map is keyed by the whole identifier,
    // not by its low half.
    auto table = tables_.find(std::uint16_t(id >> 16));
    if (table == tables_.end())
        return {};
    auto entry = table->second.find(id);
    return entry == table->second.end() ? std::wstring() : entry->second;
}

void StringLoader::AddTable(std::uint16_t domain, const StringTableEntry* entries, std::size_t count)
{
    std::lock_guard<std::mutex> guard(mutex_);
    // A domain that already has a table is extended, and an identifier given again takes the later
    // text.
    auto& table = tables_[domain];
    for (std::size_t i = 0; i < count; ++i)
        table[entries[i].id] = entries[i].text;
}

void StringLoader::RemoveTable(std::uint16_t domain)
{
    std::lock_guard<std::mutex> guard(mutex_);
    // Drops every entry of the domain, whichever call added it; an absent domain is no error.
    tables_.erase(domain);
}

StaticStringTable::StaticStringTable(std::uint16_t domain, const StringTableEntry* entries, std::size_t count)
    : domain_(domain)
{
    StringLoader::Instance().AddTable(domain, entries, count);
}

StaticStringTable::~StaticStringTable()
{
    StringLoader::Instance().RemoveTable(domain_);
}

int StringLoader::Compare(std::uint32_t id, const std::wstring& text, bool caseSensitive) const
{
    // Stands in for the text of an unknown identifier, which therefore compares equal to an empty
    // text.
    static const std::wstring none;
    std::lock_guard<std::mutex> guard(mutex_);
    const auto table = tables_.find(std::uint16_t(id >> 16));
    // Without a table this is only a default-built iterator; the next line tests the table first,
    // so it is never compared or followed.
    const auto entry = table == tables_.end() ? decltype(table->second.end())() : table->second.find(id);
    // Both choices are const lvalues, so this binds without a copy; the lock must be held until
    // the return to keep the table's text alive.
    const auto& known = table == tables_.end() || entry == table->second.end() ? none : entry->second;
    // The sign is that of the stored text against the argument: below 0 when the stored text sorts
    // first.
    if (caseSensitive)
        return known.compare(text);
    // Texts of different lengths never match: most comparisons end here,
    // before the locale's case folding.
    if (known.size() != text.size() || !boost::algorithm::iequals(known, text))
        return known < text ? -1 : 1;
    return 0;
}

int CompareStrings(std::uint32_t id, const std::wstring& text, bool caseSensitive)
{
    return StringLoader::Instance().Compare(id, text, caseSensitive);
}

std::string SStringFromId(std::uint32_t id)
{
    return ToSString(StringLoader::Instance().GetString(id));
}

} // namespace Common
