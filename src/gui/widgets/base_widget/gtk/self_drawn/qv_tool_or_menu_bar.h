// cQvToolOrMenuBar: the toolkit's bar of window-less image buttons, grouped by separators
// and laid out as a tool column, a tool row or a wrapped grid; entries are hidden by
// priority when space runs short. GTK back end.
#pragma once

#include <string>
#include <vector>

#include "base/text/qv_string.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_bitmap_button_gtk.h"
#include "gui/widgets/base_widget/self_drawn/qv_tool_or_menu_bar_item.h"
#include "gui/widgets/base_widget/self_drawn/qv_tool_or_menu_bar_sizer.h"

namespace sidebarMenu
{

// One entry of the bar: a window-less bitmap button with its hide priority.
class cQvToolOrMenuBarEntry : public cQvGtkBitmapButton, public cQvToolOrMenuBarItem
{
public:
    cQvToolOrMenuBarEntry(gtkQvWidget* host, unsigned bitmapId, const qv3::cQvString& toolTip,
                          long id, bool closesSidebar, int priority);
    cQvToolOrMenuBarEntry(gtkQvWidget* host, const char* const* xpm, const qv3::cQvString& toolTip,
                          long id, bool closesSidebar, int priority);

    void toolOrMenuBarItemGetMinimumSize(int& width, int& height) const override;
    void toolOrMenuBarItemPlace(int x, int y, int width, int height) override;
    void toolOrMenuBarItemHide() override;

private:
    void initEntry(bool closesSidebar, int priority);
};

}  // namespace sidebarMenu

// The entries are window-less children of the bar and are deleted with it. The button size
// BW x BH is the bar's minimum size: the largest entry minimum. Commands of the entries go
// to the bar's parent. GUI thread only; ids that match no entry have no effect.
class cQvToolOrMenuBar : public gtkQvWidget
{
public:
    explicit cQvToolOrMenuBar(gtkQvWidget* parent);
    ~cQvToolOrMenuBar() override;

    void create();

    // The entry, pushed into the last block. The checkable form does the same: a checked
    // state lives in the entry's drop-down menu.
    sidebarMenu::cQvToolOrMenuBarEntry* pushMenuEntry(unsigned bitmapId,
                                                      const qv3::cQvString& toolTip, long id,
                                                      bool closesSidebar, int hidePriority);
    sidebarMenu::cQvToolOrMenuBarEntry* pushMenuEntry(const char* const* xpm,
                                                      const qv3::cQvString& toolTip, long id,
                                                      bool closesSidebar, int hidePriority);
    sidebarMenu::cQvToolOrMenuBarEntry* pushCheckableMenuEntry(unsigned bitmapId,
                                                               const qv3::cQvString& toolTip,
                                                               long id, bool closesSidebar,
                                                               int hidePriority);
    sidebarMenu::cQvToolOrMenuBarEntry* pushCheckableMenuEntry(const char* const* xpm,
                                                               const qv3::cQvString& toolTip,
                                                               long id, bool closesSidebar,
                                                               int hidePriority);
    void pushSeparator();
    // Deletes every entry; the bar's minimum size keeps its value.
    void clearMenu();

    void showItem(long id, bool show);
    bool checkButtonExists(long id) const;
    bool checkMustCloseSidebar(long id) const;
    // True when no drop-down menu has the id.
    bool findOutIsChecked(long id) const;
    void checkMenuEntry(long id, bool checked);
    void enableMenuEntry(long id, bool enabled);
    void checkSubMenuEntry(long buttonId, long id, bool checked);
    void enableSubMenuEntry(long buttonId, long id, bool enabled);
    void showSubMenuEntry(long buttonId, long id, bool shown);
    void uncheckMenuEntries(long id);
    void setMenuEvents(long id, const qv3::cQvMenuEntry& menu);
    void setItemBitmap(long id, const char* const* xpm);
    void setItemBitmap(long id, unsigned bitmapId);
    void checkButtonActivation();
    void resetFlagsMouseOver() {}

    // Lays the entries out for the current size (or width x height, with the height the
    // fixed-height rule gives written back). True when they were placed anew.
    bool layoutSizer(bool force);
    bool layoutSizer(int& width, int& height, bool force);
    void getWidgetOptimumSize(int& width, int& height, int availableWidth,
                              int availableHeight) override;
    void getWidgetBestSize(int& width, int& height, bool vertical) const;
    void computeNbOfRowsAndCols(int width, int height, int& rows, int& cols) const;
    void onDisplayImpl(gtkQvBufferedDrawContext& dc, bool copyBackground);

    const std::vector<sidebarMenu::cQvToolOrMenuBarEntry*>& getEntries() const { return entries; }
    sidebarMenu::cQvToolOrMenuBarSizer& getSizer() { return sizer; }
    void getButtonSize(int& width, int& height) const;

    // Events.
    void on_show() override;
    void on_hide() override {}
    void on_display() override;
    void on_size(int width, int height) override;
    void on_commandEvent(long id) override;
    void on_contextMenuShown(bool shown) override;
    void on_timerEvent(long) override {}
    void on_enableWidget(bool, qvSystemSettings::cursor_type) override {}

    // Lay out as if the bar were one button high (the height used is BH + 6).
    bool flagFixedHeight = false;

protected:
    std::vector<sidebarMenu::cQvToolOrMenuBarEntry*> entries;
    sidebarMenu::cQvToolOrMenuBarSizer sizer;

private:
    sidebarMenu::cQvToolOrMenuBarEntry* addEntry(sidebarMenu::cQvToolOrMenuBarEntry* entry);
    sidebarMenu::cQvToolOrMenuBarEntry* findEntry(long id) const;
};
