// Export options: creation date, XML curve lists and curve definition texts.
#include "wave_parser/writers/curve_file_exporter_common_options.h"

#include <ostream>

#include "base/time/date_and_time.h"
#include "base/text/qv_string.h"
#include "base/text/qv_text_quoting.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace qv3
{

namespace
{

// One attribute with a blank before it: name="value", the value escaped.
void appendAttribute(std::string& out, const char* name, const std::string& value)
{
    out += ' ';
    out += name;
    out += "=\"";
    out += cCurveFileExporterCommonOptions::escapeXmlAttribute(value);
    out += '"';
}

void appendAttribute(std::string& out, const char* name, unsigned long long value)
{
    appendAttribute(out, name, std::to_string(value));
}

// A line end ends every line of a curve list; the flush lets a reader on the other side
// of a pipe or clipboard see the line at once.
void endLine(std::ostream& out)
{
    out << '\n';
    out.flush();
}

}  // namespace

std::string cCurveFileExporterCommonOptions::getCreationDate() const
{
    return mCreationDate.empty() ? getCurrentTimeAndDate() : mCreationDate;
}

// ---- XML curve lists -----------------------------------------------------------------------

std::string cCurveFileExporterCommonOptions::escapeXmlAttribute(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    textQuoting::appendHtmlEscaped(escaped, text);
    return escaped;
}

void cCurveFileExporterCommonOptions::printXmlHeader(std::ostream& out)
{
    out << "<?xml version=\"1.0\" ?>";
    endLine(out);
    out << "<qv_lmzwave_curve_list instance_id=\"" << mInstanceId << "\" >";
    endLine(out);
    mWrittenSections.clear();
}

void cCurveFileExporterCommonOptions::printXmlVar(std::ostream& out,
                                                  const cPostProcessCurveDescription* curve)
{
    printXmlVarImpl(out, curve, nullptr);
}

void cCurveFileExporterCommonOptions::printXmlVar(std::ostream& out,
                                                  const cPostProcessCurveDescription* curve,
                                                  const default_orders& orders)
{
    printXmlVarImpl(out, curve, &orders);
}

void cCurveFileExporterCommonOptions::printXmlVarImpl(std::ostream& out,
                                                      const cPostProcessCurveDescription* curve,
                                                      const default_orders* orders)
{
    if (curve == nullptr) {
        out << "<curve>";
        endLine(out);
        return;
    }
    const cCurvePlotDataSection* section = curve->section;
    const cCurvePlotVariable* variable = curve->getCurvePtr();
    if (section == nullptr || variable == nullptr)
        return;
    if (mWrittenSections.insert(section).second) {
        std::string element;
        createDndSectionString(section, element);
        out << element;
        endLine(out);
    }

    std::string name;
    std::string sweepAttributes;
    if (!section->checkDefinesSweepMatrix()) {
        name = variable->mName;
    } else if (curve->sweepVariableIndices.size() == curve->sweepMatrixIndices.size()) {
        name = variable->getCompleteName(*section, curve->sweepVariableIndices,
                                         curve->sweepMatrixIndices);
        createSweepPermString(curve->sweepVariableIndices, curve->sweepMatrixIndices,
                              sweepAttributes);
    } else if (orders != nullptr) {
        const auto found = orders->find(section);
        if (found != orders->end()) {
            name = variable->getCompleteName(*section, found->second, curve->sweepMatrixIndices);
            createSweepPermString(found->second, curve->sweepMatrixIndices, sweepAttributes);
        }
    }

    std::string element = "<curve";
    appendAttribute(element, "section_id", section->mSectionId);
    appendAttribute(element, "section", section->completeName(false));
    appendAttribute(element, "name", name);
    appendAttribute(element, "index",
                    static_cast<unsigned long long>(curve->curveIndex) +
                        section->mSweepVariables.size());
    appendAttribute(element, "unit", variable->getUnitStr());
    if (variable->getVectorSize() > 1)
        appendAttribute(element, "bus_width", variable->getVectorSize());
    element += ' ';
    element += sweepAttributes;
    element += " >";
    out << element;
    endLine(out);
}

void cCurveFileExporterCommonOptions::printXmlVarFooter(std::ostream& out)
{
    out << "</curve>";
    endLine(out);
}

void cCurveFileExporterCommonOptions::printXmlFooter(std::ostream& out)
{
    out << "</qv_lmzwave_curve_list>";
    endLine(out);
}

void cCurveFileExporterCommonOptions::createDndSectionString(const cCurvePlotDataSection* section,
                                                             std::string& out)
{
    if (section == nullptr)
        return;
    std::string element = "<section";
    appendAttribute(element, "id", section->mSectionId);
    appendAttribute(element, "name", section->completeName(false));
    if (section->mDbSupport != nullptr)
        appendAttribute(element, "file", section->fileName());
    if (section->mStepIndex != 0)
        appendAttribute(element, "run_index", section->mStepIndex);
    if (section->mAlterIndex != 0)
        appendAttribute(element, "alter_index", section->mAlterIndex);
    if (section->mAnalysisType != curvePlotDataSection::analysis_undefined)
        appendAttribute(element, "analysis", section->analysisTypeString());
    if (section->mAdditionalDifferentiatorIndex != 0)
        appendAttribute(element, "additional_index", section->mAdditionalDifferentiatorIndex);
    appendAttribute(element, "nb_sweep_variables", section->mSweepVariables.size());
    element += " />";
    out = element;
}

void cCurveFileExporterCommonOptions::createVectorString(const std::vector<unsigned>& values,
                                                         std::string& out)
{
    out = "\"" + vectorToString(values, 0) + "\"";
}

void cCurveFileExporterCommonOptions::createSweepPermString(const std::vector<unsigned>& order,
                                                            const std::vector<unsigned>& indices,
                                                            std::string& out)
{
    out.clear();
    if (order.empty() && indices.empty())
        return;
    std::string vector;
    createVectorString(order, vector);
    out = "sweep_var_perm=" + vector;
    createVectorString(indices, vector);
    out += " sweep_var_indices=" + vector;
}

std::string cCurveFileExporterCommonOptions::vectorToString(const std::vector<unsigned>& values,
                                                            unsigned offset)
{
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i != 0)
            text += ',';
        text += std::to_string(static_cast<unsigned long long>(values[i]) + offset);
    }
    text += ']';
    return text;
}

// ---- curve definition texts ----------------------------------------------------------------

void cCurveFileExporterCommonOptions::splitCurveDefinitionString(
    const std::string& text, std::list<std::string>& firsts, std::list<std::string>& seconds) const
{
    static const std::string word = "waveform(";
    const std::string lower = qvString::to_lower_copy(text);
    std::size_t from = 0;
    while (true) {
        const std::size_t found = lower.find(word, from);
        if (found == std::string::npos)
            return;
        const std::size_t start = found + word.size();
        std::size_t comma = std::string::npos;
        std::size_t close = std::string::npos;
        int depth = 1;
        for (std::size_t i = start; i < text.size() && close == std::string::npos; ++i) {
            const char c = text[i];
            if (c == '(') {
                ++depth;
            } else if (c == ')') {
                if (--depth == 0)
                    close = i;
            } else if (c == ',' && depth == 1 && comma == std::string::npos) {
                comma = i;
            }
        }
        if (comma != std::string::npos) {
            firsts.push_back(text.substr(start, comma - start));
            const std::size_t end = close != std::string::npos ? close : text.size();
            seconds.push_back(text.substr(comma + 1, end - comma - 1));
        }
        // On after the closing parenthesis, or after the comma when none followed.
        if (close != std::string::npos)
            from = close + 1;
        else if (comma != std::string::npos)
            from = comma + 1;
        else
            return;
    }
}

}  // namespace qv3
