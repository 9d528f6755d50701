#pragma once

#include "clients/common/dialogs/ChipImageRef.h"

#include <QRect>

class CGraphicImage;

// One picture moving across the table: a card back or the dealer button
// (image), or a chip stack (chipImage, shared with the stack it came from).
struct CAnimationSprite {
    bool done = false;
    bool drawn = false;
    int startX = 0, startY = 0;
    int x = 0, y = 0;
    int previousX = 0, previousY = 0;
    int targetX = 0, targetY = 0;
    bool chipStack = false;
    const CGraphicImage* image = nullptr; // not owned
    CChipImageRef chipImage;

    int Width() const;
    int Height() const;
    QRect CurrentRect() const { return {x, y, Width(), Height()}; }
    QRect PreviousRect() const { return {previousX, previousY, Width(), Height()}; }
    // One step of a move that takes the same number of steps whatever its
    // length: each step is the whole distance divided by speed.
    void Step(double speed);
    void Place(int fromX, int fromY, int toX, int toY);
};
