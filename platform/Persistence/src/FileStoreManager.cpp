/*
 * Answers whether a file URI names a regular file, counting each question.
 */
#include <Persistence/FileStoreManager.h>

#include <Common/Strings.h>

#include <filesystem>
#include <system_error>

namespace Persistence {

FileStoreManager& FileStoreManager::Instance()
{
    static FileStoreManager instance;
    return instance;
}

bool FileStoreManager::Exists(const Common::URI& uri)
{
    // Counted before the checks, so a refused URI counts too.
    ++queries_;
    if (uri.GetScheme() != L"file" || uri.GetPath().empty())
        return false;
    std::error_code error;
    // With the error code, a failed lookup gives false instead of throwing.
    return std::filesystem::is_regular_file(Common::ToSString(uri.GetPath()), error);
}

} // namespace Persistence
