#pragma once
// A small picture of up to 256 colours and a PNG writer of its own (stored deflate blocks, so no compression
// library), enough for the level tool's difficulty plot. A palette keeps the uncompressed file a third the size.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace leveltool {

std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
std::uint32_t adler32(const std::uint8_t* data, std::size_t size);

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

class Picture {
public:
    Picture(int width, int height, Rgb background);
    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const { return palette_[pixels_[static_cast<std::size_t>(y) * width_ + x]]; }
    // Drawing clips to the picture; y grows downwards. Past 256 colours a new one takes the nearest known.
    void fill(int x0, int y0, int x1, int y1, Rgb c);  // inclusive corners, in any order
    void line(int x0, int y0, int x1, int y1, Rgb c);
    void dot(int cx, int cy, int radius, Rgb c);
    // Digits, '.', '-' and ' ' in a 3 x 5 pixel font, each pixel drawn as scale x scale.
    void text(int x, int y, const std::string& s, Rgb c, int scale);
    // The picture as a PNG file's bytes: 8-bit palette, no filtering, stored deflate blocks.
    std::string png() const;

private:
    void set(int x, int y, Rgb c);
    std::uint8_t colourIndex(Rgb c);
    int width_, height_;
    std::vector<Rgb> palette_;
    std::vector<std::uint8_t> pixels_;
};

// The difficulty plot: one bar per level, stretch boundaries, the mean of each stretch as a line.
Picture plotDifficulty(const std::vector<double>& scores, int stretchLength);

}  // namespace leveltool
