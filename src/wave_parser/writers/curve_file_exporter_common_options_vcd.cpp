// Export options: the VCD time scale from a text or from a time step.
#include <cmath>
#include <cstdlib>
#include <string>

#include "parsers/base/string_parser_base.h"
#include "wave_parser/writers/curve_file_exporter_common_options.h"

namespace qv3
{

namespace
{

// The double nearest 10^e (the one the literal "1e<e>" stands for).
double powerOfTen(int e)
{
    const std::string text = "1e" + std::to_string(e);
    return std::strtod(text.c_str(), nullptr);
}

// Seconds of the VCD time units.
bool unitFactor(const std::string& unit, double& factor)
{
    static const struct
    {
        const char* name;
        double factor;
    } units[] = {{"s", 1.0},   {"ms", 1e-3},  {"us", 1e-6},
                 {"ns", 1e-9}, {"ps", 1e-12}, {"fs", 1e-15}};
    for (const auto& entry : units) {
        if (unit == entry.name) {
            factor = entry.factor;
            return true;
        }
    }
    return false;
}

}  // namespace

bool cCurveFileExporterCommonOptions::parseVcdTimeScale(const std::string& text)
{
    if (text.empty() || text == "auto") {
        mVcdTimeScale.clear();
        mVcdTimeScaleFactor = 0.0;
        return true;
    }
    cStringParserBase scanner(text);
    double number = 0.0;
    std::string unit;
    double factor = 0.0;
    bool ok = scanner.parseDoubleNoUnits(number, false) && number > 0.0 && std::isfinite(number);
    if (ok) {
        scanner.skipWhiteSpace();
        ok = scanner.parseStringLowerCase(unit) && unitFactor(unit, factor);
    }
    if (ok) {
        scanner.skipWhiteSpace();
        ok = scanner.checkIsAtEnd();
    }
    if (!ok) {
        mVcdTimeScale = "1s";
        mVcdTimeScaleFactor = 1.0;
        return false;
    }
    mVcdTimeScale = text;
    mVcdTimeScaleFactor = number * factor;
    return true;
}

void cCurveFileExporterCommonOptions::computeVcdTimeScaleFactor(double step, double& factor,
                                                                std::string& text) const
{
    if (!(step > 0.0) || !std::isfinite(step)) {
        factor = 0.0;
        text.clear();
        return;
    }
    // n = log10(step) - 1 truncated toward zero, from the decimal exponent e of the step
    // (10^e <= step < 10^(e+1)) so that exact powers of ten do not depend on the rounding
    // of log10: a power gives e - 1; otherwise log10(step) - 1 lies strictly between e - 1
    // and e, which truncates to e - 1 above 0 and to e below.
    int e = static_cast<int>(std::floor(std::log10(step)));
    if (powerOfTen(e) > step)
        --e;
    else if (powerOfTen(e + 1) <= step)
        ++e;
    const int n = step == powerOfTen(e) ? e - 1 : (e >= 1 ? e - 1 : e);

    // VCD allows 1, 10 and 100 of a unit: below 1 fs the finest scale, above 100 s the
    // coarsest.
    static const struct
    {
        int lowest;  // n of "1<unit>"
        const char* unit;
    } units[] = {{-15, "fs"}, {-12, "ps"}, {-9, "ns"}, {-6, "us"}, {-3, "ms"}, {0, "s"}};
    if (n < -15) {
        factor = 1e-15;
        text = "1fs";
        return;
    }
    if (n > 2) {
        factor = 100.0;
        text = "100s";
        return;
    }
    for (int i = 5; i >= 0; --i) {
        if (n >= units[i].lowest) {
            const int shown = n - units[i].lowest;
            text = (shown == 0 ? "1" : shown == 1 ? "10" : "100") + std::string(units[i].unit);
            factor = powerOfTen(n);
            return;
        }
    }
}

void cCurveFileExporterCommonOptions::setVcdTimeScaleFactor(double step)
{
    computeVcdTimeScaleFactor(step, mVcdTimeScaleFactor, mVcdTimeScale);
}

}  // namespace qv3
