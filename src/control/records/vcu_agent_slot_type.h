// vcu::vcu_agent_slot_type: what one slot of an emulated crate holds; device layer.
#pragma once

namespace vcu
{

// One entry per slot from slot 1 on (cDevice::agentSlotTypes). Chosen on the emulated
// device page and stored with it: never renumber. Any other number is an empty slot.
enum vcu_agent_slot_type : unsigned
{
    agent_slot_empty = 0,
    agent_slot_q17v4 = 1,     // high-voltage module, 8 channels
    agent_slot_tmv8008 = 2,   // low-voltage module, 8 channels
    agent_slot_q17v4_32 = 3,  // high-voltage module, 32 channels
};

}  // namespace vcu
