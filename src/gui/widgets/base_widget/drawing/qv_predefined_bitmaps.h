// cQvPredefinedBitmaps: the numbered built-in images of the widget toolkit with their
// overlay marks and companion ids, copied into pixel buffers or drawn pixel by pixel.
#pragma once

#include <cstddef>
#include <vector>

#include "gui/widgets/base_widget/drawing/qv_predefined_bitmaps_images.h"

namespace qvPredefinedBitmaps
{

// Overlay marks of a predefined bitmap id; an id has at most one.
enum mark_type : unsigned
{
    mark_choice = 1,  // a small downward triangle over the bottom-right corner
    mark_split = 2,   // the button is a split button; draws nothing itself
};

// "choice", "split"; "" for any other number.
const char* getMarkTypeText(unsigned mark);

// The largest id that has a built-in image.
inline constexpr unsigned lastImageId = 230;

}  // namespace qvPredefinedBitmaps

// A plain collection of operations without data; made on the stack where needed.
// Buffers handed in hold exactly width x height pixels of the id's image (no row
// padding); the caller sizes them from getImageSize.
class cQvPredefinedBitmaps
{
public:
    // Clears the marks and sets 1 x 1 and no pixels, then fills in the id's image: the
    // pixels point into the built-in record (not copied).
    void getImage(unsigned id, unsigned& width, unsigned& height, const unsigned char*& pixels,
                  std::vector<unsigned>& marks) const;
    void getImageSize(unsigned id, unsigned& width, unsigned& height) const;

    bool checkHasFlagWithChoice(unsigned id) const;
    bool checkIsSplitButton(unsigned id) const;

    // The id whose image serves as the drag-icon mask of this id; 0 for none.
    unsigned getCorrespondingMask(unsigned id) const;
    // The id of the 12-pixel variant; the id itself when there is none.
    unsigned convertToSmallerBitmap(unsigned id) const;

    // With an alpha buffer: rgba receives width x height x 3 bytes red, green, blue and
    // alpha width x height bytes, a plain copy. Without: rgba receives 4 bytes a pixel
    // (blue, green, red, alpha; red, green, blue, alpha with swapRedBlue), dark pixels
    // raised to the floor colour (0xAABBGGRR), then the choice mark when the id has it.
    // Nothing happens for an id without an image.
    void copyData(unsigned id, unsigned char* rgba, unsigned char* alpha, unsigned floorColour,
                  bool swapRedBlue) const;
    // Like copyData, but without an alpha buffer every pixel darker than a channel sum of
    // 100 takes darkColour (0xAABBGGRR) and no mark is drawn.
    void copyDataChangeColors(unsigned id, unsigned char* rgba, unsigned char* alpha,
                              unsigned darkColour, bool swapRedBlue) const;
    // Draws the choice mark into the bottom-right corner of such buffers; pixels that
    // would fall outside width x height are left out.
    void copyChoice(int width, int height, unsigned char* rgba, unsigned char* alpha) const;

    // Draws the id's image with its top-left corner at (x, y), each pixel blended over
    // background and painted opaque with dc.dPoint(x, y, colour), then the choice mark.
    // The context is any drawing context with that operation.
    template <class tDrawContext>
    void dImageId(tDrawContext& dc, unsigned id, int x, int y, bool grey, unsigned background,
                  unsigned floor) const;
    template <class tDrawContext>
    void dImageData(tDrawContext& dc, unsigned width, unsigned height, const unsigned char* pixels,
                    int x, int y, bool grey, unsigned background, unsigned floor) const;
    template <class tDrawContext>
    void dChoiceImpl(tDrawContext& dc, int width, int height, int x, int y, unsigned outline,
                     unsigned fill) const;

    // The opaque colour (0x00BBGGRR) dImageData paints for an image pixel of alpha > 0:
    // greyed with the floor or raised to it, then blended over the background with the
    // pixel's alpha as weight out of 256.
    static unsigned computeDrawnPixelColour(unsigned red, unsigned green, unsigned blue,
                                            unsigned alpha, bool grey, unsigned background,
                                            unsigned floor);
    // The fill colour of the drawn choice mark: the floor's mean brightness halved, as
    // a grey.
    static unsigned computeChoiceFillColour(unsigned floor);
};

template <class tDrawContext>
void cQvPredefinedBitmaps::dImageId(tDrawContext& dc, unsigned id, int x, int y, bool grey,
                                    unsigned background, unsigned floor) const
{
    unsigned width = 0;
    unsigned height = 0;
    const unsigned char* pixels = nullptr;
    std::vector<unsigned> marks;
    getImage(id, width, height, pixels, marks);
    if (!pixels) {
        return;
    }
    dImageData(dc, width, height, pixels, x, y, grey, background, floor);
    for (unsigned mark : marks) {
        if (mark == qvPredefinedBitmaps::mark_choice) {
            dChoiceImpl(dc, static_cast<int>(width), static_cast<int>(height), x, y, background,
                        computeChoiceFillColour(floor));
        }
    }
}

template <class tDrawContext>
void cQvPredefinedBitmaps::dImageData(tDrawContext& dc, unsigned width, unsigned height,
                                      const unsigned char* pixels, int x, int y, bool grey,
                                      unsigned background, unsigned floor) const
{
    if (!pixels) {
        return;
    }
    for (unsigned row = 0; row < height; ++row) {
        for (unsigned column = 0; column < width; ++column) {
            const unsigned char* p = pixels + 4 * (static_cast<std::size_t>(row) * width + column);
            if (p[3] == 0) {
                continue;
            }
            dc.dPoint(x + static_cast<int>(column), y + static_cast<int>(row),
                      computeDrawnPixelColour(p[0], p[1], p[2], p[3], grey, background, floor));
        }
    }
}

template <class tDrawContext>
void cQvPredefinedBitmaps::dChoiceImpl(tDrawContext& dc, int width, int height, int x, int y,
                                       unsigned outline, unsigned fill) const
{
    int rows = 0;
    for (int k = 0; k < height && k <= 4; ++k) {
        const int row = y + height - 1 - k;
        for (int column = x + width - 6 - k; column <= x + width - 6 + k; ++column) {
            dc.dPoint(column, row, fill);
        }
        dc.dPoint(x + width - 7 - k, row, outline);
        dc.dPoint(x + width - 4 + k, row, outline);
        rows = k + 1;
    }
    if (rows == 0) {
        return;
    }
    // The top row becomes the outline's upper edge.
    const int top = y + height - rows;
    for (int column = x + width - 5 - rows; column <= x + width - 7 + rows; ++column) {
        dc.dPoint(column, top, outline);
    }
}
