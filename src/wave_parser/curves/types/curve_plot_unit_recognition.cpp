// Unit recognition: unit codes from unit texts and guesses from curve names.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "base/text/qv_string.h"
#include "wave_parser/curves/types/curve_plot_data_unit.h"

namespace qv3
{
namespace curvePlotDataType
{

namespace
{

bool isOneOf(const std::string& text, std::initializer_list<const char*> words)
{
    for (const char* word : words) {
        if (text == word)
            return true;
    }
    return false;
}

bool startsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// The text after the first character is an unsigned number (decimal, or "#" and
// hexadecimal digits).
bool restIsUnsignedNumber(const std::string& w)
{
    unsigned long long value = 0;
    return w.size() > 1 && cQvString(w.substr(1)).toUint64(value);
}

// How the unit of an inner text is changed by the access function around it.
enum class innerMapping
{
    imaginary,
    real,
    decibel,
    unchanged
};

dataUnit applyMapping(innerMapping mapping, dataUnit unit)
{
    switch (mapping) {
    case innerMapping::imaginary:
        if (unit == unit_volt)
            return unit_volt_imaginary;
        if (unit == unit_ampere)
            return unit_ampere_imaginary;
        return unit;
    case innerMapping::real:
        if (unit == unit_volt)
            return unit_volt_real;
        if (unit == unit_ampere)
            return unit_ampere_real;
        return unit;
    case innerMapping::decibel:
        return convertType(unit, derivedCurveFunction::conversion_magnitude_db);
    case innerMapping::unchanged:
    default:
        return unit;
    }
}

// One step of the recognition. Either answers a unit (true) or, for an access function
// around a nested parenthesis, names the inner text and the mapping to apply to its
// unit (false).
bool recognizeStep(std::string_view text, dataUnit& unit, std::string_view& inner,
                   innerMapping& mapping)
{
    unit = unit_undefined;
    if (text.empty())
        return true;
    // Only the text before the first "(" is looked at, so each step costs only what it
    // reads, however long the nested rest is.
    const std::size_t open = text.find('(');
    std::string w(text.substr(0, open));
    qvString::to_lower(w);
    // The first "(" of the text at p > 0 followed by a second "(".
    const bool nested = open != std::string_view::npos && open > 0 &&
                        text.find('(', open + 1) != std::string_view::npos;
    const auto descend = [&](innerMapping kind) {
        inner = text.substr(open + 1);
        mapping = kind;
        return false;
    };

    // Before the hierarchy test, which would split these at their ":".
    if (w == "real:v") {
        unit = unit_volt_real;
        return true;
    }
    if (w == "real:i") {
        unit = unit_ampere_real;
        return true;
    }
    if (w == "imag:v") {
        unit = unit_volt_imaginary;
        return true;
    }
    if (w == "imag:i") {
        unit = unit_ampere_imaginary;
        return true;
    }

    std::string last;
    if (getLastPartOfInstance(w, last)) {
        const bool supply = startsWith(last, "vdd") || startsWith(last, "gnd") ||
                            startsWith(last, "vss") || startsWith(last, "net");
        unit = supply ? unit_volt : unit_undefined;
        return true;
    }

    if (startsWith(w, "i")) {
        if (isOneOf(w, {"i", "ix", "ic", "ib", "ie", "is", "id", "ig", "isub"}))
            unit = unit_ampere;
        else if (isOneOf(w, {"idb", "ixdb"}))
            unit = unit_ampere_db;
        else if (w == "ixm")
            unit = unit_ampere_magnitude;
        else if (isOneOf(w, {"ip", "ixp"}))
            unit = unit_ampere_phase;
        else if (isOneOf(w, {"ir", "ixr"}))
            unit = unit_ampere_real;
        else if (isOneOf(w, {"ii", "ixi"}))
            unit = unit_ampere_imaginary;
        else if (w == "inoise")
            unit = unit_noise;
        else if (w == "integer")
            unit = unit_no_unit;
        else if (w == "im")
            return nested ? descend(innerMapping::imaginary) : (unit = unit_ampere_magnitude, true);
        else if (restIsUnsignedNumber(w) || startsWith(w, "imeas"))
            unit = unit_ampere;
        return true;
    }

    if (startsWith(w, "v")) {
        if (isOneOf(w, {"v", "vx", "voltage", "volt", "volts"}))
            unit = unit_volt;
        else if (w == "v/s")
            unit = unit_volt_per_second;
        else if (isOneOf(w, {"vdb", "vxdb"}))
            unit = unit_volt_db;
        else if (isOneOf(w, {"vm", "vxm"}))
            unit = unit_volt_magnitude;
        else if (isOneOf(w, {"vp", "vxp"}))
            unit = unit_volt_phase;
        else if (isOneOf(w, {"vr", "vxr"}))
            unit = unit_volt_real;
        else if (isOneOf(w, {"vi", "vxi"}))
            unit = unit_volt_imaginary;
        else if (restIsUnsignedNumber(w) || startsWith(w, "vmeas") || startsWith(w, "vterm"))
            unit = unit_volt;
        return true;
    }

    if (startsWith(w, "-")) {
        unit = unit_no_unit;
        return true;
    }

    if (startsWith(w, "q")) {
        const bool charge = isOneOf(w, {"qbe", "qbc", "qsc", "qb", "qg", "qd", "qbd", "qbs"});
        unit = charge ? unit_coulomb : unit_no_unit;
        return true;
    }

    // General table, rows in order.
    struct cRow
    {
        const char* texts[9];  // ends at the first null
        dataUnit unit;
    };
    static const cRow firstRows[] = {
        {{"s", "time", "temps", "#time", "sec", "seconds", "second", "double_time"}, unit_second},
        {{"double_voltage"}, unit_volt},
        {{"a", "ampere", "amps", "amp", "current"}, unit_ampere},
        {{"ohm", "r"}, unit_ohm},
        {{"k"}, unit_kelvin},
        {{"f"}, unit_farad},
        {{"siemens"}, unit_siemens},
        {{"c", "temperature", "degree_celsius", "degree celsius", "degree_centigrade",
          "degree centigrade"},
         unit_centigrade},
        {{"w", "watt"}, unit_watt},
        {{"hz", "frequency", "freq", "double_frequency"}, unit_herz},
        {{"a*turn"}, unit_ampere_turn},
        {{"wb"}, unit_weber},
        {{"a/s"}, unit_ampere_per_second},
        {{"1/s"}, unit_per_second},
        {{"n*m"}, unit_newton_meter},
        {{"rads/s^2"}, unit_radians_per_second_squared},
        {{"rads/s"}, unit_radians_per_second},
        {{"rads", "radian", "radians"}, unit_radians},
        {{"grads", "gradian", "gradians"}, unit_gradians},
        {{"n"}, unit_newton},
        {{"m/s^3"}, unit_meter_per_second_cubed},
        {{"m/s^2"}, unit_meter_per_second_squared},
        {{"m/s"}, unit_meter_per_second},
        {{"m"}, unit_meter},
        {{"coul"}, unit_coulomb},
        {{"onoise"}, unit_noise},
        {{"dbv"}, unit_volt_db},
        {{"dbi"}, unit_ampere_db},
        {{"db"}, unit_db},
        {{"deg", "degree", "degrees"}, unit_degree},
        {{"logic", "logic_state", "logic state"}, unit_logic_state},
        {{"time stamp", "time_stamp", "time stamp s", "time_stamp_s"}, unit_date},
        {{"count"}, unit_count},
        {{"kg"}, unit_kilogram},
        {{"cd"}, unit_candela},
        {{"mol"}, unit_mole},
        {{"pa"}, unit_pascal},
        {{"j"}, unit_joule},
        {{"t"}, unit_tesla},
        {{"lm"}, unit_lumen},
        {{"lx"}, unit_lux},
        {{"bq"}, unit_becquerel},
        {{"gy"}, unit_gray},
        {{"sv"}, unit_sievert},
        {{"kat"}, unit_katal},
    };
    for (const cRow& row : firstRows) {
        for (const char* const* t = row.texts; *t != nullptr; ++t) {
            if (w == *t) {
                unit = row.unit;
                return true;
            }
        }
    }
    // "h" is the hour only when written exactly so; "H" and the like are the henry.
    if (w == "h") {
        unit = text == std::string_view("h") ? unit_hour : unit_henry;
        return true;
    }
    if (w == "re" && nested)
        return descend(innerMapping::real);
    if (w == "fourdb") {
        if (nested)
            return descend(innerMapping::decibel);
        unit = unit_db;
        return true;
    }
    if (w == "four" && nested)
        return descend(innerMapping::unchanged);
    if (isOneOf(w, {"double", "float", "complex", "array"}))
        unit = unit_no_unit;
    return true;
}

}  // namespace

bool getLastPartOfInstance(const std::string& name, std::string& lastPart)
{
    // The last "." or "," counts only when it is not the final character (a final one
    // hides the earlier ones: "x1.out." has no last part); a ":" counts anywhere.
    std::size_t separator = name.find_last_of(".,");
    if (separator != std::string::npos && separator + 1 == name.size())
        separator = std::string::npos;
    const std::size_t colon = name.rfind(':');
    if (colon != std::string::npos && (separator == std::string::npos || colon > separator))
        separator = colon;
    if (separator == std::string::npos || separator + 1 == name.size()) {
        lastPart = name;
        return false;
    }
    lastPart = name.substr(separator + 1);
    return true;
}

std::string getLastPartOfInstance(const std::string& name)
{
    std::string lastPart;
    getLastPartOfInstance(name, lastPart);
    return lastPart;
}

std::string getFunctionName(const std::string& text)
{
    if (text.size() <= 2)
        return std::string();
    const std::size_t open = text.find('(');
    if (open == std::string::npos || open == 0 || text.find(')', open + 1) == std::string::npos)
        return std::string();
    return text.substr(0, open);
}

std::string getOperator(const std::string& text)
{
    return text.substr(0, text.find('('));
}

dataUnit stringToUnit(const std::string& text)
{
    // Access functions nest (re(four(v(x)))): each level consumes one "(", and the
    // mappings are applied from the innermost level outwards. A loop instead of
    // recursion, so that names from files with very deep nesting cannot exhaust the stack.
    std::vector<innerMapping> mappings;
    std::string_view current = text;
    dataUnit unit = unit_undefined;
    for (;;) {
        std::string_view inner;
        innerMapping mapping = innerMapping::unchanged;
        if (recognizeStep(current, unit, inner, mapping))
            break;
        mappings.push_back(mapping);
        current = inner;
    }
    for (auto it = mappings.rbegin(); it != mappings.rend(); ++it)
        unit = applyMapping(*it, unit);
    return unit;
}

dataUnit guessUnitFromVariableName(std::string& name)
{
    std::string lc = qvString::to_lower_copy(name);
    std::size_t signOffset = 0;
    if (lc.size() > 1 && (lc[0] == '-' || lc[0] == '+')) {
        lc.erase(0, 1);
        signOffset = 1;
    }

    dataUnit unit = unit_undefined;
    if (lc.size() < 3) {
        unit = stringToUnit(name);
    } else {
        // A unit in brackets at the end: "signal [V]".
        const std::size_t close = lc.rfind(']');
        const std::size_t open =
            close == std::string::npos || close == 0 ? std::string::npos : lc.rfind('[', close - 1);
        if (open != std::string::npos && close > open + 1) {
            unit = stringToUnit(lc.substr(open + 1, close - open - 1));
            if (unit != unit_undefined) {
                name.erase(open + signOffset);
                qvString::trim(name);
                return unit;
            }
        }

        const std::string function = getFunctionName(lc);
        if (function == "im" || function == "re") {
            const std::string innerFunction = getFunctionName(lc.substr(3));
            if (!innerFunction.empty()) {
                unit = applyMapping(function == "re" ? innerMapping::real : innerMapping::imaginary,
                                    stringToUnit(innerFunction));
                if (unit != unit_undefined)
                    return unit;
            }
        }
        unit = stringToUnit(function);
        if (unit != unit_undefined)
            return unit;
        unit = stringToUnit(name);
    }

    if (unit != unit_undefined)
        return unit;
    // A sum or difference of curves: the unit of the last term.
    for (const char sign : {'+', '-'}) {
        const std::size_t position = lc.rfind(sign);
        if (position == std::string::npos)
            continue;
        std::string term = lc.substr(position + 1);
        qvString::trim(term);
        unit = stringToUnit(getFunctionName(term));
        if (unit != unit_undefined || sign == '-')
            return unit;
    }
    return unit_undefined;
}

}  // namespace curvePlotDataType
}  // namespace qv3
