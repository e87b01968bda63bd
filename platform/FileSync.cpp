/*
 * POSIX helpers for saving a file so that it survives a power cut. writeFile writes the content
 * and retries after EINTR and short writes. The flush helpers open the path read-only and fsync
 * it. temporaryFileFor derives a name for each process beside the target. Failures return false,
 * with a message built from the step, the path and strerror.
 */
#include "platform/FileSync.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

bool failed(std::string* error, const char* what, const std::filesystem::path& path, int reason)
{
    // error may be null; the message is built only when a string is given.
    if (error)
        *error = what + path.string() + ": " + std::strerror(reason);
    return false;
}

bool flush(const std::filesystem::path& path, int openFlags, std::string* error)
{
    // With O_DIRECTORY a folder is opened so fsync flushes its entries; a failed open leaves
    // result negative.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | openFlags);
    int result = descriptor;
    if (descriptor >= 0) {
        do {
            result = ::fsync(descriptor);
        } while (result != 0 && errno == EINTR);
    }
    // errno is saved before close can overwrite it.
    const int reason = errno;
    if (descriptor >= 0)
        ::close(descriptor);
    return result == 0 || failed(error, "cannot flush ", path, reason);
}

}

bool writeFile(const std::filesystem::path& file, std::string_view content, std::string* error)
{
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return failed(error, "cannot create ", file, errno);
    std::size_t written = 0;
    while (written < content.size()) {
        // write may take fewer bytes than asked; the loop goes on from where it stopped.
        const ssize_t result = ::write(descriptor, content.data() + written, content.size() - written);
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0) {
            // A zero return sets no errno, so EIO is reported instead.
            const int reason = result < 0 ? errno : EIO;
            ::close(descriptor);
            ::unlink(file.c_str());
            return failed(error, "cannot write ", file, reason);
        }
        written += static_cast<std::size_t>(result);
    }
    // Some file systems report a write that did not reach the disk only here.
    if (::close(descriptor) != 0) {
        const int reason = errno;
        ::unlink(file.c_str());
        return failed(error, "cannot write ", file, reason);
    }
    return true;
}

bool flushFileToDisk(const std::filesystem::path& file, std::string* error)
{
    return flush(file, 0, error);
}

bool flushFolderToDisk(const std::filesystem::path& folder, std::string* error)
{
    return flush(folder, O_DIRECTORY, error);
}

std::filesystem::path temporaryFileFor(const std::filesystem::path& target)
{
    // Example: saves/profiles.sav written by process 4242 becomes saves/profiles.sav.4242.tmp.
    return target.string() + "." + std::to_string(::getpid()) + ".tmp";
}

}
