// wxBrowserConfiguration: the data browser's grouping order (stored as entry type 37) and
// its run-parameter and sweep-variable filter rules (kept for the run of the viewer and
// rebuilt from the open data).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gui/wave_reader/zovu_diridada_widget/settings/browser_filter_rules.h"
#include "wave_parser/curves/types/curve_plot_properties.h"

namespace qv3
{
class cCurvePlotDataFile;
class cCurvePlotDataSection;
class cDataBaseSerializer;
}  // namespace qv3

namespace browserConfiguration
{

// A level of the browser tree. Stored in the grouping order: never renumber.
enum browser_priority_type : std::uint32_t
{
    priority_file_name = 0,
    priority_section_name = 1,
    priority_analysis_type = 2,
    priority_section_alter_index = 3,
    priority_section_run_index_or_parameter = 4,
    priority_additional_section_index = 5,
    priority_additional_sweep_variable_value = 6,
    priority_curve_name = 7
};

// A run parameter as (name, value).
using runParameterList = std::vector<std::pair<std::string, double>>;

}  // namespace browserConfiguration

// A plain record. The grouping order is always a permutation of the eight levels: a stored
// one that is not reads back as the default order and marks the record to be saved. Rule
// lists hold at most one rule per name, in the order of their tree levels. Value texts of
// run parameters are their values written with a stream's default formatting; those of
// sweep variables their display texts. GUI thread only.
class wxBrowserConfiguration
{
public:
    using browser_priority_type = browserConfiguration::browser_priority_type;
    using wxFilterRules = browserConfiguration::wxFilterRules;
    using runParameterList = browserConfiguration::runParameterList;

    // Default order, no rules, reserved value 0, not to be saved.
    wxBrowserConfiguration();

    // ---- storage ---------------------------------------------------------------------------
    // 37.
    static int getDbType();
    // The default grouping order 0 to 7; nothing else changes.
    void setDefaults();
    // The grouping order (vector of unsigned 32-bit) and the reserved value.
    void serializedeserialize(qv3::cDataBaseSerializer& serializer);
    void serialize(qv3::cDataBaseSerializer& serializer);
    // Reads the record and clears the to-be-saved flag (set again when the order had to be
    // replaced by the default).
    void deserialize(qv3::cDataBaseSerializer& serializer);
    void copyToConfigToBeSaved() { flagToBeSaved = true; }
    void copyFromToBeSaved() { flagToBeSaved = false; }

    // ---- grouping order --------------------------------------------------------------------
    // "File name" ... "Curve name"; "" for other values.
    static std::string browserPriorityToString(std::uint32_t priority);
    // The level at the position; 7 (curve name) beyond the list.
    std::uint32_t getGroupPriority(unsigned position) const;
    // Its text; "" beyond the list.
    std::string getGroupPriorityAsString(unsigned position) const;
    // The level whose text equals text ignoring case; 0xFFFFFFFF when none does.
    static std::uint32_t findGroupPriority(const std::string& text);
    bool checkFileNameIsTopPriority() const;
    bool checkCurveNameIsBottomPriority() const;
    bool checkPrioritiesAreStandard() const;
    // Swap with the neighbour above or below; false, nothing changed, without one.
    bool moveGroupPriorityUp(unsigned position);
    bool moveGroupPriorityDown(unsigned position);

    // ---- rule order --------------------------------------------------------------------------
    // The named rules first in the given order (a name without a rule gets a new empty one;
    // a name given again is skipped), the others behind them in their order. False for an
    // empty list, which changes nothing.
    bool setRunParameterOrder(const std::vector<std::string>& names);
    bool setSweepVariableOrder(const std::vector<std::string>& names);
    // Swap a whole rule with its neighbour; false without one.
    bool moveRunParameterUp(unsigned position);
    bool moveRunParameterDown(unsigned position);
    bool moveSweepVariableUp(unsigned position);
    bool moveSweepVariableDown(unsigned position);

    // ---- rule maintenance ----------------------------------------------------------------------
    // Adds the run parameters and, when the section has two or more sweep variables, every
    // sweep variable's values to their rules, appending rules for new names; removes none.
    void insertSweepVariables(const qv3::cCurvePlotDataSection& section);
    // Rebuilds both rule lists from every section of the container: values are added as for
    // one section, rules no section names any more are removed, new rules appear at the end.
    void insertSweepVariables(const qv3::cCurvePlotDataFile& container);
    // For every pair with a name: its value text added, shown, to its run-parameter rule (a
    // new rule appended when there is none) and the rule's entry of found set (found is
    // parallel to the run-parameter rules and grows with them).
    void insertRunParameters(const runParameterList& parameters, std::vector<bool>& found);
    // Every rule loses its values and gets its all-values switch on; names and ranges stay.
    void clearRules();
    // Both rule lists emptied.
    void removeAllRules();
    // The sweep-variable rule names on one line of standard output.
    void p() const;

    // ---- filters by name -----------------------------------------------------------------------
    // Shows or hides one value of the rule of that name (rule and value made when missing;
    // an empty text adds no value); true.
    bool setParameterFilter(const std::string& name, const std::string& text, bool shown);
    bool setSweepVariableFilter(const std::string& name, const std::string& text, bool shown);
    // The range of the rule of that name (made when missing) from real minimum, real
    // maximum, imaginary minimum, imaginary maximum; true.
    bool setParameterFilter(const std::string& name, const std::vector<double>& bounds);
    bool setSweepVariableFilter(const std::string& name, const std::vector<double>& bounds);

    // ---- checks while the browser builds its tree --------------------------------------------------
    // The property against the run-parameter rule at the position (none there: passes).
    bool checkVerifiesParameterFilterRules(const qv3::curvePlotProperties::cProperty& property,
                                           unsigned rulePosition) const;
    // The section's run parameters at the listed positions against the rules at the paired
    // positions; positions the section does not have are skipped.
    bool checkVerifiesParameterFilterRules(const qv3::cCurvePlotDataSection& section,
                                           const std::vector<unsigned>& runParameterPositions,
                                           const std::vector<unsigned>& rulePositions) const;
    // The pair at index against the rule at the paired position, when index lies in the list
    // and both lists are equally long; otherwise true.
    bool checkVerifiesParameterFilterRules(const runParameterList& parameters,
                                           const std::vector<unsigned>& rulePositions,
                                           unsigned index) const;
    // Every pair in turn (non-empty, equally long lists; otherwise true).
    bool checkVerifiesParameterFilterRules(const runParameterList& parameters,
                                           const std::vector<unsigned>& rulePositions) const;
    // A sweep value at a depth of the tree against the sweep-variable rule at
    // rulePositions[depth]; a depth or rule position beyond the lists passes.
    bool checkVerifiesSweepFilterRules(const std::string& text, double re, double im,
                                       const std::vector<unsigned>& rulePositions,
                                       unsigned depth) const;
    // The same with NaN parts: only the value's shown flag decides.
    bool checkVerifiesSweepFilterRules(const std::string& text,
                                       const std::vector<unsigned>& rulePositions,
                                       unsigned depth) const;

    // The tree levels from top to bottom: a permutation of browser_priority_type.
    std::vector<std::uint32_t> groupPriorities;
    std::vector<wxFilterRules> runParameterRules;
    std::vector<wxFilterRules> sweepVariableRules;
    // Stored and read back; nothing reads it.
    std::uint32_t reservedValue = 0;
    // The record must be saved as entry type 37.
    bool flagToBeSaved = false;

private:
    // The rule of that exact name (appended when missing) and its position.
    static unsigned findOrAppendRule(std::vector<wxFilterRules>& rules, const std::string& name);
    // insertSweepVariables for one section, marking the rules it met.
    void insertSectionRules(const qv3::cCurvePlotDataSection& section,
                            std::vector<bool>& runParameterMarks,
                            std::vector<bool>& sweepVariableMarks);
};
