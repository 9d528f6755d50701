#pragma once

#include <QSize>
#include <string>

// The names of the skin's files, shared by the pictures and the two
// documents that point at them.
namespace SkinGen::SkinFiles {

inline constexpr const char* Images = "images";
inline constexpr const char* Icons = "icons";
inline constexpr const char* Sounds = "sounds";
inline constexpr const char* ActionSounds = "actions";
inline constexpr const char* Texts = "texts";

std::string ButtonImage(QSize size, const char* state); // state: "", "hot", "pressed", "disabled"
std::string ActionImage(const char* state);
std::string AvatarFolder(bool female);
std::string AvatarImage(int number); // number from 1
std::string SeatLayoutImage(int seatCount);
std::string CardImage(int rank, int suit);
std::string SoundFile(const std::string& type);

} // namespace SkinGen::SkinFiles
