// Test support of the export table tests: a curve container whose sections get sweep
// variables and curves of any data type from given values, curve references to them, and
// the listing of a peer script that reads an exported file.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "curve_buffer_access.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/model/post_process_curve_description.h"

namespace exportGridTest
{

using data_type = qv3::curvePlotProperties::data_type;
using dataUnit = qv3::curvePlotDataType::dataUnit;

class cGridCurves
{
public:
    qv3::cCurvePlotDataSection* section(const std::string& name)
    {
        return container.addDataSection(name, "/nonexistent/export_grid_" + name + ".csv");
    }

    const qv3::cCurvePlotDataType* type(data_type code,
                                        dataUnit unit = qv3::curvePlotDataType::unit_volt,
                                        unsigned width = 0, const std::string& name = "v")
    {
        return width == 0 ? container.addType(name, code, unit)
                          : container.addType(name, code, unit, width);
    }

    // A sweep variable holding values (the bytes of T, one value per element); extrema and
    // monotony computed as a load leaves them.
    template <typename T>
    unsigned addSweep(qv3::cCurvePlotDataSection& s, const std::string& name,
                      const std::vector<T>& values,
                      data_type code = qv3::curvePlotProperties::data_double,
                      dataUnit unit = qv3::curvePlotDataType::unit_second)
    {
        const unsigned index = s.addSweepVariable(type(code, unit, 0, "x"), name, 0);
        qv3::cCurvePlotSweepVariable& sweep = s.mSweepVariables[index];
        qvtest::setValues(sweep, values);
        sweep.computeMinMaxValues();
        sweep.computeMonotonyType();
        return index;
    }

    // A curve whose buffer holds count values of its type's size taken from the bytes of
    // values (blocks and records as the layout wants them).
    template <typename T>
    unsigned addCurve(qv3::cCurvePlotDataSection& s, const std::string& name,
                      const qv3::cCurvePlotDataType* curveType, const std::vector<T>& values,
                      std::uint64_t count)
    {
        const unsigned index = s.addVariable(curveType, name);
        qvtest::setValues(s.mVariables[index], values, count);
        return index;
    }
    template <typename T>
    unsigned addCurve(qv3::cCurvePlotDataSection& s, const std::string& name,
                      const qv3::cCurvePlotDataType* curveType, const std::vector<T>& values)
    {
        return addCurve(s, name, curveType, values, values.size());
    }

    // A parameterized curve of doubles (code 30): the pairs (x[i], y[i]), x in xUnit.
    unsigned addParameterized(qv3::cCurvePlotDataSection& s, const std::string& name,
                              const std::vector<double>& x, const std::vector<double>& y,
                              dataUnit xUnit = qv3::curvePlotDataType::unit_second,
                              data_type code = qv3::curvePlotProperties::data_parameterized_double)
    {
        std::vector<double> values = x;
        values.insert(values.end(), y.begin(), y.end());
        const unsigned index = s.addVariable(type(code), name);
        qv3::cCurvePlotVariable& curve = s.mVariables[index];
        curve.mXAxisType = type(qv3::curvePlotProperties::data_double, xUnit, 0, "time");
        qvtest::setValues(curve, values, x.size());
        curve.computeMinMaxValues();
        curve.computeMonotonyType();
        return index;
    }

    qv3::cCurvePlotDataFile container;
};

inline qv3::cPostProcessCurveDescription ref(qv3::cCurvePlotDataSection* section, unsigned index)
{
    return qv3::cPostProcessCurveDescription(section, index);
}

// Lines of a peer script's listing: command run with the listing's path as its last
// argument, then the listing read; empty (and a test failure) when the peer failed.
inline std::vector<std::string> peerListing(const std::string& command, const std::string& listing)
{
    std::vector<std::string> lines;
    const std::string line = command + " '" + listing + "'";
    if (std::system(line.c_str()) != 0) {
        ADD_FAILURE() << "peer failed: " << line;
        return lines;
    }
    std::ifstream in(listing);
    for (std::string text; std::getline(in, text);)
        lines.push_back(text);
    return lines;
}

}  // namespace exportGridTest
