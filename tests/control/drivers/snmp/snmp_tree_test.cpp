// The SNMP object tree: inserting with its created/changed reports, typing by the
// structure table, look-ups by type and row, writes, and the GET/GETNEXT look-up in
// unsigned identifier order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/drivers/snmp/snmp_tree.h"

namespace snmp_tree_test
{

using qv3::cDeviceProperty;
using qv3::cSnmpTree;
namespace dp = qv3::deviceProperty;

namespace
{

dp::property_type T(int type)
{
    return dp::property_type(type);
}

// A typed integer object.
cDeviceProperty integerObject(int type, int value)
{
    cDeviceProperty property(T(type), value);
    return property;
}

// Stores an untyped value at `oid`, then gives the node its type.
void addTyped(cSnmpTree& tree, const std::vector<unsigned>& oid, int type, int value)
{
    cDeviceProperty property = integerObject(type, value);
    bool created = false;
    bool changed = false;
    tree.insert(0, oid, property, created, changed);
}

const cSnmpTree* node(const cSnmpTree& tree, const std::vector<unsigned>& oid)
{
    const cSnmpTree* at = &tree;
    for (unsigned key : oid) {
        auto child = at->children.find(key);
        if (child == at->children.end())
            return nullptr;
        at = &child->second;
    }
    return at;
}

// A table column: leaves 1.k of type 221 holding 10 * k, rows 1 to 8.
cSnmpTree tableOfEight()
{
    cSnmpTree tree;
    for (unsigned row = 1; row <= 8; ++row)
        addTyped(tree, {1, row}, 221, static_cast<int>(10 * row));
    addTyped(tree, {2, 1}, 222, 5);
    return tree;
}

}  // namespace

// Inserting creates the path with untyped inner nodes, reports creation and changes, and
// a typed object takes only new values.
TEST(SnmpTree, InsertReportsCreatedAndChanged)
{
    cSnmpTree tree;
    cDeviceProperty value = integerObject(0, 42);
    value.dataType = dp::data_int;
    bool created = false;
    bool changed = false;
    tree.insert(0, {1, 2, 3}, value, created, changed);
    EXPECT_TRUE(created);
    EXPECT_TRUE(changed);
    ASSERT_NE(node(tree, {1}), nullptr);
    EXPECT_EQ(node(tree, {1})->property.type, dp::type_none);
    EXPECT_EQ(node(tree, {1, 2})->property.type, dp::type_none);
    EXPECT_EQ(node(tree, {1, 2, 3})->property.integerValue, 42);

    // Give the leaf a type, as the structure does, then store answers into it.
    cSnmpTree* leaf = &tree.children[1].children[2].children[3];
    leaf->property.type = T(214);
    leaf->property.flagWritable = false;
    leaf->property.bitIndex = 4;

    cDeviceProperty same = integerObject(0, 42);
    same.dataType = dp::data_int;
    created = changed = false;
    tree.insert(0, {1, 2, 3}, same, created, changed);
    EXPECT_FALSE(created);
    EXPECT_FALSE(changed);
    EXPECT_EQ(same.type, T(214)) << "the caller learns the stored type";

    cDeviceProperty other(dp::type_text_value, "new text");
    other.dataType = dp::data_int;
    other.integerValue = 7;
    other.doubleValue = 2.5;
    other.flagWritable = true;
    other.bitIndex = 9;
    tree.insert(0, {1, 2, 3}, other, created, changed);
    EXPECT_FALSE(created);
    EXPECT_TRUE(changed);
    EXPECT_EQ(leaf->property.type, T(214));
    EXPECT_EQ(leaf->property.integerValue, 7);
    EXPECT_EQ(leaf->property.doubleValue, 2.5);
    EXPECT_EQ(leaf->property.valueText, "new text");
    EXPECT_FALSE(leaf->property.flagWritable) << "only the value parts are replaced";
    EXPECT_EQ(leaf->property.bitIndex, 4);

    // The flags are collected, never cleared: a second insert reports on top.
    bool stillCreated = true;
    bool stillChanged = true;
    tree.insert(0, {1, 2, 3}, other, stillCreated, stillChanged);
    EXPECT_TRUE(stillCreated);
    EXPECT_TRUE(stillChanged);
}

// The value forms build a typed property: integer sign-extended, real as float.
TEST(SnmpTree, InsertValueForms)
{
    cSnmpTree tree;
    tree.insert(T(214), {1}, -3);
    tree.insert(T(215), {2}, 1.5f);
    cDeviceProperty found;
    ASSERT_TRUE(tree.find(T(214), found));
    EXPECT_EQ(found.dataType, dp::data_int);
    EXPECT_EQ(found.integerValue, -3);
    found.clear();
    ASSERT_TRUE(tree.find(T(215), found));
    EXPECT_EQ(found.dataType, dp::data_float);
    EXPECT_EQ(found.doubleValue, 1.5);
}

// An output entry with keys 1 to 45: its columns by the table, read-only marks, a hole at
// 36 and keys past the list untyped and read-only.
TEST(SnmpTree, CompleteTreeOutputEntry)
{
    cSnmpTree tree;
    for (unsigned key = 1; key <= 45; ++key)
        addTyped(tree, {key, 1}, 0, 0);
    tree.completeTree(T(208), true);
    EXPECT_EQ(tree.property.type, T(208));
    const int expectedTypes[] = {209, 210, 211, 212, 214, 215, 216, 217, 220, 221, 222, 223, 225,
                                 226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 236, 244, 245,
                                 246, 247, 248, 237, 238, 239, 240, 241, 242, 13,  251, 249, 250};
    for (unsigned key = 1; key <= 45; ++key) {
        SCOPED_TRACE(key);
        const cSnmpTree* column = node(tree, {key});
        const int type = key <= 39 ? expectedTypes[key - 1] : 13;
        const bool readOnly =
            key == 1 || key == 2 || (key >= 4 && key <= 8) || key == 22 || key == 23 || key >= 40;
        EXPECT_EQ(column->property.type, T(type));
        EXPECT_EQ(column->property.flagWritable, !readOnly);
        // Rows below a column inherit its type and flag.
        EXPECT_EQ(node(tree, {key, 1})->property.type, T(type));
        EXPECT_EQ(node(tree, {key, 1})->property.flagWritable, !readOnly);
    }
}

// Tables pass their entry type to every row; rows are typed by their own table row; a
// read-only parent keeps its children read-only.
TEST(SnmpTree, CompleteTreeThroughTablesAndReadOnly)
{
    cSnmpTree tree;
    addTyped(tree, {1, 3, 2, 1, 9, 1}, 0, 0);  // outputs . output table . entry . column 9 . row
    addTyped(tree, {1, 3, 6, 1, 4, 2}, 0, 0);  // outputs . module table . entry . key 4 . row
    addTyped(tree, {1, 2, 5, 1}, 0, 0);        // inputs: everything untyped and read-only
    addTyped(tree, {1, 5, 1, 2}, 0, 0);        // communication . SNMP . key 2
    tree.completeTree(T(371), true);
    EXPECT_EQ(node(tree, {1})->property.type, T(372));
    EXPECT_EQ(node(tree, {1, 3})->property.type, T(375));
    EXPECT_EQ(node(tree, {1, 3, 2})->property.type, T(203));
    EXPECT_EQ(node(tree, {1, 3, 2, 1})->property.type, T(208));
    EXPECT_EQ(node(tree, {1, 3, 2, 1, 9})->property.type, T(220));
    EXPECT_EQ(node(tree, {1, 3, 2, 1, 9, 1})->property.type, T(220));
    EXPECT_EQ(node(tree, {1, 3, 6})->property.type, T(207));
    EXPECT_EQ(node(tree, {1, 3, 6, 1})->property.type, T(350));
    EXPECT_EQ(node(tree, {1, 3, 6, 1, 4})->property.type, T(355));
    EXPECT_FALSE(node(tree, {1, 3, 6, 1, 4})->property.flagWritable);
    EXPECT_TRUE(node(tree, {1, 3, 2, 1, 9, 1})->property.flagWritable);
    EXPECT_EQ(node(tree, {1, 2, 5, 1})->property.type, T(13));
    EXPECT_FALSE(node(tree, {1, 2, 5, 1})->property.flagWritable);
    EXPECT_EQ(node(tree, {1, 5, 1, 2})->property.type, T(419));

    cSnmpTree system;
    for (unsigned key = 1; key <= 9; ++key)
        addTyped(system, {key, 0}, 0, 0);
    system.completeTree(T(193), false);
    EXPECT_EQ(node(system, {1, 0})->property.type, T(194));
    EXPECT_EQ(node(system, {7, 0})->property.type, T(200));
    EXPECT_EQ(node(system, {8, 0})->property.type, T(13));
    EXPECT_FALSE(node(system, {2, 0})->property.flagWritable) << "the parent's flag is handed on";

    system.setDataType(T(200), dp::data_uint);
    EXPECT_EQ(node(system, {7})->property.dataType, dp::data_uint);
    EXPECT_EQ(node(system, {7, 0})->property.dataType, dp::data_uint);
    EXPECT_EQ(node(system, {6, 0})->property.dataType, dp::data_int);
}

// Look-ups by type find leaves only, in ascending key order; row look-ups match the key.
TEST(SnmpTree, FindByTypeAndRow)
{
    cSnmpTree tree = tableOfEight();
    tree.children[1].property.type = T(300);  // a type carried only by an inner node
    cDeviceProperty found;
    EXPECT_FALSE(tree.find(T(300), found));

    found.clear();
    found.oidSuffix = {9, 9};
    ASSERT_TRUE(tree.find(T(221), found));
    EXPECT_EQ(found.integerValue, 10);
    EXPECT_EQ(found.oidSuffix, (std::vector<uint32_t>{9, 9, 1, 1}))
        << "the path is appended to the caller's identifier";

    unsigned value = 0;
    EXPECT_TRUE(tree.findVector(T(221), 3, value));
    EXPECT_EQ(value, 30u);
    EXPECT_FALSE(tree.findVector(T(221), 9, value));
    std::string text;
    EXPECT_TRUE(tree.findVector(T(221), 8, text));
    EXPECT_EQ(text, "80");
    std::vector<unsigned> path;
    EXPECT_TRUE(tree.findVectorImpl(T(222), 1, 0, path));
    EXPECT_EQ(path, (std::vector<unsigned>{2, 1}));
    EXPECT_TRUE(tree.find(T(222), text));
    EXPECT_EQ(text, "5");
    cDeviceProperty textLeaf(T(223), "not a number");
    bool created = false, changed = false;
    tree.insert(0, {3}, textLeaf, created, changed);
    EXPECT_FALSE(tree.find(T(223), value)) << "a text has no integer value";
}

// Writes reach leaves only; an enumeration row writes the member it stands for.
TEST(SnmpTree, WritesGoToLeavesOnly)
{
    cSnmpTree tree = tableOfEight();
    const cSnmpTree before = tree;
    cDeviceProperty value(T(221), 99);
    EXPECT_FALSE(tree.handleSetCurrent(0, {1}, value)) << "an inner node";
    EXPECT_FALSE(tree.handleSetCurrent(0, {1, 9}, value)) << "no such row";
    EXPECT_FALSE(tree.handleSetCurrent(0, {1, 1, 1}, value)) << "past a leaf";
    for (unsigned row = 1; row <= 8; ++row)
        EXPECT_EQ(node(tree, {1, row})->property.integerValue, 10 * row);

    EXPECT_TRUE(tree.writeVector(T(221), 4, value));
    EXPECT_EQ(node(tree, {1, 4})->property.integerValue, 99);
    cDeviceProperty member(T(222), 0);
    member.dataType = dp::data_enum_int;
    member.integerValue = 1234;
    member.bitIndex = 3;
    EXPECT_TRUE(tree.write(T(222), member));
    EXPECT_EQ(node(tree, {2, 1})->property.integerValue, 3);
    EXPECT_FALSE(tree.writeVector(T(221), 12, value));
    EXPECT_EQ(node(before, {1, 4})->property.integerValue, 40) << "copies are deep";
}

// GET/GETNEXT look-up: successor in ascending unsigned order, untyped leaves skipped,
// missing identifiers refused, 4294967295 last.
TEST(SnmpTree, GetCurrentAndNext)
{
    cSnmpTree tree;
    addTyped(tree, {1, 1}, 221, 11);
    addTyped(tree, {1, 2}, 0, 12);  // untyped leaf: never a successor
    addTyped(tree, {1, 4294967295u}, 222, 13);
    addTyped(tree, {1, 7}, 223, 14);
    addTyped(tree, {2, 0}, 224, 20);

    struct cCase
    {
        std::vector<unsigned> oid;
        bool result;
        bool seekNext;               // afterwards
        int currentValue;            // -1: current left cleared
        std::vector<uint32_t> next;  // identifier of next; empty: none
    };
    const cCase cases[] = {
        {{1, 1}, true, false, 11, {1, 7}},
        {{1, 2}, true, false, 12, {1, 7}},
        {{1, 7}, true, false, 14, {1, 4294967295u}},
        {{1, 4294967295u}, true, false, 13, {2, 0}},
        {{1}, true, false, -1, {1, 1}},
        {{}, true, false, -1, {1, 1}},
        {{2, 0}, true, true, 20, {}},
        {{1, 3}, false, false, -1, {}},
        {{3}, false, false, -1, {}},
        {{1, 1, 5}, false, false, -1, {}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.oid));
        cDeviceProperty current;
        cDeviceProperty next;
        bool seekNext = false;
        EXPECT_EQ(tree.handleGetCurrentAndNextImpl(0, seekNext, c.oid, current, next), c.result);
        EXPECT_EQ(seekNext, c.seekNext);
        if (c.currentValue >= 0) {
            EXPECT_EQ(current.integerValue, c.currentValue);
            EXPECT_EQ(current.oidSuffix, std::vector<uint32_t>(c.oid.begin(), c.oid.end()));
        } else {
            EXPECT_EQ(current.dataType, dp::data_none);
        }
        if (c.result && !c.seekNext) {
            EXPECT_EQ(next.oidSuffix, c.next);
        }
        if (c.next.empty()) {
            EXPECT_EQ(next.dataType, dp::data_none);
        }
    }

    // Seek mode from the start: the first object of the tree.
    cDeviceProperty current;
    cDeviceProperty next;
    bool seekNext = true;
    EXPECT_TRUE(tree.handleGetCurrentAndNextImpl(0, seekNext, {}, current, next));
    EXPECT_FALSE(seekNext);
    EXPECT_EQ(next.oidSuffix, (std::vector<uint32_t>{1, 1}));
    EXPECT_EQ(next.integerValue, 11);
}

}  // namespace snmp_tree_test
