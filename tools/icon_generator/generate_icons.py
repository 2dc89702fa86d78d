#!/usr/bin/python3
"""Draws the icon font and the built-in images of the widget toolkit from the designs in
designs.py and writes them as C++ sources into src/gui/widgets/base_widget (the icon font
beside the application root in core/, the images in drawing/).

Run by hand after changing a design (the build uses the committed output):
    tools/icon_generator/generate_icons.py [--ttf FILE] [--preview FILE.png]
Needs python3-fonttools, python3-pyclipper and python3-cairo (scripts/setup-deps.sh).
"""

import argparse
import io
import os
import sys

import cairo
import pyclipper
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import newTable
from fontTools.ttLib.tables.ttProgram import Program

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import geometry  # noqa: E402
from designs import DESIGNS  # noqa: E402
from tables import (BASE_PALETTE, GLYPH_DESIGNS, IMAGES, glyph_uses,  # noqa: E402
                    image_sides)

UNITS_PER_EM = 1024
FONT_TIME_STAMP = 3_800_000_000             # seconds since 1904 (a day in 2024)
SMALL_IMAGE = 12                             # images this small get crisper edges
CANVAS = 16                                  # design units per em
REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BASE_WIDGET = os.path.join(REPO, "src", "gui", "widgets", "base_widget")
FONT_DIR = os.path.join(BASE_WIDGET, "core")
IMAGES_DIR = os.path.join(BASE_WIDGET, "drawing")


def glyph_shape(d):
    shape = []
    for mode, part, _ in d.steps:
        if mode == "add":
            shape = geometry.union(shape, part)
        elif mode in ("sub", "gap"):
            shape = geometry.difference(shape, part)
    return shape


SMALLEST_SIZE = 12   # pixels; every glyph must fit its em at the smallest size class


def fit_factor(code, d, shape):
    """Scale that keeps the glyph inside its em at every size and inside every bitmap it
    is rendered into: a bitmap made from an id is as large as the id's image, and the
    glyph is centred and clipped there. Half a pixel is kept free for anti-aliasing."""
    box = geometry.bounds(shape)
    if d.frame:
        f = d.frame
        box = (min(box[0], f[0]), min(box[1], f[1]), max(box[2], f[2]), max(box[3], f[3]))
    extent = max(box[2] - box[0], box[3] - box[1])
    factor = min(1.0, CANVAS * (SMALLEST_SIZE - 0.5) / SMALLEST_SIZE / extent)
    for size, side in glyph_uses()[code]:
        if side is not None:
            limit = CANVAS * (min(side, size) - 0.5) / size
            factor = min(factor, limit / extent)
    return factor, box


def font_contours(shape, factor, box):
    """Contours in font units, y up, with the glyph box starting at (0, 0)."""
    per_clipper = UNITS_PER_EM / CANVAS / geometry.SCALE * factor
    x0 = box[0] * geometry.SCALE
    y1 = box[3] * geometry.SCALE
    contours = []
    for path in shape:
        pts = [(int(round((x - x0) * per_clipper)), int(round((y1 - y) * per_clipper)))
               for x, y in path]
        pts = pyclipper.CleanPolygon(pts, 1.0)
        if len(pts) < 3 or pyclipper.Area(pts) == 0:
            continue
        contours.append(pts)
    # The y flip turned outer contours clockwise and holes counter-clockwise, as
    # TrueType wants them.
    return contours


def build_font():
    codes = sorted(GLYPH_DESIGNS)
    order = [".notdef"] + ["icon%03d" % c for c in codes]
    glyphs = {}
    metrics = {}
    pen = TTGlyphPen(None)
    glyphs[".notdef"] = pen.glyph()
    metrics[".notdef"] = (UNITS_PER_EM // 2, 0)
    for code in codes:
        d = DESIGNS[GLYPH_DESIGNS[code]]()
        shape = glyph_shape(d)
        factor, box = fit_factor(code, d, shape)
        pen = TTGlyphPen(None)
        for contour in font_contours(shape, factor, box):
            pen.moveTo(contour[0])
            for p in contour[1:]:
                pen.lineTo(p)
            pen.closePath()
        if d.frame:
            # Contours without area at the corners of the box keep it in the glyph's
            # bounds (one-point contours would be dropped as anchors).
            scale = UNITS_PER_EM / CANVAS * factor
            for fx, fy in ((d.frame[0], d.frame[3]), (d.frame[2], d.frame[1])):
                point = (int(round((fx - box[0]) * scale)), int(round((box[3] - fy) * scale)))
                pen.moveTo(point)
                pen.lineTo(point)
                pen.closePath()
        name = "icon%03d" % code
        glyphs[name] = pen.glyph()
        width = int(round((box[2] - box[0]) * UNITS_PER_EM / CANVAS * factor))
        metrics[name] = (width, 0)

    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({code: "icon%03d" % code for code in codes})
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=UNITS_PER_EM, descent=0)
    fb.setupNameTable({"familyName": "Ostrel Icons", "styleName": "Regular",
                       "uniqueFontIdentifier": "Ostrel Icons Regular 1.0",
                       "fullName": "Ostrel Icons", "version": "Version 1.0",
                       "psName": "OstrelIcons-Regular"})
    fb.setupOS2(sTypoAscender=UNITS_PER_EM, sTypoDescender=0, sTypoLineGap=0,
                usWinAscent=UNITS_PER_EM, usWinDescent=0, fsType=0)
    fb.setupPost()
    # A font without any hinting program is auto-hinted by FreeType, which moves edges
    # to the pixel grid and can grow a glyph past its em. A control program that does
    # nothing keeps the outlines as drawn, for measuring and drawing alike.
    prep = newTable("prep")
    prep.program = Program()
    prep.program.fromBytecode(bytes([0xB0, 0x00, 0x21]))  # PUSHB[0] 0, POP
    fb.font["prep"] = prep
    fb.font["maxp"].maxStackElements = 1
    # Fixed time stamps, so that the same designs always give the same bytes.
    fb.font["head"].created = fb.font["head"].modified = FONT_TIME_STAMP
    fb.font.recalcTimestamp = False
    buffer = io.BytesIO()
    fb.save(buffer)
    return buffer.getvalue()


def render_image(design_name, palette_changes, side):
    d = DESIGNS[design_name]()
    palette = dict(BASE_PALETTE)
    palette.update(palette_changes)
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, side, side)
    ctx = cairo.Context(surface)
    ctx.scale(side / CANVAS, side / CANVAS)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    for mode, part, role in d.steps:
        if mode == "gap" or not part:
            continue
        for path in part:
            ctx.move_to(path[0][0] / geometry.SCALE, path[0][1] / geometry.SCALE)
            for x, y in path[1:]:
                ctx.line_to(x / geometry.SCALE, y / geometry.SCALE)
            ctx.close_path()
        if mode == "sub" and role is None:
            ctx.set_operator(cairo.OPERATOR_CLEAR)
        else:
            ctx.set_operator(cairo.OPERATOR_OVER)
            r, g, b, a = palette[role]
            ctx.set_source_rgba(r / 255.0, g / 255.0, b / 255.0, a / 255.0)
        ctx.fill()
    surface.flush()
    data = surface.get_data()
    stride = surface.get_stride()
    pixels = bytearray()
    for y in range(side):
        for x in range(side):
            o = y * stride + x * 4
            word = int.from_bytes(data[o:o + 4], sys.byteorder)
            a = word >> 24
            if a == 0:
                pixels += bytes(4)
                continue
            # cairo keeps premultiplied colour; the records hold straight colour.
            r = min(255, ((word >> 16) & 0xFF) * 255 // a)
            g = min(255, ((word >> 8) & 0xFF) * 255 // a)
            b = min(255, (word & 0xFF) * 255 // a)
            if side <= SMALL_IMAGE:
                # Strokes of the 16-unit designs are about a pixel wide here; steeper
                # coverage keeps them solid instead of washed out.
                a = max(0, min(255, (a - 38) * 255 // (178 - 38)))
            pixels += bytes((r, g, b, a) if a else (0, 0, 0, 0))
    return bytes(pixels)


def c_bytes(data, indent="    ", per_line=24):
    lines = []
    for i in range(0, len(data), per_line):
        lines.append(indent + ",".join(str(v) for v in data[i:i + per_line]) + ",")
    return "\n".join(lines)


HEADER_NOTE = ("// Generated by tools/icon_generator/generate_icons.py from the designs there;\n"
               "// do not edit by hand.\n")


def write_font_source(font):
    path = os.path.join(FONT_DIR, "application_root_icon_font.cpp")
    with open(path, "w") as f:
        f.write("// The icon font of the widget toolkit (TrueType, %d bytes).\n" % len(font))
        f.write(HEADER_NOTE)
        f.write('#include "gui/widgets/base_widget/core/application_root.h"\n\n')
        f.write("namespace applicationRoot {\n\n")
        f.write("const unsigned char iconFontData[] = {\n%s\n};\n\n" % c_bytes(font))
        f.write("const unsigned long iconFontSize = sizeof(iconFontData);\n\n")
        f.write("} // namespace applicationRoot\n")


def write_image_sources(images):
    names = sorted(images)
    header = os.path.join(IMAGES_DIR, "qv_predefined_bitmaps_images.h")
    with open(header, "w") as f:
        f.write("// The built-in images behind the predefined bitmap ids, widget toolkit.\n")
        f.write(HEADER_NOTE)
        f.write("#pragma once\n\n#include <cstdint>\n\nnamespace qvPredefinedBitmaps {\n\n")
        f.write("// One image: width and height in pixels, 4 bytes per pixel, then the rows\n"
                "// top to bottom, each pixel red, green, blue, alpha (0 transparent).\n")
        f.write("struct cBuiltInImage {\n    std::uint32_t width;\n    std::uint32_t height;\n"
                "    std::uint32_t bytesPerPixel;\n    const unsigned char* pixels;\n};\n\n")
        f.write("// The built-in images; the numbers are indices into builtInImages.\n")
        f.write("enum built_in_image {\n")
        for i, n in enumerate(names):
            f.write("    img_%s = %d,\n" % (n, i))
        f.write("    built_in_image_count = %d\n};\n\n" % len(names))
        f.write("extern const cBuiltInImage builtInImages[built_in_image_count];\n\n")
        f.write("// The image's name; \"\" for a number out of range.\n")
        f.write("const char* getBuiltInImageName(unsigned image);\n\n")
        f.write("} // namespace qvPredefinedBitmaps\n")
    source = os.path.join(IMAGES_DIR, "qv_predefined_bitmaps_images.cpp")
    with open(source, "w") as f:
        f.write("// Pixels of the built-in images (%d images).\n" % len(names))
        f.write(HEADER_NOTE)
        f.write('#include "gui/widgets/base_widget/drawing/qv_predefined_bitmaps_images.h"\n\n')
        f.write("namespace qvPredefinedBitmaps {\n\nnamespace {\n\n")
        for n in names:
            side, pixels = images[n]
            f.write("const unsigned char pixels_%s[] = {\n%s\n};\n\n" % (n, c_bytes(pixels)))
        f.write("const char* const imageNames[] = {\n")
        for n in names:
            f.write('    "%s",\n' % n)
        f.write("};\n\n} // namespace\n\n")
        f.write("const cBuiltInImage builtInImages[built_in_image_count] = {\n")
        for n in names:
            side, _ = images[n]
            f.write("    {%d, %d, 4, pixels_%s},\n" % (side, side, n))
        f.write("};\n\n")
        f.write("const char* getBuiltInImageName(unsigned image) {\n"
                "    return image < built_in_image_count ? imageNames[image] : \"\";\n}\n\n")
        f.write("} // namespace qvPredefinedBitmaps\n")


def write_preview(font, images, path):
    """A picture of every glyph at 12, 16, 24 and 36 pixels and every image, for checking
    designs by eye (the program's own contact-sheet test draws the embedded data)."""
    from fontTools.ttLib import TTFont
    tt = TTFont(io.BytesIO(font))
    glyph_set = tt.getGlyphSet()
    from fontTools.pens.recordingPen import RecordingPen
    codes = sorted(GLYPH_DESIGNS)
    cols = 8
    cell_w, cell_h = 150, 48
    rows = (len(codes) + cols - 1) // cols + (len(images) + 15) // 16 + 1
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, cols * cell_w, rows * cell_h)
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(0.93, 0.93, 0.93)
    ctx.paint()
    for i, code in enumerate(codes):
        x0 = (i % cols) * cell_w
        y0 = (i // cols) * cell_h
        ctx.set_source_rgb(0.3, 0.3, 0.3)
        ctx.move_to(x0 + 2, y0 + 10)
        ctx.set_font_size(9)
        ctx.show_text("%d %s" % (code, GLYPH_DESIGNS[code][:14]))
        x = x0 + 2
        for size in (12, 16, 24, 36):
            rec = RecordingPen()
            glyph_set["icon%03d" % code].draw(rec)
            k = size / UNITS_PER_EM
            ctx.save()
            ctx.translate(x, y0 + 47)
            for op, args in rec.value:
                if op == "moveTo":
                    ctx.move_to(args[0][0] * k, -args[0][1] * k)
                elif op == "lineTo":
                    ctx.line_to(args[0][0] * k, -args[0][1] * k)
                elif op == "closePath":
                    ctx.close_path()
            ctx.set_source_rgb(0, 0, 0)
            ctx.fill()
            ctx.restore()
            x += size + 4
    y = ((len(codes) + cols - 1) // cols) * cell_h
    for i, n in enumerate(sorted(images)):
        side, pixels = images[n]
        img = cairo.ImageSurface(cairo.FORMAT_ARGB32, side, side)
        data = img.get_data()
        stride = img.get_stride()
        for yy in range(side):
            for xx in range(side):
                r, g, b, a = pixels[(yy * side + xx) * 4:(yy * side + xx) * 4 + 4]
                word = (a << 24) | ((r * a // 255) << 16) | ((g * a // 255) << 8) | (b * a // 255)
                data[yy * stride + xx * 4:yy * stride + xx * 4 + 4] = word.to_bytes(4, sys.byteorder)
        img.mark_dirty()
        x0 = (i % 16) * 75
        y0 = y + (i // 16) * cell_h
        ctx.set_source_surface(img, x0 + 4, y0 + 12)
        ctx.paint()
        ctx.set_source_rgb(0.3, 0.3, 0.3)
        ctx.move_to(x0 + 2, y0 + 9)
        ctx.set_font_size(8)
        ctx.show_text(n[:16])
    surface.write_to_png(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ttf", help="also write the TrueType font to this file")
    parser.add_argument("--preview", help="also write a PNG of all glyphs and images")
    parser.add_argument("--no-sources", action="store_true",
                        help="do not rewrite the C++ sources")
    args = parser.parse_args()

    missing = set(IMAGES) ^ set(image_sides())
    if missing:
        sys.exit("images without a design or without an id: %s" % sorted(missing))
    unknown = set(glyph_uses()) ^ set(GLYPH_DESIGNS)
    if unknown:
        sys.exit("character codes without a design or without an id: %s" % sorted(unknown))

    font = build_font()
    sides = image_sides()
    images = {n: (sides[n], render_image(IMAGES[n][0], IMAGES[n][1], sides[n])) for n in IMAGES}
    if args.ttf:
        with open(args.ttf, "wb") as f:
            f.write(font)
    if args.preview:
        write_preview(font, images, args.preview)
    if not args.no_sources:
        write_font_source(font)
        write_image_sources(images)
    print("font: %d bytes, %d glyphs; images: %d" % (len(font), len(GLYPH_DESIGNS), len(images)))


if __name__ == "__main__":
    main()
