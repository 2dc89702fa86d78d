// The tool and menu bar. GTK back end.
#include "gui/widgets/base_widget/gtk/self_drawn/qv_tool_or_menu_bar.h"

namespace sidebarMenu
{

cQvToolOrMenuBarEntry::cQvToolOrMenuBarEntry(gtkQvWidget* host, unsigned bitmapId,
                                             const qv3::cQvString& toolTip, long id,
                                             bool closesSidebar, int priority)
    : cQvGtkBitmapButton(host, bitmapId, toolTip, id)
{
    initEntry(closesSidebar, priority);
}

cQvToolOrMenuBarEntry::cQvToolOrMenuBarEntry(gtkQvWidget* host, const char* const* xpm,
                                             const qv3::cQvString& toolTip, long id,
                                             bool closesSidebar, int priority)
    : cQvGtkBitmapButton(host, xpm, toolTip, id)
{
    initEntry(closesSidebar, priority);
}

void cQvToolOrMenuBarEntry::initEntry(bool closesSidebar, int priority)
{
    flagClosesSidebar = closesSidebar;
    hidePriority = priority;
    flagPermanentlyHidden = false;
    flagTemporarilyHidden = false;
    bgStyle = qvSystemSettings::bg_style_window;
}

void cQvToolOrMenuBarEntry::toolOrMenuBarItemGetMinimumSize(int& width, int& height) const
{
    boxSizerVirtualGetWidgetMinimumSize(width, height);
}

void cQvToolOrMenuBarEntry::toolOrMenuBarItemPlace(int x, int y, int width, int height)
{
    boxSizerVirtualResizeWidget(x, y, width, height);
    boxSizerVirtualShowWidget();
}

void cQvToolOrMenuBarEntry::toolOrMenuBarItemHide()
{
    boxSizerVirtualHideWidget();
}

}  // namespace sidebarMenu

using sidebarMenu::cQvToolOrMenuBarEntry;

cQvToolOrMenuBar::cQvToolOrMenuBar(gtkQvWidget* parent)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_none, 0)
{
    create();
}

cQvToolOrMenuBar::~cQvToolOrMenuBar()
{
    // The entries go with the window-less children of the widget.
    sizer.clear();
    entries.clear();
}

void cQvToolOrMenuBar::create()
{
    flagFixedHeight = false;
    setWidgetLabel("cQvToolOrMenuBar");
    bgStyle = qvSystemSettings::bg_style_window;
    registerEventHandlers(true, true, true, true, true, false);
}

cQvToolOrMenuBarEntry* cQvToolOrMenuBar::addEntry(cQvToolOrMenuBarEntry* entry)
{
    entry->setFlagToolbarButton(true);
    entries.push_back(entry);
    int width = 0;
    int height = 0;
    entry->boxSizerVirtualGetWidgetMinimumSize(width, height);
    increaseWidgetMinimumSize(width, height);
    sizer.pushMenuEntry(entry);
    return entry;
}

cQvToolOrMenuBarEntry* cQvToolOrMenuBar::pushMenuEntry(unsigned bitmapId,
                                                       const qv3::cQvString& toolTip, long id,
                                                       bool closesSidebar, int hidePriority)
{
    return addEntry(
        new cQvToolOrMenuBarEntry(this, bitmapId, toolTip, id, closesSidebar, hidePriority));
}

cQvToolOrMenuBarEntry* cQvToolOrMenuBar::pushMenuEntry(const char* const* xpm,
                                                       const qv3::cQvString& toolTip, long id,
                                                       bool closesSidebar, int hidePriority)
{
    return addEntry(new cQvToolOrMenuBarEntry(this, xpm, toolTip, id, closesSidebar, hidePriority));
}

cQvToolOrMenuBarEntry* cQvToolOrMenuBar::pushCheckableMenuEntry(unsigned bitmapId,
                                                                const qv3::cQvString& toolTip,
                                                                long id, bool closesSidebar,
                                                                int hidePriority)
{
    return pushMenuEntry(bitmapId, toolTip, id, closesSidebar, hidePriority);
}

cQvToolOrMenuBarEntry* cQvToolOrMenuBar::pushCheckableMenuEntry(const char* const* xpm,
                                                                const qv3::cQvString& toolTip,
                                                                long id, bool closesSidebar,
                                                                int hidePriority)
{
    return pushMenuEntry(xpm, toolTip, id, closesSidebar, hidePriority);
}

void cQvToolOrMenuBar::pushSeparator()
{
    sizer.pushSeparator();
}

void cQvToolOrMenuBar::clearMenu()
{
    sizer.clear();
    std::vector<cQvToolOrMenuBarEntry*> old;
    old.swap(entries);
    for (cQvToolOrMenuBarEntry* entry : old)
        delete entry;
    redrawRequired(true, false);
}

cQvToolOrMenuBarEntry* cQvToolOrMenuBar::findEntry(long id) const
{
    for (cQvToolOrMenuBarEntry* entry : entries)
        if (entry->eventId == id)
            return entry;
    return nullptr;
}

void cQvToolOrMenuBar::showItem(long id, bool show)
{
    bool changed = false;
    for (cQvToolOrMenuBarEntry* entry : entries) {
        if (entry->eventId == id && entry->flagPermanentlyHidden == show) {
            entry->flagPermanentlyHidden = !show;
            changed = true;
        }
    }
    if (changed && checkWidgetIsShown() && layoutSizer(true))
        redrawRequired(true, true);
}

bool cQvToolOrMenuBar::checkButtonExists(long id) const
{
    for (const cQvToolOrMenuBarEntry* entry : entries)
        if (entry->checkEventIdMatches(id))
            return true;
    return false;
}

bool cQvToolOrMenuBar::checkMustCloseSidebar(long id) const
{
    for (const cQvToolOrMenuBarEntry* entry : entries)
        if (entry->flagClosesSidebar && entry->checkEventIdMatches(id))
            return true;
    return false;
}

bool cQvToolOrMenuBar::findOutIsChecked(long id) const
{
    for (const cQvToolOrMenuBarEntry* entry : entries) {
        bool checked = false;
        if (entry->menuEvents.findOutIsChecked(static_cast<int>(id), checked))
            return checked;
    }
    return true;
}

void cQvToolOrMenuBar::checkMenuEntry(long id, bool checked)
{
    for (cQvToolOrMenuBarEntry* entry : entries)
        if (entry->cQvButtonCommonEventId::checkMenuEntry(id, checked))
            return;
}

void cQvToolOrMenuBar::enableMenuEntry(long id, bool enabled)
{
    for (cQvToolOrMenuBarEntry* entry : entries)
        if (entry->enableMenuEntry(id, enabled))
            return;
}

void cQvToolOrMenuBar::checkSubMenuEntry(long buttonId, long id, bool checked)
{
    for (cQvToolOrMenuBarEntry* entry : entries)
        if (entry->checkSubMenuEntry(buttonId, id, checked))
            return;
}

void cQvToolOrMenuBar::enableSubMenuEntry(long buttonId, long id, bool enabled)
{
    for (cQvToolOrMenuBarEntry* entry : entries)
        if (entry->enableSubMenuEntry(buttonId, id, enabled))
            return;
}

void cQvToolOrMenuBar::showSubMenuEntry(long buttonId, long id, bool shown)
{
    for (cQvToolOrMenuBarEntry* entry : entries)
        if (entry->showSubMenuEntry(buttonId, id, shown))
            return;
}

void cQvToolOrMenuBar::uncheckMenuEntries(long id)
{
    if (cQvToolOrMenuBarEntry* entry = findEntry(id))
        entry->cQvButtonCommonEventId::uncheckMenuEntries();
}

void cQvToolOrMenuBar::setMenuEvents(long id, const qv3::cQvMenuEntry& menu)
{
    for (cQvToolOrMenuBarEntry* entry : entries)
        if (entry->eventId == id)
            entry->setMenuEvents(menu);
}

void cQvToolOrMenuBar::setItemBitmap(long id, const char* const* xpm)
{
    if (cQvToolOrMenuBarEntry* entry = findEntry(id))
        entry->initBitmap(xpm, 0);
}

void cQvToolOrMenuBar::setItemBitmap(long id, unsigned bitmapId)
{
    if (cQvToolOrMenuBarEntry* entry = findEntry(id))
        entry->initBitmap(nullptr, bitmapId);
}

void cQvToolOrMenuBar::checkButtonActivation()
{
    for (cQvToolOrMenuBarEntry* entry : entries)
        entry->checkButtonActivation();
}

void cQvToolOrMenuBar::getButtonSize(int& width, int& height) const
{
    width = minimumWidth;
    height = minimumHeight;
}

bool cQvToolOrMenuBar::layoutSizer(bool force)
{
    int w = width;
    int h = height;
    return layoutSizer(w, h, force);
}

bool cQvToolOrMenuBar::layoutSizer(int& w, int& h, bool force)
{
    return sizer.layoutBar(w, h, minimumWidth, minimumHeight, flagFixedHeight, force);
}

void cQvToolOrMenuBar::getWidgetOptimumSize(int& w, int& h, int availableWidth, int availableHeight)
{
    sizer.getOptimumSizeForAvailable(w, h, availableWidth, availableHeight, minimumWidth,
                                     minimumHeight);
}

void cQvToolOrMenuBar::getWidgetBestSize(int& w, int& h, bool vertical) const
{
    sizer.getBestSize(w, h, vertical, minimumWidth, minimumHeight);
}

void cQvToolOrMenuBar::computeNbOfRowsAndCols(int w, int h, int& rows, int& cols) const
{
    sidebarMenu::cQvToolOrMenuBarSizer::computeNbOfRowsAndCols(
        static_cast<int>(entries.size()), minimumWidth, minimumHeight, w, h, rows, cols);
}

void cQvToolOrMenuBar::onDisplayImpl(gtkQvBufferedDrawContext& dc, bool copyBackground)
{
    if (copyBackground)
        dc.estimateBgColour(this);
    dc.initWithBackgroundColour(bgStyle, getWidgetBackgroundColour());
    drawAlienWidgets(dc, 0, 0);
}

void cQvToolOrMenuBar::on_display()
{
    if (!flagRedrawRequired) {
        drawBufferedBitmap();
        return;
    }
    const bool copy = checkIfBgHasToBeCopied(this);
    gtkQvBufferedDrawContext dc(this, copy);
    onDisplayImpl(dc, copy);
}

void cQvToolOrMenuBar::on_size(int w, int h)
{
    if (!checkWidgetIsShown())
        return;
    if (layoutSizer(w, h, false))
        redrawRequired(true, true);
}

void cQvToolOrMenuBar::on_show()
{
    if (layoutSizer(true))
        redrawRequired(true, true);
}

void cQvToolOrMenuBar::on_commandEvent(long id)
{
    if (id == 0 || !checkButtonExists(id))
        return;
    if (gtkQvWidget* parent = getParentWidgetPtr())
        parent->forwardCommandEvent(id);
}

void cQvToolOrMenuBar::on_contextMenuShown(bool shown)
{
    contextMenuShownFromChild(shown);
}
