/*
 * Decides whether a cached cover has outlived its day by comparing broken-down local times field
 * by field. A file's time is first carried from the file clock to the system clock, then turned
 * into local time. isStaleByDayRule checks the calendar date, then the weekday, then the minute of
 * the day.
 */
#include "covers/CacheDayRule.h"

#include <chrono>

namespace fs = std::filesystem;

namespace {

std::tm localTime(std::time_t time)
{
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

bool sameDay(const std::tm& a, const std::tm& b)
{
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday;
}

bool dayOfWeekFollows(const std::tm& earlier, const std::tm& later)
{
    // Sunday is 0 and Saturday 6, so Saturday followed by Sunday wraps round.
    return later.tm_wday == earlier.tm_wday + 1 || (later.tm_wday == 0 && earlier.tm_wday == 6);
}

bool monthFollows(const std::tm& earlier, const std::tm& later)
{
    return (later.tm_year == earlier.tm_year && later.tm_mon == earlier.tm_mon + 1)
        || (later.tm_year == earlier.tm_year + 1 && later.tm_mon == 0 && earlier.tm_mon == 11);
}

// The day after by the calendar fields alone: the next day of the month,
// or the first of the next month after a day from the 28th on.
bool dateFollows(const std::tm& earlier, const std::tm& later)
{
    const bool nextInMonth = later.tm_year == earlier.tm_year && later.tm_mon == earlier.tm_mon
        && later.tm_mday == earlier.tm_mday + 1;
    // Month lengths are not looked up: any day from the 28th may precede a 1st here, and the
    // weekday test beside it in isStaleByDayRule must pass as well.
    const bool firstOfNextMonth = later.tm_mday == 1 && monthFollows(earlier, later) && earlier.tm_mday >= 28;
    return nextInMonth || firstOfNextMonth;
}

int minuteOfDay(const std::tm& time)
{
    return time.tm_hour * 60 + time.tm_min;
}

}

bool isStaleByDayRule(const std::tm& written, const std::tm& now)
{
    if (sameDay(written, now))
        return false;
    const bool writtenYesterday = dayOfWeekFollows(written, now) && dateFollows(written, now);
    // A date that is not yesterday, earlier or later, is stale. Written yesterday at 20:15 (1215),
    // the cover is still fresh now at 20:14 (1214) and stale from 20:15.
    return !writtenYesterday || minuteOfDay(now) >= minuteOfDay(written);
}

std::tm localTimeOf(fs::file_time_type time)
{
    // The file clock's epoch is unspecified, so only its distance from its own now is carried
    // over. For example, a file written 90 s ago gives -90 s, added to the system clock's now.
    const auto sinceNow = time - fs::file_time_type::clock::now();
    return localTime(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()
        + std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceNow)));
}

std::tm localTimeNow()
{
    return localTime(std::time(nullptr));
}
