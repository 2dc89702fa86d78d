// wxZovuDiridadaPostProcessConfiguration: the viewer settings that concern post-processing
// (eye diagram, FFT, convolution, comparison pages, 3-D plots, data reduction) in one record
// of its own entry type (36), with the tool-bar and sidebar settings of the viewer window
// held in memory beside them.
#pragma once

#include <cstdint>

#include "gui/wave_reader/zovu_diridada_widget/settings/compare_widget_configuration.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/plot3d_configuration.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/wave_eye_diagram_configuration.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/wave_fft_configuration.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/wave_reduction_configuration.h"
#include "gui/widgets/sidebar/sidebar_widget_configuration.h"

namespace qv3
{
class cDataBaseSerializer;
}

// A plain record owning its members by value. Its stored form is the same nested in the
// viewer settings record and as entry type 36: the two spare numbers, then the eye, FFT,
// convolution, comparison (nothing), 3-D and reduction records; no header, count or
// version of its own. sidebarSettings and flagPostProcessChanged are not stored.
//
// Reading errors are the serializer's exceptions; the loader catches them, sets the record
// to its defaults and marks it changed. Nothing here sets flagPostProcessChanged.
class wxZovuDiridadaPostProcessConfiguration
{
public:
    wxZovuDiridadaPostProcessConfiguration() = default;

    // 36.
    static int getDbType();
    // Spare numbers 600 and 350, not changed; then every member record to its defaults but
    // sidebarSettings.
    void setDefaults();
    // Both FFT records unrestricted (interval 0 to 0); the loader calls it after reading.
    void resetRestrictToInterval();
    void serializedeserialize(qv3::cDataBaseSerializer& serializer);
    // Switch the serializer to writing or reading, then serializedeserialize.
    void serialize(qv3::cDataBaseSerializer& serializer);
    void deserialize(qv3::cDataBaseSerializer& serializer);

    // Eye-diagram options and measurements; the eye-diagram option commands write them.
    wxWaveEyeDiagramConfiguration eyeDiagramSettings;
    // FFT options; the FFT option commands write them.
    wxWaveFFTConfiguration fftSettings;
    // The convolution options (sampling frequency, periodic convolution), of the FFT
    // record's type; the convolution option commands write them.
    wxWaveFFTConfiguration secondFftSettings;
    // Comparison pages; adds nothing to the stored form.
    wxCompareWidgetConfiguration comparisonSettings;
    wxPlot3dConfiguration plot3dSettings;
    qv3::wxWaveReductionConfiguration reductionSettings;
    // Tool-bar and sidebar of the viewer window; memory only, reset by the viewer settings.
    wxSidebarWidgetConfiguration sidebarSettings;
    // Carried through storage and copies; nothing reads them.
    std::int32_t postProcessSpare1 = 350;
    std::int32_t postProcessSpare2 = 600;
    // The record must be saved as entry type 36.
    bool flagPostProcessChanged = false;
};
