// applicationRoot::cMemoryForPredefinedBitmaps: the GTK application root's cache of
// rendered predefined bitmaps, per id in the plain and greyed look and per colour.
#pragma once

#include <list>
#include <memory>
#include <vector>

namespace applicationRoot
{

// One cached bitmap: the rendered pixels (empty until the bitmap code fills them) and id.
struct cStoredBitmap
{
    std::vector<unsigned char> pixels;
    unsigned bitmapId = 0;
    // Entries of findRenderedBitmap: the key besides the id, the size of the rendered
    // pixels, and whether they are rendered (then they never change again).
    unsigned look = 0;
    unsigned colour = 0;
    unsigned background = 0;
    int width = 0;
    int height = 0;
    bool rendered = false;
};

// GUI thread only. Entries are created on first request and live as long as the cache;
// references returned stay valid (the entries are held in lists).
class cMemoryForPredefinedBitmaps
{
public:
    explicit cMemoryForPredefinedBitmaps(unsigned colour = 0) : colour(colour) {}
    cMemoryForPredefinedBitmaps(const cMemoryForPredefinedBitmaps&) = delete;
    cMemoryForPredefinedBitmaps& operator=(const cMemoryForPredefinedBitmaps&) = delete;

    cStoredBitmap& findStoredBitmap(unsigned bitmapId);
    cStoredBitmap& findStoredDisabledBitmap(unsigned bitmapId);
    // The entry in the nested cache for that colour, made on first request.
    cStoredBitmap& findStoredBitmap(unsigned bitmapId, unsigned colour);

    // The entry for a look of a bitmap id in a colour over a background, made on first
    // request. Pixbufs point into rendered entries, so a rendered entry is never written
    // again: everything its pixels depend on is part of the key.
    cStoredBitmap& findRenderedBitmap(unsigned look, unsigned bitmapId, unsigned colour,
                                      unsigned background);

    unsigned getColour() const { return colour; }
    size_t getNumberOfEntries() const { return plainEntries.size() + disabledEntries.size(); }
    size_t getNumberOfColourCaches() const { return colourCaches.size(); }

private:
    static cStoredBitmap& findOrInsert(std::list<cStoredBitmap>& entries, unsigned bitmapId);

    std::list<cStoredBitmap> plainEntries;
    std::list<cStoredBitmap> disabledEntries;
    std::list<cStoredBitmap> renderedEntries;
    std::list<std::unique_ptr<cMemoryForPredefinedBitmaps>> colourCaches;
    unsigned colour = 0;
};

}  // namespace applicationRoot
