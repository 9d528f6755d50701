// Feeds fuzzed PNG files to the reader, then cuts, regions and blends what it
// read: every input must end in a picture or in the reader's own exception,
// never in a crash or a read outside a buffer.
//
// libpng is not instrumented, so random bytes would seldom get past its
// signature and checksums. An odd first byte writes the rest as the file
// itself; an even one builds a file from it: the signature, a header from
// the next six bytes (a small size unless asked for a large one, one of the
// valid depth and colour pairs, interlacing), then chunks, each a kind byte,
// a 2-byte length and data, with correct checksums and compressed image data.
#include "skin/image/Image.h"
#include "skin/image/ImageStrip.h"
#include "skin/image/PngFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

namespace {

// One in-memory file, rewritten for every input.
struct CMemoryFile {
    CMemoryFile()
        : fd(memfd_create("fuzz_png", MFD_CLOEXEC)), path("/proc/self/fd/" + std::to_string(fd)) {}
    void Store(const std::string& bytes) const {
        if (ftruncate(fd, 0) != 0 ||
            pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
            __builtin_trap();
    }
    int fd;
    std::string path;
};

// The fuzzer's bytes, read from the front; zeros once they run out.
struct CInput {
    const std::uint8_t* data;
    std::size_t size;
    std::uint8_t Byte() {
        if (size == 0)
            return 0;
        --size;
        return *data++;
    }
    unsigned Word() { return Byte() | Byte() << 8; }
    std::string Take(std::size_t count) {
        count = std::min(count, size);
        std::string taken(reinterpret_cast<const char*>(data), count);
        data += count;
        size -= count;
        return taken;
    }
};

void AppendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>(value >> shift));
}

void AppendChunk(std::string& file, const std::string& type, const std::string& data) {
    AppendBigEndian(file, static_cast<std::uint32_t>(data.size()));
    const std::string body = type + data;
    file += body;
    AppendBigEndian(file,
                    static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                     static_cast<uInt>(body.size()))));
}

std::string Compressed(const std::string& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size,
             reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()));
    out.resize(size);
    return out;
}

std::string Header(CInput& in) {
    struct Format {
        std::uint8_t colourType, depth;
    };
    static const Format formats[] = {{0, 1}, {0, 2},  {0, 4},  {0, 8}, {0, 16},
                                     {2, 8}, {2, 16}, {3, 1},  {3, 2}, {3, 4},
                                     {3, 8}, {4, 8},  {4, 16}, {6, 8}, {6, 16}};
    const unsigned width = in.Word(), height = in.Word();
    const std::uint8_t shape = in.Byte(), format = in.Byte();
    // Mostly small pictures, so that many run each second; large on request.
    const bool large = shape & 0x80;
    std::string header;
    AppendBigEndian(header, large ? width * 2 : 1 + width % 48);
    AppendBigEndian(header, large ? height * 2 : 1 + height % 48);
    const Format& chosen = formats[format % std::size(formats)];
    header += {static_cast<char>(chosen.depth), static_cast<char>(chosen.colourType), 0, 0,
               static_cast<char>(shape & 1)};
    return header;
}

std::string Built(CInput in) {
    std::string file("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(file, "IHDR", Header(in));
    static const char* const types[] = {"IDAT", "IDAT", "PLTE", "tRNS", "IEND", "gAMA", "bKGD"};
    while (in.size > 0) {
        const std::uint8_t kind = in.Byte();
        const std::string data = in.Take(in.Word());
        if (kind == 0)
            AppendChunk(file, "IDAT", Compressed(data));
        else if (kind < std::size(types))
            AppendChunk(file, types[kind], data);
        else
            AppendChunk(file, data.substr(0, 4), data.size() > 4 ? data.substr(4) : "");
    }
    return file;
}

void Exercise(const std::string& path) {
    Controls::CImage image(true);
    image.LoadPng(path);
    (void)image.CreateRegion();
    Controls::CImage copy(true);
    copy.Create(image.GetWidth(), image.GetHeight());
    copy.BlendImage(image.GetWidth() / 2, -image.GetHeight() / 3, image);

    Controls::CImageStrip strip;
    strip.Load(path, 2, 3);
    (void)strip.CreateFrameRegion(2, 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CMemoryFile file;
    if (size == 0)
        return 0;
    const CInput rest{data + 1, size - 1};
    file.Store(data[0] & 1 ? std::string(reinterpret_cast<const char*>(rest.data), rest.size)
                           : Built(rest));
    try {
        Exercise(file.path);
    } catch (const std::runtime_error&) {
    } catch (const std::out_of_range&) {
    }
    return 0;
}
