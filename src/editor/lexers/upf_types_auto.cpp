// The UPF keyword tables: a branch on the first letter, then the words of that letter, each
// with its fixed number.
#include "editor/lexers/upf_types_auto.h"

namespace qv3
{

int string_to_upf_command(const std::string& word)
{
    if (word.empty())
        return 0;
    switch (word[0]) {
    case 'a':
        if (word == "add_domain_elements")
            return 2;
        if (word == "add_port_state")
            return 3;
        if (word == "add_pst_state")
            return 4;
        if (word == "add_power_state")
            return 34;
        if (word == "associate_supply_set")
            return 35;
        return 0;
    case 'b':
        if (word == "bind_checker")
            return 5;
        return 0;
    case 'c':
        if (word == "connect_supply_net")
            return 6;
        if (word == "create_hdl2upf_vct")
            return 7;
        if (word == "create_power_domain")
            return 8;
        if (word == "create_power_switch")
            return 9;
        if (word == "create_pst")
            return 10;
        if (word == "create_supply_net")
            return 11;
        if (word == "create_supply_port")
            return 12;
        if (word == "create_upf2hdl_vct")
            return 13;
        if (word == "connect_logic_net")
            return 36;
        if (word == "connect_supply_set")
            return 37;
        if (word == "create_composite_domain")
            return 38;
        if (word == "create_logic_net")
            return 39;
        if (word == "create_logic_port")
            return 40;
        if (word == "create_supply_set")
            return 41;
        return 0;
    case 'd':
        if (word == "describe_state_transition")
            return 42;
        return 0;
    case 'g':
        if (word == "get_supply_net")
            return 14;
        return 0;
    case 'l':
        if (word == "load_upf")
            return 15;
        if (word == "load_simstate_behavior")
            return 43;
        if (word == "load_upf_protected")
            return 44;
        return 0;
    case 'm':
        if (word == "map_isolation_cell")
            return 16;
        if (word == "map_level_shifter_cell")
            return 17;
        if (word == "map_power_switch")
            return 18;
        if (word == "map_retention_cell")
            return 19;
        if (word == "merge_power_domains")
            return 20;
        return 0;
    case 'n':
        if (word == "name_format")
            return 21;
        return 0;
    case 's':
        if (word == "save_upf")
            return 22;
        if (word == "set_design_top")
            return 23;
        if (word == "set_domain_supply_net")
            return 24;
        if (word == "set_isolation")
            return 25;
        if (word == "set_isolation_control")
            return 26;
        if (word == "set_level_shifter")
            return 27;
        if (word == "set_pin_related_supply")
            return 28;
        if (word == "set_power_switch")
            return 29;
        if (word == "set_retention")
            return 30;
        if (word == "set_retention_control")
            return 31;
        if (word == "set_scope")
            return 32;
        if (word == "set_partial_on_translation")
            return 45;
        if (word == "set_port_attributes")
            return 46;
        if (word == "set_retention_elements")
            return 47;
        if (word == "set_simstate_behavior")
            return 48;
        return 0;
    case 'u':
        if (word == "upf_version")
            return 33;
        if (word == "use_interface_cell")
            return 49;
        if (word == "use_retention_cell")
            return 50;
        return 0;
    default:
        return 0;
    }
}

int string_to_upf_argument(const std::string& word)
{
    if (word.empty())
        return 0;
    switch (word[0]) {
    case 'a':
        if (word == "applies_to")
            return 18;
        if (word == "assert_r_mutex")
            return 40;
        if (word == "assert_rs_mutex")
            return 41;
        if (word == "assert_s_mutex")
            return 42;
        if (word == "ack_port")
            return 69;
        if (word == "ack_delay")
            return 70;
        if (word == "all_equivalent")
            return 79;
        return 0;
    case 'c':
        if (word == "clamp_value")
            return 19;
        if (word == "control_port")
            return 20;
        if (word == "cells")
            return 66;
        return 0;
    case 'd':
        if (word == "domain")
            return 21;
        if (word == "direction")
            return 22;
        return 0;
    case 'e':
        if (word == "elements")
            return 23;
        if (word == "error_state")
            return 43;
        return 0;
    case 'h':
        if (word == "hdl_type")
            return 44;
        return 0;
    case 'i':
        if (word == "input_supply_port")
            return 24;
        if (word == "isolation_ground_net")
            return 25;
        if (word == "isolation_power_net")
            return 26;
        if (word == "isolation_sense")
            return 27;
        if (word == "isolation_signal")
            return 28;
        if (word == "include_scope")
            return 45;
        if (word == "isolation_prefix")
            return 73;
        if (word == "isolation_suffix")
            return 74;
        return 0;
    case 'l':
        if (word == "lib_cell_type")
            return 29;
        if (word == "lib_cells")
            return 46;
        if (word == "lib_model_name")
            return 47;
        if (word == "location")
            return 48;
        if (word == "level_shift_prefix")
            return 75;
        if (word == "level_shift_suffix")
            return 76;
        return 0;
    case 'm':
        if (word == "module")
            return 49;
        return 0;
    case 'n':
        if (word == "no_isolation")
            return 72;
        if (word == "no_shift")
            return 77;
        if (word == "no_retention")
            return 78;
        return 0;
    case 'o':
        if (word == "off_state")
            return 30;
        if (word == "on_state")
            return 31;
        if (word == "output_supply_port")
            return 32;
        if (word == "on_partial_state")
            return 71;
        return 0;
    case 'p':
        if (word == "ports")
            return 33;
        if (word == "primary_ground_net")
            return 34;
        if (word == "primary_power_net")
            return 35;
        if (word == "pins")
            return 50;
        if (word == "port")
            return 51;
        if (word == "power_domains")
            return 52;
        if (word == "pst")
            return 53;
        if (word == "pg_type")
            return 67;
        return 0;
    case 'r':
        if (word == "restore_signal")
            return 36;
        if (word == "retention_ground_net")
            return 37;
        if (word == "retention_power_net")
            return 38;
        if (word == "related_ground_pin")
            return 54;
        if (word == "related_power_pin")
            return 55;
        if (word == "reuse")
            return 56;
        if (word == "resolve")
            return 57;
        if (word == "rule")
            return 58;
        if (word == "rail_connection")
            return 68;
        return 0;
    case 's':
        if (word == "save_signal")
            return 39;
        if (word == "scope")
            return 59;
        if (word == "state")
            return 60;
        if (word == "supplies")
            return 61;
        return 0;
    case 't':
        if (word == "table")
            return 62;
        if (word == "threshold")
            return 63;
        return 0;
    case 'v':
        if (word == "vct")
            return 64;
        if (word == "version")
            return 65;
        return 0;
    default:
        return 0;
    }
}

}  // namespace qv3
