// Draws every glyph icon and every built-in image into one picture under the build
// folder, the way the program draws them (glyphs through cairo faces over the root's
// FreeType faces, images from the copied pixels), and checks that each one shows ink.
#include <gtest/gtest.h>

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/base_widget/core/application_root.h"
#include "gui/widgets/base_widget/drawing/qv_predefined_bitmaps.h"

namespace icon_contact_sheet_test
{

namespace
{

constexpr int columns = 12;
constexpr int glyphCellWidth = 104;
constexpr int glyphCellHeight = 56;
constexpr int imageCellHeight = 50;
constexpr unsigned lastGlyphId = 233;

// Pixels of a rectangle of an RGB24 surface that differ from the background.
int countInk(cairo_surface_t* surface, int x0, int y0, int width, int height,
             std::uint32_t background)
{
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    int ink = 0;
    for (int y = y0; y < y0 + height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = x0; x < x0 + width; ++x) {
            ink += (row[x] & 0xFFFFFFu) != (background & 0xFFFFFFu);
        }
    }
    return ink;
}

void setColour(cairo_t* cr, unsigned colour)
{
    // 0xAABBGGRR; 0 draws black like the toolkit's monochrome glyphs.
    cairo_set_source_rgb(cr, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                         ((colour >> 16) & 0xFF) / 255.0);
}

void label(cairo_t* cr, double x, double y, const std::string& text)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 9);
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// Every glyph id at its own size and at 12 pixels, centred on a point the way the
// toolkit centres glyphs (origin at x - width / 2, baseline at y + height / 2), and
// every built-in image at its own size with its marks, in one PNG.
TEST(IconContactSheetTest, EveryGlyphAndImageShowsInk)
{
    const std::uint32_t background = 0xF2F2F2;
    const int glyphRows = (lastGlyphId + columns - 1) / columns;
    const int imageRows = (qvPredefinedBitmaps::built_in_image_count + columns - 1) / columns;
    const int width = columns * glyphCellWidth;
    const int height = glyphRows * glyphCellHeight + 20 + imageRows * imageCellHeight;

    auto root = std::make_unique<cApplicationRoot>();
    ASSERT_TRUE(root->initializeGlyphIconsImpl(1.0));
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0xF2 / 255.0, 0xF2 / 255.0, 0xF2 / 255.0);
    cairo_paint(cr);

    // One cairo face over each FreeType face, as the back end makes them.
    std::map<FT_Face, cairo_font_face_t*> faces;
    for (unsigned sizeClass : {12u, 16u, 24u, 36u}) {
        FT_Face face = root->getGlyphIconFace(sizeClass);
        faces[face] = cairo_ft_font_face_create_for_ft_face(face, 0);
    }

    for (unsigned id = 1; id <= lastGlyphId; ++id) {
        const int cellX = ((id - 1) % columns) * glyphCellWidth;
        const int cellY = ((id - 1) / columns) * glyphCellHeight;
        FT_Face face = nullptr;
        double size = 0;
        unsigned glyph = 0;
        unsigned colour = 0;
        int glyphWidth = 0;
        int glyphHeight = 0;
        ASSERT_TRUE(
            root->findGlyphIconImpl(id, &face, size, glyph, colour, glyphWidth, glyphHeight));
        label(cr, cellX + 3, cellY + 11, std::to_string(id));
        ASSERT_EQ(faces.count(face), 1u) << id;
        cairo_font_face_t* drawFace = faces[face];

        // At its own size, centred in a 40 x 40 box.
        const double centreX = cellX + 24;
        const double centreY = cellY + 34;
        cairo_glyph_t g = {glyph, centreX - glyphWidth / 2, centreY + glyphHeight / 2};
        setColour(cr, colour);
        cairo_set_font_face(cr, drawFace);
        cairo_set_font_size(cr, size);
        cairo_show_glyphs(cr, &g, 1);
        EXPECT_GT(countInk(sheet, cellX + 4, cellY + 14, 40, 40, background), 4) << id;

        // At 12 pixels, measured the same way first.
        std::vector<applicationRoot::cGlyphIcons> table;
        unsigned charCode = 0;
        for (const auto* list : {&applicationRoot::glyphIcons12, &applicationRoot::glyphIcons16,
                                 &applicationRoot::glyphIcons24, &applicationRoot::dndGlyphIcons24,
                                 &applicationRoot::glyphIcons36}) {
            for (const auto& definition : *list) {
                if (definition.id == id) {
                    charCode = definition.charCode;
                }
            }
        }
        cApplicationRoot::insertGlyphIconImpl(table, id, face, 12, charCode, 0, false, false);
        const double smallX = cellX + 70;
        cairo_glyph_t small = {table[id].glyph, smallX - table[id].width / 2,
                               centreY + table[id].height / 2};
        cairo_set_font_size(cr, 12);
        cairo_show_glyphs(cr, &small, 1);
        EXPECT_GT(countInk(sheet, cellX + 62, cellY + 26, 16, 16, background), 2) << id;
    }

    // The built-in images, copied the way bitmaps are built from them (grey floor),
    // then made premultiplied for cairo.
    const cQvPredefinedBitmaps catalogue;
    const int imageTop = glyphRows * glyphCellHeight + 20;
    label(cr, 3, imageTop - 6, "built-in images");
    for (unsigned i = 0; i < qvPredefinedBitmaps::built_in_image_count; ++i) {
        const qvPredefinedBitmaps::cBuiltInImage& image = qvPredefinedBitmaps::builtInImages[i];
        unsigned id = 0;
        for (unsigned candidate = 1; candidate <= qvPredefinedBitmaps::lastImageId && !id;
             ++candidate) {
            unsigned w = 0;
            unsigned h = 0;
            const unsigned char* pixels = nullptr;
            std::vector<unsigned> marks;
            catalogue.getImage(candidate, w, h, pixels, marks);
            id = pixels == image.pixels ? candidate : 0;
        }
        ASSERT_NE(id, 0u) << qvPredefinedBitmaps::getBuiltInImageName(i);
        const int cellX = (i % columns) * glyphCellWidth;
        const int cellY = imageTop + (i / columns) * imageCellHeight;
        cairo_surface_t* picture =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
        std::vector<unsigned char> rgba(image.width * image.height * 4);
        catalogue.copyData(id, rgba.data(), nullptr, 0x646464, false);
        unsigned char* data = cairo_image_surface_get_data(picture);
        const int stride = cairo_image_surface_get_stride(picture);
        for (unsigned y = 0; y < image.height; ++y) {
            for (unsigned x = 0; x < image.width; ++x) {
                const unsigned char* p = &rgba[(y * image.width + x) * 4];
                const unsigned a = p[3];
                auto* word = reinterpret_cast<std::uint32_t*>(data + y * stride + x * 4);
                // p is blue, green, red, alpha; cairo wants premultiplied 0xAARRGGBB.
                *word = a << 24 | (p[2] * a / 255) << 16 | (p[1] * a / 255) << 8 | p[0] * a / 255;
            }
        }
        cairo_surface_mark_dirty(picture);
        label(cr, cellX + 3, cellY + 10, qvPredefinedBitmaps::getBuiltInImageName(i));
        cairo_set_source_surface(cr, picture, cellX + 6, cellY + 14);
        cairo_paint(cr);
        cairo_surface_destroy(picture);
        EXPECT_GT(countInk(sheet, cellX + 6, cellY + 14, image.width, image.height, background),
                  static_cast<int>(image.width))
            << qvPredefinedBitmaps::getBuiltInImageName(i);
    }

    cairo_destroy(cr);
    for (auto& [ftFace, face] : faces) {
        cairo_font_face_destroy(face);
    }
    const std::filesystem::path folder = std::filesystem::path(QV_BINARY_DIR) / "contact_sheets";
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "base_widget_icons.png").string();
    EXPECT_EQ(cairo_surface_write_to_png(sheet, file.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(sheet);
    // cairo's font caches refer to the FreeType faces: drop them before the faces close,
    // and fontconfig's, filled by the labels, with them.
    cairo_debug_reset_static_data();
    FcFini();
    root.reset();
    EXPECT_TRUE(std::filesystem::file_size(file) > 1000);
}

}  // namespace

}  // namespace icon_contact_sheet_test
