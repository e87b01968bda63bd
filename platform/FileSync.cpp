#include "platform/FileSync.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

bool flush(const std::filesystem::path& path, int openFlags, std::string* error)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | openFlags);
    int result = descriptor;
    if (descriptor >= 0) {
        do {
            result = ::fsync(descriptor);
        } while (result != 0 && errno == EINTR);
    }
    const int reason = errno;
    if (descriptor >= 0)
        ::close(descriptor);
    if (result == 0)
        return true;
    if (error)
        *error = "cannot flush " + path.string() + ": " + std::strerror(reason);
    return false;
}

}

bool flushFileToDisk(const std::filesystem::path& file, std::string* error)
{
    return flush(file, 0, error);
}

bool flushFolderToDisk(const std::filesystem::path& folder, std::string* error)
{
    return flush(folder, O_DIRECTORY, error);
}

}
