#include "skin/image/PngFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <png.h>
#include <unistd.h>

namespace {

const char* const InitError = "Error initializing read structures.";
const char* const OpenError = "Cannot open file.";
const char* const ReadError = "Error reading image.";

// The open file that libpng reads through; closed when the read ends, on
// the error paths too. errno keeps the cause of a failed read.
struct CFileSource {
    explicit CFileSource(const std::string& path) : fd(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~CFileSource() {
        if (fd >= 0)
            close(fd);
    }
    CFileSource(const CFileSource&) = delete;
    CFileSource& operator=(const CFileSource&) = delete;

    int fd;
    int error = 0;
};

// Reads exactly the requested bytes; a failure or the end of the file first
// ends the decode through libpng's error routine.
void OnRead(png_structp png, png_bytep data, size_t length) {
    auto* source = static_cast<CFileSource*>(png_get_io_ptr(png));
    while (length > 0) {
        const ssize_t got = read(source->fd, data, length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            source->error = errno;
        if (got <= 0)
            png_error(png, ReadError);
        data += got;
        length -= static_cast<size_t>(got);
    }
}

// libpng calls this with the read structure alive; it must not return.
[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    const auto* reader = static_cast<const CPngFile*>(png_get_error_ptr(png));
    const auto* source = static_cast<const CFileSource*>(png_get_io_ptr(png));
    throw CPngError(std::string(message) + " File:" + reader->GetPath(), message,
                    source ? source->error : 0);
}

void OnWarning(png_structp, png_const_charp) {}

} // namespace

void* PngAlloc(png_struct_def*, std::size_t size) {
    return size == 0 ? nullptr : std::malloc(size);
}

void PngFree(png_struct_def*, void* block) {
    if (block)
        std::free(block);
}

void CPngFile::Open(const std::string& path) {
    Close();
    m_path = path;
    try {
        Read();
    } catch (...) {
        Close();
        throw;
    }
}

void CPngFile::Close() {
    if (m_png)
        png_destroy_read_struct(&m_png, m_info ? &m_info : nullptr, nullptr);
    m_png = nullptr;
    m_info = nullptr;
    m_path.clear();
}

void CPngFile::Fail(const std::string& reason, int systemError) const {
    throw CPngError(reason + " File:" + m_path, reason, systemError);
}

void CPngFile::Read() {
    m_png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, this, OnError, OnWarning, this,
                                     PngAlloc, PngFree);
    if (!m_png)
        throw CPngError(InitError, InitError, 0);
    m_info = png_create_info_struct(m_png);
    if (!m_info)
        Fail(InitError, 0);

    CFileSource source(m_path);
    if (source.fd < 0)
        Fail(OpenError, errno);
    png_set_read_fn(m_png, &source, OnRead);
    png_set_user_limits(m_png, MaxSide, MaxSide);
    png_read_png(m_png, m_info, PNG_TRANSFORM_STRIP_16 | PNG_TRANSFORM_PACKING | PNG_TRANSFORM_BGR,
                 nullptr);
    png_set_read_fn(m_png, nullptr, nullptr); // the source goes out of scope here
}

int CPngFile::GetWidth() const {
    return static_cast<int>(png_get_image_width(m_png, m_info));
}

int CPngFile::GetHeight() const {
    return static_cast<int>(png_get_image_height(m_png, m_info));
}

int CPngFile::GetChannels() const {
    return png_get_channels(m_png, m_info);
}

const std::uint8_t* CPngFile::GetRow(int y) const {
    return png_get_rows(m_png, m_info)[y];
}
