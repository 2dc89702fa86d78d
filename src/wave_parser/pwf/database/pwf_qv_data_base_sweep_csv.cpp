// A completed section of a PWF database written as a CSV table over its sweep matrix.
#include <charconv>
#include <fstream>

#include "wave_parser/writers/base/curve_file_exporter_output.h"
#include "wave_parser/pwf/database/pwf_qv_data_base.h"

namespace qv3
{

namespace
{

// One curve as the table needs it: its header cell and its values.
struct tColumn
{
    std::string header;
    pwf_data_format_type format = pwf_format_not_given;
    pwf_data_value_type values{};
    std::uint64_t count = 0;
};

// Double quotes inside a quoted cell are doubled.
std::string quoted(const std::string& text)
{
    std::string cell = "\"";
    for (char c : text) {
        if (c == '"')
            cell += '"';
        cell += c;
    }
    cell += '"';
    return cell;
}

// General notation with 6 significant digits, "." whatever the locale.
void appendNumber(std::string& line, double value)
{
    char text[32];
    const auto result =
        std::to_chars(text, text + sizeof(text), value, std::chars_format::general, 6);
    line.append(text, result.ptr);
}

void appendValue(std::string& line, const tColumn& column, std::uint64_t index)
{
    const pwf_data_value_type& values = column.values;
    if (index >= column.count)
        return;
    switch (column.format) {
    case pwf_format_double:
        if (values.mDoubleYVector != nullptr &&
            !pwf_1::pwf_check_double_is_unset(values.mDoubleYVector[index]))
            appendNumber(line, values.mDoubleYVector[index]);
        break;
    case pwf_format_double_complex:
        if (values.mDoubleYVector != nullptr) {
            const double re = values.mDoubleYVector[2 * index];
            const double im = values.mDoubleYVector[2 * index + 1];
            if (pwf_1::pwf_check_double_is_unset(re) || pwf_1::pwf_check_double_is_unset(im))
                break;
            line += '(';
            appendNumber(line, re);
            line += ',';
            appendNumber(line, im);
            line += ')';
        }
        break;
    case pwf_format_string:
        if (values.mStringVector != nullptr)
            line +=
                quoted(values.mStringVector[index] != nullptr ? values.mStringVector[index] : "");
        break;
    default:
        break;
    }
}

}  // namespace

pwf_return_code_type cQvPWFDataBase::exportSweepMatrixAsCsv(std::int32_t section,
                                                            const std::string& path)
{
    cServerLock lock(mServer);
    const auto index = static_cast<std::uint64_t>(static_cast<std::int64_t>(section));
    loadDataSectionOverSocket(index);
    pwf_return_code_type code = pwf_ok;
    tSection* data = tBase::getDataSectionPtr(index, code);
    if (data == nullptr) {
        noclMsg("Could not access data section.");
        return pwf_error_occurred;
    }
    if (!getFlagSectionIsComplete(index)) {
        noclMsg("The data section has not yet been completed.");
        return pwf_error_occurred;
    }
    const std::uint64_t sweeps = data->getNumberOfSweepCurves();
    if (sweeps == 0) {
        noclMsg("No sweep variable defined.");
        return pwf_error_occurred;
    }

    // Every value is read before anything is written.
    const std::uint64_t curves = data->variables.size();
    std::vector<tColumn> columns(curves);
    for (std::uint64_t c = 0; c < curves; ++c) {
        tColumn& column = columns[c];
        pwf_curve_type record;
        code = tBase::getCurve(index, c, record);
        if (code != pwf_ok)
            return code;
        std::string name = record.mName != nullptr ? record.mName : "";
        pwf_variable_type_type type;
        std::string unit;
        if (tBase::getType(data->variables[c].mTypeIndex, type) == pwf_ok &&
            type.mUnitName != nullptr)
            unit = type.mUnitName;
        column.header = quoted(name + " [" + unit + "]");
        code = tBase::getCurveValues(index, c, column.values);
        if (code != pwf_ok)
            return code;
        column.format = data->variables[c].mDataFormat;
        // The record points into the curve's buffers, which stay while the section is
        // loaded: reading the other curves does not release them.
        column.count = column.values.mNbOfValues;
    }

    cCurveFileExporterOutput output;
    if (!output.open(path)) {
        noclMsg("Could not write the table to " + path + ".");
        return pwf_writing_failed;
    }
    std::ofstream& out = output.stream();
    // A failed write leaves the stream failed: nothing more is written, finish() refuses.
    const auto emit = [&out](const std::string& line) {
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    };

    std::string line;
    for (std::uint64_t c = 0; c < sweeps; ++c)
        line += columns[c].header + ",";
    for (std::uint64_t c = sweeps; c < curves; ++c)
        line += "," + columns[c].header;
    line += "\n";
    emit(line);

    // The sweep curves count through like an odometer, the last one fastest.
    std::vector<std::uint64_t> position(sweeps, 0);
    bool empty = false;
    for (std::uint64_t c = 0; c < sweeps; ++c)
        empty = empty || columns[c].count == 0;
    for (std::uint64_t row = 0; !empty && out; ++row) {
        line.clear();
        for (std::uint64_t c = 0; c < sweeps; ++c) {
            appendValue(line, columns[c], position[c]);
            line += ',';
        }
        for (std::uint64_t c = sweeps; c < curves; ++c) {
            line += ',';
            appendValue(line, columns[c], row);
        }
        line += '\n';
        emit(line);
        std::uint64_t k = sweeps;
        while (k > 0) {
            --k;
            if (++position[k] < columns[k].count)
                break;
            position[k] = 0;
            if (k == 0)
                empty = true;  // the first sweep curve wrapped: the table is complete
        }
    }

    if (!output.finish()) {
        noclMsg("Could not write the table to " + path + ".");
        return pwf_writing_failed;
    }
    return pwf_ok;
}

}  // namespace qv3
