// The device pages' children of the hardware tree and the settings grid: their factories
// for the page body. Control application pages.
#pragma once

class cVcuAction;
class cVcuMainTreeGrid;

namespace vcuHardwarePages
{

// Registers the hardware tree (browser, agent and connections pages) and the settings
// grid with the page body's factory table. GUI thread, before bodies are built.
void registerChildPages();

// The tree's share of a body action: 193 (agent page) and 256 (connections pages) show
// the device of integer argument 0, 194 (agent page) and 364 drop every device row; everything else is the tree's executeAction.
bool executeTreeAction(cVcuMainTreeGrid& tree, cVcuAction& action);

}  // namespace vcuHardwarePages
