// Units of waveform data: texts and power-of-ten prefixes of the unit codes, units
// seen through complex views, axis compatibility, and unit recognition from unit texts
// and curve names. Stateless; every function may run on any thread.
#pragma once

#include <string>

#include "wave_parser/curves/types/curve_plot_data_codes.h"
#include "wave_parser/curves/types/derived_curve_function.h"

namespace qv3
{
namespace curvePlotDataType
{

using complex_data_conversion_type = derivedCurveFunction::complex_data_conversion_type;

// ---- texts and prefixes ------------------------------------------------------------
// Short text ("V", "Hz"; empty for 0 to 2 and above 70) and long text ("Volt",
// "Herz"; "undefined" for 0 to 2 and above 70). The int forms answer alike.
std::string unitToShortString(dataUnit unit);
std::string unitToShortString(int unit);
std::string unitToString(dataUnit unit);
std::string unitToString(int unit);
// Axis title: the quantity word with the prefixed short text ("Voltage [mV]"), the
// fixed title of units such as 31 ("Voltage [db]"), or the long text.
std::string unitToFullString(dataUnit unit, int exponent);
// Prefix of a power of ten from -18 to 20 ("m", "10m", "k", ...); "" otherwise.
std::string exponentToUnit(int exponent);
// Prefix of a normalisation factor, its decimal exponent taken toward zero; "" for
// 0, negative, infinite or NaN factors.
std::string norm_factor_to_unit(double factor);

// ---- complex views and families ------------------------------------------------------
// The unit of a curve seen through a view (3 real part to 7 angle); other views keep
// the unit.
dataUnit convertType(dataUnit unit, complex_data_conversion_type view);
int convertType(int unit, complex_data_conversion_type view);
// True for the units 30 to 41 that complex views produce.
bool checkTypeIsReal(dataUnit unit);
// Unit of a curve declared as `base` in its file whose name gives `derived` (a
// voltage named like vdb(out) becomes V(db)).
dataUnit checkForCorrespondance(dataUnit base, dataUnit derived);
// Whether curves of the two units may share an axis; the second form first sees
// `second` through the view.
bool checkUnitsCompatible(dataUnit first, dataUnit second);
bool checkUnitsCompatible(int first, int second);
bool checkUnitsCompatible(dataUnit first, dataUnit second, complex_data_conversion_type view);
bool checkUnitsCompatible(int first, int second, complex_data_conversion_type view);
// False for units whose axis is never given a prefix (degrees, indices, dB, logic,
// dates, ...).
bool checkUnitCanBeScaled(dataUnit unit);

// ---- unit recognition ----------------------------------------------------------------
// Last component of a hierarchical name (separators ".", ":" and ","; a final "." or ","
// does not count). False, with the whole name, when there is none.
bool getLastPartOfInstance(const std::string& name, std::string& lastPart);
std::string getLastPartOfInstance(const std::string& name);
// "v" of "v(a)": the text before the first "(" when that is not at the start, a ")"
// follows and the text has more than 2 characters; "" otherwise.
std::string getFunctionName(const std::string& text);
// The text before its first "(", or the whole text.
std::string getOperator(const std::string& text);
// Unit code of a unit text ("V", "Hz", "vdb", "Re(V(out))", "x1.vdd"); 0 when the
// text is not recognised, 2 for texts that name no physical unit.
dataUnit stringToUnit(const std::string& text);
// Unit guessed from a curve name (V(out), "signal [V]", a+i(r1)); 0 when no guess
// succeeds. When the unit is taken from a bracket at the end, the bracket is cut off
// `name` and the rest trimmed.
dataUnit guessUnitFromVariableName(std::string& name);

}  // namespace curvePlotDataType
}  // namespace qv3
