// PWF curve writer: type and property mappings, sections, curves, values and the output
// file.
#include "wave_parser/writers/curve_file_exporter_pwf.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "base/files/qv_file_path.h"
#include "base/text/qv_string.h"
#include "wave_parser/writers/curve_file_exporter_common_options.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace qv3
{

namespace
{

using namespace curvePlotProperties;

// Values go to the database in runs of this many when no pause between values is asked
// (the file gets the same bytes as value by value, at a fraction of the calls).
constexpr std::uint64_t valueRun = 4096;

// The arrays of a curve's values: y real or complex (parts 2) in single or double
// precision, x in double for parameterized curves.
struct cValueArrays
{
    const float* fy = nullptr;
    const double* dy = nullptr;
    const double* dx = nullptr;
    std::uint64_t parts = 1;
};

}  // namespace

cCurveFileExporterPWF::~cCurveFileExporterPWF()
{
    if (!mOutputName.empty())
        static_cast<void>(closeOutputFile(true));
}

// ---- mappings ----------------------------------------------------------------------------------

pwf_type_unit_type cCurveFileExporterPWF::getPwfUnit(const cCurvePlotDataType& dataType)
{
    switch (dataType.mUnit) {
    case curvePlotDataType::unit_second:
        return pwf_unit_s;
    case curvePlotDataType::unit_volt:
        return pwf_unit_v;
    case curvePlotDataType::unit_ampere:
        return pwf_unit_i;
    case curvePlotDataType::unit_herz:
        return pwf_unit_hz;
    case curvePlotDataType::unit_volt_db:
        return pwf_unit_vdb;
    case curvePlotDataType::unit_ampere_db:
        return pwf_unit_idb;
    case curvePlotDataType::unit_volt_magnitude:
        return pwf_unit_vm;
    case curvePlotDataType::unit_ampere_magnitude:
        return pwf_unit_im;
    case curvePlotDataType::unit_volt_phase:
        return pwf_unit_vp;
    case curvePlotDataType::unit_ampere_phase:
        return pwf_unit_ip;
    case curvePlotDataType::unit_volt_real:
        return pwf_unit_vr;
    case curvePlotDataType::unit_ampere_real:
        return pwf_unit_ir;
    case curvePlotDataType::unit_volt_imaginary:
        return pwf_unit_vi;
    case curvePlotDataType::unit_ampere_imaginary:
        return pwf_unit_ii;
    case curvePlotDataType::unit_logic_state:
    case curvePlotDataType::unit_logic_state_56:
        return pwf_unit_logic;
    default:
        return pwf_unit_named;
    }
}

pwf_data_format_type
cCurveFileExporterPWF::getPwfDataFormat(const cCurvePlotDataType& dataType,
                                        const cCurveFileExporterCommonOptions& options)
{
    const bool toDouble = options.mDoublePrecision;
    const bool toSingle = options.mSinglePrecision;
    switch (dataType.mDataType) {
    case data_string:
    case data_uint32_string_sweep_matrix:
    case data_constant_size_string_sweep_matrix:
        return pwf_format_string;
    case data_uint_8:
        return pwf_format_uint8;
    case data_uint_64:
        return pwf_format_uint64;
    case data_float:
    case data_float_sweep_matrix:
        return toDouble ? pwf_format_double : pwf_format_float;
    case data_double:
    case data_double_sweep_matrix:
        return toSingle ? pwf_format_float : pwf_format_double;
    case data_float_complex:
    case data_float_complex_sweep_matrix:
        return toDouble ? pwf_format_double_complex : pwf_format_float_complex;
    case data_double_complex:
    case data_double_complex_sweep_matrix:
        return toSingle ? pwf_format_float_complex : pwf_format_double_complex;
    case data_parameterized_float:
        return toDouble ? pwf_format_double_parameterized_double
                        : pwf_format_float_parameterized_float;
    case data_parameterized_double:
        return toSingle ? pwf_format_float_parameterized_float
                        : pwf_format_double_parameterized_double;
    case data_parameterized_float_complex:
        return toDouble ? pwf_format_double_parameterized_double_complex
                        : pwf_format_float_parameterized_float_complex;
    case data_parameterized_double_complex:
        return toSingle ? pwf_format_float_parameterized_float_complex
                        : pwf_format_double_parameterized_double_complex;
    case data_interleaved_sparse_logic:
    case data_interleaved_sparse_logic_vector:
    case data_interleaved_sparse_logic_with_strength:
        return pwf_format_fixed_length_text;
    default:
        return pwf_format_not_given;
    }
}

pwf_property_code_type cCurveFileExporterPWF::stringToPropertyType(const std::string& name)
{
    const std::string lower = qvString::to_lower_copy(name);
    for (std::uint64_t code = pwf_property_pwf_version; code <= pwf_property_analysis_name; ++code)
        if (lower == pwf_1::pwf_get_porperty_code_as_string(code))
            return static_cast<pwf_property_code_type>(code);
    return pwf_property_undefined;
}

void cCurveFileExporterPWF::convertProperty(pwf_property_type& record,
                                            const curvePlotProperties::cProperty& property)
{
    pwf_initialize_property(&record);
    switch (property.mType) {
    case property_none:
        return;
    case property_run_parameter:
        record.mCode = pwf_property_run_parameter;
        break;
    case property_run_index:
        record.mCode = pwf_property_run_index;
        break;
    case property_temperature:
        record.mCode = pwf_property_temperature;
        break;
    case property_file_name:
        record.mCode = pwf_property_file_name;
        break;
    case property_analysis_type:
        record.mCode = pwf_property_analysis_type;
        break;
    case property_analysis_name:
        record.mCode = pwf_property_analysis_name;
        break;
    case property_user_defined:
    case property_alter_index:
    case property_x_start:
    case property_x_stop:
    case property_x_step:
    case property_scale:
        record.mCode = pwf_property_own_name;
        mPropertyName = property.getTypeAsString();
        record.mName = mPropertyName.c_str();
        break;
    default:
        record.mCode = pwf_property_undefined;
        break;
    }
    if (property.isDouble()) {
        record.mDoubleValue = property.mReal;
    } else if (property.isComplex()) {
        std::ostringstream text;
        text << "(" << property.mReal << "," << property.mImag << ")";
        mComplexText = text.str();
        record.mStringValue = mComplexText.c_str();
    } else if (property.isInteger()) {
        record.mDoubleValue = static_cast<double>(property.mInteger);
    } else {
        record.mStringValue = property.mText.c_str();
    }
}

bool cCurveFileExporterPWF::createOrFindType(const cCurvePlotDataType* dataType,
                                             std::uint64_t& typeIndex,
                                             const cCurveFileExporterCommonOptions& options)
{
    if (dataType == nullptr)
        return false;
    const auto found = mTypes.find(dataType);
    if (found != mTypes.end()) {
        typeIndex = found->second;
        return true;
    }
    const std::string refusal = "Can't create type - " + dataType->getUnitTypeOrName() + " - " +
                                dataType->getDataTypeAsString();
    const pwf_data_format_type format = getPwfDataFormat(*dataType, options);
    if (format == pwf_format_not_given) {
        if (dataType->mDataType == data_struct_scalar)
            mDataBase.noclMsg("struct type not supported");
        mDataBase.noclMsg(refusal);
        return false;
    }
    pwf_variable_type_type record;
    pwf_initialize_variable_type(&record);
    record.mUnit = getPwfUnit(*dataType);
    const std::string unitName =
        record.mUnit == pwf_unit_named ? dataType->getUnitTypeOrName() : std::string();
    record.mUnitName = record.mUnit == pwf_unit_named ? unitName.c_str() : nullptr;
    record.mDataFormat = format;
    record.mVectorSize = dataType->mVectorWidth;
    std::uint64_t index = 0;
    if (mDataBase.createType(record, index) != pwf_ok) {
        mDataBase.noclMsg(refusal);
        return false;
    }
    mTypes.emplace(dataType, index);
    typeIndex = index;
    return true;
}

// ---- pauses ----------------------------------------------------------------------------------------

void cCurveFileExporterPWF::wait() const
{
    if (mRecordPauseUs != 0)
        std::this_thread::sleep_for(std::chrono::microseconds(mRecordPauseUs));
}

void cCurveFileExporterPWF::waitValues() const
{
    if (mValuePauseUs != 0)
        std::this_thread::sleep_for(std::chrono::microseconds(mValuePauseUs));
}

// ---- sections ------------------------------------------------------------------------------------

bool cCurveFileExporterPWF::createPwfSectionImpl(const std::string& name,
                                                 std::uint64_t& sectionIndex)
{
    pwf_section_type record;
    pwf_initialize_section(&record);
    record.mName = name.c_str();
    return mDataBase.createSection(record, sectionIndex) == pwf_ok;
}

bool cCurveFileExporterPWF::createPwfSection(const cCurvePlotDataSection& section,
                                             const cCurveFileExporterCommonOptions&,
                                             std::uint64_t& sectionIndex)
{
    if (!createPwfSectionImpl(std::string(), sectionIndex))
        return false;
    curvePlotProperties::cProperty property;
    pwf_property_type record;
    for (int n = 0;; ++n) {
        // The section counts its index down through the entries it passes.
        int entry = n;
        if (!section.getSectionProperty(entry, property))
            return true;
        convertProperty(record, property);
        if (mDataBase.addSectionProperty(sectionIndex, record) != pwf_ok)
            return false;
        wait();
    }
}

bool cCurveFileExporterPWF::exportSectionImpl(cCurvePlotDataSection& section,
                                              cCurveFileExporterCommonOptions& options)
{
    cQvLogger* logger = &options.mLogger;
    std::uint64_t sectionIndex = 0;
    const std::uint64_t sectionsBefore = mDataBase.getNumberOfSections();
    bool ok = createPwfSection(section, options, sectionIndex);
    mSweepSizes.clear();
    mNumberOfSweepCurves = 0;
    mPlannedCurveIndices.clear();
    if (!ok && mDataBase.getNumberOfSections() == sectionsBefore)
        return false;

    const unsigned curves = static_cast<unsigned>(section.mVariables.size());
    for (unsigned s = 0; ok && s < section.mSweepVariables.size(); ++s) {
        cCurvePlotSweepVariable& sweep = section.mSweepVariables[s];
        ok = sweep.loadDataFromDb(logger, section, s, true) == returnCode::ok &&
             exportVariable(section, sectionIndex, sweep, options, true, curves);
        mSweepSizes.push_back(static_cast<std::uint32_t>(
            std::min<std::uint64_t>(sweep.getNumberOfValues(), 0xFFFFFFFFu)));
        sweep.releaseDb();
        if (ok)
            ++mNumberOfSweepCurves;
    }

    if (ok) {
        // Where each curve's record will stand, so that derived curves name their sources
        // rightly also when a curve before them has no PWF type and is left out.
        std::int64_t next = mNumberOfSweepCurves;
        for (const cCurvePlotVariable& curve : section.mVariables) {
            const bool typed =
                curve.getType() != nullptr &&
                getPwfDataFormat(*curve.getType(), options) != pwf_format_not_given &&
                (curve.mXAxisType == nullptr ||
                 getPwfDataFormat(*curve.mXAxisType, options) != pwf_format_not_given);
            mPlannedCurveIndices.push_back(typed ? next++ : -1);
        }
        // A curve that cannot be written fails alone: the curves after it are written.
        for (unsigned c = 0; c < curves; ++c) {
            cCurvePlotVariable& curve = section.mVariables[c];
            const bool loaded = curve.loadDataFromDb(logger, section, c, false) == returnCode::ok;
            const bool written = exportVariable(section, sectionIndex, curve, options, false, c);
            curve.releaseDb();
            ok = loaded && written && ok;
        }
    }
    mPlannedCurveIndices.clear();

    wait();
    return mDataBase.releaseSection(sectionIndex) == pwf_ok && ok;
}

returnCode cCurveFileExporterPWF::exportAll(cCurvePlotDataFile& file,
                                            cCurveFileExporterCommonOptions& options)
{
    mRecordPauseUs = options.mWaitRecordsUs;
    mValuePauseUs = options.mWaitValuesUs;
    const bool useOpenFile = !mOutputName.empty() && mOutputName == options.mFileName &&
                             mDataBase.checkIfFileIsWritable();
    if (!useOpenFile && !openOutputFile(options.mFileName))
        return returnCode::failed;

    unsigned sections = 0;
    unsigned written = 0;
    for (cCurvePlotDataSection& section : file.mDataSections) {
        ++sections;
        if (exportSectionImpl(section, options))
            ++written;
    }
    returnCode result = written == sections ? returnCode::ok
                        : written > 0       ? returnCode::partially_ok
                                            : returnCode::failed;
    if (!useOpenFile && !closeOutputFile(result != returnCode::failed)) {
        if (result != returnCode::failed)
            options.mLogger.errorMsg("Could not finish the file " + options.mFileName + ".");
        result = returnCode::failed;
    }
    return result;
}

// ---- curves ------------------------------------------------------------------------------------

bool cCurveFileExporterPWF::exportVariable(const cCurvePlotDataSection& section,
                                           std::uint64_t sectionIndex,
                                           const cCurvePlotVariable& curve,
                                           const cCurveFileExporterCommonOptions& options,
                                           bool isSweep, unsigned curveIndex)
{
    std::uint64_t typeIndex = 0;
    std::uint64_t xTypeIndex = 0;
    if (!createOrFindType(curve.getType(), typeIndex, options))
        return false;
    if (curve.mXAxisType != nullptr && !createOrFindType(curve.mXAxisType, xTypeIndex, options))
        return false;

    pwf_curve_type record;
    pwf_initialize_curve(&record);
    record.mName = curve.mName.c_str();
    record.mTypeIndex = static_cast<std::int32_t>(typeIndex);
    record.mFlagSweepVariable = isSweep ? 1 : 0;
    record.mXAxisTypeIndex =
        curve.mXAxisType != nullptr ? static_cast<std::int32_t>(xTypeIndex) : -1;

    bool ok = true;
    std::uint64_t pwfIndex = 0;
    if (curve.mDerivationConversion != derivedCurveFunction::conversion_own_values) {
        switch (curve.mDerivationConversion) {
        case derivedCurveFunction::conversion_identity:
            record.mExpression.mKind = 1;
            break;
        case derivedCurveFunction::conversion_real:
            record.mExpression.mKind = 2;
            break;
        case derivedCurveFunction::conversion_imaginary:
            record.mExpression.mKind = 3;
            break;
        case derivedCurveFunction::conversion_magnitude:
            record.mExpression.mKind = 4;
            break;
        case derivedCurveFunction::conversion_magnitude_db:
            record.mExpression.mKind = 7;
            break;
        case derivedCurveFunction::conversion_angle:
            record.mExpression.mKind = 5;
            break;
        default:
            ok = false;
            break;
        }
        const std::uint32_t source = curve.mDerivationSource;
        std::int64_t sourceIndex = static_cast<std::int64_t>(source) + mNumberOfSweepCurves;
        if (!isSweep && mPlannedCurveIndices.size() == section.mVariables.size()) {
            sourceIndex = source < mPlannedCurveIndices.size() ? mPlannedCurveIndices[source] : -1;
            // A source the file does not get: a curve without expression.
            if (sourceIndex < 0) {
                record.mExpression.mKind = 0;
                ok = false;
            }
        }
        if (ok)
            record.mExpression.mIntegerOperand = static_cast<std::int32_t>(sourceIndex);
        else
            record.mExpression.mKind = 0;
        if (mDataBase.createCurve(sectionIndex, record, pwfIndex) != pwf_ok)
            return false;
    } else {
        if (mDataBase.createCurve(sectionIndex, record, pwfIndex) != pwf_ok)
            return false;
        ok = exportValues(sectionIndex, pwfIndex, curve);
    }
    return exportProperties(section, sectionIndex, pwfIndex, curveIndex) && ok;
}

bool cCurveFileExporterPWF::exportValues(std::uint64_t sectionIndex, std::uint64_t curveIndex,
                                         const cCurvePlotVariable& curve)
{
    const unsigned code = curve.getDataType();
    std::uint64_t count = curve.getNumberOfValues();
    cValueArrays arrays;
    const char* missing = nullptr;
    bool ok = true;
    switch (code) {
    case data_string: {
        // Every text is passed, also after a refused one.
        std::uint64_t offset = 0;
        std::string text;
        pwf_data_value_type value;
        for (std::uint64_t i = 0; i < count; ++i) {
            curve.getStringValueAtPosition(offset, text);
            pwf_initialize_value(&value);
            value.mStringValue = text.c_str();
            if (mDataBase.addCurveValues(sectionIndex, curveIndex, value) != pwf_ok)
                ok = false;
        }
        static_cast<void>(mDataBase.releaseCurve(sectionIndex, curveIndex));
        return ok;
    }
    case data_float:
    case data_float_sweep_matrix:
        arrays.fy = curve.floatValues();
        missing = arrays.fy == nullptr ? "data_float => fy undefined" : nullptr;
        break;
    case data_double:
        arrays.dy = curve.doubleValues();
        missing = arrays.dy == nullptr ? "data_double => dy undefined" : nullptr;
        break;
    case data_float_complex:
    case data_float_complex_sweep_matrix:
        arrays.fy = reinterpret_cast<const float*>(curve.floatComplexValues());
        arrays.parts = 2;
        missing = arrays.fy == nullptr ? "data_float_complex => fcy undefined" : nullptr;
        break;
    case data_double_complex:
    case data_double_complex_sweep_matrix:
        arrays.dy = reinterpret_cast<const double*>(curve.doubleComplexValues());
        arrays.parts = 2;
        missing = arrays.dy == nullptr ? "data_double_complex => dcy undefined" : nullptr;
        break;
    case data_double_sweep_matrix:
        if (curve.doubleValues() == nullptr && count > 0) {
            mDataBase.noclMsg("data_double_matrix => dy undefined");
            ok = false;
        } else {
            ok = exportMatrixValues(sectionIndex, curveIndex, curve.doubleValues(), count);
        }
        static_cast<void>(mDataBase.releaseCurve(sectionIndex, curveIndex));
        return ok;
    case data_parameterized_double:
    case data_parameterized_double_complex: {
        const double* xD = nullptr;
        const float* xF = nullptr;
        const double* yD = nullptr;
        const float* yF = nullptr;
        const double_complex* yCD = nullptr;
        const float_complex* yCF = nullptr;
        derivedCurveFunction::value_monotony_type monotony =
            derivedCurveFunction::monotony_undetermined;
        curve.computeDataVectorsParameterized(xD, xF, yD, yF, yCD, yCF, count, monotony);
        arrays.dx = xD;
        if (code == data_parameterized_double) {
            arrays.dy = yD;
            missing = xD == nullptr || yD == nullptr
                          ? "data_double_parameterized_double => dy || dx undefined"
                          : nullptr;
        } else {
            arrays.dy = reinterpret_cast<const double*>(yCD);
            arrays.parts = 2;
            missing = xD == nullptr || yCD == nullptr
                          ? "data_double_parameterized_double_complex => dcy || dx undefined"
                          : nullptr;
        }
        break;
    }
    default:
        // A type whose values this writer does not pass: the curve stays without them.
        static_cast<void>(mDataBase.releaseCurve(sectionIndex, curveIndex));
        return false;
    }

    if (count > 0 && missing != nullptr) {
        mDataBase.noclMsg(missing);
        ok = false;
    }
    pwf_data_value_type value;
    const std::uint64_t step = mValuePauseUs == 0 ? valueRun : 1;
    for (std::uint64_t first = 0; ok && first < count; first += step) {
        pwf_initialize_value(&value);
        if (step == 1) {
            const std::uint64_t at = first * arrays.parts;
            value.mDoubleRealValue =
                arrays.dy != nullptr ? arrays.dy[at] : static_cast<double>(arrays.fy[at]);
            if (arrays.parts == 2)
                value.mDoubleImagValue = arrays.dy != nullptr
                                             ? arrays.dy[at + 1]
                                             : static_cast<double>(arrays.fy[at + 1]);
            if (arrays.dx != nullptr)
                value.mXValue = arrays.dx[first];
        } else {
            value.mNbOfValues = static_cast<std::uint32_t>(std::min(step, count - first));
            if (arrays.dy != nullptr)
                value.mDoubleYVector = arrays.dy + first * arrays.parts;
            else
                value.mFloatYVector = arrays.fy + first * arrays.parts;
            if (arrays.dx != nullptr)
                value.mDoubleXVector = arrays.dx + first;
        }
        if (mDataBase.addCurveValues(sectionIndex, curveIndex, value) != pwf_ok)
            ok = false;
        waitValues();
    }
    static_cast<void>(mDataBase.releaseCurve(sectionIndex, curveIndex));
    return ok;
}

bool cCurveFileExporterPWF::exportMatrixValues(std::uint64_t sectionIndex, std::uint64_t curveIndex,
                                               const double* values, std::uint64_t count)
{
    // The matrix has one entry per combination of sweep indices; the last sweep variable
    // (the x axis) varies fastest.
    std::uint64_t entries = 1;
    for (const std::uint32_t size : mSweepSizes)
        entries =
            size != 0 && entries > ~std::uint64_t{0} / size ? ~std::uint64_t{0} : entries * size;
    std::vector<std::uint32_t> indices(mSweepSizes.size(), 0);
    pwf_data_value_type value;
    for (std::uint64_t i = 0; i < count; ++i) {
        // Values beyond the matrix would overwrite the first entries.
        if (i >= entries) {
            mDataBase.noclMsg("data_double_matrix failed to set value");
            return false;
        }
        pwf_initialize_value(&value);
        value.mDoubleRealValue = values[i];
        if (mDataBase.addMatrixEntry(static_cast<std::int32_t>(sectionIndex),
                                     static_cast<std::int32_t>(curveIndex), indices,
                                     value) != pwf_ok) {
            mDataBase.noclMsg("data_double_matrix failed to set value");
            return false;
        }
        waitValues();
        for (std::size_t k = indices.size(); k > 0; --k) {
            if (++indices[k - 1] < mSweepSizes[k - 1])
                break;
            indices[k - 1] = 0;
        }
    }
    return true;
}

bool cCurveFileExporterPWF::exportProperties(const cCurvePlotDataSection& section,
                                             std::uint64_t sectionIndex, std::uint64_t curveIndex,
                                             unsigned index)
{
    data_type kind = data_unclear;
    std::string name;
    std::string text;
    double number = 0.0;
    pwf_property_type record;
    for (int n = 0;; ++n) {
        // The section counts its index down through the entries it passes.
        int entry = n;
        if (!section.getCurveProperty(static_cast<int>(index), entry, kind, name, text, number))
            return true;
        pwf_initialize_property(&record);
        record.mCode = stringToPropertyType(name);
        if (record.mCode == pwf_property_undefined) {
            mPropertyName = name;
            record.mName = mPropertyName.c_str();
        }
        switch (kind) {
        case data_string:
            record.mStringValue = text.c_str();
            break;
        case data_double:
            record.mDoubleValue = number;
            break;
        case data_string_double:
            record.mStringValue = text.c_str();
            record.mDoubleValue = number;
            break;
        default:
            return false;
        }
        if (mDataBase.addCurveProperty(sectionIndex, curveIndex, record) != pwf_ok)
            return false;
        wait();
    }
}

// ---- output file -----------------------------------------------------------------------------------

bool cCurveFileExporterPWF::openOutputFile(const std::string& name)
{
    if (!mOutputName.empty())
        static_cast<void>(closeOutputFile(true));
    std::string target = name;
    struct stat existing
    {};
    const bool exists = ::lstat(name.c_str(), &existing) == 0;
    if (exists && S_ISLNK(existing.st_mode)) {
        // A link is written through: the file it points to is replaced, not the link.
        char* resolved = ::realpath(name.c_str(), nullptr);
        if (resolved != nullptr) {
            target = resolved;
            std::free(resolved);
        }
    }
    std::string temporary;
    if (exists) {
        // Readers of the existing file keep it whole until the new one is complete.
        const int descriptor = cQvFilePath::createTemporaryBeside(target, temporary);
        if (descriptor < 0) {
            mDataBase.noclMsg("Could not create a temporary file beside " + target + ".");
            return false;
        }
        struct stat targetStat
        {};
        if (::stat(target.c_str(), &targetStat) == 0)
            static_cast<void>(::fchmod(descriptor, targetStat.st_mode & 07777));
        ::close(descriptor);
    }
    const std::string written = exists ? temporary : name;
    if (mDataBase.openFileWrite(written) != pwf_ok) {
        mDataBase.closeFile();
        struct stat left
        {};
        if (exists || ::lstat(written.c_str(), &left) == 0)
            ::unlink(written.c_str());
        return false;
    }
    // Type indices belong to the file they were created in.
    mTypes.clear();
    mOutputName = name;
    mOutputTarget = target;
    mTemporaryName = temporary;
    mFlagCreatedOutput = !exists;
    return true;
}

bool cCurveFileExporterPWF::closeOutputFile(bool keep)
{
    if (mOutputName.empty())
        return false;
    bool ok = mDataBase.closeFile() == pwf_ok && keep;
    if (!mTemporaryName.empty()) {
        if (ok && ::rename(mTemporaryName.c_str(), mOutputTarget.c_str()) != 0)
            ok = false;
        if (!ok)
            ::unlink(mTemporaryName.c_str());
    } else if (!ok && mFlagCreatedOutput) {
        ::unlink(mOutputName.c_str());
    }
    mOutputName.clear();
    mOutputTarget.clear();
    mTemporaryName.clear();
    mFlagCreatedOutput = false;
    return ok;
}

}  // namespace qv3
