// Starts a program under the X display and watches it from outside, the
// way a player sees it: how long until the screen shows the reference
// picture (the first screen), then, over a given time at that screen, the
// program's share of a core (all its threads), how often the screen was
// drawn (X damage reports: one per present that reaches the screen) and its
// peak memory. Ends the program with SIGTERM afterwards.
//
// Usage: vintra_screenwatch reference.ppm seconds program [arguments...]
// Prints one line: first_screen_ms=... cpu_percent=... frames=... peak_mib=...

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int sampleStep = 16;
constexpr int channelTolerance = 40;
constexpr double matchingShare = 0.97;
constexpr double settleSeconds = 1.0;
constexpr double firstScreenTimeoutSeconds = 60.0;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

// A binary PPM (P6, 8 bits per channel), as ImageMagick writes it.
bool readPpm(const char* file, Picture& picture)
{
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic >> picture.width >> picture.height >> maximum;
    in.get();
    if (!in || magic != "P6" || maximum != 255 || picture.width <= 0 || picture.height <= 0)
        return false;
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    in.read(reinterpret_cast<char*>(picture.rgb.data()), static_cast<std::streamsize>(picture.rgb.size()));
    return static_cast<bool>(in);
}

bool close(unsigned long pixel, const unsigned char* expected)
{
    const int channels[3] = {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
        static_cast<int>(pixel & 0xFF)};
    for (int c = 0; c < 3; ++c) {
        if (std::abs(channels[c] - expected[c]) > channelTolerance)
            return false;
    }
    return true;
}

// The top-left of the screen, the size of the picture, as a picture.
Picture grabScreen(Display* display, int width, int height)
{
    Picture screen;
    XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
        static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return screen;
    screen.width = width;
    screen.height = height;
    screen.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    for (int y = sampleStep / 2; y < height; y += sampleStep) {
        for (int x = sampleStep / 2; x < width; x += sampleStep) {
            const unsigned long pixel = XGetPixel(image, x, y);
            unsigned char* rgb = &screen.rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            rgb[0] = static_cast<unsigned char>(pixel >> 16);
            rgb[1] = static_cast<unsigned char>(pixel >> 8);
            rgb[2] = static_cast<unsigned char>(pixel);
        }
    }
    XDestroyImage(image);
    return screen;
}

// The share of the grid's samples where the two pictures are close.
double closeShare(const Picture& screen, const Picture& picture)
{
    if (screen.rgb.size() != picture.rgb.size())
        return 0;
    int samples = 0;
    int matching = 0;
    for (int y = sampleStep / 2; y < picture.height; y += sampleStep) {
        for (int x = sampleStep / 2; x < picture.width; x += sampleStep) {
            const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x) * 3;
            const unsigned long pixel = (static_cast<unsigned long>(screen.rgb[at]) << 16)
                | (static_cast<unsigned long>(screen.rgb[at + 1]) << 8) | screen.rgb[at + 2];
            ++samples;
            if (close(pixel, &picture.rgb[at]))
                ++matching;
        }
    }
    return static_cast<double>(matching) / samples;
}

double secondsSince(SteadyClock::time_point start)
{
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// User and system time of every thread of the process, in seconds.
double cpuSeconds(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    // The fields after the command name, which is in parentheses.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0;
    unsigned long long stime = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14)
            utime = std::stoull(field);
        if (index == 15) {
            stime = std::stoull(field);
            break;
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double peakMib(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

bool running(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == 0;
}

// Damage reports on the whole screen over the time: each one is a drawing
// that reached the screen after the previous report was taken.
int countFrames(Display* display, int damageEvent, double seconds)
{
    Damage damage = XDamageCreate(display, DefaultRootWindow(display), XDamageReportNonEmpty);
    XSync(display, False);
    int frames = 0;
    const auto start = SteadyClock::now();
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (secondsSince(start) < seconds) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damageEvent + XDamageNotify) {
                ++frames;
                XDamageSubtract(display, damage, None, None);
            }
        }
        poll(&connection, 1, 10);
    }
    XDamageDestroy(display, damage);
    return frames;
}

}

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s reference.ppm seconds program [arguments...]\n", argv[0]);
        return 2;
    }
    Picture reference;
    if (!readPpm(argv[1], reference)) {
        std::fprintf(stderr, "screenwatch: cannot read %s\n", argv[1]);
        return 2;
    }
    const double seconds = std::atof(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0;
    int damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "screenwatch: no X display with the DAMAGE extension\n");
        return 2;
    }

    const auto start = SteadyClock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[3], argv + 3);
        std::perror("screenwatch: exec");
        _exit(127);
    }
    bool shown = false;
    while (!shown && running(pid) && secondsSince(start) < firstScreenTimeoutSeconds)
        shown = closeShare(grabScreen(display, reference.width, reference.height), reference) >= matchingShare;
    const double firstScreenMs = secondsSince(start) * 1000;
    if (!shown) {
        std::fprintf(stderr, "screenwatch: %s never showed the reference picture\n", argv[3]);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return 1;
    }

    usleep(static_cast<useconds_t>(settleSeconds * 1e6));
    const double cpuBefore = cpuSeconds(pid);
    const auto measuring = SteadyClock::now();
    const int frames = countFrames(display, damageEvent, seconds);
    const double cpuShare = (cpuSeconds(pid) - cpuBefore) / secondsSince(measuring);
    const double peak = peakMib(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    std::printf("first_screen_ms=%.0f cpu_percent=%.1f frames=%d peak_mib=%.1f\n", firstScreenMs, cpuShare * 100,
        frames, peak);
    return 0;
}
