#pragma once
// What the readers of the native form share.

#include <Quorin/NativeArchive.h>

#include <string>

namespace Quorin {

// Refuses the form being read, as every reader of it does.
[[noreturn]] inline void Refuse(CArchiveException::Cause cause) { throw CArchiveException(cause); }

// A text of the archive with every byte it holds, NUL bytes too.
inline std::string ReadText(CompressionArchive& archive)
{
    CStringA text;
    archive >> text;
    return std::string(text.GetString(), std::size_t(text.GetLength()));
}

} // namespace Quorin
