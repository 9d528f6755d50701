/*
 * Keeps two fixed lists of names and turns a list of lines into the text of a file. Each accessor
 * builds its vector on the first call and then hands out the same one by constant reference, so
 * callers can hold it but not change it. ListFile keeps the order it is given and depends on
 * neither list.
 */
#include "tools/skingen/TextLists.h"

namespace SkinGen {

const std::vector<std::string>& Countries() {
    // Being a local static, the vector lives until the program ends, which keeps the returned
    // reference valid. The names run alphabetically. "United States" must keep this exact
    // spelling, as the skin test looks for that line.
    static const std::vector<std::string> countries{
        "Argentina",   "Australia",    "Austria",        "Belgium",        "Brazil",
        "Bulgaria",    "Canada",       "Chile",          "China",          "Colombia",
        "Croatia",     "Cyprus",       "Czech Republic", "Denmark",        "Estonia",
        "Finland",     "France",       "Germany",        "Greece",         "Hungary",
        "Iceland",     "India",        "Ireland",        "Israel",         "Italy",
        "Japan",       "Latvia",       "Lithuania",      "Luxembourg",     "Malta",
        "Mexico",      "Netherlands",  "New Zealand",    "Norway",         "Peru",
        "Poland",      "Portugal",     "Romania",        "Singapore",      "Slovakia",
        "Slovenia",    "South Africa", "South Korea",    "Spain",          "Sweden",
        "Switzerland", "Turkey",       "Ukraine",        "United Kingdom", "United States",
        "Uruguay"};
    return countries;
}

const std::vector<std::string>& States() {
    // The fifty states and the District of Columbia make 51 entries.
    static const std::vector<std::string> states{
        "Alabama",        "Alaska",         "Arizona",
        "Arkansas",       "California",     "Colorado",
        "Connecticut",    "Delaware",       "District of Columbia",
        "Florida",        "Georgia",        "Hawaii",
        "Idaho",          "Illinois",       "Indiana",
        "Iowa",           "Kansas",         "Kentucky",
        "Louisiana",      "Maine",          "Maryland",
        "Massachusetts",  "Michigan",       "Minnesota",
        "Mississippi",    "Missouri",       "Montana",
        "Nebraska",       "Nevada",         "New Hampshire",
        "New Jersey",     "New Mexico",     "New York",
        "North Carolina", "North Dakota",   "Ohio",
        "Oklahoma",       "Oregon",         "Pennsylvania",
        "Rhode Island",   "South Carolina", "South Dakota",
        "Tennessee",      "Texas",          "Utah",
        "Vermont",        "Virginia",       "Washington",
        "West Virginia",  "Wisconsin",      "Wyoming"};
    return states;
}

// The lines "Iowa" and "Ohio" give "Iowa\r\nOhio\r\n", and an empty vector gives an empty text.
std::string ListFile(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

} // namespace SkinGen
