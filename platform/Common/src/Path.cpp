/*
 * Joins path texts with '/', adding a separator only where it is needed: "a" and "a/" both give
 * "a/b" when "b" is added.
 */
#include <Common/Path.h>

namespace Common {

Path::Path(const std::wstring& folder, const std::wstring& name) : text_(folder)
{
    // Without this test an empty name would turn "a" into "a/".
    if (!name.empty())
        Append(name, true);
}

Path& Path::Append(const std::wstring& text, bool asComponent)
{
    if (asComponent && !text_.empty() && text_.back() != L'/')
        text_ += L'/';
    text_ += text;
    return *this;
}

bool Path::IsAbsolute() const
{
    return !text_.empty() && text_.front() == L'/';
}

URI URIFromPath(const Path& path, const std::wstring& scheme)
{
    return URI(scheme, path.AsString());
}

} // namespace Common
