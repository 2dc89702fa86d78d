// The GTK application root: command-event queue and main-loop source, screen, fonts,
// cursors, tool tips and the cairo faces of the icon font.
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"

#include <algorithm>
#include <memory>

#include <cairo-ft.h>

#include "base/threads/qv_scoped_lock.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/gtk/core/gtk_system_settings.h"
#include "gui/widgets/base_widget/core/qv_gui_base.h"

namespace
{

// GLib's source record followed by the way back to the root.
struct cQvCommandSource
{
    GSource source;
    gtkApplicationRoot* root;
};

}  // namespace

// The source functions of the command events. The main loop never sleeps longer than
// 10 ms while the root exists, so events posted by other threads wait at most that long.
extern "C" {

static gboolean qv_gtk_application_root_command_event_prepare(GSource* source, gint* timeout)
{
    *timeout = 10;
    gtkApplicationRoot* root = reinterpret_cast<cQvCommandSource*>(source)->root;
    return root != nullptr && root->checkCommandEvents();
}

// Ready only with work waiting: a source that always claims to be ready would keep every
// source of lower priority from ever running.
static gboolean qv_gtk_application_root_command_event_check(GSource* source)
{
    gtkApplicationRoot* root = reinterpret_cast<cQvCommandSource*>(source)->root;
    return root != nullptr && root->checkCommandEvents();
}

static gboolean qv_gtk_application_root_command_event_displatch(GSource*, GSourceFunc callback,
                                                                gpointer data)
{
    if (callback == nullptr)
        return FALSE;
    return callback(data);
}

static void qv_gtk_application_root_command_event_finalize(GSource*) {}

static gboolean qv_gtk_application_root_callback(gpointer data)
{
    if (data != nullptr)
        static_cast<gtkApplicationRoot*>(data)->processCommandEvents();
    return TRUE;
}

static void qv_gtk_application_root_monitors_changed(GdkScreen*, gpointer data)
{
    static_cast<gtkApplicationRoot*>(data)->handleMonitorsChanged();
}

static void qv_gtk_application_root_size_changed(GdkScreen*, gpointer data)
{
    static_cast<gtkApplicationRoot*>(data)->handleScreenSizeChanged();
}

}  // extern "C"

namespace
{

GSourceFuncs commandSourceFunctions = {
    qv_gtk_application_root_command_event_prepare,
    qv_gtk_application_root_command_event_check,
    qv_gtk_application_root_command_event_displatch,
    qv_gtk_application_root_command_event_finalize,
    nullptr,
    nullptr,
};

}  // namespace

gtkApplicationRoot::gtkApplicationRoot()
{
    // The theme is read through hidden GTK widgets, keys are turned into text by GDK.
    setThemeProbeFactory([]() -> std::unique_ptr<cQvThemeProbeVirtual> {
        return std::make_unique<gtkSystemSettings>();
    });
    cQvGuiBase::setKeyValueToUnicodeFunction(&gdk_keyval_to_unicode);

    setFlagHasGlobalTimer(true);

    GSource* source = g_source_new(&commandSourceFunctions, sizeof(cQvCommandSource));
    reinterpret_cast<cQvCommandSource*>(source)->root = this;
    g_source_set_priority(source, 200);
    g_source_set_callback(source, qv_gtk_application_root_callback, this, nullptr);
    // Modal dialogs opened from a command handler run nested main loops; timers, thread
    // events and keys must keep arriving there.
    g_source_set_can_recurse(source, TRUE);
    g_source_attach(source, nullptr);
    commandSource = source;

    initializeGlyphIcons();

    if (GdkScreen* screen = gdk_screen_get_default()) {
        monitorsChangedHandler = g_signal_connect(
            screen, "monitors-changed", G_CALLBACK(qv_gtk_application_root_monitors_changed), this);
        sizeChangedHandler = g_signal_connect(
            screen, "size-changed", G_CALLBACK(qv_gtk_application_root_size_changed), this);
    }
}

gtkApplicationRoot::~gtkApplicationRoot()
{
    // From here on the timer thread tells no widget anything.
    setFlagHasGlobalTimer(false);
    for (auto& entry : fontDescriptions)
        pango_font_description_free(entry.second);
    fontDescriptions.clear();
    if (GdkScreen* screen = gdk_screen_get_default()) {
        if (monitorsChangedHandler != 0)
            g_signal_handler_disconnect(screen, monitorsChangedHandler);
        if (sizeChangedHandler != 0)
            g_signal_handler_disconnect(screen, sizeChangedHandler);
    }
    {
        qv3::cQvScopedLock lock(commandMutex);
        reinterpret_cast<cQvCommandSource*>(commandSource)->root = nullptr;
        g_source_set_callback(commandSource, nullptr, nullptr, nullptr);
        g_source_destroy(commandSource);
        g_source_unref(commandSource);
        commandSource = nullptr;
        commandQueue.clear();
        passQueue.clear();
        knownWidgets.clear();
    }
    destroyGlyphFaces();
    if (toolTips != nullptr) {
        g_object_unref(toolTips);
        toolTips = nullptr;
    }
    setThemeProbeFactory(nullptr);
}

// ---------------------------------------------------------------------------------------
// Command events

bool gtkApplicationRoot::insertCommandEvent(gtkQvWidget* widget, unsigned long id)
{
    qv3::cQvScopedLock lock(commandMutex);
    if (widget == nullptr || knownWidgets.count(widget) == 0)
        return false;
    const commandPair pair(widget, id);
    if (std::find(commandQueue.begin(), commandQueue.end(), pair) != commandQueue.end())
        return false;
    commandQueue.push_back(pair);
    return true;
}

void gtkApplicationRoot::removeFromCommandEvents(gtkQvWidget* widget)
{
    qv3::cQvScopedLock lock(commandMutex);
    auto sameWidget = [widget](const commandPair& pair) { return pair.first == widget; };
    commandQueue.erase(std::remove_if(commandQueue.begin(), commandQueue.end(), sameWidget),
                       commandQueue.end());
    passQueue.erase(std::remove_if(passQueue.begin(), passQueue.end(), sameWidget),
                    passQueue.end());
}

bool gtkApplicationRoot::checkCommandEvents()
{
    qv3::cQvScopedLock lock(commandMutex);
    return !commandQueue.empty() || !passQueue.empty();
}

void gtkApplicationRoot::registerWidget(gtkQvWidget* widget)
{
    qv3::cQvScopedLock lock(commandMutex);
    knownWidgets.insert(widget);
}

void gtkApplicationRoot::unregisterWidget(gtkQvWidget* widget)
{
    {
        qv3::cQvScopedLock lock(commandMutex);
        knownWidgets.erase(widget);
    }
    removeFromCommandEvents(widget);
}

void gtkApplicationRoot::processCommandEvents()
{
    {
        qv3::cQvScopedLock lock(commandMutex);
        passQueue.insert(passQueue.end(), commandQueue.begin(), commandQueue.end());
        commandQueue.clear();
    }
    // Pairs are taken one at a time, so that a handler that destroys a widget removes the
    // widget's later pairs of this pass before they are reached.
    for (;;) {
        commandPair pair;
        {
            qv3::cQvScopedLock lock(commandMutex);
            if (passQueue.empty())
                return;
            pair = passQueue.front();
            passQueue.pop_front();
            if (knownWidgets.count(pair.first) == 0)
                continue;
        }
        pair.first->processCommandEvent(pair.second);
    }
}

// ---------------------------------------------------------------------------------------
// Screen

void gtkApplicationRoot::getDesktopScreenSize(int& width, int& height) const
{
    width = -1;
    height = -1;
    if (GdkScreen* screen = gdk_screen_get_default()) {
        width = gdk_screen_get_width(screen);
        height = gdk_screen_get_height(screen);
    }
}

void gtkApplicationRoot::getDesktopScreenSizeInMM(int& width, int& height) const
{
    width = -1;
    height = -1;
    if (GdkScreen* screen = gdk_screen_get_default()) {
        width = gdk_screen_get_width_mm(screen);
        height = gdk_screen_get_height_mm(screen);
    }
}

void gtkApplicationRoot::getDesktopScreenDpi(int& x, int& y) const
{
    x = 96;
    y = 96;
    GdkScreen* screen = gdk_screen_get_default();
    if (screen == nullptr)
        return;
    const int widthMM = gdk_screen_get_width_mm(screen);
    const int heightMM = gdk_screen_get_height_mm(screen);
    // A screen that reports no physical size keeps the default resolution.
    if (widthMM > 0)
        x = static_cast<int>(gdk_screen_get_width(screen) / static_cast<double>(widthMM) * 25.4);
    if (heightMM > 0)
        y = static_cast<int>(gdk_screen_get_height(screen) / static_cast<double>(heightMM) * 25.4);
}

void gtkApplicationRoot::computeScreenScaleFactor(double dotsPerInch)
{
    double factor = 1.0;
    if (dotsPerInch > 0) {
        factor = dotsPerInch / 96.0;
        if (factor > 0.95 && factor < 1.05)
            factor = 1.0;
        else if (factor > 1.95 && factor < 2.05)
            factor = 2.0;
        else if (factor > 1.45 && factor < 1.55)
            factor = 1.5;
    }
    screenScaleFactor = factor;
    setSystemMetric(qvSystemSettings::metric_small_toolbar_button, static_cast<int>(24 * factor));
}

void gtkApplicationRoot::computeScreenScaleFactor()
{
    GdkScreen* screen = gdk_screen_get_default();
    computeScreenScaleFactor(screen != nullptr ? gdk_screen_get_resolution(screen) : 0.0);
}

GdkWindow* gtkApplicationRoot::getAnyGdkWindow() const
{
    GdkScreen* screen = gdk_screen_get_default();
    return screen != nullptr ? gdk_screen_get_root_window(screen) : nullptr;
}

GtkWidget* gtkApplicationRoot::getAnyGtkWidget() const
{
    return firstWidget != nullptr ? firstWidget->getGtkWidget() : nullptr;
}

// ---------------------------------------------------------------------------------------
// Text and fonts

bool gtkApplicationRoot::getAverageTextSize(int& width, int& height) const
{
    width = averageTextWidth;
    height = averageTextHeight;
    return averageTextWidth != -1 && averageTextHeight != -1;
}

void gtkApplicationRoot::setAverageTextSize(int width, int height)
{
    averageTextWidth = width;
    averageTextHeight = height;
}

PangoFontDescription* gtkApplicationRoot::getFontDescription(const std::string& text)
{
    if (text.empty())
        return getFontDescriptionImpl(getSystemFont(qvSystemSettings::font_default));
    return getFontDescriptionImpl(text);
}

PangoFontDescription* gtkApplicationRoot::getFontDescriptionImpl(const std::string& text)
{
    auto found = fontDescriptions.find(text);
    if (found != fontDescriptions.end())
        return found->second;
    PangoFontDescription* description = pango_font_description_from_string(text.c_str());
    fontDescriptions[text] = description;
    return description;
}

PangoFontDescription* gtkApplicationRoot::getFontDescription(qvSystemSettings::font_type type,
                                                             std::string& name)
{
    name = getSystemFontNoDefault(type);
    if (!name.empty())
        return getFontDescriptionImpl(name);
    if (type != qvSystemSettings::font_default_bold && type != qvSystemSettings::font_header)
        return getFontDescriptionImpl(name);

    // The bold and header fonts are derived from the default font the first time.
    std::string defaultName;
    PangoFontDescription* derived = pango_font_description_copy(
        getFontDescription(qvSystemSettings::font_default, defaultName));
    if (type == qvSystemSettings::font_default_bold) {
        pango_font_description_set_weight(derived, PANGO_WEIGHT_BOLD);
        name = "font_default_bold";
    } else {
        name = "font_header";
    }
    while (fontDescriptions.count(name) != 0)
        name += "x";
    fontDescriptions[name] = derived;
    setSystemFont(type, name);
    return derived;
}

bool gtkApplicationRoot::getFontAttributes(const std::string& text, int& size,
                                           qv3::cQvString& family, bool& bold, bool& italic,
                                           bool& underline)
{
    PangoFontDescription* description = pango_font_description_from_string(text.c_str());
    if (description == nullptr)
        return false;
    size = pango_font_description_get_size(description) / PANGO_SCALE;
    const char* familyName = pango_font_description_get_family(description);
    family = qv3::cQvString(familyName != nullptr ? familyName : "");
    bold = pango_font_description_get_weight(description) >= 600;
    italic = pango_font_description_get_style(description) == PANGO_STYLE_ITALIC;
    underline = false;
    pango_font_description_free(description);
    return size != 0;
}

// ---------------------------------------------------------------------------------------
// Cursors, capture, theme, tool tips

void gtkApplicationRoot::setCurrentCursorType(GdkDrawable* window,
                                              qvSystemSettings::cursor_type cursor)
{
    if (window != nullptr)
        cursorMap[window] = cursor;
}

qvSystemSettings::cursor_type gtkApplicationRoot::getCurrentCursorType(GdkDrawable* window) const
{
    if (window == nullptr)
        return qvSystemSettings::cursor_default;
    auto found = cursorMap.find(window);
    return found != cursorMap.end() ? found->second : qvSystemSettings::cursor_default;
}

void gtkApplicationRoot::releaseMouseCapture()
{
    if (mouseCaptureWidget != nullptr) {
        gdk_pointer_ungrab(GDK_CURRENT_TIME);
        mouseCaptureWidget = nullptr;
    }
}

void gtkApplicationRoot::setFlagFirstWidgetIsShown()
{
    if (firstWidgetShown)
        return;
    firstWidgetShown = true;
    defineGtkSystemSettings();
    restoreUserDefinedColors();
}

GtkTooltips* gtkApplicationRoot::createToolTips()
{
    if (toolTips == nullptr) {
        toolTips = gtk_tooltips_new();
        g_object_ref_sink(toolTips);
    }
    return toolTips;
}

void gtkApplicationRoot::setToolTipForWidget(GtkWidget* widget, const qv3::cQvString& text)
{
    if (widget == nullptr || !GTK_IS_WIDGET(widget))
        return;
    gtk_widget_set_tooltip_text(widget, text.empty() ? nullptr : text.c_str());
}

// ---------------------------------------------------------------------------------------
// Glyph icons

void gtkApplicationRoot::initializeGlyphIcons()
{
    destroyGlyphFaces();
    if (!initializeGlyphIconsImpl(screenScaleFactor))
        return;
    cairo_font_face_t** faces[4] = {&glyphFace12, &glyphFace16, &glyphFace24, &glyphFace36};
    const unsigned classes[4] = {applicationRoot::glyph_size_12, applicationRoot::glyph_size_16,
                                 applicationRoot::glyph_size_24, applicationRoot::glyph_size_36};
    bool complete = true;
    for (int i = 0; i < 4; ++i) {
        FT_Face face = getGlyphIconFace(classes[i]);
        if (face == nullptr) {
            complete = false;
            continue;
        }
        cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
        if (cairo_font_face_status(cairoFace) != CAIRO_STATUS_SUCCESS) {
            cairo_font_face_destroy(cairoFace);
            complete = false;
            continue;
        }
        *faces[i] = cairoFace;
    }
    if (!complete) {
        // Without all four faces no id is drawn as a glyph; images are used instead.
        clearGlyphIcons();
        destroyGlyphFaces();
    }
}

void gtkApplicationRoot::destroyGlyphFaces()
{
    for (cairo_font_face_t** face : {&glyphFace12, &glyphFace16, &glyphFace24, &glyphFace36}) {
        if (*face != nullptr) {
            cairo_font_face_destroy(*face);
            *face = nullptr;
        }
    }
}

cairo_font_face_t* gtkApplicationRoot::cairoFaceFor(FT_Face face) const
{
    if (face == nullptr)
        return nullptr;
    if (face == getGlyphIconFace(applicationRoot::glyph_size_12))
        return glyphFace12;
    if (face == getGlyphIconFace(applicationRoot::glyph_size_16))
        return glyphFace16;
    if (face == getGlyphIconFace(applicationRoot::glyph_size_24))
        return glyphFace24;
    if (face == getGlyphIconFace(applicationRoot::glyph_size_36))
        return glyphFace36;
    return nullptr;
}

bool gtkApplicationRoot::findGlyphIcon(unsigned bitmapId, cairo_font_face_t** face, double& size,
                                       unsigned& glyph, unsigned& colour, int& width,
                                       int& height) const
{
    FT_Face ftFace = nullptr;
    if (!findGlyphIconImpl(bitmapId, &ftFace, size, glyph, colour, width, height))
        return false;
    cairo_font_face_t* cairoFace = cairoFaceFor(ftFace);
    if (cairoFace == nullptr)
        return false;
    if (face != nullptr)
        *face = cairoFace;
    return true;
}

int gtkApplicationRoot::getFontAscentHeight(cairo_font_face_t* face) const
{
    if (face == nullptr)
        return -1;
    const unsigned classes[4] = {applicationRoot::glyph_size_12, applicationRoot::glyph_size_16,
                                 applicationRoot::glyph_size_24, applicationRoot::glyph_size_36};
    for (unsigned sizeClass : classes) {
        FT_Face ftFace = getGlyphIconFace(sizeClass);
        if (ftFace != nullptr && cairoFaceFor(ftFace) == face)
            return getGlyphIconFaceAscent(ftFace);
    }
    return -1;
}
