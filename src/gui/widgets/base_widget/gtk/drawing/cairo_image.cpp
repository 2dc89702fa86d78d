// cairoImage: buffer growth and the XPM reader.
#include "gui/widgets/base_widget/gtk/drawing/cairo_image.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "gui/widgets/base_widget/core/qv_gui_base.h"

void cairoImage::create()
{
    m_width = 0;
    m_height = 0;
    m_stride = 0;
    m_usedWords = 0;
    m_flagMask = false;
}

void cairoImage::createBitmap(int width, int height)
{
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    // 32 bits a pixel, rows rounded up to whole 32-bit words.
    m_stride = ((m_width * 32 + 7) / 8 + 3) / 4 * 4;
    m_flagMask = false;
    m_usedWords = static_cast<std::size_t>(m_height) * static_cast<std::size_t>(m_stride) / 4;
    if (m_usedWords > m_pixels.size()) {
        m_pixels.resize(std::max(m_usedWords, m_pixels.size() + 16));
    }
}

bool cairoImage::createFromXpmData(const char* const* xpm, bool grey, unsigned greyColour)
{
    std::map<std::string, unsigned> colours;
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint64_t colourCount = 0;
    std::uint64_t charsPerPixel = 0;
    if (!cQvGuiBase::parseXpmColorMap(xpm, grey, greyColour, colours, width, height, colourCount,
                                      charsPerPixel, true)) {
        return false;
    }
    if (width == 0 || height == 0 || width > maximumSide || height > maximumSide ||
        charsPerPixel == 0) {
        return false;
    }
    createBitmap(static_cast<int>(width), static_cast<int>(height));
    const std::size_t rowWords = static_cast<std::size_t>(m_stride) / 4;
    std::string symbol;
    std::string previous;
    std::uint32_t previousValue = 0;
    bool havePrevious = false;
    for (std::uint64_t row = 0; row < height; ++row) {
        std::uint32_t* out = m_pixels.data() + row * rowWords;
        const char* line = xpm[1 + colourCount + row];
        const std::size_t length = line ? std::strlen(line) : 0;
        for (std::uint64_t column = 0; column < width; ++column) {
            const std::size_t start = column * charsPerPixel;
            if (start + charsPerPixel > length) {
                std::fill(out + column, out + width, 0u);
                break;
            }
            symbol.assign(line + start, charsPerPixel);
            if (!havePrevious || symbol != previous) {
                const auto found = colours.find(symbol);
                previousValue = found == colours.end() ? 0u : (found->second | 0xFF000000u);
                previous = symbol;
                havePrevious = true;
            }
            out[column] = previousValue;
        }
    }
    return true;
}

bool cairoImage::createFromXpmData(cApplicationRoot&, const char* const* xpm, bool grey,
                                   unsigned greyColour)
{
    return createFromXpmData(xpm, grey, greyColour);
}
