/*
 * Encodes small PNG files with libpng into a temporary folder that lives as long as the fixture
 * object. Whole pictures go through Write, which feeds the rows to libpng by way of the RAII
 * struct CWriter, and WriteFilled builds the samples for it. The damaged variants take a finished
 * file, read its bytes back and rewrite them altered, so they rely on the writer having closed the
 * file by the time Write returns.
 */
#include "PngFixtures.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <png.h>
#include <stdexcept>

namespace {

struct CWriter {
    explicit CWriter(const std::string& path) : file(std::fopen(path.c_str(), "wb")) {
        // Nothing is held yet at this throw, and the destructor does not run for an object whose
        // constructor throws.
        if (!file)
            throw std::runtime_error("cannot write " + path);
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        info = png_create_info_struct(png);
        png_init_io(png, file);
    }
    ~CWriter() {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
    }
    std::FILE* file;
    png_structp png;
    png_infop info;
};

int ColourType(CPngFixtures::Kind kind) {
    switch (kind) {
    case CPngFixtures::Kind::Grey:
        return PNG_COLOR_TYPE_GRAY;
    case CPngFixtures::Kind::GreyAlpha:
        return PNG_COLOR_TYPE_GRAY_ALPHA;
    case CPngFixtures::Kind::Rgb:
        return PNG_COLOR_TYPE_RGB;
    case CPngFixtures::Kind::Rgba:
        return PNG_COLOR_TYPE_RGBA;
    case CPngFixtures::Kind::Palette:
        return PNG_COLOR_TYPE_PALETTE;
    }
    return PNG_COLOR_TYPE_RGBA;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace

CPngFixtures::CPngFixtures() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skin-png-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs the writable buffer, and pattern
    // afterwards holds the folder's real name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_folder = pattern;
}

CPngFixtures::~CPngFixtures() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

std::string CPngFixtures::Write(const std::string& name, int width, int height, Kind kind,
                                const std::vector<std::uint8_t>& samples) const {
    const std::string path = PathOf(name);
    CWriter writer(path);
    png_set_IHDR(writer.png, writer.info, width, height, 8, ColourType(kind), PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Entry i is (i, i, 0), so index 7 decodes to red 7, green 7, blue 0. The palette has to be
    // set before png_write_info, which writes it out.
    if (kind == Kind::Palette) {
        png_color palette[256];
        for (int i = 0; i < 256; ++i)
            palette[i] = {static_cast<png_byte>(i), static_cast<png_byte>(i), 0};
        png_set_PLTE(writer.png, writer.info, palette, 256);
    }
    png_write_info(writer.png, writer.info);
    // At 8 bits a sample is one byte: a 2 x 3 RGBA picture has 24 samples, 8 per row. height must
    // not be zero, and samples must hold whole rows.
    const std::size_t rowBytes = samples.size() / static_cast<std::size_t>(height);
    for (int y = 0; y < height; ++y)
        png_write_row(writer.png, samples.data() + rowBytes * static_cast<std::size_t>(y));
    png_write_end(writer.png, nullptr);
    return path;
}

std::string CPngFixtures::WriteFilled(const std::string& name, int width, int height,
                                      std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                      std::uint8_t a) const {
    std::vector<std::uint8_t> samples;
    for (int i = 0; i < width * height; ++i)
        samples.insert(samples.end(), {r, g, b, a});
    return Write(name, width, height, Kind::Rgba, samples);
}

std::string CPngFixtures::WriteCorrupt(const std::string& name) const {
    const std::string path = WriteFilled(name, 8, 8, 10, 20, 30, 255);
    std::string bytes = ReadAll(path);
    // The chunk name takes four bytes and the zlib header two, so + 6 hits the first byte of
    // compressed data. XOR with a nonzero value is sure to change it, and the chunk's CRC no
    // longer matches.
    const std::size_t data = bytes.find("IDAT") + 6;
    bytes[data] = static_cast<char>(bytes[data] ^ 0x5A);
    WriteAll(path, bytes);
    return path;
}

std::string CPngFixtures::WriteTruncated(const std::string& name) const {
    const std::string path = WriteFilled(name, 8, 8, 10, 20, 30, 255);
    const std::string bytes = ReadAll(path);
    // Four bytes of image data remain after the chunk name, fewer than the chunk's length field
    // announces; its CRC and the IEND chunk are gone.
    WriteAll(path, bytes.substr(0, bytes.find("IDAT") + 8));
    return path;
}

std::string CPngFixtures::WriteHeaderOnly(const std::string& name, int width, int height) const {
    const std::string path = PathOf(name);
    {
        CWriter writer(path);
        png_set_IHDR(writer.png, writer.info, width, height, 8, PNG_COLOR_TYPE_RGBA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(writer.png, writer.info);
    }
    return path;
}
