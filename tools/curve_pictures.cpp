// Draws the pictures of the horizontal curve types shown on the "Curvas
// Horizontais" tab and writes them as JPEG files into a folder (data/).
// Build and run by hand:
//   g++ -std=c++20 -O2 tools/curve_pictures.cpp -ljpeg -o /tmp/curve_pictures
//   /tmp/curve_pictures data
// Each curve is drawn by integrating its curvature along its length: a tangent,
// the curve's elements (arcs of constant curvature, clothoids of linearly
// changing curvature), and the tangent after it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

constexpr int kWidth = 240, kHeight = 160;

struct Rgb {
    unsigned char r, g, b;
};
const Rgb kWhite{255, 255, 255}, kTangent{150, 150, 150}, kArc{30, 70, 200}, kSpiral{20, 150, 60};

// One element: its length, the curvature at its start and at its end.
struct Element {
    double length, k0, k1;
};

struct Point {
    double x, y;
    Rgb colour;
};

std::vector<Point> Trace(const std::vector<Element>& elements) {
    std::vector<Point> points;
    double x = 0, y = 0, heading = 0.35;
    auto walk = [&](const Element& e, Rgb colour) {
        const int steps = std::max(2, static_cast<int>(e.length * 4));
        const double ds = e.length / steps;
        for (int i = 0; i < steps; ++i) {
            const double k = e.k0 + (e.k1 - e.k0) * (i + 0.5) / steps;
            heading -= k * ds;  // a positive curvature turns right
            x += ds * std::cos(heading);
            y += ds * std::sin(heading);
            points.push_back({x, y, colour});
        }
    };
    walk({60, 0, 0}, kTangent);
    for (const Element& e : elements) walk(e, e.k0 == e.k1 ? kArc : kSpiral);
    walk({60, 0, 0}, kTangent);
    return points;
}

void Plot(std::vector<Rgb>& image, int x, int y, Rgb c) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px >= 0 && px < kWidth && py >= 0 && py < kHeight) image[static_cast<size_t>(py * kWidth + px)] = c;
        }
}

std::vector<Rgb> Draw(const std::vector<Element>& elements) {
    const std::vector<Point> points = Trace(elements);
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const Point& p : points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const double scale = std::min((kWidth - 20) / (maxX - minX), (kHeight - 20) / (maxY - minY));
    std::vector<Rgb> image(static_cast<size_t>(kWidth * kHeight), kWhite);
    for (const Point& p : points)
        Plot(image, static_cast<int>(10 + (p.x - minX) * scale), static_cast<int>(kHeight - 10 - (p.y - minY) * scale),
             p.colour);
    return image;
}

bool WriteJpeg(const std::string& path, const std::vector<Rgb>& image) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = kWidth;
    info.image_height = kHeight;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(&image[static_cast<size_t>(info.next_scanline) * kWidth].r);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
    return true;
}

struct Picture {
    const char* file;
    std::vector<Element> elements;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: curve_pictures <folder>\n");
        return 2;
    }
    const double k = 1.0 / 60;  // curvature of a 60 m radius
    const Picture pictures[] = {
        {"curva_circular.jpg", {{70, k, k}}},
        {"curva_Transicao.jpg", {{25, 0, k}, {40, k, k}, {25, k, 0}}},
        {"curva_Transicao_inversa.jpg", {{25, 0, -k}, {70, -k, -k}, {25, -k, 0}}},
        {"curva_composta_2_centros.jpg", {{40, k, k}, {40, 2 * k, 2 * k}}},
        {"curva_composta_3_centros.jpg", {{30, k, k}, {25, 2 * k, 2 * k}, {30, k, k}}},
        {"curva_composta_acesso_tipo.jpg", {{25, 2 * k, 2 * k}, {30, k, k}, {25, 2 * k, 2 * k}}},
        {"curva_reversa.jpg", {{45, k, k}, {45, -k, -k}}},
        {"curva_espiral_espiral.jpg", {{45, 0, k}, {45, k, 0}}},
        {"curva_espiral_entrada.jpg", {{70, 0, k}}},
        {"curva_espiral_saida.jpg", {{70, k, 0}}},
        {"clotoide_oval.jpg", {{40, k, k}, {35, k, 0}}},
    };
    for (const Picture& p : pictures) {
        const std::string path = std::string(argv[1]) + "/" + p.file;
        if (!WriteJpeg(path, Draw(p.elements))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
