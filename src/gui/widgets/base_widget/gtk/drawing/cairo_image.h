// cairoImage: the image type of the cairo drawing core, a plain buffer of premultiplied
// 32-bit ARGB pixels with its own XPM reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class cApplicationRoot;

// The pixel buffer only grows; its pixels keep their contents when the image is resized.
class cairoImage
{
public:
    // Largest side accepted from XPM data: the largest image surface cairo can wrap.
    static constexpr std::uint64_t maximumSide = 32767;

    // Width, height and stride 0, mask flag cleared; the buffer is kept.
    void create();

    // Pixels as 0xAARRGGBB words, premultiplied; height x stride bytes are valid.
    std::uint32_t* getDataPtr() { return m_pixels.data(); }
    const std::uint32_t* getDataPtr() const { return m_pixels.data(); }
    // Words the buffer holds, at least the used ones.
    std::size_t getCapacity() const { return m_pixels.size(); }

    // Sets the size, clears the mask flag and makes the buffer hold height x stride
    // bytes, growing by at least 16 words; the pixels are not cleared. Negative sides
    // count as 0.
    void createBitmap(int width, int height);

    // Reads XPM data: a colour symbol gives its colour, opaque; symbols the colour table
    // maps to none, and the columns missing from a short row, are transparent (0).
    // False, with the image unchanged, when the header or the colour table cannot be read
    // or a side is 0 or larger than maximumSide. grey turns every colour into its mean
    // with greyColour (0xAABBGGRR).
    bool createFromXpmData(const char* const* xpm, bool grey, unsigned greyColour);
    bool createFromXpmData(cApplicationRoot& root, const char* const* xpm, bool grey,
                           unsigned greyColour);

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    int getStride() const { return m_stride; }  // bytes per row
    // When set, the drawing core paints the image through itself as mask.
    bool getFlagMask() const { return m_flagMask; }
    void setFlagMask(bool mask) { m_flagMask = mask; }

private:
    std::vector<std::uint32_t> m_pixels;
    std::size_t m_usedWords = 0;
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
    bool m_flagMask = false;
};
