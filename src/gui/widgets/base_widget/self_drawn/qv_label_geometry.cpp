// Geometry of the self-drawn text and bitmap labels. Widget toolkit core.
#include "gui/widgets/base_widget/self_drawn/qv_label_geometry.h"

#include <algorithm>

void cQvLabelGeometry::computeLines(qv3::cQvString& label, std::vector<qv3::cQvString>& lines)
{
    label.replaceNewlineCharacters("\n");
    label.splitString(lines, '\n');
}

int cQvLabelGeometry::countNonEmptyLines(const std::vector<qv3::cQvString>& lines)
{
    int count = 0;
    for (const qv3::cQvString& line : lines)
        if (!line.empty())
            ++count;
    return count;
}

void cQvLabelGeometry::computeMinimumSize(const std::string& label,
                                          const std::vector<qv3::cQvString>& lines,
                                          const measureFunction& measure, int lineHeight,
                                          bool customColours, int& width, int& height)
{
    width = 0;
    height = 0;
    if (label.empty()) {
        measure("Xq", width, height);
    } else {
        for (const qv3::cQvString& line : lines) {
            int lineWidth = 0;
            int unused = 0;
            measure(line, lineWidth, unused);
            width = std::max(width, lineWidth);
        }
        height = static_cast<int>(lines.size()) * lineHeight;
    }
    if (customColours)
        height += 4;
}

size_t cQvLabelGeometry::moveToCharacterStart(const std::string& text, size_t index)
{
    // Continuation bytes are 10xxxxxx; a UTF-8 character has at most three of them. In
    // 8-bit text the same bytes are characters of their own, so the walk stops after 3.
    for (int step = 0; step < 3 && index > 0 && index < text.size(); ++step) {
        if ((static_cast<unsigned char>(text[index]) & 0xC0) != 0x80)
            break;
        --index;
    }
    return index;
}

bool cQvLabelGeometry::truncateFront(const std::string& text, int availableWidth,
                                     const measureFunction& measure, std::string& shown, int& width,
                                     int& height)
{
    shown = text;
    width = 0;
    height = 0;
    if (text.empty()) {
        measure("Xq", width, height);
        return false;
    }
    measure(text, width, height);
    if (width <= availableWidth || text.size() <= 6)
        return false;
    size_t drop = 6;
    for (;;) {
        shown = "..." + text.substr(moveToCharacterStart(text, drop));
        measure(shown, width, height);
        if (width <= availableWidth || drop + 3 >= text.size())
            break;
        drop += 3;
    }
    return true;
}

void cQvLabelGeometry::computeBaselines(const std::vector<qv3::cQvString>& lines, int widgetHeight,
                                        int minimumHeight, int lineHeight, int ascent,
                                        bool alignTop, bool customColours,
                                        std::vector<int>& baselines)
{
    baselines.clear();
    const int count = static_cast<int>(lines.size());
    const int nonEmpty = countNonEmptyLines(lines);
    int emptyHeight = lineHeight;
    if (nonEmpty < count) {
        emptyHeight = (widgetHeight - nonEmpty * lineHeight) / (count - nonEmpty);
        emptyHeight = std::clamp(emptyHeight, 0, std::max(0, lineHeight));
    }
    int y = alignTop ? ascent : std::max(0, (widgetHeight - minimumHeight) / 2 + ascent);
    y += customColours ? 2 : -1;
    for (const qv3::cQvString& line : lines) {
        baselines.push_back(y);
        y += line.empty() ? emptyHeight : lineHeight;
    }
}

void cQvLabelGeometry::computeBitmapMinimumSize(int imageWidth, int imageHeight, double glyphSize,
                                                int& width, int& height)
{
    if (glyphSize > 0) {
        imageWidth = static_cast<int>(glyphSize);
        imageHeight = static_cast<int>(glyphSize);
    }
    width = imageWidth + 4;
    height = imageHeight + 4;
}

void cQvLabelGeometry::computeBitmapPosition(int widgetWidth, int widgetHeight, int imageWidth,
                                             int imageHeight, int& x, int& y)
{
    x = imageWidth < widgetWidth ? (widgetWidth - imageWidth + 1) / 2 : 0;
    y = imageHeight < widgetHeight ? (widgetHeight - imageHeight + 1) / 2 : 0;
}
