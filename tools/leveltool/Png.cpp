#include "tools/leveltool/Png.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace leveltool {

std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::uint32_t adler32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t a = 1, b = 0;
    for (std::size_t i = 0; i < size; ++i) {
        a = (a + data[i]) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

Picture::Picture(int width, int height, Rgb background)
    : width_(std::max(1, width)), height_(std::max(1, height)), palette_{background},
      pixels_(static_cast<std::size_t>(width_) * height_, 0) {}

std::uint8_t Picture::colourIndex(Rgb c) {
    std::size_t best = 0;
    int bestDistance = -1;
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        const int dr = palette_[i].r - c.r, dg = palette_[i].g - c.g, db = palette_[i].b - c.b;
        const int d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    if (bestDistance != 0 && palette_.size() < 256) {
        palette_.push_back(c);
        best = palette_.size() - 1;
    }
    return static_cast<std::uint8_t>(best);
}

void Picture::set(int x, int y, Rgb c) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_)
        pixels_[static_cast<std::size_t>(y) * width_ + x] = colourIndex(c);
}

void Picture::fill(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = std::max(0, std::min(y0, y1)); y <= std::min(height_ - 1, std::max(y0, y1)); ++y)
        for (int x = std::max(0, std::min(x0, x1)); x <= std::min(width_ - 1, std::max(x0, x1)); ++x) set(x, y, c);
}

void Picture::line(int x0, int y0, int x1, int y1, Rgb c) {
    // Bresenham: every pixel the line passes, without gaps.
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (true) {
        set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Picture::dot(int cx, int cy, int radius, Rgb c) {
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x)
            if (x * x + y * y <= radius * radius) set(cx + x, cy + y, c);
}

void Picture::text(int x, int y, const std::string& s, Rgb c, int scale) {
    // Rows of three pixels, top first, the leftmost pixel in bit 2.
    auto glyph = [](char ch) -> std::array<int, 5> {
        switch (ch) {
            case '0': return {7, 5, 5, 5, 7};
            case '1': return {2, 6, 2, 2, 7};
            case '2': return {7, 1, 7, 4, 7};
            case '3': return {7, 1, 7, 1, 7};
            case '4': return {5, 5, 7, 1, 1};
            case '5': return {7, 4, 7, 1, 7};
            case '6': return {7, 4, 7, 5, 7};
            case '7': return {7, 1, 1, 1, 1};
            case '8': return {7, 5, 7, 5, 7};
            case '9': return {7, 5, 7, 1, 7};
            case '.': return {0, 0, 0, 0, 2};
            case '-': return {0, 0, 7, 0, 0};
            default: return {0, 0, 0, 0, 0};
        }
    };
    for (char ch : s) {
        const std::array<int, 5> rows = glyph(ch);
        for (int r = 0; r < 5; ++r)
            for (int k = 0; k < 3; ++k)
                if (rows[r] & (4 >> k)) fill(x + k * scale, y + r * scale, x + (k + 1) * scale - 1, y + (r + 1) * scale - 1, c);
        x += 4 * scale;
    }
}

std::string Picture::png() const {
    auto be32 = [](std::string& out, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
    };
    auto chunk = [&](std::string& out, const char* type, const std::string& data) {
        be32(out, static_cast<std::uint32_t>(data.size()));
        const std::string body = std::string(type, 4) + data;
        out += body;
        be32(out, crc32(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
    };

    // Scanlines of palette indices, each behind filter type 0 (none).
    std::string raw;
    raw.reserve(static_cast<std::size_t>(height_) * (1 + width_));
    for (int y = 0; y < height_; ++y) {
        raw.push_back(0);
        raw.append(reinterpret_cast<const char*>(pixels_.data()) + static_cast<std::size_t>(y) * width_, width_);
    }
    // zlib stream of stored deflate blocks, at most 65535 bytes each.
    std::string z = {0x78, 0x01};
    std::size_t at = 0;
    do {
        const std::size_t len = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + len == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<char>(len & 0xFF));
        z.push_back(static_cast<char>(len >> 8));
        z.push_back(static_cast<char>(~len & 0xFF));
        z.push_back(static_cast<char>((~len >> 8) & 0xFF));
        z.append(raw, at, len);
        at += len;
    } while (at < raw.size());
    be32(z, adler32(reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size()));

    std::string header;
    be32(header, static_cast<std::uint32_t>(width_));
    be32(header, static_cast<std::uint32_t>(height_));
    header += std::string{8, 3, 0, 0, 0};  // 8 bits, palette, deflate, adaptive filters, no interlace
    std::string plte;
    for (const Rgb& c : palette_) plte += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};

    std::string out = "\x89PNG\r\n\x1a\n";
    chunk(out, "IHDR", header);
    chunk(out, "PLTE", plte);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", "");
    return out;
}

Picture plotDifficulty(const std::vector<double>& scores, int stretchLength) {
    const int barWidth = 4;
    const int left = 48, right = 16, top = 16, bottom = 40;
    const int plotH = 360;
    const int count = std::max<int>(1, static_cast<int>(scores.size()));
    const int plotW = barWidth * count;
    Picture pic(left + plotW + right, top + plotH + bottom, {255, 255, 255});
    double maxScore = 1;
    for (double s : scores) maxScore = std::max(maxScore, s);
    const int yMax = static_cast<int>(std::ceil(maxScore));
    auto yOf = [&](double s) { return top + plotH - static_cast<int>(std::lround(s / yMax * plotH)); };

    const Rgb shade{243, 245, 250}, grid{214, 218, 226}, axis{60, 64, 72}, bar{96, 156, 220}, mean{230, 120, 30};
    const int stretch = std::max(1, stretchLength);
    for (int s = 0; s * stretch < count; s += 2)
        pic.fill(left + s * stretch * barWidth, top, left + std::min(count, (s + 1) * stretch) * barWidth - 1, top + plotH,
                 shade);
    for (int v = 0; v <= yMax; ++v) {
        pic.line(left, yOf(v), left + plotW, yOf(v), grid);
        pic.text(left - 8 - 8 * static_cast<int>(std::to_string(v).size()), yOf(v) - 5, std::to_string(v), axis, 2);
    }
    for (int i = 0; i < static_cast<int>(scores.size()); ++i) {
        const int x = left + i * barWidth;
        pic.fill(x, yOf(std::max(0.0, scores[i])), x + barWidth - 2, top + plotH, bar);
    }
    // The mean of each stretch, the figure the curve must raise from stretch to stretch.
    for (int s = 0; s * stretch < count; ++s) {
        const int end = std::min(count, (s + 1) * stretch);
        double sum = 0;
        for (int i = s * stretch; i < end && i < static_cast<int>(scores.size()); ++i) sum += scores[i];
        const int y = yOf(sum / (end - s * stretch));
        pic.fill(left + s * stretch * barWidth, y - 1, left + end * barWidth - 1, y + 1, mean);
        const std::string label = std::to_string(end);
        pic.line(left + end * barWidth - 1, top + plotH, left + end * barWidth - 1, top + plotH + 6, axis);
        pic.text(left + end * barWidth - 4 * 2 * static_cast<int>(label.size()), top + plotH + 12, label, axis, 2);
    }
    pic.line(left, top, left, top + plotH, axis);
    pic.line(left, top + plotH, left + plotW, top + plotH, axis);
    return pic;
}

}  // namespace leveltool
