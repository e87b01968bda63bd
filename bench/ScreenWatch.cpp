// Watches a program on the X display from outside, the way a player sees
// it. Two commands:
//
//   vintra_screenwatch wait REFERENCE.ppm PID SINCE_NS
//     Waits (at most a minute) until the screen shows the reference picture
//     (pixels of opaque magenta in it are left out of the comparison) and
//     prints shown_ms=..., the milliseconds from SINCE_NS (nanoseconds of
//     the real-time clock, as `date +%s%N` gives them) until it did. Fails
//     when the program ends or the picture never shows.
//   vintra_screenwatch measure PID SECONDS
//     Over the seconds: the program's share of a core (all its threads),
//     the drawings that reached the screen (X damage reports: one per
//     present) and its peak memory; prints cpu_percent=... frames=...
//     peak_mib=... present=... , where present names how its frames reach
//     the screen: "opengl" when a Mesa driver is loaded, else "x11-shm" when
//     it shares memory with the X server, else "x11". Fails when the program
//     ends meanwhile.
//
// Either prints nothing on stdout when it fails, and exits non-zero.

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

bool isIgnored(const unsigned char* rgb)
{
    return rgb[0] == 0xFF && rgb[1] == 0x00 && rgb[2] == 0xFF;
}

// The share of the grid's samples where the two pictures are close,
// leaving out the reference's opaque magenta.
double closeShare(const Picture& screen, const Picture& picture)
{
    if (screen.rgb.size() != picture.rgb.size())
        return 0;
    int samples = 0;
    int matching = 0;
    for (int y = sampleStep / 2; y < picture.height; y += sampleStep) {
        for (int x = sampleStep / 2; x < picture.width; x += sampleStep) {
            const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x) * 3;
            if (isIgnored(&picture.rgb[at]))
                continue;
            const unsigned long pixel = (static_cast<unsigned long>(screen.rgb[at]) << 16)
                | (static_cast<unsigned long>(screen.rgb[at + 1]) << 8) | screen.rgb[at + 2];
            ++samples;
            if (close(pixel, &picture.rgb[at]))
                ++matching;
        }
    }
    return samples > 0 ? static_cast<double>(matching) / samples : 0;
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

bool isMesaDriver(const std::string& line)
{
    return line.find("_dri.so") != std::string::npos || line.find("libgallium") != std::string::npos;
}

// How the program's frames reach the screen, from what it has mapped.
std::string presentPath(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    bool sharedWithServer = false;
    while (std::getline(in, line)) {
        if (isMesaDriver(line))
            return "opengl";
        if (line.find("/SYSV") != std::string::npos)
            sharedWithServer = true;
    }
    return sharedWithServer ? "x11-shm" : "x11";
}

bool alive(pid_t pid)
{
    return kill(pid, 0) == 0;
}

Display* openDisplay()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        std::fprintf(stderr, "screenwatch: cannot open the X display\n");
    return display;
}

int waitForPicture(const char* referenceFile, pid_t pid, long long sinceNs)
{
    Picture reference;
    if (!readPpm(referenceFile, reference)) {
        std::fprintf(stderr, "screenwatch: cannot read %s\n", referenceFile);
        return 2;
    }
    Display* display = openDisplay();
    if (!display)
        return 2;
    const auto start = SteadyClock::now();
    bool shown = false;
    double share = 0;
    while (!shown && alive(pid) && secondsSince(start) < firstScreenTimeoutSeconds) {
        share = closeShare(grabScreen(display, reference.width, reference.height), reference);
        shown = share >= matchingShare;
    }
    XCloseDisplay(display);
    if (!shown) {
        std::fprintf(stderr, "screenwatch: %s never showed %s (at best %.0f %% alike)\n",
            alive(pid) ? "the screen" : "the program, which ended,", referenceFile, share * 100);
        return 1;
    }
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    std::printf("shown_ms=%.0f\n", static_cast<double>(now.count() - sinceNs) / 1e6);
    return 0;
}

int measure(pid_t pid, double seconds)
{
    Display* display = openDisplay();
    int damageEvent = 0;
    int damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "screenwatch: no X display with the DAMAGE extension\n");
        return 2;
    }
    if (!alive(pid)) {
        std::fprintf(stderr, "screenwatch: no program %d to measure\n", static_cast<int>(pid));
        return 1;
    }
    const double cpuBefore = cpuSeconds(pid);
    const auto measuring = SteadyClock::now();
    const int frames = countFrames(display, damageEvent, seconds);
    const double cpuShare = (cpuSeconds(pid) - cpuBefore) / secondsSince(measuring);
    const double peak = peakMib(pid);
    const std::string path = presentPath(pid);
    XCloseDisplay(display);
    if (!alive(pid) || peak <= 0) {
        std::fprintf(stderr, "screenwatch: the program ended while it was measured\n");
        return 1;
    }
    std::printf("cpu_percent=%.1f frames=%d peak_mib=%.1f present=%s\n", cpuShare * 100, frames, peak,
        path.c_str());
    return 0;
}

}

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "wait" && argc == 5)
        return waitForPicture(argv[2], static_cast<pid_t>(std::atoi(argv[3])), std::atoll(argv[4]));
    if (command == "measure" && argc == 4)
        return measure(static_cast<pid_t>(std::atoi(argv[2])), std::atof(argv[3]));
    std::fprintf(stderr, "usage: %s wait REFERENCE.ppm PID SINCE_NS | measure PID SECONDS\n", argv[0]);
    return 2;
}
