// cCurveFileExporterCommonOptions: the options record of every curve export (format,
// file, curves, interval, number format, VCD time scale, MATLAB names, logic levels, PWF
// pacing); it also writes the XML curve lists of the clipboard and of drag and drop
// (curve file writers).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/logging/qv_logger.h"
#include "wave_parser/writers/base/curve_file_exporter_common.h"
#include "wave_parser/curves/model/post_process_curve_description.h"

namespace qv3
{

class cCurvePlotDataSection;

// A plain value, copied and filled by its users; it owns its texts, curve list and mask.
// mSection and the members of mWrittenSections point into the curve data container and
// are not owned. The only state it changes by itself is mWrittenSections (emptied by
// printXmlHeader, grown by printXmlVar). No lock.
class cCurveFileExporterCommonOptions
{
public:
    using export_file_format_type = curveFileExporterCommon::export_file_format_type;
    // Sweep-variable orders by section, for curve lists of sweep-matrix sections.
    using default_orders = std::map<const cCurvePlotDataSection*, std::vector<unsigned>>;

    cCurveFileExporterCommonOptions() = default;

    // mCreationDate when not empty, else the current local date and time
    // ("%a %b %d %H:%M:%S %Y").
    std::string getCreationDate() const;

    // ---- XML curve lists -------------------------------------------------------------
    // Calling order: printXmlHeader once; per curve printXmlVar, the curve's content,
    // printXmlVarFooter; printXmlFooter once. Each line ends with a line feed and a flush.
    // Attribute values are escaped (&, <, >, ") so that any name reads back unchanged.
    //
    // The declaration and the list element with "instance_id"; empties mWrittenSections.
    void printXmlHeader(std::ostream& out);
    // The section element of the curve's section when the list does not hold it yet, then
    // the curve element (section_id, section, name, index, unit, bus_width above 1, the
    // sweep attributes). A null curve gives "<curve>" alone; a curve whose section or
    // curve is missing gives nothing.
    void printXmlVar(std::ostream& out, const cPostProcessCurveDescription* curve);
    // The same; a sweep-matrix curve whose reference holds no complete cut takes the
    // sweep-variable order of its section from orders (no name and no sweep attributes
    // when the section has none there).
    void printXmlVar(std::ostream& out, const cPostProcessCurveDescription* curve,
                     const default_orders& orders);
    void printXmlVarFooter(std::ostream& out);
    void printXmlFooter(std::ostream& out);
    // The section element ("<section" ... " />", no line end) replaces out; a null
    // section leaves out unchanged.
    static void createDndSectionString(const cCurvePlotDataSection* section, std::string& out);
    // "\"[1,2]\"": the vector in brackets and double quotes, replacing out.
    static void createVectorString(const std::vector<unsigned>& values, std::string& out);
    // sweep_var_perm="[..]" sweep_var_indices="[..]", replacing out; empty when both
    // vectors are.
    static void createSweepPermString(const std::vector<unsigned>& order,
                                      const std::vector<unsigned>& indices, std::string& out);
    // "[1,3]": each value plus offset, without quotes.
    static std::string vectorToString(const std::vector<unsigned>& values, unsigned offset);
    // &, <, > and " as entities: a text as an attribute value.
    static std::string escapeXmlAttribute(const std::string& text);

    // The arguments of every "waveform(first,second)" in text (the word in any case):
    // first arguments to firsts, second ones to seconds, as written (case kept, not
    // trimmed); a call without a comma at its own depth adds nothing.
    void splitCurveDefinitionString(const std::string& text, std::list<std::string>& firsts,
                                    std::list<std::string>& seconds) const;

    // ---- VCD time scale ----------------------------------------------------------------
    // "", "auto": automatic (empty text, factor 0). Else a positive real without scale
    // suffix, optional blanks, a unit s, ms, us, ns, ps or fs in any case, optional blanks,
    // then the end: the text is kept and the factor is number x unit. Anything else sets
    // "1s" and 1.0 and answers false.
    [[nodiscard]] bool parseVcdTimeScale(const std::string& text);
    // The time unit for a time step: a power of ten about one decade below the step,
    // shown as 1, 10 or 100 of fs, ps, ns, us, ms or s ("100ps" for 1e-9, "1s" for 5). Below
    // 1 fs it is "1fs", above 100 s "100s" (factor 100). A step that is not positive and
    // finite gives factor 0 and an empty text.
    void computeVcdTimeScaleFactor(double step, double& factor, std::string& text) const;
    // computeVcdTimeScaleFactor into mVcdTimeScaleFactor and mVcdTimeScale.
    void setVcdTimeScaleFactor(double step);

    // Messages of the writers and table exports; users connect their receiver.
    cQvLogger mLogger;
    // VCD time scale as text; empty: automatic.
    std::string mVcdTimeScale;
    // Seconds per VCD time unit; 0: automatic.
    double mVcdTimeScaleFactor = 0.0;
    // Creation date written into exported files; empty: now.
    std::string mCreationDate;
    // MATLAB level 5: compressed data elements.
    bool mCompress = true;
    // MATLAB level 5: double rather than single class; PWF writer: single-precision curves
    // are stored as double.
    bool mDoublePrecision = true;
    // Voltage levels written for logic 0 and 1 (volts).
    double mLogicLevel0 = 0.0;
    double mLogicLevel1 = 1.0;
    // Rise and fall time of logic transitions (seconds).
    double mLogicRiseFallTime = 1e-10;
    // Attribute "instance_id" of XML curve lists.
    std::uint32_t mInstanceId = 0;
    // x at which SPICE initial conditions are taken.
    double mInitialConditionX = 0.0;
    // Most data rows a CSV table export writes.
    std::uint32_t mMaxRows = 0xFFFFFFFFu;
    std::string mMatrixVariableName = "curve_data";
    std::string mColumnVectorVariableName = "curve_names";
    std::string mUnitVectorVariableName = "curve_units";
    // Sections whose element the current XML curve list holds.
    std::set<const cCurvePlotDataSection*> mWrittenSections;
    export_file_format_type mExportType = curveFileExporterCommon::export_none;
    // Plug-in exporter of codes 1 and 2.
    std::string mPluginExporterName;
    // Output file; the export driver writes the final name back.
    std::string mFileName;
    // The curves to export, in order.
    std::list<cPostProcessCurveDescription> mCurves;
    // The one section exported, when one is; given to plug-in exporters.
    cCurvePlotDataSection* mSection = nullptr;
    // The exported x interval.
    double mStart = -1e300;
    double mStop = 1e300;
    // Field separator and text delimiter of text tables.
    std::string mSeparator = ",";
    std::string mTextDelimiter = "\"";
    bool mInterpolateMissingValues = false;
    // Significant digits of numbers in text exports.
    int mPrecision = 5;
    // Lines end with a line feed alone instead of carriage return and line feed.
    bool mUnixNewLine = false;
    // PWF writer: double-precision curves are stored as single precision.
    bool mSinglePrecision = false;
    // Complex curves become a real-part and an imaginary-part column.
    bool mSplitComplexCurves = false;
    // Which curve columns of a table are exported, by table column index (sweep columns
    // counted); a column beyond the vector is exported.
    std::vector<bool> mColumnMask;
    // Curve names keep their case in scope and hierarchy names (else lower-cased).
    bool mKeepCase = true;
    // Name of the section (PWF) or group (TDMS) that table exports create.
    std::string mTableSectionName;
    // PWF writer: pause after each property and at the end of each section, and after each
    // value (microseconds; 0: none).
    std::uint32_t mWaitRecordsUs = 0;
    std::uint32_t mWaitValuesUs = 0;

private:
    void printXmlVarImpl(std::ostream& out, const cPostProcessCurveDescription* curve,
                         const default_orders* orders);
};

}  // namespace qv3
