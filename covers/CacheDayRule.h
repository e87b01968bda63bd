#pragma once

#include <ctime>
#include <filesystem>

// How long a cached cover lives: until the same minute of the next day, by
// the local calendar and clock (seconds ignored). A cover dated in the
// future, or more than a day back, is stale.
bool isStaleByDayRule(const std::tm& written, const std::tm& now);

std::tm localTimeOf(std::filesystem::file_time_type time);
std::tm localTimeNow();
