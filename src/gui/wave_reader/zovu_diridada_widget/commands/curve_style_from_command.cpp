// A curve style changed by the command set_curve_style: the style reads the command record's
// fields, so it is defined beside the record.
#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command.h"
#include "gui/wave_reader/zovu_diridada_widget/styles/curve_style.h"

void wxCurveStyle::setStyle(const wxZovuDiridadaCommand& command)
{
    setLineStyleReal(command.realLineStyle);
    setSymbolReal(command.realSymbol);
    setLineStyleImag(command.imagLineStyle);
    setSymbolImag(command.imagSymbol);
    setRealLineWidth(command.realLineWidth);
    setRealLineColour(command.realRed, command.realGreen, command.realBlue);
    setImagLineWidth(command.imagLineWidth);
    setImagLineColour(command.imagRed, command.imagGreen, command.imagBlue);
}
