#pragma once

#include <string>

// One value of a wire enumeration as the user and the record dumps see it.
struct CTextConverterItem {
    int code = 0;
    std::string key;    // dotted, lower case, unique within its converter
    std::string text;   // display text
    std::string format; // Boost.Format pattern with the one placeholder "%1%"
};
