// cQvWaveformParserInterface: the waveform data function interface over the curve data
// container: through it reader/writer plug-ins, host programs and the control application
// reach sections, curves and their properties by section identifier and index, without
// the container's classes. It offers its operations as members and, through
// getWaveformParserCallbackFunctions, as the C access table of qv_fp_wp_ entry points
// (data_interface/qv_waveform_parser_entry_points.h).
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/logging/qv_file_logger.h"
#include "base/logging/qv_logger.h"
#include "wave_parser/analysis/fft_analysis_options.h"
#include "wave_parser/curves/types/curve_plot_interface_common.h"
#include "wave_parser/curves/types/qv_wp_interface_types.h"
#include "wave_parser/plugins/curve_plot_parser_options.h"
#include "wave_parser/writers/curve_file_exporter_common_options.h"

namespace qv3
{

class cCurvePlotDataFile;
class cCurvePlotDataSection;
class cCurvePlotDataCurveHierarchy;
class cCurvePlotSweepVariable;
class cCurvePlotVariable;
class cQvWaveformParserInterface;

namespace qvWaveformParserInterface
{

// One entry of the section identifier table: the identifier and the section's complete
// name as last asked for. It holds no section pointer: the section is looked up in the
// container at each use, so a section closed behind the interface's back is never used.
class cInterfaceData
{
public:
    cInterfaceData(cCurvePlotDataFile& file, std::uint32_t id) : mFile(&file), mSectionId(id) {}

    // The section, null when the container no longer holds it.
    cCurvePlotDataSection* section() const;
    // Fills mName with the section's complete name and returns it; null without section.
    const char* getSectionName();

    cCurvePlotDataFile* mFile;
    std::uint32_t mSectionId;
    std::string mName;
};

// A result array handed out to callers: it keeps its storage between calls (only the
// count is reset) and grows to what is asked, by at least 16 elements at a time.
template <class T>
class cGrowableArray
{
public:
    void clear() { mCount = 0; }
    // Room for n elements; the present ones are kept.
    void reserve(std::size_t n)
    {
        if (n <= mCapacity)
            return;
        const std::size_t capacity = n - mCapacity >= 16 ? n : mCapacity + 16;
        std::unique_ptr<T[]> grown(new T[capacity]());
        for (std::size_t i = 0; i < mCount; ++i)
            grown[i] = mData[i];
        mData = std::move(grown);
        mCapacity = capacity;
    }
    void append(const T& value)
    {
        reserve(mCount + 1);
        mData[mCount++] = value;
    }
    T* data() { return mData.get(); }
    std::size_t size() const { return mCount; }
    std::size_t capacity() const { return mCapacity; }

private:
    std::unique_ptr<T[]> mData;
    std::size_t mCount = 0;
    std::size_t mCapacity = 0;
};

// A registered call-back: the caller's pointer and function.
template <class Function>
struct cCallBack
{
    void* user = nullptr;
    Function function = nullptr;
    bool operator==(const cCallBack&) const = default;
};

using cLoggerCallBack = cCallBack<qv_wp_logger_callback_function>;
using cInterruptCallBack = cCallBack<qv_wp_interrupt_callback_function>;

// One interface the calling thread is inside of (an entry call, or a call-back it
// delivers); the marks of a thread form a list on its stack, innermost first.
struct cThreadMark
{
    const cQvWaveformParserInterface* wp = nullptr;
    const cThreadMark* previous = nullptr;
};

// Milliseconds of the wall clock; tests put a clock of their own behind the interface.
using cClock = unsigned long long (*)();

}  // namespace qvWaveformParserInterface

// Bases: the file logger receives the interface's own messages (console echo off, an
// optional log file) and hands them on to the registered logger call-backs; the logger
// sends them; the common base holds the code names and conversions.
//
// Locking: the entry points hold the container's mutex for each call (cEntryCall); the
// member operations take no lock, so a host calling them directly holds that mutex
// itself. Texts and arrays handed out belong to the interface and stay valid until the
// next call that writes the same store.
class cQvWaveformParserInterface : public cQvFileLogger,
                                   public cQvLogger,
                                   public cCurvePlotInterfaceCommon
{
public:
    using cInterfaceData = qvWaveformParserInterface::cInterfaceData;
    using cProperty = curvePlotProperties::cProperty;

    explicit cQvWaveformParserInterface(cCurvePlotDataFile& file);
    ~cQvWaveformParserInterface();
    cQvWaveformParserInterface(const cQvWaveformParserInterface&) = delete;
    cQvWaveformParserInterface& operator=(const cQvWaveformParserInterface&) = delete;

    // One entry call: admitted unless the calling thread is already inside an entry of
    // this interface or delivering one of its call-backs (the mutex is not recursive);
    // an admitted call holds the container mutex until it ends and starts a fresh
    // interrupt poll.
    class cEntryCall
    {
    public:
        explicit cEntryCall(cQvWaveformParserInterface& wp);
        ~cEntryCall();
        cEntryCall(const cEntryCall&) = delete;
        cEntryCall& operator=(const cEntryCall&) = delete;
        bool admitted() const { return mAdmitted; }

    private:
        cQvWaveformParserInterface& mInterface;
        bool mAdmitted = false;
        qvWaveformParserInterface::cThreadMark mMark;
    };

    // ---- access table ----------------------------------------------------------------
    // Zeroes the 83 words, puts this object into word 0 and the entries that exist into
    // their words (with full, also those of the full table); 9 for a null table, else 0.
    int getWaveformParserCallbackFunctions(_qv_wp_access_functions_type* table, bool full);

    cCurvePlotDataFile& getDataFile() { return mDataFile; }

    // ---- names and codes ---------------------------------------------------------------
    // The name of a code, kept in the interface ("" for codes without a name).
    const char* convertDataTypeToString(int code);
    const char* convertUnitTypeToString(int code);
    const char* convertPropertyTypeToString(int code);
    const char* convertReturnCodeTypeToString(int code);
    // The exact (case-sensitive) property name's code; 0 with an error for a null or empty
    // text, 0 with a warning for an unknown one.
    int convertPropertyStringToType(const char* text);
    // The data type name's code; 0 for null, empty or unknown texts, nothing logged.
    int convertDataTypeStringToDataType(const char* text);
    bool checkIsReturnCode(const char* text) const;
    // The container unit's name; the text lives as long as the interface.
    const char* convertUnitToString(curvePlotDataType::dataUnit unit);
    // Five-value unit code: 2 second, 3 hertz, 4 volt, 5 ampere, 1 any other.
    static int convertUnitType(curvePlotDataType::dataUnit unit);
    // From a record of data type 13 (integer not 0) or 10 (real not 0, NaN counts as not
    // 0); false, flag unchanged, for any other data type.
    static bool getValueAsBoolean(const _qv_wp_prop_type& record, bool& flag);
    using cCurvePlotInterfaceCommon::clearProperty;
    using cCurvePlotInterfaceCommon::convertProperty;
    static void clearProperty(qv_waveform_parser_property_type& record);
    // The short record of a container property; its texts are kept in the interface.
    void convertProperty(qv_waveform_parser_property_type& record, const cProperty& property);

    // ---- logger and interrupt call-backs ----------------------------------------------
    // 1 for a null pointer or function; a pair registered again moves to the end.
    int registerLoggerCallback(void* user, qv_wp_logger_callback_function function);
    // 0 when the pair was registered (every copy goes), else 1.
    int unregisterLoggerCallback(void* user, qv_wp_logger_callback_function function);
    int registerInterruptCallback(void* user, qv_wp_interrupt_callback_function function);
    int unregisterInterruptCallback(void* user, qv_wp_interrupt_callback_function function);
    // Level 0 or less: no console echo; else echo of the levels below min(level, 6). 0.
    int registerConsoleLogger(int level);
    // Sends a non-null text at that level through the interface's logger; always 1.
    int logMessage(int level, const char* text);
    // The file logger first, then every logger call-back in registration order.
    void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override;
    void loggerCallBackVirtualCout(const std::string& text) override;
    // The interrupt call-backs, at most once per 300 ms; a true answer holds until the
    // entry call ends (a host calling members directly calls beginOperation).
    bool loggerCallBackVirtualCheckActionIsInterrupted() override;
    // A fresh interrupt poll: the next check asks the call-backs at once.
    void beginOperation();
    void setClock(qvWaveformParserInterface::cClock clock) { mClock = clock; }

    // ---- options -----------------------------------------------------------------------
    // 0 when taken; 1 for a null record, an unknown code or a value of the wrong type; 9
    // for a VCD time scale the exporter refuses.
    int setOption(const _qv_wp_prop_type* record);
    // By option id (qv_waveform_parser_option_type); ids of none of the interface's own
    // options go to the reader options (0 when they take it).
    int setOption(int option, double value);
    // setOption of a text record with the code of the property name.
    int setStringOption(const char* name, const char* text);
    // Through the plug-in offering the exporter; 1 without one or for a null argument.
    int setExporterOption(const char* exporter, const _qv_wp_prop_type* record);
    int getExporterOption(const char* exporter, int index, _qv_wp_prop_type* record);

    // ---- reader/writer plug-ins ----------------------------------------------------------
    // 0 when the container took (or removed) the plug-in, else 1.
    int registerPluginFunctions(const _qv_wp_plugin_functions_type* table);
    int unregisterPluginFunctions(const _qv_wp_plugin_functions_type* table);
    int registerPluginLibrary(const char* path);
    int unregisterPluginLibrary(const char* path);
    // The number of "qv_plugin_*.so" libraries of the folder registered.
    int registerAvailablePluginLibraries(const char* folder);

    // ---- sections --------------------------------------------------------------------------
    int getNumberOfSections() const;
    // The identifier of the section at that position; 0 past the last.
    int getSectionId(unsigned index);
    // The table entry of the identifier; null (reported when report is set) when no
    // section has it.
    cInterfaceData* getDataFromId(int id, bool report = true);
    cCurvePlotDataSection* getSectionFromId(int id, bool report = true);
    // The section when it was made through add_section (file kind 46), else null.
    cCurvePlotDataSection* getCustomerSectionFromId(int id);
    // The section's complete name (kept in its table entry); null for no section.
    const char* getSectionName(int id);
    // The section's data file path ("" without one); null for no section.
    const char* getSectionFileName(int id);

    // ---- curves by curve index (the curves alone) --------------------------------------
    int getNbCurves(int id);
    cCurvePlotVariable* getVariable(int id, int curve, cCurvePlotDataSection*& section);
    cCurvePlotVariable* getVariable(int id, int curve);
    const char* getCurveName(int id, int curve);
    // The section's first sweep variable; null without one.
    cCurvePlotSweepVariable* getSweepVariable(int id, cCurvePlotDataSection*& section);
    cCurvePlotSweepVariable* getSweepVariable(int id);

    // ---- search and lists by variable index (sweep variables, then curves) -------------
    // Pairs (section identifier, variable index) of the variables the expression matches.
    const int* findCurves(const char* pattern, int* count);
    const int* findCurvesInSection(int id, const char* pattern, int* count);
    // 0 with the names / value counts of every variable, 1 for a missing argument or no
    // section.
    int getAllCurveNames(int id, const char*** names, int* count);
    int getAllCurveNbOfValues(int id, const int** values, int* count);
    // 0 with the section's run-parameter records (codes 26 to 29).
    int getSectionRunParameters(int id, const _qv_wp_prop_type** records, int* count);

    // ---- instance hierarchy ----------------------------------------------------------------
    const cCurvePlotDataCurveHierarchy* getInstanceFromIndex(int id, int instance,
                                                             cCurvePlotDataSection*& section);
    // -1 when the instance or the position does not exist.
    int getSubInstanceIndex(int id, int instance, int child);
    int getSubInstanceIndices(int id, int instance, const int** indices, int* count);
    int getSubInstanceNames(int id, int instance, const char*** names, int* count);
    // The variable index of the instance's curve at that position; -1 when none.
    int getInstanceCurveIndex(int id, int instance, int position);
    int getInstanceCurveIndices(int id, int instance, const int** indices, int* count);
    int getInstanceCurveNames(int id, int instance, const char*** names, int* count);

    // ---- loading and releasing values ----------------------------------------------------
    // 0, or 8 for no section or a variable index past the variables. Values a holder
    // keeps, or that the data file cannot deliver again, stay.
    int releaseCurve(int id, int variable);
    // Loads when the variable was reloaded or has no values but the file recorded some.
    returnCode loadVariableFromDbIfEmpty(cCurvePlotVariable& variable,
                                         cCurvePlotDataSection& section, unsigned position,
                                         bool sweep);
    void loadAllSweepVariablesFromDb(cCurvePlotDataSection& section, bool lock);
    void computeMinMaxForAllSweepVariables(cCurvePlotDataSection& section);
    void decrementRefCountForAllSweepVariables(cCurvePlotDataSection& section);

    // ---- options kept between calls --------------------------------------------------------
    cCurveFileExporterCommonOptions mExporterOptions;
    cFFTAnalysisOptions mFFTOptions;
    cFFTAnalysisOptions mConvolutionOptions;
    cCurvePlotParserOptions mParserOptions;
    bool mFlagReleaseCurveAfterIteratorRelease = false;
    // Microseconds a PWF export pauses after each property or section, after each block.
    std::uint32_t mPWFSectionPause = 0;
    std::uint32_t mPWFValuePause = 0;

private:
    // Marks the calling thread as inside the interface while it delivers call-backs.
    class cCallBackScope
    {
    public:
        explicit cCallBackScope(const cQvWaveformParserInterface& wp);
        ~cCallBackScope();
        cCallBackScope(const cCallBackScope&) = delete;
        cCallBackScope& operator=(const cCallBackScope&) = delete;

    private:
        qvWaveformParserInterface::cThreadMark mMark;
    };

    // Empties the identifier table when the container's sections changed since it was
    // filled.
    void validateSectionTable();
    // The node of the instance; null when not found.
    cCurvePlotDataCurveHierarchy* findInstance(int id, int instance,
                                               cCurvePlotDataSection** section);
    // The text a property record carries (narrow or wide); false for a wide text that
    // does not convert.
    bool getRecordText(const _qv_wp_prop_type& record, std::string& text);
    int setFlagOption(const _qv_wp_prop_type& record, bool& flag);
    int setRealOption(const _qv_wp_prop_type& record, double& value);
    int setTextOption(const _qv_wp_prop_type& record, std::string& value);
    int setPause(double value, std::uint32_t& pause);
    // Whether the calling thread is inside an entry or a call-back of this interface.
    bool checkCalledFromInside() const;

    cCurvePlotDataFile& mDataFile;
    // Section identifier table, valid for the container's section generation noted.
    std::map<int, cInterfaceData> mSectionTable;
    std::uint64_t mSectionGeneration = 0;
    bool mSectionTableValid = false;
    std::map<curvePlotDataType::dataUnit, std::string> mUnitNames;
    // Kept texts.
    std::string mPropertyTypeText;
    std::string mPropertyNameText;
    std::string mResultText;
    std::string mPropertyNameResult;
    std::string mTypeNameResult;
    std::string mReturnCodeResult;
    // Texts of names and records handed out.
    std::list<std::string> mStringList;
    qvWaveformParserInterface::cGrowableArray<int> mIndexArray;
    qvWaveformParserInterface::cGrowableArray<_qv_wp_prop_type> mPropertyArray;
    qvWaveformParserInterface::cGrowableArray<const char*> mTextArray;
    qv_waveform_parser_property_type mShortProperty{};
    std::list<qvWaveformParserInterface::cLoggerCallBack> mLoggerCallBacks;
    std::list<qvWaveformParserInterface::cInterruptCallBack> mInterruptCallBacks;
    unsigned long long mLastInterruptPoll = 0;
    // A call-back answered true during the current entry call.
    bool mInterrupted = false;
    qvWaveformParserInterface::cClock mClock;
};

}  // namespace qv3
