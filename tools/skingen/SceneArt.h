#pragma once

#include <QImage>

// The backgrounds of every window: the table in its room, the lobbies and
// the dialogs, all from the same panels and colours.
namespace SkinGen::SceneArt {

QImage Table();
QImage SeatLayout(int seatCount); // the empty seats, over the table
QImage FeltLogo();
QImage Lobby();
QImage TournamentLobby();
QImage Cashier();
QImage About();
QImage MessageBox();
QImage Login();
QImage Nothing(); // one transparent pixel, for image points that show nothing

} // namespace SkinGen::SceneArt
