// cCurvePlotDataFile: the container of all open waveform data: the shared data types,
// the sections in display order and one record per data file; adding, naming, finding
// and closing sections and files, and the registry of data types.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/threads/qv_mutex.h"
#include "wave_parser/writers/curve_file_exporter.h"
#include "wave_parser/curves/types/curve_plot_data_codes.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/plugins/curve_plot_parser_plugin.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace qv3
{

class cPostProcessCurveDescription;
class cQvLogger;
class cCurvePlotVariable;
class cWaveformExpression;
class cWaveformExpressionEvaluator;

namespace curvePlotDataFile
{

// The grouping of sections by name, analysis type, alter index and run index that the
// unique-name attribution uses; it lives for one attribution. Sections are not owned.
class cSections
{
public:
    std::vector<cCurvePlotDataSection*> mSections;  // in insertion order
};

class cStepIndices
{
public:
    std::map<std::uint32_t, cSections> mStepIndices;
};

class cAlterIndices
{
public:
    std::map<std::uint32_t, cStepIndices> mAlterIndices;
};

class cAnalysisTypes
{
public:
    std::map<std::uint32_t, cAlterIndices> mAnalysisTypes;
};

class cSectionNames
{
public:
    // Files the section under its name, analysis type, alter index and run index.
    void i(cCurvePlotDataSection* section);

    std::map<std::string, cAnalysisTypes> mSectionNames;  // names ordered byte by byte
};

}  // namespace curvePlotDataFile

// Owns its types, sections and file records; everything else refers to them by plain
// pointers. Types, sections and records are held in lists, so pointers to them stay
// valid while others are added or removed: a type until clear(), a section or record
// until it is removed itself.
//
// Not safe for concurrent use, and no operation takes mMutex: callers that may run at
// the same time hold it around whole sequences (the viewer's worker thread for a whole
// parse, reload or clipboard job; the data function interface for each call).
//
// Adding a section after others (addDataSection by name, insertDataSection) first tells
// the streaming exporter that the last section is complete.
class cCurvePlotDataFile
{
public:
    using analysisType = curvePlotDataSection::analysisType;
    using data_type = curvePlotProperties::data_type;
    using dataUnit = curvePlotDataType::dataUnit;
    using db_type = fileDbSupport::db_type;

    cCurvePlotDataFile();
    ~cCurvePlotDataFile();
    cCurvePlotDataFile(const cCurvePlotDataFile&) = delete;
    cCurvePlotDataFile& operator=(const cCurvePlotDataFile&) = delete;

    // Destroys every section and type and closes and destroys every file record; section
    // ids start again at 100.
    void clear();

    // ---- sections (each new one gets the next id) -----------------------------------------
    // A section without a name for that file record, at the end.
    cCurvePlotDataSection* addDataSection(cFileDbSupport& file);
    // At the end, for the record of path (found or created without a kind check).
    cCurvePlotDataSection* addDataSection(const std::string& name, const std::string& path);
    // The same with the kind check: throws cLoggedException when path is open with
    // another kind (nothing is created then).
    cCurvePlotDataSection* addDataSection(const std::string& name, const std::string& path,
                                          db_type kind);
    // Right after section after; first when after is null, last when after is not held.
    cCurvePlotDataSection* insertDataSection(const cCurvePlotDataSection* after,
                                             const std::string& name, const std::string& path,
                                             db_type kind);
    // Before the first section whose file kind is not 51, so that result sections stay
    // together at the front (at the end when there is none).
    cCurvePlotDataSection* insertNewToolBoxSection(const std::string& name, const std::string& path,
                                                   db_type kind);
    // True when the section was held (and is destroyed now).
    bool removeDataSection(const cCurvePlotDataSection* section);
    bool removeDataSection(const std::string& name);
    // In vector order; stops at the first section not held (false). True for all or none.
    bool removeDataSections(const std::vector<cCurvePlotDataSection*>& sections);
    // Empties and destroys the last section; nothing without sections.
    void removeLastDataSection();
    // While more than n sections are held.
    void removeLastDataSection(unsigned n);
    unsigned getNumberOfDataSections() const { return mNbOfDataSections; }
    // Sections whose file kind is 50 or 51.
    unsigned getNumberOfToolBoxSections() const;
    // The sections of file in order: unmarked ones always, marked ones (counted in
    // nbMarked) only with includeMarked. sections is emptied first.
    void getListOfAssociatedSections(const cFileDbSupport* file,
                                     std::vector<cCurvePlotDataSection*>& sections,
                                     bool includeMarked, unsigned& nbMarked) const;

    // ---- marks and closing ---------------------------------------------------------------
    // all: every section and record. Otherwise sections without file or of a file the
    // user may close, and the records the user may close.
    void markAllSectionsAndFiles(bool all);
    // Clears the mark of every record the user may not close.
    void unmarkUnclosableFilesAndSections();
    // Marked results sections (kind 51) that are held stay: their marks are cleared.
    void vetoClosingOnToolBoxSectionsStillInUse();
    // Destroys marked sections and records, except that tool-box sections stay: kind 50
    // ones are emptied when marked, kind 51 ones stay while held; tool-box records stay.
    void closeMarkedFilesAndSectionsExceptToolBox();
    // Destroys every marked section, then every marked record.
    void closeMarkedFilesAndSections();
    // Destroys everything but the tool-box sections (kind 50 ones emptied, kind 51 ones
    // kept while held) and the tool-box records.
    void clearExceptToolBox();
    // Marked records whose kind is neither 50 nor 51.
    unsigned getNbOfFilesExceptToolBox() const;
    // Closes the open handles of the records (all, or all but PWF and plug-in files).
    void closeDbFiles(bool all);

    // ---- loops over all sections ------------------------------------------------------------
    void collectGarbage();
    // Frees the values of every item that its file can give again, even while held.
    void forceReleaseOfAllCurves();
    void decolorizeAllCurves();
    void setFlagReloaded(bool reloaded);
    // Builds the hierarchies of the sections from first on; of the last section only; of
    // the given sections. The last two return the last section's answer, or
    // createInstancesForExpandedCurves when there was none.
    void createCurveHierarchy(unsigned first, unsigned minimumInstanceSize,
                              bool createInstancesForExpandedCurves);
    bool createCurveHierarchy(unsigned minimumInstanceSize, bool createInstancesForExpandedCurves);
    bool createCurveHierarchy(const std::vector<cCurvePlotDataSection*>& sections,
                              unsigned minimumInstanceSize, bool createInstancesForExpandedCurves);

    // ---- data types: one stored copy of each distinct type ----------------------------------
    // Each returns the stored type equal to the one its arguments describe, storing it
    // first when there is none. Stored types never move or go until clear().
    cCurvePlotDataType* addType(const std::string& name, data_type code, dataUnit unit);
    cCurvePlotDataType* addType(const std::string& name, data_type code, dataUnit unit,
                                unsigned vectorWidth);
    // The unit from unitText when it names one, else from name; an unknown unit text
    // becomes the type's own unit text.
    cCurvePlotDataType* addType(const std::string& name, data_type code,
                                const std::string& unitText, unsigned vectorWidth);
    cCurvePlotDataType* addType(const std::string& name, data_type code,
                                const std::string& unitText);
    // Code 19, 20, 17 or 18 after the two flags.
    cCurvePlotDataType* addType(const std::string& name, bool complex, bool singlePrecision,
                                dataUnit unit);
    cCurvePlotDataType* addType(const std::string& name, bool complex, bool singlePrecision,
                                const std::string& unitText);
    // A struct type of these member types (same pointers, same order).
    cCurvePlotDataType* addType(const std::string& name, data_type code, dataUnit unit,
                                const std::vector<cCurvePlotDataType*>& members);
    // An enumerated type: a stored one of this name, code and unit is used when its
    // values begin with these.
    cCurvePlotDataType* addType(const std::string& name, data_type code, dataUnit unit,
                                const std::vector<std::string>& values);
    // An enumerated type: a stored one of this name, code and unit is used, and extended
    // when needed, when it can take these values.
    cCurvePlotDataType* addType(const std::string& name, data_type code, dataUnit unit,
                                const std::set<std::string>& values);
    // The unnamed double type in seconds.
    cCurvePlotDataType* addType();
    // A struct member type with its field name and description.
    cCurvePlotDataType* addStructMemberType(const std::string& fieldName,
                                            const std::string& typeName, data_type code,
                                            dataUnit unit, const std::string& description);
    // The complex and the real counterpart of type.
    cCurvePlotDataType* addComplexType(const cCurvePlotDataType& type);
    cCurvePlotDataType* addRealType(const cCurvePlotDataType& type);
    // Null when index is not below the number of types.
    cCurvePlotDataType* getTypeFromTypeIndex(unsigned index) const;
    // The curve becomes a parameterized curve (code 32 when complex and not forceReal,
    // else 30) over a double x type.
    void initWithCorrespondingParameterizedTypes(cCurvePlotVariable& curve,
                                                 const std::string& xName, dataUnit xUnit,
                                                 const std::string& yName, dataUnit yUnit,
                                                 bool complex, bool forceReal);
    // The same with the algebraic codes 49 (complex) or 48.
    void initWithCorrespondingAlgebraicTypes(cCurvePlotVariable& curve, const std::string& xName,
                                             dataUnit xUnit, const std::string& yName,
                                             dataUnit yUnit, bool complex);
    // The same with names, units and complexity from the types of reference (its y type
    // and its x-axis type; an empty name, no unit and real values for a missing one).
    // forceReal makes the values real; forceComplex makes them complex unless forceReal
    // (parameterized form) or whatever forceReal says (algebraic form).
    void initWithCorrespondingParameterizedTypes(cCurvePlotVariable& curve,
                                                 const cPostProcessCurveDescription& reference,
                                                 bool forceReal, bool forceComplex);
    void initWithCorrespondingAlgebraicTypes(cCurvePlotVariable& curve,
                                             const cPostProcessCurveDescription& reference,
                                             bool forceReal, bool forceComplex);

    // ---- file records -------------------------------------------------------------------------
    // The record of path, created when there is none (kind 0, no kind check); with a kind
    // the record found must have it, else cLoggedException is thrown and nothing created.
    cFileDbSupport& findDbSupport(const std::string& path);
    cFileDbSupport& findDbSupport(const std::string& path, db_type kind);
    // The record whose path equals path (and of that kind); cLoggedException when none.
    const cFileDbSupport& findDbSupport(const std::string& path) const;
    const cFileDbSupport& findDbSupport(const std::string& path, db_type kind) const;
    // Null when none.
    cFileDbSupport* findDbSupportPtr(const std::string& path);
    const cFileDbSupport* findDbSupportPtr(const std::string& path) const;
    // cLoggedException when index is not below the number of records.
    cFileDbSupport& dbFile(unsigned index);
    const cFileDbSupport& dbFile(unsigned index) const;
    unsigned getNumberOfDbSupports() const { return static_cast<unsigned>(mDbSupports.size()); }
    // The record of the normalised path; false with index = number of records when none.
    bool getDbSupportIndexFromName(const std::string& name, unsigned& index) const;
    bool getDbSupportIndexFromName(const std::string& name, db_type kind, unsigned& index) const;
    // Destroys the first record of path unless a section still refers to it.
    void removeDbSupport(const std::string& path);
    // Find or create: a new record gets 1 + the highest file index among the records of
    // the same file name, which makes its unique short name.
    cFileDbSupport& findDbSupportImpl(const std::string& path, db_type kind, bool checkKind);

    // ---- section names and lookup ---------------------------------------------------------------
    // Sets the name switches and numbers of the sections so that their complete names
    // differ; the first nbAlreadyNamed keep theirs unless a new one conflicts.
    void attributeUniqueNamesToDataSections(const std::vector<cCurvePlotDataSection*>& sections,
                                            unsigned nbAlreadyNamed);
    // For the sections from index first on that are not unique by construction.
    void attributeUniqueNamesToNewDataSections(unsigned first);
    // The differentiator of a renamed section among the unmarked sections of its file.
    void makeDataSectionNameUnique(cCurvePlotDataSection* section);
    // False when a unique short file name or a complete section name occurs twice; each
    // repetition is reported at level 7.
    bool checkUniqueSectionNames(cQvLogger& logger) const;
    cCurvePlotDataSection* getDataSectionFromIndex(unsigned index);
    const cCurvePlotDataSection* getDataSectionFromIndex(unsigned index) const;
    // The held section of that id; null when none.
    cCurvePlotDataSection* findSectionFromId(std::uint32_t id);
    // Complete name, file name, unique short file name, then name (exact); null when none.
    cCurvePlotDataSection* getDataSectionPtrFromName(const std::string& name);
    cCurvePlotDataSection* getDataSectionFromName(const std::string& name);
    // File name, unique short file name, name, then complete name, of a section of that
    // analysis type (35: any); false with index = number of sections when none.
    bool getDataSectionIndexFromName(const std::string& name, analysisType type,
                                     unsigned& index) const;
    bool getDataSectionIndexFromName(const std::string& name, unsigned& index) const;
    bool getDataSectionIndexFromCompleteName(const std::string& completeName,
                                             unsigned& index) const;
    // The sections name designates: the first section whose complete name, file name,
    // unique short file name or name (in that order) equals it, else with usePatterns
    // every section whose key matches it as a pattern, in the first key that matches
    // any. With filePath, nothing unless that file is open, and the name's part before
    // " - " is replaced by that file's unique short name first.
    void getAllDataSectionFromName(const std::string& name, const std::string& filePath,
                                   bool usePatterns, std::vector<cCurvePlotDataSection*>& sections);

    // ---- search by expression (expressions/curves/curve_search.cpp) -------------------------
    // One (mSectionId, variable index) pair for every sweep variable or curve for which the
    // expression gives a non-zero integer, over one section or (null) all in order; the
    // index counts the sweep variables first, then the curves. The expression may use the
    // names of defineEvalUserExpressions; texts compare with wildcards (prop_variable_name
    // == "v(*"). An unparsable text logs "Failed to parse search expression." and gives no
    // pairs. One parse and one evaluator serve the whole search.
    void findMatchingCurves(const cQvLogger& logger, cCurvePlotDataSection* section,
                            const std::string& searchExpression,
                            std::vector<std::pair<unsigned, unsigned>>& pairs) const;
    // The search in one section with a prepared evaluator; appends to pairs. The parsed
    // expression is copied for each variable, never changed.
    void findMatchingCurvesImpl(const cCurvePlotDataSection& section,
                                cWaveformExpressionEvaluator& evaluator,
                                const cWaveformExpression& expression,
                                std::vector<std::pair<unsigned, unsigned>>& pairs) const;
    // prop_variable_name, prop_section_name and prop_section_identifier, and with a data
    // type prop_variable_y_axis_unit and prop_variable_y_axis_type_index (removed for a
    // variable without one), for one variable.
    void defineEvalUserExpressions(cWaveformExpressionEvaluator& evaluator,
                                   const cCurvePlotVariable& variable,
                                   const cCurvePlotDataSection& section) const;

    // ---- files --------------------------------------------------------------------------------
    // Whether two text files hold the same lines; runs of line breaks (CR, LF) count as
    // one separator, also at the start. False when either cannot be opened.
    bool compareTwoFilesExact(const std::string& path1, const std::string& path2) const;
    // A section's file name or a record's path equals path.
    bool checkIfFileHasAlreadyBeenOpened(const std::string& path) const;

    // ---- data plug-ins (curve_plot_data_file_plugins.cpp) -----------------------------------
    // Registration replaces an earlier one of the same table context or library path; a
    // failed one leaves the list as it was. Removing a plug-in first detaches the file
    // records that point to it. The logger is bound to the plug-in and must outlive it.
    //
    // From a table its provider filled (copied; word 0 must be 1). False without a message
    // when the table is refused.
    bool registerPlugin(cQvLogger& logger, const _qv_wp_plugin_functions_type* table);
    // Loads the library (an absolute path, or the file name of a relative one in the working
    // directory, then in the program's folder) and initialises it; failures are logged.
    bool registerPlugin(cQvLogger& logger, const std::string& libraryPath);
    // Every "qv_plugin_*.so" (or "libqv_plugin_*.so", extension in any case) of the folder
    // (the program's folder when empty, relative to the working directory when relative);
    // the number registered, 0 with an error message when none was.
    unsigned registerAvailablePlugins(cQvLogger& logger, const std::string& folder);
    // Every plug-in of that table context / library path; true when one was removed.
    bool unregisterPlugin(cQvLogger& logger, const _qv_wp_plugin_functions_type* table);
    bool unregisterPlugin(cQvLogger& logger, const std::string& libraryPath);
    void unregisterAllPlugins(cQvLogger& logger);
    // Every plug-in bound to that logger (for an owner of the logger that goes first).
    void unregisterPluginsReportingTo(const cQvLogger& logger);
    // No file record points to plugin any more; it stays registered.
    void removePtrToPlugin(const cCurvePlotParserPlugin* plugin);
    unsigned getNbLoadedPlugins() const { return static_cast<unsigned>(mPlugins.size()); }
    // The first plug-in in registration order offering that exporter; null when none.
    cCurvePlotParserPlugin* findExporterPlugin(const std::string& exporterName,
                                               bool& complexSupported);
    // Exporters of all plug-ins numbered from 0 in registration order; "" past the last.
    std::string getPluginExporterName(unsigned index) const;

    // ---- members --------------------------------------------------------------------------------
    // Streaming writers that export sections while a file is read; destroyed last.
    cCurveFileExporter mExporter;
    cQvMutex mMutex;
    std::list<cCurvePlotDataType> mDataTypes;
    // Element i is the type of type index i.
    std::vector<cCurvePlotDataType*> mDataTypeTable;
    std::list<cCurvePlotDataSection> mDataSections;
    std::list<cFileDbSupport> mDbSupports;
    // In registration order; never copied or moved once appended.
    std::list<cCurvePlotParserPlugin> mPlugins;
    // Low 32 bits: the next section id; never goes back until clear().
    std::uint64_t mSectionIdCounter = 100;
    std::uint32_t mNbOfDataSections = 0;

    // Raised by clear() and by every section added or removed: whoever keeps what it
    // learnt about the sections (the data function interface) compares it to see that
    // the list changed, also when as many sections came as went.
    std::uint64_t getSectionGeneration() const { return mSectionGeneration; }

private:
    using cSectionIterator = std::list<cCurvePlotDataSection>::iterator;

    using cPluginIterator = std::list<cCurvePlotParserPlugin>::iterator;
    // Detaches the records of the plug-in and destroys it; the next position.
    cPluginIterator removePlugin(cPluginIterator plugin);
    // The streaming exporter completes the last section (before a new one is added).
    void finishExportOfLastSection();

    // Constructs the section at position with the next id.
    cCurvePlotDataSection* emplaceSection(cSectionIterator position, const std::string& name,
                                          cFileDbSupport* file);
    // Destroys the section; the position after it.
    cSectionIterator eraseSection(cSectionIterator position);
    // The stored type that candidate may stand for (reusable says which), or a stored
    // copy of candidate.
    template <class Reusable>
    cCurvePlotDataType* storeType(const cCurvePlotDataType& candidate, Reusable reusable);
    // Types by (code, unit, own unit text for units 0 and 1): every type that a request
    // may reuse lies in the bucket of its candidate. Values are type indices, ascending.
    using cTypeKey = std::tuple<std::uint32_t, std::uint32_t, std::string>;
    static cTypeKey typeKey(const cCurvePlotDataType& type);
    std::map<cTypeKey, std::vector<std::uint32_t>> mTypeBuckets;
    std::uint64_t mSectionGeneration = 0;
    // Every held section by its id (ids are unique until clear()).
    std::unordered_map<std::uint32_t, cCurvePlotDataSection*> mSectionsById;
};

}  // namespace qv3
