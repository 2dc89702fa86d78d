// Test support of the curve descriptions, the curve-list text and the clipboard's drag texts:
// a real curve container whose sections the tests build, with values read on demand from a
// file of records or held in memory, the lock counts of a section's items, a text's lines
// and xmllint's verdict on a text.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "support/temporary_directory.h"
#include "wave_parser/curves/loading/file_db_support.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"

namespace curveDescriptionTest
{

// One sweep variable or curve of a section and its values.
struct cItem
{
    std::string name;
    std::vector<double> values;
};

// The lock counts of a section: sweep variables, then curves.
inline std::vector<std::int32_t> lockCounts(const qv3::cCurvePlotDataSection& section)
{
    std::vector<std::int32_t> counts;
    for (const qv3::cCurvePlotSweepVariable& sweep : section.mSweepVariables)
        counts.push_back(sweep.mReferenceCount);
    for (const qv3::cCurvePlotVariable& curve : section.mVariables)
        counts.push_back(curve.mReferenceCount);
    return counts;
}

// The lines of a text, without their line ends.
inline std::vector<std::string> textLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// xmllint's verdict on the text (written to a file of the folder): its messages, or "" when
// the text is well-formed.
inline std::string xmllintVerdict(const qvtest::cTemporaryDirectory& folder,
                                  const std::string& text)
{
    const std::string path = folder.writeFile("xmllint_input.xml", text);
    FILE* pipe = ::popen(("xmllint --noout '" + path + "' 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return "popen failed";
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    const int status = ::pclose(pipe);
    return status == 0 ? output : "status " + std::to_string(status) + ": " + output;
}

class cSections
{
public:
    // A section whose sweep variables (seconds) and curves (volts, doubles) are read on
    // demand from the file `name` of the test folder: record r holds value r of every item,
    // one double each, sweep variables first. Nothing is loaded yet.
    qv3::cCurvePlotDataSection& onDemand(const std::string& name, const std::vector<cItem>& sweeps,
                                         const std::vector<cItem>& curves)
    {
        std::vector<const cItem*> items;
        std::size_t records = 0;
        for (const std::vector<cItem>* list : {&sweeps, &curves})
            for (const cItem& item : *list) {
                items.push_back(&item);
                records = std::max(records, item.values.size());
            }
        std::string bytes(records * items.size() * sizeof(double), '\0');
        for (std::size_t k = 0; k < items.size(); ++k)
            for (std::size_t r = 0; r < items[k]->values.size(); ++r)
                std::memcpy(&bytes[(r * items.size() + k) * sizeof(double)], &items[k]->values[r],
                            sizeof(double));
        const std::string path = folder.writeFile(name, bytes);
        qv3::cCurvePlotDataSection& section =
            *container.addDataSection(name, path, qv3::fileDbSupport::db_nutmeg_binary_double);
        const std::uint64_t stride = items.size() * sizeof(double);
        std::uint64_t position = 0;
        for (const cItem& sweep : sweeps) {
            const unsigned i = section.addSweepVariable(doubleType(true), sweep.name, 0);
            locate(section.mSweepVariables[i], sweep.values.size(), position, stride);
            position += sizeof(double);
        }
        for (const cItem& curve : curves) {
            const unsigned i = section.addVariable(doubleType(false), curve.name);
            locate(section.mVariables[i], curve.values.size(), position, stride);
            position += sizeof(double);
        }
        return section;
    }

    // A section of values held in memory (its data file does not exist); its complete
    // name shows the section name after the file's.
    qv3::cCurvePlotDataSection& inMemory(const std::string& name, const std::string& path)
    {
        qv3::cCurvePlotDataSection& section =
            *container.addDataSection(name, path, qv3::fileDbSupport::db_csv);
        section.mFlagUsesSectionName = true;
        return section;
    }

    // A sweep variable of values held in memory (double seconds).
    unsigned addMemorySweep(qv3::cCurvePlotDataSection& section, const std::string& name,
                            const std::vector<double>& values)
    {
        const unsigned index = section.addSweepVariable(doubleType(true), name, 0);
        qv3::cCurvePlotSweepVariable& sweep = section.mSweepVariables[index];
        sweep.mFlagDbAccess = false;
        sweep.setSize(values.size());
        if (!values.empty())
            std::memcpy(sweep.doubleValues(), values.data(), values.size() * sizeof(double));
        return index;
    }

    // A curve of values held in memory, of the type given (double volts without one).
    unsigned addMemoryCurve(qv3::cCurvePlotDataSection& section, const std::string& name,
                            const std::vector<double>& values,
                            const qv3::cCurvePlotDataType* type = nullptr)
    {
        const unsigned index = section.addVariable(type ? type : doubleType(false), name);
        qv3::cCurvePlotVariable& curve = section.mVariables[index];
        curve.mFlagDbAccess = false;
        curve.setSize(values.size());
        if (!values.empty() && curve.doubleValues() != nullptr)
            std::memcpy(curve.doubleValues(), values.data(), values.size() * sizeof(double));
        return index;
    }

    // A parameterized curve (code 30) of the pairs (x[i], y[i]), held in memory.
    unsigned addParameterizedCurve(qv3::cCurvePlotDataSection& section, const std::string& name,
                                   const std::vector<double>& x, const std::vector<double>& y)
    {
        const unsigned index = section.addVariable(
            container.addType("v", qv3::curvePlotProperties::data_parameterized_double,
                              qv3::curvePlotDataType::unit_volt),
            name);
        qv3::cCurvePlotVariable& curve = section.mVariables[index];
        curve.mXAxisType = container.addType("time", qv3::curvePlotProperties::data_double,
                                             qv3::curvePlotDataType::unit_second);
        curve.mFlagDbAccess = false;
        curve.setSize(x.size());
        double* values = curve.doubleValues();
        for (std::size_t i = 0; i < x.size(); ++i) {
            values[i] = x[i];
            values[x.size() + i] = y[i];
        }
        return index;
    }

    const qv3::cCurvePlotDataType* doubleType(bool sweep)
    {
        return sweep ? container.addType("time", qv3::curvePlotProperties::data_double,
                                         qv3::curvePlotDataType::unit_second)
                     : container.addType("v", qv3::curvePlotProperties::data_double,
                                         qv3::curvePlotDataType::unit_volt);
    }

    qvtest::cTemporaryDirectory folder;
    qv3::cCurvePlotDataFile container;

private:
    static void locate(qv3::cCurvePlotVariable& item, std::size_t count, std::uint64_t position,
                       std::uint64_t stride)
    {
        item.setDbSize(count);
        item.addDbEntry(position, stride);
    }
};

}  // namespace curveDescriptionTest
