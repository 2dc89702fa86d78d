// The size part of every widget: geometry, scroll offset, minimum and maximum sizes,
// background style, hover bookkeeping, freeze counter and the owned grid layout manager.
// Widget toolkit core.
#pragma once

#include <memory>
#include <string>

#include "gui/widgets/base_widget/core/qv_box_sizer.h"
#include "gui/widgets/base_widget/core/qv_event_handler.h"

// GUI thread only. Outer, client, minimum and virtual sizes never drop below 1; maximum
// sizes of 0 mean no limit.
class cQvWidgetSizes : public qv3::cQvEventHandler
{
public:
    explicit cQvWidgetSizes(qv3::cQvGlobalEventTimer& timer);
    ~cQvWidgetSizes();

    // The minimum size unless a widget knows better (bars fit their buttons in).
    virtual void getWidgetOptimumSize(int& width, int& height, int availableWidth,
                                      int availableHeight);

    // Setters.
    void setPosXY(int x, int y);
    void setSizeWH(int w, int h);
    void setWidgetClientSize(int w, int h);
    void setWidgetVirtualSize(int w, int h);
    void setWidgetMinimumSize(int w, int h);
    void increaseWidgetMinimumSize(int w, int h);
    void setWidgetMaximumSize(int w, int h);
    void setWidgetViewStart(int x, int y);
    // Stores the colour (0xAABBGGRR) and switches to the explicit-colour style.
    void setWidgetBackgroundColour(unsigned colour);
    void resetUniBackgroundStyle();
    // Takes ownership; the previous manager is destroyed. Null leaves none.
    void setBoxSizerImpl(cQvBoxSizer* sizer);

    // Queries.
    void getWidgetClientSize(int& w, int& h) const;
    void getWidgetVirtualSize(int& w, int& h) const;
    void getWidgetViewStart(int& x, int& y) const;
    int getWidgetMinimumWidth() const { return minimumWidth; }
    int getWidgetMinimumHeight() const { return minimumHeight; }
    // The extent the layout manager used in its last layout; 1 x 1 without one.
    void getSizerSize(int& w, int& h) const;
    // Strictly inside the outer size (x = 0 is outside).
    bool checkIsInBBox(int x, int y) const;
    void convertMousePositionToParentCoordinates(int& x, int& y) const;
    bool checkHorScrollBarIsUsed() const;
    bool checkVerScrollBarIsUsed() const;
    bool checkHorScrollEndReached() const;
    bool checkVerScrollEndReached() const;
    unsigned getWidgetBackgroundColour();
    bool checkIsSystemBackGround() const;
    bool checkRedrawBackGround() const;

    // Freeze counter.
    int incrementFreezeCounter();
    int decrementFreezeCounter();
    // True while frozen; then a redraw is remembered for later.
    bool checkIsFrozen();

    // Hover bookkeeping; at most one widget is marked as entered. x, y are virtual
    // coordinates.
    void setFlagsEnterLeave(bool entered, bool left, int x, int y);

    // Keyboard traversal through the owned (or the given) layout manager.
    bool setFocusForTraversalImpl(int& index, bool forward, bool& searching, bool allowFocus);
    bool setFocusForTraversalImpl(cQvBoxSizer* sizer, int& index, bool forward, bool& searching,
                                  bool allowFocus);

    std::unique_ptr<cQvBoxSizer> boxSizer;
    int width = 1;
    int height = 1;
    int posX = 0;
    int posY = 0;
    int viewStartX = 0;
    int viewStartY = 0;
    int clientWidth = 1;
    int clientHeight = 1;
    int minimumWidth = 1;
    int minimumHeight = 1;
    int maximumWidth = 0;
    int maximumHeight = 0;
    int virtualWidth = 1;
    int virtualHeight = 1;
    qvSystemSettings::cursor_type cursorType = qvSystemSettings::cursor_default;
    int borderStyle = qvSystemSettings::border_none;
    int bgStyle;
    unsigned bgColour;
    int freezeCounter = 0;
    bool redrawWhileFrozen = false;
    bool visibleToSizer = true;
    bool flagEntered = false;
    bool flagLeft = false;
    bool flagEnabled = true;
    bool flagTraversal = true;
    std::string fontDescription;
};
