// gtkApplicationRoot: the one application object of a GTK program on the toolkit: the
// command-event queue and its main-loop source, screen, fonts, cursors and tool tips.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <unordered_set>
#include <utility>

#include <cairo.h>
#include <gtk/gtk.h>

#include "base/threads/qv_mutex.h"
#include "base/text/qv_string.h"
#include "gui/widgets/base_widget/core/application_root.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_style_painter.h"
#include "gui/widgets/base_widget/gtk/clipboard/gtk_qv_clipboard.h"
#include "gui/widgets/base_widget/gtk/drawing/memory_for_predefined_bitmaps.h"
#include "gui/widgets/base_widget/core/qv_system_settings_types.h"

class gtkQvWidget;

// Created after gtk_init and before any widget, destroyed after the last widget. Every
// operation belongs to the GUI thread except insertCommandEvent, which any thread may
// call.
class gtkApplicationRoot : public cApplicationRoot,
                           public applicationRoot::cMemoryForPredefinedBitmaps
{
public:
    // Command ids reserved for every widget.
    static constexpr unsigned long commandThreadAndTimerEvents = 12;
    static constexpr unsigned long commandThreadAndTimerEvents2 = 13;
    static constexpr unsigned long commandInstallToolTip = 20;

    gtkApplicationRoot();
    ~gtkApplicationRoot() override;
    gtkApplicationRoot(const gtkApplicationRoot&) = delete;
    gtkApplicationRoot& operator=(const gtkApplicationRoot&) = delete;

    // Command events. A pair (widget, id) still waiting is not queued again; a widget
    // that is not (or no longer) known to the root gets nothing. Any thread.
    bool insertCommandEvent(gtkQvWidget* widget, unsigned long id);
    // Removes every waiting pair of the widget, also from a pass under way.
    void removeFromCommandEvents(gtkQvWidget* widget);
    bool checkCommandEvents();
    // One dispatch pass: delivers the pairs queued so far, oldest first. GUI thread.
    void processCommandEvents();
    // The widget wrapper announces each widget on construction and withdraws it when it
    // is destroyed; command events reach announced widgets only.
    void registerWidget(gtkQvWidget* widget);
    void unregisterWidget(gtkQvWidget* widget);

    // Screen; -1 and 96 dpi without a default screen.
    void getDesktopScreenSize(int& width, int& height) const;
    void getDesktopScreenSizeInMM(int& width, int& height) const;
    void getDesktopScreenDpi(int& x, int& y) const;
    // Scale from the screen resolution: within 0.05 of 1, 1.5 or 2 it snaps to that value;
    // the small tool-button size follows. Not called by the root itself.
    void computeScreenScaleFactor();
    // The same for a resolution in dots per inch (0 or less gives scale 1).
    void computeScreenScaleFactor(double dotsPerInch);
    double getScreenScaleFactor() const { return screenScaleFactor; }
    GdkWindow* getAnyGdkWindow() const;
    GtkWidget* getAnyGtkWidget() const;
    void handleMonitorsChanged() {}
    void handleScreenSizeChanged() {}
    void printMonitorResolutions() {}

    // Text and fonts. The root owns every description it returns.
    bool getAverageTextSize(int& width, int& height) const;
    void setAverageTextSize(int width, int height);
    PangoFontDescription* getFontDescription(const std::string& text);
    PangoFontDescription* getFontDescriptionImpl(const std::string& text);
    PangoFontDescription* getFontDescription(qvSystemSettings::font_type type, std::string& name);
    // Size in points, family, bold (weight >= 600) and italic of a description text;
    // underline is always false. False when the text gives no size.
    static bool getFontAttributes(const std::string& text, int& size, qv3::cQvString& family,
                                  bool& bold, bool& italic, bool& underline);

    // Cursors, pointer capture, theme and tool tips.
    void setCurrentCursorType(GdkDrawable* window, qvSystemSettings::cursor_type cursor);
    qvSystemSettings::cursor_type getCurrentCursorType(GdkDrawable* window) const;
    void releaseMouseCapture();
    // The first time: reads the GTK theme and puts the application's colours back.
    void setFlagFirstWidgetIsShown();
    bool getFlagFirstWidgetIsShown() const { return firstWidgetShown; }
    GtkTooltips* createToolTips();
    // Installs the text as the widget's tool tip; an empty text removes it.
    void setToolTipForWidget(GtkWidget* widget, const qv3::cQvString& text);

    // The painter of theme elements shared by the self-drawn widgets for the whole run.
    gtkStylePainter& getStylePainter() { return stylePainter; }

    // Glyph icons drawn with cairo faces of the icon font.
    void initializeGlyphIcons();
    bool findGlyphIcon(unsigned bitmapId, cairo_font_face_t** face, double& size, unsigned& glyph,
                       unsigned& colour, int& width, int& height) const;
    // Ascender in pixels of one of the four faces; -1 for any other face.
    int getFontAscentHeight(cairo_font_face_t* face) const;

    // State shared by the widgets (GUI thread).
    gtkQvWidget* mouseCaptureWidget = nullptr;
    gtkQvWidget* dropTargetWidget = nullptr;
    int currentButton = 0;
    // The button or motion event being handled; a drag starts only while one is set.
    GdkEvent* currentButtonEvent = nullptr;
    // The first widget that created its own GTK container; not cleared when it goes.
    gtkQvWidget* firstWidget = nullptr;

    // The application's one clipboard; what it holds is gone with the root.
    gtkQvClipboard& getClipboard() { return clipboard; }

private:
    gtkStylePainter stylePainter;
    using commandPair = std::pair<gtkQvWidget*, unsigned long>;

    void destroyGlyphFaces();
    cairo_font_face_t* cairoFaceFor(FT_Face face) const;

    int averageTextWidth = -1;
    int averageTextHeight = -1;
    std::map<std::string, PangoFontDescription*> fontDescriptions;
    GtkTooltips* toolTips = nullptr;
    bool firstWidgetShown = false;
    double screenScaleFactor = 1.0;
    std::map<GdkDrawable*, qvSystemSettings::cursor_type> cursorMap;
    gtkQvClipboard clipboard;

    // Guards the queue, the pass list and the set of known widgets; taken last in every
    // chain of locks, and nothing is called while it is held.
    qv3::cQvMutex commandMutex;
    std::deque<commandPair> commandQueue;
    // Pairs taken out by a pass and not yet delivered. A pass started by a nested main
    // loop inside a command handler delivers the enclosing pass's rest first.
    std::deque<commandPair> passQueue;
    std::unordered_set<gtkQvWidget*> knownWidgets;
    GSource* commandSource = nullptr;

    cairo_font_face_t* glyphFace12 = nullptr;
    cairo_font_face_t* glyphFace16 = nullptr;
    cairo_font_face_t* glyphFace24 = nullptr;
    cairo_font_face_t* glyphFace36 = nullptr;

    gulong monitorsChangedHandler = 0;
    gulong sizeChangedHandler = 0;
};
