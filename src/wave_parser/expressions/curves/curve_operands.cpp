// The curve-aware evaluator's curve tables: generated names, name resolution, waveform(),
// calls of curve names, the operands of operators on curves and where their results go.
#include "wave_parser/expressions/evaluator/waveform_evaluator.h"

#include "base/text/qv_string.h"
#include "wave_parser/curves/loading/file_db_support.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/expressions/curves/algebraic_curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv3
{

namespace waveformExpressionEvaluator
{

namespace
{

// Every computed curve an expanded expression names: the expansion may repeat it, and the
// stored expression it came from keeps naming it.
void collectTemporaryNames(const cWaveformExpression& tree,
                           const std::map<std::string, cPostProcessCurveDescription>& temporary,
                           std::set<std::string>& names)
{
    std::vector<const cWaveformExpression*> pending{&tree};
    std::string name;
    while (!pending.empty()) {
        const cWaveformExpression* node = pending.back();
        pending.pop_back();
        if (node->getOperator() == baseExpression::name_type && node->size() == 0 &&
            node->getAsString(name) && temporary.count(name) != 0)
            names.insert(name);
        for (const cWaveformExpression& operand : node->operands())
            pending.push_back(&operand);
    }
}

}  // namespace

cEvaluator::cEvaluator()
    : m_temporaryFile(std::make_unique<cFileDbSupport>()),
      m_temporarySection(std::make_unique<cCurvePlotDataSection>("", *m_temporaryFile, 0))
{
    setFlagMatchStringsCaseSensitive(false);
}

cEvaluator::~cEvaluator() = default;

void cEvaluator::clearEvaluator()
{
    cBaseExpressionEvaluator<T>::clearEvaluator();
    setFlagMatchStringsCaseSensitive(false);
    clearTemporaryCurves();
    curveNumbersCountSweepVariables = false;
}

void cEvaluator::initStd()
{
    insertUserDefinedParameterValue("undef", std::numeric_limits<double>::quiet_NaN());
    insertUserDefinedParameterValue("Pi", 3.141592653589793);
    insertUserDefinedParameterValue("e", 2.718281828459045);
    insertUserDefinedExpression("j", T(0.0, 1.0));
}

// ---- tables ----

void cEvaluator::generateNewCurveName(std::string& name)
{
    do {
        ++curveNameCounter;
        name = "_" + std::to_string(curveNameCounter) + "_";
    } while (checkIfCurveNameExists(name));
}

bool cEvaluator::checkIfCurveNameExists(const std::string& name) const
{
    return loadedCurves.count(name) != 0 || temporaryCurves.count(name) != 0;
}

void cEvaluator::insertTemporaryCurve(const std::string& name,
                                      const cPostProcessCurveDescription& curve)
{
    temporaryCurves.emplace(name, curve);
}

void cEvaluator::insertLoadedCurve(const std::string& name,
                                   const cPostProcessCurveDescription& curve)
{
    loadedCurves.emplace(name, curve);
}

std::string cEvaluator::insertTemporaryCurve(const cPostProcessCurveDescription& curve)
{
    std::string name;
    generateNewCurveName(name);
    insertTemporaryCurve(name, curve);
    return name;
}

std::string cEvaluator::insertLoadedCurve(const cPostProcessCurveDescription& curve)
{
    std::string name;
    generateNewCurveName(name);
    insertLoadedCurve(name, curve);
    return name;
}

void cEvaluator::insertLoadedCurves(cCurvePlotDataSection& section)
{
    for (unsigned i = 0; i < section.mVariables.size(); ++i)
        insertLoadedCurve(cPostProcessCurveDescription(&section, i));
}

void cEvaluator::subsituteLoadedCurveNames(cQvString& text, bool lowerCase)
{
    for (const auto& [key, curve] : loadedCurves) {
        std::string name = curve.getName();
        if (name.empty())
            continue;
        if (lowerCase)
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        text.replaceAll(name, key);
    }
}

void cEvaluator::clearTemporaryCurves()
{
    temporaryCurves.clear();
    // Loaded entries refer by index: into the temporary section they would resolve to
    // whatever curve takes that index next.
    for (auto it = loadedCurves.begin(); it != loadedCurves.end();) {
        if (it->second.section == m_temporarySection.get())
            it = loadedCurves.erase(it);
        else
            ++it;
    }
    // The computed curves keep their names and buffers: the next calculation's curves of
    // the same generated names take them over without allocating.
    for (cCurvePlotVariable& curve : m_temporarySection->mVariables) {
        curve.clearValues();
        curve.resetMinMaxInitialized();
    }
    m_temporarySection->mSweepVariables.clear();
    curveNameCounter = 0;
    algebraicXTypeUnit = curvePlotDataType::unit_undefined;
    algebraicXTypeName.clear();
    algebraicYTypeUnit = curvePlotDataType::unit_undefined;
    algebraicYTypeName.clear();
    m_pinnedTemporaryCurves.clear();
}

cPostProcessCurveDescription* cEvaluator::generateNewTmpCurve(std::string& name)
{
    generateNewCurveName(name);
    cPostProcessCurveDescription& entry = temporaryCurves[name];
    const unsigned index = m_temporarySection->findVariableIndexCaseSensitive(0, name);
    if (index < m_temporarySection->mVariables.size())
        entry.setCurve(m_temporarySection.get(), index);
    return &entry;
}

bool cEvaluator::defineCurveFromString(const std::string& name, cPostProcessCurveDescription& curve,
                                       bool& isTemporary)
{
    isTemporary = false;
    auto found = loadedCurves.find(name);
    if (found != loadedCurves.end()) {
        curve = found->second;
    } else {
        found = temporaryCurves.find(name);
        if (found == temporaryCurves.end())
            return false;
        curve = found->second;
        isTemporary = curve.section == m_temporarySection.get();
    }
    // Computed curves hold their values already.
    if (curve.section == m_temporarySection.get())
        return curve.getCurvePtr() != nullptr;
    if (!curve.load(false, errorText)) {
        noclMsg(errorText);
        return false;
    }
    return true;
}

bool cEvaluator::defineCurveFromString(const T& node, cPostProcessCurveDescription& curve,
                                       bool& isTemporary)
{
    std::string name;
    if (node.getOperator() != baseExpression::name_type || !node.getAsString(name))
        return false;
    return defineCurveFromString(name, curve, isTemporary);
}

cPostProcessCurveDescription* cEvaluator::getResultCurvePtr(const T& node)
{
    std::string name;
    if (node.getOperator() == baseExpression::name_type && node.getAsString(name)) {
        auto found = loadedCurves.find(name);
        if (found != loadedCurves.end())
            return &found->second;
        found = temporaryCurves.find(name);
        if (found != temporaryCurves.end())
            return &found->second;
    }
    if (node.getOperator() == baseExpression::assign_type && node.size() == 2 &&
        node.getLhsVariableName(name))
        return getResultCurvePtr(node.operands()[1]);
    return nullptr;
}

// ---- calls ----

baseExpression::op_type cEvaluator::createOrFindWaveform(T& node, const cKinds&, op_type)
{
    return createOrFindWaveform(node);
}

baseExpression::op_type cEvaluator::createOrFindWaveform(T& node)
{
    std::string name;
    if (!node.getFunctionName(name) || dataFile == nullptr)
        return baseExpression::failed_type;
    if (!getFlagMatchStringsCaseSensitive())
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name == "waveform")
        return findWaveform(node);
    if (name == "create_waveform" || name == "create_random_waveform") {
        const std::string created =
            name == "create_waveform" ? createWaveform(node) : createRandomWaveform(node);
        if (created.empty())
            return baseExpression::bad_arguments_type;
        return setStringValue(node, created);
    }
    if (name == "resample_waveform")
        return resampleWaveform(node);
    if (name == "reduce_waveform")
        return reduceWaveform(node);
    cPostProcessCurveDescription curve;
    const unsigned inTemporary = m_temporarySection->findVariableIndex(name);
    // A computed curve of an earlier calculation is only found while its entry lasts.
    if (inTemporary < m_temporarySection->mVariables.size() &&
        temporaryCurves.count(m_temporarySection->mVariables[inTemporary].mName) != 0)
        curve.setCurve(m_temporarySection.get(), inTemporary);
    if (currentSection != nullptr) {
        const unsigned index = currentSection->findVariableIndex(name);
        if (index < currentSection->mVariables.size())
            curve.setCurve(currentSection, index);
    }
    cCurvePlotVariable* variable = curve.getCurvePtr();
    if (variable == nullptr)
        return baseExpression::failed_type;
    if (variable->mDataType != nullptr && variable->mDataType->checkIsAlgebraicCurve()) {
        // The equation with the call's argument in place of its variable.
        if (variable->mAlgebraicCurve == nullptr)
            return baseExpression::failed_type;
        T equation = variable->mAlgebraicCurve->getExpression();
        if (!equation.substituteSingleFunctionArgument(node, getFlagMatchStringsCaseSensitive()))
            return baseExpression::failed_type;
        node = std::move(equation);
        // The argument may now stand several times in the tree: never rewritten in place.
        if (!temporaryCurves.empty())
            collectTemporaryNames(node, temporaryCurves, m_pinnedTemporaryCurves);
        return baseExpression::evaluate_again_type;
    }
    if (node.size() != 1)
        return baseExpression::failed_type;
    if (curve.section != m_temporarySection.get() && !curve.load(false, errorText)) {
        noclMsg(errorText);
        return baseExpression::failed_type;
    }
    variable->computeMinMaxValues(*curve.section);
    variable->computeMonotonyTypeIfNecessary();
    const T& argument = node.operands()[0];
    if (argument.getOperator() == baseExpression::real_vector_type) {
        const std::vector<double> x = argument.doubleValues();
        if (createExpressionFromCurveInterpolatedValue(node, curve, x, false))
            return node.getOperator();
        return baseExpression::failed_type;
    }
    double x = 0.0;
    if ((argument.getOperator() == baseExpression::integer_type ||
         argument.getOperator() == baseExpression::real_type) &&
        argument.getAsDouble(x) &&
        createExpressionFromCurveInterpolatedValue(node, curve, x, false))
        return node.getOperator();
    return baseExpression::failed_type;
}

namespace
{

// A text argument of waveform(): a name or a string holding one text.
bool getWaveformTextArgument(const cWaveformExpression& argument, std::string& text)
{
    const auto code = argument.getOperator();
    return (code == baseExpression::name_type || code == baseExpression::string_literal_type) &&
           argument.size() == 0 && argument.stringValues().size() == 1 &&
           argument.getAsString(text);
}

}  // namespace

baseExpression::op_type cEvaluator::findWaveform(T& node)
{
    if (node.size() != 2 && node.size() != 4)
        return baseExpression::bad_arguments_type;
    std::string sectionName;
    int sectionId = -1;
    const bool bySectionName = getWaveformTextArgument(node.operands()[0], sectionName);
    if (!bySectionName && !node.operands()[0].getAsInteger(sectionId))
        return baseExpression::failed_type;
    std::string curveName;
    int curveNumber = -1;
    const bool byCurveName = getWaveformTextArgument(node.operands()[1], curveName);
    if (!byCurveName && !node.operands()[1].getAsInteger(curveNumber))
        return baseExpression::failed_type;
    cCurvePlotDataSection* section = nullptr;
    if (bySectionName)
        section = dataFile->getDataSectionPtrFromName(sectionName);
    else if (sectionId >= 1)
        section = dataFile->findSectionFromId(static_cast<std::uint32_t>(sectionId));
    if (section == nullptr) {
        errorMsg("Didnt't find section \"" + sectionName + "\".");
        return baseExpression::failed_without_message_type;
    }
    std::vector<unsigned> order;
    std::vector<unsigned> indices;
    if (node.size() == 4) {
        const T& orderNode = node.operands()[2];
        const T& indicesNode = node.operands()[3];
        if (orderNode.getOperator() != baseExpression::real_vector_type ||
            indicesNode.getOperator() != baseExpression::real_vector_type) {
            errorMsg("Bad arguments for \"waveform()\".");
            return baseExpression::failed_without_message_type;
        }
        const std::size_t n = section->mSweepVariables.size();
        if (orderNode.doubleSize() != n || indicesNode.doubleSize() != n) {
            errorMsg("Incoherent vector sizes in \"waveform()\".");
            return baseExpression::failed_without_message_type;
        }
        const int shift = getFlagFirstVectorIndexIsOne() ? 1 : 0;
        const auto toIndex = [shift](double v) {
            if (!(std::fabs(v) < 2147483647.0))
                return -1ll;
            return static_cast<long long>(std::trunc(v)) - shift;
        };
        std::vector<bool> covered(n, false);
        bool coherent = true;
        for (std::size_t k = 0; k < n; ++k) {
            const long long o = toIndex(orderNode.doubleValues()[k]);
            const long long i = toIndex(indicesNode.doubleValues()[k]);
            if (o >= 0 && static_cast<std::size_t>(o) < n)
                covered[o] = true;
            if (i < 0 ||
                static_cast<std::uint64_t>(i) >= section->mSweepVariables[k].getNumberOfValues())
                coherent = false;
            order.push_back(static_cast<unsigned>(o));
            indices.push_back(static_cast<unsigned>(i));
        }
        if (!coherent || std::find(covered.begin(), covered.end(), false) != covered.end()) {
            errorMsg("Incoherent vector indices in \"waveform()\".");
            return baseExpression::failed_without_message_type;
        }
    }
    const std::size_t curveCount = section->mVariables.size();
    std::size_t index = curveCount;
    if (!byCurveName && curveCount != 0 && curveNumber >= 0) {
        const std::size_t sweeps = section->mSweepVariables.size();
        if (curveNumbersCountSweepVariables) {
            if (static_cast<std::size_t>(curveNumber) >= sweeps)
                index = curveNumber - sweeps;
        } else if (curveNumber >= 1 && static_cast<std::size_t>(curveNumber) <= curveCount) {
            index = curveNumber - 1;
        }
    } else if (byCurveName) {
        index = section->findVariableIndex(curveName);
    }
    if (index >= curveCount) {
        if (!byCurveName && curveNumber >= 0)
            errorMsg("Didnt't find curve number " + std::to_string(curveNumber) + ".");
        else
            errorMsg("Didnt't find curve \"" + curveName + "\".");
        return baseExpression::failed_without_message_type;
    }
    cPostProcessCurveDescription curve(section, static_cast<unsigned>(index));
    if (node.size() == 4)
        curve.initForSweepMatrix(order, indices);
    // An algebraic curve stands for its equation; its types are kept for resample_waveform.
    if (const cCurvePlotVariable* variable = curve.getCurvePtr();
        variable != nullptr && variable->mDataType != nullptr &&
        variable->mDataType->checkIsAlgebraicCurve() && variable->mAlgebraicCurve != nullptr) {
        if (variable->mXAxisType != nullptr) {
            algebraicXTypeUnit = variable->mXAxisType->mUnit;
            algebraicXTypeName = variable->mXAxisType->mStringUnit;
        }
        algebraicYTypeUnit = variable->mDataType->mUnit;
        algebraicYTypeName = variable->mDataType->mStringUnit;
        node = variable->mAlgebraicCurve->getExpression();
        return baseExpression::evaluate_again_type;
    }
    if (!curve.load(false, errorText))
        errorMsg(errorText);
    if (!curve.checkCurveCanBeReduced())
        return baseExpression::incompatible_curve_types_type;
    const std::string name = insertTemporaryCurve(curve);
    if (name.empty())
        return baseExpression::bad_arguments_type;
    setStringValue(node, name);
    return baseExpression::name_type;
}

// ---- operands and results of the curve paths ----

bool cEvaluator::checkIfEvaluationIsPossible(const T& node,
                                             std::vector<cPostProcessCurveDescription>& curves,
                                             std::vector<bool>& reusable)
{
    curves.clear();
    curves.reserve(node.size());
    reusable.assign(node.size(), false);
    bool complexSeen = false;
    bool marked = false;
    std::vector<cPostProcessCurveDescription> operandCurves;
    for (std::size_t i = 0; i < node.size(); ++i) {
        const T& child = node.operands()[i];
        switch (child.getOperator()) {
        case baseExpression::integer_type:
        case baseExpression::real_type:
        case baseExpression::real_vector_type:
            curves.emplace_back();
            break;
        case baseExpression::complex_type:
        case baseExpression::complex_vector_type:
            curves.emplace_back();
            complexSeen = true;
            break;
        case baseExpression::name_type: {
            cPostProcessCurveDescription curve;
            bool isTemporary = false;
            if (!defineCurveFromString(child, curve, isTemporary))
                return false;
            if (isTemporary && !(complexSeen && !curve.checkCurveIsComplex())) {
                reusable[i] = true;
                marked = true;
            }
            curves.push_back(curve);
            operandCurves.push_back(curve);
            break;
        }
        default:
            return false;
        }
    }
    if (marked) {
        if (operandCurves.size() > 1 && checkNewXRequired(operandCurves, 0.0)) {
            reusable.assign(node.size(), false);
        } else if (complexSeen) {
            for (std::size_t i = 0; i < node.size(); ++i)
                if (reusable[i] && !curves[i].checkCurveIsComplex())
                    reusable[i] = false;
        }
    }
    return true;
}

bool cEvaluator::checkMayReuse(const std::string& name) const
{
    return flagReuseTemporaryCurves && m_pinnedTemporaryCurves.count(name) == 0;
}

void cEvaluator::pinRepeatedTemporaryNames(const T& tree)
{
    // Counts the name nodes naming computed curves, without recursion.
    std::map<std::string, unsigned> counts;
    std::vector<const T*> pending{&tree};
    std::string name;
    while (!pending.empty()) {
        const T* node = pending.back();
        pending.pop_back();
        if (node->getOperator() == baseExpression::name_type && node->size() == 0 &&
            node->getAsString(name) && temporaryCurves.count(name) != 0)
            ++counts[name];
        for (const T& operand : node->operands())
            pending.push_back(&operand);
    }
    for (const auto& [key, count] : counts)
        if (count > 1)
            m_pinnedTemporaryCurves.insert(key);
}

void cEvaluator::beginTopLevelEvaluation(const T& root, bool dropTemporaryCurves)
{
    if (dropTemporaryCurves)
        clearTemporaryCurves();
    m_pinnedTemporaryCurves.clear();
    if (!temporaryCurves.empty())
        pinRepeatedTemporaryNames(root);
}


baseExpression::op_type cEvaluator::computeUserDefinedFunction(T& node, const cKinds& kinds,
                                                               op_type combinedKind)
{
    const op_type result =
        cBaseExpressionEvaluator<T>::computeUserDefinedFunction(node, kinds, combinedKind);
    if (result == baseExpression::evaluate_again_type && !temporaryCurves.empty())
        collectTemporaryNames(node, temporaryCurves, m_pinnedTemporaryCurves);
    return result;
}

baseExpression::op_type cEvaluator::computeString(T& node)
{
    // The name of an algebraic curve stands for its equation.
    std::string name;
    if (node.getOperator() == baseExpression::name_type && node.getAsString(name)) {
        const cCurvePlotVariable* variable = nullptr;
        if (auto loaded = loadedCurves.find(name); loaded != loadedCurves.end())
            variable = loaded->second.getCurvePtr();
        else if (auto computed = temporaryCurves.find(name); computed != temporaryCurves.end())
            variable = computed->second.getCurvePtr();
        if (variable != nullptr && variable->mDataType != nullptr &&
            variable->mDataType->checkIsAlgebraicCurve() && variable->mAlgebraicCurve != nullptr) {
            node = variable->mAlgebraicCurve->getExpression();
            return baseExpression::evaluate_again_type;
        }
    }
    const op_type result = cBaseExpressionEvaluator<T>::computeString(node);
    if (result == baseExpression::evaluate_again_type && !temporaryCurves.empty())
        collectTemporaryNames(node, temporaryCurves, m_pinnedTemporaryCurves);
    return result;
}

bool cEvaluator::createResultForSingleCurve(const cPostProcessCurveDescription& source,
                                            bool complex, cCurveTarget& target)
{
    target.result = generateNewTmpCurve(target.name);
    const cCurvePlotDataType* xType = source.getXAxisTypePtr();
    cCurvePlotVariable* curve =
        createNewParameterizedCurve(*target.result, xType, source.getYAxisTypePtr(), complex);
    if (curve == nullptr)
        return false;
    curve->mXAxisType = xType;
    curve->mName = target.name;
    return true;
}

bool cEvaluator::prepareFirstCurve(T& node, const cKinds& kinds, bool complexValues,
                                   cCurveTarget& target)
{
    if (kinds.empty() || kinds[0] != baseExpression::name_type || node.size() == 0)
        return false;
    cPostProcessCurveDescription curve;
    bool isTemporary = false;
    if (!defineCurveFromString(node.operands()[0], curve, isTemporary))
        return false;
    target.operands.assign(1, curve);
    std::string name;
    node.operands()[0].getAsString(name);
    const bool complex = curve.checkCurveIsComplex();
    if (isTemporary && checkMayReuse(name) && (complex || !complexValues)) {
        target.inPlace = true;
        target.name = name;
        return true;
    }
    return createResultForSingleCurve(curve, complex || complexValues, target);
}

bool cEvaluator::prepareTwoCurves(T& node, const cKinds& kinds, op_type combinedKind,
                                  cCurveTarget& target)
{
    using namespace baseExpression;
    if (kinds.size() != 2 || combinedKind != name_type || node.size() != 2)
        return false;
    std::vector<bool> reusable;
    if (!checkIfEvaluationIsPossible(node, target.operands, reusable))
        return false;
    const op_type first = node.operands()[0].getOperator();
    const op_type second = node.operands()[1].getOperator();
    const auto isNumber = [](op_type k) {
        return k == integer_type || k == real_type || k == complex_type;
    };
    const auto readNumber = [&](const T& child) {
        if (child.getOperator() == complex_type)
            return child.getAsComplex(target.number);
        double x = 0.0;
        if (!child.getAsDouble(x))
            return false;
        target.number = double_complex(x, 0.0);
        return true;
    };
    std::string firstName;
    std::string secondName;
    node.operands()[0].getAsString(firstName);
    node.operands()[1].getAsString(secondName);
    if ((isNumber(first) && second == name_type) || (first == name_type && isNumber(second))) {
        const bool numberLeft = first != name_type;
        const std::size_t c = numberLeft ? 1 : 0;
        if (!readNumber(node.operands()[1 - c]))
            return false;
        target.form = numberLeft ? cTargetForm::numberLeft : cTargetForm::numberRight;
        const std::string& name = numberLeft ? secondName : firstName;
        const bool numberComplex = node.operands()[1 - c].getOperator() == complex_type;
        const bool curveComplex = target.operands[c].checkCurveIsComplex();
        if (reusable[c] && checkMayReuse(name) && (curveComplex || !numberComplex)) {
            target.inPlace = true;
            target.name = name;
            return true;
        }
        return createResultForSingleCurve(target.operands[c], numberComplex || curveComplex,
                                          target);
    }
    if (first != name_type || second != name_type)
        return false;
    const bool firstComplex = target.operands[0].checkCurveIsComplex();
    const bool secondComplex = target.operands[1].checkCurveIsComplex();
    if (firstName != secondName) {
        if (reusable[0] && checkMayReuse(firstName) && (firstComplex || !secondComplex)) {
            target.form = cTargetForm::firstInPlace;
            target.name = firstName;
            return true;
        }
        if (reusable[1] && checkMayReuse(secondName) && (secondComplex || !firstComplex)) {
            target.form = cTargetForm::secondInPlace;
            target.name = secondName;
            return true;
        }
    }
    target.form = cTargetForm::newCurve;
    target.result = generateNewTmpCurve(target.name);
    return createNewTemporaryCurve(false, target.operands, *target.result, target.name);
}

bool cEvaluator::finishCurveResult(T& node, const cCurveTarget& target, bool written)
{
    if (!written)
        return false;
    setStringValue(node, target.name);
    return true;
}

}  // namespace waveformExpressionEvaluator

}  // namespace qv3
