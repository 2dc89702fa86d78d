// A data section built from given values for the tests of curve queries, cut names and
// curve texts: sweep variables with their extrema and monotony, curves of any layout, and
// the data types they use.
#pragma once

#include <cstdint>
#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "../../support/curve_buffer_access.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"

namespace qvtest
{

class cQuerySection
{
public:
    using data_type = qv3::curvePlotProperties::data_type;
    using dataUnit = qv3::curvePlotDataType::dataUnit;

    cQuerySection() : section("s", nullptr, 1) {}
    cQuerySection(const cQuerySection&) = delete;
    cQuerySection& operator=(const cQuerySection&) = delete;

    // A data type that lives as long as the section.
    const qv3::cCurvePlotDataType*
    type(data_type code, dataUnit unit = qv3::curvePlotDataType::unit_volt, unsigned width = 1)
    {
        types.emplace_back("v", code, unit, width);
        return &types.back();
    }
    const qv3::cCurvePlotDataType* enumType(data_type code, const std::vector<std::string>& names)
    {
        types.emplace_back("state", code, qv3::curvePlotDataType::unit_no_unit, names);
        return &types.back();
    }

    // Appends a sweep variable of doubles (or floats) and computes its extrema and monotony.
    template <typename T = double>
    unsigned addSweep(const std::string& name, const std::vector<T>& values,
                      dataUnit unit = qv3::curvePlotDataType::unit_second)
    {
        const auto code = sizeof(T) == 4 ? qv3::curvePlotProperties::data_float
                                         : qv3::curvePlotProperties::data_double;
        const unsigned index = section.addSweepVariable(type(code, unit), name, 0);
        qv3::cCurvePlotSweepVariable& sweep = section.mSweepVariables[index];
        setValues(sweep, values);
        sweep.computeMinMaxValues();
        sweep.computeMonotonyType();
        return index;
    }

    // Appends a curve whose buffer holds count values of its type's size, taken from the
    // bytes of values (x block and y block of parameterized layouts, records, ...).
    template <typename T>
    unsigned addCurve(const qv3::cCurvePlotDataType* curveType, const std::string& name,
                      const std::vector<T>& values, std::uint64_t count)
    {
        const unsigned index = section.addVariable(curveType, name);
        qv3::cCurvePlotVariable& c = section.mVariables[index];
        setValues(c, values, count);
        // Curves with their own x: the x extrema and monotony as a load leaves them.
        if (c.checkIsParameterizedCurve()) {
            c.computeMinMaxValues();
            c.computeMonotonyType();
        }
        return index;
    }
    template <typename T>
    unsigned addCurve(const qv3::cCurvePlotDataType* curveType, const std::string& name,
                      const std::vector<T>& values)
    {
        return addCurve(curveType, name, values, values.size());
    }

    // A derived curve of source through conversion (component: struct member or bit).
    unsigned addDerived(const qv3::cCurvePlotDataType* curveType, const std::string& name,
                        unsigned source,
                        qv3::derivedCurveFunction::complex_data_conversion_type kind,
                        unsigned component = 0)
    {
        const unsigned index = section.addVariable(curveType, name);
        section.mVariables[index].defineDerivation(kind, source, component);
        return index;
    }

    qv3::cCurvePlotVariable& curve(unsigned index) { return section.mVariables[index]; }

    qv3::cCurvePlotDataSection section;

private:
    std::list<qv3::cCurvePlotDataType> types;
};

// Bytes of records: each record appended as its parts' bytes.
class cRecordBytes
{
public:
    template <typename T>
    cRecordBytes& add(const T& value)
    {
        const std::size_t at = bytes.size();
        bytes.resize(at + sizeof(T));
        std::memcpy(bytes.data() + at, &value, sizeof(T));
        return *this;
    }
    cRecordBytes& text(const std::string& states)
    {
        bytes.insert(bytes.end(), states.begin(), states.end());
        return *this;
    }
    std::vector<char> bytes;
};

}  // namespace qvtest
