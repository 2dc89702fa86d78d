// The curve reference: resolution, checks, loading, names, type questions and the
// creation of result curves.
#include "wave_parser/curves/model/post_process_curve_description.h"

#include "base/core/qv_numbers.h"

#include <algorithm>
#include <limits>

#include "base/core/logged_exception.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace qv3
{

namespace
{

using namespace curvePlotProperties;


bool isPostProcessable(data_type code)
{
    return (code >= data_float && code <= data_double_complex) ||
           (code >= data_float_sweep_matrix && code <= data_double_complex_sweep_matrix) ||
           (code >= data_parameterized_float && code <= data_parameterized_double_complex) ||
           code == data_scalar_double;
}

bool isDerivedCurve(const cCurvePlotVariable& curve)
{
    return curve.mDerivationConversion != derivedCurveFunction::conversion_own_values;
}

// A curve is read from its file when a reload replaced it, or when it holds no values
// and the file keeps some for it.
bool needsLoading(const cCurvePlotVariable& curve)
{
    return curve.checkWasReloaded() || (curve.getNumberOfValues() == 0 && curve.getDbSize() != 0);
}

}  // namespace

cPostProcessCurveDescription::cPostProcessCurveDescription(cCurvePlotDataSection* section,
                                                           unsigned curveIndex)
    : section(section), curveIndex(curveIndex)
{}

cPostProcessCurveDescription::cPostProcessCurveDescription(cCurvePlotDataSection* section,
                                                           unsigned curveIndex,
                                                           complex_data_conversion_type conversion,
                                                           unsigned auxiliaryIndex,
                                                           bool auxiliaryFlag)
    : section(section), curveIndex(curveIndex), complexConversion(conversion),
      auxiliaryIndex(auxiliaryIndex), auxiliaryFlag(auxiliaryFlag)
{}

// ---- set-up ---------------------------------------------------------------------------------

void cPostProcessCurveDescription::clear()
{
    *this = cPostProcessCurveDescription();
}

void cPostProcessCurveDescription::setCurve(cCurvePlotDataSection* newSection, unsigned index)
{
    section = newSection;
    curveIndex = index;
    clearSweepMatrix();
}

void cPostProcessCurveDescription::setCurve(cCurvePlotDataSection* newSection, unsigned index,
                                            const std::vector<unsigned>& variables,
                                            const std::vector<unsigned>& matrix)
{
    section = newSection;
    curveIndex = index;
    initForSweepMatrix(variables, matrix);
}

void cPostProcessCurveDescription::initForSweepMatrix(const std::vector<unsigned>& variables,
                                                      const std::vector<unsigned>& matrix)
{
    sweepVariableIndices = variables;
    sweepMatrixIndices = matrix;
}

void cPostProcessCurveDescription::clearSweepMatrix()
{
    sweepVariableIndices.clear();
    sweepMatrixIndices.clear();
}

void cPostProcessCurveDescription::initForSweepMatrixIfNecessary()
{
    if (section == nullptr)
        return;
    const std::size_t n = section->mSweepVariables.size();
    if (n < 2 || sweepVariableIndices.size() >= n)
        return;
    sweepVariableIndices.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        sweepVariableIndices[i] = static_cast<unsigned>(i);
    sweepMatrixIndices.assign(n, 0);
}

// ---- resolution -------------------------------------------------------------------------------

bool cPostProcessCurveDescription::check() const
{
    return section != nullptr && curveIndex < section->mVariables.size();
}

bool cPostProcessCurveDescription::check(std::string& text) const
{
    if (section == nullptr) {
        text = "Bad curve definition.";
        return false;
    }
    if (curveIndex >= section->mVariables.size()) {
        text = "Bad curve index.";
        return false;
    }
    return true;
}

bool cPostProcessCurveDescription::checkCurve(std::string& text) const
{
    return check(text) && checkDataType(curve(), text);
}

bool cPostProcessCurveDescription::checkDataType(const cCurvePlotVariable& variable,
                                                 std::string& text)
{
    if (isPostProcessable(variable.getDataType()))
        return true;
    text = "Incompatible data type.";
    return false;
}

const cCurvePlotVariable& cPostProcessCurveDescription::curve() const
{
    if (!check())
        throw cLoggedException("cPostProcessCurveDescription::curve");
    return section->mVariables[curveIndex];
}

cCurvePlotVariable& cPostProcessCurveDescription::curve()
{
    if (!check())
        throw cLoggedException("cPostProcessCurveDescription::curve");
    return section->mVariables[curveIndex];
}

const cCurvePlotVariable* cPostProcessCurveDescription::getCurvePtr() const
{
    return check() ? &section->mVariables[curveIndex] : nullptr;
}

cCurvePlotVariable* cPostProcessCurveDescription::getCurvePtr()
{
    return check() ? &section->mVariables[curveIndex] : nullptr;
}

const cCurvePlotVariable* cPostProcessCurveDescription::getDerived() const
{
    return const_cast<cPostProcessCurveDescription*>(this)->getDerived();
}

cCurvePlotVariable* cPostProcessCurveDescription::getDerived()
{
    cCurvePlotVariable* c = getCurvePtr();
    if (c != nullptr && isDerivedCurve(*c) && c->mDerivationSource < section->mVariables.size())
        return &section->mVariables[c->mDerivationSource];
    return c;
}

const cCurvePlotVariable* cPostProcessCurveDescription::getCurvePtrOrIdenticalDerived() const
{
    return const_cast<cPostProcessCurveDescription*>(this)->getCurvePtrOrIdenticalDerived();
}

cCurvePlotVariable* cPostProcessCurveDescription::getCurvePtrOrIdenticalDerived()
{
    cCurvePlotVariable* c = getCurvePtr();
    if (c != nullptr && c->mDerivationConversion == derivedCurveFunction::conversion_identity &&
        c->mDerivationSource < section->mVariables.size())
        return &section->mVariables[c->mDerivationSource];
    return c;
}

unsigned cPostProcessCurveDescription::getSweepVariableIndex() const
{
    return sweepVariableIndices.empty() ? 0 : sweepVariableIndices.back();
}

const cCurvePlotSweepVariable* cPostProcessCurveDescription::getCurvePlotSweepVariablePtr() const
{
    return const_cast<cPostProcessCurveDescription*>(this)->getCurvePlotSweepVariablePtr();
}

cCurvePlotSweepVariable* cPostProcessCurveDescription::getCurvePlotSweepVariablePtr()
{
    const unsigned number = getSweepVariableIndex();
    if (section == nullptr || number >= section->mSweepVariables.size())
        return nullptr;
    return &section->mSweepVariables[number];
}

std::uint32_t cPostProcessCurveDescription::getSectionId() const
{
    return section != nullptr ? section->mSectionId : 0;
}

bool cPostProcessCurveDescription::checkIsSweepMatrixVariable() const
{
    return section != nullptr && section->checkDefinesSweepMatrix();
}

unsigned cPostProcessCurveDescription::positionRuleSweepIndex() const
{
    const std::size_t n = section->mSweepVariables.size();
    return sweepVariableIndices.size() >= n ? sweepVariableIndices[n - 1]
                                            : static_cast<unsigned>(n - 1);
}

// ---- loading ----------------------------------------------------------------------------------

bool cPostProcessCurveDescription::load(bool checkMonotony, std::string& text)
{
    return load(section, curveIndex, sweepVariableIndices, sweepMatrixIndices, checkMonotony, text);
}

bool cPostProcessCurveDescription::load(cCurvePlotDataSection* section, unsigned index,
                                        const std::vector<unsigned>& sweepVariableIndices,
                                        const std::vector<unsigned>& /*sweepMatrixIndices*/,
                                        bool checkMonotony, std::string& text)
{
    if (section == nullptr)
        return false;
    const std::size_t curves = section->mVariables.size();
    if (index >= curves) {
        text = "Bad curve index.";
        return false;
    }
    unsigned workIndex = index;
    if (isDerivedCurve(section->mVariables[index]) &&
        section->mVariables[index].mDerivationSource < curves)
        workIndex = section->mVariables[index].mDerivationSource;
    cCurvePlotVariable& work = section->mVariables[workIndex];
    if (needsLoading(work) &&
        work.loadDataFromDb(nullptr, *section, workIndex, false) != returnCode::ok) {
        text = "Could not load data from db.";
        return false;
    }
    derivedCurveFunction::value_monotony_type monotony =
        derivedCurveFunction::monotony_undetermined;
    if (work.checkIsParameterizedCurve()) {
        work.computeMinMaxValues();
        monotony = work.computeMonotonyTypeIfNecessary();
    } else if (const std::size_t n = section->mSweepVariables.size(); n != 0) {
        unsigned xIndex = sweepVariableIndices.size() >= n ? sweepVariableIndices[n - 1]
                                                           : static_cast<unsigned>(n - 1);
        if (xIndex >= n)
            xIndex = static_cast<unsigned>(n - 1);
        for (std::size_t k = 0; k < n; ++k) {
            cCurvePlotSweepVariable& variable = section->mSweepVariables[k];
            if (needsLoading(variable) &&
                variable.loadDataFromDb(nullptr, *section, static_cast<unsigned>(k), true) !=
                    returnCode::ok) {
                text = "Could not load data from db.";
                return false;
            }
        }
        cCurvePlotSweepVariable& xAxis = section->mSweepVariables[xIndex];
        xAxis.computeMinMaxValues();
        monotony = xAxis.computeMonotonyTypeIfNecessary();
    }
    if (isDerivedCurve(work)) {
        text = "Unsupported curve type.";
        return false;
    }
    if (checkMonotony && derivedCurveFunction::check_monotony_none(monotony)) {
        text = "Can't post-process curves with non-monotone x-axis data.";
        return false;
    }
    return true;
}

// ---- values and geometry ---------------------------------------------------------------------

unsigned cPostProcessCurveDescription::getNbOfValues() const
{
    if (section == nullptr)
        return 0;
    const cCurvePlotVariable& c = curve();
    const cCurvePlotVariable* values = getDerived();
    const auto narrow = [](std::uint64_t n) {
        return static_cast<unsigned>(
            std::min<std::uint64_t>(n, std::numeric_limits<unsigned>::max()));
    };
    if (c.checkIsParameterizedCurve())
        return narrow(values->getNumberOfValues());
    const cCurvePlotSweepVariable* xAxis = getCurvePlotSweepVariablePtr();
    const std::uint64_t nx =
        xAxis != nullptr ? xAxis->getNumberOfValues() : std::numeric_limits<std::uint64_t>::max();
    return narrow(std::min(nx, values->getNumberOfValues()));
}

double cPostProcessCurveDescription::getMinXAxisValue() const
{
    const cCurvePlotVariable* c = getCurvePtr();
    return c != nullptr ? c->getMinXAxisValue(*section, getSweepVariableIndex()) : notANumber;
}

double cPostProcessCurveDescription::getMaxXAxisValue() const
{
    const cCurvePlotVariable* c = getCurvePtr();
    return c != nullptr ? c->getMaxXAxisValue(*section, getSweepVariableIndex()) : notANumber;
}

bool cPostProcessCurveDescription::computeSweepMatrixCoordinates(std::uint64_t& offset,
                                                                 std::uint64_t& stride,
                                                                 std::uint64_t& count) const
{
    const cCurvePlotVariable* c = getCurvePtr();
    if (c != nullptr && c->computeSweepMatrixCoordinates(*section, offset, stride, count,
                                                         sweepVariableIndices, sweepMatrixIndices))
        return true;
    offset = 0;
    stride = 1;
    count = 0;
    return false;
}

bool cPostProcessCurveDescription::findInterpolatedValue(double x, unsigned sweepVariableIndex,
                                                         std::uint64_t offset, std::uint64_t stride,
                                                         std::uint64_t count, std::uint64_t& index,
                                                         double& real, double& imaginary) const
{
    const cCurvePlotVariable* c = getCurvePtr();
    if (c == nullptr)
        return false;
    // On an unordered axis the search needs a start next to x.
    const unsigned xIndex = c->checkIsParameterizedCurve() ? 0 : sweepVariableIndex;
    if (c->checkIsNotMonotone(*section, xIndex)) {
        double found;
        static_cast<void>(c->findClosestXValue(*section, xIndex, x, index, found));
    }
    return c->findInterpolatedValue(*section, x, sweepVariableIndex, offset, stride, count, index,
                                    real, imaginary, false, 0.0);
}

// findInterpolatedValue(a, b, ...) of algebraic curves is defined with the definitions
// (expressions/curves/algebraic_curve_members.cpp).

// ---- type questions ------------------------------------------------------------------------

cPostProcessCurveDescription::data_type cPostProcessCurveDescription::getDataType() const
{
    const cCurvePlotVariable* c = getCurvePtr();
    return c != nullptr ? c->getDataType() : data_unclear;
}

bool cPostProcessCurveDescription::checkCurveIsComplex() const
{
    const cCurvePlotVariable* c = getCurvePtr();
    return c != nullptr && c->flagComplex();
}

bool cPostProcessCurveDescription::checkCurveIsDigitalBus() const
{
    const cCurvePlotVariable* c = getCurvePtr();
    return c != nullptr && c->checkCurveIsDigitalBus();
}

bool cPostProcessCurveDescription::checkIsParameterizedCurve() const
{
    const cCurvePlotVariable* c = getCurvePtr();
    return c != nullptr && c->checkIsParameterizedCurve();
}

bool cPostProcessCurveDescription::checkCurveIsEnum() const
{
    const cCurvePlotVariable* c = getCurvePtr();
    return c != nullptr && c->checkCurveIsEnum();
}

bool cPostProcessCurveDescription::checkCurveIsDigital() const
{
    const cCurvePlotVariable* c = getCurvePtr();
    return c != nullptr && c->checkCurveIsDigital();
}

bool cPostProcessCurveDescription::checkIsDiscreteCurve() const
{
    const cCurvePlotVariable* c = getCurvePtr();
    return c != nullptr && c->checkIsDiscreteCurve();
}

bool cPostProcessCurveDescription::checkIsSparseCurve() const
{
    const cCurvePlotVariable* c = getCurvePtr();
    return c != nullptr && c->checkIsSparseCurve();
}

bool cPostProcessCurveDescription::checkIsAlgebraicCurve() const
{
    const cCurvePlotVariable* c = getCurvePtr();
    return c != nullptr && c->mDataType != nullptr && c->mDataType->checkIsAlgebraicCurve();
}

cAlgebraicCurve* cPostProcessCurveDescription::getAlgCurvePtr() const
{
    const cCurvePlotVariable* c = getCurvePtr();
    return c != nullptr ? c->mAlgebraicCurve : nullptr;
}

unsigned cPostProcessCurveDescription::getTypeVectorSize() const
{
    const cCurvePlotVariable* c = getCurvePtr();
    return c != nullptr ? c->getVectorSize() : 0;
}

const cCurvePlotDataType* cPostProcessCurveDescription::getYAxisTypePtr() const
{
    const cCurvePlotVariable* c = getCurvePtr();
    return c != nullptr ? c->mDataType : nullptr;
}

const cCurvePlotDataType* cPostProcessCurveDescription::getXAxisTypePtr() const
{
    const cCurvePlotVariable* c = getCurvePtr();
    if (c == nullptr)
        return nullptr;
    if (c->checkIsParameterizedCurve())
        return section->getDerivedVariableXAxisType(*c);
    const std::size_t n = section->mSweepVariables.size();
    if (n == 0)
        return nullptr;
    const unsigned b = positionRuleSweepIndex();
    return b < n ? section->mSweepVariables[b].mDataType : nullptr;
}

bool cPostProcessCurveDescription::checkTypeEnumCanBeExtended(std::vector<std::string>& names) const
{
    const cCurvePlotVariable* c = getCurvePtr();
    if (c == nullptr || c->mDataType == nullptr)
        return true;
    return c->mDataType->checkTypeEnumCanBeExtended(names);
}

bool cPostProcessCurveDescription::checkCurveIsColorized() const
{
    const cCurvePlotVariable* c = getCurvePtr();
    return c != nullptr && !c->mColorizationValues.empty();
}

std::uint32_t cPostProcessCurveDescription::getColorizationColor(unsigned n) const
{
    const cCurvePlotVariable* c = getCurvePtr();
    const std::size_t at = 3 * static_cast<std::size_t>(n);
    if (c == nullptr || at >= c->mColorizationValues.size())
        return 0;
    const double colour = c->mColorizationValues[at];
    // A 32-bit colour word, truncated toward zero: every word with an alpha byte of 0x80 or
    // more lies above the range of a signed int. NaN and values outside 0 to 2^32 - 1 give 0.
    if (!(colour > -1.0 && colour < 4294967296.0))
        return 0;
    return static_cast<std::uint32_t>(colour);
}

void cPostProcessCurveDescription::getColorizationInterval(unsigned n, double& low,
                                                           double& high) const
{
    low = -1e300;
    high = 1e300;
    const cCurvePlotVariable* c = getCurvePtr();
    if (c == nullptr)
        return;
    const std::vector<double>& bands = c->mColorizationValues;
    const std::size_t at = 3 * static_cast<std::size_t>(n);
    if (at + 1 < bands.size())
        low = bands[at + 1];
    if (at + 2 < bands.size())
        high = bands[at + 2];
}

// ---- names ------------------------------------------------------------------------------------

std::string cPostProcessCurveDescription::getName() const
{
    const cCurvePlotVariable* c = getCurvePtr();
    return c != nullptr ? c->mName : std::string();
}

std::string cPostProcessCurveDescription::getCompleteName() const
{
    const cCurvePlotVariable& c = curve();
    return c.getCompleteName(*section, sweepVariableIndices, sweepMatrixIndices) + " - " +
           section->completeName(false);
}

std::string cPostProcessCurveDescription::sectionName(bool withRunParameters) const
{
    return section != nullptr ? section->completeName(withRunParameters) : std::string();
}

std::string cPostProcessCurveDescription::sectionName(const std::vector<bool>& selection,
                                                      bool withRunParameters) const
{
    return section != nullptr ? section->completeName(selection, withRunParameters) : std::string();
}

std::string
cPostProcessCurveDescription::getSweepMatrixCutName(const std::vector<bool>& shown) const
{
    const cCurvePlotVariable* c = getCurvePtr();
    if (c == nullptr)
        return std::string();
    return c->getSweepMatrixCutName(*section, sweepVariableIndices, sweepMatrixIndices, shown);
}

std::string cPostProcessCurveDescription::getSweepMatrixCutName() const
{
    return getSweepMatrixCutName(std::vector<bool>(sweepVariableIndices.size(), true));
}

void cPostProcessCurveDescription::createVectorString(const std::vector<unsigned>& indices,
                                                      std::string& text)
{
    text = "[";
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (i != 0)
            text += ",";
        text += std::to_string(indices[i]);
    }
    text += "]";
}

// ---- state ------------------------------------------------------------------------------------

bool cPostProcessCurveDescription::checkVariableWasReloaded() const
{
    if (section == nullptr)
        return false;
    if (section->getFlagReloaded() || section->checkReloadValueChanged())
        return true;
    const cCurvePlotVariable* c = getCurvePtr();
    return c != nullptr && c->checkWasReloaded();
}

bool cPostProcessCurveDescription::checkIsMarkedForClosing() const
{
    if (section == nullptr || section->checkMustClose())
        return true;
    if (curveIndex >= section->mVariables.size())
        return true;
    const cCurvePlotVariable& c = section->mVariables[curveIndex];
    if (c.checkMustClose())
        return true;
    if (!c.checkIsParameterizedCurve()) {
        const cCurvePlotSweepVariable* xAxis = getCurvePlotSweepVariablePtr();
        if (xAxis != nullptr && xAxis->checkMustClose())
            return true;
    }
    if (section->checkDefinesSweepMatrix()) {
        std::uint64_t offset, stride, count;
        return !c.computeSweepMatrixCoordinates(*section, offset, stride, count,
                                                sweepVariableIndices, sweepMatrixIndices);
    }
    return false;
}

bool cPostProcessCurveDescription::checkCurveDataTypeCanBePostProcessed() const
{
    const cCurvePlotVariable* c = getCurvePtr();
    if (c == nullptr)
        return false;
    const double* xD = nullptr;
    const float* xF = nullptr;
    const double* yD = nullptr;
    const float* yF = nullptr;
    const double_complex* yCD = nullptr;
    const float_complex* yCF = nullptr;
    std::uint64_t stride = 1, count = 0;
    derivedCurveFunction::value_monotony_type monotony;
    c->computeDataVectors(*section, sweepVariableIndices, sweepMatrixIndices, xD, xF, yD, yF, yCD,
                          yCF, stride, count, monotony);
    return (xD != nullptr || xF != nullptr) &&
           (yD != nullptr || yF != nullptr || yCD != nullptr || yCF != nullptr);
}

bool cPostProcessCurveDescription::checkCurveCanBeReduced() const
{
    if (checkCurveDataTypeCanBePostProcessed())
        return true;
    const cCurvePlotVariable* c = getCurvePtr();
    if (c == nullptr)
        return false;
    switch (c->getDataType()) {
    case data_double_parameterized_int32:
    case data_double_parameterized_uint8:
    case data_double_parameterized_uint32:
    case data_parameterized_discrete:
    case data_parameterized_logic:
    case data_integer_44:
    case data_integer_45:
    case data_integer_46:
    case data_sparse_logic:
    case data_double_parameterized_logic:
    case data_interleaved_sparse_logic:
        return true;
    case data_sparse_logic_vector:
    case data_double_parameterized_logic_vector:
    case data_interleaved_sparse_logic_vector:
        return c->getVectorSize() == 1;
    default:
        return false;
    }
}

// ---- creation ----------------------------------------------------------------------------------

bool cPostProcessCurveDescription::createVariableIfNecessary(const cCurvePlotDataType* type,
                                                             cCurvePlotDataSection* resultSection,
                                                             std::string& text)
{
    if (!check()) {
        if (type == nullptr) {
            text = "No type defined.";
            return false;
        }
        if (resultSection == nullptr) {
            text = "No result section defined.";
            return false;
        }
        section = resultSection;
        curveIndex = resultSection->addVariable(type, std::string());
        return true;
    }
    if (type != nullptr)
        curve().setType(type);
    return true;
}

bool cPostProcessCurveDescription::operator==(const cPostProcessCurveDescription& other) const
{
    if (section != other.section || curveIndex != other.curveIndex ||
        sweepVariableIndices != other.sweepVariableIndices ||
        sweepMatrixIndices.size() != other.sweepMatrixIndices.size())
        return false;
    const bool skip = !sweepVariableIndices.empty();
    const unsigned xNumber = skip ? sweepVariableIndices.back() : 0;
    for (std::size_t i = 0; i < sweepMatrixIndices.size(); ++i) {
        if (skip && i == xNumber)
            continue;
        if (sweepMatrixIndices[i] != other.sweepMatrixIndices[i])
            return false;
    }
    return true;
}

}  // namespace qv3
