// wxCustomStatusBarVirtual: what the status line of a main window asks of and tells its
// owner. Sidebar library (status line and log panel).
#pragma once

#include <memory>

// GUI thread only. The status line stops calling once this part of the owner is destroyed,
// and never calls from its own destructor.
class wxCustomStatusBarVirtual
{
public:
    wxCustomStatusBarVirtual() = default;
    virtual ~wxCustomStatusBarVirtual() = default;
    wxCustomStatusBarVirtual(const wxCustomStatusBarVirtual&) = delete;
    wxCustomStatusBarVirtual& operator=(const wxCustomStatusBarVirtual&) = delete;

    // The size of the area the line runs along the bottom of (pixels).
    virtual void customStatusBarVirtualGetParentWindowDimension(int& width, int& height) = 0;
    // The top-left corner of that area in the parent's coordinates; the default leaves both
    // values as they are (the line's position then starts from (0, 0)).
    virtual void customStatusBarVirtualGetParentWindowPosition(int& /*x*/, int& /*y*/) {}
    // The user pressed the Interrupt button (after the application logger was told).
    virtual void customStatusBarVirtualInterruptOccurred() {}

    // Expires when this part of the owner is destroyed.
    std::weak_ptr<char> getStatusBarCallBackLifeToken() const { return lifeToken; }

private:
    std::shared_ptr<char> lifeToken = std::make_shared<char>(0);
};
