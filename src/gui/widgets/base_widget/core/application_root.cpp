// The application root's host hooks and the glyph icons of the embedded icon font.
#include "gui/widgets/base_widget/core/application_root.h"

#include <cmath>

#include "gui/widgets/base_widget/drawing/qv_predefined_bitmaps.h"

namespace applicationRoot
{

// {predefined bitmap id, character code, theme colour}; theme colours 2 palette blue,
// 3 palette green, 4 palette amber, 5 palette yellow, 6 palette red.
const std::vector<cGlyphIconDefinition> glyphIcons12 = {
    {1, 196, 0},   {2, 187, 0},   {70, 218, 0},  {72, 220, 0},  {73, 103, 0},  {74, 109, 0},
    {75, 105, 0},  {76, 106, 0},  {77, 107, 0},  {78, 186, 0},  {79, 188, 0},  {80, 26, 0},
    {81, 73, 0},   {82, 74, 0},   {83, 75, 0},   {84, 72, 0},   {96, 220, 6},  {97, 218, 3},
    {98, 60, 0},   {114, 42, 0},  {117, 80, 0},  {118, 83, 0},  {119, 226, 0}, {120, 227, 0},
    {122, 61, 0},  {131, 4, 6},   {134, 217, 6}, {135, 111, 0}, {136, 6, 0},   {137, 7, 0},
    {142, 228, 0}, {145, 52, 3},  {147, 52, 6},  {148, 53, 3},  {149, 54, 3},  {154, 4, 4},
    {156, 180, 0}, {157, 18, 0},  {160, 110, 0}, {161, 55, 0},  {166, 227, 0}, {167, 98, 0},
    {174, 5, 0},   {175, 221, 0}, {179, 224, 0}, {180, 8, 0},   {184, 57, 0},  {203, 35, 0},
    {204, 38, 0},  {205, 36, 0},  {206, 37, 0},  {207, 40, 0},  {208, 39, 0},  {209, 41, 0},
    {210, 43, 0},  {212, 46, 0},  {213, 44, 0},  {214, 43, 0},  {215, 45, 0},  {216, 47, 0},
    {221, 219, 2}, {222, 220, 4}, {223, 183, 5}, {224, 20, 0},  {225, 161, 0}, {226, 104, 0},
    {227, 21, 0},  {228, 59, 0},  {229, 222, 0}, {231, 86, 0},
};

const std::vector<cGlyphIconDefinition> glyphIcons16 = {
    {3, 223, 0},   {4, 222, 0},   {5, 225, 6},   {6, 84, 0},    {7, 81, 0},    {8, 189, 0},
    {9, 69, 0},    {10, 69, 0},   {11, 56, 0},   {12, 104, 0},  {13, 68, 0},   {14, 68, 0},
    {15, 67, 0},   {16, 67, 0},   {17, 120, 0},  {18, 121, 0},  {19, 122, 0},  {20, 123, 0},
    {21, 124, 0},  {22, 125, 0},  {23, 126, 0},  {24, 77, 0},   {25, 62, 0},   {26, 62, 0},
    {27, 102, 0},  {28, 224, 0},  {29, 72, 0},   {30, 73, 0},   {31, 74, 0},   {32, 75, 0},
    {33, 183, 5},  {34, 219, 2},  {35, 105, 0},  {36, 106, 0},  {37, 107, 0},  {38, 161, 0},
    {39, 196, 0},  {40, 60, 0},   {41, 23, 0},   {42, 4, 6},    {43, 219, 2},  {44, 220, 6},
    {45, 220, 4},  {46, 2, 0},    {47, 4, 4},    {48, 224, 0},  {49, 183, 5},  {57, 22, 0},
    {58, 220, 6},  {59, 220, 4},  {60, 4, 6},    {61, 4, 4},    {63, 218, 3},  {64, 5, 0},
    {65, 221, 3},  {66, 22, 0},   {67, 26, 0},   {68, 84, 0},   {69, 218, 3},  {71, 220, 0},
    {85, 187, 0},  {86, 73, 0},   {87, 74, 0},   {88, 75, 0},   {89, 72, 0},   {90, 189, 0},
    {91, 19, 0},   {92, 60, 0},   {93, 18, 0},   {94, 12, 0},   {95, 225, 6},  {99, 107, 0},
    {100, 81, 0},  {101, 161, 0}, {102, 224, 0}, {104, 226, 0}, {105, 228, 0}, {106, 56, 0},
    {107, 84, 0},  {109, 222, 0}, {110, 223, 0}, {111, 82, 0},  {112, 90, 0},  {113, 20, 0},
    {115, 60, 0},  {116, 218, 0}, {121, 227, 0}, {123, 91, 0},  {124, 196, 0}, {125, 187, 0},
    {126, 5, 0},   {127, 18, 0},  {128, 218, 3}, {129, 5, 0},   {130, 6, 0},   {132, 217, 6},
    {133, 217, 6}, {138, 7, 0},   {139, 197, 0}, {140, 21, 0},  {141, 111, 0}, {143, 3, 0},
    {144, 52, 3},  {146, 52, 6},  {150, 52, 0},  {151, 52, 0},  {152, 159, 0}, {155, 180, 0},
    {158, 76, 0},  {159, 50, 0},  {162, 109, 0}, {163, 66, 0},  {164, 58, 0},  {165, 59, 0},
    {168, 15, 0},  {169, 16, 0},  {170, 162, 0}, {171, 65, 0},  {172, 221, 3}, {173, 5, 0},
    {176, 56, 0},  {177, 219, 0}, {178, 8, 0},   {181, 8, 0},   {182, 103, 0}, {183, 25, 0},
    {185, 216, 0}, {186, 16, 0},  {187, 186, 0}, {188, 188, 0}, {189, 64, 0},  {190, 64, 0},
    {191, 160, 0}, {192, 160, 0}, {193, 199, 0}, {194, 63, 0},  {202, 110, 0}, {211, 17, 0},
    {218, 48, 0},  {220, 80, 0},  {230, 51, 0},  {232, 87, 0},  {233, 88, 0},
};

const std::vector<cGlyphIconDefinition> glyphIcons24 = {
    {50, 219, 2}, {51, 217, 6}, {52, 220, 6}, {53, 220, 4},
    {54, 4, 6},   {55, 4, 4},   {56, 224, 0}, {62, 183, 5},
};

const std::vector<cGlyphIconDefinition> dndGlyphIcons24 = {
    {153, 34, 0},
    {201, 33, 0},
    {217, 49, 0},
    {219, 81, 0},
};

// The 36 px class, then the drag icons 103 and 108 and their mask 200.
const std::vector<cGlyphIconDefinition> glyphIcons36 = {
    {195, 27, 0}, {196, 28, 0}, {197, 29, 0}, {198, 30, 0},
    {199, 31, 0}, {103, 58, 0}, {108, 89, 0}, {200, 92, 0},
};

const char* getGlyphSizeClassText(unsigned sizeClass)
{
    switch (sizeClass) {
    case glyph_size_12:
        return "12 px";
    case glyph_size_16:
        return "16 px";
    case glyph_size_24:
        return "24 px";
    case glyph_size_36:
        return "36 px";
    default:
        return "";
    }
}

}  // namespace applicationRoot

using applicationRoot::cGlyphIcons;

cApplicationRoot::cApplicationRoot() = default;

cApplicationRoot::~cApplicationRoot()
{
    deleteIconFaces();
}

bool cApplicationRoot::applicationRootVirtualCheckCanProcessThreadSafeCommandEvents() const
{
    return false;
}

bool cApplicationRoot::applicationRootVirtualOpenMultipleExistingFilesDialog(
    qv3::qvDialogBoxes::cOpenMultipleFilesDialog&)
{
    return false;
}

bool cApplicationRoot::applicationRootVirtualOpenTextEditDialog(
    qv3::qvDialogBoxes::cAnnotationDialogData&)
{
    return false;
}

bool cApplicationRoot::applicationRootVirtualOpenEditAnnotationDialog(
    qv3::qvDialogBoxes::cAnnotationDialogData&)
{
    return false;
}

bool cApplicationRoot::applicationRootVirtualOpenColourDialog(unsigned, unsigned&)
{
    return false;
}

bool cApplicationRoot::applicationRootVirtualClosePopupMenuDialog()
{
    return false;
}

bool cApplicationRoot::applicationRootVirtualShowPopupMenuDialog(qv3::cQvMenuEntry&, int, int, int&)
{
    return false;
}

bool cApplicationRoot::applicationRootVirtualOpenFontDialog(const std::string&, std::string&)
{
    return false;
}

bool cApplicationRoot::applicationRootVirtualOpenFileDialog(const std::string&, std::string&)
{
    return false;
}

bool cApplicationRoot::applicationRootVirtualShowModalMessageBoxDialog(
    qv3::qvDialogBoxes::cMessageBoxDialogData&)
{
    return false;
}

bool cApplicationRoot::applicationRootVirtualGrabFocus()
{
    return false;
}

bool cApplicationRoot::applicationRootVirtualReleaseFocus()
{
    return false;
}

void* cApplicationRoot::applicationRootVirtualGetInterpreterPtr()
{
    return nullptr;
}

std::string cApplicationRoot::applicationRootVirtualGetWindowPathName()
{
    return std::string();
}

bool cApplicationRoot::initializeGlyphIconsImpl(double scale)
{
    // Loading again starts from nothing, so no face of an earlier load stays behind.
    deleteIconFaces();
    if (FT_Init_FreeType(&m_freeType) != 0) {
        m_freeType = nullptr;
        return false;
    }
    FT_Face* faces[] = {&m_face16, &m_face12, &m_face24, &m_face36};
    for (FT_Face* face : faces) {
        if (FT_New_Memory_Face(m_freeType, applicationRoot::iconFontData,
                               static_cast<FT_Long>(applicationRoot::iconFontSize), 0, face) != 0) {
            *face = nullptr;
            deleteIconFaces();
            return false;
        }
    }
    m_glyphScale = scale;
    const cQvPredefinedBitmaps catalogue;
    insertGlyphIcons16(*this, m_face16, scale, catalogue);
    insertGlyphIcons12(*this, m_face12, scale, catalogue);
    insertGlyphIcons24(*this, m_face24, scale, catalogue);
    insertDndGlyphIcons24(*this, m_face24, scale, catalogue);
    insertGlyphIcons36(*this, m_face36, scale, catalogue);
    return true;
}

void cApplicationRoot::insertGlyphIcon(const cQvPredefinedBitmaps& catalogue, unsigned id,
                                       FT_Face face, double size, unsigned charCode,
                                       unsigned colour)
{
    insertGlyphIconImpl(m_glyphIcons, id, face, size, charCode, colour,
                        catalogue.checkHasFlagWithChoice(id), catalogue.checkIsSplitButton(id));
}

void cApplicationRoot::insertGlyphIconImpl(const cQvPredefinedBitmaps& catalogue,
                                           std::vector<cGlyphIcons>& table, unsigned id,
                                           FT_Face face, double size, unsigned charCode,
                                           unsigned colour)
{
    insertGlyphIconImpl(table, id, face, size, charCode, colour,
                        catalogue.checkHasFlagWithChoice(id), catalogue.checkIsSplitButton(id));
}

void cApplicationRoot::insertGlyphIconImpl(std::vector<cGlyphIcons>& table, unsigned id,
                                           FT_Face face, double size, unsigned charCode,
                                           unsigned colour, bool choice, bool split)
{
    if (id >= table.size()) {
        table.resize(static_cast<std::size_t>(id) + 1);
    }
    cGlyphIcons& entry = table[id];
    entry = cGlyphIcons();
    entry.size = size;
    entry.glyph = charCode;
    entry.colour = colour;
    entry.face = face;
    entry.choice = choice;
    entry.split = split;
    if (!face || !setGlyphIconFaceSize(face, size)) {
        return;
    }
    entry.glyph = FT_Get_Char_Index(face, charCode);
    FT_Set_Transform(face, nullptr, nullptr);
    if (FT_Load_Glyph(face, entry.glyph, FT_LOAD_NO_BITMAP) == 0 &&
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        entry.width = static_cast<int>(face->glyph->bitmap.width);
        entry.height = static_cast<int>(face->glyph->bitmap.rows);
    }
}

bool cApplicationRoot::findGlyphIconImpl(unsigned id, FT_Face* face, double& size, unsigned& glyph,
                                         unsigned& colour, int& width, int& height) const
{
    if (id >= m_glyphIcons.size()) {
        return false;
    }
    const cGlyphIcons& entry = m_glyphIcons[id];
    if (face) {
        *face = entry.face;
    }
    size = entry.size;
    glyph = entry.glyph;
    colour = entry.colour;
    width = entry.width;
    height = entry.height;
    return entry.face != nullptr;
}

bool cApplicationRoot::checkUsesGlyphIcon(unsigned id, bool& choice, bool& split) const
{
    if (id >= m_glyphIcons.size() || !m_glyphIcons[id].face) {
        return false;
    }
    choice = m_glyphIcons[id].choice;
    split = m_glyphIcons[id].split;
    return true;
}

double cApplicationRoot::getGlyphIconFontSize(unsigned id) const
{
    if (id >= m_glyphIcons.size() || !m_glyphIcons[id].face) {
        return -1;
    }
    return m_glyphIcons[id].size;
}

FT_Face cApplicationRoot::getGlyphIconFace(unsigned sizeClass) const
{
    switch (sizeClass) {
    case applicationRoot::glyph_size_12:
        return m_face12;
    case applicationRoot::glyph_size_16:
        return m_face16;
    case applicationRoot::glyph_size_24:
        return m_face24;
    case applicationRoot::glyph_size_36:
        return m_face36;
    default:
        return nullptr;
    }
}

int cApplicationRoot::getGlyphIconFaceAscent(FT_Face face) const
{
    unsigned sizeClass = 0;
    for (unsigned candidate : {12u, 16u, 24u, 36u}) {
        if (face && face == getGlyphIconFace(candidate)) {
            sizeClass = candidate;
        }
    }
    if (sizeClass == 0 || face->units_per_EM == 0) {
        return -1;
    }
    // From the font's own numbers rather than the face's current size, which whoever
    // renders from the face last (cairo included) may have changed.
    return static_cast<int>(
        std::lround(face->ascender * sizeClass * m_glyphScale / face->units_per_EM));
}

bool cApplicationRoot::setGlyphIconFaceSize(FT_Face face, double size)
{
    // FreeType takes at most 0xFFFF pixels to the em; NaN and sizes of no pixel fail too.
    if (!face || !(size >= 1 && size < 65536)) {
        return false;
    }
    // At 72 dots per inch one point is one pixel, so the em is size pixels: the same
    // size a cairo face is given when the glyph is drawn.
    const FT_F26Dot6 charSize = static_cast<FT_F26Dot6>(size * 64);
    return FT_Set_Char_Size(face, charSize, 0, 72, 0) == 0;
}

void cApplicationRoot::clearGlyphIcons()
{
    m_glyphIcons.clear();
}

void cApplicationRoot::deleteIconFaces()
{
    // The table's entries point at the faces: no entry may outlive them.
    m_glyphIcons.clear();
    for (FT_Face* face : {&m_face12, &m_face16, &m_face24, &m_face36}) {
        if (*face) {
            FT_Done_Face(*face);
            *face = nullptr;
        }
    }
    if (m_freeType) {
        FT_Done_FreeType(m_freeType);
        m_freeType = nullptr;
    }
}

bool cApplicationRoot::decrementDnDFactor(double step, int& x, int& y)
{
    dndFactor -= step;
    if (dndFactor <= 0) {
        return false;
    }
    x = static_cast<int>(dndFactor * dndEndX + dndStartX * (1 - dndFactor));
    y = static_cast<int>(dndFactor * dndEndY + dndStartY * (1 - dndFactor));
    return true;
}

unsigned cApplicationRoot::getGlyphIconThemeColour(unsigned colourType) const
{
    // The palette colours (2 blue, 3 green, 4 amber, 5 yellow, 6 red) come from the theme
    // settings this root is built on; other types have no fixed colour.
    if (colourType < 2 || colourType > 6) {
        return 0;
    }
    return const_cast<cApplicationRoot*>(this)->getSystemColor(static_cast<int>(colourType));
}
