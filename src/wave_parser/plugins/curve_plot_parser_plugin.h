// cCurvePlotParserPlugin: one reader/writer plug-in (a "qv_plugin_" library or a function
// table filled in memory) that reads data files into the curve data container, loads their
// values on demand and writes exports; waveform data readers.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/system/qv_plugin.h"
#include "base/core/return_code.h"
#include "wave_parser/curves/types/curve_plot_interface_common.h"
#include "wave_parser/plugins/curve_plot_parser_options.h"
#include "wave_parser/curves/types/curve_plot_properties.h"
#include "wave_parser/curves/types/qv_wp_interface_types.h"

namespace qv3
{

class cCurvePlotDataFile;
class cCurvePlotDataSection;
class cCurvePlotVariable;
class cFileDbSupport;
class cQvLogger;
class cQvString;

namespace curvePlotParserPlugin
{

// Every enumeration of properties of a plug-in asks for at most this many indices: a
// plug-in that never answers code 0 would otherwise hold the reading thread forever.
constexpr int max_property_indices = 100000;

// One file the plug-in holds open for the container.
class cFileHandle
{
public:
    cFileDbSupport* mFile = nullptr;  // the container's record (not owned)
    void* mPluginFile = nullptr;      // the plug-in's handle
    std::uint32_t mNbSections = 0;    // file property 9
    bool mFlagDbAccess = false;       // file property 8: values load on demand (kind 49)
    // checkFileChanged found news; cleared at the end of every read of the file.
    bool mFlagChangePending = false;
};

// One section of a plug-in file and the container section that shows it.
class cSectionHandle
{
public:
    // Turn a container sweep variable or curve index into the plug-in's curve index in
    // place; false (index unchanged) when the container index is not mapped.
    bool findSweepVariableIndex(int& index) const;
    bool findVariableIndex(int& index) const;

    cCurvePlotDataSection* mSection = nullptr;  // not owned
    std::string mXAxisUnit;                     // section property 33
    bool mFlagChanged = false;                  // section property 36
    bool mFlagMarkedForClosing = false;
    std::uint32_t mNbSweepVariables = 0;  // section property 34
    std::uint32_t mNbVariables = 0;       // section property 35: sweep variables and curves
    std::uint32_t mSectionId = 0;         // section property 38
    void* mPluginFile = nullptr;
    void* mPluginSection = nullptr;
    // Plug-in curve index to the index of the container's sweep variable or curve.
    std::map<int, unsigned> mSweepMap;
    std::map<int, unsigned> mCurveMap;
};

// What the plug-in reports of one curve while a section is read.
class cPluginCurveProperties
{
public:
    using data_type = curvePlotProperties::data_type;

    // The reset values below.
    void clear();

    cCurvePlotProperties mProperties;
    std::string mName;
    std::string mXUnit;
    std::string mYUnit;
    bool mFlagSweep = false;
    data_type mXDataType = curvePlotProperties::data_double;
    data_type mYDataType = curvePlotProperties::data_double;
    std::uint64_t mNbValues = 0;
    bool mFlagChanged = true;
    std::uint32_t mStringDataSize = 1;
    // Property 49 was given.
    bool mFlagStringDataSizeGiven = false;
};

// One named exporter of a plug-in. The plug-in keeps one per name it declared (they never
// hold an output); an export works on its own copy (copyDefinition), which alone owns the
// output it opens and closes it when destroyed. Move only, so no two objects close the same
// output.
class cPluginExporter
{
public:
    using data_type = curvePlotProperties::data_type;

    cPluginExporter() = default;
    explicit cPluginExporter(const std::string& name);
    cPluginExporter(cPluginExporter&& other) noexcept;
    cPluginExporter& operator=(cPluginExporter&& other) noexcept;
    cPluginExporter(const cPluginExporter&) = delete;
    cPluginExporter& operator=(const cPluginExporter&) = delete;
    // closeExporter.
    ~cPluginExporter();

    // Closes the own output, then takes every field of other but its output handle.
    void copyDefinition(const cPluginExporter& other);

    // In the order a writer calls them. openFile closes an open output, opens the path
    // through word 20 and sends every option through word 22; false when word 20 exists
    // and gives no output (without word 20 the output stays null and the answer is true).
    bool openFile(const std::string& path);
    // The section number advances (0 first, wrapping after 1,000,001) also without word 23.
    // Sends the section's interface properties (at most 10,000; property 35 carries
    // curveCount), or "table" without a section, then property 102 with the time scale.
    // False without word 23.
    bool defineNewSection(cCurvePlotDataSection* section, double timeScale,
                          const std::string& timeScaleUnit, unsigned curveCount);
    // Properties 42, 46, 45 (1 for index 0), 47, 69 (only with a VCD type) and 49 (only
    // with a string size) through word 24; false without it.
    bool defineNewCurve(unsigned index, const std::string& name, unsigned valueCount,
                        data_type type, const std::string& vcdType, unsigned stringSize);
    // Need words 27 and 28; false (nothing sent) without either.
    bool defineScope(const cQvString& name);
    bool defineScopeVariable(unsigned index, const std::string& name, unsigned valueCount,
                             data_type type, const std::string& vcdType, unsigned stringSize);
    bool upScope();
    // Word 26; false without it.
    bool writeDataRow(unsigned count, const _qv_wp_value_type* values);
    // Closes an open output through word 21 (when present); the handle becomes null.
    void closeExporter();
    // Option index as a record of code 118 and value type 2 whose texts point into this
    // exporter; 1 when index is not below the number of options.
    int getExporterOption(int index, _qv_wp_prop_type* record) const;
    // Only code 118, value type 2, a declared option name: the value is taken (0);
    // anything else changes nothing (1).
    int setExporterOption(const _qv_wp_prop_type* record);

    void* mOutput = nullptr;
    std::int32_t mSectionNumber = -1;
    _qv_wp_prop_type mRecord{};
    std::list<std::string> mTexts;  // keeps the texts mRecord points at
    std::vector<std::pair<std::string, std::string>> mOptions;
    _qv_wp_plugin_functions_type mFunctions{};
    std::string mName;
    bool mFlagComplexSupported = false;
    bool mFlagStringsSupported = false;
    bool mFlagIntegerSupported = false;
    bool mFlagSpare = false;  // always false
    bool mFlagLogicSupported = false;

private:
    // A cleared scratch record.
    _qv_wp_prop_type& clearedRecord();
    bool scopeWordsPresent() const;
};

}  // namespace curvePlotParserPlugin

// Owned by the curve data container (registerPlugin), which keeps it in a list and never
// copies or moves it. Every call runs on the caller's thread (the viewer's worker thread,
// or a caller of the data function interface holding the container's mutex); no lock of
// its own. Messages go through the logger given at construction, which must outlive it.
// The reader front end runs it as a reader (parseFile, reloadFile, mFlagInterrupted).
class cCurvePlotParserPlugin : public cCurvePlotInterfaceCommon
{
public:
    using cFileHandle = curvePlotParserPlugin::cFileHandle;
    using cSectionHandle = curvePlotParserPlugin::cSectionHandle;
    using cPluginCurveProperties = curvePlotParserPlugin::cPluginCurveProperties;
    using cPluginExporter = curvePlotParserPlugin::cPluginExporter;

    // No library, default options, a zeroed function table, empty lists.
    cCurvePlotParserPlugin(cCurvePlotDataFile& file, cQvLogger& logger);
    cCurvePlotParserPlugin(const cCurvePlotParserPlugin&) = delete;
    cCurvePlotParserPlugin& operator=(const cCurvePlotParserPlugin&) = delete;
    // Calls no plug-in function and releases no file; the library is closed.
    ~cCurvePlotParserPlugin();

    // ==== the library and the function table (curve_plot_parser_plugin.cpp) ===============
    // For a library loaded into mLibrary: its "qv_wp_plugin_initialize" fills the table.
    // False with a message (debug level for a missing entry, error level otherwise) when the
    // entry is missing, fails, returns 8 or changes word 0.
    bool initialize();
    // For a table already filled (word 0 must be 1; checked silently). The table is copied.
    bool initialize(const _qv_wp_plugin_functions_type* table);
    // Name, version, handled extensions and exporter names from the plug-in's properties.
    void getHandledExtensions();
    // The dynamic loader's text of the last failure on this thread.
    static std::string getErrorMessage();
    // The context by which a table registration is known (word 1).
    void* getPluginContext() const { return mFunctions.plugin_context; }
    // The path text the library was loaded with; empty for a table registration.
    const std::string& getLibraryPath() const { return mLibrary.path; }

    // ==== files (curve_plot_parser_plugin_files.cpp) =======================================
    // 0 read (or already open, with a message), 3 when the plug-in does not take the file.
    returnCode parseFile(const std::string& path);
    // Refills the file's sections (sections: those it had, offered for reuse); 0, or 3
    // with a message when the plug-in cannot reload it.
    returnCode reloadFile(const std::string& path,
                          const std::vector<cCurvePlotDataSection*>& sections);
    // True when the file must be reloaded; present becomes false when the plug-in reports
    // the file closed by its producer.
    bool checkFileChanged(const std::string& path, bool& present);
    // Closes (word 7) every plug-in file of the record and forgets its sections.
    void releaseFile(cFileDbSupport* file);

    // ==== values (curve_plot_parser_plugin_values.cpp) =====================================
    // Fills the curve's buffer through the iterator, block or copy strategy; true when one
    // of them filled it.
    bool loadVariableData(cCurvePlotDataSection& section, cCurvePlotVariable& curve,
                          void* pluginFile, void* pluginSection, int pluginCurveIndex);
    // The listed plug-in curve indices; with none, everything mapped when all is set.
    void loadSectionVariableData(cCurvePlotDataSection& section, const cSectionHandle& handle,
                                 bool all, const std::set<int>& indices);
    // On-demand loads of kind-49 files; false when the section or index is not the plug-in's.
    bool loadVariableDataDbAccess(cCurvePlotDataSection* section, int curveIndex,
                                  cCurvePlotVariable& curve);
    bool loadSweepVariableDataDbAccess(cCurvePlotDataSection* section, int sweepIndex,
                                       cCurvePlotVariable& curve);
    // Empties the two scratch buffers and answers false: it reads nothing.
    bool readDoubleParameterizedDoubleFromIteratorToTmpData(void* iterator, int count);

    // ==== exporters (curve_plot_parser_plugin_exporter.cpp) ================================
    void pushExporter(const std::string& name);
    // Resets the exporter's flags, table copy, output and section number and reads its
    // properties through word 19 (errors logged and skipped).
    void getExporterProperties(cPluginExporter& exporter);
    void getExporterProperties();
    // The first exporter whose name equals name or whose lower-case name does; null.
    cPluginExporter* getPluginExporter(const std::string& name);
    const cPluginExporter* getPluginExporter(const std::string& name) const;
    bool checkPluginHandlesExporter(const std::string& name, bool& complexSupported) const;
    bool checkExporterSupportsStrings(const std::string& name) const;
    bool checkExporterSupportsLogic(const std::string& name) const;
    // 1 when the exporter does not exist (or the index / record is refused), else 0.
    int getExporterOption(const std::string& name, int index, _qv_wp_prop_type* record) const;
    int setExporterOption(const std::string& name, const _qv_wp_prop_type* record);
    // True with the name when index is below the number of exporters; otherwise index is
    // lowered by that number and the answer is false.
    bool getPluginExporterName(unsigned& index, std::string& name) const;
    // exporter becomes a copy of the named one (with the current table) and opens path.
    bool openFileInExporter(const std::string& name, const std::string& path,
                            cPluginExporter& exporter);

    // ==== members ============================================================================
    cQvPlugin mLibrary;
    cCurvePlotDataFile& mDataFile;
    cQvLogger& mLogger;
    // Overwritten by the front end before each read.
    cCurvePlotParserOptions mOptions;
    _qv_wp_plugin_functions_type mFunctions{};
    std::string mName;
    std::string mVersion;
    // Lower case with their dot; "*" takes every file.
    std::vector<std::string> mHandledExtensions;
    std::list<cFileHandle> mFileHandles;
    std::list<cSectionHandle> mSectionHandles;
    std::vector<cPluginExporter> mExporters;
    // Scratch value buffers of the iterator reading.
    std::vector<double> mTmpX;
    std::vector<double> mTmpY;
    bool mFlagReload = false;
    bool mFlagFileKnown = false;
    // During a reload: the file's sections not yet refilled.
    std::vector<cCurvePlotDataSection*> mSectionsForReuse;
    // For the front end's glue: a plug-in read is never interrupted.
    bool mFlagInterrupted = false;

private:
    // Property enumerations; false when they stopped at the index limit.
    bool getFileProperties(void* pluginFile, cCurvePlotProperties& list, std::string& name,
                           bool& dbAccess, std::uint32_t& nbSections, bool& changed, bool& closed);
    void getSectionProperties(cFileHandle& file, cSectionHandle& handle);
    void getCurveProperties(cFileHandle& file, cSectionHandle& handle, int curve,
                            cPluginCurveProperties& out);
    bool getUnitString(std::string& out, const _qv_wp_prop_type& record,
                       const std::string& curveName) const;
    // Calls get(index, record) for 0, 1, ... into a cleared record until code 0 and hands
    // each record to take; reports and stops at the index limit (false then).
    bool enumerateProperties(const std::string& what,
                             const std::function<void(int, _qv_wp_prop_type&)>& get,
                             const std::function<void(const _qv_wp_prop_type&)>& take);
    // Parse steps 4 to 8 (from word 5 on).
    returnCode openAndReadFile(const std::string& path);
    void reloadFileImpl(cFileHandle& file);
    void reloadSectionImpl(cFileHandle& file, cSectionHandle& handle);
    cSectionHandle& createSectionHandle(cFileHandle& file, void* pluginSection,
                                        cCurvePlotDataSection* section);
    cSectionHandle& findOrCreateSectionHandle(cFileHandle& file, void* pluginSection);
    void markSectionHandlesForClosing(cFileHandle& file);
    void removeMarkedSectionHandles(cFileHandle& file);
    cFileHandle* findFileHandle(const std::string& path);
    cSectionHandle* findSectionHandle(const cCurvePlotDataSection* section);
    // Reload failed messages.
    returnCode reloadFailed(const std::string& path, bool noReloadFunction);

    // Value strategies; each answers true when it filled the curve.
    bool loadThroughIterator(cCurvePlotDataSection& section, cCurvePlotVariable& curve,
                             void* pluginFile, void* pluginSection, int index);
    bool loadThroughBlocks(cCurvePlotDataSection& section, cCurvePlotVariable& curve,
                           void* pluginFile, void* pluginSection, int index);
    bool loadThroughCopy(cCurvePlotDataSection& section, cCurvePlotVariable& curve,
                         void* pluginFile, void* pluginSection, int index);
    // The conversions after a curve was filled (enumeration, time stamps).
    void finishLoadedCurve(cCurvePlotDataSection& section, cCurvePlotVariable& curve);
};

}  // namespace qv3
