// Expression tree of a PWF curve: how a curve without values of its own is derived from
// other curves of its section.
#pragma once

#include <cstdint>
#include <vector>

#include "wave_parser/pwf/interface/pwf_interface.h"
#include "wave_parser/pwf/format/pwf_serializer.h"

namespace pwf_1
{

// One node; kind 0 means no expression. The kinds are set by the curve writer (for its
// kinds the integer operand is the index of the source curve in the section).
class cPWFExpressionVariable
{
public:
    static constexpr PWFSerializer::serializer_data_type serializerTag =
        PWFSerializer::type_expression_variable;
    static constexpr std::uint64_t minimumSerializedSize = 2;

    // Copies the tree of interface records (children cut or added to the operand count).
    void defineExpression(const pwf_expression_type& expression);
    // Fills the curve record's expression from this root; the nodes below the root go
    // to the flat array, children of one node side by side, depth first. The array needs
    // countNumberOfExpressions() - 1 elements.
    void buildExpression(pwf_curve_type& curve, pwf_expression_type* flat) const;
    // Nodes of the tree, the root included.
    std::uint64_t countNumberOfExpressions() const;

    // A node of kind 0 writes its kind only; reading replaces the whole tree.
    void serialize(cPWFSerializer& serializer) const;
    void deserialize(cPWFSerializer& serializer);
    void clear();

    std::uint32_t mKind = 0;
    std::uint64_t mIntegerOperand = 0;
    double mDoubleOperand = pwf_unset_double_value;
    std::vector<cPWFExpressionVariable> mOperands;
};

}  // namespace pwf_1
