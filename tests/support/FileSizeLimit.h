#pragma once

#include <sys/resource.h>

// Lets no file of this process grow past the given size while it lives (as
// a full disk would), with the signal for it ignored so the write fails
// instead ("File too large").
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};
