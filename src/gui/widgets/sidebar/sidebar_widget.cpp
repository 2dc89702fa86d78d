// The sidebar of the main windows.
#include "gui/widgets/sidebar/sidebar_widget.h"

#include <algorithm>

#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/base_widget/drawing/qv_predefined_bitmaps.h"

template class cQvAutoHiddenWidget<wxSidebarBook>;

using namespace sidebarWidgetConfiguration;
using namespace sidebarWidget;
using sidebarIndicatorWidget::cBarForIndicator;
using sidebarIndicatorWidget::cIndicator;

namespace
{

// Pixels between the header's buttons and round them.
constexpr int headerGap = 2;

}  // namespace

wxSidebarWidget::wxSidebarWidget(gtkQvWidget* parent, wxSidebarWidgetConfiguration& settings,
                                 wxSidebarWidgetVirtual& owner, const std::string& name)
    : cQvAutoHiddenWidget<wxSidebarBook>(parent), configuration(settings), callBack(owner),
      callBackLife(owner.getSidebarCallBackLifeToken())
{
    setWidgetLabel(name);
    // Commands from inside the pages (a tool bar made a page, say) are the owner's.
    flagForwardCommandEventsToParent = true;
    getWidgetTextHeight(textHeight);
    getWidgetTextAscentHeight(textAscent);
    readConfiguration();

    gtkQvWidget* home = parent;
    if (parent != nullptr) {
        for (gtkQvWidget* child : parent->childWidgets()) {
            if (auto* bar = dynamic_cast<cBarForIndicator*>(child)) {
                home = bar;
                break;
            }
        }
    }
    if (home != nullptr) {
        indicator = new cIndicator(home, *this, getLifeToken());
        indicatorLife = indicator->getLifeToken();
        indicator->hideWidget();
    }

    setWidgetMinimumSize(3 * (headerButtonSize + headerGap) + resizeBorderWidth, getHeaderHeight());
    resizeWidget(computePreferredWidth(), std::max(height, getHeaderHeight()));
    applyStyle();
    flagShownReported = checkSidebarIsShown();
    updateIndicator();
}

wxSidebarWidget::~wxSidebarWidget()
{
    // From here on nothing reaches the owner or its configuration: the owner may be the one
    // being destroyed.
    flagBeingDestroyed = true;
    detachFromOtherThreads();
    if (cIndicator* own = getIndicator()) {
        // A parent that is deleting its children has taken them out of its list already and
        // deletes the indicator itself.
        gtkQvWidget* home = own->getParentWidgetPtr();
        if (home == nullptr || home->childWidgets().count(own) != 0)
            delete own;
    }
    indicator = nullptr;
}

// ---------------------------------------------------------------------------------------
// Pages

bool wxSidebarWidget::pushBackManagedWidget(cQvBoxSizerVirtual* item, const std::string& label,
                                            unsigned bitmapId)
{
    return insertPage(getNumberOfPages(), item, label, bitmapId);
}

bool wxSidebarWidget::insertManagedWidget(unsigned index, cQvBoxSizerVirtual* item,
                                          const std::string& label, unsigned bitmapId)
{
    return insertPage(index, item, label, bitmapId);
}

bool wxSidebarWidget::detachManagedWidget(cQvBoxSizerVirtual* item)
{
    return detachPage(item);
}

bool wxSidebarWidget::enableManagedWidget(cQvBoxSizerVirtual* item, bool enable)
{
    return enablePage(item, enable);
}

void wxSidebarWidget::getPageArea(int& x, int& y, int& w, int& h) const
{
    getInnerArea(x, y, w, h);
    const int header = getHeaderHeight();
    x += bookOffsetHorizontal;
    y += header + bookOffsetVertical;
    w -= 2 * bookOffsetHorizontal;
    h -= header + 2 * bookOffsetVertical;
}

void wxSidebarWidget::bookPageChanged()
{
    redrawRequired(true, false);
    if (checkOwnerIsAlive())
        callBack.sidebarWidgetVirtualPageChanged();
}

void wxSidebarWidget::bookPagesChanged()
{
    rebuildIndicator();
    redrawRequired(true, false);
}

// ---------------------------------------------------------------------------------------
// Indicator

cIndicator* wxSidebarWidget::getIndicator() const
{
    return indicatorLife.expired() ? nullptr : indicator;
}

void wxSidebarWidget::disableIndicator()
{
    if (cIndicator* own = getIndicator())
        delete own;
    indicator = nullptr;
    indicatorLife.reset();
}

void wxSidebarWidget::setFlagIndicatorCanBeDragged(bool flag)
{
    if (cIndicator* own = getIndicator())
        own->setFlagCanBeDragged(flag);
}

void wxSidebarWidget::indicatorMoved()
{
    gtkQvWidget* parent = getParentWidgetPtr();
    if (flagIndicatorDropped && parent != nullptr && checkIsAutoHiddenStyle(sidebarStyle)) {
        int parentX = 0;
        int parentY = 0;
        parent->getWidgetScreenPosition(parentX, parentY);
        const bool right = indicatorDropX - parentX >= parent->width / 2;
        if (right != checkIsRightStyle(sidebarStyle))
            setSidebarStyle(right ? style_auto_hidden_right : style_auto_hidden_left);
    }
    flagIndicatorDropped = false;
    updateIndicator();
}

void wxSidebarWidget::rebuildIndicator()
{
    cIndicator* own = getIndicator();
    if (own == nullptr)
        return;
    std::vector<sidebarIndicatorWidget::cEntry> entries;
    for (unsigned i = 0; i < getNumberOfPages(); ++i)
        entries.push_back({getPageLabel(i), getPageBitmapId(i), checkPageIsEnabled(i)});
    own->setEntries(entries);
    if (auto* bar = dynamic_cast<cBarForIndicator*>(own->getParentWidgetPtr()))
        bar->layoutIndicators();
    updateIndicator();
}

void wxSidebarWidget::updateIndicator()
{
    cIndicator* own = getIndicator();
    if (own == nullptr)
        return;
    gtkQvWidget* parent = getParentWidgetPtr();
    auto* bar = dynamic_cast<cBarForIndicator*>(own->getParentWidgetPtr());
    // Without a bar the indicator stays beside the sidebar when the owner moves it.
    if (bar == nullptr && parent != nullptr && own->getParentWidgetPtr() != parent)
        own->reparentWidget(parent);
    const bool wanted =
        checkIsAutoHiddenStyle(sidebarStyle) && !checkSidebarIsShown() && getNumberOfPages() > 0;
    if (!wanted) {
        own->stopIndicatorWidgetTimer();
        own->hideWidget();
        return;
    }
    if (bar == nullptr && parent != nullptr && !own->getFlagDragging()) {
        int w = 0;
        int h = 0;
        own->boxSizerVirtualGetWidgetMinimumSize(w, h);
        int parentWidth = parent->width;
        int parentHeight = parent->height;
        int x = 0;
        int y = 0;
        if (availableWidth > 0 && availableHeight > 0) {
            x = checkIsRightStyle(sidebarStyle) ? availableX + availableWidth - w : availableX;
            y = availableY;
        } else {
            x = checkIsRightStyle(sidebarStyle) ? parentWidth - w : 0;
        }
        own->resizeWidget(std::max(x, 0), std::clamp(y, 0, std::max(parentHeight - h, 0)), w, h);
    }
    own->showWidget();
    if (bar == nullptr)
        own->raiseWidget();
}

void wxSidebarWidget::indicatorVirtualEntered()
{
    if (checkOwnerIsAlive())
        callBack.sidebarWidgetVirtualIndicatorEntered();
}

void wxSidebarWidget::indicatorVirtualClicked()
{
    if (checkOwnerIsAlive())
        callBack.sidebarWidgetVirtualIndicatorClicked();
}

void wxSidebarWidget::indicatorVirtualClicked(unsigned index)
{
    if (checkOwnerIsAlive())
        callBack.sidebarWidgetVirtualIndicatorClicked(index);
}

void wxSidebarWidget::indicatorVirtualMoved(int screenX, int screenY)
{
    flagIndicatorDropped = true;
    indicatorDropX = screenX;
    indicatorDropY = screenY;
    if (checkOwnerIsAlive())
        callBack.sidebarWidgetVirtualIndicatorMoved();
}

// ---------------------------------------------------------------------------------------
// Style

void wxSidebarWidget::readConfiguration()
{
    sidebarStyle = configuration.sidebarStyle;
    flagShowPageLabel = configuration.flagShowPageLabel;
    flagShowPageButtons = configuration.flagShowPageButtons;
    flagShowCloseButton = configuration.flagShowCloseButton;
    flagDrawBorder = configuration.flagDrawBorder;
    bookOffsetHorizontal = std::max(configuration.bookOffsetHorizontal, 0);
    bookOffsetVertical = std::max(configuration.bookOffsetVertical, 0);
}

void wxSidebarWidget::applyStyle()
{
    using namespace autoHiddenWidget;
    const bool right = checkIsRightStyle(sidebarStyle);
    setHiddenWidgetPositionInParent(right ? position_right : position_left);
    if (sidebarStyle != style_none && checkOwnerIsAlive())
        configuration.placement = right ? position_right : position_left;
    if (sidebarStyle == style_none) {
        setResizeBorderIndex(0);
        cQvAutoHiddenWidget<wxSidebarBook>::setCurrentPosition(state_disabled);
    } else {
        setResizeBorderIndex(right ? 2 : 1);
        if (checkIsPermanentStyle(sidebarStyle))
            cQvAutoHiddenWidget<wxSidebarBook>::setCurrentPosition(state_permanently_shown);
        else
            cQvAutoHiddenWidget<wxSidebarBook>::setCurrentPosition(state_hidden);
    }
    layoutBook();
    updateIndicator();
    redrawRequired(true, false);
}

void wxSidebarWidget::setSidebarStyle(int style)
{
    if (!checkOwnerIsAlive() || style == sidebarStyle)
        return;
    sidebarStyle = style;
    configuration.sidebarStyle = style;
    applyStyle();
    reportShownState();
    if (checkOwnerIsAlive())
        callBack.sidebarWidgetVirtualStyleChanged();
}

void wxSidebarWidget::temporaryButtonHit()
{
    if (!checkIsPermanentStyle(sidebarStyle))
        return;
    styleBeforeTemporary = sidebarStyle;
    setSidebarStyle(checkIsRightStyle(sidebarStyle) ? style_auto_hidden_right
                                                    : style_auto_hidden_left);
}

void wxSidebarWidget::permanentButtonHit()
{
    if (!checkIsAutoHiddenStyle(sidebarStyle))
        return;
    const bool right = checkIsRightStyle(sidebarStyle);
    int style = right ? style_permanent_right : style_permanent_left;
    if (checkIsPermanentStyle(styleBeforeTemporary) &&
        checkIsRightStyle(styleBeforeTemporary) == right)
        style = styleBeforeTemporary;
    setSidebarStyle(style);
}

void wxSidebarWidget::closeButtonHit()
{
    if (!checkOwnerIsAlive() || !callBack.sidebarWidgetVirtualCheckSidebarCanBeClosed())
        return;
    if (checkIsPermanentStyle(sidebarStyle))
        temporaryButtonHit();
    else
        closeSideBar(true, false);
}

void wxSidebarWidget::closeSideBar(bool atOnce, bool notUnderPointer)
{
    if (!checkIsAutoHiddenStyle(sidebarStyle))
        return;
    if (notUnderPointer && checkMouseIsOverWidget())
        return;
    hideHiddenWidget(atOnce);
}

void wxSidebarWidget::raiseSideBar()
{
    if (checkSidebarIsShown())
        raiseWidget();
    cIndicator* own = getIndicator();
    if (own != nullptr && dynamic_cast<cBarForIndicator*>(own->getParentWidgetPtr()) == nullptr &&
        own->boxSizerVirtualCheckWidgetIsVisibleToSizer())
        own->raiseWidget();
}

void wxSidebarWidget::configurationChanged()
{
    if (!checkOwnerIsAlive())
        return;
    const int oldStyle = sidebarStyle;
    readConfiguration();
    const int newStyle = sidebarStyle;
    sidebarStyle = oldStyle;
    if (newStyle != oldStyle) {
        // The record holds the new style already; it is applied as any other change.
        setSidebarStyle(newStyle);
    }
    layoutBook();
    redrawRequired(true, false);
}

// ---------------------------------------------------------------------------------------
// Showing

bool wxSidebarWidget::checkSidebarIsShown() const
{
    using namespace autoHiddenWidget;
    return currentPosition == state_permanently_shown || currentPosition == state_sliding_in ||
           currentPosition == state_sliding_out || currentPosition == state_shown;
}

void wxSidebarWidget::showHiddenWidget(bool immediately)
{
    using namespace autoHiddenWidget;
    if (currentPosition == state_hidden) {
        int parentWidth = 0;
        int parentHeight = 0;
        getParentWidgetSize(parentWidth, parentHeight);
        const int h = availableHeight > 0 ? availableHeight : parentHeight;
        resizeWidget(computePreferredWidth(), std::max(h, 1));
    }
    cQvAutoHiddenWidget<wxSidebarBook>::showHiddenWidget(immediately);
    // The slide takes the parent's height; the sidebar keeps to the area it was given.
    if (availableHeight > 0 && checkSidebarIsShown() &&
        currentPosition != state_permanently_shown && height != availableHeight)
        resizeWidget(posX, availableY, width, availableHeight);
    reportShownState();
}

void wxSidebarWidget::hideHiddenWidget(bool immediately, bool flag)
{
    cQvAutoHiddenWidget<wxSidebarBook>::hideHiddenWidget(immediately, flag);
    reportShownState();
}

void wxSidebarWidget::setCurrentPosition(int state)
{
    cQvAutoHiddenWidget<wxSidebarBook>::setCurrentPosition(state);
    reportShownState();
}

void wxSidebarWidget::reportShownState()
{
    const bool shown = checkSidebarIsShown();
    if (shown == flagShownReported)
        return;
    flagShownReported = shown;
    updateIndicator();
    if (checkOwnerIsAlive())
        callBack.sidebarWidgetVirtualSidebarShown(shown);
}

// ---------------------------------------------------------------------------------------
// Size

bool wxSidebarWidget::getFlagResizedByUser(int& w, int& h) const
{
    w = resizedWidth;
    h = resizedHeight;
    return flagResizedByUser;
}

void wxSidebarWidget::setFlagResizedByUser(bool flag, int w, int h)
{
    flagResizedByUser = flag;
    resizedWidth = std::max(w, 0);
    resizedHeight = std::max(h, 0);
    userResizedWidth = flag ? resizedWidth : 0;
    userResizedHeight = flag ? resizedHeight : 0;
}

void wxSidebarWidget::availableSpaceChanged(int x, int y, int w, int h, bool flag)
{
    using namespace autoHiddenWidget;
    cQvAutoHiddenWidget<wxSidebarBook>::availableSpaceChanged(x, y, w, h);
    if (flag && checkIsAutoHiddenStyle(sidebarStyle) && slideAmount > 0 &&
        (currentPosition == state_sliding_in || currentPosition == state_sliding_out ||
         currentPosition == state_shown)) {
        resizeWidget(std::min(width, std::max(w, 1)), std::max(h, 1));
        updatePosition(0);
    }
    updateIndicator();
}

int wxSidebarWidget::computePreferredWidth() const
{
    int w = 0;
    if (flagResizedByUser && resizedWidth > 0) {
        w = resizedWidth;
    } else {
        w = std::max(defaultWidth, minimumWidth);
        const int frame = resizeBorderWidth + (flagDrawBorder ? 2 : 0) + 2 * bookOffsetHorizontal;
        for (unsigned i = 0; i < getNumberOfPages(); ++i) {
            int pageWidth = 0;
            int pageHeight = 0;
            if (const cQvBoxSizerVirtual* page = getPage(i)) {
                page->boxSizerVirtualGetWidgetMinimumSize(pageWidth, pageHeight);
                w = std::max(w, pageWidth + frame);
            }
        }
    }
    if (checkIsAutoHiddenStyle(sidebarStyle) && availableWidth > 0)
        w = std::min(w, availableWidth);
    return std::max(w, 1);
}

void wxSidebarWidget::boxSizerVirtualGetWidgetMinimumSize(int& w, int& h) const
{
    w = computePreferredWidth();
    int tallest = 0;
    for (unsigned i = 0; i < getNumberOfPages(); ++i) {
        int pageWidth = 0;
        int pageHeight = 0;
        if (const cQvBoxSizerVirtual* page = getPage(i)) {
            page->boxSizerVirtualGetWidgetMinimumSize(pageWidth, pageHeight);
            tallest = std::max(tallest, pageHeight);
        }
    }
    h = getHeaderHeight() + 2 * bookOffsetVertical + tallest + (flagDrawBorder ? 2 : 0);
}

// ---------------------------------------------------------------------------------------
// Header

void wxSidebarWidget::getInnerArea(int& x, int& y, int& w, int& h) const
{
    const int frame = flagDrawBorder ? 1 : 0;
    x = frame;
    y = frame;
    w = width - 2 * frame;
    h = height - 2 * frame;
    if (resizeBorderIndex == 1) {
        w -= resizeBorderWidth;
    } else if (resizeBorderIndex == 2) {
        x += resizeBorderWidth;
        w -= resizeBorderWidth;
    }
}

int wxSidebarWidget::getHeaderHeight() const
{
    return std::max(headerButtonSize, flagShowPageLabel ? textHeight : 0) + 2 * headerGap;
}

bool wxSidebarWidget::getHeaderItemRectangle(int item, int& x, int& y, int& w, int& h) const
{
    int innerX = 0;
    int innerY = 0;
    int innerWidth = 0;
    int innerHeight = 0;
    getInnerArea(innerX, innerY, innerWidth, innerHeight);
    const int step = headerButtonSize + headerGap;
    y = innerY + (getHeaderHeight() - headerButtonSize) / 2;
    w = headerButtonSize;
    h = headerButtonSize;
    const int right = innerX + innerWidth;
    if (item == header_close_button) {
        if (!flagShowCloseButton)
            return false;
        x = right - step;
        return true;
    }
    if (item == header_pin_button) {
        if (sidebarStyle == style_none)
            return false;
        x = right - step * (flagShowCloseButton ? 2 : 1);
        return true;
    }
    if (item < 0 || !flagShowPageButtons || item >= static_cast<int>(getNumberOfPages()))
        return false;
    x = innerX + headerGap + item * step;
    return true;
}

int wxSidebarWidget::hitTestHeader(int x, int y) const
{
    const int last = static_cast<int>(getNumberOfPages());
    for (int item = header_close_button; item < last; ++item) {
        if (item == header_nothing)
            continue;
        int ix = 0;
        int iy = 0;
        int iw = 0;
        int ih = 0;
        if (getHeaderItemRectangle(item, ix, iy, iw, ih) && x >= ix && x < ix + iw && y >= iy &&
            y < iy + ih)
            return item;
    }
    return header_nothing;
}

void wxSidebarWidget::headerItemHit(int item)
{
    if (item >= 0) {
        switchToPage(static_cast<unsigned>(item));
        return;
    }
    if (!checkOwnerIsAlive())
        return;
    if (item == header_close_button)
        callBack.sidebarWidgetVirtualCloseButtonHit();
    else if (item == header_pin_button && checkIsPermanentStyle(sidebarStyle))
        callBack.sidebarWidgetVirtualTemporaryButtonHit();
    else if (item == header_pin_button)
        callBack.sidebarWidgetVirtualPermanentButtonHit();
}

// ---------------------------------------------------------------------------------------
// Events

void wxSidebarWidget::on_display()
{
    if (!flagRedrawRequired) {
        drawBufferedBitmap();
        return;
    }
    gtkQvBufferedDrawContext dc(this, false);
    dc.initWithBackgroundColour(bgStyle, getWidgetBackgroundColour());
    const unsigned background = getWidgetBackgroundColour();
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    // Page buttons; the current page framed, disabled ones greyed.
    for (unsigned i = 0; i < getNumberOfPages(); ++i) {
        if (!getHeaderItemRectangle(static_cast<int>(i), x, y, w, h))
            break;
        unsigned imageWidth = 0;
        unsigned imageHeight = 0;
        cQvPredefinedBitmaps bitmaps;
        bitmaps.getImageSize(getPageBitmapId(i), imageWidth, imageHeight);
        bitmaps.dImageId(dc, getPageBitmapId(i), x + (w - static_cast<int>(imageWidth)) / 2,
                         y + (h - static_cast<int>(imageHeight)) / 2, !checkPageIsEnabled(i),
                         background, 0);
        if (static_cast<int>(i) == getCurrentPageIndex()) {
            dc.setDcPenType(qvSystemSettings::color_shadow);
            dc.dBox(x - 1, y - 1, w + 1, h + 1);
        }
    }

    // The pin shows what the sidebar is: upright while pinned, lying while it slides.
    dc.setDcPenType(qvSystemSettings::color_window_text);
    int labelRight = width;
    if (getHeaderItemRectangle(header_pin_button, x, y, w, h)) {
        if (checkIsPermanentStyle(sidebarStyle))
            dc.dTemporaryButton(x, y, x + w - 1, y + h - 1);
        else
            dc.dPermanentButton(x, y, x + w - 1, y + h - 1);
        labelRight = x - headerGap;
    }
    if (getHeaderItemRectangle(header_close_button, x, y, w, h)) {
        dc.setDcPenType(qvSystemSettings::color_window_text);
        dc.dCloseButton(x, y, x + w - 1, y + h - 1);
    }

    int innerX = 0;
    int innerY = 0;
    int innerWidth = 0;
    int innerHeight = 0;
    getInnerArea(innerX, innerY, innerWidth, innerHeight);
    const int header = getHeaderHeight();
    if (flagShowPageLabel && getCurrentPageIndex() >= 0) {
        int labelLeft = innerX + headerGap;
        if (flagShowPageButtons && getNumberOfPages() > 0)
            labelLeft +=
                static_cast<int>(getNumberOfPages()) * (headerButtonSize + headerGap) + headerGap;
        if (labelRight > labelLeft) {
            dc.setDcClippingRegion(labelLeft, innerY, labelRight - labelLeft, header);
            dc.setDcTextColourType(qvSystemSettings::color_window_text);
            dc.dText(getPageLabel(static_cast<unsigned>(getCurrentPageIndex())), labelLeft,
                     innerY + (header - textHeight) / 2 + textAscent);
            dc.destroyDcClippingRegion();
        }
    }
    dc.setDcPenType(qvSystemSettings::color_shadow);
    dc.dHorLine(innerX, innerX + innerWidth, innerY + header - 1);

    switch (resizeBorderIndex) {
    case 1:
        dc.drawVerticalResizeBar(width - 2, height, 2);
        break;
    case 2:
        dc.drawVerticalResizeBar(2, height, 2);
        break;
    default:
        break;
    }
    if (flagDrawBorder)
        dc.drawWindowBorder(0, 0, width, height);
}

void wxSidebarWidget::on_motion(int x, int y)
{
    const int oldWidth = width;
    const int oldHeight = height;
    cQvAutoHiddenWidget<wxSidebarBook>::on_motion(x, y);
    if (!getFlagResizing() || (width == oldWidth && height == oldHeight))
        return;
    flagResizedByUser = true;
    resizedWidth = width;
    resizedHeight = height;
    if (checkOwnerIsAlive())
        callBack.sidebarWidgetVirtualResizing();
}

void wxSidebarWidget::on_leftDown(int x, int y)
{
    cQvAutoHiddenWidget<wxSidebarBook>::on_leftDown(x, y);
    pressedHeaderItem = getFlagResizing() ? header_nothing : hitTestHeader(x, y);
}

void wxSidebarWidget::on_leftUp(int x, int y)
{
    const bool resizing = getFlagResizing();
    const std::weak_ptr<char> alive = getLifeToken();
    cQvAutoHiddenWidget<wxSidebarBook>::on_leftUp(x, y);
    if (resizing || alive.expired())
        return;
    const int pressed = pressedHeaderItem;
    pressedHeaderItem = header_nothing;
    if (pressed != header_nothing && hitTestHeader(x, y) == pressed)
        headerItemHit(pressed);
}

void wxSidebarWidget::on_timerEvent(long id)
{
    const std::weak_ptr<char> alive = getLifeToken();
    cQvAutoHiddenWidget<wxSidebarBook>::on_timerEvent(id);
    if (!alive.expired())
        reportShownState();
}

bool wxSidebarWidget::on_drop(int x, int y, const std::string& format, const char* data,
                              unsigned size)
{
    // The data stay as the toolkit handed them over: size bytes and a zero byte behind.
    if (!checkOwnerIsAlive())
        return false;
    return callBack.sidebarWidgetVirtualOnDrop(x, y, format, data, size);
}

void wxSidebarWidget::autoHiddenWidgetVirtualWidgetResized()
{
    flagResizedByUser = true;
    resizedWidth = width;
    resizedHeight = height;
    layoutBook();
    redrawRequired(true, false);
    if (checkOwnerIsAlive())
        callBack.sidebarWidgetVirtualResized();
}

bool wxSidebarWidget::autoHiddenWidgetVirtualCheckCanBeClosed()
{
    if (!checkOwnerIsAlive())
        return true;
    return callBack.sidebarWidgetVirtualCheckSidebarCanBeClosed();
}
