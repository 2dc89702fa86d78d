// Test helpers for the PWF database: value records over vectors, and a described file of
// sections, curves, properties and values that a database writes and a reader checks.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "wave_parser/pwf/interface/pwf_interface.h"

namespace pwftest
{

inline pwf_data_value_type oneDouble(double value)
{
    pwf_data_value_type record;
    pwf_initialize_value(&record);
    record.mDoubleRealValue = value;
    return record;
}

// A run of n values: y holds n (real) or 2n (complex pairs) numbers; x is optional.
inline pwf_data_value_type doubleRun(const double* y, std::uint32_t n, const double* x = nullptr)
{
    pwf_data_value_type record;
    pwf_initialize_value(&record);
    record.mNbOfValues = n;
    record.mDoubleYVector = y;
    record.mDoubleXVector = x;
    return record;
}

inline pwf_property_type property(pwf_property_code_type code, const char* name, const char* text,
                                  double value)
{
    pwf_property_type record;
    pwf_initialize_property(&record);
    record.mCode = code;
    record.mName = name;
    record.mStringValue = text;
    record.mDoubleValue = value;
    return record;
}

struct tCurveSpec
{
    std::string name;
    pwf_data_format_type format = pwf_format_double;
    bool sweep = false;
    std::vector<double> x{};  // parameterised curves
    std::vector<double> y{};  // complex: real/imaginary pairs
    std::vector<std::string> texts{};
    std::string propertyName{};  // a property named by its own text, with a text value
    std::string propertyText{};
    std::uint32_t chunk = 1;  // values per addCurveValues call
};

struct tSectionSpec
{
    std::string name;
    std::vector<tCurveSpec> curves;
    std::string title;  // section property "title"
    double temperature = 27.0;
};

inline std::uint64_t valueCount(const tCurveSpec& curve)
{
    if (curve.format == pwf_format_string)
        return curve.texts.size();
    const bool complex = pwf_1::pwf_check_data_format_is_complex(curve.format);
    return curve.y.size() / (complex ? 2 : 1);
}

// Two sections: a transient one with a sweep, a real and a complex curve and texts, and a
// small-signal one with a parameterised curve; sizes cross the 1024-byte block threshold.
inline std::vector<tSectionSpec> twoSectionFixture()
{
    std::vector<tSectionSpec> sections(2);
    tSectionSpec& tran = sections[0];
    tran.name = "tran";
    tran.title = "transient run";
    tCurveSpec time{"time", pwf_format_double, true};
    tCurveSpec out{"v(out)", pwf_format_double};
    tCurveSpec current{"i(vdd)", pwf_format_double_complex};
    tCurveSpec labels{"phase", pwf_format_string};
    for (int i = 0; i < 300; ++i) {
        time.y.push_back(i * 1e-6);
        out.y.push_back(std::sin(i * 0.05) * 3.3);
    }
    for (int i = 0; i < 70; ++i) {
        current.y.push_back(i * 0.25);
        current.y.push_back(-i * 0.5);
    }
    labels.texts = {"start", "", "ramp up", "steady", "a longer label with blanks"};
    time.chunk = 1;
    out.chunk = 7;
    current.chunk = 70;
    labels.chunk = 2;
    out.propertyName = "probe";
    out.propertyText = "net 12";
    tran.curves = {time, out, current, labels};

    tSectionSpec& ac = sections[1];
    ac.name = "ac";
    ac.title = "small signal";
    ac.temperature = -40.0;
    tCurveSpec frequency{"frequency", pwf_format_double, true};
    tCurveSpec gain{"gain", pwf_format_double_parameterized_double};
    for (int i = 0; i < 90; ++i) {
        frequency.y.push_back(std::pow(10.0, i / 10.0));
        gain.x.push_back(std::pow(10.0, i / 10.0));
        gain.y.push_back(20.0 - i * 0.3);
    }
    frequency.chunk = 90;
    gain.chunk = 1;
    gain.propertyName = "unit";
    gain.propertyText = "dB";
    ac.curves = {frequency, gain};
    return sections;
}

// Writes one section through any database with the interface of cPWFDataBase; the first
// failing code, else 0. Types are created on the way (the "x" type of parameterised
// curves by the database).
template <class DB>
pwf_return_code_type writeSection(DB& db, const tSectionSpec& spec, std::uint64_t& section)
{
    pwf_section_type record{spec.name.c_str()};
    pwf_return_code_type code = db.createSection(record, section);
    const auto check = [&code](pwf_return_code_type result) {
        if (code == pwf_ok)
            code = result;
    };
    check(db.addSectionProperty(section, property(pwf_property_title, nullptr, spec.title.c_str(),
                                                  pwf_unset_double_value)));
    check(db.addSectionProperty(
        section, property(pwf_property_temperature, nullptr, nullptr, spec.temperature)));
    for (const tCurveSpec& curve : spec.curves) {
        std::uint64_t type = 0;
        check(db.createType(curve.format, (curve.name + "_unit").c_str(), type));
        pwf_curve_type description;
        pwf_initialize_curve(&description);
        description.mName = curve.name.c_str();
        description.mTypeIndex = static_cast<std::int32_t>(type);
        description.mFlagSweepVariable = curve.sweep ? 1 : 0;
        std::uint64_t index = 0;
        check(db.createCurve(section, description, index));
        if (!curve.propertyName.empty())
            check(
                db.addCurveProperty(section, index,
                                    property(pwf_property_undefined, curve.propertyName.c_str(),
                                             curve.propertyText.c_str(), pwf_unset_double_value)));
        const std::uint64_t n = valueCount(curve);
        const std::uint64_t width = pwf_1::pwf_check_data_format_is_complex(curve.format) ? 2 : 1;
        for (std::uint64_t start = 0; start < n; start += curve.chunk) {
            const auto count =
                static_cast<std::uint32_t>(std::min<std::uint64_t>(curve.chunk, n - start));
            pwf_data_value_type values;
            pwf_initialize_value(&values);
            std::vector<const char*> texts;
            if (curve.format == pwf_format_string) {
                for (std::uint64_t i = start; i < start + count; ++i)
                    texts.push_back(curve.texts[i].c_str());
                values.mNbOfValues = count;
                values.mStringVector = texts.data();
            } else {
                values = doubleRun(curve.y.data() + start * width, count,
                                   curve.x.empty() ? nullptr : curve.x.data() + start);
            }
            check(db.addCurveValues(section, index, values));
        }
        check(db.releaseCurve(section, index));
    }
    return code;
}

// Checks every name, property and value of a section against its description.
template <class DB>
::testing::AssertionResult sectionMatches(DB& db, std::uint64_t section, const tSectionSpec& spec)
{
    pwf_section_type record;
    if (db.getSection(section, record) != pwf_ok || spec.name != record.mName)
        return ::testing::AssertionFailure() << "section " << section << " name";
    pwf_property_type found;
    if (db.getSectionProperty(section, 0, found) != pwf_ok || spec.title != found.mStringValue)
        return ::testing::AssertionFailure() << "section " << section << " title";
    if (db.getSectionProperty(section, 1, found) != pwf_ok ||
        found.mDoubleValue != spec.temperature || std::string(found.mName) != "temperature")
        return ::testing::AssertionFailure() << "section " << section << " temperature";
    if (db.getNumberOfCurves(section) != spec.curves.size())
        return ::testing::AssertionFailure() << "section " << section << " curve count";
    for (std::uint64_t c = 0; c < spec.curves.size(); ++c) {
        const tCurveSpec& curve = spec.curves[c];
        pwf_curve_type description;
        if (db.getCurve(section, c, description) != pwf_ok || description.mName == nullptr ||
            curve.name != description.mName ||
            description.mFlagSweepVariable != (curve.sweep ? 1u : 0u) ||
            description.mNbOfValues != valueCount(curve) ||
            db.getCurveDataFormat(section, c) != curve.format)
            return ::testing::AssertionFailure() << "curve " << curve.name << " description";
        if (!curve.propertyName.empty() &&
            (db.getCurveProperty(section, c, 0, found) != pwf_ok ||
             curve.propertyName != found.mName || curve.propertyText != found.mStringValue))
            return ::testing::AssertionFailure() << "curve " << curve.name << " property";
        pwf_data_value_type values;
        const pwf_return_code_type code = db.getCurveValues(section, c, values);
        if (code != pwf_ok || values.mNbOfValues != valueCount(curve))
            return ::testing::AssertionFailure() << "curve " << curve.name << " values: code "
                                                 << code << ", count " << values.mNbOfValues;
        if (curve.format == pwf_format_string) {
            for (std::size_t i = 0; i < curve.texts.size(); ++i)
                if (curve.texts[i] != values.mStringVector[i])
                    return ::testing::AssertionFailure() << "text " << i << " of " << curve.name;
            continue;
        }
        for (std::size_t i = 0; i < curve.y.size(); ++i)
            if (values.mDoubleYVector[i] != curve.y[i])
                return ::testing::AssertionFailure() << "y " << i << " of " << curve.name;
        for (std::size_t i = 0; i < curve.x.size(); ++i)
            if (values.mDoubleXVector[i] != curve.x[i])
                return ::testing::AssertionFailure() << "x " << i << " of " << curve.name;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace pwftest
