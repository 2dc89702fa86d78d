// Automatic curve colours of the waveform viewer: an 18-colour wheel handed out in turn.
#pragma once

namespace colourList
{

// Counter of get_colour_from_list(); lives for the whole run. GUI thread only.
extern unsigned current_colour_index;

unsigned compute_sum_of_channel_values(unsigned colour);
// Colour index (taken mod 18) of the wheel, channels lifted to at least floor (0..255).
unsigned get_colour_from_list(unsigned index, unsigned char alpha, int floor);
// Increments the counter and returns get_colour_from_list(counter, 255, 0).
unsigned get_colour_from_list();

}  // namespace colourList
