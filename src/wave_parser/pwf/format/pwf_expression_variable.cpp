// Expression tree of a PWF curve.
#include "wave_parser/pwf/format/pwf_expression_variable.h"

namespace pwf_1
{

namespace
{

void fillNode(const cPWFExpressionVariable& node, pwf_expression_type& record,
              pwf_expression_type* flat, std::uint64_t& counter)
{
    record.mKind = node.mKind;
    record.mIntegerOperand = static_cast<std::int32_t>(node.mIntegerOperand);
    record.mDoubleOperand = node.mDoubleOperand;
    const auto count = static_cast<std::uint32_t>(node.mOperands.size());
    record.mNbOfOperands = count;
    record.mOperands = count != 0 ? flat + counter : nullptr;
    const std::uint64_t first = counter;
    counter += count;
    for (std::uint32_t i = 0; i < count; ++i)
        fillNode(node.mOperands[i], flat[first + i], flat, counter);
}

}  // namespace

void cPWFExpressionVariable::defineExpression(const pwf_expression_type& expression)
{
    mKind = expression.mKind;
    mIntegerOperand =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(expression.mIntegerOperand));
    mDoubleOperand = expression.mDoubleOperand;
    const std::uint32_t count = expression.mOperands != nullptr ? expression.mNbOfOperands : 0;
    mOperands.resize(count);
    for (std::uint32_t i = 0; i < count; ++i)
        mOperands[i].defineExpression(expression.mOperands[i]);
}

void cPWFExpressionVariable::buildExpression(pwf_curve_type& curve, pwf_expression_type* flat) const
{
    std::uint64_t counter = 0;
    fillNode(*this, curve.mExpression, flat, counter);
}

std::uint64_t cPWFExpressionVariable::countNumberOfExpressions() const
{
    std::uint64_t count = 1;
    for (const cPWFExpressionVariable& operand : mOperands)
        count += operand.countNumberOfExpressions();
    return count;
}

void cPWFExpressionVariable::serialize(cPWFSerializer& serializer) const
{
    serializer.serializeBasic(static_cast<std::uint64_t>(mKind));
    if (mKind == 0)
        return;
    serializer.serializeBasic(mIntegerOperand);
    serializer.serializeBasic(mDoubleOperand);
    serializer.serializeVector(mOperands);
}

void cPWFExpressionVariable::deserialize(cPWFSerializer& serializer)
{
    clear();
    serializer.deserializeUInt32(mKind);
    if (mKind == 0)
        return;
    serializer.deserializeBasic(mIntegerOperand);
    serializer.deserializeBasic(mDoubleOperand);
    serializer.deserializeVector(mOperands);
}

void cPWFExpressionVariable::clear()
{
    mKind = 0;
    mIntegerOperand = 0;
    mDoubleOperand = pwf_unset_double_value;
    mOperands.clear();
}

}  // namespace pwf_1
