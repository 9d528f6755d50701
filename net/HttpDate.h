#pragma once

#include <ctime>
#include <string>

// The HTTP date of a time, as If-Modified-Since carries it:
// "Sun, 06 Nov 1994 08:49:37 GMT". English names whatever the locale; safe
// to call from any number of threads at once.
std::string FormatHttpDate(std::time_t time);
