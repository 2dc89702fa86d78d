// wxListOfCurveDescriptions: what one copy or drag carries (whole sections, single curves,
// cuts of sweep matrices, instance names) and its curve-list text, an XML curve list or one
// waveform(...) expression.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace qv3
{
class cCurvePlotDataSection;
class cQvLogger;
}  // namespace qv3

class wxZovuDiridadaClipBoard;

namespace listOfCurveDescriptions
{

// A curve of a sweep-matrix section with the value index of every sweep variable.
struct wxCurveDescriptionWithIndices
{
    unsigned index = 0;
    std::vector<unsigned> sweepIndices;
};

// The same with its own order of the sweep variables (the last one the x axis).
struct wxCurveDescriptionWithPermAndIndices
{
    unsigned index = 0;
    std::vector<unsigned> sweepPermutation;
    std::vector<unsigned> sweepIndices;
};

// The sweep permutation of each section, which the clipboard keeps for the curves of
// curvesWithIndices.
using sweep_permutation_table = std::map<qv3::cCurvePlotDataSection*, std::vector<unsigned>>;

}  // namespace listOfCurveDescriptions

// Refers to sections owned by the curve data container: owners call closeAllThatIsMarked()
// (or clear()) before marked sections are destroyed. Section-keyed groups are ordered by
// the sections' addresses; each list keeps insertion order. Adding checks nothing.
class wxListOfCurveDescriptions
{
public:
    using cSection = qv3::cCurvePlotDataSection;
    using wxCurveDescriptionWithIndices = listOfCurveDescriptions::wxCurveDescriptionWithIndices;
    using wxCurveDescriptionWithPermAndIndices =
        listOfCurveDescriptions::wxCurveDescriptionWithPermAndIndices;

    // All curves of the section; its single curves of the other groups are dropped.
    void addSection(cSection* section);
    void addCurve(cSection* section, unsigned index, qv3::cQvLogger& logger);
    void addCurve(cSection* section, unsigned index, const std::vector<unsigned>& sweepIndices,
                  qv3::cQvLogger& logger);
    void addCurve(cSection* section, unsigned index, const std::vector<unsigned>& sweepPermutation,
                  const std::vector<unsigned>& sweepIndices, qv3::cQvLogger& logger);
    void clear();
    // Drops every section whose checkMustClose() is true from the four section groups;
    // the instance names stay.
    void closeAllThatIsMarked();

    // Counts the curves (whole sections by their number of curves) and instance names,
    // stopping as soon as the count passes 1; true when it is exactly 1. section, index
    // and the vectors then name the single item when it is a curve.
    bool checkJustOneCurveDefined(unsigned& count, const cSection*& section, unsigned& index,
                                  std::vector<unsigned>& sweepPermutation,
                                  std::vector<unsigned>& sweepIndices) const;
    bool checkJustOneCurveDefined(unsigned& count) const;
    // Debug listing on standard output: the whole sections, then the curve indices.
    void p() const;

    // The curve-list text into out (replaced); true when out is not empty. The first
    // argument is not read. The clipboard supplies the sweep permutations of the sections
    // of curvesWithIndices (its clipboardPermutations); without one that group is left out.
    // instanceId tells which viewer wrote the list. Defined beside the clipboard.
    bool createDndCurveListString(unsigned, std::string& out, bool expressionForm, bool oneBased,
                                  wxZovuDiridadaClipBoard* clipboard, unsigned instanceId) const;
    // The expression language reads a quoted name up to the next double quote, on one line:
    // a name holding neither can be written in a waveform(...) expression.
    static bool checkNameCanBeQuoted(const std::string& name);
    // The same with the clipboard's permutations given directly (null: no clipboard, and
    // curvesWithIndices is not written).
    //
    // XML form: declaration, root element with instance_id, one section line per section
    // at its first use (createDndSectionString), curve lines of the groups in member
    // order, instance lines; every attribute value escaped. Curve index attributes count
    // the sweep variables first; curves past the section's curves are skipped.
    // Expression form: waveform("section", n[, permutation][, indices]) for the first
    // usable item, n the curve's position plus 1, vector entries plus 1 when oneBased; an
    // item whose section name holds a double quote or a line end cannot be written as a
    // quoted name of the expression language and is passed over. false and out empty when
    // no item is usable.
    bool createDndCurveListStringImpl(
        std::string& out, bool expressionForm, bool oneBased,
        const listOfCurveDescriptions::sweep_permutation_table* sweepPermutations,
        unsigned instanceId) const;

    std::set<cSection*> wholeSections;
    std::map<cSection*, std::vector<unsigned>> curveIndices;
    std::map<cSection*, std::vector<wxCurveDescriptionWithIndices>> curvesWithIndices;
    std::map<cSection*, std::vector<wxCurveDescriptionWithPermAndIndices>> curvesWithPermAndIndices;
    std::set<std::string> instanceNames;

private:
    void writeXml(std::string& out,
                  const listOfCurveDescriptions::sweep_permutation_table* sweepPermutations,
                  unsigned instanceId) const;
    bool writeExpression(
        std::string& out, bool oneBased,
        const listOfCurveDescriptions::sweep_permutation_table* sweepPermutations) const;
};
