// Automatic curve colours: consecutive indices are a third of the wheel apart.
#include "gui/widgets/base_widget/core/colour_list.h"

#include <algorithm>
#include <cmath>

#include "gui/widgets/base_widget/core/qv_gui_base.h"

namespace colourList
{

unsigned current_colour_index = 0;

unsigned compute_sum_of_channel_values(unsigned colour)
{
    return (colour & 0xFF) + ((colour >> 8) & 0xFF) + ((colour >> 16) & 0xFF);
}

unsigned get_colour_from_list(unsigned index, unsigned char alpha, int floor)
{
    floor = std::clamp(floor, 0, 255);
    const unsigned i = index % 18;
    const unsigned p = i / 3 + 6 * (i % 3);
    const double h = p / 6.0;
    const double range = 255 - floor;
    const auto channel = [&](double weight) {
        return static_cast<unsigned char>(std::trunc(floor + range * weight));
    };
    if (p < 6)
        return cQvGuiBase::colourFromRgb(channel(h), channel(0.0), channel(1.0 - h), alpha);
    if (p < 12)
        return cQvGuiBase::colourFromRgb(channel(2.0 - h), channel(h - 1.0), channel(0.0), alpha);
    return cQvGuiBase::colourFromRgb(channel(0.0), channel(3.0 - h), channel(h - 2.0), alpha);
}

unsigned get_colour_from_list()
{
    ++current_colour_index;
    return get_colour_from_list(current_colour_index, 255, 0);
}

}  // namespace colourList
