// The kinds of data files (fileDbSupport::db_type): which reader produced a data file
// and how its curve values are loaded on demand (waveform data).
#pragma once

#include <cstdint>

namespace qv3
{
namespace fileDbSupport
{

// Stored with data files and sections and exchanged with plug-ins: never renumber; a
// new kind goes at the end. Several kinds share a display name where a format has
// variants that loading or reloading treats differently. Names by
// cFileDbSupport::getDbTypeAsSting (file_db_support.h).
enum db_type : std::uint32_t
{
    db_undefined = 0,
    db_wdb = 1,
    db_wdb15 = 2,
    db_wdb15_compressed_float = 3,
    db_nutmeg_ascii = 4,
    db_nutmeg_binary = 5,  // byte order not yet known
    db_nutmeg_binary_double = 6,
    db_nutmeg_binary_double_big_endian = 7,
    db_nutmeg_binary_float = 8,
    db_nutmeg_binary_float_big_endian = 9,
    db_cou_double_blocks = 10,
    db_cou_double_blocks_big_endian = 11,
    db_cou_float_blocks = 12,
    db_cou_float_blocks_big_endian = 13,
    db_cou_strided_double = 14,
    db_cou_strided_double_big_endian = 15,
    db_cou_strided_float = 16,
    db_cou_strided_float_big_endian = 17,
    db_csv = 18,
    db_touchstone_v1 = 19,
    db_touchstone_v2 = 20,
    db_tr0_ascii = 21,
    db_tr0_binary = 22,
    db_tr0_binary_in_memory = 23,
    db_wsf_ascii = 24,
    db_wsf_binary = 25,
    db_wsf_ascii_26 = 26,
    db_wsf_binary_27 = 27,
    db_psf_log_file = 28,
    db_psf_ascii = 29,
    db_psf_binary = 30,
    db_psf_binary_multi_file = 31,
    db_psfxl_32 = 32,  // 32 to 35: values in the companion file "<path>.dat"
    db_psfxl_33 = 33,
    db_psfxl_34 = 34,
    db_psfxl_35 = 35,
    db_tdms = 36,
    db_tdms_big_endian = 37,
    db_generated_sweep = 38,  // kind override of a sweep variable made from start and step
    db_reserved_39 = 39,
    db_fsdb = 40,
    db_vcd = 41,
    db_vcd_42 = 42,
    db_vcd_43 = 43,
    db_pwf = 44,
    db_pwf_curve_variant = 45,  // kind override of some curves of a PWF file
    db_user_defined = 46,
    db_html = 47,
    db_plugin = 48,
    db_plugin_db_access = 49,  // the plug-in loads the values itself
    db_tool_box = 50,
    db_tool_box_results = 51,  // result sections made by computation
    db_tmf = 52,
    db_pspice_csd = 53,
    db_pspice_dat = 54,
    db_spice_stimulus = 55,
    db_ic = 56,
    db_wdf = 57,
    db_wdf_58 = 58,
    db_matlab_v4 = 59,
    db_matlab_v5 = 60,
    db_matlab_v6 = 61,
    db_matlab_v7 = 62,
    db_matlab_v7_3 = 63,
    db_lvm = 64,
    db_sst2 = 65,  // 65 to 71; 65, 66, 69 and 71 read the ".trn" file of a ".dsn" path
    db_sst2_66 = 66,
    db_sst2_67 = 67,
    db_sst2_68 = 68,
    db_sst2_69 = 69,
    db_sst2_70 = 70,
    db_sst2_71 = 71,
    db_tecplot = 72,
    db_hsim_dc = 73
};

// Number of defined kinds (0 to 73); a code above has the empty name.
constexpr unsigned nb_db_types = 74;

}  // namespace fileDbSupport
}  // namespace qv3
