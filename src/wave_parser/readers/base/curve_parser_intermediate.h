// cCurveParserIntermediate: the base of every waveform file reader: sections filled or
// refilled, fill orders, run-parameter sets and the keyword and naming rules readers share.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/file_db_support_codes.h"
#include "wave_parser/readers/base/step_parameters.h"

namespace qv3
{

class cCurvePlotDataFile;
class cCurvePlotDataType;
class cCurvePlotParserOptions;
class cCurvePlotVariable;
class cFileDbSupport;

// A reader object is made for one read and used by one thread; it takes no lock and
// owns none of the objects it points to. Every section it creates is also appended to
// the options' list of sections of the current read.
//
// A reload: the front end marks every section of the file (and, for a reload in place,
// every curve) must-close and passes the sections, which the reader copies into
// mDataSectionsToReload. The reader takes sections off that list in file order and finds
// its curves again by name, clearing the marks of what it refills.
//
// The fill-order operations throw cLoggedException when the section does not fit the
// fill order; the front end's glue turns any exception into a failed read.
class cCurveParserIntermediate
{
public:
    using analysisType = curvePlotDataSection::analysisType;
    using db_type = fileDbSupport::db_type;
    using cParameters = cStepParameters::cParameters;

    cCurveParserIntermediate(cCurvePlotDataFile& file, cCurvePlotParserOptions& options);
    cCurveParserIntermediate(const cCurveParserIntermediate&) = delete;
    cCurveParserIntermediate& operator=(const cCurveParserIntermediate&) = delete;
    ~cCurveParserIntermediate() = default;

    // Empties the run-parameter sets (nothing else).
    void clear();
    // Empties both fill orders; the next curve search starts at 0.
    void clearReloadFillOrder();

    // ---- messages through the options' logger (levels 7, 6, 5, 4, 3, 2, 1) -----------------
    void noclMsg(const std::string& text);
    void debugMsg(const std::string& text);
    void warnMsg(const std::string& text);
    void highWarnMsg(const std::string& text);
    void errorMsg(const std::string& text);
    void fatalErrorMsg(const std::string& text);
    void infoMsg(const std::string& text);

    // ---- sections ----------------------------------------------------------------------------
    // The container's record of mFileName, looked up (and created) on first use.
    cFileDbSupport* dbSupport();
    // A new section at the end for that record, or with that name for that path; it
    // becomes current and is returned.
    cCurvePlotDataSection* createNewDataSection(cFileDbSupport& file);
    cCurvePlotDataSection* createNewDataSection(const std::string& name,
                                                const std::string& fileName);
    // Kind 51 inserts a result ("tool box") section, any other kind adds a data section
    // of that kind. When the path is open with another kind nothing is created and the
    // current section becomes null.
    void createNewDataSection(const std::string& name, const std::string& fileName, db_type kind);
    // Entry i of the reload list becomes current and loses its must-close mark; past the
    // list the current section becomes null. The list is not changed.
    void findExistingDataSection(unsigned i);
    // As findExistingDataSection (false); past the list a new section, marked new on
    // reload, becomes current (true).
    bool findExistingDataSectionOrCreateNewOne(unsigned i, const std::string& name,
                                               const std::string& fileName);
    // Empty reload list: a new section marked new on reload (true). Otherwise the first
    // entry is taken off the list and refilled: must-close mark, run parameters,
    // properties and curve properties cleared (false).
    bool findExistingDataSectionOrCreateNewOne(const std::string& name,
                                               const std::string& fileName);
    // The same, taking the first section of that analysis type (else the first one).
    bool findExistingDataSectionOrCreateNewOne(const std::string& name, const std::string& fileName,
                                               analysisType type);
    // The same for a record; a new section is not marked new on reload.
    bool findExistingDataSectionOrCreateNewOne(cFileDbSupport& file, analysisType type);
    // Nothing when a section is current. During a reload the next section of the list
    // (or a new one) and the record of fileName gets the kind; otherwise a new section
    // of that kind, marked new on reload.
    void createNewDataSectionIfItDoesNotExist(const std::string& name, const std::string& fileName,
                                              db_type kind);
    // The first section of the reload list that has curves decides; true without one.
    bool checkReloadSectionsHaveDoublePrecision() const;

    // ---- variables and fill orders --------------------------------------------------------------
    // Without a reload a new curve of the current section; during one the next curve
    // marked must-close of that name (or a new one), which gets the type and loses its
    // mark, properties and values. Returns the curve's index.
    unsigned findOrCreateClosingNextVariable(const cCurvePlotDataType* type,
                                             const std::string& name);
    // findOrCreateClosingNextVariable, and its index appended to the reload fill order.
    unsigned pushVariableToFillOrder(const cCurvePlotDataType* type, const std::string& name);
    void appendToReloadFillOrder(std::uint32_t index);
    // False (nothing appended) when index equals one of the entries after the first.
    bool pushBackToReloadFillOrder(std::uint32_t index);
    // Inserts value at position and adds 1 to every entry behind it; past the end appends.
    void insertToReloadFillOrder(std::uint32_t value, std::uint32_t position);
    // index equals one of the entries after the first (the first is never compared).
    bool checkIsInReloadFillOrder(std::uint32_t index) const;
    // Plain form: the first n entries index the sweep variables, the others the curves.
    // Throws "waveform data parser : incoherent nb of sweep variables" when the list is not
    // empty and n differs from the section's number of sweep variables. Every listed
    // variable loses its must-close mark, is pre-sized for sizeHint values (when not 0),
    // gets the growth flag and is emptied.
    void createFillOrderFromReloadFillOrder(bool growable, std::uint64_t sizeHint, unsigned n);
    void createFillOrderFromReloadFillOrder(bool growable, std::uint64_t sizeHint);
    // Matrix form: entries index sweep variables followed by curves. With
    // checkSweepVariables, a non-empty list and a section without sweep variables throw
    // "waveform data parser : no sweep variables".
    void createFillOrderFromReloadFillOrderMatrix(bool growable, std::uint64_t sizeHint,
                                                  bool checkSweepVariables);

    // ---- step indices ---------------------------------------------------------------------------
    // Position of the first corresponding set; a new set is appended when none does.
    unsigned getOrCreateStepIndex(const cParameters& parameters);
    unsigned getOrCreateStepIndex(const std::string& name, double value);

    // ---- keywords and names -----------------------------------------------------------------------
    // Exact, case-sensitive keyword lists.
    static bool checkStringDefinesLineStyle(const std::string& text);
    static bool checkStringDefinesLineSymbol(const std::string& text);
    // "red", "green", "blue", or 7 characters beginning with "#".
    static bool checkStringDefinesColour(const std::string& text);
    // re(x) and im(x) (prefix in any case) name the real and imaginary part of curve x;
    // names of at most 4 characters are compared whole in lower case. curveName is set
    // only when true.
    static bool checkNamesDefineRealAndImagPartOfSameCurve(const std::string& realName,
                                                           const std::string& imagName,
                                                           std::string& curveName);

    // ---- members ----------------------------------------------------------------------------------
    std::string mFileName;
    cCurvePlotDataFile& mDataFile;
    cCurvePlotParserOptions& mOptions;
    cFileDbSupport* mDbSupport = nullptr;
    cCurvePlotDataSection* mDataSection = nullptr;
    // During a reload: the sections of the file still available for refilling, in order.
    std::vector<cCurvePlotDataSection*> mDataSectionsToReload;
    // The position of a set is its step index.
    std::vector<cStepParameters> mStepParameterSets;
    bool mFlagReload = false;
    // The read stopped on a user interrupt.
    bool mFlagInterrupted = false;
    // Where the next curve search of findOrCreateClosingNextVariable starts.
    std::uint32_t mNextVariableIndex = 0;
    // Variable indices in the order the file delivers values.
    std::vector<std::uint32_t> mReloadFillOrder;
    // The variables of mReloadFillOrder, resolved; readers append values through it.
    std::vector<cCurvePlotVariable*> mFillOrder;

private:
    // Appends a created section to the options' list and makes it current.
    cCurvePlotDataSection* adopt(cCurvePlotDataSection* section);
    // Takes the entry at position off the reload list and prepares it for refilling.
    void refillFromReloadList(std::size_t position);
    // The variable prepared as the fill orders want it.
    void appendToFillOrder(cCurvePlotVariable& variable, bool growable, std::uint64_t sizeHint);
    cCurvePlotDataSection& currentSection() const;
};

}  // namespace qv3
