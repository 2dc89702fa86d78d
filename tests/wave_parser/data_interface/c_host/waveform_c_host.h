/* A host program written in C that reaches the waveform data interface through its access
 * table only; the tests hand it a full and a partial table of one interface. */
#ifndef QV_TEST_WAVEFORM_C_HOST_H
#define QV_TEST_WAVEFORM_C_HOST_H

#include <stddef.h>

#include "wave_parser/curves/types/qv_wp_interface_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Runs every case; the number of failed checks, each described by a line in report (cut
 * at size). sections is the number of sections the interface's data hold, firstId the
 * identifier of the first. */
int qv_test_waveform_c_host_run(const _qv_wp_access_functions_type* full,
                                const _qv_wp_access_functions_type* partial, int sections,
                                int firstId, char* report, size_t size);

#ifdef __cplusplus
}
#endif

#endif
