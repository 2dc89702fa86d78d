// Test support of the text-table readers: files and texts read through the reader front
// end into a container, and sections described as one line of text (run index, run
// parameters, sweep variables and curves with storage code and values).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <charconv>
#include <string>
#include <vector>

#include "fake_curve_reader.h"
#include "support/temporary_directory.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/readers/curve_plot_parser.h"

namespace qvtest
{

// The shortest text that reads back as the same double (or float), whole numbers below
// 10^15 without exponent; "nan" for NaN.
inline std::string numberText(double value, bool single = false)
{
    if (std::isnan(value))
        return "nan";
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char buffer[40];
    const std::to_chars_result end =
        single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value))
               : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end.ptr);
}

// The values of an item as texts, by its storage code.
inline std::vector<std::string> valueTexts(const qv3::cCurvePlotVariable& item)
{
    namespace codes = qv3::curvePlotProperties;
    std::vector<std::string> out;
    const std::uint64_t n = item.getNumberOfValues();
    const char* bytes = item.getBuffer();
    const unsigned code = item.getDataType();
    for (std::uint64_t i = 0; i < n; ++i) {
        switch (code) {
        case codes::data_float:
        case codes::data_float_sweep_matrix:
            out.push_back(numberText(item.floatValues()[i], true));
            break;
        case codes::data_double:
        case codes::data_double_sweep_matrix:
            out.push_back(numberText(item.doubleValues()[i]));
            break;
        case codes::data_float_complex:
        case codes::data_float_complex_sweep_matrix: {
            const qv3::float_complex v = item.floatComplexValues()[i];
            out.push_back("(" + numberText(v.real(), true) + "," + numberText(v.imag(), true) +
                          ")");
            break;
        }
        case codes::data_double_complex:
        case codes::data_double_complex_sweep_matrix: {
            const qv3::double_complex v = item.doubleComplexValues()[i];
            out.push_back("(" + numberText(v.real()) + "," + numberText(v.imag()) + ")");
            break;
        }
        case codes::data_uint32_string:
        case codes::data_uint32_string_sweep_matrix:
            out.push_back(item.getUint32StringValue(i));
            break;
        case codes::data_constant_size_string:
        case codes::data_constant_size_string_sweep_matrix: {
            std::string text = item.getConstantSizeStringValue(i);
            out.push_back(text.substr(0, text.find('\0')));
            break;
        }
        case codes::data_discrete:
            out.push_back(std::to_string(static_cast<unsigned>(item.uint8Values()[i])));
            break;
        case codes::data_interleaved_sparse_discrete: {
            std::uint64_t position = 0;
            std::uint8_t value = 0;
            item.getSparseValuePair(i, position, value);
            out.push_back(std::to_string(position) + ":" + std::to_string(value));
            break;
        }
        case codes::data_interleaved_sparse_logic:
        case codes::data_interleaved_sparse_logic_vector: {
            std::uint64_t position = 0;
            std::string states;
            item.getInterleavedSparseValueVectorPair(i, position, states);
            out.push_back(std::to_string(position) + ":" + states);
            break;
        }
        case codes::data_parameterized_double: {
            const double* x = reinterpret_cast<const double*>(bytes);
            out.push_back(numberText(x[i]) + ":" + numberText(x[n + i]));
            break;
        }
        case codes::data_parameterized_float: {
            const float* x = reinterpret_cast<const float*>(bytes);
            out.push_back(numberText(x[i], true) + ":" + numberText(x[n + i], true));
            break;
        }
        default:
            out.push_back("?");
            break;
        }
    }
    return out;
}

// "name:code[v0,v1,...]".
inline std::string describeItem(const qv3::cCurvePlotVariable& item)
{
    std::string text = item.mName + ":" + std::to_string(item.getDataType()) + "[";
    const std::vector<std::string> values = valueTexts(item);
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i == 0 ? "" : ",") + values[i];
    return text + "]";
}

// "run N | name=value ... | sweep ... | curve ..." (parameters: text, real or (re,im)).
inline std::string describeSection(const qv3::cCurvePlotDataSection& section)
{
    std::string text = "run " + std::to_string(section.mStepIndex);
    std::vector<qv3::curvePlotProperties::cProperty> parameters;
    section.computeListOfStepParameters(parameters);
    for (const auto& p : parameters) {
        text += " | " + p.mName + "=";
        if (!p.mText.empty())
            text += p.mText;
        else if (p.isComplex())
            text += "(" + numberText(p.mReal) + "," + numberText(p.mImag) + ")";
        else
            text += numberText(p.mReal);
    }
    for (const qv3::cCurvePlotSweepVariable& sweep : section.mSweepVariables)
        text += " | " + describeItem(sweep);
    for (const qv3::cCurvePlotVariable& curve : section.mVariables)
        text += " | " + describeItem(curve);
    return text;
}

// Reads files and texts through the reader front end into its own container.
class cTableReaderTest : public testing::Test
{
protected:
    void SetUp() override { parser.setLoggerCallBack(&logger); }

    qv3::returnCode
    read(const std::string& name, const std::string& contents,
         qv3::curvePlotParser::parser_type type = qv3::curvePlotParser::parser_automatic)
    {
        path = folder.writeFile(name, contents);
        return parser.parse(data, path, type);
    }
    qv3::returnCode paste(const std::string& text) { return parser.parseString(data, text); }

    std::vector<qv3::cCurvePlotDataSection*> sections()
    {
        std::vector<qv3::cCurvePlotDataSection*> out;
        for (qv3::cCurvePlotDataSection& section : data.mDataSections)
            out.push_back(&section);
        return out;
    }
    std::vector<std::string> described()
    {
        std::vector<std::string> out;
        for (const qv3::cCurvePlotDataSection* section : sections())
            out.push_back(describeSection(*section));
        return out;
    }
    std::vector<std::string> messages() const { return loggedMessages(logger); }

    cTemporaryDirectory folder;
    std::string path;
    cInterruptibleLogger logger;
    qv3::cCurvePlotDataFile data;
    qv3::cCurvePlotParser parser;
};

}  // namespace qvtest
