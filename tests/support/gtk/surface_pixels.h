// Test support for drawing tests: readers of the pixels of a cairo image surface as toolkit
// colour words (0x00BBGGRR) or as a picture of characters (header only, no display).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace qvDrawTest
{

// Colour word of pixel (x, y) of an RGB24 or ARGB32 image surface (alpha dropped).
inline unsigned pixel(cairo_surface_t* surface, int x, int y)
{
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::uint32_t word = 0;
    std::memcpy(&word, data + y * stride + x * 4, 4);
    // 0x00RRGGBB in the surface, 0x00BBGGRR in the toolkit.
    return (word & 0xFF) << 16 | (word & 0xFF00) | (word >> 16 & 0xFF);
}

// Rows of the rectangle: '.' for background, '#' for ink, 'o' for any other colour.
inline std::vector<std::string> picture(cairo_surface_t* surface, int x0, int y0, int width,
                                        int height, unsigned background, unsigned ink)
{
    std::vector<std::string> rows;
    for (int y = y0; y < y0 + height; ++y) {
        std::string row;
        for (int x = x0; x < x0 + width; ++x) {
            const unsigned p = pixel(surface, x, y);
            row += p == background ? '.' : p == ink ? '#' : 'o';
        }
        rows.push_back(row);
    }
    return rows;
}

// First and last row of the rectangle holding a pixel other than background; -1 when
// none does.
inline void inkRows(cairo_surface_t* surface, int x0, int y0, int width, int height,
                    unsigned background, int& first, int& last)
{
    first = -1;
    last = -1;
    for (int y = y0; y < y0 + height; ++y) {
        for (int x = x0; x < x0 + width; ++x) {
            if (pixel(surface, x, y) != background) {
                if (first < 0) {
                    first = y;
                }
                last = y;
                break;
            }
        }
    }
}

}  // namespace qvDrawTest
