// The PWF reader: types, sections, curves and properties of a PWF file taken over into the
// curve data container, and the incremental reload of a file that is still being written.
#include "wave_parser/readers/pwf/curve_plot_parser_pwf.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/plugins/curve_plot_parser_options.h"
#include "wave_parser/curves/types/curve_plot_properties.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/loading/file_db_support.h"
#include "wave_parser/pwf/database/pwf_reader_curve_data.h"

namespace qv3
{

namespace
{

using curvePlotParserPWF::property_storage;

std::string textOf(const char* text)
{
    return text != nullptr ? text : std::string();
}

// Whether the file of the record is open through its access object (the record's own
// open flag is not kept for PWF files: opening them is also how they are refreshed).
bool accessIsOpen(cFileDbSupport& record)
{
    cCurvePlotParserPWFCurveData* access = record.pwfAccessObject();
    return access != nullptr && access->checkIfFileIsOpen();
}

// A run index the section can hold: a whole number of 0 to 2^32 - 1 after truncation.
bool runIndexOf(double value, std::uint32_t& index)
{
    const double truncated = std::trunc(value);
    if (!(truncated >= 0.0 && truncated <= std::numeric_limits<std::uint32_t>::max()))
        return false;
    index = static_cast<std::uint32_t>(truncated);
    return true;
}

}  // namespace

cCurvePlotParserPWF::cCurvePlotParserPWF(cCurvePlotDataFile& file, cCurvePlotParserOptions& options)
    : cCurveParserIntermediate(file, options)
{}

void cCurvePlotParserPWF::clear()
{
    cCurveParserIntermediate::clear();
    mFlagFullRead = false;
}

// ---- files ------------------------------------------------------------------------------------

returnCode cCurvePlotParserPWF::parseFile(const std::string& path)
{
    mFlagFullRead = false;
    mFileName = path;
    cFileDbSupport& record = mDataFile.findDbSupport(path);
    mDbSupport = &record;
    record.initDbSupport(fileDbSupport::db_pwf);
    if (!record.openFile(mOptions.getLoggerCallBack()) || !record.checkFileIsOpen()) {
        static_cast<void>(record.closeFile());
        return returnCode::failed;
    }
    cCurvePlotParserPWFCurveData& access = *record.pwfAccessObject();
    mFlagFullRead = true;
    if (!parseDataTypes(access))
        return returnCode::file_format_recognized;
    const returnCode result = parseSections(access);
    return result == returnCode::failed ? returnCode::file_format_recognized : result;
}

returnCode cCurvePlotParserPWF::reloadFile(const std::string& path,
                                           const std::vector<cCurvePlotDataSection*>& sections)
{
    mFlagReload = true;
    mDataSectionsToReload = sections;
    cFileDbSupport& record = mDataFile.findDbSupport(path);
    mDbSupport = &record;
    mFileName = path;
    record.mFlagFullReload = false;
    mFlagFullRead = !accessIsOpen(record);

    bool opened = false;
    if (mFlagFullRead) {
        opened = record.openFile(mOptions.getLoggerCallBack());
    } else {
        // Opening the open file again takes over what it (or its writer) added since.
        cCurvePlotParserPWFCurveData& access = *record.pwfAccessObject();
        access.setLoggerCallBack(mOptions.getLoggerCallBack());
        opened = access.openFileRead(path) == pwf_ok;
    }
    if (!opened) {
        cCurvePlotParserPWFCurveData* access = record.pwfAccessObject();
        const bool changed = access != nullptr && access->getFlagFileChanged();
        static_cast<void>(record.closeFile());
        // Another writing of the file: everything is read again.
        if (!changed || !record.openFile(mOptions.getLoggerCallBack()))
            return returnCode::failed;
        mFlagFullRead = true;
    }
    if (!record.checkFileIsOpen()) {
        static_cast<void>(record.closeFile());
        return returnCode::failed;
    }
    cCurvePlotParserPWFCurveData& access = *record.pwfAccessObject();
    if (mFlagFullRead) {
        record.mFlagFullReload = true;
        for (cCurvePlotDataSection* section : sections)
            section->initForReload(true);
        access.clearIntermediateStructures();
    }
    if (!parseDataTypes(access))
        return returnCode::failed;
    return parseSections(access);
}

// ---- types ------------------------------------------------------------------------------------

bool cCurvePlotParserPWF::parseDataTypes(cCurvePlotParserPWFCurveData& access)
{
    const std::uint64_t first = mFlagFullRead ? 0 : access.mTypes.size();
    const std::uint64_t count = access.getNumberOfTypes();
    access.mTypes.resize(first);
    if (access.mSweepMatrixTypes.size() > first)
        access.mSweepMatrixTypes.resize(first);
    access.mTypes.reserve(std::max(first, count));
    for (std::uint64_t index = first; index < count; ++index) {
        pwf_variable_type_type record;
        if (access.getType(index, record) != pwf_ok)
            return false;
        std::string name;
        curvePlotProperties::data_type code = curvePlotProperties::data_unclear;
        curvePlotDataType::dataUnit unit = curvePlotDataType::unit_undefined;
        if (!curvePlotParserPWF::convertType(record, name, code, unit))
            return false;
        access.mTypes.push_back(mDataFile.addType(name, code, unit, record.mVectorSize));
    }
    return true;
}

// ---- sections ---------------------------------------------------------------------------------

returnCode cCurvePlotParserPWF::parseSections(cCurvePlotParserPWFCurveData& access)
{
    const std::uint64_t n = access.getNumberOfSections();
    access.resizeIntermediate(n);
    std::uint64_t first = 0;
    if (!mFlagFullRead) {
        const std::uint64_t known = std::min<std::uint64_t>(n, mDataSectionsToReload.size());
        for (std::uint64_t i = 0; i < known; ++i) {
            findExistingDataSection(static_cast<unsigned>(i));
            if (mDataSection == nullptr) {
                noclMsg("cCurvePlotParserPWF::parseSections data section should exist.");
                return returnCode::failed;
            }
            mDataSection->setReloadValueChanged(false);
            mDataSection->setReloadSweepValueChanged(false);
            if (access.mComplete[i])
                continue;
            if (!parseSingleSection(access, i))
                noclMsg("cCurvePlotParserPWF::parseSections failed to re-parse section that "
                        "changed.");
            reloadCurvesIfNecessary(access, i);
            static_cast<void>(access.releaseSection(i));  // only frees memory
        }
        first = known;
    }
    std::uint64_t read = 0;
    for (std::uint64_t i = first; i < n; ++i) {
        if (!parseSingleSection(access, i))
            continue;
        if (mFlagFullRead)
            reloadCurvesIfNecessary(access, i);
        ++read;
        static_cast<void>(access.releaseSection(i));  // only frees memory
    }
    if (read == n - first)
        return returnCode::ok;
    return read > 0 ? returnCode::partly_parsed : returnCode::failed;
}

bool cCurvePlotParserPWF::parseSingleSection(cCurvePlotParserPWFCurveData& access,
                                             std::uint64_t sectionIndex)
{
    access.mComplete[sectionIndex] = access.getFlagSectionIsComplete(sectionIndex);
    pwf_section_type record;
    if (access.getSection(sectionIndex, record) != pwf_ok) {
        noclMsg("cCurvePlotParserPWF::parseSingleSection failed to get section");
        return false;
    }
    const std::string name = textOf(record.mName);
    if (mFlagReload) {
        findExistingDataSectionOrCreateNewOne(static_cast<unsigned>(sectionIndex), name, mFileName);
    } else if (createNewDataSection(*mDbSupport) != nullptr) {
        // The record of the path, of kind 44 since the file was opened: no lookup by path
        // (which asks the file system) for every section.
        mDataSection->setName(name);
    }
    if (mDataSection == nullptr)
        return false;

    if (mFlagFullRead ||
        access.checkIfSectionPropertiesChanged(sectionIndex, access.mPropertiesRead[sectionIndex]))
        parseSectionProperties(access, sectionIndex);
    if (!mFlagFullRead &&
        !access.checkIfSectionNumberOfCurvesChanged(sectionIndex, access.mCurvesRead[sectionIndex]))
        return true;
    return parseSectionCurves(access, sectionIndex);
}

void cCurvePlotParserPWF::parseSectionProperties(cCurvePlotParserPWFCurveData& access,
                                                 std::uint64_t sectionIndex)
{
    cCurvePlotDataSection& section = *mDataSection;
    std::uint64_t index = mFlagFullRead ? 0 : access.mPropertiesRead[sectionIndex];
    for (;; ++index) {
        pwf_property_type property;
        if (access.getSectionProperty(sectionIndex, index, property) != pwf_ok)
            break;
        const std::string name = pwf_1::pwf_get_porperty_code_as_string(property);
        const std::string text = textOf(property.mStringValue);
        const double value = property.mDoubleValue;
        std::uint32_t runIndex = 0;
        switch (curvePlotParserPWF::classifySectionProperty(property)) {
        case property_storage::nothing:
            break;
        case property_storage::real:
            section.mProperties.addProperty(name, value);
            break;
        case property_storage::text:
            section.mProperties.addProperty(name, text);
            break;
        case property_storage::text_and_real:
            section.mProperties.addProperty(name, text, value);
            break;
        case property_storage::analysis_type:
            // An analysis the section does not know leaves it undefined.
            static_cast<void>(section.setAnalysisType(text));
            break;
        case property_storage::run_parameter:
            section.pushBackStepParameter(text, value);
            break;
        case property_storage::run_index:
            // A value no run index can be (negative, too large, not a number) is kept as
            // the real property it is.
            if (runIndexOf(value, runIndex))
                section.mStepIndex = runIndex;
            else
                section.mProperties.addProperty(name, value);
            break;
        }
    }
    access.mPropertiesRead[sectionIndex] = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(index, std::numeric_limits<std::uint32_t>::max()));
}

bool cCurvePlotParserPWF::parseSectionCurves(cCurvePlotParserPWFCurveData& access,
                                             std::uint64_t sectionIndex)
{
    cCurvePlotDataSection& section = *mDataSection;
    const std::uint64_t m = access.getNumberOfCurves(sectionIndex);
    const std::uint64_t s = access.getNumberOfSweepCurves(sectionIndex);
    if (s > 1 && !mOptions.mFlagParseSweepMatrices) {
        noclMsg("cCurvePlotParserPWF::parseSingleSection multiple sweep variables are not "
                "activated");
        return false;
    }
    const bool sweepMatrix = s > 1;
    const std::uint64_t start = mFlagFullRead ? 0 : access.mCurvesRead[sectionIndex];
    const auto storeCount = [&access, sectionIndex, m] {
        access.mCurvesRead[sectionIndex] = static_cast<std::uint32_t>(
            std::min<std::uint64_t>(m, std::numeric_limits<std::uint32_t>::max()));
    };
    const std::uint64_t nbTypes = access.mTypes.size();
    bool reserved = false;
    for (std::uint64_t j = start; j < m; ++j) {
        pwf_curve_type record;
        if (access.getCurve(sectionIndex, j, record) != pwf_ok)
            return false;
        section.mCurveHierarchy.clear();
        section.mFlagCurveHierarchyComputed = false;
        const std::string name = textOf(record.mName);

        if (record.mTypeIndex < 0 || static_cast<std::uint64_t>(record.mTypeIndex) >= nbTypes) {
            noclMsg("cCurvePlotParserPWF::parseSingleSection did not find type.");
            return false;
        }
        const bool isSweep = record.mFlagSweepVariable != 0;
        const cCurvePlotDataType* type = access.getTypePtr(
            static_cast<std::uint64_t>(record.mTypeIndex), !isSweep && sweepMatrix, mDataFile);
        if (type == nullptr) {
            noclMsg("cCurvePlotParserPWF::parseSingleSection unsupported type.");
            return false;
        }
        const cCurvePlotDataType* xType = nullptr;
        if (record.mXAxisTypeIndex >= 0) {
            if (static_cast<std::uint64_t>(record.mXAxisTypeIndex) >= nbTypes) {
                noclMsg("cCurvePlotParserPWF::parseSingleSection bad x-axis type index.");
                return false;
            }
            xType = access.mTypes[static_cast<std::uint64_t>(record.mXAxisTypeIndex)];
        }

        if (isSweep) {
            unsigned position = 0;
            if (j >= section.mSweepVariables.size()) {
                position = section.addSweepVariable(type, name, 0);
            } else if (mFlagReload) {
                position = static_cast<unsigned>(j);
            } else {
                noclMsg("cCurvePlotParserPWF::parseSingleSection sweep varialbels already exist.");
                return false;
            }
            cCurvePlotSweepVariable& sweep = section.mSweepVariables[position];
            if (mFlagReload && mFlagFullRead) {
                sweep.setType(type);
                sweep.mName = name;
                sweep.setFlagMustClose(false);
            }
            sweep.mXAxisType = xType;
            initDbVariable(sweep, sectionIndex, j, record.mNbOfValues);
            addCurveProperties(access, position, sectionIndex, j, true);
            continue;
        }

        if (!reserved) {
            section.mVariables.reserve(section.mVariables.size() + (m - j));
            reserved = true;
        }
        const auto nbCurves = static_cast<unsigned>(section.mVariables.size());
        unsigned position = nbCurves;
        if (mFlagReload && mFlagFullRead) {
            // The first curve of that name that nobody took over yet.
            unsigned from = 0;
            while (from < nbCurves) {
                const unsigned found = section.findVariableIndex(from, name);
                if (found >= nbCurves || found < from)
                    break;
                if (section.mVariables[found].checkMustClose()) {
                    position = found;
                    break;
                }
                from = found + 1;
            }
            if (position < nbCurves) {
                cCurvePlotVariable& taken = section.mVariables[position];
                taken.setType(type);
                taken.setFlagMustClose(false);
                taken.defineDerivation(derivedCurveFunction::conversion_own_values, 0, 0);
            }
        }
        if (position >= nbCurves)
            position = section.addVariable(type, name);
        cCurvePlotVariable& curve = section.mVariables[position];
        curve.mXAxisType = xType;
        if (curve.checkCurveIsDigital() && mOptions.mFlagDigitalCurves)
            curve.mLocalDbType = fileDbSupport::db_pwf_curve_variant;
        if (record.mExpression.mKind != 0) {
            derivedCurveFunction::complex_data_conversion_type view =
                derivedCurveFunction::conversion_own_values;
            if (!curvePlotParserPWF::convertExpression(record.mExpression.mKind, view)) {
                noclMsg("cCurvePlotParserPWF::parseSingleSection unsupported expression.");
                return false;
            }
            const auto source = static_cast<unsigned>(record.mExpression.mIntegerOperand) +
                                static_cast<unsigned>(section.mSweepVariables.size());
            curve.defineDerivation(view, source, 0);
        } else {
            initDbVariable(curve, sectionIndex, j, record.mNbOfValues);
        }
        addCurveProperties(access, position, sectionIndex, j, false);
    }
    storeCount();
    return true;
}

void cCurvePlotParserPWF::addCurveProperties(cCurvePlotParserPWFCurveData& access,
                                             unsigned position, std::uint64_t sectionIndex,
                                             std::uint64_t curveIndex, bool sweepVariable)
{
    cCurvePlotProperties list;
    for (std::uint64_t index = 0;; ++index) {
        pwf_property_type property;
        if (access.getCurveProperty(sectionIndex, curveIndex, index, property) != pwf_ok)
            break;
        const std::string name = pwf_1::pwf_get_porperty_code_as_string(property);
        switch (curvePlotParserPWF::classifyCurveProperty(property)) {
        case property_storage::text_and_real:
            list.addProperty(name, textOf(property.mStringValue), property.mDoubleValue);
            break;
        case property_storage::text:
            list.addProperty(name, textOf(property.mStringValue));
            break;
        default:
            list.addProperty(name, property.mDoubleValue);
            break;
        }
    }
    if (list.getNbOfProperties() == 0)
        return;
    if (sweepVariable)
        mDataSection->addSweepVariableProperties(position, list);
    else
        mDataSection->addCurveProperties(position, list);
}

// ---- values of growing sections ---------------------------------------------------------------

void cCurvePlotParserPWF::reloadHeldItem(cCurvePlotVariable& item, unsigned index,
                                         bool sweepVariable)
{
    if (item.mReferenceCount <= 0 || item.checkMustClose())
        return;
    // The holders keep the item; the count would make the loader skip it.
    const std::int32_t held = item.mReferenceCount;
    item.mReferenceCount = 0;
    static_cast<void>(item.loadDataFromDb(&mOptions, *mDataSection, index, sweepVariable));
    item.mReferenceCount = held;
    item.resetMinMaxInitialized();
    item.computeMinMaxValues(*mDataSection);
}

void cCurvePlotParserPWF::reloadCurvesIfNecessary(cCurvePlotParserPWFCurveData& access,
                                                  std::uint64_t sectionIndex)
{
    if (mDataSection == nullptr)
        return;
    cCurvePlotDataSection& section = *mDataSection;
    // The file's index of an item: its entry, or its place in file order when it has none
    // (a derived curve).
    const auto fileIndexOf = [](const cCurvePlotVariable& item, std::uint64_t running) {
        return item.mDbSizes.empty() ? running : item.mDbSizes.front();
    };
    std::uint64_t running = 0;
    std::uint64_t scratch = 0;
    for (unsigned k = 0; k < section.mSweepVariables.size(); ++k, ++running) {
        cCurvePlotSweepVariable& sweep = section.mSweepVariables[k];
        std::uint64_t size = sweep.getDbSize();
        const bool changed =
            access.checkIfCurveChanged(sectionIndex, fileIndexOf(sweep, running), size, scratch);
        if (changed)
            sweep.setDbSize(size);
        if (changed || mFlagFullRead) {
            reloadHeldItem(sweep, k, true);
            section.setReloadSweepValueChanged(true);
            section.setReloadValueChanged(true);
        }
    }
    for (unsigned k = 0; k < section.mVariables.size(); ++k, ++running) {
        cCurvePlotVariable& curve = section.mVariables[k];
        const std::uint64_t index = fileIndexOf(curve, running);
        std::uint64_t size = curve.getDbSize();
        bool changed = false;
        if (curve.getType() != nullptr && curve.getType()->checkIsSweepMatrixType()) {
            changed = access.checkIfCurveChanged(sectionIndex, index, size,
                                                 access.changeIndex(sectionIndex, index));
        } else {
            changed = access.checkIfCurveChanged(sectionIndex, index, size, scratch);
        }
        if (changed)
            curve.setDbSize(size);
        if (changed || mFlagFullRead) {
            reloadHeldItem(curve, k, false);
            section.setReloadValueChanged(true);
        }
    }
}

bool cCurvePlotParserPWF::initDbVariable(cCurvePlotVariable& curve, std::uint64_t sectionIndex,
                                         std::uint64_t curveIndex, std::uint64_t size)
{
    // One entry only: a curve read again must not keep the entry of its earlier reading.
    curve.mDbOffsets.clear();
    curve.mDbSizes.clear();
    curve.setDbSize(size);
    curve.addDbEntry(sectionIndex, curveIndex);
    return true;
}

}  // namespace qv3
