// vcuFlagPages: plugs the status-flag grid and the flag description into the device pages'
// body (its child factories); control application pages.
#pragma once

namespace vcuFlagPages
{

// Registers the factories of the status-flag grid and the flag description. GUI thread,
// before bodies are built; calling it again changes nothing.
void registerChildFactories();

}  // namespace vcuFlagPages
