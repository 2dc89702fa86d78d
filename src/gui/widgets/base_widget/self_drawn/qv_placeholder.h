// cQvPlaceholder: a window-less child that takes space in its host's layout and draws
// nothing; the expander and separator cells of button bars. Widget toolkit (generic over
// the host, window-less base and drawing context types).
#pragma once

#include <string>

// The host owns it like any window-less child. GUI thread only.
template <class tWidget, class tAlien, class tDrawContext>
class cQvPlaceholder : public tAlien
{
public:
    cQvPlaceholder(tWidget* host, const std::string& label) : tAlien(host)
    {
        this->setWidgetLabel(label);
    }
    ~cQvPlaceholder() override = default;

    // The host's background shows through.
    void on_displayAlien(tDrawContext&, int, int) override {}
};
