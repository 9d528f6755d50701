// Feeds any bytes to the RTF reader. Every input must give a document,
// never a crash, a hang or a leak; what it reads must be valid UTF-8.
#include "skin/richedit/RtfReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (lead >= 0x80 && lead < 0xC2)
            return false;
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view rtf(reinterpret_cast<const char*>(data), size);
    const CRtfDocument document = CRtfReader::Read(rtf);
    for (const auto& paragraph : document.paragraphs)
        for (const auto& run : paragraph.runs)
            if (run.text.empty() || !IsUtf8(run.text))
                __builtin_trap();
    return 0;
}
