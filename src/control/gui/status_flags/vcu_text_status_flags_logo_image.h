// The product logo of the text status line as XPM data (200 by 36 pixels); control
// application pages.
#pragma once

extern const char* const vcuTextStatusFlagsLogoXpm[];
