// SPICE3 raw reader state: plot reset, variable declarations, the fill order of text values,
// the checks before values and binary blocks, and the plot's section properties.
#include "wave_parser/readers/nutmeg/curve_plot_parser_nutmeg_base.h"

#include <algorithm>
#include <iostream>

#include "base/core/logged_exception.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/types/curve_plot_data_unit.h"
#include "wave_parser/plugins/curve_plot_parser_options.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace qv3
{
namespace curvePlotParserNutmeg
{

namespace kinds = fileDbSupport;
namespace codes = curvePlotProperties;

cBase::cBase(cCurvePlotDataFile& file, cCurvePlotParserOptions& options)
    : cCurveParserIntermediate(file, options),
      mIndexType(std::string(), codes::data_double, curvePlotDataType::unit_undefined),
      mIndexVariable(nullptr, &mIndexType, std::string())
{}

void cBase::clear()
{
    mNbOfVariables = 0;
    mNbOfPoints = 0;
    mFlagComplexData = false;
    mFlagBinary = false;
    mNbOfBinaryValues = 0;
    mFillIndex = 0;
    mFlagCreateSection = true;
    mFlagPointCountGiven = false;
    mValueBytesLeft = 0;
    mPointsSeen = 0;
    mFillComplex.clear();
    mSweepMatrixPeriod = 0;
    mSweepVariables.clear();
    clearReloadFillOrder();
}

// ---- variables --------------------------------------------------------------------------------

void cBase::pushBackVariable(const std::string& name, const std::string& type)
{
    createSectionIfNecessary(false);
    cCurvePlotDataSection& section = *mDataSection;
    const curvePlotDataType::dataUnit unit = curvePlotDataType::checkForCorrespondance(
        curvePlotDataType::stringToUnit(type), curvePlotDataType::stringToUnit(name));
    if (!mReloadFillOrder.empty()) {
        const bool complex = mFlagComplexData && !curvePlotDataType::checkTypeIsReal(unit);
        static_cast<void>(pushVariableToFillOrder(
            mDataFile.addType(type, complex ? codes::data_double_complex : codes::data_double,
                              unit),
            name));
        return;
    }
    // The x axis: the section's one sweep variable, found again by type and name.
    cCurvePlotDataType* dataType = mDataFile.addType(type, codes::data_double, unit);
    const unsigned i = section.findSweepVariable(dataType, name, 0);
    if (i != 0) {
        section.mSweepVariables[0].setType(dataType);
        section.mSweepVariables[0].mName = name;
    }
    // A sweep matrix read before keeps its stepped sweep variable before the x axis.
    section.mSweepVariables.erase(section.mSweepVariables.begin() + 1,
                                  section.mSweepVariables.end());
    appendToReloadFillOrder(0);
}

void cBase::setVariableName(const std::string& name)
{
    mVariableName = name;
    mVariableType.clear();
}

void cBase::setVariableType(const std::string& type)
{
    mVariableType = type;
}

void cBase::pushBackVariableDefinition()
{
    pushBackVariable(mVariableName, mVariableType);
}

// ---- text values ------------------------------------------------------------------------------

void cBase::initForValues()
{
    cCurvePlotDataSection& section = *mDataSection;
    if (mNbOfVariables != 0 && section.mSweepVariables.size() != 1)
        throw cLoggedException("spi3 parser : incoherent nb of sweep variables");
    if (mNbOfVariables != mReloadFillOrder.size())
        throw cLoggedException("spi3 parser : incoherent nb of variables");
    // The curves of a binary file keep their values in the file: text values held in
    // memory among them could be released and lost.
    if (mFlagBinaryPlotRead)
        throw cLoggedException("spi3 parser : text and binary formats mixed up");
    if (mReloadFillOrder.empty() || section.mSweepVariables.size() != 1)
        throw cLoggedException("spi3 parser : no variables");
    mFlagTextPlotRead = true;
    if (section.mDbSupport != nullptr && section.mDbSupport->mDbType != kinds::db_nutmeg_ascii)
        section.mDbSupport->initDbSupport(kinds::db_nutmeg_ascii);

    // A point takes at least two bytes per number (a digit and a separator), its index
    // included: the buffers never reserve more points than the input can hold.
    const std::uint64_t bytesPerPoint = saturatingProduct(2, mNbOfVariables + 1);
    const std::uint64_t room = mValueBytesLeft / bytesPerPoint;
    const bool growable = !mFlagPointCountGiven;
    const std::uint64_t reserved = growable ? 0 : std::min(mNbOfPoints, room);

    mFillOrder.clear();
    mFillComplex.clear();
    mFillOrder.reserve(mReloadFillOrder.size() + 1);
    mFillOrder.push_back(&mIndexVariable);
    mFillComplex.push_back(0);
    for (std::size_t i = 0; i < mReloadFillOrder.size(); ++i) {
        cCurvePlotVariable& variable =
            i == 0 ? static_cast<cCurvePlotVariable&>(section.mSweepVariables[0])
                   : section.mVariables[mReloadFillOrder[i]];
        variable.clearDbSupport(false);
        variable.setFlagMustClose(false);
        if (growable)
            variable.clearValues();
        else
            variable.resize(reserved);
        variable.allowGrowth = growable;
        variable.clearValues();
        mFillOrder.push_back(&variable);
        mFillComplex.push_back(variable.flagComplex() ? 1 : 0);
    }
    mFillIndex = 0;
    mPointsSeen = 0;
}

bool cBase::finishValues(bool inputEnded, bool skipping)
{
    // An incomplete last point (a file still being written, or cut) leaves no trace.
    std::uint64_t complete = ~std::uint64_t{0};
    for (std::size_t i = 1; i < mFillOrder.size(); ++i)
        complete = std::min(complete, mFillOrder[i]->getNumberOfValues());
    for (std::size_t i = 1; i < mFillOrder.size(); ++i) {
        cCurvePlotVariable* variable = mFillOrder[i];
        variable->removePreviousValues(variable->getNumberOfValues() - complete);
        variable->allowGrowth = false;
    }
    const std::uint64_t pointsComplete =
        mFillIndex != 0 && mPointsSeen > 0 ? mPointsSeen - 1 : mPointsSeen;
    if (mFlagPointCountGiven && inputEnded && !skipping && pointsComplete < mNbOfPoints) {
        noclMsg("Nutmeg Parser : the file ends after " + std::to_string(pointsComplete) + " of " +
                std::to_string(mNbOfPoints) + " points.");
        return false;
    }
    return true;
}

// ---- binary blocks ----------------------------------------------------------------------------

bool cBase::checkEndiannessIsOk(db_type kind)
{
    return kind >= kinds::db_nutmeg_binary_double &&
           kind <= kinds::db_nutmeg_binary_float_big_endian;
}

std::uint64_t cBase::computeStride(bool doublePrecision) const
{
    const std::uint64_t n = mNbOfVariables;
    if (doublePrecision)
        return saturatingProduct(n, mFlagComplexData ? 16 : 8);
    return saturatingSum(saturatingProduct(n, mFlagComplexData ? 8 : 4), mFlagComplexData ? 8 : 4);
}

bool cBase::initForBinary()
{
    cCurvePlotDataSection& section = *mDataSection;
    if (mNbOfVariables != 0 && section.mSweepVariables.size() != 1) {
        noclMsg("spi3 parser : incoherent nb of sweep variables");
        return false;
    }
    if (mNbOfVariables != mReloadFillOrder.size()) {
        noclMsg("spi3 parser : incoherent nb of variables");
        return false;
    }
    if (mFlagTextPlotRead) {
        noclMsg("spi3 parser : text and binary formats mixed up");
        return false;
    }
    if (mReloadFillOrder.empty())
        return false;
    mFlagBinary = true;
    mFlagBinaryPlotRead = true;
    cFileDbSupport* file = section.mDbSupport;
    if (file != nullptr && !checkEndiannessIsOk(file->mDbType))
        file->initDbSupport(kinds::db_nutmeg_binary);
    mNbOfBinaryValues =
        saturatingProduct(saturatingProduct(mNbOfPoints, mNbOfVariables), mFlagComplexData ? 2 : 1);
    return true;
}

// ---- section and properties -------------------------------------------------------------------

void cBase::createSectionIfNecessary(bool clearProperties)
{
    if (!mFlagCreateSection && mDataSection != nullptr)
        return;
    mFlagCreateSection = false;
    if (mFlagReload) {
        mFlagNewSection = findExistingDataSectionOrCreateNewOne(std::string(), mFileName);
    } else {
        mFlagNewSection = true;
        createNewDataSection(std::string(), mFileName);
        if (clearProperties && mDataSection != nullptr)
            mDataSection->mProperties.clearProperties();
    }
    if (mDataSection == nullptr)
        throw cLoggedException("spi3 parser : no section");
}

void cBase::setTemperature(double temperature)
{
    createSectionIfNecessary(false);
    mDataSection->mProperties.addProperty(curvePlotProperties::property_temperature, temperature);
}

void cBase::setPropertyValue(const std::string& text)
{
    createSectionIfNecessary(true);
    mDataSection->mProperties.addProperty(mPropertyName, text);
}

void cBase::setPropertyValueInt(long long value)
{
    createSectionIfNecessary(false);
    mDataSection->mProperties.addProperty(mPropertyName, value);
}

void cBase::pInfo() const
{
    std::cout << "nb of variables " << mNbOfVariables << "\n"
              << "nb of points " << mNbOfPoints << "\n"
              << "flag complex " << mFlagComplexData << std::endl;
}

}  // namespace curvePlotParserNutmeg
}  // namespace qv3
