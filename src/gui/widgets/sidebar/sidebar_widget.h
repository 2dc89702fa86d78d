// wxSidebarWidget: the sidebar of a main window: a book of pages along the left or right
// edge, pinned as a column or sliding in over the main area, with a header of buttons, a
// resize border toward the main area and an indicator of its pages while it is hidden.
// Sidebar library, GTK back end.
#pragma once

#include <memory>
#include <string>

#include "gui/widgets/base_widget/self_drawn/qv_auto_hidden_widget.h"
#include "gui/widgets/sidebar/sidebar_book.h"
#include "gui/widgets/sidebar/sidebar_indicator_widget.h"
#include "gui/widgets/sidebar/sidebar_main_widget_sizer.h"
#include "gui/widgets/sidebar/sidebar_widget_configuration.h"
#include "gui/widgets/sidebar/sidebar_widget_virtual.h"

extern template class cQvAutoHiddenWidget<wxSidebarBook>;

namespace sidebarWidget
{

// What the header holds at a point (hitTestHeader): a page index from 0, or one of these.
enum header_item : int
{
    header_nothing = -1,
    header_pin_button = -2,
    header_close_button = -3,
};

// Width the sidebar takes when neither the user nor its pages ask for more (pixels).
constexpr int defaultWidth = 200;
// Pixels of the resize border along the edge toward the main area.
constexpr int resizeBorderWidth = 4;
// Side of a header button (pixels).
constexpr int headerButtonSize = 16;

}  // namespace sidebarWidget

// The configuration is read when the sidebar is created and when configurationChanged() is
// called; the sidebar writes the style and placement back when its style changes. Style 0
// disables the sidebar, 4 to 7 pin it as a column (the owner lays it out, for example with
// wxSidebarMainWidgetSizer), any other style makes it slide in over the space given by
// availableSpaceChanged, at edge 3 (left) or 5 (right) of its parent.
//
// The header (top row) holds, by the configuration's flags, a button per page (chooses the
// page), the current page's label, the pin button (reports PermanentButtonHit or
// TemporaryButtonHit) and the close button (reports CloseButtonHit). The indicator is
// created in the first sidebarIndicatorWidget::cBarForIndicator among the parent's children
// when the owner made one before the sidebar, else as a child of the sidebar's parent at
// the edge of the available space.
//
// Commands of the pages' children go past the sidebar to its parent. Drops on the sidebar
// reach the owner's sidebarWidgetVirtualOnDrop; a page that takes drops itself hands them on
// with the toolkit's dropFromChild on the sidebar, one that does not lets them fall through
// to the sidebar.
//
// The call-back and the configuration are never used from the destructor, nor once the
// owner's call-back part is gone; a destroyed page is reported from the main loop. GUI
// thread only.
class wxSidebarWidget : public cQvAutoHiddenWidget<wxSidebarBook>,
                        public sidebarMainWidgetSizer::cSlidingSidebarVirtual,
                        private sidebarIndicatorWidget::cIndicatorVirtual
{
public:
    // The name becomes the widget's label.
    wxSidebarWidget(gtkQvWidget* parent, wxSidebarWidgetConfiguration& configuration,
                    wxSidebarWidgetVirtual& callBack, const std::string& name);
    ~wxSidebarWidget() override;

    // ---- pages: both insertions rebuild the indicator; false for a null page or one that
    // is in the book already (or not in it, for the others) -------------------------------
    bool pushBackManagedWidget(cQvBoxSizerVirtual* item, const std::string& label,
                               unsigned bitmapId);
    bool insertManagedWidget(unsigned index, cQvBoxSizerVirtual* item, const std::string& label,
                             unsigned bitmapId);
    // The page leaves the book; it is not deleted.
    bool detachManagedWidget(cQvBoxSizerVirtual* item);
    // A disabled page cannot be chosen by switchToPage, the header or the indicator.
    bool enableManagedWidget(cQvBoxSizerVirtual* item, bool enable);

    // ---- indicator ---------------------------------------------------------------------
    // Deletes the indicator for good.
    void disableIndicator();
    void setFlagIndicatorCanBeDragged(bool flag);
    // After the user dragged the indicator: an auto-hidden sidebar takes the side of its
    // parent where the drag ended (one StyleChanged when that is the other side), and the
    // indicator goes back to the edge.
    void indicatorMoved();
    // Null once disabled or destroyed.
    sidebarIndicatorWidget::cIndicator* getIndicator() const;

    // ---- style -------------------------------------------------------------------------
    // Stores the style, relayouts and reports StyleChanged once; the same style again does
    // nothing.
    void setSidebarStyle(int style);
    int getSidebarStyle() const { return sidebarStyle; }
    // A permanent style becomes the auto-hidden one of its side (the sidebar hides).
    void temporaryButtonHit();
    // An auto-hidden style becomes the permanent style it came from when that was on the
    // same side, else 4 or 5.
    void permanentButtonHit();
    // Asks CheckSidebarCanBeClosed; when allowed, hides an auto-hidden sidebar at once and
    // turns a permanent one into its auto-hidden style.
    void closeButtonHit();
    // Hides an auto-hidden sidebar (at once, or sliding out); with notUnderPointer not
    // while the pointer is over it. A permanent sidebar stays.
    void closeSideBar(bool atOnce, bool notUnderPointer);
    void raiseSideBar();
    // Reads the configuration again; a new style is applied as by setSidebarStyle.
    void configurationChanged();

    // ---- showing: the auto-hiding widget's operations, reporting SidebarShown ----------
    void showHiddenWidget(bool immediately);
    void hideHiddenWidget(bool immediately, bool flag = false);
    void setCurrentPosition(int state);
    // In view: pinned, sliding or shown.
    bool checkSidebarIsShown() const;

    // ---- size ----------------------------------------------------------------------------
    bool getFlagResizedByUser() const { return flagResizedByUser; }
    // The width and height the user chose (0 before any).
    bool getFlagResizedByUser(int& width, int& height) const;
    // The sidebar takes that width from now on when flag is set (pixels).
    void setFlagResizedByUser(bool flag, int width, int height);
    using cQvAutoHiddenWidget<wxSidebarBook>::availableSpaceChanged;
    // The area an auto-hidden sidebar slides over, in its parent's coordinates; with flag a
    // shown sidebar is placed in it at once.
    void availableSpaceChanged(int x, int y, int width, int height, bool flag) override;
    // The width it wants (the user's, else its pages' or the default) by the header and
    // the tallest page.
    void boxSizerVirtualGetWidgetMinimumSize(int& width, int& height) const override;

    // ---- header ------------------------------------------------------------------------
    // What the header shows at (x, y) of the sidebar: sidebarWidget::header_item or a page.
    int hitTestHeader(int x, int y) const;
    // The rectangle of a header item; false when the header does not show it.
    bool getHeaderItemRectangle(int item, int& x, int& y, int& width, int& height) const;

    // ---- events ----------------------------------------------------------------------------
    void on_display() override;
    void on_motion(int x, int y) override;
    void on_leftDown(int x, int y) override;
    // A quick second press on a header button counts as a press of its own.
    void on_doubleLeftDown(int x, int y) override { on_leftDown(x, y); }
    void on_leftUp(int x, int y) override;
    void on_timerEvent(long id) override;
    bool on_drop(int x, int y, const std::string& format, const char* data, unsigned size) override;
    void autoHiddenWidgetVirtualWidgetResized() override;
    bool autoHiddenWidgetVirtualCheckCanBeClosed() override;

protected:
    void getPageArea(int& x, int& y, int& w, int& h) const override;
    void bookPageChanged() override;
    void bookPagesChanged() override;

private:
    // The inside: the widget less its frame and resize border.
    void getInnerArea(int& x, int& y, int& w, int& h) const;
    int getHeaderHeight() const;
    int computePreferredWidth() const;
    bool checkOwnerIsAlive() const { return !flagBeingDestroyed && !callBackLife.expired(); }
    // Copies what the sidebar uses of the configuration.
    void readConfiguration();
    // Puts the widget into the state of the current style.
    void applyStyle();
    // Reports SidebarShown when the sidebar came into view or left it, and shows or hides
    // the indicator to match.
    void reportShownState();
    void updateIndicator();
    void rebuildIndicator();
    void headerItemHit(int item);

    // The indicator's reports.
    void indicatorVirtualEntered() override;
    void indicatorVirtualClicked() override;
    void indicatorVirtualClicked(unsigned index) override;
    void indicatorVirtualMoved(int screenX, int screenY) override;

    wxSidebarWidgetConfiguration& configuration;
    wxSidebarWidgetVirtual& callBack;
    std::weak_ptr<char> callBackLife;
    bool flagBeingDestroyed = false;

    // What the sidebar uses of the configuration.
    int sidebarStyle = 0;
    bool flagShowPageLabel = false;
    bool flagShowPageButtons = true;
    bool flagShowCloseButton = true;
    bool flagDrawBorder = false;
    int bookOffsetHorizontal = 3;
    int bookOffsetVertical = 4;
    // The permanent style a temporaryButtonHit left (0: none).
    int styleBeforeTemporary = 0;

    bool flagShownReported = false;
    bool flagResizedByUser = false;
    int resizedWidth = 0;
    int resizedHeight = 0;
    int textHeight = 0;
    int textAscent = 0;
    // The header item pressed, until the release.
    int pressedHeaderItem = sidebarWidget::header_nothing;

    sidebarIndicatorWidget::cIndicator* indicator = nullptr;
    std::weak_ptr<char> indicatorLife;
    // Where the last drag of the indicator ended (screen pixels).
    bool flagIndicatorDropped = false;
    int indicatorDropX = 0;
    int indicatorDropY = 0;
};
