// cBaseExpression: one node of the expression language. A parsed formula is a tree of
// nodes, every value of an evaluation is a node, and the evaluator's pre-computed tables
// are nodes too. A node owns its operands by value and is copied deeply.
#pragma once

#include "base/core/qv_complex.h"
#include "wave_parser/expressions/language/base_expression_codes.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qv3
{

// The node over its concrete type T (cWaveformExpression), which adds no data. How the
// three vectors are used depends on the code (base_expression_codes.h): numbers keep their
// values in doubleValues (complex numbers as real, imaginary pairs), names and strings their
// text in stringValues, operators, functions and lists their arguments in operands.
//
// Trees may be as deep as the operator chains they were read from (a sum of n terms is n
// levels deep along the first operands): copying, destroying, printing and the walks below
// use no recursion, so any depth is safe.
template <class T>
class cBaseExpression
{
public:
    using op_type = baseExpression::op_type;

    // Code 0, nothing held.
    cBaseExpression() = default;
    // A name node (25) holding the text; the text is not parsed.
    explicit cBaseExpression(const std::string& text);
    // A complex value (20).
    cBaseExpression(double re, double im);
    explicit cBaseExpression(const double_complex& value);
    explicit cBaseExpression(const float_complex& value);
    // A real value (19).
    explicit cBaseExpression(double x);
    // An operator or function node over one or two operands.
    cBaseExpression(op_type code, T a);
    cBaseExpression(op_type code, T a, T b);

    cBaseExpression(const cBaseExpression& other);
    cBaseExpression(cBaseExpression&& other) noexcept = default;
    // Both assignments may take a node of this node's own subtree.
    cBaseExpression& operator=(const cBaseExpression& other);
    cBaseExpression& operator=(cBaseExpression&& other) noexcept;
    ~cBaseExpression();

    void swap(cBaseExpression& other) noexcept;

    // ---- code and vectors ----
    op_type getOperator() const { return m_code; }
    void setOperator(op_type code) { m_code = code; }
    std::vector<T>& operands() { return m_operands; }
    const std::vector<T>& operands() const { return m_operands; }
    std::vector<double>& doubleValues() { return m_doubleValues; }
    const std::vector<double>& doubleValues() const { return m_doubleValues; }
    std::vector<std::string>& stringValues() { return m_stringValues; }
    const std::vector<std::string>& stringValues() const { return m_stringValues; }

    std::size_t size() const { return m_operands.size(); }
    std::size_t doubleSize() const { return m_doubleValues.size(); }
    // Operands of operand i; 0 when there is no operand i.
    std::size_t childSize(unsigned i) const;
    // Code of operand i; 0 when there is no operand i.
    op_type getChildOperator(unsigned i) const;
    // Code 18, 19 or 20.
    bool checkIsNumber() const;
    bool checkChildIsNumber(unsigned i) const;
    // Leaves of the tree: 1 for a node without operands.
    std::size_t getTotalSize() const;

    // Code 0 and all three vectors emptied.
    void clear();
    void setStringValue(const std::string& text);
    void pushDoubleValues(const std::vector<double>& values);
    // Real part, then imaginary part of each.
    void pushDoubleValues(const std::vector<double_complex>& values);
    void pushOperand(const T& node);
    void pushOperand(T&& node);
    void pushOperand(const cBaseExpression& node);
    // Appends the nodes; a parenthesised list (36) among them is replaced by its own
    // elements, at any depth, so nested groups are flattened.
    void pushOperand(const std::vector<T>& nodes);
    void pushOperand(const std::vector<cBaseExpression>& nodes);
    // Every double value becomes NaN.
    void undefineDoubleValues();

    // ---- values ----
    // The five lists 33, 34, 35, 36 and 38 with one element answer for that element (the
    // square-bracket list 37 does not). Outputs are left untouched where a getter says so.

    // Integer or real with one value; complex with two values and an imaginary part of
    // exactly 0. A wrong count gives false with x untouched, every other node NaN.
    bool getAsDouble(double& x) const;
    bool getChildAsDouble(unsigned i, double& x) const;
    // Integer or real with one value truncated toward zero; false with n untouched when the
    // value is NaN or outside the 32-bit range, and for every other node.
    bool getAsInteger(int& n) const;
    // Integer or real as (value, 0), complex as its two parts; a wrong count gives false
    // with the outputs untouched, every other node (NaN, NaN).
    bool getAsComplex(double& re, double& im) const;
    bool getAsComplex(double_complex& c) const;
    bool getChildAsComplex(unsigned i, double& re, double& im) const;
    bool getChildAsComplex(unsigned i, double_complex& c) const;
    // Integer in decimal (false outside the 32-bit range), real with six significant
    // digits, name or string literal as held; false with the text untouched otherwise.
    bool getAsString(std::string& text) const;
    // Only names and string literals.
    bool getAsStringIfStringType(std::string& text) const;

    // ---- predicates ----
    // Code 20, 22, 24, 209, 210 or 228 anywhere in the tree.
    bool checkIsComplex() const;
    // A value node (18 to 22) holding anything but normal numbers and zeros, anywhere in
    // the tree; the values of other codes are not examined.
    bool checkIfExpressionIsUndefined() const;
    // Whether a table function is defined on an x interval only, with its bounds (NaN when
    // not known).
    bool checkIsLimittedToInterval(double& lo, double& hi) const;

    // ---- conversions ----
    // Complex (two values) to real, dropping the imaginary part.
    void convertComplexToDouble();
    // Real (one value) to complex with imaginary part 0.
    void extendDoubleToComplex();
    // Real vector to complex vector; NaN becomes (NaN, NaN).
    void extendToDoubleVector();
    // Real or complex vector to a vector of expressions holding one number node each.
    void extendToExpressionVector();

    // ---- precedence and printing ----
    static int getPrecedence(op_type code) { return baseExpression::getPrecedence(code); }
    static bool precedenceIsLeq(op_type a, op_type b)
    {
        return baseExpression::precedenceIsLeq(a, b);
    }
    // The parser's insertion of a binary operator: node holds the operator's code and the
    // left side read so far as its only operand; this node is the right side just read.
    // Descends the first operands while their code binds no more tightly than the
    // operator's, and puts the operator node there with the node found as its second
    // operand.
    void insertFront(T node);
    // Two or more operands, or a complex number.
    bool checkRequiresBrackets() const;
    static const char* getOperatorAsString(op_type code)
    {
        return baseExpression::getOperatorAsString(code);
    }
    const char* getTypeAsString() const { return getOperatorAsString(m_code); }

    // The tree as expression text: NaN as "undef", imaginary parts as products with j,
    // operands that have operands of their own in brackets.
    void print(std::ostream& out) const;
    void printFirstOperand(std::ostream& out, bool bracketed) const;
    void printSecondOperand(std::ostream& out, bool bracketed) const;
    void printThirdOperand(std::ostream& out, bool bracketed) const;
    // Operands from to min(to, count) - 1 with the separator between them.
    void printList(std::ostream& out, std::size_t from, std::size_t to,
                   const std::string& separator) const;
    void printList(std::ostream& out, std::size_t n) const;
    void printList(std::ostream& out) const;
    void printFunction(std::ostream& out, const std::string& name, std::size_t from, std::size_t to,
                       const std::string& open, const std::string& close) const;
    void printFunction(std::ostream& out, const std::string& name, std::size_t n) const;
    void printFunction(std::ostream& out, const std::string& name) const;
    static void printDoubleValue(std::ostream& out, double x);
    static void printComplexValue(std::ostream& out, double re, double im);
    void printDoubleValuesAsVecor(std::ostream& out, std::size_t from, std::size_t to) const;
    void printDoubleValuesAsVecor(std::ostream& out) const;
    void printComplexValuesAsVecor(std::ostream& out, std::size_t from, std::size_t to) const;
    void printComplexValuesAsVecor(std::ostream& out) const;
    void printElaboratedRealInterpolation(std::ostream& out) const;
    void printElaboratedComplexInterpolation(std::ostream& out) const;
    void printRealPiecewisePoly(std::ostream& out, bool complex) const;
    // The printed text with six significant digits.
    std::string getExpressionAsString() const;
    // The same, cut to maxLength characters followed by "..." when longer.
    std::string getExpressionAsString(std::size_t maxLength) const;
    // Debugging: the tree on standard output, one node a line, indented by depth.
    void pl(unsigned depth) const;
    void p() const { pl(0); }

    // ---- definitions and assignments ----
    // All false when the shape does not match.

    // A call (40) with one non-empty string.
    bool getFunctionName(std::string& name) const;
    // An assignment (74 with two operands) whose target is such a call.
    bool getLhsFunctionName(std::string& name) const;
    // An assignment whose target is a plain name.
    bool getLhsVariableName(std::string& name) const;
    // An index (67 with two operands): the text of the indexed expression.
    bool getVectorName(std::string& name) const;
    bool getLhsVectorName(std::string& name) const;
    // A call whose operands are all names: the call's name and the set of argument names
    // (lower-cased unless caseSensitive).
    bool getFunctionNameAndArguments(std::string& name, std::set<std::string>& argumentNames,
                                     bool caseSensitive) const;
    bool getLhsFunctionNameAndArguments(std::string& name, std::set<std::string>& argumentNames,
                                        bool caseSensitive) const;
    // Adds the text of every name node of the tree (not the names of calls).
    void computeVariableNames(std::set<std::string>& names) const;

    // Replaces each name of this tree (a function body) that matches a formal argument by a
    // copy of the actual argument at the same position. False, nothing changed, when the
    // counts differ or a formal is not a name.
    bool substituteFunctionArguments(const std::vector<T>& formals, const std::vector<T>& actuals,
                                     bool caseSensitive);
    // Replaces the one free name of the body by the one argument of the call.
    bool substituteSingleFunctionArgument(const T& call, bool caseSensitive);
    // The replacement walk: names found in the map become copies of actuals[position].
    void substituteFunctionArgumentsImpl(const std::map<std::string, std::size_t>& map,
                                         const std::vector<T>& actuals, bool caseSensitive);

    // Writes one element of this vector (21, 22 or 30), growing it and changing its kind
    // as the source needs. False, nothing written, for a negative index, an index of
    // maximumVectorElements or more, or a node that is no vector.
    bool assignVectorValue(std::int64_t index, const T& source);
    // Writes elements first, first + step, ... up to last (down to last for a negative
    // step; element first alone for a step of 0), from the source's elements in turn or the
    // whole source into each, after growing the vector to element max(first, last). Walk
    // positions below 0 write nothing. False, nothing changed, when no element would be
    // written or max(first, last) reaches maximumVectorElements.
    bool assignVectorValues(std::int64_t first, std::int64_t step, std::int64_t last,
                            const T& source);
    // Element i of the source into element j, when element j exists.
    void assignVectorValuesImpl(std::int64_t i, std::int64_t j, const T& source, bool& written);
    // One scalar (the whole source for a vector of expressions) into element j.
    void assignVectorValuesImpl(double re, double im, std::int64_t j, const T& source,
                                bool& written);

private:
    // One piece of the printer's work: a node (in brackets when asked and needed) or a
    // text.
    struct cPrintTask
    {
        const T* node;
        std::string_view text;
        bool bracketed;
    };

    static bool checkLooksThrough(op_type code);
    const T* lookThrough() const;
    T& self() { return static_cast<T&>(*this); }
    const T& self() const { return static_cast<const T&>(*this); }
    // Destroys the operands without recursion.
    void releaseOperands() noexcept;
    // Copies the operands of other, without recursion.
    void copyOperandsFrom(const cBaseExpression& other);
    // Writes what this node prints before its operands, or all of it for nodes without
    // operands to print; pushes the rest, last piece first.
    void expandForPrint(std::ostream& out, std::vector<cPrintTask>& tasks) const;
    void pushOperandTasks(std::vector<cPrintTask>& tasks, std::size_t from, std::size_t to,
                          std::string_view separator, bool bracketed) const;
    void printTableOrValue(std::ostream& out) const;
    bool readTableEntry(std::size_t index, std::size_t& value) const;
    // Element count of a vector node (21, 22, 30).
    std::size_t vectorElementCount() const;
    bool growVectorTo(std::size_t elements);

    op_type m_code = baseExpression::empty_type;
    std::vector<T> m_operands;
    std::vector<double> m_doubleValues;
    std::vector<std::string> m_stringValues;
};

}  // namespace qv3
