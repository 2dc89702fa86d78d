// Texts, prefixes, complex views and axis compatibility of the unit codes.
#include "wave_parser/curves/types/curve_plot_data_unit.h"

#include <cmath>

namespace qv3
{
namespace curvePlotDataType
{

namespace
{

// One row per unit code. fullText is the quantity word of an axis title (followed by
// the prefixed short text in brackets) or, when fixed, the whole title; empty means
// the long text is the title.
struct cUnitTexts
{
    const char* shortText;
    const char* longText;
    const char* fullText;
    bool fixed;
};

constexpr cUnitTexts unitTable[nb_units] = {
    {"", "undefined", "", false},
    {"", "undefined", "", false},
    {"", "undefined", "", false},
    {"s", "Second", "Time", false},
    {"h", "Hour", "Time", false},
    {"V", "Volt", "Voltage", false},
    {"A", "Ampere", "Current", false},
    {"K", "Kelvin", "Temperature", false},
    {"C", "degree centigrade", "Temperature", false},
    {"F", "Farenheit", "Temperature", false},
    {"W", "Watt", "Power", false},
    {"Hz", "Herz", "Frequeny", false},
    {"index", "integer index", "Node Index", false},
    {"A*turn", "Ampere*turn", "", false},
    {"Wb", "Weber", "", false},
    {"V/s", "Volt/second", "", false},
    {"A/s", "Ampere/second", "", false},
    {"1/s", "1/second", "", false},
    {"N*m", "Newton*meter", "", false},
    {"rads/s^2", "radians per second squared", "", false},
    {"rads/s", "radians per second", "", false},
    {"rads", "radians", "", false},
    {"grads", "gradians", "", false},
    {"N", "Newton", "", false},
    {"m/s^3", "meter per second cubed", "", false},
    {"m/s^2", "meter per second squared", "", false},
    {"m/s", "meter per second", "", false},
    {"m", "meter", "Length", false},
    {"coul", "Coulomb", "Charge", false},
    {"index", "Index", "Index", true},
    {"deg", "degree", "", false},
    {"V(db)", "V(db)", "Voltage [db]", true},
    {"A(db)", "A(db)", "Current [db]", true},
    {"V(mag)", "V(mag)", "Voltage [mag]", true},
    {"A(mag)", "A(mag)", "Current [mag]", true},
    {"deg", "degree", "", false},
    {"deg", "degree", "", false},
    {"V", "Re(V)", "", false},
    {"A", "Re(A)", "", false},
    {"V", "Im(V)", "", false},
    {"A", "Im(A)", "", false},
    {"db", "db", "db", true},
    {"par", "parameter", "parameter", true},
    {"ohm", "Ohm", "Ohm", false},
    {"H", "Henry", "Henry", false},
    {"F", "Farad", "Farad", false},
    {"S", "Siemens", "Siemens", false},
    {"S", "S Pararameter", "S Pararameter", true},
    {"Z", "Z Pararameter", "Z Pararameter", true},
    {"Y", "Y Pararameter", "Y Pararameter", true},
    {"G", "G Pararameter", "G Pararameter", true},
    {"H", "H Pararameter", "H Pararameter", true},
    {"NF", "Noise Figure", "Noise Figure", true},
    {"Noise", "Noise", "Noise", true},
    {"Coeff", "Reflection Coefficient", "Reflection Coefficient", true},
    {"Logic", "Logic State", "", false},
    {"Logic", "Logic State", "", false},
    {"Date", "Date", "", false},
    {"Count", "Count", "", false},
    {"kg", "Kg", "", false},
    {"cd", "Candela", "", false},
    {"mol", "Mole", "", false},
    {"Pa", "Pascal", "", false},
    {"J", "Joule", "", false},
    {"T", "Tesla", "", false},
    {"lm", "Lumen", "", false},
    {"lx", "Lux", "", false},
    {"Bq", "Becquerel", "", false},
    {"Gy", "Gray", "", false},
    {"Sv", "Sievert", "", false},
    {"kat", "Katal", "", false},
};

const cUnitTexts* findUnit(std::uint32_t unit)
{
    return unit < nb_units ? &unitTable[unit] : nullptr;
}

constexpr const char* prefixTable[39] = {"a", "10a", "100a", "f", "10f", "100f", "p", "10p", "100p",
                                         "n", "10n", "100n", "u", "10u", "100u", "m", "10m", "100m",
                                         "",  "10",  "100",  "k", "10k", "100k", "M", "10M", "100M",
                                         "G", "10G", "100G", "T", "10T", "100T", "P", "10P", "100P",
                                         "E", "10E", "100E"};

bool inVoltageGroup(std::uint32_t u)
{
    return u == unit_volt || u == unit_volt_magnitude || u == unit_volt_real ||
           u == unit_volt_imaginary;
}

bool inCurrentGroup(std::uint32_t u)
{
    return u == unit_ampere || u == unit_ampere_magnitude || u == unit_ampere_real ||
           u == unit_ampere_imaginary;
}

bool inAngleGroup(std::uint32_t u)
{
    return u == unit_degree || u == unit_volt_phase || u == unit_ampere_phase;
}

}  // namespace

std::string unitToShortString(dataUnit unit)
{
    const cUnitTexts* row = findUnit(unit);
    return row != nullptr ? row->shortText : "";
}

std::string unitToShortString(int unit)
{
    return unit < 0 ? std::string() : unitToShortString(static_cast<dataUnit>(unit));
}

std::string unitToString(dataUnit unit)
{
    const cUnitTexts* row = findUnit(unit);
    return row != nullptr ? row->longText : "undefined";
}

std::string unitToString(int unit)
{
    return unit < 0 ? std::string("undefined") : unitToString(static_cast<dataUnit>(unit));
}

std::string unitToFullString(dataUnit unit, int exponent)
{
    const cUnitTexts* row = findUnit(unit);
    if (row == nullptr)
        return "undefined";
    if (row->fixed)
        return row->fullText;
    if (row->fullText[0] == '\0')
        return row->longText;
    const std::string bracket = exponentToUnit(exponent) + row->shortText;
    if (bracket.empty())
        return row->fullText;
    return std::string(row->fullText) + " [" + bracket + "]";
}

std::string exponentToUnit(int exponent)
{
    if (exponent < -18 || exponent > 20)
        return std::string();
    return prefixTable[exponent + 18];
}

std::string norm_factor_to_unit(double factor)
{
    if (!(factor > 0.0))
        return std::string();
    const double logarithm = std::log10(factor) * 1.0001;
    // Beyond the prefix table anyway; also keeps the conversion to int defined.
    if (!std::isfinite(logarithm) || std::fabs(logarithm) > 1000.0)
        return std::string();
    const double exponent = logarithm >= 0.0 ? std::floor(logarithm) : std::ceil(logarithm);
    return exponentToUnit(static_cast<int>(exponent));
}

dataUnit convertType(dataUnit unit, complex_data_conversion_type view)
{
    switch (view) {
    case derivedCurveFunction::conversion_real:
        if (unit == unit_volt)
            return unit_volt_real;
        if (unit == unit_ampere)
            return unit_ampere_real;
        return unit;
    case derivedCurveFunction::conversion_imaginary:
        if (unit == unit_volt)
            return unit_volt_imaginary;
        if (unit == unit_ampere)
            return unit_ampere_imaginary;
        return unit;
    case derivedCurveFunction::conversion_magnitude:
        if (unit == unit_volt)
            return unit_volt_magnitude;
        if (unit == unit_ampere)
            return unit_ampere_magnitude;
        return unit;
    case derivedCurveFunction::conversion_magnitude_db:
        if (inVoltageGroup(unit))
            return unit_volt_db;
        if (inCurrentGroup(unit))
            return unit_ampere_db;
        return unit_db;
    case derivedCurveFunction::conversion_angle:
        return unit_degree;
    default:
        return unit;
    }
}

int convertType(int unit, complex_data_conversion_type view)
{
    return static_cast<int>(convertType(static_cast<dataUnit>(unit), view));
}

bool checkTypeIsReal(dataUnit unit)
{
    return unit >= unit_degree && unit <= unit_db;
}

dataUnit checkForCorrespondance(dataUnit base, dataUnit derived)
{
    if (base == unit_volt) {
        const bool voltageView = derived == unit_volt_db || derived == unit_volt_magnitude ||
                                 derived == unit_volt_phase || derived == unit_volt_real ||
                                 derived == unit_volt_imaginary;
        return voltageView ? derived : base;
    }
    if (base == unit_ampere) {
        const bool currentView = derived == unit_ampere_db || derived == unit_ampere_magnitude ||
                                 derived == unit_ampere_phase || derived == unit_ampere_real ||
                                 derived == unit_ampere_imaginary;
        return currentView ? derived : base;
    }
    return derived != unit_undefined ? derived : base;
}

bool checkUnitsCompatible(dataUnit first, dataUnit second)
{
    if (first == second)
        return true;
    if ((inVoltageGroup(first) && inVoltageGroup(second)) ||
        (inCurrentGroup(first) && inCurrentGroup(second)) ||
        (inAngleGroup(first) && inAngleGroup(second)))
        return true;
    const bool firstDb = first == unit_volt_db || first == unit_ampere_db;
    const bool secondDb = second == unit_volt_db || second == unit_ampere_db;
    return (firstDb && second == unit_db) || (secondDb && first == unit_db);
}

bool checkUnitsCompatible(int first, int second)
{
    // Negative codes are no unit: equal ones still match each other only.
    if (first < 0 || second < 0)
        return first == second;
    return checkUnitsCompatible(static_cast<dataUnit>(first), static_cast<dataUnit>(second));
}

bool checkUnitsCompatible(dataUnit first, dataUnit second, complex_data_conversion_type view)
{
    return checkUnitsCompatible(first, convertType(second, view));
}

bool checkUnitsCompatible(int first, int second, complex_data_conversion_type view)
{
    if (first < 0 || second < 0)
        return checkUnitsCompatible(first, second);
    return checkUnitsCompatible(static_cast<dataUnit>(first), static_cast<dataUnit>(second), view);
}

bool checkUnitCanBeScaled(dataUnit unit)
{
    switch (unit) {
    case unit_undefined:
    case unit_undefined_text:
    case unit_no_unit:
    case unit_kelvin:
    case unit_centigrade:
    case unit_farenheit:
    case unit_node_index:
    case unit_radians:
    case unit_gradians:
    case unit_index:
    case unit_degree:
    case unit_volt_db:
    case unit_ampere_db:
    case unit_volt_phase:
    case unit_ampere_phase:
    case unit_db:
    case unit_noise:
    case unit_logic_state:
    case unit_logic_state_56:
    case unit_date:
    case unit_count:
        return false;
    default:
        return true;
    }
}

}  // namespace curvePlotDataType
}  // namespace qv3
