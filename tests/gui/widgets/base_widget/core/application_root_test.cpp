#include "gui/widgets/base_widget/core/application_root.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "gui/widgets/base_widget/drawing/qv_predefined_bitmaps.h"

namespace application_root_test
{

namespace
{

constexpr unsigned lastGlyphId = 233;

class ApplicationRootGlyphTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(root.initializeGlyphIconsImpl(1.0)); }
    cApplicationRoot root;
};

// Font sizes of the size classes at the scales the program knows; ids without a glyph
// answer -1.
TEST(ApplicationRootTest, GlyphFontSizesFollowTheScale)
{
    struct cCase
    {
        double scale;
        double id4, id1, id50, id103, id153, id41, id233;
    };
    const cCase cases[] = {
        {1.0, 16, 12, 24, 36, 24, 16, 16},
        {1.5, 24, 18, 36, 54, 36, 24, 24},
        {2.0, 32, 24, 48, 72, 48, 32, 32},
    };
    for (const cCase& c : cases) {
        cApplicationRoot root;
        ASSERT_TRUE(root.initializeGlyphIconsImpl(c.scale));
        EXPECT_EQ(root.getGlyphIconFontSize(4), c.id4) << c.scale;
        EXPECT_EQ(root.getGlyphIconFontSize(1), c.id1) << c.scale;
        EXPECT_EQ(root.getGlyphIconFontSize(50), c.id50) << c.scale;
        EXPECT_EQ(root.getGlyphIconFontSize(103), c.id103) << c.scale;
        EXPECT_EQ(root.getGlyphIconFontSize(153), c.id153) << c.scale;
        EXPECT_EQ(root.getGlyphIconFontSize(41), c.id41) << c.scale;
        EXPECT_EQ(root.getGlyphIconFontSize(233), c.id233) << c.scale;
        EXPECT_EQ(root.getGlyphIconFontSize(0), -1) << c.scale;
        EXPECT_EQ(root.getGlyphIconFontSize(234), -1) << c.scale;
    }
}

// Every id from 1 to 233 is a glyph that renders to a visible box no larger than its
// em, and no larger than the image a bitmap of the id is made as large as.
TEST_F(ApplicationRootGlyphTest, EveryIdHasAVisibleGlyphThatFitsItsBitmap)
{
    const cQvPredefinedBitmaps catalogue;
    for (unsigned id = 1; id <= lastGlyphId; ++id) {
        FT_Face face = nullptr;
        double size = 0;
        unsigned glyph = 0;
        unsigned colour = 0;
        int width = 0;
        int height = 0;
        ASSERT_TRUE(root.findGlyphIconImpl(id, &face, size, glyph, colour, width, height)) << id;
        EXPECT_NE(glyph, 0u) << id;  // not the missing-glyph box
        EXPECT_GT(width, 2) << id;
        EXPECT_GT(height, 2) << id;
        EXPECT_LE(width, size) << id;
        EXPECT_LE(height, size) << id;
        unsigned imageWidth = 0;
        unsigned imageHeight = 0;
        catalogue.getImageSize(id, imageWidth, imageHeight);
        if (imageWidth > 1) {
            EXPECT_LE(width, static_cast<int>(imageWidth)) << id;
            EXPECT_LE(height, static_cast<int>(imageHeight)) << id;
        }
    }
}

// Measured at 12 pixels, every glyph of the table has ink.
TEST_F(ApplicationRootGlyphTest, EveryGlyphRendersAtTwelvePixels)
{
    std::vector<applicationRoot::cGlyphIcons> table;
    FT_Face face = root.getGlyphIconFace(applicationRoot::glyph_size_12);
    ASSERT_NE(face, nullptr);
    for (const auto* list : {&applicationRoot::glyphIcons12, &applicationRoot::glyphIcons16,
                             &applicationRoot::glyphIcons24, &applicationRoot::dndGlyphIcons24,
                             &applicationRoot::glyphIcons36}) {
        for (const applicationRoot::cGlyphIconDefinition& g : *list) {
            cApplicationRoot::insertGlyphIconImpl(table, g.id, face, 12, g.charCode, 0, false,
                                                  false);
            EXPECT_GT(table[g.id].width, 0) << g.id;
            EXPECT_GT(table[g.id].height, 0) << g.id;
            EXPECT_LE(table[g.id].width, 12) << g.id;
            EXPECT_LE(table[g.id].height, 12) << g.id;
        }
    }
    EXPECT_EQ(table.size(), lastGlyphId + 1);
}

// Ids sharing a character share its glyph; different characters never do.
TEST_F(ApplicationRootGlyphTest, CharacterCodesMapToDistinctGlyphs)
{
    std::map<unsigned, unsigned> glyphOfCode;
    std::map<unsigned, unsigned> codeOfGlyph;
    for (const auto* list : {&applicationRoot::glyphIcons12, &applicationRoot::glyphIcons16,
                             &applicationRoot::glyphIcons24, &applicationRoot::dndGlyphIcons24,
                             &applicationRoot::glyphIcons36}) {
        for (const applicationRoot::cGlyphIconDefinition& g : *list) {
            FT_Face face = nullptr;
            double size = 0;
            unsigned glyph = 0;
            unsigned colour = 0;
            int width = 0;
            int height = 0;
            ASSERT_TRUE(root.findGlyphIconImpl(g.id, &face, size, glyph, colour, width, height));
            auto [it, fresh] = glyphOfCode.insert({g.charCode, glyph});
            EXPECT_EQ(it->second, glyph) << "code " << g.charCode;
            auto [back, freshGlyph] = codeOfGlyph.insert({glyph, g.charCode});
            EXPECT_EQ(back->second, g.charCode) << "glyph " << glyph;
        }
    }
    EXPECT_EQ(glyphOfCode.size(), 122u);
}

// Each id is in exactly one size class, 233 ids in all.
TEST(ApplicationRootTest, GlyphTablesCoverEachIdOnce)
{
    std::map<unsigned, int> seen;
    std::size_t total = 0;
    for (const auto* list : {&applicationRoot::glyphIcons12, &applicationRoot::glyphIcons16,
                             &applicationRoot::glyphIcons24, &applicationRoot::dndGlyphIcons24,
                             &applicationRoot::glyphIcons36}) {
        total += list->size();
        for (const applicationRoot::cGlyphIconDefinition& g : *list) {
            ++seen[g.id];
        }
    }
    EXPECT_EQ(applicationRoot::glyphIcons12.size(), 70u);
    EXPECT_EQ(applicationRoot::glyphIcons16.size(), 143u);
    EXPECT_EQ(applicationRoot::glyphIcons24.size(), 8u);
    EXPECT_EQ(applicationRoot::dndGlyphIcons24.size(), 4u);
    EXPECT_EQ(applicationRoot::glyphIcons36.size(), 8u);
    EXPECT_EQ(total, lastGlyphId);
    for (unsigned id = 1; id <= lastGlyphId; ++id) {
        EXPECT_EQ(seen[id], 1) << id;
    }
}

// Fixed glyph colours come from the palette; the others take the caller's colour.
TEST_F(ApplicationRootGlyphTest, FixedGlyphColours)
{
    const struct
    {
        unsigned id;
        unsigned colour;
    } cases[] = {
        {54, 0x0000FF}, {55, 0x21B5E0},  {56, 0},         {50, 0xFF0000},  {63, 0x00FF00},
        {62, 0x00E4FF}, {131, 0x0000FF}, {221, 0xFF0000}, {222, 0x21B5E0}, {223, 0x00E4FF},
        {1, 0},         {116, 0},        {153, 0},        {200, 0},
    };
    for (const auto& c : cases) {
        FT_Face face = nullptr;
        double size = 0;
        unsigned glyph = 0;
        unsigned colour = 1;
        int width = 0;
        int height = 0;
        ASSERT_TRUE(root.findGlyphIconImpl(c.id, &face, size, glyph, colour, width, height));
        EXPECT_EQ(colour, c.colour) << c.id;
    }
}

// Entry 0 exists but is empty; ids past the table's end leave the outputs alone.
TEST_F(ApplicationRootGlyphTest, FindOutsideTheGlyphs)
{
    FT_Face face = reinterpret_cast<FT_Face>(this);
    double size = 7;
    unsigned glyph = 7;
    unsigned colour = 7;
    int width = 7;
    int height = 7;
    EXPECT_FALSE(root.findGlyphIconImpl(0, &face, size, glyph, colour, width, height));
    EXPECT_EQ(face, nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(glyph, ~0u);
    EXPECT_EQ(colour, 0u);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);

    face = reinterpret_cast<FT_Face>(this);
    size = 7;
    glyph = colour = 7;
    width = height = 7;
    for (unsigned id : {234u, 100000u}) {
        EXPECT_FALSE(root.findGlyphIconImpl(id, &face, size, glyph, colour, width, height));
        EXPECT_EQ(face, reinterpret_cast<FT_Face>(this));
        EXPECT_EQ(size, 7);
        EXPECT_EQ(glyph, 7u);
        EXPECT_EQ(width, 7);
    }
}

// The choice and split flags of the catalogue travel with the glyph.
TEST_F(ApplicationRootGlyphTest, GlyphsCarryTheCatalogueFlags)
{
    const struct
    {
        unsigned id;
        bool glyph, choice, split;
    } cases[] = {
        {4, true, true, false},     {68, true, false, true},  {1, true, false, false},
        {41, true, false, false},   {151, true, true, false}, {0, false, false, false},
        {234, false, false, false},
    };
    for (const auto& c : cases) {
        bool choice = !c.choice;
        bool split = !c.split;
        const bool glyph = root.checkUsesGlyphIcon(c.id, choice, split);
        EXPECT_EQ(glyph, c.glyph) << c.id;
        if (glyph) {
            EXPECT_EQ(choice, c.choice) << c.id;
            EXPECT_EQ(split, c.split) << c.id;
        } else {
            EXPECT_EQ(choice, !c.choice) << c.id;  // untouched
            EXPECT_EQ(split, !c.split) << c.id;
        }
    }
}

// The ascender of each face in pixels, at the size its glyphs were measured at.
TEST(ApplicationRootTest, FaceAscentInPixels)
{
    for (double scale : {1.0, 1.5}) {
        cApplicationRoot root;
        ASSERT_TRUE(root.initializeGlyphIconsImpl(scale));
        for (unsigned sizeClass : {12u, 16u, 24u, 36u}) {
            FT_Face face = root.getGlyphIconFace(sizeClass);
            ASSERT_NE(face, nullptr) << sizeClass;
            EXPECT_EQ(root.getGlyphIconFaceAscent(face), static_cast<int>(sizeClass * scale))
                << sizeClass << " at " << scale;
            // Rendering from the face at another size does not change the answer.
            ASSERT_TRUE(cApplicationRoot::setGlyphIconFaceSize(face, 100));
            EXPECT_EQ(root.getGlyphIconFaceAscent(face), static_cast<int>(sizeClass * scale))
                << sizeClass << " at " << scale;
        }
        cApplicationRoot other;
        ASSERT_TRUE(other.initializeGlyphIconsImpl(scale));
        EXPECT_EQ(root.getGlyphIconFaceAscent(other.getGlyphIconFace(16)), -1);
        EXPECT_EQ(root.getGlyphIconFaceAscent(nullptr), -1);
        EXPECT_EQ(root.getGlyphIconFace(20), nullptr);
    }
}

// Setting an entry: the table grows to the id, a face-less entry is no glyph, and a
// size FreeType refuses leaves the character code in place and the size unmeasured.
TEST_F(ApplicationRootGlyphTest, InsertingSingleEntries)
{
    std::vector<applicationRoot::cGlyphIcons> table;
    FT_Face face = root.getGlyphIconFace(16);
    cApplicationRoot::insertGlyphIconImpl(table, 5, face, 16, 218, 0x123456, true, false);
    ASSERT_EQ(table.size(), 6u);
    EXPECT_EQ(table[0].face, nullptr);
    EXPECT_EQ(table[5].face, face);
    EXPECT_EQ(table[5].colour, 0x123456u);
    EXPECT_TRUE(table[5].choice);
    EXPECT_NE(table[5].glyph, 218u);
    EXPECT_GT(table[5].width, 0);

    cApplicationRoot::insertGlyphIconImpl(table, 2, nullptr, 16, 218, 0, false, false);
    EXPECT_EQ(table.size(), 6u);
    EXPECT_EQ(table[2].face, nullptr);

    // Sizes no face can be set to.
    for (double size : {2147483648.0, 65536.0, 1e300, std::nan(""), 0.0, 0.5, -12.0}) {
        cApplicationRoot::insertGlyphIconImpl(table, 7, face, size, 218, 0, false, true);
        ASSERT_EQ(table.size(), 8u);
        EXPECT_EQ(table[7].face, face) << size;
        EXPECT_EQ(table[7].glyph, 218u) << size;
        EXPECT_EQ(table[7].width, 0) << size;
        EXPECT_EQ(table[7].height, 0) << size;
        EXPECT_TRUE(table[7].split) << size;
    }
    // The largest size is still set: the glyph index replaces the character code.
    cApplicationRoot::insertGlyphIconImpl(table, 7, face, 65535.0, 218, 0, false, true);
    EXPECT_NE(table[7].glyph, 218u);
}

// Closing the faces empties the table with them, so no entry points at a closed face;
// loading again gives the same glyphs.
TEST_F(ApplicationRootGlyphTest, DeletingAndReloadingTheFaces)
{
    double size = 0;
    unsigned glyph = 0;
    unsigned colour = 0;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(root.findGlyphIconImpl(90, nullptr, size, glyph, colour, width, height));
    const unsigned glyph90 = glyph;
    const int width90 = width;
    root.deleteIconFaces();
    EXPECT_EQ(root.getGlyphIconFace(16), nullptr);
    EXPECT_FALSE(root.findGlyphIconImpl(90, nullptr, size, glyph, colour, width, height));
    EXPECT_EQ(root.getGlyphIconFontSize(90), -1);

    ASSERT_TRUE(root.initializeGlyphIconsImpl(1.0));
    ASSERT_TRUE(root.findGlyphIconImpl(90, nullptr, size, glyph, colour, width, height));
    EXPECT_EQ(glyph, glyph90);
    EXPECT_EQ(width, width90);
    root.clearGlyphIcons();
    EXPECT_EQ(root.getGlyphIconFontSize(90), -1);
    EXPECT_NE(root.getGlyphIconFace(16), nullptr);
}

// The drag-back animation steps from the end toward the start and stops at factor 0.
TEST(ApplicationRootTest, DragBackAnimationSteps)
{
    cApplicationRoot root;
    root.dndStartX = 0;
    root.dndStartY = 0;
    root.dndEndX = 100;
    root.dndEndY = 40;
    root.dndFactor = 1;
    const struct
    {
        bool more;
        int x, y;
    } steps[] = {{true, 75, 30}, {true, 50, 20}, {true, 25, 10}, {false, 25, 10}};
    int x = -1;
    int y = -1;
    for (const auto& s : steps) {
        EXPECT_EQ(root.decrementDnDFactor(0.25, x, y), s.more);
        EXPECT_EQ(x, s.x);
        EXPECT_EQ(y, s.y);
    }
    // Positions are truncated toward zero, also left of the origin.
    root.dndStartX = -10;
    root.dndEndX = -3;
    root.dndStartY = 7;
    root.dndEndY = 0;
    root.dndFactor = 0.6;
    EXPECT_TRUE(root.decrementDnDFactor(0.1, x, y));
    EXPECT_EQ(x, -6);  // 0.5 * -3 + -10 * 0.5 = -6.5
    EXPECT_EQ(y, 3);   // 0.5 * 0 + 7 * 0.5 = 3.5
}

}  // namespace

}  // namespace application_root_test
