// wxSidebarWidgetVirtual: what the sidebar tells its owner. The sidebar's indicator and
// buttons only report here; the owner then calls the sidebar's operations.
#pragma once

#include <memory>
#include <string>

// GUI thread only. The sidebar stops calling once this part of the owner is destroyed, and
// never calls from its own destructor.
class wxSidebarWidgetVirtual
{
public:
    wxSidebarWidgetVirtual() = default;
    virtual ~wxSidebarWidgetVirtual() = default;
    wxSidebarWidgetVirtual(const wxSidebarWidgetVirtual&) = delete;
    wxSidebarWidgetVirtual& operator=(const wxSidebarWidgetVirtual&) = delete;

    // The pointer rested on the indicator.
    virtual void sidebarWidgetVirtualIndicatorEntered() = 0;
    // The user dragged the indicator to another place.
    virtual void sidebarWidgetVirtualIndicatorMoved() = 0;
    // A click on the indicator outside its page entries.
    virtual void sidebarWidgetVirtualIndicatorClicked() = 0;
    // A click on the indicator's entry of page index.
    virtual void sidebarWidgetVirtualIndicatorClicked(unsigned index) = 0;
    // The user finished resizing the sidebar by its border.
    virtual void sidebarWidgetVirtualResized() = 0;
    // The user is resizing the sidebar (after each step).
    virtual void sidebarWidgetVirtualResizing() = 0;
    virtual void sidebarWidgetVirtualCloseButtonHit() = 0;
    // The pin button of an auto-hidden sidebar.
    virtual void sidebarWidgetVirtualPermanentButtonHit() = 0;
    // The sidebar's style changed (setSidebarStyle and the operations using it).
    virtual void sidebarWidgetVirtualStyleChanged() = 0;
    // The pin button of a permanent sidebar.
    virtual void sidebarWidgetVirtualTemporaryButtonHit() = 0;
    // The current page changed.
    virtual void sidebarWidgetVirtualPageChanged() = 0;
    // The sidebar came into view (true) or went out of it (false).
    virtual void sidebarWidgetVirtualSidebarShown(bool shown) = 0;
    // False keeps the sidebar shown: it neither hides itself nor closes by its button.
    virtual bool sidebarWidgetVirtualCheckSidebarCanBeClosed() { return true; }
    // A drop on the sidebar or one of its pages: size bytes at data, followed by a zero
    // byte; (x, y) in the coordinates of the widget dropped on. The answer is the drop's.
    virtual bool sidebarWidgetVirtualOnDrop(int /*x*/, int /*y*/, const std::string& /*format*/,
                                            const char* /*data*/, unsigned /*size*/)
    {
        return false;
    }

    // Expires when this part of the owner is destroyed.
    std::weak_ptr<char> getSidebarCallBackLifeToken() const { return lifeToken; }

private:
    std::shared_ptr<char> lifeToken = std::make_shared<char>(0);
};
