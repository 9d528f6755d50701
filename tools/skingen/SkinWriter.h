#pragma once

#include <QByteArray>
#include <QImage>
#include <set>
#include <string>

namespace SkinGen {

// Writes the skin's files below one folder and remembers their names.
class CSkinWriter {
public:
    explicit CSkinWriter(std::string root);

    // Opaque pictures are stored without alpha, the others with it.
    void Png(const std::string& path, const QImage& image);
    void Bytes(const std::string& path, const QByteArray& bytes);
    const std::set<std::string>& Files() const { return files_; }

private:
    std::string Prepare(const std::string& path);

    std::string root_;
    std::set<std::string> files_;
};

} // namespace SkinGen
