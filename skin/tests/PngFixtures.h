#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Small PNG files written at test time into a folder of their own, which is
// removed with the fixture.
class CPngFixtures {
public:
    enum class Kind { Grey, GreyAlpha, Rgb, Rgba, Palette };

    CPngFixtures();
    ~CPngFixtures();
    CPngFixtures(const CPngFixtures&) = delete;
    CPngFixtures& operator=(const CPngFixtures&) = delete;

    // Samples row by row from the top, in R, G, B(, A) order for colour
    // kinds, one grey (and alpha) for grey ones, one index for a palette.
    std::string Write(const std::string& name, int width, int height, Kind kind,
                      const std::vector<std::uint8_t>& samples) const;
    // An RGBA picture of one colour.
    std::string WriteFilled(const std::string& name, int width, int height, std::uint8_t r,
                            std::uint8_t g, std::uint8_t b, std::uint8_t a) const;
    // A valid file with one byte of its image data flipped.
    std::string WriteCorrupt(const std::string& name) const;
    // A valid file cut in the middle.
    std::string WriteTruncated(const std::string& name) const;
    // The signature and a header announcing width x height, and nothing else.
    std::string WriteHeaderOnly(const std::string& name, int width, int height) const;

    std::string PathOf(const std::string& name) const { return m_folder + "/" + name; }

private:
    std::string m_folder;
};
