// The list of curve descriptions: its groups, the single-curve test and the curve-list text.
#include "gui/wave_reader/zovu_diridada_widget/styles/list_of_curve_descriptions.h"

#include <iostream>
#include <string_view>

#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/writers/curve_file_exporter_common_options.h"

using listOfCurveDescriptions::sweep_permutation_table;
using qv3::cCurveFileExporterCommonOptions;
using qv3::cCurvePlotDataSection;
using qv3::cCurvePlotVariable;

namespace
{

// One attribute with a blank before it, its value escaped.
void curveListAttribute(std::string& out, std::string_view name, const std::string& value)
{
    out += ' ';
    out += name;
    out += "=\"";
    out += cCurveFileExporterCommonOptions::escapeXmlAttribute(value);
    out += '"';
}

void curveListAttribute(std::string& out, std::string_view name, unsigned long long value)
{
    out += ' ';
    out += name;
    out += "=\"";
    out += std::to_string(value);
    out += '"';
}

// Writes each section's line once, before the first line that names the section, and
// gives the section's escaped complete name for the curve lines.
class cCurveListSectionLines
{
public:
    explicit cCurveListSectionLines(std::string& out) : mOut(out) {}

    // The section line when not written yet; the section's attributes of a curve line
    // (section_id and section) into mAttributes.
    void visit(const cCurvePlotDataSection& section)
    {
        if (mWritten.insert(&section).second) {
            std::string line;
            cCurveFileExporterCommonOptions::createDndSectionString(&section, line);
            mOut += line;
            mOut += '\n';
        }
        mAttributes.clear();
        curveListAttribute(mAttributes, "section_id", section.mSectionId);
        curveListAttribute(mAttributes, "section", section.completeName(false));
    }
    const std::string& attributes() const { return mAttributes; }

private:
    std::string& mOut;
    std::set<const cCurvePlotDataSection*> mWritten;
    std::string mAttributes;
};

// A curve line of the curve in the section; cutAttributes (the sweep_var_perm and
// sweep_var_indices attributes, possibly empty) is written for cuts only.
void curveListCurveLine(std::string& out, const std::string& sectionAttributes,
                        const cCurvePlotDataSection& section, unsigned index,
                        const std::string& name, const std::string* cutAttributes)
{
    const cCurvePlotVariable& curve = section.mVariables[index];
    out += "<curve";
    out += sectionAttributes;
    curveListAttribute(out, "name", name);
    curveListAttribute(out, "index",
                       static_cast<unsigned long long>(index) + section.mSweepVariables.size());
    curveListAttribute(out, "unit", curve.getUnitStr());
    if (curve.getVectorSize() > 1)
        curveListAttribute(out, "bus_width", curve.getVectorSize());
    if (cutAttributes != nullptr) {
        out += ' ';
        out += *cutAttributes;
    }
    out += " />\n";
}

void curveListCutLine(std::string& out, const std::string& sectionAttributes,
                      const cCurvePlotDataSection& section, unsigned index,
                      const std::vector<unsigned>& permutation,
                      const std::vector<unsigned>& sweepIndices)
{
    std::string cut;
    cCurveFileExporterCommonOptions::createSweepPermString(permutation, sweepIndices, cut);
    curveListCurveLine(
        out, sectionAttributes, section, index,
        section.mVariables[index].getCompleteName(section, permutation, sweepIndices), &cut);
}

bool curveListHasCurve(const cCurvePlotDataSection* section, unsigned index)
{
    return section != nullptr && index < section->mVariables.size();
}

// waveform("name", number then the rest as given.
std::string curveListExpression(const cCurvePlotDataSection& section, unsigned long long number,
                                const std::string& rest)
{
    return "waveform(\"" + section.completeName(false) + "\", " + std::to_string(number) + rest +
           ")";
}

}  // namespace

// ---- the groups ----------------------------------------------------------------------------------

void wxListOfCurveDescriptions::addSection(cSection* section)
{
    wholeSections.insert(section);
    curveIndices.erase(section);
    curvesWithIndices.erase(section);
    curvesWithPermAndIndices.erase(section);
}

void wxListOfCurveDescriptions::addCurve(cSection* section, unsigned index, qv3::cQvLogger&)
{
    curveIndices[section].push_back(index);
}

void wxListOfCurveDescriptions::addCurve(cSection* section, unsigned index,
                                         const std::vector<unsigned>& sweepIndices, qv3::cQvLogger&)
{
    curvesWithIndices[section].push_back({index, sweepIndices});
}

void wxListOfCurveDescriptions::addCurve(cSection* section, unsigned index,
                                         const std::vector<unsigned>& sweepPermutation,
                                         const std::vector<unsigned>& sweepIndices, qv3::cQvLogger&)
{
    curvesWithPermAndIndices[section].push_back({index, sweepPermutation, sweepIndices});
}

void wxListOfCurveDescriptions::clear()
{
    wholeSections.clear();
    curveIndices.clear();
    curvesWithIndices.clear();
    curvesWithPermAndIndices.clear();
    instanceNames.clear();
}

void wxListOfCurveDescriptions::closeAllThatIsMarked()
{
    std::set<cSection*> marked;
    const auto collect = [&marked](cSection* section) {
        if (section != nullptr && section->checkMustClose())
            marked.insert(section);
    };
    for (cSection* section : wholeSections)
        collect(section);
    for (const auto& [section, list] : curveIndices)
        collect(section);
    for (const auto& [section, list] : curvesWithIndices)
        collect(section);
    for (const auto& [section, list] : curvesWithPermAndIndices)
        collect(section);
    for (cSection* section : marked) {
        wholeSections.erase(section);
        curveIndices.erase(section);
        curvesWithIndices.erase(section);
        curvesWithPermAndIndices.erase(section);
    }
}

bool wxListOfCurveDescriptions::checkJustOneCurveDefined(unsigned& count, const cSection*& section,
                                                         unsigned& index,
                                                         std::vector<unsigned>& sweepPermutation,
                                                         std::vector<unsigned>& sweepIndices) const
{
    count = 0;
    sweepPermutation.clear();
    sweepIndices.clear();
    for (const cSection* whole : wholeSections) {
        if (whole == nullptr)
            continue;
        count += whole->getCompleteNumberOfVariables();
        section = whole;
        index = 0;
        if (count > 1)
            return false;
    }
    for (const auto& [key, list] : curveIndices) {
        if (list.size() == 1) {
            section = key;
            index = list.front();
        }
        count += static_cast<unsigned>(list.size());
        if (count > 1)
            return false;
    }
    for (const auto& [key, list] : curvesWithIndices) {
        if (list.size() == 1) {
            section = key;
            index = list.front().index;
            sweepIndices = list.front().sweepIndices;
        }
        count += static_cast<unsigned>(list.size());
        if (count > 1)
            return false;
    }
    for (const auto& [key, list] : curvesWithPermAndIndices) {
        if (list.size() == 1) {
            section = key;
            index = list.front().index;
            sweepPermutation = list.front().sweepPermutation;
            sweepIndices = list.front().sweepIndices;
        }
        count += static_cast<unsigned>(list.size());
        if (count > 1)
            return false;
    }
    count += static_cast<unsigned>(instanceNames.size());
    return count == 1;
}

bool wxListOfCurveDescriptions::checkJustOneCurveDefined(unsigned& count) const
{
    const cSection* section = nullptr;
    unsigned index = 0;
    std::vector<unsigned> sweepPermutation;
    std::vector<unsigned> sweepIndices;
    return checkJustOneCurveDefined(count, section, index, sweepPermutation, sweepIndices);
}

void wxListOfCurveDescriptions::p() const
{
    for (const cSection* section : wholeSections)
        if (section != nullptr)
            std::cout << section->completeName(false) << '\n';
    for (const auto& [section, list] : curveIndices) {
        if (section == nullptr)
            continue;
        std::cout << section->completeName(false) << " [ ";
        for (unsigned index : list)
            std::cout << index << ' ';
        std::cout << "]" << std::endl;
    }
}

// ---- the curve-list text ------------------------------------------------------------------------

bool wxListOfCurveDescriptions::checkNameCanBeQuoted(const std::string& name)
{
    return name.find_first_of("\"\r\n") == std::string::npos;
}


bool wxListOfCurveDescriptions::createDndCurveListStringImpl(
    std::string& out, bool expressionForm, bool oneBased,
    const sweep_permutation_table* sweepPermutations, unsigned instanceId) const
{
    out.clear();
    if (expressionForm)
        return writeExpression(out, oneBased, sweepPermutations);
    writeXml(out, sweepPermutations, instanceId);
    return !out.empty();
}

void wxListOfCurveDescriptions::writeXml(std::string& out,
                                         const sweep_permutation_table* sweepPermutations,
                                         unsigned instanceId) const
{
    out += "<?xml version=\"1.0\" ?>\n<qv_lmzwave_curve_list";
    curveListAttribute(out, "instance_id", instanceId);
    out += " >\n";
    cCurveListSectionLines sections(out);

    for (const cSection* section : wholeSections) {
        if (section == nullptr)
            continue;
        sections.visit(*section);
        out += "<curve";
        out += sections.attributes();
        curveListAttribute(out, "name", std::string("*"));
        out += " />\n";
    }
    for (const auto& [section, list] : curveIndices) {
        if (section == nullptr)
            continue;
        sections.visit(*section);
        for (unsigned index : list)
            if (curveListHasCurve(section, index))
                curveListCurveLine(out, sections.attributes(), *section, index,
                                   section->mVariables[index].mName, nullptr);
    }
    if (sweepPermutations != nullptr) {
        for (const auto& [section, list] : curvesWithIndices) {
            if (section == nullptr)
                continue;
            sections.visit(*section);
            const auto permutation = sweepPermutations->find(section);
            if (permutation == sweepPermutations->end())
                continue;
            for (const wxCurveDescriptionWithIndices& curve : list)
                if (curveListHasCurve(section, curve.index))
                    curveListCutLine(out, sections.attributes(), *section, curve.index,
                                     permutation->second, curve.sweepIndices);
        }
    }
    for (const auto& [section, list] : curvesWithPermAndIndices) {
        if (section == nullptr)
            continue;
        sections.visit(*section);
        for (const wxCurveDescriptionWithPermAndIndices& curve : list)
            if (curveListHasCurve(section, curve.index))
                curveListCutLine(out, sections.attributes(), *section, curve.index,
                                 curve.sweepPermutation, curve.sweepIndices);
    }
    for (const std::string& name : instanceNames) {
        out += "<instance";
        curveListAttribute(out, "name", name);
        out += " />\n";
    }
    out += "</qv_lmzwave_curve_list>\n";
}

bool wxListOfCurveDescriptions::writeExpression(
    std::string& out, bool oneBased, const sweep_permutation_table* sweepPermutations) const
{
    const unsigned offset = oneBased ? 1 : 0;
    const auto vector = [offset](const std::vector<unsigned>& values) {
        return cCurveFileExporterCommonOptions::vectorToString(values, offset);
    };
    const auto usable = [](const cSection* section) {
        return section != nullptr &&
               wxListOfCurveDescriptions::checkNameCanBeQuoted(section->completeName(false));
    };

    for (const cSection* section : wholeSections) {
        if (usable(section) && section->getCompleteNumberOfVariables() >= 1) {
            out = curveListExpression(*section, 1, "");
            return true;
        }
    }
    for (const auto& [section, list] : curveIndices) {
        if (!usable(section))
            continue;
        for (unsigned index : list) {
            if (curveListHasCurve(section, index)) {
                out = curveListExpression(*section, index + 1ULL, "");
                return true;
            }
        }
    }
    if (sweepPermutations != nullptr) {
        for (const auto& [section, list] : curvesWithIndices) {
            if (!usable(section))
                continue;
            const auto permutation = sweepPermutations->find(section);
            for (const wxCurveDescriptionWithIndices& curve : list) {
                if (!curveListHasCurve(section, curve.index))
                    continue;
                std::string rest = ", ";
                if (permutation != sweepPermutations->end())
                    rest += vector(permutation->second) + ",";
                rest += vector(curve.sweepIndices);
                out = curveListExpression(*section, curve.index + 1ULL, rest);
                return true;
            }
        }
    }
    for (const auto& [section, list] : curvesWithPermAndIndices) {
        if (!usable(section))
            continue;
        for (const wxCurveDescriptionWithPermAndIndices& curve : list) {
            if (!curveListHasCurve(section, curve.index))
                continue;
            out = curveListExpression(*section, curve.index + 1ULL,
                                      ", " + vector(curve.sweepPermutation) + "," +
                                          vector(curve.sweepIndices));
            return true;
        }
    }
    return false;
}
