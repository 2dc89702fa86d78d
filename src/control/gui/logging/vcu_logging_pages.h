// vcuLoggingPages: plugs the message log page and the file-logger page into the device
// pages' body (its child factories); control application pages.
#pragma once

namespace vcuLoggingPages
{

// Registers the factories of the message log and the file logger. GUI thread, before
// bodies are built; calling it again changes nothing.
void registerChildFactories();

}  // namespace vcuLoggingPages
