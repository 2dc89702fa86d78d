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
#include "wave_parser/data_interface/qv_waveform_parser_iterator.h"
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

    // ---- typed values by curve index (the curves alone) ---------------------------------
    // Arrays are the curve's own buffer (no copy), valid until its values are released,
    // reloaded or changed; null when the curve is missing or not of that type.
    const std::int8_t* getVariableDataInt8(int id, int curve);
    const std::uint8_t* getVariableDataUint8(int id, int curve);
    const std::int16_t* getVariableDataInt16(int id, int curve);
    const std::uint16_t* getVariableDataUint16(int id, int curve);
    const std::int32_t* getVariableDataInt32(int id, int curve);
    const std::uint32_t* getVariableDataUint32(int id, int curve);
    const std::int64_t* getVariableDataInt64(int id, int curve);
    const std::uint64_t* getVariableDataUint64(int id, int curve);
    const float* getVariableDataFloat(int id, int curve);
    const double* getVariableDataDouble(int id, int curve);
    // Always null (the values are loaded).
    const char* getVariableDataChar(int id, int curve);
    // Value i as double (components of complex values interleaved); 0 when not available.
    double getVariableDataDouble(int id, int curve, int i);
    // Value i as text (six significant digits, enumeration names); kept until the next text.
    const char* getVariableDataAsString(int id, int curve, int i);
    // String value i of a string curve; null otherwise.
    const char* getVariableDataString(int id, int curve, int i);
    // Loaded or else recorded value count; nothing is loaded.
    int getNumberOfCurveYValues(int id, int curve);
    int getVariableDataVectorSize(int id, int curve);
    int getVariableDataType(int id, int curve);
    // Five-value unit code (convertUnitType) and unit text.
    int getVariableUnit(int id, int curve);
    const char* getVariableUnitAsString(int id, int curve);
    // The curve's own double x values (types 30, 32, 36, 72, 73), null otherwise.
    const double* getVariableXAxisDataDouble(int id, int curve);
    // The single-precision x values of types 29 and 31, null otherwise.
    const float* getVariableXAxisDataFloat(int id, int curve);
    double getVariableXAxisDataDouble(int id, int curve, int i);
    int getVariableXAxisDataType(int id, int curve);
    int getVariableXAxisUnit(int id, int curve);
    const char* getVariableXAxisUnitAsString(int id, int curve);

    // ---- the section's first sweep variable --------------------------------------------------
    const std::int8_t* getSweepVariableDataInt8(int id);
    const std::uint8_t* getSweepVariableDataUint8(int id);
    const std::int16_t* getSweepVariableDataInt16(int id);
    const std::uint16_t* getSweepVariableDataUint16(int id);
    const std::int32_t* getSweepVariableDataInt32(int id);
    const std::uint32_t* getSweepVariableDataUint32(int id);
    const std::int64_t* getSweepVariableDataInt64(int id);
    const std::uint64_t* getSweepVariableDataUint64(int id);
    const float* getSweepVariableDataFloat(int id);
    const double* getSweepVariableDataDouble(int id);
    double getSweepVariableDataDouble(int id, int i);
    const char* getSweepVariableDataString(int id, int i);
    int getNbOfSweepValuesInCurves(int id);
    int getSweepVariableDataType(int id);
    int getSweepVariableUnit(int id);
    const char* getSweepVariableUnitAsString(int id);

    // ---- evaluation and whole-curve arrays (variable index) -------------------------------
    // The curve's value at x (an x record of type 10): 0 with the value record filled;
    // 9 bad records, 8 no section, a sweep variable, an index past the curves or no value
    // at x; 1 a digital curve without a value there.
    int evaluateCurveValue(int id, int variable, const _qv_wp_value_type* x,
                           _qv_wp_value_type* value);
    // The values without copying, their interface data type and their size in bytes; null
    // (type and size 0) for other types and derived curves.
    const double* curveValueGetCurveDataDouble(int id, int variable, int* type, std::int64_t* size);
    const float* curveValueGetCurveDataFloat(int id, int variable, int* type, std::int64_t* size);
    // x and y arrays of a curve over a single sweep variable or of its own x; 0 ok, 1
    // failure (outs 0 and null).
    int curveValueGetCurveXYDataDouble(int id, int variable, int* xType, std::int64_t* xSize,
                                       const double** x, int* yType, std::int64_t* ySize,
                                       const double** y);
    int curveValueGetCurveXYDataFloat(int id, int variable, int* xType, std::int64_t* xSize,
                                      const float** x, int* yType, std::int64_t* ySize,
                                      const float** y);

    // ---- value iterators ----------------------------------------------------------------------
    // Handles are opaque values of a 64-bit counter, never addresses: a handle released
    // twice can never name a newer iterator. Defining raises the lock counts of the
    // variables read (the curve, its source, the section's sweep variables), releasing
    // lowers them again; a failed define changes none.
    void* curveValueIteratorDefine(int id, int variable);
    int curveValueIteratorGoToBeginning(void* handle);
    int curveValueIteratorGoToEnd(void* handle);
    int curveValueIteratorGoToPosition(void* handle, int position);
    // 0; 1 for a handle of no iterator in the list. Released iterators stay in the list
    // (a second release answers 0) until more than 10 releases were counted.
    int curveValueIteratorRelease(void* handle);
    int curveValueIteratorReadNext(void* handle, int* position, _qv_wp_value_type* x,
                                   _qv_wp_value_type* y);
    int curveValueIteratorWriteNext(void* handle, int* position, const _qv_wp_value_type* x,
                                    const _qv_wp_value_type* y);
    // The next value as doubles: 0; 8 at the end; 1 with a message for a bad handle or a
    // value that is no number.
    int curveValueIteratorReadNextDouble(void* handle, double* x, double* y);
    // Destroys the released iterators once more than 10 releases were counted.
    void cleanUpReleasedIterators();
    std::size_t getNumberOfIterators() const { return mIterators.size(); }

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
    // Typed value access: the curve, its values loaded (a derived curve computed from its
    // source when computeDerived); null when missing.
    cCurvePlotVariable* findCurveWithValues(int id, int curve, bool computeDerived,
                                            cCurvePlotDataSection*& section);
    // The first sweep variable with its values loaded; null without one.
    cCurvePlotSweepVariable* findSweepWithValues(int id, cCurvePlotDataSection*& section);
    // The live iterator of a handle; null for a released or unknown one.
    qvWaveformParserInterface::cCurveValueIterator* findLiveIterator(void* handle);
    // Lowers the locks an iterator holds (and releases the values with option 87).
    void lowerIteratorLocks(qvWaveformParserInterface::cCurveValueIterator& iterator);
    void lowerIteratorLock(cCurvePlotVariable& variable);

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
    // Value iterators in order of definition (live and released ones), by handle.
    std::list<qvWaveformParserInterface::cCurveValueIterator> mIterators;
    std::map<std::uint64_t, std::list<qvWaveformParserInterface::cCurveValueIterator>::iterator>
        mIteratorHandles;
    std::uint64_t mLastIteratorHandle = 0;
    std::uint32_t mIteratorReleaseCount = 0;
    std::string mSecondResultText;
    std::string mEmptyText;
};

}  // namespace qv3
