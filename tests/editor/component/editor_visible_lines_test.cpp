// The fold map against a plain list of flags: both line maps after hiding, showing,
// inserting and removing lines.
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "editor/component/editor_visible_lines.h"

namespace editor_visible_lines_test
{

namespace
{

void expectSameAs(const qv3::cEditorVisibleLines& map, const std::vector<bool>& shown)
{
    ASSERT_EQ(map.lines(), static_cast<int>(shown.size()));
    int display = 0;
    int lastVisible = 0;
    for (size_t line = 0; line < shown.size(); ++line) {
        ASSERT_EQ(map.isVisible(static_cast<int>(line)), shown[line]);
        if (shown[line]) {
            ASSERT_EQ(map.displayFromDoc(static_cast<int>(line)), display) << line;
            ASSERT_EQ(map.docFromDisplay(display), static_cast<int>(line)) << display;
            lastVisible = static_cast<int>(line);
            ++display;
        } else {
            ASSERT_EQ(map.displayFromDoc(static_cast<int>(line)), std::max(display - 1, 0)) << line;
        }
    }
    ASSERT_EQ(map.displayLines(), display);
    ASSERT_EQ(map.docFromDisplay(display + 5), display == 0 ? 0 : lastVisible);
}

TEST(EditorVisibleLines, MapsFollowRandomFoldsAndEdits)
{
    std::mt19937 random(7);
    qv3::cEditorVisibleLines map(50);
    std::vector<bool> shown(50, true);
    for (int round = 0; round < 2000; ++round) {
        const int action = static_cast<int>(random() % 6);
        const int line = static_cast<int>(random() % shown.size());
        if (action < 3) {
            const int last = line + static_cast<int>(random() % 8);
            const bool show = action == 0;
            map.setVisible(line, last, show);
            for (int i = line; i <= last && i < static_cast<int>(shown.size()); ++i)
                shown[static_cast<size_t>(i)] = show;
        } else if (action < 5) {
            const int count = static_cast<int>(random() % 4);
            map.insertLines(line, count);
            shown.insert(shown.begin() + line, static_cast<size_t>(count), true);
        } else if (shown.size() > 1) {
            const int count =
                std::min(static_cast<int>(random() % 4), static_cast<int>(shown.size()) - line - 1);
            map.removeLines(line, count);
            shown.erase(shown.begin() + line, shown.begin() + line + count);
        }
        ASSERT_NO_FATAL_FAILURE(expectSameAs(map, shown)) << "round " << round;
    }
}

}  // namespace

}  // namespace editor_visible_lines_test
