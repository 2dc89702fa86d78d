// The cache of rendered predefined bitmaps of the GTK application root.
#include "gui/widgets/base_widget/gtk/drawing/memory_for_predefined_bitmaps.h"

namespace applicationRoot
{

cStoredBitmap& cMemoryForPredefinedBitmaps::findOrInsert(std::list<cStoredBitmap>& entries,
                                                         unsigned bitmapId)
{
    for (cStoredBitmap& entry : entries) {
        if (entry.bitmapId == bitmapId)
            return entry;
    }
    entries.push_back(cStoredBitmap{{}, bitmapId});
    return entries.back();
}

cStoredBitmap& cMemoryForPredefinedBitmaps::findStoredBitmap(unsigned bitmapId)
{
    return findOrInsert(plainEntries, bitmapId);
}

cStoredBitmap& cMemoryForPredefinedBitmaps::findStoredDisabledBitmap(unsigned bitmapId)
{
    return findOrInsert(disabledEntries, bitmapId);
}

cStoredBitmap& cMemoryForPredefinedBitmaps::findStoredBitmap(unsigned bitmapId, unsigned colour)
{
    for (auto& cache : colourCaches) {
        if (cache->colour == colour)
            return cache->findStoredBitmap(bitmapId);
    }
    colourCaches.push_back(std::make_unique<cMemoryForPredefinedBitmaps>(colour));
    return colourCaches.back()->findStoredBitmap(bitmapId);
}

cStoredBitmap& cMemoryForPredefinedBitmaps::findRenderedBitmap(unsigned look, unsigned bitmapId,
                                                               unsigned colour, unsigned background)
{
    for (cStoredBitmap& entry : renderedEntries) {
        if (entry.look == look && entry.bitmapId == bitmapId && entry.colour == colour &&
            entry.background == background)
            return entry;
    }
    cStoredBitmap& entry = renderedEntries.emplace_back();
    entry.bitmapId = bitmapId;
    entry.look = look;
    entry.colour = colour;
    entry.background = background;
    return entry;
}

}  // namespace applicationRoot
