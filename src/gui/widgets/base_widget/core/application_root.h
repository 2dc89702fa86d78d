// cApplicationRoot: the back-end independent part of the one application root: the
// hooks a host environment may take over and the glyph icons of the embedded icon font.
#pragma once

#include <string>
#include <vector>

#include "gui/widgets/base_widget/core/qv_global_event_timer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

class cQvPredefinedBitmaps;

namespace qv3
{
class cQvMenuEntry;
namespace qvDialogBoxes
{
class cOpenMultipleFilesDialog;
class cAnnotationDialogData;
class cMessageBoxDialogData;
}  // namespace qvDialogBoxes
}  // namespace qv3

namespace applicationRoot
{

// The embedded TrueType icon font; only its glyph shapes are used.
extern const unsigned char iconFontData[];
extern const unsigned long iconFontSize;

// Size classes of the glyph icons in pixels at screen scale 1.
enum glyph_size_class : unsigned
{
    glyph_size_12 = 12,
    glyph_size_16 = 16,
    glyph_size_24 = 24,
    glyph_size_36 = 36,
};

// "12 px", "16 px", "24 px", "36 px"; "" for any other number.
const char* getGlyphSizeClassText(unsigned sizeClass);

// One entry of the glyph table, indexed by predefined bitmap id.
struct cGlyphIcons
{
    double size = 0;         // font size in pixels: size class times screen scale
    unsigned glyph = ~0u;    // glyph index in the face (the character code while built)
    unsigned colour = 0;     // fixed colour 0xAABBGGRR; 0: drawn in the caller's colour
    int width = 0;           // pixels of the glyph rendered at size
    int height = 0;          // pixels of the glyph rendered at size
    FT_Face face = nullptr;  // none: the id has no glyph
    bool choice = false;     // the id carries the choice mark
    bool split = false;      // the id is a split button
};

// One glyph of the icon font in a size class: predefined bitmap id, character code and
// the theme colour it is always drawn in (0: the caller's colour).
struct cGlyphIconDefinition
{
    unsigned id;
    unsigned charCode;
    unsigned themeColour;
};

// The glyphs of each size class, in the order they are inserted.
extern const std::vector<cGlyphIconDefinition> glyphIcons12;
extern const std::vector<cGlyphIconDefinition> glyphIcons16;
extern const std::vector<cGlyphIconDefinition> glyphIcons24;
extern const std::vector<cGlyphIconDefinition> dndGlyphIcons24;
extern const std::vector<cGlyphIconDefinition> glyphIcons36;

}  // namespace applicationRoot

// Built once, before any widget, and destroyed after the last one; GUI thread only.
//
// Glyph sizes are pixel sizes: a glyph of size s is s pixels to the em both when its
// extent is measured here and when the back end draws it with a cairo face of size s.
class cApplicationRoot : public qv3::cQvGlobalEventTimer
{
public:
    cApplicationRoot();
    virtual ~cApplicationRoot();
    cApplicationRoot(const cApplicationRoot&) = delete;
    cApplicationRoot& operator=(const cApplicationRoot&) = delete;

    // Hooks for a host environment that embeds the toolkit; a hook answering true has
    // done the work itself. The defaults do nothing and answer false (none, empty).
    virtual bool applicationRootVirtualCheckCanProcessThreadSafeCommandEvents() const;
    virtual bool applicationRootVirtualOpenMultipleExistingFilesDialog(
        qv3::qvDialogBoxes::cOpenMultipleFilesDialog& dialog);
    virtual bool
    applicationRootVirtualOpenTextEditDialog(qv3::qvDialogBoxes::cAnnotationDialogData& dialog);
    virtual bool applicationRootVirtualOpenEditAnnotationDialog(
        qv3::qvDialogBoxes::cAnnotationDialogData& dialog);
    virtual bool applicationRootVirtualOpenColourDialog(unsigned colour, unsigned& result);
    virtual bool applicationRootVirtualClosePopupMenuDialog();
    virtual bool applicationRootVirtualShowPopupMenuDialog(qv3::cQvMenuEntry& menu, int x, int y,
                                                           int& selected);
    virtual bool applicationRootVirtualOpenFontDialog(const std::string& font, std::string& result);
    virtual bool applicationRootVirtualOpenFileDialog(const std::string& file, std::string& result);
    virtual bool applicationRootVirtualShowModalMessageBoxDialog(
        qv3::qvDialogBoxes::cMessageBoxDialogData& dialog);
    virtual bool applicationRootVirtualGrabFocus();
    virtual bool applicationRootVirtualReleaseFocus();
    virtual void* applicationRootVirtualGetInterpreterPtr();
    virtual std::string applicationRootVirtualGetWindowPathName();

    // Opens the icon font four times (one face per size class) and fills the glyph
    // table at size class x scale. False, with an empty table, when FreeType or any face
    // cannot be set up; every id is then drawn from its image.
    bool initializeGlyphIconsImpl(double scale);

    void insertGlyphIcon(const cQvPredefinedBitmaps& catalogue, unsigned id, FT_Face face,
                         double size, unsigned charCode, unsigned colour);
    static void insertGlyphIconImpl(const cQvPredefinedBitmaps& catalogue,
                                    std::vector<applicationRoot::cGlyphIcons>& table, unsigned id,
                                    FT_Face face, double size, unsigned charCode, unsigned colour);
    // Sets the entry of id, lengthening the table as needed, and measures the glyph. When
    // the size cannot be set the entry keeps the character code and width and height 0.
    static void insertGlyphIconImpl(std::vector<applicationRoot::cGlyphIcons>& table, unsigned id,
                                    FT_Face face, double size, unsigned charCode, unsigned colour,
                                    bool choice, bool split);

    // False for an id at or beyond the table's end (outputs untouched); otherwise the
    // entry's fields and whether the id has a glyph.
    bool findGlyphIconImpl(unsigned id, FT_Face* face, double& size, unsigned& glyph,
                           unsigned& colour, int& width, int& height) const;
    // True when the id has a glyph, with its two flags; outputs untouched otherwise.
    bool checkUsesGlyphIcon(unsigned id, bool& choice, bool& split) const;
    // The glyph's font size in pixels; -1 when the id has no glyph.
    double getGlyphIconFontSize(unsigned id) const;

    // The face of a size class (glyph_size_class); none before loading or for another
    // number. The back end makes its cairo faces from these.
    FT_Face getGlyphIconFace(unsigned sizeClass) const;
    // The ascender in whole pixels of one of the four faces at the size its glyphs were
    // built at (size class x scale); -1 for any other face.
    int getGlyphIconFaceAscent(FT_Face face) const;
    // Sets a face to size pixels to the em; false for a size below 1 or above 0xFFFF
    // pixels and when FreeType refuses.
    static bool setGlyphIconFaceSize(FT_Face face, double size);
    // Empties the glyph table: no id is drawn as a glyph any more.
    void clearGlyphIcons();

    // Closes the 12, 16, 24 and 36 px faces in this order, then FreeType.
    void deleteIconFaces();

    // factor -= step; false when it reaches 0 or below, else (x, y) between the end
    // (factor 1) and the start (factor 0) of the drag-back animation, truncated.
    bool decrementDnDFactor(double step, int& x, int& y);

    // Drag-back animation read by decrementDnDFactor.
    int dndStartX = 0;
    int dndStartY = 0;
    int dndEndX = 0;
    int dndEndY = 0;
    double dndFactor = 0;

    // The theme colour a fixed-colour glyph is drawn in (0xAABBGGRR).
    unsigned getGlyphIconThemeColour(unsigned colourType) const;

private:
    FT_Library m_freeType = nullptr;
    FT_Face m_face16 = nullptr;
    FT_Face m_face12 = nullptr;
    FT_Face m_face24 = nullptr;
    FT_Face m_face36 = nullptr;
    double m_glyphScale = 1;  // screen scale the glyph table was built at
    std::vector<applicationRoot::cGlyphIcons> m_glyphIcons;
};

namespace applicationRoot
{

// Inserts one size class of glyphs with the given face at sizeClass x scale.
template <class tRoot, class tFace>
void insertGlyphIconsOfClass(tRoot& root, tFace face, double size,
                             const cQvPredefinedBitmaps& catalogue,
                             const std::vector<cGlyphIconDefinition>& glyphs)
{
    for (const cGlyphIconDefinition& g : glyphs) {
        root.insertGlyphIcon(catalogue, g.id, face, size, g.charCode,
                             g.themeColour ? root.getGlyphIconThemeColour(g.themeColour) : 0);
    }
}

}  // namespace applicationRoot

template <class tRoot, class tFace>
void insertGlyphIcons12(tRoot& root, tFace face, double scale,
                        const cQvPredefinedBitmaps& catalogue)
{
    applicationRoot::insertGlyphIconsOfClass(root, face, 12 * scale, catalogue,
                                             applicationRoot::glyphIcons12);
}

template <class tRoot, class tFace>
void insertGlyphIcons16(tRoot& root, tFace face, double scale,
                        const cQvPredefinedBitmaps& catalogue)
{
    applicationRoot::insertGlyphIconsOfClass(root, face, 16 * scale, catalogue,
                                             applicationRoot::glyphIcons16);
}

template <class tRoot, class tFace>
void insertGlyphIcons24(tRoot& root, tFace face, double scale,
                        const cQvPredefinedBitmaps& catalogue)
{
    applicationRoot::insertGlyphIconsOfClass(root, face, 24 * scale, catalogue,
                                             applicationRoot::glyphIcons24);
}

template <class tRoot, class tFace>
void insertDndGlyphIcons24(tRoot& root, tFace face, double scale,
                           const cQvPredefinedBitmaps& catalogue)
{
    applicationRoot::insertGlyphIconsOfClass(root, face, 24 * scale, catalogue,
                                             applicationRoot::dndGlyphIcons24);
}

template <class tRoot, class tFace>
void insertGlyphIcons36(tRoot& root, tFace face, double scale,
                        const cQvPredefinedBitmaps& catalogue)
{
    applicationRoot::insertGlyphIconsOfClass(root, face, 36 * scale, catalogue,
                                             applicationRoot::glyphIcons36);
}
