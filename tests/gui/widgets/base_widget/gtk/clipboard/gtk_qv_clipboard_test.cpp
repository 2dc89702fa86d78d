// Clipboard on a real X display: selection answers, target lists, drop-format choice, and
// text exchanged with a second client (xclip) in both directions.
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "support/gtk/gtk_test.h"
#include "support/gtk/recording_widget.h"
#include "gui/widgets/base_widget/gtk/clipboard/gtk_qv_clipboard.h"
#include "gui/widgets/base_widget/gtk/clipboard/gtk_qv_data_object.h"

namespace gtk_qv_clipboard_test
{

namespace
{

using qvClipboard::gtkQvDataObject;
using qvClipboard::gtkQvTextDataObject;
using qvtest::cGtkTest;
using qvtest::runMainLoopUntil;
namespace cb = qvClipboardDataObject;

GdkAtom atom(const char* name)
{
    return gdk_atom_intern(name, FALSE);
}

// Runs a shell command in another thread while this one keeps the main loop going, so
// that the command can talk to this process's clipboard. Returns the command's output.
struct cPeerResult
{
    int status = -1;
    std::string output;
};

cPeerResult runPeer(const std::string& command)
{
    cPeerResult result;
    std::atomic<bool> done{false};
    std::thread peer([&] {
        if (FILE* pipe = popen(("timeout 20 " + command).c_str(), "r")) {
            char buffer[256];
            size_t n = 0;
            while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
                result.output.append(buffer, n);
            result.status = pclose(pipe);
        }
        done = true;
    });
    // The peer gives up after 20 s, so the thread always ends.
    runMainLoopUntil([&] { return done.load(); }, 30000);
    peer.join();
    return result;
}

// A data object that records what it receives and when it is deleted.
class cReceivingObject : public gtkQvDataObject
{
public:
    explicit cReceivingObject(std::vector<std::string>* journal = nullptr, std::string tag = "")
        : log(journal), name(std::move(tag))
    {}
    ~cReceivingObject() override
    {
        if (log)
            log->push_back("deleted " + name);
    }
    bool qvDataObjectVirtualSetDataAll(const std::string& format, uint32_t, const char* data,
                                       unsigned length) override
    {
        received.push_back(format + ":" + std::string(data, length));
        return accept;
    }

    std::vector<std::string>* log;
    std::string name;
    std::vector<std::string> received;
    bool accept = true;
};

// A text object that notes its deletion and what the clipboard held at that moment.
class cJournalTextObject : public gtkQvTextDataObject
{
public:
    cJournalTextObject(const char* text, std::vector<std::string>& journal, std::string tag,
                       gtkQvClipboard& board)
        : gtkQvTextDataObject(qv3::cQvString(text)), log(journal), name(std::move(tag)),
          clipboard(board)
    {}
    ~cJournalTextObject() override
    {
        log.push_back("deleted " + name + (clipboard.getClipboardObject() ? " while held" : ""));
    }
    std::vector<std::string>& log;
    std::string name;
    gtkQvClipboard& clipboard;
};

// Asks the object for a target as a selection request would.
std::string answer(gtkQvDataObject& object, const char* target, int& format, int& length)
{
    GtkSelectionData selection = {};
    selection.selection = GDK_SELECTION_CLIPBOARD;
    selection.target = atom(target);
    selection.length = -1;
    object.getSelection(&selection, 0);
    format = selection.format;
    length = selection.length;
    std::string result;
    if (selection.data && selection.length > 0)
        result.assign(reinterpret_cast<const char*>(selection.data),
                      static_cast<size_t>(selection.length));
    g_free(selection.data);
    return result;
}

class gtkQvClipboardTest : public cGtkTest
{
protected:
    void TearDown() override
    {
        // Leave no foreign owner behind: an xclip still serving exits when we take over.
        gtkQvClipboard board;
        board.setClipboardData(new gtkQvTextDataObject(qv3::cQvString("")));
        cGtkTest::TearDown();
    }
    // Waits until a peer's offer is visible (its ownership reaches the server a little
    // after the peer returned).
    bool waitForOffer(gtkQvClipboard& board, const char* target)
    {
        return runMainLoopUntil([&] { return board.checkCustomFormatIsAvailable(target); });
    }
};

// The text object answers every 8-bit text target with its bytes ("STRING" in ISO
// 8859-1) in format 8, and a registered target it has no data for with empty data.
TEST_F(gtkQvClipboardTest, SelectionAnswers)
{
    gtkQvTextDataObject object(qv3::cQvString("Gr\xC3\xBC\xC3\x9F"
                                              "e \xE2\x82\xAC"));
    object.registerFormats({"text/html"}, cb::format_html);
    struct Case
    {
        const char* target;
        std::string expected;
        int length;
    };
    const Case cases[] = {
        {"UTF8_STRING",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC",
         11},
        {"text/plain",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC",
         11},
        {"TEXT",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC",
         11},
        {"STRING",
         "Gr\xFC\xDF"
         "e ?",
         7},
        {"text/html", "", 0},
        {"application/unknown", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        int format = 0;
        int length = -2;
        EXPECT_EQ(answer(object, c.target, format, length), c.expected);
        EXPECT_EQ(format, 8);
        EXPECT_EQ(length, c.length);
    }
    EXPECT_EQ(object.getAnswerCapacity(), 16u);
}

// Registration through the GTK object gives formats the atoms of their names; target
// entries follow the list order and their array grows by at least 16.
TEST_F(gtkQvClipboardTest, AtomsAndTargetEntries)
{
    gtkQvDataObject object;
    object.addDataFormat("ostrel/lmzWaveXml", qvSystemSettings::dnd_internal, false);
    object.addDataFormat("first", qvSystemSettings::dnd_external, true);
    object.registerFileNameFormat(qvSystemSettings::dnd_both);
    object.registerTextFormatImpl(qvSystemSettings::dnd_external);
    const auto& formats = object.getFormats();
    ASSERT_EQ(formats.size(), 8u);
    const std::vector<std::pair<std::string, int>> expected = {
        {"first", 9},         {"ostrel/lmzWaveXml", 14}, {"text/uri-list", 4},
        {"DROPFILES_DND", 4}, {"text/plain", 6},         {"TEXT", 6},
        {"STRING", 6},        {"UTF8_STRING", 6}};
    for (size_t i = 0; i < formats.size(); ++i) {
        EXPECT_EQ(formats[i].name, expected[i].first);
        EXPECT_EQ(formats[i].type, expected[i].second);
        EXPECT_EQ(formats[i].id,
                  i < 4 ? gtkQvDataObject::atomToId(atom(expected[i].first.c_str())) : 0u);
    }
    unsigned count = 0;
    GtkTargetEntry* entries = object.createTargetEntries(count);
    ASSERT_EQ(count, 8u);
    for (unsigned i = 0; i < count; ++i) {
        EXPECT_EQ(std::string(entries[i].target), expected[i].first);
        EXPECT_EQ(entries[i].flags, 0u);
        EXPECT_EQ(entries[i].info, 0u);
    }
    EXPECT_EQ(object.getTargetEntriesCapacity(), 16u);
    for (int i = 0; i < 9; ++i)
        object.addDataFormat("f" + std::to_string(i), qvSystemSettings::dnd_both, false);
    object.createTargetEntries(count);
    EXPECT_EQ(count, 17u);
    EXPECT_EQ(object.getTargetEntriesCapacity(), 32u);
}

// The drop format: the source's order decides, then the first registered fitting format;
// formats with id 0 fit by name, others by atom.
TEST_F(gtkQvClipboardTest, AcceptableFormatChoice)
{
    gtkQvDataObject object;
    object.registerTextFormatImpl(qvSystemSettings::dnd_both);           // 0..3, by name
    object.addDataFormat("own", qvSystemSettings::dnd_internal, false);  // 4, by atom
    object.registerCustomFormatImpl(gtkQvDataObject::atomToId(atom("by-id")), cb::format_custom,
                                    false);  // 5, nameless
    struct Case
    {
        std::vector<const char*> offered;
        size_t index;
        const char* name;
        const char* atomName;
    };
    const Case cases[] = {
        {{"STRING", "text/plain"}, 2, "STRING", "STRING"},
        {{"text/plain", "STRING"}, 0, "text/plain", "text/plain"},
        {{"image/png", "own", "UTF8_STRING"}, 4, "own", "own"},
        {{"by-id"}, 5, "", "by-id"},
        {{"image/png", "Text/plain"}, 6, nullptr, nullptr},
        {{}, 6, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offered.empty() ? "none" : c.offered.front());
        GList* targets = nullptr;
        for (const char* name : c.offered)
            targets = g_list_append(targets, atom(name));
        EXPECT_EQ(gtkQvDataObject::getAcceptableFormatIndex(targets, object.getFormats()), c.index);
        uint32_t id = 99;
        std::string name = "unchanged";
        EXPECT_EQ(object.getAcceptableFormat(targets, id, name), c.name != nullptr);
        if (c.name) {
            EXPECT_EQ(name, c.name);
            EXPECT_EQ(object.getAcceptableFormat(targets), atom(c.atomName));
        } else {
            EXPECT_EQ(object.getAcceptableFormat(targets), GDK_NONE);
        }
        g_list_free(targets);
    }
}

// Text put on the clipboard is read back by a second client in each text target; the
// program's own formats are listed in registration order.
TEST_F(gtkQvClipboardTest, CopiedTextReadByAnotherClient)
{
    gtkQvClipboard board;
    ASSERT_TRUE(board.setClipboardData(new gtkQvTextDataObject(qv3::cQvString("caf\xC3\xA9 42"))));
    struct Case
    {
        const char* target;
        std::string expected;
    };
    const Case cases[] = {{"UTF8_STRING", "caf\xC3\xA9 42"},
                          {"text/plain", "caf\xC3\xA9 42"},
                          {"STRING", "caf\xE9 42"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const auto peer = runPeer(std::string("xclip -selection clipboard -o -t ") + c.target);
        EXPECT_EQ(peer.status, 0);
        EXPECT_EQ(peer.output, c.expected);
    }
    const auto targets = runPeer("xclip -selection clipboard -o -t TARGETS");
    EXPECT_EQ(targets.status, 0);
    const size_t plain = targets.output.find("text/plain\n");
    const size_t text = targets.output.find("TEXT\n");
    const size_t string = targets.output.find("\nSTRING\n");
    const size_t utf8 = targets.output.find("UTF8_STRING\n");
    EXPECT_NE(plain, std::string::npos) << targets.output;
    EXPECT_LT(plain, text);
    EXPECT_LT(text, string);
    EXPECT_LT(string, utf8);
    EXPECT_TRUE(board.checkTextFormatIsAvailable());
    EXPECT_FALSE(board.checkHtmlFormatIsAvailable());
}

// Text placed by another client is pasted in the first registered format the clipboard
// offers; "STRING" arrives converted from ISO 8859-1. The other client's copy deletes the
// program's object, and a clipboard without "text/plain" has no text format for it.
TEST_F(gtkQvClipboardTest, PasteFromAnotherClient)
{
    struct Case
    {
        const char* command;
        const char* offered;
        std::string received;
    };
    const Case cases[] = {
        {"printf 'gr\\303\\274n' | xclip -selection clipboard -i -t UTF8_STRING", "UTF8_STRING",
         "UTF8_STRING:gr\xC3\xBCn"},
        {"printf 'gr\\374n' | xclip -selection clipboard -i -t STRING", "STRING",
         "STRING:gr\xC3\xBCn"},
        {"printf 'plain' | xclip -selection clipboard -i -t text/plain", "text/plain",
         "text/plain:plain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        gtkQvClipboard board;
        std::vector<std::string> journal;
        auto* own = new cReceivingObject(&journal, "own");
        own->addDataFormat("ostrel/lmzWaveXml", qvSystemSettings::dnd_both, false);
        ASSERT_TRUE(board.setClipboardData(own));
        EXPECT_TRUE(board.checkCustomFormatIsAvailable("ostrel/lmzWaveXml"));

        // xclip serves the selection from a background process: its output must not hold
        // the pipe open.
        ASSERT_EQ(runPeer(std::string(c.command) + " >/dev/null 2>&1").status, 0);
        ASSERT_TRUE(waitForOffer(board, c.offered));
        EXPECT_EQ(journal, std::vector<std::string>{"deleted own"});
        EXPECT_EQ(board.getClipboardObject(), nullptr);
        EXPECT_FALSE(board.checkCustomFormatIsAvailable("ostrel/lmzWaveXml"));
        EXPECT_EQ(board.checkTextFormatIsAvailable(), std::string(c.offered) == "text/plain");

        cReceivingObject paste;
        paste.registerTextFormatImpl(qvSystemSettings::dnd_external);
        paste.registerFileNameFormatImpl(qvSystemSettings::dnd_external);
        paste.registerHtmlFormatImpl(qvSystemSettings::dnd_external);
        EXPECT_TRUE(board.retrieveData(&paste));
        EXPECT_EQ(paste.received, std::vector<std::string>{c.received});
    }
}

// Pasting hands on the object's answer, and an object whose formats the clipboard does
// not offer receives nothing.
TEST_F(gtkQvClipboardTest, PasteOwnCopyAndUnmatchedFormats)
{
    gtkQvClipboard board;
    ASSERT_TRUE(board.setClipboardData(new gtkQvTextDataObject(qv3::cQvString("mine"))));
    cReceivingObject paste;
    paste.addDataFormat("UTF8_STRING", qvSystemSettings::dnd_both, false);
    EXPECT_TRUE(board.retrieveData(&paste));
    EXPECT_EQ(paste.received, std::vector<std::string>{"UTF8_STRING:mine"});

    cReceivingObject refusing;
    refusing.accept = false;
    refusing.registerTextFormatImpl(qvSystemSettings::dnd_both);
    EXPECT_FALSE(board.retrieveData(&refusing));
    EXPECT_EQ(refusing.received, std::vector<std::string>{"text/plain:mine"});

    cReceivingObject html;
    html.registerHtmlFormatImpl(qvSystemSettings::dnd_both);
    EXPECT_FALSE(board.retrieveData(&html));
    EXPECT_TRUE(html.received.empty());
    EXPECT_FALSE(board.retrieveData(nullptr));
}

// Replacing the content deletes the first object exactly once, before the second is
// offered; destroying the clipboard deletes the last one and empties the clipboard.
TEST_F(gtkQvClipboardTest, ReplacingAndDestroyingDeleteOnce)
{
    std::vector<std::string> journal;
    {
        gtkQvClipboard board;
        ASSERT_TRUE(board.setClipboardData(new cJournalTextObject("one", journal, "1", board)));
        ASSERT_TRUE(board.setClipboardData(new cJournalTextObject("two", journal, "2", board)));
        EXPECT_EQ(journal, std::vector<std::string>{"deleted 1"});
        const auto peer = runPeer("xclip -selection clipboard -o -t UTF8_STRING");
        EXPECT_EQ(peer.output, "two");
        EXPECT_FALSE(board.setClipboardData(nullptr));
        EXPECT_NE(board.getClipboardObject(), nullptr);
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"deleted 1", "deleted 2"}));
    const auto after = runPeer("xclip -selection clipboard -o -t UTF8_STRING");
    EXPECT_NE(after.status, 0);
    EXPECT_EQ(after.output, "");
}

// The application root holds the one clipboard: its content is offered while the root
// lives and is deleted with it, not left to another client.
TEST_F(gtkQvClipboardTest, RootClipboardGoesWithTheRoot)
{
    std::vector<std::string> journal;
    gtkQvClipboard& board = root->getClipboard();
    ASSERT_TRUE(board.setClipboardData(new cJournalTextObject("rooted", journal, "r", board)));
    EXPECT_EQ(runPeer("xclip -selection clipboard -o -t UTF8_STRING").output, "rooted");
    root.reset();
    EXPECT_EQ(journal, std::vector<std::string>{"deleted r"});
    EXPECT_NE(runPeer("xclip -selection clipboard -o -t UTF8_STRING").status, 0);
}

}  // namespace

}  // namespace gtk_qv_clipboard_test
