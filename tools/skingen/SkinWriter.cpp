/*
 * Stores pictures and raw bytes below the root. Both writing methods go through Prepare, which
 * creates missing folders and records the path, and both throw std::runtime_error on failure.
 */
#include "tools/skingen/SkinWriter.h"

#include <QFile>
#include <QImageWriter>
#include <filesystem>
#include <stdexcept>

namespace SkinGen {

CSkinWriter::CSkinWriter(std::string root) : root_(std::move(root)) {}

std::string CSkinWriter::Prepare(const std::string& path) {
    const std::filesystem::path full = std::filesystem::path(root_) / path;
    std::filesystem::create_directories(full.parent_path());
    // Recorded before the write, so a path stays listed even if writing it then throws.
    files_.insert(path);
    return full.string();
}

void CSkinWriter::Png(const std::string& path, const QImage& image) {
    // The image's format decides, not its pixels: a fully opaque picture in an alpha format keeps
    // its alpha.
    const bool opaque = !image.hasAlphaChannel();
    const QImage stored =
        image.convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    QImageWriter writer(QString::fromStdString(Prepare(path)), "png");
    writer.setQuality(0); // for PNG: the strongest compression
    if (!writer.write(stored))
        throw std::runtime_error("cannot write " + path + ": " +
                                 writer.errorString().toStdString());
}

void CSkinWriter::Bytes(const std::string& path, const QByteArray& bytes) {
    QFile file(QString::fromStdString(Prepare(path)));
    // A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path);
}

} // namespace SkinGen
