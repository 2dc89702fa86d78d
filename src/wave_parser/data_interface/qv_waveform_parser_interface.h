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
#include "wave_parser/data_interface/qv_waveform_calculator_interface.h"
#include "wave_parser/data_interface/qv_waveform_parser_iterator.h"
#include "wave_parser/plugins/curve_plot_parser_options.h"
#include "wave_parser/writers/curve_file_exporter_common_options.h"

namespace qv3
{

class cCurvePlotDataFile;
class cCurvePlotDataSection;
class cCurvePlotDataCurveHierarchy;
class cCurvePlotDataType;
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
    // Entry index of the section's property records into record (texts kept in texts);
    // record unchanged without section. True when filled.
    bool getSectionProperty(int index, _qv_wp_prop_type* record,
                            std::list<std::string>& texts) const;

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
    // The whole-curve array of either precision (curveValueGetCurveDataDouble and Float).
    const void* curveValueGetCurveData(int id, int variable, int* type, std::int64_t* size,
                                       bool single);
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


    // ---- properties (qv_waveform_parser_interface_properties.cpp) -------------------------
    // Records by position (get), by the code in the record's id (find) or all at once
    // (list). Every get, find and list empties the string list first, so the texts of
    // earlier records are gone; a list resets the property array it hands out. Lists end
    // at the first empty record. Global list: 0 export file name, 1 number of types, 2
    // release date (yymmdd), 3 release text, 4 to 8 reserved, then the plug-in exporters'
    // names and the enumeration levels of the reader options (ascending by name).
    int getProperty(int index, _qv_wp_prop_type* record);
    int findProperty(_qv_wp_prop_type* record);
    int getProperties(const _qv_wp_prop_type** records, int* count);
    // Section (identifier) records: 0 filled; 8 past the list; 1 no section or no record.
    int getSectionProperty(int id, int index, _qv_wp_prop_type* record);
    int findSectionProperty(int id, _qv_wp_prop_type* record);
    int getSectionProperties(int id, const _qv_wp_prop_type** records, int* count);
    // By property name: the low 32 bits of an integer property (-1 otherwise), the text
    // of a text property (empty otherwise); a property of another type is reported.
    int findSectionIntegerProperty(int id, const char* name);
    const char* findSectionStringProperty(int id, const char* name);
    // Plain values of entry n of the section's own property list (short record kept in
    // the interface): 0, empty texts or null for no section or entry.
    int getNumberOfSectionProperties(int id);
    const char* getSectionPropertyName(int id, int n);
    const qv_waveform_parser_property_type* getSectionProperty(int id, int n);
    int getSectionPropertyDataType(int id, int n);
    double getSectionPropertyValueAsDouble(int id, int n);
    const char* getSectionPropertyValueAsString(int id, int n);
    // Curve records by variable index (sweep variables, then curves). Codes 46 and 54 to
    // 59 are answered by the interface (data type, x and y extremes; extremes load the
    // values when not yet known).
    int getCurveProperty(int id, int variable, int index, _qv_wp_prop_type* record);
    int findCurveProperty(int id, int variable, _qv_wp_prop_type* record);
    int findCurvePropertyImpl(cCurvePlotDataSection* section, int variable,
                              _qv_wp_prop_type* record, std::list<std::string>& texts);
    int getCurveProperties(int id, int variable, const _qv_wp_prop_type** records, int* count);
    // One record per variable index (cleared where the property is missing) when at least
    // one variable has the property, else a null array and count 0; the string list is
    // emptied once, so every name stays readable.
    int findAllCurveProperties(int id, const _qv_wp_prop_type* wanted,
                               const _qv_wp_prop_type** records, int* count);
    int findCurveIntegerProperty(int id, int variable, const char* name);
    const char* findCurveStringProperty(int id, int variable, const char* name);
    // Plain values by curve index (the curves alone): enumeration values, "Type Name",
    // then the curve's own properties.
    int getNumberOfCurveProperties(int id, int curve);
    const char* getCurvePropertyName(int id, int curve, int n);
    const qv_waveform_parser_property_type* getCurveProperty(int id, int curve, int n);
    int getCurvePropertyDataType(int id, int curve, int n);
    double getCurvePropertyValueAsDouble(int id, int curve, int n);
    const char* getCurvePropertyValueAsString(int id, int curve, int n);
    // Instance records (code 76 as a variable index).
    int getInstanceProperty(int id, int instance, int index, _qv_wp_prop_type* record);
    // The same without emptying the string list.
    int getInstancePropertyImp(int id, int instance, int index, _qv_wp_prop_type* record);
    int findInstanceProperty(int id, int instance, _qv_wp_prop_type* record);
    int getInstanceProperties(int id, int instance, const _qv_wp_prop_type** records, int* count);
    // Data types by type index, and the fields of struct types.
    int getTypeProperty(int type, int index, _qv_wp_prop_type* record);
    int findTypeProperty(int type, _qv_wp_prop_type* record);
    int getTypeProperties(int type, const _qv_wp_prop_type** records, int* count);
    int getSubTypeIndex(int type, int field);
    int getSubTypeIndices(int type, const int** indices, int* count);
    int getSubTypeNames(int type, const char*** names, int* count);
    int findTypeFieldPosition(int type, const char* name);

    // ---- user-defined sections and curves (qv_waveform_parser_interface_user_data.cpp) ----
    // Only sections made here (file kind 46) take curves, properties and points; others
    // are refused with "The section has not been defined using \"add_section\".".
    // The new section's identifier; a null or empty name gives "section_<id>".
    int addSection(const char* name = nullptr);
    // The new curve's index ("curve_<n>", x "x" double, y "y" parameterized double), -1.
    int addCurve(int id);
    // A named curve with units: 0; 8 no section; 1 refused or bad arguments.
    int addCurve(int id, const char* name, int complex, const char* xUnit, const char* yUnit);
    // n pairs (x, y), or triples (x, re, im) for complex curves: 0; 8 no curve; 1 for a
    // negative n or when fewer points were stored than given.
    int addPointsToCurve(int id, int curve, int n, const double* values);
    int addCurveProperty(int id, int curve, const _qv_wp_prop_type* record);
    int addSectionProperty(int id, const _qv_wp_prop_type* record);
    int clearCurves(int id);
    int clearCurveValues(int id, int curve);
    int clearCurveProperties(int id, int curve);
    int clearSectionProperties(int id);

    // ---- files (qv_waveform_parser_interface_files.cpp) ----------------------------------
    // Reads (or rereads) a file with a copy of the reader options; the reader's code.
    returnCode readFile(const std::string& path);
    returnCode reloadFile(const std::string& path);
    // The interface code of a read: 0 for ok, partly ok and partly parsed, 14 interrupted,
    // else 1.
    static int convertReadResult(returnCode code);
    // Empties the identifier table when the container's sections changed.
    void checkForSectionChanges();
    // 0 when the section was removed (its file record with its last section; everything
    // with the container's last section), else 1.
    int releaseSection(int id, bool report);
    void releaseIteratorsForSection(const cCurvePlotDataSection* section);
    // Empties the container (plug-ins stay), every iterator and cache and the calculator.
    int releaseAllFileData();
    // Destroys the interface's iterators, dropping only their own locks, and frees the
    // values nobody holds any longer (reloadable ones only).
    int releaseAllCurvesAndIterators();
    void collectIteratorGarbage();
    void releaseTmpSpeedupData();
    int calcReleaseCalculator();
    // Runs an expression test script with its results in a new section "calc" (kind 51):
    // 0 passed, 1 otherwise.
    int expressionTestOnFile(const char* path);

    // ---- export (qv_waveform_parser_interface_export.cpp) ----------------------------------
    // The format from the extension ("csv", "*.pwf", ".mat", a plug-in exporter's name;
    // null: the file name's): 0 written; 1 no section or the export failed; 7 no curves;
    // 9 bad arguments or no format. A failed export leaves an existing file as it was.
    int exportSectionFromExtension(int id, const char* fileName, const char* extension);
    int exportSectionAsCSV(int id, const char* fileName, const char* separator, int precision,
                           int unixLineEnds, int curves, int maxRows);
    int exportSectionAsHtml(int id, const char* fileName, int precision, int unixLineEnds);
    int exportSectionAsPwf(int id, const char* fileName);
    int exportSectionAsTdms(int id, const char* fileName);
    // 9 for a null time scale or one that does not parse ("", "auto", "<number><unit>").
    int exportSectionAsVcd(int id, const char* fileName, const char* timeScale, int precision);
    int exportSectionAsSpicePwl(int id, const char* fileName, int precision, int unixLineEnds);
    int exportAllSectionsAsPwf(const char* fileName);

    // ---- spectrum entries (qv_waveform_parser_interface_spectrum.cpp) ---------------------
    // The result is appended to the user-defined result section: 0; 1 no source section, a
    // negative index or a failure (the result section keeps its former curves); 8 a curve
    // index past the curves ("The curve index is invalid.") or no result section.
    int FFTComputeFFT(int id, int curve, int resultId);
    int FFTComputeConvolution(unsigned id1, unsigned curve1, unsigned id2, unsigned curve2,
                              unsigned resultId);
    int FFTComputeCrossCorrelation(unsigned id1, unsigned curve1, unsigned id2, unsigned curve2,
                                   unsigned resultId);
    int FFTComputeAutoCorrelation(int id, int curve, int resultId);

    // ---- calculator (qv_waveform_parser_interface_calculator.cpp) ---------------------------
    // The calculator's result section: the user-defined section id, else the calculator's
    // own section "Calculator" (made once, kind 46, analysis type post process).
    void initCalculator(int id);
    // The calculator's source curve: curve index (sweep variables counted) of section id; false
    // for a missing section or a sweep variable.
    bool findCalculatorSource(int id, int index, cPostProcessCurveDescription& source);
    // Curve indices count the sweep variables first. On success resultId and resultIndex
    // name the reduced curve. 0 done, 1 otherwise.
    int calcReduceCurve(int id, int index, double tolerance, int& resultId, int& resultIndex);
    int calcGetReducedCurveData(int id, int index, double tolerance, int* xType,
                                std::int64_t* xSize, const double** x, int* yType,
                                std::int64_t* ySize, const double** y);
    cQvWaveformCalculatorInterface& getCalculator() { return mCalculator; }

    // ---- options kept between calls --------------------------------------------------------
    cCurveFileExporterCommonOptions mExporterOptions;
    cFFTAnalysisOptions mFFTOptions;
    cFFTAnalysisOptions mConvolutionOptions;
    cCurvePlotParserOptions mParserOptions;
    bool mFlagReleaseCurveAfterIteratorRelease = false;
    // Microseconds a PWF export pauses after each property or section, after each block.
    std::uint32_t mPWFSectionPause = 0;
    std::uint32_t mPWFValuePause = 0;
    cQvWaveformCalculatorInterface mCalculator;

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
    // Properties: entry n of a level's list into a cleared record; false past the list.
    bool fillGlobalProperty(int index, _qv_wp_prop_type& record);
    bool fillInstanceProperty(cCurvePlotDataSection& section,
                              const cCurvePlotDataCurveHierarchy& node, int index,
                              _qv_wp_prop_type& record);
    // The search by code over a level's entries (filler(n, record) true while entries
    // remain); the global search steps over the reserved indices.
    template <class Filler>
    int findPropertyByCode(_qv_wp_prop_type* record, bool global, Filler filler);
    // A list of a level's entries into the property array.
    template <class Filler>
    int listProperties(const _qv_wp_prop_type** records, int* count, bool global, Filler filler);
    // The get, find-by-code and list calls of an owner of properties (a section, a type):
    // lookup gives the owner (null: an error), filler fills entry n of its list.
    template <class Lookup, class Filler>
    int readOwnerProperty(_qv_wp_prop_type* record, Lookup lookup, Filler filler);
    template <class Lookup, class Filler>
    int findOwnerProperty(_qv_wp_prop_type* record, Lookup lookup, Filler filler);
    template <class Lookup, class Filler>
    int listOwnerProperties(const _qv_wp_prop_type** records, int* count, Lookup lookup,
                            Filler filler);
    // The data type of a type index, null for a bad one.
    const cCurvePlotDataType* typeFromIndex(int type) const;
    // Entry n of the section's own list and of a curve's plain list into mPropertyScratch.
    bool readSectionPropertyEntry(int id, int n);
    bool readCurvePropertyEntry(int id, int curve, int n);
    int integerPropertyValue(int found, const _qv_wp_prop_type& record);
    const char* stringPropertyValue(int found, const _qv_wp_prop_type& record);
    // A curve of a user-defined section (reported), null for others or a bad index.
    cCurvePlotVariable* getCustomerCurve(int id, int curve, cCurvePlotDataSection*& section);
    // Export: the curves of the section (all, or the first n) into the options.
    void setExportCurves(cCurvePlotDataSection& section, int n);
    // The start of a per-format section export: the section of id (null when the file name or
    // the section is missing), with the format and file name set and no interpolation.
    cCurvePlotDataSection*
    beginSectionExport(int id, const char* fileName,
                       curveFileExporterCommon::export_file_format_type type);
    int runExport(bool all);
    // Spectrum: the common checks; the source and result sections.
    int checkSpectrumSource(int id, int curve, cCurvePlotDataSection*& section);
    int checkSpectrumResult(int resultId, cCurvePlotDataSection*& result);
    int runConvolution(unsigned id1, unsigned curve1, unsigned id2, unsigned curve2,
                       unsigned resultId, bool conjugate, bool autoCorrelation);
    void destroyAllIterators();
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
    // Entry of the plain property accessors.
    cProperty mPropertyScratch;
    std::string mPropertyValueText;
    _qv_wp_prop_type mPropertyScratchRecord{};
};

}  // namespace qv3
