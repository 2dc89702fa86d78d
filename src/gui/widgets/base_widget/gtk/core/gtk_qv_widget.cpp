// The GTK widget wrapper: life cycle, signals, event dispatch and command events.
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"

#include <algorithm>
#include <set>

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/base_widget/core/qv_gui_base.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_widget_alien_impl.h"
#include "gui/widgets/base_widget/core/qv_widget_impl.h"

template class cQvWidget<gtkQvWidget>;
template void cQvWidget<gtkQvWidget>::drawAlienWidgets(gtkQvBufferedDrawContext&, int, int);

// GTK callbacks: every one receives the wrapper as its user data.
extern "C" {

static gboolean gtk_widget_expose_callback(GtkWidget*, GdkEventExpose*, gpointer data)
{
    static_cast<gtkQvWidget*>(data)->handleExpose();
    return FALSE;
}

static gboolean gtk_widget_button_press_callback(GtkWidget*, GdkEventButton* event, gpointer data)
{
    return static_cast<gtkQvWidget*>(data)->handleButtonPressed(event);
}

static gboolean gtk_widget_button_release_callback(GtkWidget*, GdkEventButton* event, gpointer data)
{
    return static_cast<gtkQvWidget*>(data)->handleButtonReleased(event);
}

static gboolean gtk_widget_motion_notify_callback(GtkWidget*, GdkEventMotion* event, gpointer data)
{
    // Ask for the next motion event right away: the handler may destroy the widget.
    gdk_event_request_motions(event);
    return static_cast<gtkQvWidget*>(data)->handleMotion(event);
}

static gboolean gtk_widget_scroll_event_callback(GtkWidget*, GdkEventScroll* event, gpointer data)
{
    return static_cast<gtkQvWidget*>(data)->handleScroll(event);
}

static gboolean gtk_widget_enter_callback(GtkWidget*, GdkEventCrossing*, gpointer data)
{
    static_cast<gtkQvWidget*>(data)->handleEnter();
    return FALSE;
}

static gboolean gtk_widget_leave_callback(GtkWidget*, GdkEventCrossing*, gpointer data)
{
    static_cast<gtkQvWidget*>(data)->handleLeave();
    return FALSE;
}

static gboolean gtk_widget_key_press_callback(GtkWidget*, GdkEventKey* event, gpointer data)
{
    return static_cast<gtkQvWidget*>(data)->handleKeyPress(event);
}

static gboolean gtk_widget_key_release_callback(GtkWidget*, GdkEventKey* event, gpointer data)
{
    static_cast<gtkQvWidget*>(data)->handleKeyRelease(event);
    return TRUE;
}

static gboolean gtk_widget_focus_in_callback(GtkWidget*, GdkEventFocus*, gpointer data)
{
    static_cast<gtkQvWidget*>(data)->on_focusIn();
    return FALSE;
}

static gboolean gtk_widget_focus_out_callback(GtkWidget*, GdkEventFocus*, gpointer data)
{
    static_cast<gtkQvWidget*>(data)->on_focusLost();
    return FALSE;
}

static void gtk_widget_realized_callback(GtkWidget*, gpointer data)
{
    static_cast<gtkQvWidget*>(data)->handleRealized();
}

static gboolean gtk_widget_map_event_callback(GtkWidget*, GdkEvent*, gpointer data)
{
    static_cast<gtkQvWidget*>(data)->handleMapped();
    return FALSE;
}

static gboolean gtk_widget_unmap_event_callback(GtkWidget*, GdkEvent*, gpointer data)
{
    static_cast<gtkQvWidget*>(data)->on_hide();
    return FALSE;
}

static void gtk_widget_size_request_callback(GtkWidget*, GtkRequisition* requisition, gpointer data)
{
    static_cast<gtkQvWidget*>(data)->handleSizeRequest(requisition);
}

static void gtk_widget_size_allocate_callback(GtkWidget*, GtkAllocation* allocation, gpointer data)
{
    static_cast<gtkQvWidget*>(data)->handleSizeAllocation(allocation);
}

static gboolean gtk_widget_delete_callback(GtkWidget*, GdkEvent*, gpointer data)
{
    return static_cast<gtkQvWidget*>(data)->handleDelete() ? FALSE : TRUE;
}

static gboolean gtk_widget_destroy_event(GtkWidget*, GdkEvent*, gpointer data)
{
    static_cast<gtkQvWidget*>(data)->on_destroy();
    return FALSE;
}

static gboolean gtk_widget_grab_broken_callback(GtkWidget*, GdkEvent*, gpointer data)
{
    static_cast<gtkQvWidget*>(data)->handleGrabBroken();
    return FALSE;
}

static void gtk_widget_gtk_destroyed_callback(GtkObject*, gpointer data)
{
    static_cast<gtkQvWidget*>(data)->handleGtkWidgetDestroyed();
}

}  // extern "C"

// ---------------------------------------------------------------------------------------
// Construction and destruction

void gtkQvWidget::initialise(gtkApplicationRoot& applicationRoot)
{
    root = &applicationRoot;
    root->registerWidget(this);
}

gtkQvWidget::gtkQvWidget(gtkApplicationRoot& applicationRoot)
    : cQvWidget<gtkQvWidget>(applicationRoot)
{
    initialise(applicationRoot);
}

gtkQvWidget::gtkQvWidget(gtkApplicationRoot& applicationRoot, GtkWidget* container)
    : cQvWidget<gtkQvWidget>(applicationRoot)
{
    initialise(applicationRoot);
    createForConstructor(container);
    resizeWidget(0, 0, 1, 1);
}

gtkQvWidget::gtkQvWidget(gtkApplicationRoot& applicationRoot, GtkWidget* container, int x, int y,
                         int w, int h)
    : cQvWidget<gtkQvWidget>(applicationRoot)
{
    initialise(applicationRoot);
    createForConstructor(container);
    resizeWidget(x, y, w, h);
}

gtkQvWidget::gtkQvWidget(gtkQvWidget* parent, int, int, unsigned, unsigned, unsigned,
                         qvSystemSettings::border_style, long)
    : cQvWidget<gtkQvWidget>(parent->getApplicationRoot())
{
    initialise(parent->getApplicationRoot());
    setParentWidgetPtr(parent, this);
    createForConstructor(parent->gtkWidget);
    borderStyle = qvSystemSettings::border_simple;
}

gtkQvWidget::~gtkQvWidget()
{
    // No other thread may call into the half-destroyed object.
    detachFromOtherThreads();
    destroyWidget();
    lifeToken.reset();
}

namespace
{

// Object data that leads from a GTK widget back to its wrapper.
const char* const wrapperKey = "qv-toolkit-widget";

}  // namespace

gtkQvWidget* gtkQvWidget::findWrapper(GtkWidget* widget)
{
    if (widget == nullptr)
        return nullptr;
    return static_cast<gtkQvWidget*>(g_object_get_data(G_OBJECT(widget), wrapperKey));
}

bool gtkQvWidget::checkEventWasOfferedByDescendant(GtkWidget* origin, bool keys) const
{
    if (origin == nullptr || origin == gtkWidget)
        return false;
    const gtkQvWidget* wrapper = findWrapper(origin);
    if (wrapper == nullptr || !(keys ? wrapper->keysConnected : wrapper->mouseConnected))
        return false;
    for (const gtkQvWidget* w = wrapper->parentWidget; w != nullptr; w = w->parentWidget) {
        if (w == this)
            return true;
    }
    return false;
}

void gtkQvWidget::adoptGtkWidget(GtkWidget* widget)
{
    gtkWidget = widget;
    if (widget == nullptr)
        return;
    g_object_ref_sink(widget);
    g_object_set_data(G_OBJECT(widget), wrapperKey, this);
    ownsReference = true;
    g_signal_connect(widget, "destroy", G_CALLBACK(gtk_widget_gtk_destroyed_callback), this);
    acceptsCommandEvents = true;
}

void gtkQvWidget::releaseGtkReferences(GtkWidget* widget)
{
    if (widget == nullptr)
        return;
    if (findWrapper(widget) == this)
        g_object_set_data(G_OBJECT(widget), wrapperKey, nullptr);
    if (gtkRefCount > 0) {
        gtkRefCount = 0;
        g_object_unref(widget);
    }
    if (ownsReference) {
        ownsReference = false;
        g_object_unref(widget);
    }
}

void gtkQvWidget::putIntoContainer(GtkWidget* container, GtkWidget* widget)
{
    if (container == nullptr || widget == nullptr || !GTK_IS_CONTAINER(container))
        return;
    if (GTK_IS_FIXED(container))
        gtk_fixed_put(GTK_FIXED(container), widget, posX, posY);
    else
        gtk_container_add(GTK_CONTAINER(container), widget);
}

void gtkQvWidget::createForConstructor(GtkWidget* container)
{
    adoptGtkWidget(gtk_fixed_new());
    if (root->firstWidget == nullptr)
        root->firstWidget = this;
    gtk_fixed_set_has_window(GTK_FIXED(gtkWidget), TRUE);
    gtk_widget_set_events(gtkWidget, GDK_ALL_EVENTS_MASK);
    registerPermamentEventHandlers();
    putIntoContainer(container, gtkWidget);
}

void gtkQvWidget::setGtkWidget(GtkWidget* widget)
{
    if (gtkWidget != nullptr && gtkWidget != widget) {
        GtkWidget* old = gtkWidget;
        g_signal_handlers_disconnect_by_func(
            old, reinterpret_cast<gpointer>(gtk_widget_gtk_destroyed_callback), this);
        gtkWidget = nullptr;
        releaseGtkReferences(old);
    }
    if (widget == nullptr || widget == gtkWidget)
        return;
    adoptGtkWidget(widget);
    if (parentWidget != nullptr && parentWidget->gtkWidget != nullptr)
        putIntoContainer(parentWidget->gtkWidget, widget);
}

void gtkQvWidget::setBoxSizer(cQvBoxSizer* sizer)
{
    setBoxSizerImpl(sizer);
}

void gtkQvWidget::incrementRefCountIfNecessary()
{
    if (gtkRefCount == 0 && gtkWidget != nullptr) {
        g_object_ref(gtkWidget);
        gtkRefCount = 1;
    }
}

void gtkQvWidget::decrementRefCountIfPossible()
{
    if (gtkRefCount > 0 && gtkWidget != nullptr) {
        gtkRefCount = 0;
        g_object_unref(gtkWidget);
    }
}

void gtkQvWidget::setBoolProperty(const char* name, bool value)
{
    if (gtkWidget != nullptr)
        g_object_set(G_OBJECT(gtkWidget), name, value ? TRUE : FALSE, nullptr);
}

GdkWindow* gtkQvWidget::getDrawableWindow() const
{
    return gtkWidget != nullptr ? gtk_widget_get_window(gtkWidget) : nullptr;
}

void gtkQvWidget::destroyWidget(bool)
{
    // Thread events and timers end here; the timer thread forgets the widget.
    detachFromOtherThreads();
    // No command event reaches the widget from here on, from any thread.
    acceptsCommandEvents = false;
    root->unregisterWidget(this);

    GtkWidget* old = gtkWidget;
    if (old != nullptr) {
        removeEventHandlers();
        removeEventHandlersRecursive();
        // Losing the focus this way sends no focus-out signal into the teardown.
        if (GTK_IS_WIDGET(old))
            GTK_WIDGET_UNSET_FLAGS(old, GTK_HAS_FOCUS);
        if (root->mouseCaptureWidget == this)
            root->releaseMouseCapture();
        gtkWidget = nullptr;
    }

    // The parent and the children are left and deleted also when GTK destroyed the GTK
    // widget before, so that no child wrapper outlives its parent.
    setParentWidgetPtr(nullptr, this);
    deleteAlienChildren();
    std::set<gtkQvWidget*> children;
    children.swap(childWidgetSet);
    for (gtkQvWidget* child : children) {
        child->visibleToSizer = false;
        if (child->gtkWidget != nullptr)
            gtk_widget_hide(child->gtkWidget);
        delete child;
    }

    if (old != nullptr) {
        gtk_widget_destroy(old);
        releaseGtkReferences(old);
    }
    root->removeFromCommandEvents(this);
}

void gtkQvWidget::handleGtkWidgetDestroyed()
{
    GtkWidget* old = gtkWidget;
    if (old == nullptr)
        return;
    acceptsCommandEvents = false;
    removeEventHandlers();
    if (root->mouseCaptureWidget == this)
        root->releaseMouseCapture();
    gtkWidget = nullptr;
    root->removeFromCommandEvents(this);
    releaseGtkReferences(old);
    // Last: the handler may delete this wrapper.
    on_destroy();
}

// ---------------------------------------------------------------------------------------
// Signal registration

gulong gtkQvWidget::connectSignal(const char* signal, GCallback callback, bool after)
{
    if (gtkWidget == nullptr)
        return 0;
    return after ? g_signal_connect_after(gtkWidget, signal, callback, this)
                 : g_signal_connect(gtkWidget, signal, callback, this);
}

void gtkQvWidget::registerEventHandlers(bool expose, bool mouse, bool enterLeave, bool keys, bool,
                                        bool focus)
{
    if (gtkWidget == nullptr)
        return;
    if (expose && !exposeConnected) {
        connectSignal("expose_event", G_CALLBACK(gtk_widget_expose_callback));
        exposeConnected = true;
    }
    if (mouse && !mouseConnected) {
        connectSignal("button_press_event", G_CALLBACK(gtk_widget_button_press_callback));
        connectSignal("button_release_event", G_CALLBACK(gtk_widget_button_release_callback));
        connectSignal("motion_notify_event", G_CALLBACK(gtk_widget_motion_notify_callback));
        connectSignal("scroll_event", G_CALLBACK(gtk_widget_scroll_event_callback));
        mouseConnected = true;
    }
    if (enterLeave && !enterLeaveConnected) {
        connectSignal("enter_notify_event", G_CALLBACK(gtk_widget_enter_callback));
        connectSignal("leave_notify_event", G_CALLBACK(gtk_widget_leave_callback));
        enterLeaveConnected = true;
    }
    if (keys)
        registerKeyEventHandlers();
    if (focus)
        registerFocusEventHandlers();
    registerPermamentEventHandlers();
}

void gtkQvWidget::registerKeyEventHandlers()
{
    if (gtkWidget == nullptr || keysConnected)
        return;
    connectSignal("key_press_event", G_CALLBACK(gtk_widget_key_press_callback));
    connectSignal("key_release_event", G_CALLBACK(gtk_widget_key_release_callback));
    gtk_widget_set_can_focus(gtkWidget, TRUE);
    keysConnected = true;
}

void gtkQvWidget::registerFocusEventHandlers()
{
    if (gtkWidget == nullptr || focusConnected)
        return;
    connectSignal("focus_in_event", G_CALLBACK(gtk_widget_focus_in_callback));
    connectSignal("focus_out_event", G_CALLBACK(gtk_widget_focus_out_callback));
    focusConnected = true;
}

void gtkQvWidget::registerPermamentEventHandlers()
{
    if (gtkWidget == nullptr)
        return;
    if (!grabBrokenConnected) {
        connectSignal("grab_broken_event", G_CALLBACK(gtk_widget_grab_broken_callback));
        grabBrokenConnected = true;
    }
    if (!destroyEventConnected) {
        connectSignal("destroy-event", G_CALLBACK(gtk_widget_destroy_event));
        destroyEventConnected = true;
    }
    registerSizeRequestEvent();
    registerRealizeAndDestroyEvent();
}

void gtkQvWidget::registerRealizeAndDestroyEvent()
{
    if (gtkWidget == nullptr || realizeConnected)
        return;
    realizeConnected = true;
    connectSignal("map-event", G_CALLBACK(gtk_widget_map_event_callback));
    connectSignal("unmap-event", G_CALLBACK(gtk_widget_unmap_event_callback));
    if (gtk_widget_get_realized(gtkWidget))
        handleRealized();
    else
        connectSignal("realize", G_CALLBACK(gtk_widget_realized_callback));
}

void gtkQvWidget::registerSizeAllocationEvent()
{
    if (gtkWidget == nullptr || sizeAllocateConnected)
        return;
    connectSignal("size_allocate", G_CALLBACK(gtk_widget_size_allocate_callback));
    sizeAllocateConnected = true;
}

void gtkQvWidget::unregisterSizeAllocationEvent()
{
    if (gtkWidget == nullptr || !sizeAllocateConnected)
        return;
    g_signal_handlers_disconnect_by_func(
        gtkWidget, reinterpret_cast<gpointer>(gtk_widget_size_allocate_callback), this);
    sizeAllocateConnected = false;
}

void gtkQvWidget::registerSizeRequestEvent()
{
    if (gtkWidget == nullptr || sizeRequestConnected)
        return;
    connectSignal("size_request", G_CALLBACK(gtk_widget_size_request_callback));
    sizeRequestConnected = true;
}

void gtkQvWidget::registerCloseEventHandler()
{
    connectSignal("delete-event", G_CALLBACK(gtk_widget_delete_callback));
}

void gtkQvWidget::removeEventHandlers()
{
    if (handlersRemoved)
        return;
    handlersRemoved = true;
    if (gtkWidget != nullptr)
        g_signal_handlers_disconnect_matched(gtkWidget, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr,
                                             this);
    clearThreadEvents();
    clearTimerEvents();
    exposeConnected = false;
    mouseConnected = false;
    enterLeaveConnected = false;
    keysConnected = false;
    focusConnected = false;
    grabBrokenConnected = false;
}

void gtkQvWidget::removeEventHandlersRecursive()
{
    for (gtkQvWidget* child : childWidgetSet) {
        child->removeEventHandlers();
        child->removeEventHandlersRecursive();
    }
}

// ---------------------------------------------------------------------------------------
// Command events

bool gtkQvWidget::insertCommandEvent(long id)
{
    if (!acceptsCommandEvents)
        return false;
    return root->insertCommandEvent(this, static_cast<unsigned long>(id));
}

void gtkQvWidget::processCommandEvent(unsigned long id)
{
    if (gtkWidget == nullptr)
        return;
    const long commandId = static_cast<long>(id);
    if (id == gtkApplicationRoot::commandInstallToolTip) {
        root->setToolTipForWidget(gtkWidget, toolTipText);
        return;
    }
    if (id == gtkApplicationRoot::commandThreadAndTimerEvents ||
        id == gtkApplicationRoot::commandThreadAndTimerEvents2) {
        const std::weak_ptr<char> alive = lifeToken;
        bool busy = false;
        processThreadAndTimerEvents(busy);
        // A thread event or a timer may have destroyed the widget.
        if (alive.expired())
            return;
        // Window-less children wake their host for their own timers and thread events.
        processAlienThreadAndTimerEvents();
        if (alive.expired())
            return;
    }
    on_commandEvent(commandId);
}

void gtkQvWidget::on_threadEventInserted()
{
    insertCommandEvent(static_cast<long>(gtkApplicationRoot::commandThreadAndTimerEvents));
}

void gtkQvWidget::on_timerOccurredInThread()
{
    insertCommandEvent(static_cast<long>(gtkApplicationRoot::commandThreadAndTimerEvents));
}

// ---------------------------------------------------------------------------------------
// Mouse capture

void gtkQvWidget::getMouseCapture()
{
    GdkWindow* window = getDrawableWindow();
    if (window == nullptr)
        return;
    const auto mask =
        static_cast<GdkEventMask>(GDK_POINTER_MOTION_MASK | GDK_POINTER_MOTION_HINT_MASK |
                                  GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
    // The time of the event being handled (none: the current time): a grab stamped later
    // than the press would make the X server refuse a popup menu's grab that a press
    // handler opens with the press's time.
    gdk_pointer_grab(window, FALSE, mask, nullptr, nullptr, gtk_get_current_event_time());
    root->mouseCaptureWidget = this;
}

void gtkQvWidget::releaseMouseCapture()
{
    if (root->mouseCaptureWidget == this)
        root->releaseMouseCapture();
}

bool gtkQvWidget::checkWidgetHasMouseCapture(bool includeChildren)
{
    if (root->mouseCaptureWidget == this)
        return true;
    return includeChildren && checkIfChildrenHaveMouseCapture();
}

// ---------------------------------------------------------------------------------------
// Signal handling

void gtkQvWidget::virtualPosition(double eventX, double eventY, int& x, int& y) const
{
    x = static_cast<int>(eventX + viewStartX);
    y = static_cast<int>(eventY + viewStartY);
}

bool gtkQvWidget::handleButtonPressed(GdkEventButton* event)
{
    gtkApplicationRoot* applicationRoot = root;
    int x = 0;
    int y = 0;
    virtualPosition(event->x, event->y, x, y);
    applicationRoot->currentButtonEvent = reinterpret_cast<GdkEvent*>(event);
    applicationRoot->currentButton = static_cast<int>(event->button);
    // Double and triple presses of GTK are ignored: the event handler detects double
    // clicks itself from the plain presses.
    if (event->type == GDK_BUTTON_PRESS && event->button >= 1 && event->button <= 3) {
        getMouseCapture();
        if (gtkWidget != nullptr)
            gtk_widget_grab_focus(gtkWidget);
        // Window-less children get the press first.
        switch (event->button) {
        case 2:
            if (!handleMiddleDownInAlienChildren(x, y))
                on_middleDown(x, y);
            break;
        case 3:
            if (!handleRightDownInAlienChildren(x, y))
                on_rightDown(x, y);
            break;
        default:
            if (!handleLeftDownInAlienChildren(x, y))
                onEvtLeftDown(x, y);
            break;
        }
    }
    applicationRoot->currentButtonEvent = nullptr;
    return true;
}

bool gtkQvWidget::handleButtonReleased(GdkEventButton* event)
{
    int x = 0;
    int y = 0;
    virtualPosition(event->x, event->y, x, y);
    const std::weak_ptr<char> alive = lifeToken;
    switch (event->button) {
    case 1:
        if (!handleLeftUpInAlienChildren(x, y) && !alive.expired())
            on_leftUp(x, y);
        break;
    case 2:
        if (!handleMiddleUpInAlienChildren(x, y))
            on_middleUp(x, y);
        break;
    case 3:
        if (!handleRightUpInAlienChildren(x, y) && !alive.expired())
            on_rightUp(x, y);
        break;
    default:
        break;
    }
    // A widget deleted by its handler released the capture on its way out.
    if (!alive.expired())
        releaseMouseCapture();
    return true;
}

bool gtkQvWidget::handleMotion(GdkEventMotion* event)
{
    if (gtkWidget == nullptr || event->window != gtk_widget_get_window(gtkWidget))
        return true;
    gtkApplicationRoot* applicationRoot = root;
    int x = 0;
    int y = 0;
    virtualPosition(event->x, event->y, x, y);
    applicationRoot->currentButtonEvent = reinterpret_cast<GdkEvent*>(event);
    // Window-less children first: the current one while this widget holds the pointer.
    const bool taken = applicationRoot->mouseCaptureWidget == this
                           ? handleMotionInCurrentAlienChildren(x, y)
                           : handleMotionInAlienChildren(x, y);
    if (!taken)
        on_motion(x, y);
    applicationRoot->currentButtonEvent = nullptr;
    return true;
}

bool gtkQvWidget::handleKeyPress(GdkEventKey* event)
{
    // GTK hands a key the focus widget did not take to its parents; a toolkit focus widget
    // below this one has offered it here already.
    if (gtkWidget != nullptr) {
        GtkWidget* toplevel = gtk_widget_get_toplevel(gtkWidget);
        if (GTK_IS_WINDOW(toplevel) &&
            checkEventWasOfferedByDescendant(gtk_window_get_focus(GTK_WINDOW(toplevel)), true))
            return false;
    }
    qvSystemSettings::key_code_type code = qvSystemSettings::key_character;
    std::string text;
    cQvGuiBase::computeKeyString(event, code, text);
    return keyDownFromChild(code, text);
}

bool gtkQvWidget::handleKeyRelease(GdkEventKey* event)
{
    qvSystemSettings::key_code_type code = qvSystemSettings::key_character;
    std::string text;
    cQvGuiBase::computeKeyString(event, code, text);
    keyUpFromChild(code, text, false);
    return true;
}

bool gtkQvWidget::handleScroll(GdkEventScroll* event)
{
    // A wheel step over a toolkit child climbed the toolkit's chain already; offering it
    // again as GTK passes it on would scroll the ancestors once per level.
    gpointer origin = nullptr;
    if (event->window != nullptr)
        gdk_window_get_user_data(event->window, &origin);
    if (checkEventWasOfferedByDescendant(static_cast<GtkWidget*>(origin), false))
        return false;
    if (event->direction == GDK_SCROLL_UP)
        return mouseWheelFromChild(120);
    if (event->direction == GDK_SCROLL_DOWN)
        return mouseWheelFromChild(-120);
    return false;
}

void gtkQvWidget::handleEnter()
{
    int x = 0;
    int y = 0;
    if (GdkWindow* window = getDrawableWindow())
        gdk_window_get_pointer(window, &x, &y, nullptr);
    widgetEntered(x, y);
}

void gtkQvWidget::handleLeave()
{
    int x = 0;
    int y = 0;
    if (GdkWindow* window = getDrawableWindow())
        gdk_window_get_pointer(window, &x, &y, nullptr);
    const std::weak_ptr<char> alive = lifeToken;
    widgetLeft(x, y);
    if (!alive.expired())
        clearCurrentAlientWidget();
}

void gtkQvWidget::handleExpose()
{
    const std::weak_ptr<char> alive = lifeToken;
    on_display();
    if (!alive.expired())
        flagRedrawRequired = false;
}

void gtkQvWidget::handleRealized()
{
    const std::weak_ptr<char> alive = lifeToken;
    on_create();
    if (alive.expired() || gtkWidget == nullptr || !layoutPending)
        return;
    layoutPending = false;
    const int w = width;
    const int h = height;
    int clientBefore[2] = {1, 1};
    getWidgetClientSize(clientBefore[0], clientBefore[1]);
    generateLayoutImpl(w, h, true);
    int clientWidth = 1;
    int clientHeight = 1;
    getWidgetClientSize(clientWidth, clientHeight);
    // With the bars beside the widget, the GTK widget covers the content area only, as
    // after a resize.
    if (!flagScrollbarIsAChild && (clientWidth != w || clientHeight != h)) {
        gtk_widget_set_size_request(gtkWidget, clientWidth, clientHeight);
        GtkAllocation allocation = {posX, posY, clientWidth, clientHeight};
        gtk_widget_size_allocate(gtkWidget, &allocation);
    }
    if ((clientWidth != clientBefore[0] || clientHeight != clientBefore[1]) && boxSizer == nullptr)
        on_size(w, h);
}

void gtkQvWidget::handleMapped()
{
    root->setFlagFirstWidgetIsShown();
    const std::weak_ptr<char> alive = lifeToken;
    on_show();
    if (alive.expired())
        return;
    if (!toolTipText.empty() && gtkWidget != nullptr)
        insertCommandEvent(static_cast<long>(gtkApplicationRoot::commandInstallToolTip));
    raiseScrollbars();
}

void gtkQvWidget::handleSizeAllocation(const GtkAllocation* allocation)
{
    const int w = std::max(allocation->width, 1);
    const int h = std::max(allocation->height, 1);
    bool changed = false;
    if (w != width || h != height) {
        setSizeWH(w, h);
        changed = true;
    }
    if (gtkWidget != nullptr && gtk_widget_get_realized(gtkWidget)) {
        generateLayoutImpl(w, h, changed);
        if (changed) {
            stopToolTip();
            setWidgetClientSize(w, h);
            const std::weak_ptr<char> alive = lifeToken;
            on_size(w, h);
            if (alive.expired())
                return;
        }
    } else {
        layoutPending = true;
    }
    if (gtkWidget == nullptr)
        return;
    // Inside a foreign container the widget keeps asking for the size it was given.
    GtkWidget* parentGtk = parentWidget != nullptr ? parentWidget->gtkWidget : nullptr;
    if (gtk_widget_get_parent(gtkWidget) != parentGtk)
        gtk_widget_set_size_request(gtkWidget, w, h);
}

void gtkQvWidget::handleSizeRequest(GtkRequisition* requisition)
{
    requisition->width = width <= 1 ? 2 : width;
    requisition->height = height <= 1 ? 2 : height;
}

bool gtkQvWidget::handleDelete()
{
    return on_close();
}

void gtkQvWidget::handleGrabBroken()
{
    if (root->mouseCaptureWidget == this)
        root->mouseCaptureWidget = nullptr;
}
