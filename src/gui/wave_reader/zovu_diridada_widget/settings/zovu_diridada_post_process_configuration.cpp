// The post-processing settings record: defaults and its stored form.
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_post_process_configuration.h"

#include "gui/wave_reader/zovu_diridada_widget/settings/settings_record_fields.h"
#include "settings/data_base_contents_types.h"

int wxZovuDiridadaPostProcessConfiguration::getDbType()
{
    return static_cast<int>(qv3::dataBaseContentsTypes::viewer_post_process_configuration);
}

void wxZovuDiridadaPostProcessConfiguration::setDefaults()
{
    postProcessSpare2 = 600;
    postProcessSpare1 = 350;
    flagPostProcessChanged = false;
    eyeDiagramSettings.setDefaults();
    fftSettings.setDefaults();
    secondFftSettings.setDefaults();
    comparisonSettings.setDefaults();
    plot3dSettings.setDefaults();
    reductionSettings.setDefaults();
}

void wxZovuDiridadaPostProcessConfiguration::resetRestrictToInterval()
{
    fftSettings.resetRestrictToInterval();
    secondFftSettings.resetRestrictToInterval();
}

void wxZovuDiridadaPostProcessConfiguration::serializedeserialize(
    qv3::cDataBaseSerializer& serializer)
{
    using settingsRecordFields::serdeser;
    serdeser(serializer, postProcessSpare1);
    serdeser(serializer, postProcessSpare2);
    eyeDiagramSettings.serializedeserialize(serializer);
    fftSettings.serializedeserialize(serializer);
    secondFftSettings.serializedeserialize(serializer);
    comparisonSettings.serializedeserialize(serializer);
    plot3dSettings.serializedeserialize(serializer);
    reductionSettings.serializedeserialize(serializer);
}

void wxZovuDiridadaPostProcessConfiguration::serialize(qv3::cDataBaseSerializer& serializer)
{
    serializer.serializing = true;
    serializedeserialize(serializer);
}

void wxZovuDiridadaPostProcessConfiguration::deserialize(qv3::cDataBaseSerializer& serializer)
{
    serializer.serializing = false;
    serializedeserialize(serializer);
}
