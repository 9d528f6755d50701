// Feeds arbitrary bytes to the PNG reader as a file, then cuts, regions and
// blends what it read: every input must end in a picture or in the reader's
// own exception, never in a crash or a read outside a buffer.
#include "skin/image/Image.h"
#include "skin/image/ImageStrip.h"
#include "skin/image/PngFile.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// One in-memory file, rewritten for every input.
const std::string& InputPath() {
    static const std::string path = [] {
        const int fd = memfd_create("fuzz_png", MFD_CLOEXEC);
        return "/proc/self/fd/" + std::to_string(fd);
    }();
    return path;
}

void Store(const std::uint8_t* data, std::size_t size) {
    const std::string& path = InputPath();
    const int fd = std::stoi(path.substr(path.rfind('/') + 1));
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        __builtin_trap();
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
    Store(data, size);
    try {
        Exercise(InputPath());
    } catch (const std::runtime_error&) {
    } catch (const std::out_of_range&) {
    }
    return 0;
}
