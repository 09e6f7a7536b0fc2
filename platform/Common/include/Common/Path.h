#pragma once
// A file-system path held as wide text, built from components.
//
// Stand-in decisions: components are separated by '/'; a path is absolute
// when it starts with '/'. Nothing is normalised or looked up on disk.

#include <Common/URI.h>

#include <string>

namespace Common {

class Path {
public:
    // The path of name inside folder; an empty name gives the folder itself.
    Path(const std::wstring& folder, const std::wstring& name);

    // Adds text to the path: as a component of its own when asComponent is
    // true (with a separator unless the path is empty or already ends in
    // one), or appended to the last component as it stands when false.
    Path& Append(const std::wstring& text, bool asComponent);

    bool IsAbsolute() const;
    const std::wstring& AsString() const { return text_; }

private:
    std::wstring text_;
};

// The URI of the path under the scheme, such as "file".
URI URIFromPath(const Path& path, const std::wstring& scheme);

} // namespace Common
