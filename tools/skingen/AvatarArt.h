#pragma once

#include <QImage>

// The built-in player pictures: a head and shoulders on a coloured disc,
// different for each number, with a woman's and a man's look.
namespace SkinGen::AvatarArt {

inline constexpr int AvatarCount = 8;

QImage Avatar(int number, bool female); // number 0..AvatarCount-1
QImage NotAvailable();
QImage Loading();

} // namespace SkinGen::AvatarArt
