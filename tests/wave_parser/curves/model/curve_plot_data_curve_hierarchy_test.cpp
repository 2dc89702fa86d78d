// The curve-name hierarchy: natural name order, the section's tree (merging, flat text
// tables, components, case), numbering and lookups, listing positions, pseudo names,
// instance properties, the export tree and the second builder.
#include "wave_parser/curves/model/curve_plot_data_curve_hierarchy.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/types/qv_wp_interface_types.h"

namespace curve_plot_data_curve_hierarchy_test
{

using qv3::cCurvePlotDataCurveHierarchy;
using qv3::cCurvePlotVariable;
using Indices = std::vector<std::uint32_t>;

namespace
{

std::vector<cCurvePlotVariable> curvesNamed(const std::vector<std::string>& names)
{
    std::vector<cCurvePlotVariable> curves;
    for (const std::string& name : names)
        curves.emplace_back(nullptr, nullptr, name);
    return curves;
}

// The tree as text: "[curves]" then each child as "name{...}" (full name/instance name
// when they differ); component nodes are marked with "*".
std::string shape(const cCurvePlotDataCurveHierarchy& node)
{
    std::string text = "[";
    for (std::size_t i = 0; i < node.mCurveIndices.size(); ++i)
        text += (i ? "," : "") + std::to_string(node.mCurveIndices[i]);
    text += "]";
    for (const cCurvePlotDataCurveHierarchy& child : node.mChildren) {
        text += " " + child.mFullHierarchicalName;
        if (child.mInstanceName != child.mFullHierarchicalName)
            text += "/" + child.mInstanceName;
        if (child.mFlagComponentCurve)
            text += "*" + std::to_string(child.mComponentCurveIndex);
        text += "{" + shape(child) + "}";
    }
    return text;
}

std::string build(const std::vector<std::string>& names, bool sortByName = true,
                  bool expanded = true)
{
    const auto curves = curvesNamed(names);
    cCurvePlotDataCurveHierarchy root;
    root.computeCurveHierarchy(curves, sortByName, 1, expanded);
    return shape(root);
}

bool before(const std::string& a, const std::string& b)
{
    const auto curves = curvesNamed({a, b});
    cCurvePlotDataCurveHierarchy node;
    node.mCurveIndices = {0, 1};
    node.mSortVariables = &curves;
    return node.comp(0, 1);
}

}  // namespace

// The natural order: v names first, then i names; numbers by value; case and prefixes.
TEST(CurveHierarchy, NaturalNameOrder)
{
    struct Case
    {
        const char* a;
        const char* b;
        bool aFirst;
        bool bFirst;
    };
    const Case cases[] = {
        {"v(out2)", "v(out10)", true, false},
        {"V(A)", "v(a)", true, false},
        {"net1", "net", true, false},
        {"a21x", "a201x", false, false},
        {"v(a)", "v(a)", false, false},
        {"", "", true, true},
        {"", "x", true, false},
        {"v(z)", "i(a)", true, false},
        {"i(z)", "abc", true, false},
        {"V(z)", "abc", true, false},
        {"abc", "abd", true, false},
        {"x-1", "x2", false, true},
        {"n 7", "n 12", true, false},
        {"x99999999999", "x5", false, true},
        {"\xe9t", "et", true, false},  // bytes compare as signed values
    };
    for (const Case& c : cases) {
        EXPECT_EQ(before(c.a, c.b), c.aFirst) << c.a << " before " << c.b;
        EXPECT_EQ(before(c.b, c.a), c.bFirst) << c.b << " before " << c.a;
    }

    cCurvePlotDataCurveHierarchy node;
    node.mCurveIndices = {0, 5};
    const auto curves = curvesNamed({"a", "b"});
    node.mSortVariables = &curves;
    EXPECT_THROW(node.comp(0, 1), std::out_of_range);
    EXPECT_EQ(cCurvePlotDataCurveHierarchy::toLower('Q'), 'q');
    EXPECT_EQ(cCurvePlotDataCurveHierarchy::toLower('\xC4'), '\xC4');
    node.swap(0, 1);
    EXPECT_EQ(node.mCurveIndices, (Indices{5, 0}));
}

// Building a section's tree: scopes of one entry merge into their parent, the case of
// scope names comes from the first matching curve, names beginning with a separator
// stay at the root.
TEST(CurveHierarchy, SectionTrees)
{
    struct Case
    {
        std::vector<std::string> names;
        bool sortByName;
        const char* tree;
    };
    const Case cases[] = {
        {{}, true, "[]"},
        {{"V(OUT)", "V(X1.A)", "V(X1.B)", "V(X1.X2.Y)"}, true, "[0] X1{[1,2,3]}"},
        {{"V(X1.X2.Y)", "V(OUT)", "V(X1.B)", "V(X1.A)"}, true, "[1] X1{[3,2,0]}"},
        // A scope of two curves stays; single ones merge; other separators and names.
        {{"V(X1.X2.Y)", "V(X1.X2.Z)", "V(X1.A)", "I(R1)"}, true, "[3] X1{[2] X1.X2/X2{[0,1]}}"},
        {{"a/b", "a|c", "d.e", "/root", ".dot", "|bar"}, true, "[4,3,2,5] a{[0,1]}"},
        // The scope is named after the first curve of its sorted list.
        {{"v(Top.a)", "V(top.b)"}, true, "[] top{[1,0]}"},
        // A scope without own curves keeps its lower-case name.
        {{"V(A.B.X)", "V(A.B.Y)", "V(A.C.Z)", "V(A.C.W)"},
         true,
         "[] a{[] A.B/B{[0,1]} A.C/C{[3,2]}}"},
        // Names equal but for case: placed normally when sorted by name...
        {{"Net", "net"}, true, "[0,1]"},
        // ...but a text table gets a flat root in column order.
        {{"b.X", "a.y", "B.x"}, false, "[0,1,2]"},
        {{"col", ""}, false, "[0,1]"},
        // A text table without such names is grouped, its root sorted by index.
        {{"z", "a.b", "a.c", "m"}, false, "[0,3] a{[1,2]}"},
        // Names in order, reversed, or with equal ones: the same sorted lists.
        {{"v(n1)", "v(n2)", "v(n10)", "v(n11)"}, true, "[0,1,2,3]"},
        {{"v(n11)", "v(n10)", "v(n2)", "v(n1)"}, true, "[3,2,1,0]"},
        {{"v(n1)", "v(n1)", "v(n2)"}, true, "[0,1,2]"},
        // An empty name keeps the curves that sort after it.
        {{"v(a)", "", "v(x.b)", "v(x.c)"}, true, "[1,0] x{[2,3]}"},
        {{"a.b", "", "a.c"}, false, "[1] a{[0,2]}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(build(c.names, c.sortByName), c.tree) << testing::PrintToString(c.names);
}

// Struct members expanded from a curve go to a component node below it, in component
// order, even when there is a single one; without the option they are ordinary names.
TEST(CurveHierarchy, ComponentCurves)
{
    auto curves = curvesNamed({"V(out)", "bus", "bus.c", "bus.a", "bus.b", "w", "w.m"});
    const unsigned member[][3] = {{2, 1, 2}, {3, 1, 0}, {4, 1, 1}, {6, 5, 0}};
    for (const auto& m : member)
        curves[m[0]].defineDerivation(qv3::derivedCurveFunction::conversion_struct_member, m[1],
                                      m[2]);
    cCurvePlotDataCurveHierarchy root;
    root.computeCurveHierarchy(curves, true, 1, true);
    EXPECT_EQ(shape(root), "[0] bus*1{[3,4,2]} w*5{[6]}");

    root.computeCurveHierarchy(curves, true, 1, false);
    EXPECT_EQ(shape(root), "[0,1,6,5] bus{[3,4,2]}");
}

// Numbering in pre-order, the instance count, lookups by number and listing positions.
TEST(CurveHierarchy, NumberingAndListing)
{
    const auto curves =
        curvesNamed({"V(OUT)", "V(A.P)", "V(A.Q)", "V(A.B.R)", "V(A.B.S)", "V(C.T)", "V(C.U)"});
    cCurvePlotDataCurveHierarchy root;
    root.computeCurveHierarchy(curves, true, 1, true);
    ASSERT_EQ(shape(root), "[0] A{[1,2] A.B/B{[3,4]}} C{[5,6]}");
    EXPECT_EQ(root.countInstances(), 0u);
    EXPECT_EQ(root.findChildInstance(0), nullptr);

    std::int32_t counter = 0;
    root.defineInstanceIndices(counter);
    EXPECT_EQ(counter, 4);
    EXPECT_EQ(root.countInstances(), 4u);
    const struct
    {
        std::int32_t index;
        const char* name;
        std::int32_t parent;
    } nodes[] = {{0, "", -1}, {1, "A", 0}, {2, "A.B", 1}, {3, "C", 0}};
    for (const auto& n : nodes) {
        const cCurvePlotDataCurveHierarchy* node = root.findChildInstance(n.index);
        ASSERT_NE(node, nullptr) << n.index;
        EXPECT_EQ(node->mInstanceIndex, n.index);
        EXPECT_EQ(node->mFullHierarchicalName, n.name);
        EXPECT_EQ(node->mParentInstanceIndex, n.parent);
    }
    EXPECT_EQ(root.findChildInstance(4), nullptr);
    EXPECT_EQ(root.findChildInstance(-1), nullptr);
    EXPECT_EQ(root.mChildren[0].findChildInstance(3), nullptr);
    EXPECT_EQ(root.mChildren[0].findChildInstance(2), &root.mChildren[0].mChildren[0]);

    EXPECT_EQ(root.getNumberOfCurves(), 7u);
    EXPECT_EQ(root.getHierachySize(), 3u);
    const Indices listed{0, 1, 2, 3, 4, 5, 6};
    for (std::uint32_t p = 0; p < 7; ++p) {
        std::uint32_t position = p;
        EXPECT_EQ(root.getCurveIndexFromHierarchyIndexRecursive(position), listed[p]);
    }
    std::uint32_t past = 9;
    EXPECT_EQ(root.getCurveIndexFromHierarchyIndexRecursive(past),
              cCurvePlotDataCurveHierarchy::no_curve);
    EXPECT_EQ(past, 2u);

    // A root with one curve and two leaf children of one curve each.
    cCurvePlotDataCurveHierarchy small;
    small.mCurveIndices = {8};
    small.pushBackChild("a");
    small.mChildren[0].mCurveIndices = {3};
    small.pushBackChild("b");
    small.mChildren[1].mCurveIndices = {5};
    const Indices expected{8, 3, 5, cCurvePlotDataCurveHierarchy::no_curve};
    for (std::uint32_t p = 0; p < 4; ++p) {
        std::uint32_t position = p;
        EXPECT_EQ(small.getCurveIndexFromHierarchyIndexRecursive(position), expected[p]) << p;
    }
}

// Pseudo names describe the range of curve indices of a subtree.
TEST(CurveHierarchy, PseudoNames)
{
    cCurvePlotDataCurveHierarchy node;
    EXPECT_EQ(node.getPseudoName(), "0 curves");
    node.mCurveIndices = {7};
    EXPECT_EQ(node.getPseudoName(), "curve 7");
    node.mCurveIndices = {9};
    node.pushBackChild("x");
    node.mChildren[0].mCurveIndices = {4};
    EXPECT_EQ(node.getPseudoName(), "curves 4 .. 9");
    node.mCurveIndices = {0};
    node.mChildren.clear();
    EXPECT_EQ(node.getPseudoName(), "curve 0");
    std::uint32_t min = 3;
    std::uint32_t max = 5;
    node.computeMinMaxCurveIndices(min, max);
    EXPECT_EQ(min, 0u);
    EXPECT_EQ(max, 5u);
}

// Instance properties per kind; kinds without a value for the node leave the record.
TEST(CurveHierarchy, InstanceProperties)
{
    auto curves = curvesNamed({"V(OUT)", "s", "s.a", "s.b", "V(X.P)", "V(X.Q)"});
    curves[2].defineDerivation(qv3::derivedCurveFunction::conversion_struct_member, 1, 0);
    curves[3].defineDerivation(qv3::derivedCurveFunction::conversion_struct_member, 1, 1);
    cCurvePlotDataCurveHierarchy root;
    root.computeCurveHierarchy(curves, true, 1, true);
    ASSERT_EQ(shape(root), "[0] s*1{[2,3]} X{[4,5]}");
    std::int32_t counter = 0;
    root.defineInstanceIndices(counter);
    const cCurvePlotDataCurveHierarchy& component = root.mChildren[0];
    const cCurvePlotDataCurveHierarchy& scope = root.mChildren[1];

    struct Case
    {
        const cCurvePlotDataCurveHierarchy* node;
        unsigned kind;
        int id;
        int dataType;
        long long integer;
        const std::string* text;
    };
    const Case cases[] = {
        {&root, 0, qv_wp_prop_instance_number_of_sub_instances, qv_wp_data_int, 2, nullptr},
        {&root, 1, qv_wp_prop_instance_number_of_variables, qv_wp_data_int, 1, nullptr},
        {&scope, 2, qv_wp_prop_instance_full_hierarchical_name, qv_wp_data_string, 0,
         &scope.mFullHierarchicalName},
        {&scope, 3, qv_wp_prop_instance_name, qv_wp_data_string, 0, &scope.mInstanceName},
        {&scope, 4, qv_wp_prop_instance_hierarchical_level, qv_wp_data_int, 1, nullptr},
        {&root, 5, qv_wp_prop_instance_parent_instance_index, qv_wp_data_int, 0, nullptr},
        {&scope, 5, qv_wp_prop_instance_parent_instance_index, qv_wp_data_int, 0, nullptr},
        {&component, 6, qv_wp_prop_instance_component_curve_index, qv_wp_data_int, 1, nullptr},
        {&scope, 6, -1, -1, -1, nullptr},  // not a component node: untouched
        {&root, 7, -1, -1, -1, nullptr},
    };
    for (const Case& c : cases) {
        _qv_wp_prop_type record{-1, nullptr, -1, nullptr, 0.0, 0.0, -1};
        c.node->getInstanceProperty(c.kind, record);
        EXPECT_EQ(record.id, c.id) << c.kind;
        EXPECT_EQ(record.data_type, c.dataType) << c.kind;
        if (c.text)
            EXPECT_EQ(record.string_value, c.text->c_str()) << c.kind;
        else
            EXPECT_EQ(record.integer_value, c.integer) << c.kind;
    }
}

// The export tree groups adjacent names of one scope; a scope met again later gives a
// further child.
TEST(CurveHierarchy, ExportTree)
{
    const std::vector<std::string> names{"a.x", "a.y", "b", "a.z", "c.d.e", ".f"};
    cCurvePlotDataCurveHierarchy root;
    root.computeCurveHierarchyForExport(names, {0, 1, 2, 3, 4, 5});
    EXPECT_EQ(shape(root), "[2,5] a/{[0,1]} a/{[3]} c/{[] c.d/{[4]}}");

    root.computeCurveHierarchyForExport(names, {3, 0, 1});
    EXPECT_EQ(shape(root), "[] a/{[3,0,1]}");
}

// The second builder groups by hierarchical names level by level and leaves out curves
// marked to close.
TEST(CurveHierarchy, SecondBuilder)
{
    auto curves = curvesNamed(
        {"V(X1.X2.Y)", "V(OUT)", "V(X1.A)", "V(X1.X2.Z)", "V(GONE)", "V(X3.Q)", "V(IN)"});
    curves[4].setFlagMustClose(true);
    cCurvePlotDataCurveHierarchy root;
    root.init(curves, 1);
    EXPECT_EQ(shape(root), "[6,1] x1{[2] x1.x2/x2{[0,3]}} x3{[5]}");
    EXPECT_EQ(root.mChildren[0].mChildren[0].mHierarchicalLevel, 2u);

    // A child smaller than the minimum is merged.
    root.init(curves, 2);
    EXPECT_EQ(shape(root), "[6,1,5] x1{[2] x1.x2/x2{[0,3]}}");
}

// The small editing operations.
TEST(CurveHierarchy, EditingOperations)
{
    cCurvePlotDataCurveHierarchy node("top.mid", "mid", 2);
    node.mInstanceIndex = 4;
    node.addRangeOfCurveIndices(3, 6);
    node.addRangeOfCurveIndices(6, 6);
    EXPECT_EQ(node.mCurveIndices, (Indices{3, 4, 5}));
    node.pushBackChild("leaf");
    EXPECT_EQ(node.mChildren[0].mFullHierarchicalName, "top.mid.leaf");
    EXPECT_EQ(node.mChildren[0].mInstanceName, "leaf");
    EXPECT_EQ(node.mChildren[0].mHierarchicalLevel, 3u);

    cCurvePlotDataCurveHierarchy other;
    other.mCurveIndices = {9};
    other.pushBackChild("x");
    EXPECT_EQ(other.mChildren[0].mFullHierarchicalName, "x");
    node.mergeChild(other);
    EXPECT_EQ(node.mCurveIndices, (Indices{3, 4, 5, 9}));
    ASSERT_EQ(node.mChildren.size(), 2u);
    EXPECT_EQ(node.mChildren[1].mFullHierarchicalName, "x");

    node.computeSimpleName("top");
    EXPECT_EQ(node.mInstanceName, "mid");
    node.computeSimpleName("");
    EXPECT_EQ(node.mInstanceName, "top.mid");
    EXPECT_THROW(node.computeSimpleName("top.middle"), std::out_of_range);

    const cCurvePlotDataCurveHierarchy copy(node);
    node.clear();
    EXPECT_TRUE(node.mFullHierarchicalName.empty() && node.mInstanceName.empty() &&
                node.mCurveIndices.empty() && node.mChildren.empty());
    EXPECT_EQ(node.mInstanceIndex, 4);
    EXPECT_EQ(node.mHierarchicalLevel, 2u);
    EXPECT_EQ(copy.mChildren.size(), 2u);
    EXPECT_EQ(copy.mFullHierarchicalName, "top.mid");
}

}  // namespace curve_plot_data_curve_hierarchy_test
