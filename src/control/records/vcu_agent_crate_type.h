// vcu::vcu_agent_crate_type: the kinds of emulated SNMP crate; device layer.
#pragma once

namespace vcu
{

// Stored with an emulated crate (cSnmpTesmarCrate::agentCrateType): never renumber. The
// enumeration is open: any number not listed is a TMC crate with the current firmware.
enum vcu_agent_crate_type : unsigned
{
    agent_crate_tmc = 0,      // TMC crate, current firmware (also every unlisted number)
    agent_crate_linux = 2,    // controller reporting a Linux system, no count objects
    agent_crate_tmh = 3,      // stand-alone TQ512-type supply with the TMH controller
    agent_crate_tmc_old = 4,  // TMC crate with the older firmware, no module table
};

}  // namespace vcu
