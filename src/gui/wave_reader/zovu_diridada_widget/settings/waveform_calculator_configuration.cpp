// The calculator page's settings: defaults, the keyboard switch, storage and grid rows.
#include "gui/wave_reader/zovu_diridada_widget/settings/waveform_calculator_configuration.h"

#include "gui/wave_reader/zovu_diridada_widget/settings/settings_record_fields.h"
#include "gui/widgets/tree_grid/tree_grid_properties.h"

void wxWaveformCalculatorConfiguration::setDefaults()
{
    flagCalculatorChanged = false;
    flagShowCalculatorKeyboard = false;
    maximumOutputSize = 300;
    maximumVectorSize = 1000;
}

void wxWaveformCalculatorConfiguration::setFlagShowCalculatorKeyboard(bool show)
{
    if (show == flagShowCalculatorKeyboard)
        return;
    flagShowCalculatorKeyboard = show;
    flagCalculatorChanged = true;
}

void wxWaveformCalculatorConfiguration::serializedeserialize(qv3::cDataBaseSerializer& serializer)
{
    using settingsRecordFields::serdeser;
    serdeser(serializer, fontName);
    serdeser(serializer, flagShowCalculatorKeyboard);
    serdeser(serializer, maximumOutputSize);
    serdeser(serializer, maximumVectorSize);
}

void wxWaveformCalculatorConfiguration::appendCalculatorConfigToGrid(bool /*flag*/,
                                                                     wxTreeGridProperties* grid)
{
    grid->addPropertyWithExpander("Calculator", "");
    grid->addFontProperty("Calculator Font", fontName);
    grid->addRefProperty("Maximum Output Size", maximumOutputSize, true);
    grid->addRefProperty("Maximum Vector Size", maximumVectorSize, true);
    grid->finishedExpander();
}
