#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

struct png_struct_def;
struct png_info_def;

// Why a PNG file could not be read. what() is the reader's own text: the
// reason, then " File:" and the path once the libpng read structure exists.
// Reason() is the bare reason and SystemError() the errno of a failed open or
// read (0 otherwise), for callers that word the failure their own way.
class CPngError : public std::runtime_error {
public:
    CPngError(const std::string& text, std::string reason, int systemError)
        : std::runtime_error(text), m_reason(std::move(reason)), m_systemError(systemError) {}

    const std::string& Reason() const { return m_reason; }
    int SystemError() const { return m_systemError; }

private:
    std::string m_reason;
    int m_systemError;
};

// A PNG file decoded whole by libpng into 8-bit rows in blue, green, red
// (and alpha) order; palette and grey pictures keep their one or two
// channels. Owned and used by one thread at a time.
class CPngFile {
public:
    // Pictures come from skin files and from the network: a larger side is
    // refused while the header is read, before any pixel buffer is sized.
    static constexpr std::uint32_t MaxSide = 4096;

    CPngFile() = default;
    ~CPngFile() { Close(); }
    CPngFile(const CPngFile&) = delete;
    CPngFile& operator=(const CPngFile&) = delete;

    // Reads the whole file; throws CPngError and leaves the reader closed.
    void Open(const std::string& path);
    void Close();

    bool IsInitialized() const { return m_info != nullptr; }
    const std::string& GetPath() const { return m_path; }

    // Only while initialized.
    int GetWidth() const;
    int GetHeight() const;
    int GetChannels() const;
    // Row y counted from the top of the picture, GetChannels() bytes a pixel.
    const std::uint8_t* GetRow(int y) const;

private:
    void Read();
    [[noreturn]] void Fail(const std::string& reason, int systemError) const;

    std::string m_path;
    png_struct_def* m_png = nullptr;
    png_info_def* m_info = nullptr;
};

// libpng's memory callbacks: no block for a size of 0, otherwise one from the
// C heap; the release frees a block unless it is null.
void* PngAlloc(png_struct_def* png, std::size_t size);
void PngFree(png_struct_def* png, void* block);
