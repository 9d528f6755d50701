#pragma once

#include <QFont>
#include <string>

namespace SkinGen {

// A skin font: DejaVu Sans at a point size (pixels are points x 4/3, so the
// sizes used are multiples of 0.75 and both skin readers agree on them).
struct SkinFont {
    double points = 9;
    bool bold = false;
    bool whole = false; // res.xml: whole points, pixels rounded down

    // The same pixel size in whole points, as res.xml gives it.
    SkinFont Whole() const;

    int Pixels() const;
    QFont Font() const;
    std::string SizeText() const;
    const char* WeightText() const { return bold ? "bold" : "normal"; }
};

inline constexpr const char* FontFamily = "DejaVu Sans";

} // namespace SkinGen
