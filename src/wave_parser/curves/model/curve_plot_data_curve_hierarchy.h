// cCurvePlotDataCurveHierarchy: the curves of a section grouped into a tree of instance
// scopes by their hierarchical names (V(X1.X2.OUT) lies in x1, x1.x2), numbered for the
// data browser and the waveform data function interface; also the scope tree of export
// names for the curve file writers (waveform data).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct _qv_wp_prop_type;

namespace qv3
{

class cCurvePlotVariable;

// A node holds no curves, only indices into the section's curve list, so a tree stays
// valid while that list does not change. Copies are deep. No lock: sorting a node sets
// mSortVariables for its duration, so one node is never sorted by two threads at once.
class cCurvePlotDataCurveHierarchy
{
public:
    using cCurveList = std::vector<cCurvePlotVariable>;

    // Value of a missing curve index (all 32 bits set).
    static constexpr std::uint32_t no_curve = 0xFFFFFFFFu;

    cCurvePlotDataCurveHierarchy() = default;
    cCurvePlotDataCurveHierarchy(const std::string& fullName, const std::string& name,
                                 unsigned level);

    // Empties the names, the curve indices and the children; numbers, level and the
    // component-curve members stay.
    void clear();

    // ---- comparison object of cQvSort over mCurveIndices --------------------------------
    void swap(unsigned i, unsigned j);
    // Natural name order of the curves at entries i and j: names beginning with v first,
    // then with i, then the others; embedded numbers compare by value (v(out2) before
    // v(out10)). Needs mSortVariables; throws std::out_of_range for an index outside it.
    bool comp(unsigned i, unsigned j) const;
    // A to Z become a to z; every other byte stays.
    static char toLower(char c);
    // Debug print; does nothing.
    void p() const {}

    // ---- building (each replaces the node's content) ------------------------------------
    // The tree of a section from its curve list: names lower-cased, stripped of their
    // access function and sorted, split at ".", "/" and "|". A scope whose size (curves
    // plus children) is not greater than minimumInstanceSize is merged into its parent.
    // With createInstancesForExpandedCurves the struct members of a curve (conversion 11)
    // go to a component node below it. Without sortByName (text tables) two names equal
    // but for case give a flat root listing every curve in list order.
    void computeCurveHierarchy(const cCurveList& curves, bool sortByName,
                               unsigned minimumInstanceSize, bool createInstancesForExpandedCurves);
    // One node of the above; position walks the order vector and is shared by the whole
    // recursion.
    void computeCurveHierarchyRecursive(
        const cCurveList& curves, const std::vector<std::string>& sortNames,
        const std::vector<std::uint32_t>& sortKeys, const std::vector<std::uint32_t>& order,
        const std::string& prefix, unsigned depth, std::uint32_t& position, bool sortByName,
        unsigned minimumInstanceSize, bool createInstancesForExpandedCurves);
    // Second builder: groups by the curves' hierarchical names level by level; a child
    // with fewer entries than minimumInstanceSize is merged. Curves marked must-close are
    // left out.
    void init(const cCurveList& curves, unsigned minimumInstanceSize);
    // The scope tree of "."-separated export names, walked in the given order of indices
    // into names; only adjacent names of one scope share a child.
    void computeCurveHierarchyForExport(const std::vector<std::string>& names,
                                        const std::vector<std::uint32_t>& order);

    // Appends a child named name one level below.
    void pushBackChild(const std::string& name);
    // Appends from, from + 1, ..., to - 1.
    void addRangeOfCurveIndices(std::uint32_t from, std::uint32_t to);
    // Appends the child's curve indices and copies of its children.
    void mergeChild(const cCurvePlotDataCurveHierarchy& child);
    // mInstanceName: the full name without the parent's name and its separator. Throws
    // std::out_of_range when the full name is shorter than that.
    void computeSimpleName(const std::string& parentFullName);
    // Fills a component node with the expanded components that follow at position.
    void appendExpandedVariables(const std::vector<std::uint32_t>& sortKeys,
                                 const std::vector<std::uint32_t>& order,
                                 const std::string& fullName, std::uint32_t& position);
    // Restores the letter case of the names from the first own curve that matches.
    void fixHierarchicalNames(const cCurveList& curves);

    // ---- numbering and queries -------------------------------------------------------------
    // Numbers the subtree in pre-order from counter (the section starts the root at 0).
    void defineInstanceIndices(std::int32_t& counter);
    // Number of nodes of a numbered tree; 0 when it was never numbered.
    unsigned countInstances() const;
    // The node of the subtree with that instance index, or null.
    const cCurvePlotDataCurveHierarchy* findChildInstance(std::int32_t instanceIndex) const;
    cCurvePlotDataCurveHierarchy* findChildInstance(std::int32_t instanceIndex);
    // Own curve indices plus children.
    unsigned getHierachySize() const;
    // Curve indices of the whole subtree.
    unsigned getNumberOfCurves() const;
    // The curve at a position of the subtree's listing (own curves first, then each
    // child's listing); no_curve past the end, position then lowered by the subtree's
    // curve count.
    std::uint32_t getCurveIndexFromHierarchyIndexRecursive(std::uint32_t& position) const;
    // Lowers min and raises max with every curve index of the subtree.
    void computeMinMaxCurveIndices(std::uint32_t& min, std::uint32_t& max) const;
    // "curves 4 .. 9", "curve 7", or "0 curves" for a node without curves.
    std::string getPseudoName() const;
    // Instance property kind 0 to 6 into record (id, value type, value); other kinds, and
    // kind 6 on a node that is not a component curve, leave it unchanged. Texts point
    // into the node and stay valid while it is unchanged.
    void getInstanceProperty(unsigned kind, _qv_wp_prop_type& record) const;

    // Pre-order number in the whole tree (root 0); -1: not numbered.
    std::int32_t mInstanceIndex = -1;
    std::int32_t mParentInstanceIndex = -1;
    // Path from the root ("x1.x2"); empty for the root.
    std::string mFullHierarchicalName;
    // The node's own level of the path ("x2").
    std::string mInstanceName;
    unsigned mHierarchicalLevel = 0;
    // The node stands for curve mComponentCurveIndex, whose expanded struct members are
    // listed below it.
    bool mFlagComponentCurve = false;
    std::int32_t mComponentCurveIndex = -1;
    // Curves listed directly at this node, as indices into the section's curve list.
    std::vector<std::uint32_t> mCurveIndices;
    std::vector<cCurvePlotDataCurveHierarchy> mChildren;
    // Set only while mCurveIndices is sorted by name.
    const cCurveList* mSortVariables = nullptr;

private:
    void sortCurveIndices(const cCurveList& curves, bool byName);
    void initRecursive(const cCurveList& curves, std::vector<bool>& used, const std::string& prefix,
                       unsigned depth, unsigned minimumInstanceSize);
    void exportRecursive(const std::vector<std::string>& names,
                         const std::vector<std::uint32_t>& order, const std::string& prefix,
                         std::uint32_t& position);
};

// The comparison object that orders a section's curves before the tree is built: the
// sort names byte by byte (unsigned, a proper beginning first), equal names by their
// sort keys. It sorts the order vector, whose entries index the other two.
class cCurveNameSorter
{
public:
    cCurveNameSorter(const std::vector<std::string>& sortNames,
                     const std::vector<std::uint32_t>& sortKeys, std::vector<std::uint32_t>& order)
        : mSortNames(sortNames), mSortKeys(sortKeys), mOrder(order)
    {}

    bool comp(std::uint32_t i, std::uint32_t j) const;
    void swap(std::uint32_t i, std::uint32_t j);

private:
    const std::vector<std::string>& mSortNames;
    const std::vector<std::uint32_t>& mSortKeys;
    std::vector<std::uint32_t>& mOrder;
};

}  // namespace qv3
