/*
 * Builds the names of the skin's picture and sound files from sizes, states and numbers, without
 * touching the disk, so that a naming pattern is written in one place.
 */
#include "tools/skingen/SkinFiles.h"

#include "tools/skingen/CardArt.h"

#include <cctype>

namespace SkinGen::SkinFiles {

namespace {

// An empty state means no suffix; null is not allowed, as the first character is read.
std::string Suffix(const char* state) {
    return *state ? std::string("_") + state : std::string();
}

} // namespace

std::string ButtonImage(QSize size, const char* state) {
    return "button_" + std::to_string(size.width()) + "x" + std::to_string(size.height()) +
           Suffix(state) + ".png";
}

std::string ActionImage(const char* state) {
    return "action" + Suffix(state) + ".png";
}

std::string AvatarFolder(bool female) {
    return female ? "female" : "male";
}

std::string AvatarImage(int number) {
    return std::to_string(number) + ".png";
}

std::string SeatLayoutImage(int seatCount) {
    return "seats" + std::to_string(seatCount) + ".png";
}

std::string CardImage(int rank, int suit) {
    // Indexed by suit, which must be 0 to 3; suit 2 gives 'h'.
    static const char suits[] = {'c', 'd', 'h', 's'};
    std::string rankText = CardArt::RankText(rank);
    for (auto& c : rankText)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return rankText + suits[suit] + ".png";
}

std::string SoundFile(const std::string& type) {
    return type + ".wav";
}

} // namespace SkinGen::SkinFiles
