#pragma once

#include <QByteArray>
#include <QImage>
#include <vector>

namespace SkinGen {

// An icon file holding one 32-bit picture (with its AND mask) per size, in
// the classic bitmap form every icon reader understands.
QByteArray EncodeIco(const std::vector<QImage>& images);

} // namespace SkinGen
