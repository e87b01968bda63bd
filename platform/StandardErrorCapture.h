#pragma once

#include <string>

namespace platform {

// Takes what the process writes to its standard error (file descriptor 2,
// whoever writes it: a library's own messages included) from construction
// until `finish`, which gives the standard error back and returns the text.
// Where no capture can be set up, the writes go to the standard error as
// before and the text is empty.
class StandardErrorCapture {
public:
    StandardErrorCapture();
    ~StandardErrorCapture();
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    std::string finish();

private:
    int savedError = -1;
    int captureFile = -1;
};

}
