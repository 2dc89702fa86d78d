// Definitions of cExpressionEvaluator: the walk over the tree, the nodes it evaluates itself
// (names, square brackets, indexing, assignment, calls), the operator switch and the
// reporting of statuses. Included by the unit that instantiates the front
// (waveform_expression_evaluator.cpp).
#pragma once

#include "wave_parser/expressions/evaluator/expression_evaluator.h"

#include "base/text/qv_string.h"
#include "wave_parser/numeric/base_expression_operators.h"
#include "wave_parser/numeric/table_expression_operators.h"
#include "wave_parser/numeric/unary_expression_operators.h"

#include <map>
#include <string>
#include <utility>

// The one-argument functions and prefix operators: code, functor of the curve path, value
// step. Their value steps may read a stored argument in place (findStoredArgument).
#define QV_ONE_ARGUMENT_ROWS(ROW)                                                                  \
    ROW(abs_type, cOpabs, computeAbs)                                                              \
    ROW(magnitude_type, cOpabs, computeAbs)                                                        \
    ROW(mag_type, cOpabs, computeAbs)                                                              \
    ROW(real_part_type, cOpreal, computeReal)                                                      \
    ROW(imag_part_type, cOpimag, computeImag)                                                      \
    ROW(conj_type, cOpconj, computeConj)                                                           \
    ROW(phase_type, cOpphase, computePhase)                                                        \
    ROW(arg_type, cOpphase, computeArgument)                                                       \
    ROW(argument_type, cOpphase, computeArgument)                                                  \
    ROW(db_type, cOpdb, computeDb)                                                                 \
    ROW(exp_type, cOpexp, computeExp)                                                              \
    ROW(ln_type, cOplognat, computeLn)                                                             \
    ROW(log_type, cOplognat, computeLn)                                                            \
    ROW(log10_type, cOplog10, computeLog10)                                                        \
    ROW(sqrt_type, cOpsqrt, computeSqrt)                                                           \
    ROW(sin_type, cOpsin, computeSinus)                                                            \
    ROW(cos_type, cOpcos, computeCosinus)                                                          \
    ROW(tan_type, cOptan, computeTan)                                                              \
    ROW(sinh_type, cOpsinh, computeSinh)                                                           \
    ROW(cosh_type, cOpcosh, computeCosh)                                                           \
    ROW(tanh_type, cOptanh, computeTanh)                                                           \
    ROW(asin_type, cOpasin, computeAsin)                                                           \
    ROW(acos_type, cOpacos, computeAcos)                                                           \
    ROW(atan_type, cOpatan, computeAtan)                                                           \
    ROW(asinh_type, cOpasinh, computeAsinh)                                                        \
    ROW(acosh_type, cOpacosh, computeAcosh)                                                        \
    ROW(atanh_type, cOpatanh, computeAtanh)                                                        \
    ROW(not_type, cOpnot, computeNot)                                                              \
    ROW(negation_type, cOpneg, computeNeg)                                                         \
    ROW(ceil_type, cOpceil, computeCeil)                                                           \
    ROW(floor_type, cOpfloor, computeFloor)                                                        \
    ROW(round_type, cOpround, computeRound)                                                        \
    ROW(trunc_type, cOptrunc, computeTrunc)                                                        \
    ROW(sind_type, cOpToPhase<baseExpressionOperator::cOpsin>, computeSind)                        \
    ROW(cosd_type, cOpToPhase<baseExpressionOperator::cOpcos>, computeCosd)                        \
    ROW(tand_type, cOpToPhase<baseExpressionOperator::cOptan>, computeTand)                        \
    ROW(sinhd_type, cOpToPhase<baseExpressionOperator::cOpsinh>, computeSinhd)                     \
    ROW(coshd_type, cOpToPhase<baseExpressionOperator::cOpcosh>, computeCoshd)                     \
    ROW(tanhd_type, cOpToPhase<baseExpressionOperator::cOptanh>, computeTanhd)                     \
    ROW(asind_type, cOpToDegree<baseExpressionOperator::cOpasin>, computeAsind)                    \
    ROW(acosd_type, cOpToDegree<baseExpressionOperator::cOpacos>, computeAcosd)                    \
    ROW(atand_type, cOpToDegree<baseExpressionOperator::cOpatan>, computeAtand)                    \
    ROW(asinhd_type, cOpToDegree<baseExpressionOperator::cOpasinh>, computeAsinhd)                 \
    ROW(acoshd_type, cOpToDegree<baseExpressionOperator::cOpacosh>, computeAcoshd)                 \
    ROW(atanhd_type, cOpToDegree<baseExpressionOperator::cOpatanh>, computeAtanhd)                 \
    ROW(angle_type, cOpToDegree<baseExpressionOperator::cOpphase>, computeAngle)                   \
    ROW(sgn_type, cOpsgn, computeSgn)

namespace qv3
{

namespace expressionEvaluatorDetail
{

// Operators the language does not evaluate reach the base's stub only with this many
// operands; every real call fails with a bad number of arguments.
inline constexpr std::size_t stubOperandCount = 200000;

inline bool checkIsFailure(baseExpression::op_type code)
{
    return code == baseExpression::failed_type || code == baseExpression::failure_passed_on_type;
}

// The functions whose value step may read a stored argument: the rows and sign(x).
inline bool checkIsOneArgumentFunction(baseExpression::op_type code)
{
    using namespace baseExpression;
    switch (code) {
    case sign_type:
#define QV_ONE_ARGUMENT_CASE(rowCode, functor, step) case rowCode:
        QV_ONE_ARGUMENT_ROWS(QV_ONE_ARGUMENT_CASE)
#undef QV_ONE_ARGUMENT_CASE
        return true;
    default:
        return false;
    }
}

// A colon a:b or a:step:b whose bounds are all numbers.
template <class T>
bool checkRangeBoundsAreNumbers(const T& colon)
{
    if (colon.getOperator() != baseExpression::colon_type || colon.size() != 2)
        return false;
    for (const T& bound : colon.operands()) {
        if (bound.getOperator() == baseExpression::colon_type) {
            if (bound.size() != 2 || !bound.checkChildIsNumber(0) || !bound.checkChildIsNumber(1))
                return false;
        } else if (!bound.checkIsNumber()) {
            return false;
        }
    }
    return true;
}

}  // namespace expressionEvaluatorDetail

// ---- entry points ----

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::topLevelEvaluate(T& node,
                                                                     bool dropTemporaryCurves)
{
    E::beginTopLevelEvaluation(node, dropTemporaryCurves);
    substitutionDepth = 0;
    E::resetAllowance();
    m_nestingRefused = false;
    inDefinition = false;
    inLeftSide = false;
    return evaluate(node);
}

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::evaluate(T& node)
{
    return run(node, formOf(node.getOperator()), true);
}

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::evaluateSubExpressions(T& node, cKinds& kinds)
{
    kinds.clear();
    kinds.reserve(node.size());
    op_type combinedKind = baseExpression::empty_type;
    for (std::size_t i = 0; i < node.size(); ++i) {
        const op_type kind = evaluate(node.operands()[i]);
        kinds.push_back(kind);
        combinedKind = E::getMaximum(combinedKind, kind);
        if (expressionEvaluatorDetail::checkIsFailure(combinedKind))
            return baseExpression::failed_type;
    }
    return combinedKind;
}

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::computeString(T& node)
{
    return run(node, cForm::name, false);
}

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::computeSquareBrackets(T& node)
{
    return run(node, cForm::squareBrackets, false);
}

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::computeIndex(T& node)
{
    return run(node, cForm::index, false);
}

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::computeAssign(T& node)
{
    return run(node, cForm::assignment, false);
}

template <class E, class T>
baseExpression::op_type
cExpressionEvaluator<E, T>::computeUserDefinedFunction(T& node, cKinds& kinds, op_type combinedKind)
{
    op_type result = expandCall(node, kinds, combinedKind);
    if (result == baseExpression::evaluate_again_type) {
        ++substitutionDepth;
        result = evaluate(node);
        --substitutionDepth;
    }
    return result;
}

// ---- the walk ----

template <class E, class T>
typename cExpressionEvaluator<E, T>::cForm cExpressionEvaluator<E, T>::formOf(op_type code)
{
    switch (code) {
    case baseExpression::name_type:
        return cForm::name;
    case baseExpression::expression_vector_type:
    case baseExpression::square_bracket_list_type:
    case baseExpression::vector_function_type:
        return cForm::squareBrackets;
    case baseExpression::index_type:
        return cForm::index;
    case baseExpression::assign_type:
        return cForm::assignment;
    default:
        return cForm::operatorNode;
    }
}

template <class E, class T>
void cExpressionEvaluator<E, T>::pushFrame(T& node, cForm form, bool report)
{
    m_frames.push_back(cFrame{&node, node.getOperator(), form, cStage::begin, report, false, false,
                              false, 0, baseExpression::empty_type});
    if (m_kinds.size() < m_frames.size())
        m_kinds.emplace_back();
}

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::run(T& node, cForm form, bool report)
{
    const std::size_t base = m_frames.size();
    const std::size_t savedArguments = m_savedArguments.size();
    // Should anything throw (memory), the frames of this walk go; the next top-level
    // evaluation resets the modes.
    struct cUnwind
    {
        cExpressionEvaluator& owner;
        std::size_t frames;
        std::size_t arguments;
        ~cUnwind()
        {
            if (owner.m_frames.size() > frames)
                owner.m_frames.resize(frames);
            if (owner.m_savedArguments.size() > arguments)
                owner.m_savedArguments.resize(arguments);
        }
    } unwind{*this, base, savedArguments};

    pushFrame(node, form, report);
    op_type result = baseExpression::empty_type;
    bool delivered = false;
    while (m_frames.size() > base) {
        const std::size_t top = m_frames.size() - 1;
        if (step(top, result, delivered)) {
            m_frames.pop_back();
            delivered = true;
        } else {
            delivered = false;
        }
    }
    return result;
}

template <class E, class T>
bool cExpressionEvaluator<E, T>::finish(std::size_t i, op_type& result)
{
    cFrame& frame = m_frames[i];
    if (frame.report)
        printErrorMessages(*frame.node, frame.startCode, result);
    return true;
}

template <class E, class T>
bool cExpressionEvaluator<E, T>::step(std::size_t i, op_type& result, bool delivered)
{
    using namespace baseExpression;
    using expressionEvaluatorDetail::checkIsFailure;
    // A hook may evaluate sub-expressions itself, which moves the frames: the frame is
    // looked up again after every call that may.
    const auto frame = [this, i]() -> cFrame& { return m_frames[i]; };
    T& node = *frame().node;
    cKinds& kinds = m_kinds[i];

    switch (frame().form) {
    case cForm::operatorNode:
        switch (frame().stage) {
        case cStage::begin: {
            const op_type code = node.getOperator();
            if ((code >= integer_type && code <= complex_vector_type) ||
                code == string_literal_type) {
                result = code;
                return true;
            }
            kinds.clear();
            kinds.reserve(node.size());
            frame().stage = cStage::operands;
            delivered = false;
            [[fallthrough]];
        }
        case cStage::operands: {
            if (delivered) {
                kinds.push_back(result);
                frame().combinedKind = E::getMaximum(frame().combinedKind, result);
                if (checkIsFailure(frame().combinedKind)) {
                    // The failing child has reported; this node ends quietly.
                    result = failed_type;
                    return true;
                }
            }
            const T* storedArgument = nullptr;
            if (frame().next < node.size()) {
                T& child = node.operands()[frame().next++];
                storedArgument = findStoredArgument(frame().startCode, node, child);
                if (storedArgument == nullptr) {
                    pushFrame(child, formOf(child.getOperator()), true);
                    return false;
                }
                // The name's stored vector stands for the evaluated argument.
                kinds.push_back(storedArgument->getOperator());
                frame().combinedKind = storedArgument->getOperator();
            }
            result = dispatch(frame().startCode, node, kinds, frame().combinedKind, storedArgument);
            printErrorMessages(node, frame().startCode, result);
            if (result == evaluate_again_type) {
                ++substitutionDepth;
                frame().stage = cStage::again;
                pushFrame(node, formOf(node.getOperator()), true);
                return false;
            }
            return finish(i, result);
        }
        case cStage::again:
            --substitutionDepth;
            return finish(i, result);
        default:
            break;
        }
        break;

    case cForm::name:
        if (frame().stage == cStage::begin) {
            result = lookUpName(node);
            if (result == evaluate_again_type) {
                ++substitutionDepth;
                frame().stage = cStage::again;
                pushFrame(node, formOf(node.getOperator()), true);
                return false;
            }
            return finish(i, result);
        }
        --substitutionDepth;
        return finish(i, result);

    case cForm::squareBrackets:
    case cForm::index:
        switch (frame().stage) {
        case cStage::begin:
            if (frame().form == cForm::index && node.size() != 2) {
                result = bad_number_of_arguments_type;
                return finish(i, result);
            }
            kinds.clear();
            kinds.reserve(node.size());
            frame().combinedKind = empty_type;
            frame().next = 0;
            frame().stage = cStage::operands;
            delivered = false;
            [[fallthrough]];
        case cStage::operands: {
            bool failed = false;
            if (delivered) {
                kinds.push_back(result);
                frame().combinedKind = E::getMaximum(frame().combinedKind, result);
                failed = checkIsFailure(frame().combinedKind);
            }
            if (!failed && frame().next < node.size()) {
                T& child = node.operands()[frame().next++];
                pushFrame(child, formOf(child.getOperator()), true);
                return false;
            }
            op_type combinedKind = frame().combinedKind;
            if (frame().form == cForm::squareBrackets) {
                // A failed element has reported; the literal still becomes a list.
                if (node.size() == 1 && elaborateRangeOperand(node.operands()[0]))
                    E::computeMaxT(node, kinds, combinedKind);
                result = E::computeSquareBrackets(node, kinds, combinedKind);
                return finish(i, result);
            }
            if (failed) {
                result = failed_type;
                return finish(i, result);
            }
            if (elaborateRangeOperand(node.operands()[1]))
                E::computeMaxT(node, kinds, combinedKind);
            if (inLeftSide) {
                result = node.getOperator();
                return finish(i, result);
            }
            result = E::computeIndex(node, kinds, combinedKind);
            if (result == expression_vector_type) {
                // The selected elements are read once more as a vector literal. They were
                // evaluated as elements of the list already: evaluating them again would
                // repeat their messages and multiply the work of nested selections.
                E::computeMaxT(node, kinds, combinedKind);
                result = E::computeSquareBrackets(node, kinds, combinedKind);
            }
            return finish(i, result);
        }
        default:
            break;
        }
        break;

    case cForm::assignment:
        switch (frame().stage) {
        case cStage::begin: {
            if (node.size() != 2) {
                result = bad_number_of_arguments_type;
                return finish(i, result);
            }
            std::string name;
            std::set<std::string> arguments;
            frame().savedDefinition = inDefinition;
            frame().savedLeftSide = inLeftSide;
            if (node.getLhsFunctionNameAndArguments(name, arguments,
                                                    E::getFlagMatchStringsCaseSensitive())) {
                // The body keeps the formal arguments as names.
                frame().functionDefinition = true;
                m_savedArguments.push_back(std::move(E::currentFunctionDefinitionArguments()));
                E::currentFunctionDefinitionArguments() = std::move(arguments);
            }
            inDefinition = true;
            inLeftSide = true;
            frame().stage = cStage::leftSide;
            pushFrame(node.operands()[0], formOf(node.operands()[0].getOperator()), true);
            return false;
        }
        case cStage::leftSide:
            if (!frame().functionDefinition)
                inDefinition = frame().savedDefinition;
            inLeftSide = false;
            frame().stage = cStage::rightSide;
            pushFrame(node.operands()[1], formOf(node.operands()[1].getOperator()), true);
            return false;
        case cStage::rightSide: {
            if (frame().functionDefinition) {
                E::currentFunctionDefinitionArguments() = std::move(m_savedArguments.back());
                m_savedArguments.pop_back();
            }
            inDefinition = frame().savedDefinition;
            inLeftSide = frame().savedLeftSide;
            if (checkIsFailure(result))
                return finish(i, result);
            op_type combinedKind = empty_type;
            E::computeMaxT(node, kinds, combinedKind);
            result = E::computeAssign(node, kinds, combinedKind);
            return finish(i, result);
        }
        default:
            break;
        }
        break;
    }
    result = failed_type;
    return finish(i, result);
}

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::lookUpName(T& node)
{
    if (inLeftSide)
        return node.getOperator();
    std::string text;
    if (node.getAsString(text)) {
        const std::string key = E::normalizeName(text);
        if (inDefinition && E::currentFunctionDefinitionArguments().count(key) != 0)
            return node.getOperator();
        const auto& expressions = E::userDefinedExpressions();
        const auto found = expressions.find(key);
        if (found != expressions.end()) {
            if (substitutionDepth >= maxSubstitutionDepth)
                return refuseNesting();
            if (!E::chargeCopies(found->second))
                return baseExpression::failed_without_message_type;
        }
    }
    const op_type result = E::computeString(node);
    // A stored name leading back to itself stops like a function calling itself.
    if (result == baseExpression::evaluate_again_type && substitutionDepth >= maxSubstitutionDepth)
        return refuseNesting();
    return result;
}

template <class E, class T>
const T* cExpressionEvaluator<E, T>::findStoredArgument(op_type code, const T& node,
                                                        const T& argument)
{
    // The rules of lookUpName: a name in the left side or a formal argument of the
    // definition stays a name; a name at the nesting limit takes the ordinary path, which
    // refuses it.
    if (node.size() != 1 || argument.getOperator() != baseExpression::name_type || inLeftSide ||
        !expressionEvaluatorDetail::checkIsOneArgumentFunction(code) ||
        substitutionDepth >= maxSubstitutionDepth)
        return nullptr;
    std::string text;
    if (!argument.getAsString(text))
        return nullptr;
    const std::string key = E::normalizeName(text);
    if (inDefinition && E::currentFunctionDefinitionArguments().count(key) != 0)
        return nullptr;
    const auto& expressions = E::userDefinedExpressions();
    const auto found = expressions.find(key);
    if (found == expressions.end())
        return nullptr;
    const T& stored = found->second;
    const op_type kind = stored.getOperator();
    if (stored.size() != 0 ||
        (kind != baseExpression::real_vector_type && kind != baseExpression::complex_vector_type))
        return nullptr;
    // Charged as the copy it replaces. Should the charge fail, the ordinary lookup fails
    // the same way (the allowance is spent; no second message).
    if (!E::chargeCopies(stored))
        return nullptr;
    return &stored;
}

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::refuseNesting()
{
    if (m_nestingRefused)
        return baseExpression::failed_without_message_type;
    m_nestingRefused = true;
    return baseExpression::bad_number_of_arguments_type;
}

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::expandCall(T& node, const cKinds& kinds,
                                                               op_type combinedKind)
{
    if (inLeftSide)
        return node.getOperator();
    if (substitutionDepth >= maxSubstitutionDepth)
        return refuseNesting();
    op_type result = E::createOrFindWaveform(node, kinds, combinedKind);
    if (result == baseExpression::failed_type) {
        const T* definition = E::findMatchingUserDefinedFunction(node);
        if (definition != nullptr &&
            !E::chargeSubstitution(countExpansionNodes(
                *definition, node, E::getFlagMatchStringsCaseSensitive(), E::remainingAllowance())))
            return baseExpression::failed_without_message_type;
        result = E::computeUserDefinedFunction(node, kinds, combinedKind);
    }
    return result;
}

template <class E, class T>
std::uint64_t cExpressionEvaluator<E, T>::countExpansionNodes(const T& definition, const T& call,
                                                              bool caseSensitive,
                                                              std::uint64_t limit)
{
    // Each use of a formal argument in the body becomes a copy of the actual argument.
    std::map<std::string, std::uint64_t> argumentNodes;
    const std::vector<T>& formals = definition.operands()[0].operands();
    for (std::size_t i = 0; i < formals.size() && i < call.size(); ++i) {
        std::string name;
        if (formals[i].getAsStringIfStringType(name)) {
            if (!caseSensitive)
                qvString::to_lower(name);
            argumentNodes.emplace(name, E::countNodes(call.operands()[i], limit));
        }
    }
    std::uint64_t nodes = 0;
    std::string name;
    std::vector<const T*> pending{&definition.operands()[1]};
    while (!pending.empty() && nodes <= limit) {
        const T* next = pending.back();
        pending.pop_back();
        std::uint64_t size = 1;
        if (next->getOperator() == baseExpression::name_type &&
            next->getAsStringIfStringType(name)) {
            if (!caseSensitive)
                qvString::to_lower(name);
            const auto found = argumentNodes.find(name);
            if (found != argumentNodes.end())
                size = found->second;
        }
        nodes += size;
        for (const T& operand : next->operands())
            pending.push_back(&operand);
    }
    return nodes;
}

template <class E, class T>
bool cExpressionEvaluator<E, T>::elaborateRangeOperand(T& operand)
{
    // In a definition a range over formal arguments stays a colon, to be elaborated when
    // the body is used.
    if (inDefinition && !expressionEvaluatorDetail::checkRangeBoundsAreNumbers(operand))
        return false;
    return E::elaborateRange(operand) == baseExpression::elaborated_type;
}

// ---- reporting ----

template <class E, class T>
void cExpressionEvaluator<E, T>::printErrorMessages(T& node, op_type code, op_type& result)
{
    using namespace baseExpression;
    if (result < failed_without_message_type || result > incompatible_curve_types_type ||
        result == failure_passed_on_type)
        return;
    const std::string name = getOperatorAsString(code);
    const auto named = [&name](const char* withName, const char* withoutName,
                               const char* after = "\".") {
        return name.empty() ? std::string(withoutName) : withName + name + after;
    };
    std::string message;
    switch (result) {
    case failed_without_message_type:
        result = failed_type;
        return;
    case bad_arguments_type:
        message = named("Bad arguments for \"", "Bad arguments.");
        break;
    case bad_first_argument_type:
        message = named("Bad first argument for \"", "Bad first argument.");
        break;
    case bad_second_argument_type:
        message = named("Bad second argument for \"", "Bad second argument.");
        break;
    case bad_third_argument_type:
        message = named("Bad third argument for \"", "Bad third argument.");
        break;
    case bad_fourth_argument_type:
        message = named("Bad 4th argument for \"", "Bad 4th argument.");
        break;
    case bad_number_of_arguments_type:
        message = named("Bad number of arguments for \"", "Bad number of arguments.");
        break;
    case vector_sizes_differ_type:
        message = "The vector sizes do not match.";
        break;
    case bad_vector_index_type:
        message = "The vector index is bad.";
        break;
    case not_for_complex_type:
        message = named("\"", "Does not apply to complex values.",
                        "\" does not apply to complex values.");
        break;
    case unknown_function_type: {
        std::string function;
        message = node.getFunctionName(function) ? "The function \"" + function + "\" is unknown."
                                                 : std::string("Unknown function.");
        break;
    }
    case incompatible_curve_types_type:
        message = "One or several curves in the expression have an incompatible data type.";
        break;
    default:
        return;
    }
    E::errorMsg(message);
    result = failed_type;
}

// ---- operator handlers ----

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::takeOperand(T& node, const cKinds& kinds)
{
    const op_type kind = kinds.empty() ? node.operands()[0].getOperator() : kinds[0];
    T operand = std::move(node.operands()[0]);
    node = std::move(operand);
    return kind;
}

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::computeBrackets(T& node, const cKinds& kinds,
                                                                    op_type)
{
    if (node.size() != 1)
        return baseExpression::bad_number_of_arguments_type;
    if (inDefinition && node.operands()[0].size() >= 2)
        return baseExpression::name_type;
    return takeOperand(node, kinds);
}

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::computeAdd(T& node, const cKinds& kinds,
                                                               op_type combinedKind)
{
    if (node.size() == 0)
        return baseExpression::failed_type;
    if (node.size() == 1)
        return takeOperand(node, kinds);
    if (node.size() == 2) {
        baseExpressionOperator::cOpPlus op;
        baseExpressionOperator::cOpPlus opComm;
        if (E::applyOperatorToTwoCurves(node, kinds, combinedKind, op, opComm))
            return node.getOperator();
    }
    return E::computeAdd(node, kinds, combinedKind);
}

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::computeMultiplication(T& node,
                                                                          const cKinds& kinds,
                                                                          op_type combinedKind)
{
    if (node.size() == 0)
        return baseExpression::failed_type;
    if (node.size() == 1)
        return takeOperand(node, kinds);
    if (node.size() == 2) {
        baseExpressionOperator::cOpMult op;
        baseExpressionOperator::cOpMult opComm;
        if (E::applyOperatorToTwoCurves(node, kinds, combinedKind, op, opComm))
            return node.getOperator();
    }
    return E::computeMultiplication(node, kinds, combinedKind);
}

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::computeSub(T& node, const cKinds& kinds,
                                                               op_type combinedKind)
{
    if (node.size() < 2)
        return baseExpression::failed_type;
    if (node.size() == 2) {
        baseExpressionOperator::cOpMinus op;
        baseExpressionOperator::cOpMinusComm opComm;
        if (E::applyOperatorToTwoCurves(node, kinds, combinedKind, op, opComm))
            return node.getOperator();
    }
    return E::computeSub(node, kinds, combinedKind);
}

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::computeSize(T& node, const cKinds& kinds,
                                                                op_type combinedKind)
{
    if (node.size() != 1)
        return baseExpression::bad_number_of_arguments_type;
    return E::computeSize(node, kinds, combinedKind);
}

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::computeSimplify(T& node, const cKinds&, op_type)
{
    if (node.size() != 1)
        return baseExpression::bad_number_of_arguments_type;
    T copy = std::move(node.operands()[0]);
    // Bottom-up without recursion: in reverse pre-order every node follows its operands.
    std::vector<T*> order{&copy};
    for (std::size_t k = 0; k < order.size(); ++k)
        for (T& operand : order[k]->operands())
            order.push_back(&operand);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        E::simplifyExpression(**it);
    node = std::move(copy);
    return node.getOperator();
}

template <class E, class T>
template <class Op, class Step>
baseExpression::op_type
cExpressionEvaluator<E, T>::computeUnaryOperator(T& node, const cKinds& kinds, op_type combinedKind,
                                                 Op& op, Step step)
{
    if (node.size() != 1)
        return baseExpression::bad_number_of_arguments_type;
    if (E::applyOperatorToSingleCurve(node, kinds, combinedKind, op))
        return node.getOperator();
    return step();
}

template <class E, class T>
template <class Op, class OpComm, class Step>
baseExpression::op_type
cExpressionEvaluator<E, T>::computeBinaryOperator(T& node, const cKinds& kinds,
                                                  op_type combinedKind, bool refuseComplex, Op& op,
                                                  OpComm& opComm, Step step)
{
    if (node.size() != 2)
        return baseExpression::bad_number_of_arguments_type;
    if (refuseComplex && (combinedKind == baseExpression::complex_type ||
                          combinedKind == baseExpression::complex_vector_type))
        return baseExpression::not_for_complex_type;
    if (E::applyOperatorToTwoCurves(node, kinds, combinedKind, op, opComm))
        return node.getOperator();
    return step();
}

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::computeSign(T& node, const cKinds& kinds,
                                                                op_type combinedKind,
                                                                const T* storedArgument)
{
    if (node.size() == 1) {
        baseExpressionOperator::cOpsign op;
        return computeUnaryOperator(node, kinds, combinedKind, op, [&]() {
            return E::computeSign(node, kinds, combinedKind, storedArgument);
        });
    }
    baseExpressionOperator::cOpsignTwoArguments op;
    baseExpressionOperator::cOpsignTwoArgumentsComm opComm;
    return computeBinaryOperator(node, kinds, combinedKind, true, op, opComm,
                                 [&]() { return E::computeSign(node, kinds, combinedKind); });
}

// ---- table functions ----

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::elaboratePoly(T& node, const cKinds& kinds,
                                                                  op_type combinedKind)
{
    if (node.size() != 2)
        return baseExpression::bad_number_of_arguments_type;
    return computeElaboratePoly(node, kinds, E::elaboratePoly(node, kinds, combinedKind));
}

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::elaboratePiecewisePoly(T& node,
                                                                           const cKinds& kinds,
                                                                           op_type combinedKind)
{
    if (node.size() != 3)
        return baseExpression::bad_number_of_arguments_type;
    return computeElaboratePoly(node, kinds, E::elaboratePiecewisePoly(node, kinds, combinedKind));
}

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::elaborateInterpolatePoly(T& node,
                                                                             const cKinds& kinds,
                                                                             op_type combinedKind)
{
    if (node.size() != 3)
        return baseExpression::bad_number_of_arguments_type;
    return computeElaboratePoly(node, kinds,
                                E::elaborateInterpolatePoly(node, kinds, combinedKind));
}

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::elaborateInterpolateSpline(T& node,
                                                                               const cKinds& kinds,
                                                                               op_type combinedKind)
{
    if (node.size() != 3)
        return baseExpression::bad_number_of_arguments_type;
    return computeElaboratePoly(node, kinds,
                                E::elaborateInterpolateSpline(node, kinds, combinedKind));
}

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::elaborateInterpolateLinear(T& node,
                                                                               const cKinds& kinds,
                                                                               op_type combinedKind)
{
    if (node.size() != 2 && node.size() != 3)
        return baseExpression::bad_number_of_arguments_type;
    if (E::interOrExtrapolateLinear(node, kinds, combinedKind, false))
        return node.getOperator();
    return computeElaboratePoly(node, kinds,
                                E::elaborateInterpolateLinear(node, kinds, combinedKind));
}

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::elaborateExtrapolatePoly(T& node,
                                                                             const cKinds& kinds,
                                                                             op_type combinedKind)
{
    if (node.size() != 3)
        return baseExpression::bad_number_of_arguments_type;
    const op_type result = E::elaborateInterpolatePoly(node, kinds, combinedKind);
    if (result == baseExpression::elaborated_type)
        E::modifyIntervalsForExtrapolation(node);
    return computeElaboratePoly(node, kinds, result);
}

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::elaborateExtrapolateSpline(T& node,
                                                                               const cKinds& kinds,
                                                                               op_type combinedKind)
{
    if (node.size() != 3)
        return baseExpression::bad_number_of_arguments_type;
    const op_type result = E::elaborateInterpolateSpline(node, kinds, combinedKind);
    if (result == baseExpression::elaborated_type)
        E::modifyIntervalsForExtrapolation(node);
    return computeElaboratePoly(node, kinds, result);
}

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::elaborateExtrapolateLinear(T& node,
                                                                               const cKinds& kinds,
                                                                               op_type combinedKind)
{
    if (node.size() != 2 && node.size() != 3)
        return baseExpression::bad_number_of_arguments_type;
    if (E::interOrExtrapolateLinear(node, kinds, combinedKind, true))
        return node.getOperator();
    if (node.size() != 3)
        return baseExpression::bad_number_of_arguments_type;
    const op_type result = E::elaborateInterpolateLinear(node, kinds, combinedKind);
    if (result == baseExpression::elaborated_type)
        E::modifyIntervalsForExtrapolation(node);
    return computeElaboratePoly(node, kinds, result);
}

template <class E, class T>
template <class Op, class Step>
baseExpression::op_type cExpressionEvaluator<E, T>::computeTableForm(T& node, const cKinds& kinds,
                                                                     op_type combinedKind, Op& op,
                                                                     Step step)
{
    if (kinds.size() == 1 && E::applyOperatorToSingleCurve(node, kinds, combinedKind, op))
        return node.getOperator();
    return step();
}

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::computeElaboratePoly(T& node, const cKinds&,
                                                                         op_type result)
{
    using namespace baseExpression;
    if (inDefinition)
        return result;
    cKinds kinds;
    op_type combinedKind = empty_type;
    E::computeMaxT(node, kinds, combinedKind);
    const std::vector<double>& table = node.doubleValues();
    const op_type code = node.getOperator();
#define QV_TABLE_FORM(functor, step, ...)                                                          \
    {                                                                                              \
        baseExpressionOperator::functor op(table __VA_OPT__(, ) __VA_ARGS__);                      \
        return computeTableForm(node, kinds, combinedKind, op, [&]() {                             \
            return E::step(node, kinds, combinedKind __VA_OPT__(, ) __VA_ARGS__);                  \
        });                                                                                        \
    }
    switch (code) {
    case real_poly_table_type:
        QV_TABLE_FORM(cOprealpoly, computeElaboratedRealPoly)
    case real_piecewise_table_type:
        QV_TABLE_FORM(cOprealpiecewisepoly, computeElaboratedRealPiecewisePoly)
    case complex_poly_table_type:
        QV_TABLE_FORM(cOpcomplexpoly, computeElaboratedComplexPoly)
    case complex_piecewise_table_type:
        QV_TABLE_FORM(cOpcomplexpiecewisepoly, computeElaboratedComplexPiecewisePoly)
    case real_point_table_type:
    case real_extrapolating_point_table_type:
        QV_TABLE_FORM(cOprealpolyinterpol, computeElaboratedRealPolyInterpolation,
                      code == real_extrapolating_point_table_type)
    case real_spline_table_type:
    case real_extrapolating_spline_table_type:
        QV_TABLE_FORM(cOprealsplineinterpol, computeElaboratedRealSplineInterpolation,
                      code == real_extrapolating_spline_table_type)
    case complex_point_table_type:
    case complex_extrapolating_point_table_type:
        QV_TABLE_FORM(cOpcomplexpolyinterpol, computeElaboratedComplexPolyInterpolation,
                      code == complex_extrapolating_point_table_type)
    case complex_spline_table_type:
    case complex_extrapolating_spline_table_type:
        QV_TABLE_FORM(cOpcomplexsplineinterpol, computeElaboratedComplexSplineInterpolation,
                      code == complex_extrapolating_spline_table_type)
    default:
        return result;
    }
#undef QV_TABLE_FORM
}

template <class E, class T>
template <class Hook>
baseExpression::op_type cExpressionEvaluator<E, T>::refuseOperator(T& node, Hook hook)
{
    if (node.size() != expressionEvaluatorDetail::stubOperandCount)
        return baseExpression::bad_number_of_arguments_type;
    return hook();
}

// ---- the operator switch ----

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::evaluate(op_type code, T& node, cKinds& kinds,
                                                             op_type combinedKind)
{
    op_type result = dispatch(code, node, kinds, combinedKind);
    printErrorMessages(node, code, result);
    return result;
}

template <class E, class T>
baseExpression::op_type cExpressionEvaluator<E, T>::dispatch(op_type code, T& node, cKinds& kinds,
                                                             op_type combinedKind,
                                                             const T* storedArgument)
{
    using namespace baseExpression;
    const std::size_t count = node.size();
#define QV_REFUSED_OPERATOR(hook)                                                                  \
    refuseOperator(node, [&]() { return E::hook(node, kinds, combinedKind); })
    switch (code) {
    // Grouping, calls and ranges.
    case parentheses_list_type:
        return computeBrackets(node, kinds, combinedKind);
    case function_call_type:
        return expandCall(node, kinds, combinedKind);
    case colon_type:
        return E::computeColon(node, kinds, combinedKind);

    // Arithmetic.
    case multiply_type:
        return computeMultiplication(node, kinds, combinedKind);
    case plus_type:
        return computeAdd(node, kinds, combinedKind);
    case minus_type:
        return computeSub(node, kinds, combinedKind);

        // Two-operand operators: arithmetic, comparisons and logic (the order comparisons
        // refuse complex operands).
#define QV_BINARY_ROW(code, functor, functorComm, refuseComplex, step)                             \
    case code: {                                                                                   \
        baseExpressionOperator::functor op;                                                        \
        baseExpressionOperator::functorComm opComm;                                                \
        return computeBinaryOperator(node, kinds, combinedKind, refuseComplex, op, opComm,         \
                                     [&]() { return E::step(node, kinds, combinedKind); });        \
    }
        QV_BINARY_ROW(divide_type, cOpDiv, cOpDivComm, false, computeDivision)
    case power_type:
        QV_BINARY_ROW(power_function_type, cOppow, cOppowComm, false, computePower)
        QV_BINARY_ROW(pow_type, cOppow, cOppowComm, false, computePow)
        QV_BINARY_ROW(pwr_type, cOppwr, cOppwrComm, false, computePwr)
        QV_BINARY_ROW(less_type, cOpless, cOpgreater, true, computeLess)
        QV_BINARY_ROW(less_equal_type, cOpleq, cOpgeq, true, computeLeq)
        QV_BINARY_ROW(greater_type, cOpgreater, cOpless, true, computeGreater)
        QV_BINARY_ROW(greater_equal_type, cOpgeq, cOpleq, true, computeGeq)
        QV_BINARY_ROW(equal_type, cOpeq, cOpeq, false, computeEq)
        QV_BINARY_ROW(not_equal_type, cOpneq, cOpneq, false, computeNeq)
        QV_BINARY_ROW(and_type, cOpand, cOpand, false, computeAnd)
        QV_BINARY_ROW(or_type, cOpor, cOpor, false, computeOr)
#undef QV_BINARY_ROW
    case sign_type:
        return computeSign(node, kinds, combinedKind, storedArgument);

        // One-argument functions and prefix operators.
#define QV_UNARY_ROW(code, functor, step)                                                          \
    case code: {                                                                                   \
        baseExpressionOperator::functor op;                                                        \
        return computeUnaryOperator(node, kinds, combinedKind, op, [&]() {                         \
            return E::step(node, kinds, combinedKind, storedArgument);                             \
        });                                                                                        \
    }
        QV_ONE_ARGUMENT_ROWS(QV_UNARY_ROW)
#undef QV_UNARY_ROW

    // Texts and patterns.
    case strcmp_type:
        if (count != 2)
            return bad_number_of_arguments_type;
        return E::computeStrcmp(node, kinds, combinedKind);
    case strncmp_type:
        if (count != 3)
            return bad_number_of_arguments_type;
        return E::computeStrncmp(node, kinds, combinedKind);
    case match_type:
        if (count != 2)
            return bad_number_of_arguments_type;
        return E::computeRegExpMatch(node, kinds, combinedKind);
    case mismatch_type:
        if (count != 2)
            return bad_number_of_arguments_type;
        return E::computeRegExpMismatch(node, kinds, combinedKind);

    // Table functions and their table forms.
    case poly_type:
        return elaboratePoly(node, kinds, combinedKind);
    case piecewise_poly_type:
        return elaboratePiecewisePoly(node, kinds, combinedKind);
    case interpolate_poly_type:
        return elaborateInterpolatePoly(node, kinds, combinedKind);
    case interpolate_linear_type:
        return elaborateInterpolateLinear(node, kinds, combinedKind);
    case interpolate_spline_type:
        return elaborateInterpolateSpline(node, kinds, combinedKind);
    case extrapolate_poly_type:
        return elaborateExtrapolatePoly(node, kinds, combinedKind);
    case extrapolate_linear_type:
        return elaborateExtrapolateLinear(node, kinds, combinedKind);
    case extrapolate_spline_type:
        return elaborateExtrapolateSpline(node, kinds, combinedKind);
    case real_poly_table_type:
    case real_piecewise_table_type:
    case complex_poly_table_type:
    case complex_piecewise_table_type:
    case real_point_table_type:
    case real_spline_table_type:
    case real_extrapolating_point_table_type:
    case real_extrapolating_spline_table_type:
    case complex_point_table_type:
    case complex_spline_table_type:
    case complex_extrapolating_point_table_type:
    case complex_extrapolating_spline_table_type:
        return computeElaboratePoly(node, kinds, code);

    // max, min and the FFT, answered by the curve evaluator or the base's value steps.
    case max_type:
        if (count < 1)
            return bad_number_of_arguments_type;
        return E::computeMax(node, kinds, combinedKind);
    case min_type:
        if (count < 1)
            return bad_number_of_arguments_type;
        return E::computeMin(node, kinds, combinedKind);
    case fft_type:
        if (count < 1 || count > 2)
            return bad_number_of_arguments_type;
        return E::computeFFT(node, kinds);
    case ifft_type:
        if (count < 1 || count > 2)
            return bad_number_of_arguments_type;
        return E::computeIFFT(node, kinds);
    case fftshift_type:
        if (count != 1)
            return bad_number_of_arguments_type;
        return E::computeFFTShift(node, kinds, combinedKind);
    case ifftshift_type:
        if (count != 1)
            return bad_number_of_arguments_type;
        return E::computeIFFTShift(node, kinds, combinedKind);

        // Windows and random numbers.
#define QV_WINDOW_ROW(code, step)                                                                  \
    case code:                                                                                     \
        if (count != 1)                                                                            \
            return bad_number_of_arguments_type;                                                   \
        return E::step(node, kinds, combinedKind);
        QV_WINDOW_ROW(bartlett_type, computeBartlett)
        QV_WINDOW_ROW(blackman_type, computeBlackman)
        QV_WINDOW_ROW(blackman_periodic_type, computeBlackmanPeriodic)
        QV_WINDOW_ROW(hamming_type, computeHamming)
        QV_WINDOW_ROW(hamming_periodic_type, computeHammingPeriodic)
        QV_WINDOW_ROW(hann_type, computeHann)
        QV_WINDOW_ROW(hann_periodic_type, computeHannPeriodic)
        QV_WINDOW_ROW(triang_type, computeTriang)
#undef QV_WINDOW_ROW
    case kaiser_type:
        if (count < 1 || count > 2)
            return bad_number_of_arguments_type;
        return E::computeKaiser(node, kinds, combinedKind);
    case random_seed_type:
        if (count > 1)
            return bad_number_of_arguments_type;
        return E::computeRandomSeed(node, kinds, combinedKind);
    case random_number_type:
        if (count != 1)
            return bad_number_of_arguments_type;
        return E::computeRandomNumber(node, kinds, combinedKind);

    // Vectors.
    case size_type:
        return computeSize(node, kinds, combinedKind);
    case simplify_type:
        return computeSimplify(node, kinds, combinedKind);

    // Curve functions, answered by the evaluator's own forms or the base's defaults.
    case frequency_estimate_type:
        return E::computeEstimateFrequency(node, kinds, combinedKind);
    case amplitude_estimate_type:
        return E::computeEstimateAmplitude(node, kinds, combinedKind);
    case average_estimate_type:
        return E::computeEstimateAverageValue(node, kinds, combinedKind);
    case x_interval_reduction_type:
        return E::computeReductionToInterval(node, kinds, combinedKind);
    case derivative_type:
        return E::computeDerivative(node, kinds, combinedKind);
    case smooth_average_type:
        if (count < 1 || count > 3)
            return bad_number_of_arguments_type;
        return E::computeSmoothAverage(node, kinds, combinedKind);
    case smooth_sgolay_type:
        if (count < 1 || count > 3)
            return bad_number_of_arguments_type;
        return E::computeSmoothSgolay(node, kinds, combinedKind);
    case normal_distribution_type:
    case uniform_distribution_type:
        if (count == 2)
            return name_type;  // left to the curve evaluator
        if (count != 3)
            return bad_number_of_arguments_type;
        return code == normal_distribution_type
                   ? E::computeNormalDistribution(node, kinds, combinedKind)
                   : E::computeUniformDistribution(node, kinds, combinedKind);
    case time_derivative_type:
        if (count != 1)
            return bad_number_of_arguments_type;
        return E::computeDdt(node, kinds, combinedKind);
    case time_integral_type:
        if (count != 1)
            return bad_number_of_arguments_type;
        return E::computeIdt(node, kinds, combinedKind);

    // Stubs that fail without a message.
    case plot_value_type:
    case plot_value_selection_type:
        return E::computePlotV(node, kinds, combinedKind);
    case piecewise_linear_list_type:
        return E::computeElaboratedPl(node, kinds, combinedKind);
    case piecewise_constant_source_type:
    case piecewise_constant_source_alt_type:
        return E::computeElaboratedPwlCte(node, kinds, combinedKind);
    case piecewise_linear_source_type:
    case piecewise_linear_source_alt_type:
        return E::computeElaboratedPwl(node, kinds, combinedKind);
    case piecewise_linear_step_source_type:
        return E::computeElaboratedPwlLin(node, kinds, combinedKind);

    // Operators the language does not evaluate: a bad number of arguments.
    case if_then_else_type:
        return QV_REFUSED_OPERATOR(computeIfThenElse);
    case dot_type:
        return QV_REFUSED_OPERATOR(computeDot);
    case dots_type:
        return QV_REFUSED_OPERATOR(computeSeveralDots);
    case conditional_type:
        return QV_REFUSED_OPERATOR(computeQuestionMark);
    case percent_type:
        return QV_REFUSED_OPERATOR(computePercent);
    case interval_type:
        return QV_REFUSED_OPERATOR(computeInterval);
    case to_string_type:
        return QV_REFUSED_OPERATOR(computeStr);
    case conditional_value_type:
        return QV_REFUSED_OPERATOR(computeValif);
    case evaluate_text_type:
        return QV_REFUSED_OPERATOR(computeEval);
    case maximum_in_interval_type:
        return QV_REFUSED_OPERATOR(computeMaxInInterval);
    case minimum_in_interval_type:
        return QV_REFUSED_OPERATOR(computeMinInInterval);
    case fm_source_type:
        return QV_REFUSED_OPERATOR(computeElaboratedSffmSrc);
    case sine_source_type:
        return QV_REFUSED_OPERATOR(computeElaboratedSinSrc);
    case cosine_source_type:
        return QV_REFUSED_OPERATOR(computeElaboratedCosSrc);
    case pulse_source_type:
        return QV_REFUSED_OPERATOR(computeElaboratedPulseSrc);
    case exponential_source_type:
        return QV_REFUSED_OPERATOR(computeElaboratedExpSrc);
    case am_source_type:
        return QV_REFUSED_OPERATOR(computeElaboratedAmSrc);
    case noise_source_type:
        return QV_REFUSED_OPERATOR(computeElaboratedNoiseSrc);
    case dollar_reference_type:
        return QV_REFUSED_OPERATOR(computeDollar);

    // Everything else stays as written: lists in braces, compound assignments, bitwise
    // operators, increments, calls with square brackets or braces, the empty node.
    default:
        return E::evaluateAsString(node);
    }
#undef QV_REFUSED_OPERATOR
}

}  // namespace qv3

#undef QV_ONE_ARGUMENT_ROWS
