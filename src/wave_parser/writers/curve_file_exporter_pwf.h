// cCurveFileExporterPWF: writes the data sections of the curve data container into a PWF
// file through the PWF database: types, sections and curves with their properties,
// derived curves as expressions, values and sweep matrices (curve file writers).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/core/return_code.h"
#include "wave_parser/writers/base/curve_file_exporter_common.h"
#include "wave_parser/curves/types/curve_plot_properties.h"
#include "wave_parser/pwf/database/pwf_qv_data_base.h"

namespace qv3
{

class cCurvePlotDataFile;
class cCurvePlotDataSection;
class cCurvePlotDataType;
class cCurvePlotVariable;
class cCurveFileExporterCommonOptions;

// Type indices belong to the file they were created in: opening an output file forgets
// them, so one writer can write several files one after the other. It
// runs on its caller's thread and takes no lock; the database locks its own operations
// while its live file server runs, and the pauses (options mWaitRecordsUs, mWaitValuesUs)
// keep readers that follow the file from being flooded. Messages of the mappings and
// values go at level 7 through the database's logger (dataBase()).
//
// Output files: a name under which nothing exists is written directly (readers can follow
// it while it grows); an existing file is replaced only at the end, through a temporary
// file beside it that is renamed when the export succeeded. A failed export removes what
// it created and leaves an existing file as it was.
class cCurveFileExporterPWF : public cCurveFileExporterCommon
{
public:
    cCurveFileExporterPWF() = default;
    // Closes an output file still open as closeOutputFile(true) does.
    ~cCurveFileExporterPWF() override;

    // Every data section of the container in order. The database's open output of that
    // name is used and stays open; otherwise the file is opened here (3 when that fails)
    // and closed at the end. 0 when every section was written (also with none), 1 when
    // some were, 3 when none was or the file could not be finished.
    returnCode exportAll(cCurvePlotDataFile& file, cCurveFileExporterCommonOptions& options);
    // One data section: its PWF section with properties, the sweep curves (a failure
    // stops the section), then every curve (one that fails fails only itself), then the
    // section is released. Values are loaded for the time of their curve (messages to the
    // options' logger). True when everything and the release succeeded.
    bool exportSectionImpl(cCurvePlotDataSection& section,
                           cCurveFileExporterCommonOptions& options);
    // The PWF section (no name) with the section's properties; false when the section or
    // a property cannot be added.
    bool createPwfSection(const cCurvePlotDataSection& section,
                          const cCurveFileExporterCommonOptions& options,
                          std::uint64_t& sectionIndex);
    // A PWF section with that name and nothing else.
    bool createPwfSectionImpl(const std::string& name, std::uint64_t& sectionIndex);
    // The PWF type of a curve data type, created once per writer; false (with messages)
    // for a type without PWF data format or when the database refuses it.
    bool createOrFindType(const cCurvePlotDataType* dataType, std::uint64_t& typeIndex,
                          const cCurveFileExporterCommonOptions& options);
    // One curve of the section (its values must be loaded): the curve record, its values
    // (or its expression for a derived curve) and, below the section's curve count, its
    // properties. False when anything of it could not be written.
    bool exportVariable(const cCurvePlotDataSection& section, std::uint64_t sectionIndex,
                        const cCurvePlotVariable& curve,
                        const cCurveFileExporterCommonOptions& options, bool isSweep,
                        unsigned curveIndex);
    // A section property as a PWF property record pointing into property and into this
    // writer (valid until the next conversion).
    void convertProperty(pwf_property_type& record, const curvePlotProperties::cProperty& property);
    // The PWF property code of a property name (lower-cased) among codes 1 to 15; 0 for
    // none.
    static pwf_property_code_type stringToPropertyType(const std::string& name);
    // The PWF data format and unit of a data type with these options; format 0 when the
    // type has none.
    static pwf_data_format_type getPwfDataFormat(const cCurvePlotDataType& dataType,
                                                 const cCurveFileExporterCommonOptions& options);
    static pwf_type_unit_type getPwfUnit(const cCurvePlotDataType& dataType);

    // Pauses of mRecordPauseUs and mValuePauseUs microseconds, when not 0.
    void wait() const;
    void waitValues() const;
    // Forgets the created types.
    void clear() { mTypes.clear(); }

    // The output file: opened for writing under name (directly or through a temporary
    // file beside an existing one), the created types forgotten (their indices belong to
    // the previous file); false when the database cannot open it, nothing left behind. An
    // output still open is closed first as closeOutputFile(true) does.
    bool openOutputFile(const std::string& name);
    // Finishes the output file: with keep, the temporary file replaces the old one;
    // without keep, or when the file cannot be finished, what this output created is
    // removed. True when the file was finished and kept.
    bool closeOutputFile(bool keep);
    // The name the open output was asked for; empty when none is open.
    const std::string& outputName() const { return mOutputName; }

    cQvPWFDataBase& dataBase() { return mDataBase; }

private:
    // Writes the values of a curve with values (step after createCurve); false when a
    // value could not be passed or the type has no values the writer passes.
    bool exportValues(std::uint64_t sectionIndex, std::uint64_t curveIndex,
                      const cCurvePlotVariable& curve);
    bool exportMatrixValues(std::uint64_t sectionIndex, std::uint64_t curveIndex,
                            const double* values, std::uint64_t count);
    bool exportProperties(const cCurvePlotDataSection& section, std::uint64_t sectionIndex,
                          std::uint64_t curveIndex, unsigned index);

    cQvPWFDataBase mDataBase;
    std::map<const cCurvePlotDataType*, std::uint64_t> mTypes;
    std::uint32_t mNumberOfSweepCurves = 0;
    std::uint32_t mRecordPauseUs = 0;
    std::uint32_t mValuePauseUs = 0;
    std::vector<std::uint32_t> mSweepSizes;
    std::string mComplexText;
    std::string mPropertyName;
    // The PWF curve index each curve of the section being written gets (its curve record
    // comes after the sweep curves and the earlier curves that have PWF types), -1 for a
    // curve without PWF type: the source of a derived curve is found there.
    std::vector<std::int64_t> mPlannedCurveIndices;
    // The open output: the name asked for, the file the temporary replaces, the temporary
    // file (empty when writing directly), whether the file was created by this output.
    std::string mOutputName;
    std::string mOutputTarget;
    std::string mTemporaryName;
    bool mFlagCreatedOutput = false;
};

}  // namespace qv3
