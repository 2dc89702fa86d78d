// Tests of the GTK application root: the command-event queue and its passes, screen scale,
// fonts, cursors, glyph faces, the theme probe and the bitmap cache.
#include <thread>

#include <gdk/gdkkeysyms.h>

#include "support/gtk/gtk_test.h"
#include "support/gtk/recording_widget.h"
#include "gui/widgets/base_widget/core/qv_gui_base.h"

namespace gtk_application_root_test
{

namespace
{

using qvtest::cGtkTest;
using qvtest::cRecordingWidget;

class gtkApplicationRootTest : public cGtkTest
{};

// Pairs posted before a pass are delivered once each, in posting order.
TEST_F(gtkApplicationRootTest, OnePassDeliversEachWaitingPairOnceInPostingOrder)
{
    struct cCase
    {
        const char* what;
        std::vector<std::pair<int, long>> posts;  // widget index (0 a, 1 b), command id
        std::vector<std::string> delivered;
    };
    const cCase cases[] = {
        {"three posts of one pair", {{0, 100}, {0, 100}, {0, 100}}, {"a command 100"}},
        {"command 12 three times", {{0, 12}, {0, 12}, {0, 12}}, {"a command 12"}},
        {"12 and 13 of one widget", {{0, 12}, {0, 13}}, {"a command 12", "a command 13"}},
        {"two widgets", {{1, 12}, {0, 12}}, {"b command 12", "a command 12"}},
        {"interleaved repeats",
         {{0, 100}, {1, 100}, {0, 100}, {0, 101}, {1, 100}},
         {"a command 100", "b command 100", "a command 101"}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;
        cRecordingWidget a(*root, nullptr, "a");
        cRecordingWidget b(*root, nullptr, "b");
        a.sharedLog = &log;
        b.sharedLog = &log;
        cRecordingWidget* widgets[2] = {&a, &b};
        for (const auto& post : c.posts)
            widgets[post.first]->insertCommandEvent(post.second);
        root->processCommandEvents();
        EXPECT_EQ(log, c.delivered);
        EXPECT_FALSE(root->checkCommandEvents());
    }
}

// A command posted by a handler during a pass waits for the next pass.
TEST_F(gtkApplicationRootTest, CommandPostedDuringPassWaitsForNextPass)
{
    cRecordingWidget a(*root, nullptr, "a");
    a.commandHook = [&a](long id) {
        if (id == 100)
            a.insertCommandEvent(101);
    };
    a.insertCommandEvent(100);
    root->processCommandEvents();
    EXPECT_EQ(a.events, (std::vector<std::string>{"a command 100"}));
    root->processCommandEvents();
    EXPECT_EQ(a.events, (std::vector<std::string>{"a command 100", "a command 101"}));
}

// Removing one widget's pairs keeps the others in order.
TEST_F(gtkApplicationRootTest, RemoveFromCommandEventsKeepsOtherPairsInOrder)
{
    std::vector<std::string> log;
    cRecordingWidget a(*root, nullptr, "a");
    cRecordingWidget b(*root, nullptr, "b");
    a.sharedLog = &log;
    b.sharedLog = &log;
    a.insertCommandEvent(100);
    b.insertCommandEvent(100);
    a.insertCommandEvent(101);
    b.insertCommandEvent(101);
    root->removeFromCommandEvents(&a);
    root->processCommandEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"b command 100", "b command 101"}));
}

// A handler that deletes another widget with pairs later in the same pass: they are
// skipped, never delivered to freed memory.
TEST_F(gtkApplicationRootTest, PairsOfWidgetDeletedDuringPassAreSkipped)
{
    std::vector<std::string> log;
    cRecordingWidget a(*root, nullptr, "a");
    auto* b = new cRecordingWidget(*root, nullptr, "b");
    cRecordingWidget c(*root, nullptr, "c");
    a.sharedLog = &log;
    b->sharedLog = &log;
    c.sharedLog = &log;
    a.commandHook = [&b](long) {
        delete b;
        b = nullptr;
    };
    a.insertCommandEvent(100);
    b->insertCommandEvent(100);
    c.insertCommandEvent(100);
    b->insertCommandEvent(101);
    root->processCommandEvents();
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a command 100", "c command 100"}));
}

// Command 20 installs the tool tip and never reaches on_commandEvent.
TEST_F(gtkApplicationRootTest, ToolTipCommandInstallsTextWithoutCommandEvent)
{
    cRecordingWidget a(*root, nullptr, "a");
    a.setToolTipText("Output voltage");
    ASSERT_TRUE(a.insertCommandEvent(20));
    root->processCommandEvents();
    EXPECT_TRUE(a.events.empty());
    gchar* text = gtk_widget_get_tooltip_text(a.getGtkWidget());
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "Output voltage");
    g_free(text);
}

// A widget without GTK widget queues nothing and ignores command 12.
TEST_F(gtkApplicationRootTest, WidgetWithoutGtkWidgetTakesNoCommandEvents)
{
    cRecordingWidget a(*root, "a");
    EXPECT_FALSE(a.insertCommandEvent(100));
    a.insertThreadEvent(5);
    EXPECT_FALSE(root->checkCommandEvents());
    a.processCommandEvent(12);
    EXPECT_TRUE(a.events.empty());
}

// After a widget is gone, posts for it from any thread are dropped.
TEST_F(gtkApplicationRootTest, PostsForDestroyedWidgetAreDropped)
{
    auto* a = new cRecordingWidget(*root, nullptr, "a");
    qv3::cQvThreadEventHandle handle = a->threadEventHandle();
    gtkQvWidget* address = a;
    delete a;
    bool posted = true;
    std::thread poster([&] { posted = handle.insertThreadEvent(7); });
    poster.join();
    EXPECT_FALSE(posted);
    EXPECT_FALSE(root->insertCommandEvent(address, 100));
    EXPECT_FALSE(root->checkCommandEvents());
}

// The command source does not keep sources of lower priority from running.
TEST_F(gtkApplicationRootTest, LowPrioritySourcesStillRun)
{
    cRecordingWidget a(*root, nullptr, "a");
    a.insertCommandEvent(100);
    bool ran = false;
    g_idle_add_full(
        G_PRIORITY_LOW,
        [](gpointer flag) -> gboolean {
            *static_cast<bool*>(flag) = true;
            return FALSE;
        },
        &ran, nullptr);
    EXPECT_TRUE(qvtest::runMainLoopUntil([&] { return ran; }));
    EXPECT_EQ(a.events, (std::vector<std::string>{"a command 100"}));
}

// The scale factor snaps near 1, 1.5 and 2; the small tool-button size follows.
TEST_F(gtkApplicationRootTest, ScreenScaleFactorFromResolution)
{
    struct cCase
    {
        double dpi;
        double scale;
        int toolButton;
    };
    const cCase cases[] = {
        {96, 1.0, 24},  {100, 1.0, 24},  {144, 1.5, 36}, {150, 1.5625, 37}, {192, 2.0, 48},
        {196, 2.0, 48}, {120, 1.25, 30}, {0, 1.0, 24},   {-1, 1.0, 24},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.dpi);
        root->computeScreenScaleFactor(c.dpi);
        EXPECT_DOUBLE_EQ(root->getScreenScaleFactor(), c.scale);
        EXPECT_EQ(root->getSystemMetric(qvSystemSettings::metric_small_toolbar_button),
                  c.toolButton);
    }
}

// The bold and header fonts are derived from the default font the first time, under a
// name not yet in the cache.
TEST_F(gtkApplicationRootTest, DerivedFontsGetFreeCacheNames)
{
    struct cCase
    {
        qvSystemSettings::font_type type;
        const char* takenName;  // put into the cache first, or null
        const char* name;
        PangoWeight weight;
    };
    const cCase cases[] = {
        {qvSystemSettings::font_default_bold, nullptr, "font_default_bold", PANGO_WEIGHT_BOLD},
        {qvSystemSettings::font_header, "font_header", "font_headerx", PANGO_WEIGHT_NORMAL},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.takenName != nullptr)
            root->getFontDescriptionImpl(c.takenName);
        std::string name;
        PangoFontDescription* description = root->getFontDescription(c.type, name);
        ASSERT_NE(description, nullptr);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(pango_font_description_get_weight(description), c.weight);
        EXPECT_EQ(root->getSystemFontNoDefault(c.type), c.name);
        std::string again;
        EXPECT_EQ(root->getFontDescription(c.type, again), description);
        EXPECT_EQ(again, c.name);
    }
}

// Font attributes of description texts.
TEST_F(gtkApplicationRootTest, FontAttributesOfDescriptionTexts)
{
    struct cCase
    {
        const char* text;
        bool result;
        int size;
        const char* family;
        bool bold;
        bool italic;
    };
    const cCase cases[] = {
        {"Sans Bold 10", true, 10, "Sans", true, false},
        {"Serif Italic 12", true, 12, "Serif", false, true},
        {"Serif Oblique 12", true, 12, "Serif", false, false},
        {"Monospace Semi-Bold 9", true, 9, "Monospace", true, false},
        {"Sans", false, 0, "Sans", false, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        int size = -1;
        qv3::cQvString family;
        bool bold = !c.bold;
        bool italic = !c.italic;
        bool underline = true;
        EXPECT_EQ(
            gtkApplicationRoot::getFontAttributes(c.text, size, family, bold, italic, underline),
            c.result);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(std::string(family), c.family);
        EXPECT_EQ(bold, c.bold);
        EXPECT_EQ(italic, c.italic);
        EXPECT_FALSE(underline);
    }
}

// The cursor map answers 0 for windows that never had a cursor.
TEST_F(gtkApplicationRootTest, CursorMapRemembersPerWindow)
{
    GdkWindow* window = root->getAnyGdkWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(root->getCurrentCursorType(window), qvSystemSettings::cursor_default);
    EXPECT_EQ(root->getCurrentCursorType(nullptr), qvSystemSettings::cursor_default);
    root->setCurrentCursorType(window, qvSystemSettings::cursor_hand);
    root->setCurrentCursorType(nullptr, qvSystemSettings::cursor_wait);
    EXPECT_EQ(root->getCurrentCursorType(window), qvSystemSettings::cursor_hand);
    EXPECT_EQ(root->getCurrentCursorType(nullptr), qvSystemSettings::cursor_default);
}

// Glyph ids resolve to cairo faces of the icon font; ids without glyph do not.
TEST_F(gtkApplicationRootTest, GlyphIconsResolveToCairoFaces)
{
    struct cCase
    {
        unsigned id;
        bool found;
        double size;
    };
    const cCase cases[] = {{4, true, 16},   {1, true, 12}, {50, true, 24},
                           {195, true, 36}, {0, false, 0}, {234, false, 0}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.id);
        cairo_font_face_t* face = nullptr;
        double size = 0;
        unsigned glyph = 0;
        unsigned colour = 0;
        int w = 0;
        int h = 0;
        EXPECT_EQ(root->findGlyphIcon(c.id, &face, size, glyph, colour, w, h), c.found);
        if (!c.found)
            continue;
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(cairo_font_face_status(face), CAIRO_STATUS_SUCCESS);
        EXPECT_DOUBLE_EQ(size, c.size);
        const int ascent = root->getFontAscentHeight(face);
        EXPECT_GT(ascent, 0);
        EXPECT_LE(ascent, c.size * 1.5);
    }
    cairo_font_face_t* other =
        cairo_toy_font_face_create("Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    EXPECT_EQ(root->getFontAscentHeight(other), -1);
    EXPECT_EQ(root->getFontAscentHeight(nullptr), -1);
    cairo_font_face_destroy(other);
}

// The root installs the GTK theme probe and GDK's key mapping.
TEST_F(gtkApplicationRootTest, ThemeProbeAndKeyMappingAreInstalled)
{
    EXPECT_TRUE(root->checkHasThemeProbe());
    // 0x646464 comes from the probe; without one the colour would be 0.
    EXPECT_EQ(root->getSystemColor(42), 0x646464u);
    EXPECT_GE(root->getSystemMetric(qvSystemSettings::metric_button_height), 2);
    // Greek alpha lies outside every range the built-in mapping knows.
    EXPECT_EQ(cQvGuiBase::keyValueToUnicode(GDK_KEY_Greek_alpha), 0x3B1u);
}

// The re-probe when the first widget is shown keeps the application's colours.
TEST_F(gtkApplicationRootTest, FirstShownWidgetReprobesAndRestoresUserColours)
{
    root->getSystemColor(10);
    root->setSystemColor(10, 0x123456);
    root->setSystemColor(10, 0x224466);
    EXPECT_FALSE(root->getFlagFirstWidgetIsShown());
    root->setFlagFirstWidgetIsShown();
    EXPECT_TRUE(root->getFlagFirstWidgetIsShown());
    EXPECT_EQ(root->getSystemColor(10), 0x224466u);
    EXPECT_EQ(root->getSystemColor(42), 0x646464u);
}

// The bitmap cache hands out one entry per id, look and colour.
TEST_F(gtkApplicationRootTest, BitmapCacheKeepsOneEntryPerIdLookAndColour)
{
    applicationRoot::cStoredBitmap& plain = root->findStoredBitmap(5);
    plain.pixels.assign(4, 7);
    EXPECT_EQ(&root->findStoredBitmap(5), &plain);
    EXPECT_EQ(root->findStoredBitmap(5).pixels.size(), 4u);
    applicationRoot::cStoredBitmap& greyed = root->findStoredDisabledBitmap(5);
    EXPECT_NE(&greyed, &plain);
    EXPECT_TRUE(greyed.pixels.empty());
    applicationRoot::cStoredBitmap& red = root->findStoredBitmap(5, 0x0000FF);
    EXPECT_NE(&red, &plain);
    EXPECT_EQ(&root->findStoredBitmap(5, 0x0000FF), &red);
    root->findStoredBitmap(6, 0x00FF00);
    EXPECT_EQ(root->getNumberOfEntries(), 2u);
    EXPECT_EQ(root->getNumberOfColourCaches(), 2u);
    EXPECT_EQ(red.bitmapId, 5u);
}

}  // namespace

}  // namespace gtk_application_root_test
