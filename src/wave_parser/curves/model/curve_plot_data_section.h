// cCurvePlotDataSection: one analysis run or block of data of a data file (waveform
// data): its sweep variables and curves, run parameters, properties, curve-name
// hierarchy, reload flags and reference count; curve lookup by name and the properties
// it offers to the waveform data function interface.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "base/core/return_code.h"
#include "wave_parser/curves/model/algebraic_curve_list.h"
#include "wave_parser/curves/types/curve_plot_data_codes.h"
#include "wave_parser/curves/model/curve_plot_data_curve_hierarchy.h"
#include "wave_parser/curves/types/curve_plot_properties.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/types/derived_curve_function.h"
#include "wave_parser/curves/types/file_db_support_codes.h"

struct _qv_wp_prop_type;

namespace qv3
{

class cCurvePlotDataType;
class cCurvePlotDataFile;
class cFileDbSupport;
class cPostProcessCurveDescription;
class cQvLogger;
class cWaveformExpression;

namespace curvePlotDataSection
{

// Analysis type of a section. Stored with sections and exchanged with plug-ins: never
// renumber; a new type goes at the end, after 35 (not set).
enum analysisType : std::int32_t
{
    analysis_dc = 0,
    analysis_op = 1,
    analysis_tran = 2,
    analysis_ac = 3,
    analysis_sst = 4,
    analysis_sstnoise = 5,
    analysis_fsst = 6,
    analysis_tsst = 7,
    analysis_extract = 8,
    analysis_modsst = 9,
    analysis_tmodsst = 10,
    analysis_fmodsst = 11,
    analysis_fourmodsst = 12,
    analysis_digital = 13,
    analysis_noise = 14,
    analysis_sstxf = 15,
    analysis_sstac = 16,
    analysis_fft = 17,
    analysis_post_process = 18,
    analysis_sstjitter = 19,
    analysis_network = 20,
    analysis_calculator = 21,
    analysis_transfer_function = 22,
    analysis_dc_sweep = 23,
    analysis_ac_sweep = 24,
    analysis_violations = 25,
    analysis_info = 26,
    analysis_info_primitives = 27,
    analysis_info_subcircuits = 28,
    analysis_s_parameters = 29,
    analysis_transient_s_parameters = 30,
    analysis_sweep = 31,
    analysis_td_pss = 32,
    analysis_fd_pss = 33,
    analysis_pxf_cross = 34,
    analysis_undefined = 35  // not set
};

// Text of a type ("tran", "post process"); "" for 35 and any value outside 0 to 35.
std::string typeToString(int type);
// The analysis name of a simulator result, lower-cased and compared whole (no
// trimming): "tran" and "transient" give 2, "ext" gives 8; every other text gives 35,
// also the texts typeToString writes for 18, 21 to 24 and 28 to 30.
analysisType stringToType(const std::string& text);

// Bit numbers of the reload flags (what changed in the last reload).
enum reload_flag_bit : unsigned
{
    reload_name_changed = 0,
    reload_variables_added = 1,
    reload_variables_removed = 2,
    reload_new_section = 3,
    reload_value_changed = 4,
    reload_sweep_value_changed = 5
};

}  // namespace curvePlotDataSection

// Owned by the curve data container, which hands out pointers to it; it owns its sweep
// variables, curves and the pool of their property lists, while the data types and the
// file support belong to the container. A curve's property-list reference points into
// this section's pool (or is null); copies re-point them to their own pool. No lock of
// its own: calls through the data function interface run under the container's mutex.
//
// Lookups answer an index into mVariables; an index not below the number of curves
// means not found, and nothing is logged.
class cCurvePlotDataSection
{
public:
    using analysisType = curvePlotDataSection::analysisType;
    using cProperty = curvePlotProperties::cProperty;
    using data_type = curvePlotProperties::data_type;
    using db_type = fileDbSupport::db_type;
    using value_monotony_type = derivedCurveFunction::value_monotony_type;

    // A null file is allowed with the pointer form.
    cCurvePlotDataSection(const std::string& name, cFileDbSupport* file, std::uint32_t id);
    cCurvePlotDataSection(const std::string& name, cFileDbSupport& file, std::uint32_t id);
    cCurvePlotDataSection(cFileDbSupport& file, std::uint32_t id);
    // Copies everything and shares the file support; the copy's curves and sweep
    // variables refer to the copy's own property lists.
    cCurvePlotDataSection(const cCurvePlotDataSection& other);
    cCurvePlotDataSection& operator=(const cCurvePlotDataSection&) = delete;
    ~cCurvePlotDataSection() = default;

    // Analysis type 35, indices 0, flags clear, counters 0 and the unique-name counter 1;
    // names, lists and vectors stay.
    void initAtConstruction();

    // ---- accessors ----------------------------------------------------------------------
    const std::string& name() const { return mName; }
    void setName(const std::string& name) { mName = name; }
    // Number of curves (sweep variables not counted).
    unsigned getCompleteNumberOfVariables() const;
    void setAnalysisType(analysisType type) { mAnalysisType = type; }
    // Stores stringToType(text); false when that is 35.
    bool setAnalysisType(const std::string& text);
    std::string analysisTypeString() const;

    // ---- the data file (0, false or "" without one) -------------------------------------
    db_type getDbType() const;
    std::string getDbTypeAsSting() const;
    std::string fileName() const;
    std::string uniqueShortFileName() const;
    // The unique short file name when there is one, else the section name.
    std::string uniqueShortFileNameOrSectionName() const;
    bool checkDbSupportActive() const;
    bool checkCanBeReloaded() const;
    bool checkSectionNameIsUniqueByConstruction() const;
    // Display entry of the file's own property list (index lowered per entry passed).
    bool getDbProperty(int& index, cProperty& out) const;

    // ---- marks and reference counting -------------------------------------------------
    // Sets the file's reloaded mark; false also clears every reload flag.
    void setFlagReloaded(bool reloaded);
    bool getFlagReloaded() const;
    // false also clears the file's must-close mark.
    void setFlagMustClose(bool mustClose);
    // The section's own mark or its file's.
    bool checkMustClose() const;
    void incrementReferenceCounter() { ++mReferenceCounter; }
    // Never below 0; true when the counter was positive.
    bool decrementReferenceCounter();
    // The section, a sweep variable or a curve is held.
    bool checkIsReferedTo() const;
    bool checkCurvesAreReferedTo() const;
    // Every sweep variable and curve is marked must-close (true when there are none).
    bool checkAllVariablesMustClose() const;
    // A must-close mark, or a changed name, new section, removed or added curves; value
    // changes alone do not count.
    bool checkSomethingChanged() const;

    // ---- reload flags (bit numbers of curvePlotDataSection::reload_flag_bit) --------------
    void setReloadFlag(unsigned bit, bool set);
    bool checkReloadFlag(unsigned bit) const;
    void setReloadNameChanged(bool set);
    bool checkReloadNameChanged() const;
    void setReloadVariablesAdded(bool set);
    bool checkReloadVariablesAdded() const;
    void setReloadVariablesRemoved(bool set);
    bool checkReloadVariablesRemoved() const;
    void setReloadNewSection(bool set);
    bool checkReloadNewSection() const;
    void setReloadValueChanged(bool set);
    bool checkReloadValueChanged() const;
    void setReloadSweepValueChanged(bool set);
    bool checkReloadSweepValueChanged() const;

    // ---- names ------------------------------------------------------------------------------
    // The display name that tells sections apart: unique short file name (with " - " and
    // the section name when mFlagUsesSectionName), the analysis type, "alter n", the run
    // index with its parameters and " - (n)" for the differentiator, as switched on.
    std::string completeName(bool withRunParameters) const;
    // The same with each of the five parts chosen by selection (exactly five entries,
    // else completeName(false)).
    std::string completeName(const std::vector<bool>& selection, bool withRunParameters) const;
    // "run N, " and the run parameters' value texts joined by ",", or "run N" alone.
    void addRunParametersToName(std::ostream& out, bool withRunIndex, bool withParameters) const;

    // ---- lifecycle ----------------------------------------------------------------------------
    // Before a reload of the file: marked must-close, run parameters and properties gone,
    // hierarchy cleared, reload flags 0x37 (0x08 cleared); every item marked must-close
    // without value locations, and with clearValues also without values and caches.
    void initForReload(bool clearValues);
    // Destroys the sweep variables, curves and property pool; clears the reload flags and
    // restarts the unique-name counter. Names, properties and indices stay.
    void clear();
    // Only for a tool-box results section (kind 51) that has curves and whose items are
    // not held: clear() and true.
    bool clearCurvesInToolBoxSection();
    // Releases the loaded values of every item that nobody holds, when the file keeps
    // the values on disk.
    void collectGarbage();
    // Builds the curve-name hierarchy once per reload (unsorted for CSV tables) and
    // numbers its instances. Returns createInstancesForExpandedCurves.
    bool createCurveHierarchy(unsigned minimumInstanceSize, bool createInstancesForExpandedCurves);
    // Empties every curve's colorization values.
    void decolorizeAllCurves();

    // ---- diagnostics on standard output ---------------------------------------------------------
    void pSectionInfo() const;
    void pVariableInfo() const;
    void pReferenceCounters() const;

    // ---- curve lookup by name -----------------------------------------------------------------
    // From start: the exact name, then case-insensitive, the stripped name (without the
    // access function), its lower case, and the same with "/" read as "." in the names;
    // in a sweep matrix then the curve that a cut name names (findVariableIndexForSweepMatrix,
    // whatever start is).
    unsigned findVariableIndex(unsigned start, const std::string& name) const;
    unsigned findVariableIndex(const std::string& name) const;
    // Exactly this name and this type object (any type when type is null).
    unsigned findVariableIndex(unsigned start, const cCurvePlotDataType* type,
                               const std::string& name) const;
    unsigned findVariableIndexCaseSensitive(unsigned start, const std::string& name) const;
    // findVariableIndex restricted to current, voltage, or voltage and logic curves; the
    // number of curves plus one when none qualifies (0 without curves).
    unsigned findCurrentVariableIndex(const std::string& name) const;
    unsigned findVoltageVariableIndex(const std::string& name) const;
    unsigned findVoltageOrLogicVariableIndex(const std::string& name) const;
    // The curve findVariableIndex finds; else, with wildcards, every curve whose name,
    // stripped name, or lower-case stripped name matches name as a pattern ("*", "?"),
    // the first of these passes that matches any. out is emptied first.
    void findAllVariableIndices(const std::string& name, bool wildcards,
                                std::vector<unsigned>& out) const;
    // The same, keeping only voltage and logic curves.
    void findAllVariableIndicesVoltageOrLogic(const std::string& name, bool wildcards,
                                              std::vector<unsigned>& out) const;
    // Among curves marked must-close (a reload finding its curves again): start moves to
    // the first such curve at or after it (the number of curves when there is none); the
    // exact name, then case-insensitive, stripped and lower-case stripped names; in a sweep
    // matrix then the curve a cut name names, of any mark.
    unsigned findClosingVariableIndexUpdateStart(unsigned& start, const std::string& name) const;
    unsigned findClosingVariableIndex(const std::string& name) const;
    // Appends a curve of the section's data file and returns its index.
    unsigned addVariable(const cCurvePlotDataType* type, const std::string& name);
    // name when no curve has it, else name_1, name_2, ... from the section's counter,
    // which keeps growing; "" once the counter passed 99,999,999.
    std::string generateUniqueCurveName(const std::string& name);

    // Find or append, for readers (see each lookup above).
    unsigned findVariableCheckType(const cCurvePlotDataType* type, const std::string& name);
    // Appends only when type is not null.
    unsigned findNextVariableCheckType(unsigned start, const cCurvePlotDataType* type,
                                       const std::string& name);
    unsigned findVariableDontCheckType(const cCurvePlotDataType* type, const std::string& name);
    unsigned findNextVariableDontCheckType(unsigned start, const cCurvePlotDataType* type,
                                           const std::string& name);
    unsigned findClosingVariableDontCheckType(const cCurvePlotDataType* type,
                                              const std::string& name);
    unsigned findClosingNextVariableDontCheckType(unsigned start, const cCurvePlotDataType* type,
                                                  const std::string& name);
    unsigned findClosingNextVariableUpdateStart(unsigned& start, const cCurvePlotDataType* type,
                                                const std::string& name);

    // ---- run parameters and property lists of curves ---------------------------------------------
    // A run parameter (kind 2) with a text, real or complex value.
    void pushBackStepParameter(const std::string& name, const std::string& text);
    void pushBackStepParameter(const std::string& name, double value);
    void pushBackStepParameter(const std::string& name, double re, double im);
    // Replaces all run parameters by these real ones, in order.
    void setStepParameters(const std::vector<std::pair<std::string, double>>& parameters);
    // Appends copies of the run parameters to out (not emptied).
    void computeListOfStepParameters(std::vector<cProperty>& out) const;
    // The curve's property list; null without one or for an index out of range.
    cCurvePlotProperties* getCurvePropertyPtr(unsigned curve);
    const cCurvePlotProperties* getCurvePropertyPtr(unsigned curve) const;
    // Nothing for an empty list; the curve's list takes copies of the entries, a curve
    // without one gets a new list in the pool.
    void addCurveProperties(unsigned curve, const cCurvePlotProperties& list);
    // Empties the curve's list first, so an empty list leaves it empty.
    void setCurveProperties(unsigned curve, const cCurvePlotProperties& list);
    void removeCurveProperties(unsigned curve);
    void addSweepVariableProperties(unsigned sweep, const cCurvePlotProperties& list);
    // Every item forgets its list and the pool is emptied.
    void clearCurveProperties();

    // ---- display properties -------------------------------------------------------------
    // Entry index of: "File Name" (not for tool-box files), "Analysis Type", "Analysis
    // Name", "Alter Index", "Run Index", the run parameters, then the other properties;
    // index is lowered per entry passed.
    bool getSectionProperty(int& index, cProperty& out) const;
    // Entry index of: the enumeration values of a code-36 curve, "Type Name", then the
    // curve's properties. False for a curve out of range or without a data type.
    bool getCurveProperty(int curve, int& index, data_type& type, std::string& name,
                          std::string& value, double& number) const;

    // ---- interface records (texts are appended to texts, which the caller keeps) --------
    // Entry index of the section: name, analysis type, run and alter index, numbers of
    // sweep variables and items, change, instances, file name and type, the x-axis unit
    // (with sweep variables), then the run parameters, the other section properties and
    // the file's properties, each only when the interface has a record for it. Nothing
    // when record is null or the entry does not exist. Answering prop_section_changed
    // clears the file's reloaded mark and the reload flags. True when filled.
    bool getSectionProperty(int index, _qv_wp_prop_type* record, std::list<std::string>& texts);
    // item numbers the sweep variables, then the curves. Answering prop_variable_changed
    // clears the item's reloaded mark.
    bool getCurveProperty(int item, int index, _qv_wp_prop_type* record,
                          std::list<std::string>& texts);
    // The entries common to curves and sweep variables, from 0: data type, number of
    // values, change, the string size of logic types, the x unit given by the list, then
    // the list's properties (not run parameters) that the interface has a record for.
    bool getCurveProperty(cCurvePlotVariable& curve, const cCurvePlotProperties* list, int index,
                          _qv_wp_prop_type& record, std::list<std::string>& texts);
    // prop_variable_number_of_values: the loaded values, else the count recorded for the
    // file, of sweep variable 0 (code 77), of the source curve (derived curves) or of
    // the curve itself.
    void getCurvePropertyNbOfValues(const cCurvePlotVariable& curve,
                                    _qv_wp_prop_type& record) const;
    // Left empty: nothing, null and nothing.
    void getVariableProperty(int item, int index, _qv_wp_prop_type* record);
    const double* getVariableDataDouble(int item);
    void copyVariableDataDouble(int item, double* values, int count);

    // ---- sweep variables and sweep matrices (curve_plot_data_section_sweep.cpp) ------------
    // With N sweep variables the last one is the x axis of the curves; N of 2 or more make a
    // sweep matrix, whose curves hold the values of every combination of the other sweep
    // variables' values (the last one varying fastest). A sweep permutation lists the N
    // sweep variable numbers in an order, its last entry the x axis, its first the slowest
    // cut parameter; sweep indices hold one value index per sweep variable (by number).
    // n(s) below is the number of values of sweep variable s.
    //
    // Appends a sweep variable of the section's data file; returns its index.
    unsigned addSweepVariable(const cCurvePlotDataType* type, const std::string& name,
                              unsigned direction);
    // The first sweep variable with exactly this name and direction and this type object
    // (any type when type is null); appended when there is none.
    unsigned findSweepVariable(const cCurvePlotDataType* type, const std::string& name,
                               unsigned direction);
    // From start: the exact name, then the stripped name, then the stripped name in lower
    // case; N when none matches or the name is empty.
    unsigned findSweepVariableIndex(unsigned start, const std::string& name) const;
    unsigned findSweepVariableIndex(const std::string& name) const;
    bool checkDefinesSweepMatrix() const;
    // out becomes 0 .. N - 1.
    void getDefaultSweepPermutationArray(std::vector<unsigned>& out) const;

    // Sweep variable 0 (appended when there is none) becomes a generated x axis of count
    // values xStart + i xStep (kind override 38, values made when loaded), with this type
    // and name; when both are numbers its property list becomes X Start and X Step. Returns 0.
    int updateOrCreateArtSweepVariable(const cCurvePlotDataType* type, const std::string& name,
                                       double xStart, double xStep, std::uint64_t count);
    // The same with the container's unnamed double type, the name "x", 0 and 1.
    int updateOrCreateTrivialArtSweepVariable(cCurvePlotDataFile& container, std::uint64_t count);
    // A generated x axis for curves given without x values, from the X Start, X Step, x
    // name and x unit properties of the section and its curves (not those marked to close),
    // as long as they agree, with the largest recorded value count of the curves; without
    // start and step 0, 1, ... Returns 0 when an x axis was made, -1 when the properties
    // disagree (nothing is changed).
    int updateOrCreateArtSweepVariable(cCurvePlotDataFile& container);

    // Cuts of one curve: the product of n(s) of all but the x axis in the permutation (1 for
    // fewer than two sweep variables or a permutation without N entries; 0 when a factor is
    // 0). Saturates at the largest 64-bit number.
    std::uint64_t computeNbOfCutsPerCurve(const std::vector<unsigned>& permutation) const;
    std::uint64_t computeNbOfCutsPerCurve() const;
    // The sweep indices of cut number cut (the last permutation entry varying fastest);
    // false (out untouched) for fewer than two sweep variables or a permutation without N
    // entries, false when cut is not below the number of cuts or a factor is 0.
    bool computeSweepIndicesForCut(std::uint64_t cut, const std::vector<unsigned>& permutation,
                                   std::vector<unsigned>& out) const;
    // The number of the cut given by sweepIndices in one sequence of the cuts of all curves,
    // curve by curve (the inverse of computeSweepIndicesForCut for one curve); nbCuts
    // receives the cuts per curve. curveIndex itself and nbCuts 1 for fewer than two sweep
    // variables or vectors without N entries. Saturates at the largest 64-bit number.
    std::uint64_t computeSweepMatrixCurveIndex(std::uint64_t curveIndex,
                                               const std::vector<unsigned>& permutation,
                                               const std::vector<unsigned>& sweepIndices,
                                               std::uint64_t& nbCuts) const;
    // Reads a cut name as getCompleteName writes it ("v(out) vs time - temp=50"; " vs " and
    // the x name may be left out): the index of the curve it names, with the permutation and
    // sweep indices of the cut; the number of curves when the text is malformed, names a
    // sweep variable twice, leaves other than exactly one unnamed or names a value the sweep
    // variable does not hold.
    unsigned findVariableIndexForSweepMatrix(const std::string& name,
                                             std::vector<unsigned>& permutation,
                                             std::vector<unsigned>& sweepIndices) const;

    // Analysis type 35, or with exactly one sweep variable tran (2) for seconds and ac (3)
    // for hertz.
    void setAnalysisTypeFromSweepVariable();
    // A steady-state section (sst, fsst, tsst) becomes tsst for seconds, fsst for hertz.
    void updateAnlysisTypeFromSweepVariable(curvePlotDataType::dataUnit unit);
    // The first unit code other than 0 of the sweep variables from the last, else of the own
    // x of the curves in order; 0 when there is none.
    curvePlotDataType::dataUnit getXAxisUnitIdentifier() const;

    // ---- sweep data -------------------------------------------------------------------------------
    // The typed value arrays of sweep variable index (only the one of its storage type is
    // not null), its value count and cached monotony. Pointers null and monotony 0 first;
    // count unchanged when index is not a sweep variable, 0 (pointers null) without values.
    void computeSweepDataVectors(const double*& d, const float*& f, const std::uint64_t*& u,
                                 unsigned index, std::uint64_t& count,
                                 value_monotony_type& monotony) const;
    // The x-axis type of the parameterized source of a derived curve, else the curve's own
    // when it is parameterized, else null.
    const cCurvePlotDataType* getDerivedVariableXAxisType(const cCurvePlotVariable& curve) const;

    // ---- loading and layout conversions of all curves (curve_plot_data_section_layout.cpp) ----
    // Loads the curves with these indices as curve i's loadDataFromDb(logger, *this, i,
    // false) would, one result each, but reads strided curves of one data file that share
    // their records in one pass over the file (a plot asking for several curves at once).
    void loadDataFromDb(cQvLogger* logger, const std::vector<unsigned>& curves,
                        std::vector<returnCode>& results);
    // The same, and every sweep variable as sweep variable i's loadDataFromDb(logger, *this,
    // i, true) would (one result each in sweepResults): an x axis stored with the curves
    // comes in the same pass over the file.
    void loadDataFromDb(cQvLogger* logger, const std::vector<unsigned>& curves,
                        std::vector<returnCode>& results, std::vector<returnCode>& sweepResults);
    // Merges the x values of logic curve `curve` (codes 70, 71, 75; values just read, each
    // record starting with its x as a double) into the x axis, which must be the only
    // sweep variable and of code 18; the records then hold indices into the x axis. Other
    // sparse curves keep pointing at the same x values. False when a condition fails.
    [[nodiscard]] bool convertParameterizedDataToSparse(unsigned curve);
    // The merge over records of 8 bytes (codes 70, 71), of `stride` bytes, and of the
    // curve's element size (interleaved records); positions receives the x indices where
    // values were inserted, ascending.
    bool convertDoubleParameterizedLogicVectorToSparse(cCurvePlotVariable& curve,
                                                       cCurvePlotSweepVariable& xAxis,
                                                       std::vector<std::uint64_t>& positions);
    bool convertDoubleParameterizedLogicVectorToSparseImpl(cCurvePlotVariable& curve,
                                                           cCurvePlotSweepVariable& xAxis,
                                                           std::vector<std::uint64_t>& positions,
                                                           unsigned stride);
    bool
    convertInterleavedDoubleParameterizedLogicVectorToSparse(cCurvePlotVariable& curve,
                                                             cCurvePlotSweepVariable& xAxis,
                                                             std::vector<std::uint64_t>& positions);
    // With exactly one sweep variable: every sparse real curve (40 to 43) becomes
    // parameterized over its values; when all curves were such, the sweep variables go.
    // False at the first curve that cannot be converted (the earlier ones stay converted).
    [[nodiscard]] bool convertSparseVariablesToParameterizedVariables(cCurvePlotDataFile& file);
    // Extends a logic or enumeration curve (74, 75, 77) to the last x value with a copy of
    // its last value; false for other codes or without exactly one sweep variable.
    [[nodiscard]] bool duplicateLastValueIfNecessary(unsigned curve);
    // Reads again the values of every held item (reference count above 0, not marked to
    // close) when the file keeps values on disk; items of plug-in files only when marked
    // reloaded.
    void reloadReferencedCurvesFromDb();
    // Fills the extrema (and for sweep variables and parameterized curves the monotony) of
    // the items whose values are loaded.
    void computeMinMaxValuesOfLoadedCurves();
    void resetMinMaxInitialized();
    void convertIntVariablesToReal(cCurvePlotDataFile& file);
    void balanceParameterizedCurves();
    bool containsComplexCurves() const;
    // At most half of the curves (rounded down) are single precision.
    bool checkVariablesHaveDoublePrecision() const;

    // ---- algebraic curves (defined with the definitions, expressions/curves) ------------------
    // The curve's definition (a new one of mAlgebraicCurves when it has none) takes the text
    // and the expression.
    void defineOrUpdateAlgebraicCurve(cCurvePlotVariable& curve, const std::string& text,
                                      const cWaveformExpression& expression);
    // The curve's definition takes a copy of the source curve's equation (text and
    // expression); false when the source has none.
    bool defineOrUpdateAlgebraicCurve(cCurvePlotVariable& curve, const cCurvePlotVariable& source);
    // The same, then the curve is typed 48, or 49 for a complex expression (unnamed, the unit
    // of its previous type, 2 without one), over an x type of code 18 named and united after
    // the equation's single variable.
    void defineOrUpdateAlgebraicCurve(cCurvePlotDataFile& container, cCurvePlotVariable& curve,
                                      const std::string& text,
                                      const cWaveformExpression& expression);
    // The curve of that name (appended when there is none) defined by the expression; index
    // receives its index. True.
    bool defineOrUpdateAlgebraicCurve(cCurvePlotDataFile& container, const std::string& text,
                                      const std::string& name,
                                      const cWaveformExpression& expression, unsigned& index);
    // An assignment name = equation: the curve of the left-hand name defined by the
    // right-hand side (so y = 2*t is a curve in t). False, index unchanged, without a plain
    // left-hand name.
    bool defineOrUpdateAlgebraicCurve(cCurvePlotDataFile& container, const std::string& text,
                                      const cWaveformExpression& expression, unsigned& index);
    // Samples the named curve's equation (cAlgebraicCurve::updateAlgebraicCurveValues, no
    // mandatory x values); false without such a curve or definition, or when it did nothing.
    bool updateAlgebraicCurveValues(const std::string& name, double start, double stop, double step,
                                    bool logarithmic, double tolerance);

    // ---- members ----------------------------------------------------------------------------
    // Run parameters are kind-2 entries; every other entry is a section property.
    cCurvePlotProperties mProperties;
    cCurvePlotDataCurveHierarchy mCurveHierarchy;
    // The data file (not owned); null for sections without one.
    cFileDbSupport* mDbSupport = nullptr;
    std::string mName;
    // Run index; 0: none.
    std::uint32_t mStepIndex = 0;
    // Indices into mProperties of the run parameters, in the order added.
    std::vector<std::uint32_t> mStepParameters;
    // 0: none.
    std::uint32_t mAlterIndex = 0;
    // Set by the container to tell apart otherwise equal complete names; 0: none.
    std::uint32_t mAdditionalDifferentiatorIndex = 0;
    // Set by the container: the complete name shows the section name, the analysis type.
    bool mFlagUsesSectionName = false;
    bool mFlagUsesAnalysisType = false;
    // The last one is the x axis of the curves; the others parameters of a sweep matrix.
    std::vector<cCurvePlotSweepVariable> mSweepVariables;
    std::vector<cCurvePlotVariable> mVariables;
    // Equation definitions of algebraic curves; curves point to them (destroyed before the
    // curves, after the property pool).
    cAlgebraicCurveList mAlgebraicCurves;
    // Property lists of curves and sweep variables; only appended, dropped together.
    std::list<cCurvePlotProperties> mVariableProperties;
    analysisType mAnalysisType = curvePlotDataSection::analysis_undefined;
    bool mFlagCurveHierarchyComputed = false;
    // Marked to be closed; also set for the duration of a reload.
    bool mFlagMustClose = false;
    // Users that hold the section (plots, results); never below 0.
    std::int32_t mReferenceCounter = 0;
    // Bit set of curvePlotDataSection::reload_flag_bit.
    std::uint32_t mReloadFlags = 0;
    std::uint32_t mSectionId = 0;
    // Next number tried by generateUniqueCurveName.
    std::uint32_t mUniqueCurveNameCounter = 1;

private:
    // The loads of loadDataFromDb; sweep variables too when sweepResults is given.
    void loadCurvesAndSweepVariables(cQvLogger* logger, const std::vector<unsigned>& curves,
                                     std::vector<returnCode>& results,
                                     std::vector<returnCode>* sweepResults);
    // Appends a copy of list to the pool and returns it.
    cCurvePlotProperties* appendToPropertyPool(const cCurvePlotProperties& list);
    void addItemProperties(cCurvePlotVariable& item, const cCurvePlotProperties& list);
    // The run parameters that refer to existing kind-2 entries, in order.
    std::vector<const cProperty*> runParameters() const;
};

}  // namespace qv3
