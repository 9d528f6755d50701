// Draws the program's own icon, a red poker chip with a spade, at the sizes
// given on the command line, and writes each as <folder>/101-<size>.png.
// Run at build time; the picture is computed, so the build needs no image
// made elsewhere. Each pixel is the average of 8 x 8 samples, which keeps
// the edges smooth at 16 pixels.
#include <QColor>
#include <QImage>
#include <QString>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

struct Rgba {
    double r, g, b, a;
};

constexpr double Pi = 3.14159265358979323846;
// The spade's share of the chip: it stays inside the white ring.
constexpr double SpadeScale = 0.62;

bool InCircle(double x, double y, double cx, double cy, double radius) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

// Twice the signed area of (a, b, p): the side of line a-b that p lies on.
double Side(double ax, double ay, double bx, double by, double px, double py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

bool InTriangle(double x, double y, const double (&t)[6]) {
    const double d1 = Side(t[0], t[1], t[2], t[3], x, y);
    const double d2 = Side(t[2], t[3], t[4], t[5], x, y);
    const double d3 = Side(t[4], t[5], t[0], t[1], x, y);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

// A spade in the unit square around the centre (0, 0).
bool InSpade(double x, double y) {
    static const double top[6] = {0.0, -0.36, -0.26, 0.02, 0.26, 0.02};
    static const double stem[6] = {0.0, 0.0, -0.12, 0.34, 0.12, 0.34};
    return InCircle(x, y, -0.13, 0.06, 0.14) || InCircle(x, y, 0.13, 0.06, 0.14) ||
           InTriangle(x, y, top) || InTriangle(x, y, stem);
}

// The colour at a point of the unit square, (0, 0) its centre.
Rgba Sample(double x, double y) {
    const double radius = std::hypot(x, y);
    if (radius > 0.48)
        return {0, 0, 0, 0};
    if (radius > 0.45)
        return {0.35, 0.0, 0.0, 1}; // the rim
    if (radius > 0.33) {
        // Six white inserts on the red edge.
        const double angle = std::atan2(y, x) + Pi;
        const bool insert = std::fmod(angle, Pi / 3) < Pi / 9;
        return insert ? Rgba{1, 1, 1, 1} : Rgba{0.78, 0.05, 0.08, 1};
    }
    if (radius > 0.30)
        return {1, 1, 1, 1};
    if (InSpade(x / SpadeScale, y / SpadeScale))
        return {0.05, 0.05, 0.05, 1};
    return {0.86, 0.10, 0.12, 1};
}

QImage Draw(int size) {
    constexpr int Samples = 8;
    QImage image(size, size, QImage::Format_ARGB32);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx) {
                    const double x = (px + (sx + 0.5) / Samples) / size - 0.5;
                    const double y = (py + (sy + 0.5) / Samples) / size - 0.5;
                    const Rgba c = Sample(x, y);
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            const double alpha = sum.a / (Samples * Samples);
            const auto channel = [&](double value) {
                return sum.a > 0 ? static_cast<int>(std::lround(255 * value / sum.a)) : 0;
            };
            image.setPixel(px, py,
                           qRgba(channel(sum.r), channel(sum.g), channel(sum.b),
                                 static_cast<int>(std::lround(255 * alpha))));
        }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s folder size...\n", argv[0]);
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QString path = QString("%1/101-%2.png").arg(argv[1]).arg(size);
        if (size <= 0 || !Draw(size).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
