// The editor document against a plain string: line starts, styles and per-line data
// follow every edit; undo and redo report each change with its byte position, in order.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/component/editor_document.h"
#include "support/temporary_directory.h"

namespace editor_document_test
{

namespace
{

using qv3::cEditorChange;
using qv3::cEditorDocument;
using qv3::editorDocument::performed_by;

std::string allText(const cEditorDocument& doc)
{
    return doc.textRange(0, doc.length());
}

// Line starts of a text: after every LF, and after every CR that no LF follows.
std::vector<long long> lineStartsOf(const std::string& text)
{
    std::vector<long long> starts{0};
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            starts.push_back(static_cast<long long>(i) + 1);
    }
    return starts;
}

// End of a line's text: before its LF, CR LF or CR (the last line has none).
long long lineEndOf(const std::string& text, const std::vector<long long>& starts, size_t line)
{
    if (line + 1 >= starts.size())
        return static_cast<long long>(text.size());
    long long end = starts[line + 1] - 1;
    if (text[static_cast<size_t>(end)] == '\n' && end > starts[line] &&
        text[static_cast<size_t>(end) - 1] == '\r')
        --end;
    return end;
}

void expectSameAs(const cEditorDocument& doc, const std::string& model,
                  const std::string& modelStyles)
{
    ASSERT_EQ(doc.length(), static_cast<long long>(model.size()));
    ASSERT_EQ(allText(doc), model);
    const std::vector<long long> starts = lineStartsOf(model);
    ASSERT_EQ(doc.lines(), static_cast<int>(starts.size()));
    for (size_t line = 0; line < starts.size(); ++line) {
        ASSERT_EQ(doc.lineStart(static_cast<int>(line)), starts[line]) << "line " << line;
        ASSERT_EQ(doc.lineEnd(static_cast<int>(line)), lineEndOf(model, starts, line))
            << "line " << line;
    }
    for (size_t position = 0; position <= model.size(); ++position) {
        const auto expected = static_cast<int>(
            std::upper_bound(starts.begin(), starts.end(), static_cast<long long>(position)) -
            starts.begin() - 1);
        ASSERT_EQ(doc.lineFromPosition(static_cast<long long>(position)), expected) << position;
    }
    for (size_t position = 0; position < modelStyles.size(); ++position)
        ASSERT_EQ(doc.styleAt(static_cast<long long>(position)),
                  static_cast<unsigned char>(modelStyles[position]))
            << position;
}

// Random insertions (with all three line ends, zero bytes and 8-bit bytes), deletions and
// style runs, in places near and far from each other, so that the gap and the lazy line
// shift move both ways and CR LF pairs are split and joined; the contiguous text in between.
TEST(EditorDocument, FollowsRandomEditsLikeAString)
{
    std::mt19937 random(20240611);
    cEditorDocument doc;
    std::string model;
    std::string styles;
    const std::string alphabet = std::string("ab\n\r\xE4\xFF") + '\0' + "xyz\n";
    for (int round = 0; round < 3000; ++round) {
        const int action = static_cast<int>(random() % 10);
        const auto position = static_cast<long long>(random() % (model.size() + 1));
        if (action < 5) {
            std::string bytes;
            const int count = 1 + static_cast<int>(random() % (action == 0 ? 40 : 3));
            for (int i = 0; i < count; ++i)
                bytes.push_back(alphabet[random() % alphabet.size()]);
            doc.insert(position, bytes.data(), static_cast<long long>(bytes.size()));
            model.insert(static_cast<size_t>(position), bytes);
            styles.insert(static_cast<size_t>(position), bytes.size(), '\0');
        } else if (action < 8) {
            const auto count = static_cast<long long>(random() % 6);
            doc.erase(position, count);
            model.erase(static_cast<size_t>(position), static_cast<size_t>(count));
            styles.erase(static_cast<size_t>(position), static_cast<size_t>(count));
        } else {
            const auto count = std::min<long long>(static_cast<long long>(random() % 9),
                                                   static_cast<long long>(model.size()) - position);
            const auto style = static_cast<unsigned char>(random() % 256);
            doc.setStyle(position, count, style);
            styles.replace(static_cast<size_t>(position), static_cast<size_t>(count),
                           static_cast<size_t>(count), static_cast<char>(style));
        }
        if (round % 50 == 0 || round > 2950) {
            ASSERT_NO_FATAL_FAILURE(expectSameAs(doc, model, styles)) << "round " << round;
        }
        if (round % 7 == 0) {
            // The lexers' view between edits (the gap then at the start or the end, whichever
            // is nearer): the same bytes and a zero byte after them.
            const char* whole = doc.contiguousText();
            ASSERT_EQ(std::string(whole, model.size()), model) << "round " << round;
            ASSERT_EQ(whole[model.size()], '\0') << "round " << round;
        }
    }
    // The lexers' view: one array with the same bytes.
    EXPECT_EQ(std::string(doc.contiguousText(), static_cast<size_t>(doc.length())), model);
}

// Line ends: LF ends a line; CR LF ends it with the CR outside the line's text.
TEST(EditorDocument, LineEndsAndLineText)
{
    cEditorDocument doc;
    const std::string text = "one\r\ntwo\nthree";
    doc.setText(text.data(), static_cast<long long>(text.size()));
    ASSERT_EQ(doc.lines(), 3);
    struct cCase
    {
        int line;
        long long start;
        long long end;
    };
    for (const cCase& c : {cCase{0, 0, 3}, cCase{1, 5, 8}, cCase{2, 9, 14}}) {
        EXPECT_EQ(doc.lineStart(c.line), c.start) << c.line;
        EXPECT_EQ(doc.lineEnd(c.line), c.end) << c.line;
    }
}

// Every change is reported after it happened, with its position, length, bytes, line and
// lines added; undo and redo report the inverse and the same again, marked as such.
TEST(EditorDocument, ReportsChangesOfEditsUndoAndRedo)
{
    cEditorDocument doc;
    doc.setText("abc\ndef\n", 8);
    struct cSeen
    {
        bool insertion;
        long long position;
        std::string bytes;
        int line;
        int linesAdded;
        performed_by by;
        bool last;
    };
    std::vector<cSeen> seen;
    doc.setChangeListener([&](const cEditorChange& change) {
        seen.push_back({change.insertion, change.position,
                        std::string(change.bytes, static_cast<size_t>(change.length)), change.line,
                        change.linesAdded, change.performedBy, change.lastInStep});
    });
    doc.insert(5, "X\nY", 3);
    doc.erase(2, 3);  // "c\nd": joins lines 0 and 1
    doc.undo();
    doc.undo();
    doc.redo();
    const std::vector<cSeen> expected = {
        {true, 5, "X\nY", 1, 1, performed_by::user, true},
        {false, 2, "c\nd", 0, -1, performed_by::user, true},
        {true, 2, "c\nd", 0, 1, performed_by::undo, true},
        {false, 5, "X\nY", 1, -1, performed_by::undo, true},
        {true, 5, "X\nY", 1, 1, performed_by::redo, true},
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].insertion, expected[i].insertion);
        EXPECT_EQ(seen[i].position, expected[i].position);
        EXPECT_EQ(seen[i].bytes, expected[i].bytes);
        EXPECT_EQ(seen[i].line, expected[i].line);
        EXPECT_EQ(seen[i].linesAdded, expected[i].linesAdded);
        EXPECT_EQ(seen[i].by, expected[i].by);
        EXPECT_EQ(seen[i].last, expected[i].last);
    }
    EXPECT_EQ(allText(doc), "abc\ndX\nYef\n");
}

// Undo steps: typed characters form one step (up to a line end), so do characters deleted
// one by one and the edits of a group; the step count follows undo and redo; a new edit
// after undo drops the redo; the save point tells whether the text is modified.
TEST(EditorDocument, UndoStepsAndSavePoint)
{
    cEditorDocument doc;
    doc.setText("0123456789", 10);
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(doc.currentUndoStep(), 0);
    for (const char* key : {"a", "b", "c"})
        doc.insert(doc.length(), key, 1);
    EXPECT_EQ(doc.currentUndoStep(), 1);
    doc.insert(doc.length(), "\n", 1);
    EXPECT_EQ(doc.currentUndoStep(), 2);
    doc.erase(3, 1);  // Delete, Delete, then BackSpace: one step
    doc.erase(3, 1);
    doc.erase(2, 1);
    EXPECT_EQ(doc.currentUndoStep(), 3);
    doc.beginUndoGroup();
    doc.insert(0, "<", 1);
    doc.insert(doc.length(), ">", 1);
    doc.endUndoGroup();
    EXPECT_EQ(doc.currentUndoStep(), 4);
    EXPECT_EQ(allText(doc), "<0156789abc\n>");
    doc.setSavePoint();
    EXPECT_FALSE(doc.isModified());

    std::vector<std::string> texts;
    while (doc.canUndo()) {
        doc.undo();
        texts.push_back(allText(doc));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"0156789abc\n", "0123456789abc\n", "0123456789abc",
                                               "0123456789"}));
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(doc.currentUndoStep(), 0);
    doc.redo();
    doc.redo();
    EXPECT_EQ(allText(doc), "0123456789abc\n");
    EXPECT_EQ(doc.currentUndoStep(), 2);
    doc.insert(0, "!", 1);
    EXPECT_FALSE(doc.canRedo());
    // The save point lay in the dropped part: it cannot be reached again.
    doc.undo();
    doc.undo();
    doc.undo();
    EXPECT_TRUE(doc.isModified());
}

// Per-line data: new lines take the level of the line they came from (not its header
// flag); markers of joined lines stay on the joined line; a fold's last child.
TEST(EditorDocument, FoldLevelsAndMarkersFollowLines)
{
    using namespace qv3::editorDocument;
    cEditorDocument doc;
    doc.setText("h\nb\nb\nn\n", 8);
    doc.setFoldLevel(0, fold_level_base | fold_level_header_flag);
    doc.setFoldLevel(1, fold_level_base + 1);
    doc.setFoldLevel(2, fold_level_base + 1);
    doc.setFoldLevel(3, fold_level_base);
    doc.setFoldLevel(4, fold_level_base);
    EXPECT_EQ(doc.lastChild(0), 2);
    EXPECT_EQ(doc.lastChild(1), 1);
    doc.addMarker(2, 23);
    doc.addMarker(3, 24);
    doc.insert(1, "\nnew", 4);  // line 0 splits
    EXPECT_EQ(doc.foldLevel(1), fold_level_base);
    EXPECT_EQ(doc.lastChild(0), 0);
    doc.erase(doc.lineEnd(3), 1);  // joins the lines with markers 23 and 24
    EXPECT_EQ(doc.markers(3), (1U << 23) | (1U << 24));
    EXPECT_EQ(doc.lines(), 5);
}

// Bytes are kept as they are: every byte value, a zero byte, broken UTF-8; a file that
// cannot be read leaves the text as it was.
TEST(EditorDocument, FilesKeepEveryByte)
{
    qvtest::cTemporaryDirectory folder;
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<char>(i));
    bytes += "\xC3\x28\n\xED\xA0\x80\r\nend";
    const std::string in = folder.writeFile("in.txt", bytes);
    cEditorDocument doc;
    ASSERT_TRUE(doc.readFile(in));
    EXPECT_EQ(allText(doc), bytes);
    EXPECT_FALSE(doc.canUndo());
    const std::string out = folder / "out.txt";
    ASSERT_TRUE(doc.writeFile(out));
    EXPECT_EQ(qvtest::readWholeFile(out), bytes);

    EXPECT_FALSE(doc.readFile(folder / "missing.txt"));
    EXPECT_EQ(allText(doc), bytes);
    // A file larger than the length limit is refused whole.
    doc.setMaximumLength(static_cast<long long>(bytes.size()) - 1);
    EXPECT_FALSE(doc.readFile(in));
    EXPECT_EQ(allText(doc), bytes);
    EXPECT_FALSE(doc.writeFile(folder / "no_folder/out.txt"));
}

}  // namespace

}  // namespace editor_document_test
