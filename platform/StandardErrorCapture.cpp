/*
 * Points descriptor 2 at an unnamed temporary file. On finish it restores the saved descriptor and
 * reads the file back. The destructor calls finish, and both fields at -1 mean there is nothing to
 * undo.
 */
#include "platform/StandardErrorCapture.h"

#include <cstdio>
#include <unistd.h>

namespace platform {
namespace {

constexpr int standardError = 2;

// An unnamed file that goes with its last descriptor.
int anonymousFile()
{
    std::FILE* file = std::tmpfile();
    if (!file)
        return -1;
    // The duplicate keeps the file open after fclose releases the stdio stream.
    const int descriptor = ::dup(fileno(file));
    std::fclose(file);
    return descriptor;
}

}

StandardErrorCapture::StandardErrorCapture()
{
    captureFile = anonymousFile();
    if (captureFile < 0)
        return;
    // Flushed first so that text already buffered for stderr still reaches the real standard
    // error.
    std::fflush(stderr);
    savedError = ::dup(standardError);
    if (savedError < 0 || ::dup2(captureFile, standardError) < 0) {
        if (savedError >= 0)
            ::close(savedError);
        ::close(captureFile);
        savedError = -1;
        captureFile = -1;
    }
}

StandardErrorCapture::~StandardErrorCapture()
{
    finish();
}

std::string StandardErrorCapture::finish()
{
    if (captureFile < 0)
        return "";
    std::fflush(stderr);
    ::dup2(savedError, standardError);
    ::close(savedError);
    std::string text;
    char buffer[4096];
    ::lseek(captureFile, 0, SEEK_SET);
    for (ssize_t got; (got = ::read(captureFile, buffer, sizeof(buffer))) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(captureFile);
    savedError = -1;
    captureFile = -1;
    return text;
}

}
