// gtkQvWidget: binds the toolkit's widget layers to one GTK widget; the base of every
// window class. Life cycle, signals and event dispatch, command events, sizing and redraw.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include <gtk/gtk.h>

#include "base/text/qv_string.h"
#include "gui/widgets/base_widget/gtk/clipboard/gtk_qv_data_object.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_drawable_bitmap.h"
#include "gui/widgets/base_widget/core/qv_box_sizer_virtual.h"
#include "gui/widgets/base_widget/core/qv_widget.h"

class gtkApplicationRoot;
class cQvBoxSizer;
class gtkGenericDialog;

namespace qv3
{
class cQvMenuEntry;
namespace qvDialogBoxes
{
class cOpenMultipleFilesDialog;
class cMessageBoxDialogData;
}  // namespace qvDialogBoxes
}  // namespace qv3

namespace qvWidget
{
class cMenuSelectionhandler;
}  // namespace qvWidget

// An own widget is a GtkFixed with its own GdkWindow; a child's GtkFixed sits inside its
// parent's at the child's position. GUI thread only, except on_threadEventInserted and
// on_timerOccurredInThread, which other threads call and which only post command 12.
//
// The wrapper holds a reference on its GTK widget for as long as it uses it; when GTK
// destroys the GTK widget first (a closed window), the wrapper forgets it and goes on
// without one: every operation that needs it then does nothing or answers false.
class gtkQvWidget : public cQvWidget<gtkQvWidget>, public cQvBoxSizerVirtual
{
public:
    // The window-less child type the generic controls place on this widget.
    using alienWidget = cQvSimpleAlienWidget;

    // Creates no GTK widget: the subclass attaches one with setGtkWidget.
    explicit gtkQvWidget(gtkApplicationRoot& root);
    // Embeds the widget in a foreign GTK container (none: not added anywhere).
    gtkQvWidget(gtkApplicationRoot& root, GtkWidget* container);
    gtkQvWidget(gtkApplicationRoot& root, GtkWidget* container, int x, int y, int width,
                int height);
    // A child of parent. Position, size, options, border and id are for subclasses: the
    // child starts at (0, 0) with size 1 x 1 until it is resized or laid out.
    gtkQvWidget(gtkQvWidget* parent, int x, int y, unsigned width, unsigned height,
                unsigned options, qvSystemSettings::border_style border, long id);
    ~gtkQvWidget() override;
    gtkQvWidget(const gtkQvWidget&) = delete;
    gtkQvWidget& operator=(const gtkQvWidget&) = delete;

    // Life cycle.
    void createForConstructor(GtkWidget* container);
    void setGtkWidget(GtkWidget* widget);
    GtkWidget* getGtkWidget() const { return gtkWidget; }
    // Expires when the wrapper is destroyed: lets a caller notice that a handler it ran
    // deleted the widget.
    std::weak_ptr<char> getLifeToken() const { return lifeToken; }
    gtkApplicationRoot& getApplicationRoot() const { return *root; }
    void setBoxSizer(cQvBoxSizer* sizer);
    void incrementRefCountIfNecessary();
    void decrementRefCountIfPossible();
    void setBoolProperty(const char* name, bool value);
    GdkWindow* getDrawableWindow() const;
    void setWidgetLabel(const std::string& text) { label = text; }
    std::string getWidgetLabel() const override { return label; }
    void closeWidget() { destroyWidget(); }
    // Disconnects the signals of the whole subtree, leaves the parent, deletes the child
    // widgets, destroys the GTK widget and drops every waiting command event.
    void destroyWidget(bool flag = false);

    // Signal registration; each group is connected at most once.
    void registerEventHandlers(bool expose, bool mouse, bool enterLeave, bool keys, bool fifth,
                               bool focus);
    void registerKeyEventHandlers();
    void registerFocusEventHandlers();
    void registerPermamentEventHandlers();
    void registerRealizeAndDestroyEvent();
    void registerSizeAllocationEvent();
    void unregisterSizeAllocationEvent();
    void registerSizeRequestEvent();
    void registerCloseEventHandler();
    void registerSizeEvent() {}
    void removeEventHandlers();
    void removeEventHandlersRecursive();

    // Command events: queued on the root, delivered on the GUI thread through
    // processCommandEvent. False when nothing was queued (no GTK widget, or the same id
    // is still waiting).
    bool insertCommandEvent(long id);
    void processCommandEvent(unsigned long id);
    void on_threadEventInserted() override;
    void on_timerOccurredInThread() override;

    // Mouse capture.
    void getMouseCapture();
    void releaseMouseCapture();
    bool checkWidgetHasMouseCapture(bool includeChildren);

    // Signal handling, called by the GTK callbacks.
    bool handleButtonPressed(GdkEventButton* event);
    bool handleButtonReleased(GdkEventButton* event);
    bool handleMotion(GdkEventMotion* event);
    virtual bool handleKeyPress(GdkEventKey* event);
    bool handleKeyRelease(GdkEventKey* event);
    bool handleScroll(GdkEventScroll* event);
    void handleEnter();
    void handleLeave();
    void handleExpose();
    void handleRealized();
    void handleMapped();
    void handleSizeAllocation(const GtkAllocation* allocation);
    void handleSizeRequest(GtkRequisition* requisition);
    bool handleDelete();
    void handleGrabBroken();
    // GTK destroyed the GTK widget on its own (a closed window, a destroyed container).
    void handleGtkWidgetDestroyed();

    // Geometry.
    void getWidgetSize(int& w, int& h) const;
    void getWidgetPosition(int& x, int& y) const;
    void getWidgetPositionAndSize(int& x, int& y, int& w, int& h) const;
    bool checkIsInWidgetBBox(int x, int y) const { return checkIsInBBox(x, y); }
    bool checkIsInWidgetBBoxInParentCoordinates(int x, int y) const;
    bool checkParentWidgetCorresponds() const;
    bool checkIfAllocationMatchesSize() const;
    void getUpdateRegion(int& x, int& y, int& w, int& h) const;

    // Sizing: sizes below 1 become 1, sizes above a set maximum are cut. True when the
    // position or size changed; false without a GTK widget.
    bool resizeWidget(int x, int y, int w, int h);
    bool resizeWidget(int w, int h);
    // Lays the content out now, or at realization when the GTK widget is not realized.
    bool generateLayout();

    // Visibility.
    void showWidget();
    void hideWidget();
    // Mapped and visible up to a top-level window above the widget.
    bool checkWidgetIsShown() const;
    void raiseWidget();
    void lowerWidget();
    void reparentWidget(gtkQvWidget* newParent);
    void reparentWidget(GtkWidget* container);

    // Redraw.
    void redrawRequired(bool full, bool recursive) override;
    void eventuallyRedraw(bool flag, bool includeChildren) override;
    // Fills the widget's window with a colour (0xAABBGGRR).
    void fillWidgetBackground(unsigned colour);
    // The off-screen bitmap of buffered painting, made again at the widget's size when
    // that differs from the bitmap's (its contents are then lost).
    gtkQvDrawableBitmap& getBitmapBuffer();
    // Shows the off-screen bitmap in the window again without painting anew.
    void drawBufferedBitmap();

    // Colours.
    void setWidgetColours(unsigned background, unsigned foreground);
    void setWidgetForegroundColour(unsigned colour);
    unsigned getWidgetForegroundColour() const
    {
        return hasForegroundColour ? foregroundColour : 0;
    }
    void setWidgetBackgroundColourType(int type);
    void setWidgetForegroundColourType(int type);

    // Pointer and focus.
    void getMousePositionOnScreen(int& x, int& y) const;
    void getWidgetScreenPosition(int& x, int& y) const;
    void getMousePositionOnWidget(int& x, int& y) const;
    // Both edges included.
    bool checkMouseIsOverWidget() const;
    bool checkMouseIsOverWidget(int& x, int& y) const;
    void setFocusToWidget();
    void grabFocus() { setFocusToWidget(); }
    bool checkWidgetHasFocus() const;
    bool checkWidgetOrChildHasFocus() const;

    // Enabling: the GTK sensitivity and the enabled flag.
    void enableWidget(bool enable);
    void enableWidget(bool enable, qvSystemSettings::cursor_type disabledCursor);
    bool checkWidgetIsEnabled() const;

    // Tool tips: installed through command event 20 while the widget is shown.
    void setToolTipText(const qv3::cQvString& text);
    const qv3::cQvString& getToolTipText() const { return toolTipText; }
    void stopToolTip();
    bool checkPopupMenuIsShown(bool) const { return false; }
    // Marks the widget's popup menu as closed.
    void hidePopupMenu() { popupMenuFlag = false; }

    // ---- services: pointer and modifier keys, read from GDK when called ----------------
    void getMouseStatus(bool& left, bool& right, bool& ctrl, bool& shift) const;
    void getMouseStatus(bool& left, bool& right, bool& ctrl, bool& shift, bool& alt) const;
    bool checkShiftIsDown() const;
    bool checkCtrlIsDown() const;
    bool checkAltIsDown() const;
    bool checkKeyboardStatusCtrlPressed() const { return false; }

    // Focus: only the GTK widget's has-focus flag; no focus-out signal is sent and the
    // window's focus widget stays.
    void unsetFocus();
    void releaseFocus() { unsetFocus(); }
    void setFlagCanFocus(bool canFocus);
    void analyseFocus() {}

    // Cursors. A cursor asked for while the pointer is outside the widget is shown when
    // the pointer enters; a disabled widget shows its disabled cursor.
    void setWidgetCursor(qvSystemSettings::cursor_type cursor)
    {
        setWidgetCursorImpl(cursor, false);
    }
    void setEnabledWidgetCursor(qvSystemSettings::cursor_type cursor);
    // As setEnabledWidgetCursor, shown at once when the pointer is over the widget.
    void forceEnabledWidgetCursor(qvSystemSettings::cursor_type cursor);
    void on_enteredAdjustCursor() override;
    // The cursor the root recorded as shown on this widget's window.
    qvSystemSettings::cursor_type getCurrentCursorType() const;
    void setCurrentCursorType(qvSystemSettings::cursor_type cursor);
    void setWidgetCursorImpl(qvSystemSettings::cursor_type cursor, bool force);

    // Fonts and text, in pixels. Without a GTK widget or Pango context the extent is 0 x 0.
    void setWidgetFont(const qv3::cQvString& description);
    // The theme's font of that type (the default font when the type has none).
    void setWidgetFont(qvSystemSettings::font_type type);
    void getWidgetTextExtent(const std::string& text, int& width, int& height) const;
    void getWidgetTextHeight(int& h);
    void getWidgetTextAscentHeight(int& a);
    void getWidgetTextAverageWidth(int& w);
    // The application-wide average character width and text height of the default font,
    // measured once.
    void getAverageTextSize(int& w, int& h);
    void computeTextMetrics();
    // The text turned a quarter, counter-clockwise or clockwise, filling the bitmap (the
    // text height wide and the text width high). The short form: theme colour 22 on 10.
    void createRotatedTextBitmap(const std::string& text, gtkQvDrawableBitmap& bitmap,
                                 bool counterClockwise, unsigned textColour,
                                 unsigned backgroundColour);
    void createRotatedTextBitmap(const std::string& text, gtkQvDrawableBitmap& bitmap,
                                 bool counterClockwise);

    // Tool tips; the position is not used.
    void setToolTipTextAndStart(const qv3::cQvString& text, int x, int y);
    void createToolTip() {}

    // Popup menus from the menu model, run in a nested main loop with the context-menu
    // flag raised. selectedId: the chosen entry's id, 0 when nothing was chosen; a chosen
    // check or radio entry is toggled in the model. Always true.
    bool showPopupMenuDialog(qv3::cQvMenuEntry& menu, int x, int y, int& selectedId);
    // At the pointer.
    bool showPopupMenuDialog(qv3::cQvMenuEntry& menu, int& selectedId);
    bool showPopupMenuDialogFlex(qv3::cQvMenuEntry& menu, int x, int y, bool flag1, bool flag2,
                                 int& selectedId);
    bool showPopupMenuDialogImpl(qv3::cQvMenuEntry& menu, int x, int y, int& selectedId,
                                 bool positioned);
    void getPopupMenuDialogPosition(int& x, int& y) const;
    // Fills a GTK menu from the children of entry; unknown entry kinds are left out.
    void appendToPopupMenu(GtkMenu* menu, const qv3::cQvMenuEntry& entry,
                           qvWidget::cMenuSelectionhandler& handler);

    // Standard dialogs, counted as an open dialog while they run. Always true; the
    // outputs tell what was chosen: the colour and font keep the given value unless
    // accepted, the file result changes only when a file was chosen.
    bool openColourDialog(unsigned colour, unsigned& result);
    bool openFileDialog(const std::string& path, std::string& result);
    bool openFontDialog(const std::string& description, std::string& result);
    bool openMultipleExistingFilesDialog(qv3::qvDialogBoxes::cOpenMultipleFilesDialog& request);
    // A modal message box over this widget's window; result 1 after OK or Yes, else 0.
    bool showModalMessageBoxDialog(qv3::qvDialogBoxes::cMessageBoxDialogData& data);
    // Runs the modal dialog and deletes it. False only for no dialog.
    bool showGenericDialogModal(gtkGenericDialog* dialog);

    // Creates this widget's scroll bars in its parent (native or self-drawn), replacing
    // the previous ones; nothing without a parent.
    void activateScrollBars(bool vertical, bool horizontal, bool native);


    // Layout-item interface.
    void boxSizerVirtualGetWidgetPositionAndSize(int& x, int& y, int& w, int& h) const override;
    bool boxSizerVirtualResizeWidget(int x, int y, int w, int h) override;
    bool boxSizerVirtualCheckIsInWidgetBBoxInParentCoordinates(int x, int y) const override;
    bool boxSizerVirtualCheckWidgetIsShown() override { return checkWidgetIsShown(); }
    bool boxSizerVirtualCheckWidgetIsVisibleToSizer() const override { return visibleToSizer; }
    void boxSizerVirtualCheckWidgetSetFlagIsVisibleToSizer(bool visible) override;
    void boxSizerVirtualGetWidgetMinimumSize(int& w, int& h) const override;
    void boxSizerVirtualGetWidgetMaximumSize(int& w, int& h) const override;
    bool boxSizerVirtualCheckIsScrollableHor() const override { return checkIsScrollableHor(); }
    bool boxSizerVirtualCheckIsScrollableVer() const override { return checkIsScrollableVer(); }
    void boxSizerVirtualShowWidget() override { showWidget(); }
    void boxSizerVirtualHideWidget() override { hideWidget(); }
    void boxSizerVirtualRaiseWidget() override { raiseWidget(); }
    void boxSizerVirtualLowerWidget() override { lowerWidget(); }
    void boxSizerVirtualGetWidgetOptimumSize(int& w, int& h, int availableWidth,
                                             int availableHeight) override;
    bool boxSizerVirtualSetFocusToWidget() override;
    bool boxSizerVirtualCheckWidgetHasFocus() override { return checkWidgetHasFocus(); }
    bool boxSizerVirtualCheckWidgetOrChildHasFocus() const override
    {
        return checkWidgetOrChildHasFocus();
    }
    std::string boxSizerVirtualGetLabel() const override { return getWidgetLabel(); }
    void boxSizerVirtualRedrawRequired(bool full, bool recursive) override
    {
        redrawRequired(full, recursive);
    }
    bool boxSizerVirtualCheckMouseIsOverWidget() const override { return checkMouseIsOverWidget(); }
    void boxSizerVirtualSetWidgetColours(unsigned background, unsigned foreground) override
    {
        setWidgetColours(background, foreground);
    }
    void boxSizerVirtualEnableWidget(bool enable,
                                     qvSystemSettings::cursor_type disabledCursor) override
    {
        enableWidget(enable, disabledCursor);
    }
    bool boxSizerVirtualGetFlagEnabled() const override { return checkWidgetIsEnabled(); }
    bool boxSizerVirtualSetFocusForTraversal(int& index, bool forward, bool& searching,
                                             bool allowFocus) override;
    bool boxSizerVirtualCheckParentWidgetCorresponds() const override
    {
        return checkParentWidgetCorresponds();
    }

    // Drag and drop. A drop target accepts the formats registered on dropFormats and
    // learns of a drop through on_drop; a drag source owns the data object of its drag
    // and learns of the end through on_dragComplete.
    void setAcceptDrops(bool accept);
    bool getAcceptDrops() const { return acceptDrops; }
    void setWidgetAcceptsFileNameDrops(qvSystemSettings::dnd_type dnd);
    void setWidgetAcceptsStringDrops(qvSystemSettings::dnd_type dnd);
    void setWidgetAcceptsHtmlDrops(qvSystemSettings::dnd_type dnd);
    void setWidgetAcceptsDrops(const std::string& formatName, qvSystemSettings::dnd_type dnd,
                               bool atFront);
    void clearWidgetDropFormats();
    const qvClipboard::gtkQvDataObject& getDropFormats() const { return dropFormats; }
    void enteringWidgetDropAsTarget();
    void leavingWidgetDropAsTarget();
    void setDropArea(int, int, int, int) {}
    // Starts a drag while a button press or motion is handled. Takes ownership of data
    // in every case: an object whose drag does not start is deleted, and false returned.
    bool executeDragAndDrop(qvClipboard::gtkQvDataObject* data, const char* const* iconXpm,
                            unsigned count);
    qvClipboard::gtkQvDataObject* getDragObject() const { return dragObject.get(); }
    void removeDragObject();
    void handleDragEnd();
    void connectDragCallBacks();
    void disconnectDragCallBacks();
    // Called by the GTK callbacks.
    bool handleDragMotion(GdkDragContext* context, int x, int y, unsigned time);
    bool handleDragDrop(GdkDragContext* context, int x, int y, unsigned time);
    void handleDragDataReceived(GdkDragContext* context, int x, int y, GtkSelectionData* selection,
                                unsigned time);
    void handleDragDataGet(GtkSelectionData* selection, unsigned info);

protected:
    // Connects a signal of the GTK widget with this wrapper as user data.
    gulong connectSignal(const char* signal, GCallback callback, bool after = false);
    // Adds a GTK widget to a container, at the wrapper's position in a GtkFixed.
    void putIntoContainer(GtkWidget* container, GtkWidget* widget);
    // Forgets native scroll bars whose generic bar is gone.
    void checkIfScrollBarSiblingsAreVaild();
    // The wrapper of a GTK widget, when it is one of the toolkit's.
    static gtkQvWidget* findWrapper(GtkWidget* widget);
    // GTK passes an event nobody took on to the parent GTK widgets. True when origin is a
    // toolkit descendant of this widget that handles that kind of event itself: it has
    // already offered the event to this widget through the toolkit's own chain.
    bool checkEventWasOfferedByDescendant(GtkWidget* origin, bool keys) const;

    gtkApplicationRoot* root = nullptr;
    gtkQvDrawableBitmap bitmap;
    GtkWidget* gtkWidget = nullptr;
    bool handlersRemoved = false;
    bool exposeConnected = false;
    bool mouseConnected = false;
    bool enterLeaveConnected = false;
    bool keysConnected = false;
    bool sizeAllocateConnected = false;
    bool sizeRequestConnected = false;
    bool focusConnected = false;
    bool realizeConnected = false;
    bool grabBrokenConnected = false;
    qvSystemSettings::cursor_type enabledCursorType = qvSystemSettings::cursor_default;
    qv3::cQvString toolTipText;
    bool hasForegroundColour = false;
    unsigned foregroundColour = 0;
    bool popupMenuFlag = false;
    bool layoutPending = false;
    int textHeight = -1;
    int textAscent = -1;
    int textAverageWidth = -1;
    std::string label;
    // Native scroll bars created for this widget; they are widgets of this class.
    gtkQvWidget* nativeHorScrollbar = nullptr;
    gtkQvWidget* nativeVerScrollbar = nullptr;
    // References taken by incrementRefCountIfNecessary (0 or 1).
    int gtkRefCount = 0;
    int popupX = 0;
    int popupY = 0;
    // Drag and drop.
    qvClipboard::gtkQvDataObject dropFormats;
    bool acceptDrops = false;
    std::unique_ptr<qvClipboard::gtkQvDataObject> dragObject;
    bool dragSourceConnected = false;

private:
    // The 52-letter alphabet in the widget's font: the rounded average width and height.
    void measureAlphabet(int& averageWidth, int& height) const;
    // A plain menu item, or an image item for a predefined bitmap.
    GtkWidget* createPopupMenuItem(const qv3::cQvString& text, unsigned bitmap, unsigned textColour,
                                   unsigned background);
    void initialise(gtkApplicationRoot& applicationRoot);
    // Takes the wrapper's own reference on a GTK widget and watches for its destruction.
    void adoptGtkWidget(GtkWidget* widget);
    // Drops every reference the wrapper holds on the old GTK widget.
    void releaseGtkReferences(GtkWidget* widget);
    void virtualPosition(double eventX, double eventY, int& x, int& y) const;

    bool ownsReference = false;
    bool destroyEventConnected = false;
    // Read by other threads when they post command 12.
    std::atomic<bool> acceptsCommandEvents{false};
    // Lets a handler find out that the event it delivered destroyed the widget.
    std::shared_ptr<char> lifeToken = std::make_shared<char>(0);
};
