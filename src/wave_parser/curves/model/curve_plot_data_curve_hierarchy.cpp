// The curve-name hierarchy of a section: natural name order, the two builders, case
// restoration, numbering, listing and instance properties.
#include "wave_parser/curves/model/curve_plot_data_curve_hierarchy.h"

#include <algorithm>
#include <limits>
#include <set>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "base/core/qv_sort.h"
#include "base/text/qv_string.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/types/qv_wp_interface_types.h"

namespace qv3
{

namespace
{

constexpr char separators[] = "./|";

// The number strtoul would read in base 10 at pos, kept to 32 bits (leading white space
// and a sign accepted, a minus negates modulo 2^32, an overflow gives the largest
// value). False, with nothing consumed, when no digit follows.
bool readNumber(const std::string& text, std::size_t pos, std::uint32_t& value, std::size_t& next)
{
    std::size_t p = pos;
    while (p < text.size() && (text[p] == ' ' || (text[p] >= '\t' && text[p] <= '\r')))
        ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
        negative = text[p] == '-';
        ++p;
    }
    if (p >= text.size() || text[p] < '0' || text[p] > '9')
        return false;
    std::uint64_t number = 0;
    bool overflow = false;
    for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p) {
        if (!overflow) {
            number = number * 10 + static_cast<unsigned>(text[p] - '0');
            overflow = number > std::numeric_limits<std::uint32_t>::max();
        }
    }
    if (overflow)
        value = std::numeric_limits<std::uint32_t>::max();
    else
        value = negative ? static_cast<std::uint32_t>(0u - static_cast<std::uint32_t>(number))
                         : static_cast<std::uint32_t>(number);
    next = p;
    return true;
}

// Natural order of two names: true when a sorts before b.
bool naturalLess(const std::string& a, const std::string& b)
{
    if (a.empty())
        return true;
    if (b.empty())
        return false;
    const char fa = cCurvePlotDataCurveHierarchy::toLower(a[0]);
    const char fb = cCurvePlotDataCurveHierarchy::toLower(b[0]);
    if (fa != fb) {
        if (fa == 'v' && fb == 'i')
            return true;
        if (fa == 'i' && fb == 'v')
            return false;
        if (fa == 'v' || fa == 'i')
            return true;
        if (fb == 'v' || fb == 'i')
            return false;
    }
    std::size_t pa = 0;
    std::size_t pb = 0;
    // Skipping the common beginning means a shared leading part of a number is not read.
    if (a.size() > 2 && b.size() > 2 && a[0] == b[0]) {
        while (a[pa] == b[pb] && a.size() - pa > 2 && b.size() - pb > 2) {
            ++pa;
            ++pb;
        }
    }
    for (;;) {
        if (pa >= a.size())
            return false;
        if (pb >= b.size())
            return true;
        std::uint32_t na = 0;
        std::uint32_t nb = 0;
        std::size_t nextA = 0;
        std::size_t nextB = 0;
        if (readNumber(a, pa, na, nextA) && readNumber(b, pb, nb, nextB)) {
            if (na != nb)
                return na < nb;
            pa = nextA;
            pb = nextB;
            continue;
        }
        const auto ca = static_cast<signed char>(a[pa]);
        const auto cb = static_cast<signed char>(b[pb]);
        if (ca != cb)
            return ca < cb;
        ++pa;
        ++pb;
    }
}

// The text after the first "(" up to the next ")" (or the end); the name itself without
// "(".
std::string stripAccessFunction(const std::string& name)
{
    const std::size_t open = name.find('(');
    if (open == std::string::npos)
        return name;
    const std::size_t close = name.find(')', open + 1);
    return close == std::string::npos ? name.substr(open + 1)
                                      : name.substr(open + 1, close - open - 1);
}

// Heap sort of the comparison object's list (a strict order), skipped when the list is
// strictly ascending already: that is the only order any sort gives.
template <typename T, class Compare>
void sortUnlessAscending(T count, Compare& object)
{
    bool ascending = true;
    for (T i = 0; ascending && i + 1 < count; ++i)
        ascending = object.comp(i, i + 1);
    if (!ascending)
        cQvSort<T, Compare>().sort(count, object);
}

// Ascending order of plain index values.
class cIndexSorter
{
public:
    explicit cIndexSorter(std::vector<std::uint32_t>& values) : mValues(values) {}
    bool comp(std::uint32_t i, std::uint32_t j) const { return mValues[i] < mValues[j]; }
    void swap(std::uint32_t i, std::uint32_t j) { std::swap(mValues[i], mValues[j]); }

private:
    std::vector<std::uint32_t>& mValues;
};

}  // namespace

// ---- name sorter --------------------------------------------------------------------

bool cCurveNameSorter::comp(std::uint32_t i, std::uint32_t j) const
{
    const std::uint32_t a = mOrder[i];
    const std::uint32_t b = mOrder[j];
    const int order = mSortNames[a].compare(mSortNames[b]);
    if (order != 0)
        return order < 0;
    return mSortKeys[a] < mSortKeys[b];
}

void cCurveNameSorter::swap(std::uint32_t i, std::uint32_t j)
{
    std::swap(mOrder[i], mOrder[j]);
}

// ---- node housekeeping ----------------------------------------------------------------

cCurvePlotDataCurveHierarchy::cCurvePlotDataCurveHierarchy(const std::string& fullName,
                                                           const std::string& name, unsigned level)
    : mFullHierarchicalName(fullName), mInstanceName(name), mHierarchicalLevel(level)
{}

void cCurvePlotDataCurveHierarchy::clear()
{
    mFullHierarchicalName.clear();
    mInstanceName.clear();
    mCurveIndices.clear();
    mChildren.clear();
}

void cCurvePlotDataCurveHierarchy::swap(unsigned i, unsigned j)
{
    if (i != j)
        std::swap(mCurveIndices[i], mCurveIndices[j]);
}

bool cCurvePlotDataCurveHierarchy::comp(unsigned i, unsigned j) const
{
    if (mSortVariables == nullptr)
        throw std::out_of_range("no curve list to sort by");
    const cCurveList& curves = *mSortVariables;
    return naturalLess(curves.at(mCurveIndices[i]).mName, curves.at(mCurveIndices[j]).mName);
}

char cCurvePlotDataCurveHierarchy::toLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

void cCurvePlotDataCurveHierarchy::sortCurveIndices(const cCurveList& curves, bool byName)
{
    const auto count = static_cast<unsigned>(mCurveIndices.size());
    if (byName) {
        mSortVariables = &curves;
        try {
            // Writers usually list curves in name order: when the curves in list order
            // are strictly ascending, that is the sorted list; else the heap sort runs on
            // the indices as they came.
            std::vector<unsigned> given = mCurveIndices;
            std::sort(mCurveIndices.begin(), mCurveIndices.end());
            // The natural order is strict but for two empty names (each sorts first).
            const auto empty = [&curves, this](unsigned i) {
                return curves.at(mCurveIndices[i]).mName.empty();
            };
            bool ascending = true;
            for (unsigned i = 0; ascending && i + 1 < count; ++i)
                ascending = comp(i, i + 1) && !(empty(i) && empty(i + 1));
            if (!ascending) {
                mCurveIndices = std::move(given);
                cQvSort<unsigned, cCurvePlotDataCurveHierarchy>().sort(count, *this);
            }
        } catch (...) {
            mSortVariables = nullptr;
            throw;
        }
        mSortVariables = nullptr;
    } else {
        cIndexSorter sorter(mCurveIndices);
        sortUnlessAscending(count, sorter);
    }
}

// ---- the section's tree -------------------------------------------------------------------

void cCurvePlotDataCurveHierarchy::computeCurveHierarchy(const cCurveList& curves, bool sortByName,
                                                         unsigned minimumInstanceSize,
                                                         bool createInstancesForExpandedCurves)
{
    mFullHierarchicalName.clear();
    mInstanceName.clear();
    const auto n = static_cast<std::uint32_t>(curves.size());
    std::vector<std::string> sortNames(n);
    std::vector<std::uint32_t> sortKeys(n, no_curve);
    std::vector<std::uint32_t> order(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        sortNames[i] = curves[i].mName;
        order[i] = i;
    }
    if (createInstancesForExpandedCurves) {
        // A component sorts directly after its source curve, in component order.
        for (std::uint32_t i = 0; i < n; ++i) {
            const cCurvePlotVariable& curve = curves[i];
            if (curve.mDerivationConversion != derivedCurveFunction::conversion_struct_member ||
                curve.mDerivationSource >= n)
                continue;
            sortNames[i] = curves[curve.mDerivationSource].mName;
            sortKeys[i] = curve.mDerivationComponent + 1;
            sortKeys[curve.mDerivationSource] = 0;
        }
    }
    for (std::string& name : sortNames)
        qvString::to_lower(name);

    cCurveNameSorter sorter(sortNames, sortKeys, order);
    // The order of the sort names (then keys). When all of them differ, the sorted order
    // is the only one, so the quicker std::sort gives what the heap sort gives; among
    // equal names the heap sort decides as before.
    const auto sortOrder = [&]() {
        const auto less = [&](std::uint32_t a, std::uint32_t b) {
            const int c = sortNames[a].compare(sortNames[b]);
            return c != 0 ? c < 0 : sortKeys[a] < sortKeys[b];
        };
        std::vector<std::uint32_t> sorted = order;
        std::sort(sorted.begin(), sorted.end(), less);
        bool distinct = true;
        for (std::uint32_t i = 0; distinct && i + 1 < n; ++i)
            distinct = less(sorted[i], sorted[i + 1]);
        if (distinct)
            order = std::move(sorted);
        else
            cQvSort<std::uint32_t, cCurveNameSorter>().sort(n, sorter);
    };
    if (!sortByName)
        sortOrder();

    bool resort = sortByName;
    std::string previous;
    for (std::uint32_t position = 0; position < n; ++position) {
        std::string& name = sortNames[order[position]];
        if (!sortByName) {
            if (position != 0 && name == previous) {
                // Two names equal but for case: no tree, every curve at the root.
                mChildren.clear();
                mCurveIndices.clear();
                addRangeOfCurveIndices(0, n);
                return;
            }
            previous = name;
        }
        if (name.find('(') != std::string::npos) {
            name = stripAccessFunction(name);
            resort = true;
        }
    }
    if (resort)
        sortOrder();

    std::uint32_t position = 0;
    computeCurveHierarchyRecursive(curves, sortNames, sortKeys, order, std::string(), 0, position,
                                   sortByName, minimumInstanceSize,
                                   createInstancesForExpandedCurves);
    fixHierarchicalNames(curves);
    sortCurveIndices(curves, sortByName);
}

void cCurvePlotDataCurveHierarchy::computeCurveHierarchyRecursive(
    const cCurveList& curves, const std::vector<std::string>& sortNames,
    const std::vector<std::uint32_t>& sortKeys, const std::vector<std::uint32_t>& order,
    const std::string& prefix, unsigned depth, std::uint32_t& position, bool sortByName,
    unsigned minimumInstanceSize, bool createInstancesForExpandedCurves)
{
    mChildren.clear();
    mCurveIndices.clear();
    mFullHierarchicalName = prefix;
    const std::size_t length = prefix.size();
    // The name of a child below this node: the text without this node's path.
    auto childName = [&](const std::string& text) {
        return length == 0 ? text : text.substr(length + 1);
    };

    while (position < order.size()) {
        const std::uint32_t i = order[position];
        const std::string& text = sortNames[i];
        if (text.size() <= length) {
            // Only the root can hold an empty name (it sorts first); below the root a
            // name this short lies outside the scope.
            if (depth != 0)
                break;
            mCurveIndices.push_back(i);
            ++position;
            continue;
        }
        std::size_t f;
        if (length != 0) {
            if (text.compare(0, length, prefix) != 0 ||
                std::string_view(separators).find(text[length]) == std::string_view::npos)
                break;
            f = text.find_first_of(separators, length + 1);
        } else {
            f = text.find_first_of(separators);
        }
        if (f != std::string::npos) {
            if (f == 0) {
                mCurveIndices.push_back(i);
                ++position;
                continue;
            }
            const std::string scope = text.substr(0, f);
            cCurvePlotDataCurveHierarchy child(std::string(), childName(scope),
                                               mHierarchicalLevel + 1);
            child.computeCurveHierarchyRecursive(
                curves, sortNames, sortKeys, order, scope, depth + 1, position, sortByName,
                minimumInstanceSize, createInstancesForExpandedCurves);
            if (child.getHierachySize() > minimumInstanceSize)
                mChildren.push_back(std::move(child));
            else
                mergeChild(child);
        } else if (sortKeys[i] == 0) {
            ++position;
            cCurvePlotDataCurveHierarchy child(std::string(), childName(text),
                                               mHierarchicalLevel + 1);
            child.mFlagComponentCurve = true;
            child.mComponentCurveIndex = static_cast<std::int32_t>(i);
            child.appendExpandedVariables(sortKeys, order, text, position);
            mChildren.push_back(std::move(child));
        } else {
            mCurveIndices.push_back(i);
            ++position;
        }
    }
    if (depth != 0)
        sortCurveIndices(curves, sortByName);
}

void cCurvePlotDataCurveHierarchy::appendExpandedVariables(
    const std::vector<std::uint32_t>& sortKeys, const std::vector<std::uint32_t>& order,
    const std::string& fullName, std::uint32_t& position)
{
    mChildren.clear();
    mCurveIndices.clear();
    mFullHierarchicalName = fullName;
    const std::size_t n = sortKeys.size();
    while (position < order.size()) {
        const std::uint32_t key = sortKeys[order[position]];
        if (key == 0 || key >= n)
            break;
        mCurveIndices.push_back(order[position]);
        ++position;
    }
}

void cCurvePlotDataCurveHierarchy::fixHierarchicalNames(const cCurveList& curves)
{
    if (!mFullHierarchicalName.empty()) {
        const std::size_t length = mFullHierarchicalName.size();
        for (std::uint32_t index : mCurveIndices) {
            if (index >= curves.size())
                continue;
            const std::string cut = stripAccessFunction(curves[index].mName).substr(0, length);
            if (qvString::to_lower_copy(cut) != mFullHierarchicalName)
                continue;
            mFullHierarchicalName = cut;
            if (cut.size() >= mInstanceName.size())
                mInstanceName = cut.substr(cut.size() - mInstanceName.size());
            break;
        }
    }
    for (cCurvePlotDataCurveHierarchy& child : mChildren)
        child.fixHierarchicalNames(curves);
}

// ---- second builder -------------------------------------------------------------------------

void cCurvePlotDataCurveHierarchy::init(const cCurveList& curves, unsigned minimumInstanceSize)
{
    std::vector<bool> used(curves.size(), false);
    initRecursive(curves, used, std::string(), 0, minimumInstanceSize);
    for (std::uint32_t k = 0; k < used.size(); ++k) {
        if (!used[k])
            mCurveIndices.push_back(k);
    }
    sortCurveIndices(curves, true);
}

void cCurvePlotDataCurveHierarchy::initRecursive(const cCurveList& curves, std::vector<bool>& used,
                                                 const std::string& prefix, unsigned depth,
                                                 unsigned minimumInstanceSize)
{
    mChildren.clear();
    mCurveIndices.clear();
    mFullHierarchicalName = prefix;
    std::set<std::string> scopes;
    std::string name;
    for (std::uint32_t k = 0; k < curves.size(); ++k) {
        if (curves[k].checkMustClose())
            used[k] = true;
        if (used[k])
            continue;
        curves[k].computeHierarchicalName(name, depth + 1);
        if (name == prefix) {
            mCurveIndices.push_back(k);
            used[k] = true;
        } else if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) {
            scopes.insert(name);
        }
    }
    for (const std::string& scope : scopes) {
        cCurvePlotDataCurveHierarchy child;
        child.mHierarchicalLevel = mHierarchicalLevel + 1;
        child.initRecursive(curves, used, scope, depth + 1, minimumInstanceSize);
        child.computeSimpleName(prefix);
        if (child.getHierachySize() < minimumInstanceSize)
            mergeChild(child);
        else
            mChildren.push_back(std::move(child));
    }
    if (depth != 0)
        sortCurveIndices(curves, true);
}

// ---- export tree ----------------------------------------------------------------------------

void cCurvePlotDataCurveHierarchy::computeCurveHierarchyForExport(
    const std::vector<std::string>& names, const std::vector<std::uint32_t>& order)
{
    std::uint32_t position = 0;
    exportRecursive(names, order, std::string(), position);
}

void cCurvePlotDataCurveHierarchy::exportRecursive(const std::vector<std::string>& names,
                                                   const std::vector<std::uint32_t>& order,
                                                   const std::string& prefix,
                                                   std::uint32_t& position)
{
    mChildren.clear();
    mCurveIndices.clear();
    mFullHierarchicalName = prefix;
    const std::string match = prefix.empty() ? std::string() : prefix + ".";
    while (position < order.size()) {
        const std::uint32_t k = order[position];
        const std::string& text = names.at(k);
        if (text.compare(0, match.size(), match) != 0)
            break;
        const std::size_t d = text.find('.', match.size());
        if (d == std::string::npos || d == 0) {
            mCurveIndices.push_back(k);
            ++position;
            continue;
        }
        mChildren.emplace_back();
        mChildren.back().exportRecursive(names, order, text.substr(0, d), position);
    }
}

// ---- small editing operations ------------------------------------------------------------------

void cCurvePlotDataCurveHierarchy::pushBackChild(const std::string& name)
{
    const std::string fullName =
        mFullHierarchicalName.empty() ? name : mFullHierarchicalName + "." + name;
    mChildren.emplace_back(fullName, name, mHierarchicalLevel + 1);
}

void cCurvePlotDataCurveHierarchy::addRangeOfCurveIndices(std::uint32_t from, std::uint32_t to)
{
    for (std::uint32_t i = from; i < to; ++i)
        mCurveIndices.push_back(i);
}

void cCurvePlotDataCurveHierarchy::mergeChild(const cCurvePlotDataCurveHierarchy& child)
{
    mCurveIndices.insert(mCurveIndices.end(), child.mCurveIndices.begin(),
                         child.mCurveIndices.end());
    mChildren.insert(mChildren.end(), child.mChildren.begin(), child.mChildren.end());
}

void cCurvePlotDataCurveHierarchy::computeSimpleName(const std::string& parentFullName)
{
    if (parentFullName.empty())
        mInstanceName = mFullHierarchicalName;
    else
        mInstanceName = mFullHierarchicalName.substr(parentFullName.size() + 1);
}

// ---- numbering and queries ------------------------------------------------------------------------

void cCurvePlotDataCurveHierarchy::defineInstanceIndices(std::int32_t& counter)
{
    mInstanceIndex = counter++;
    for (cCurvePlotDataCurveHierarchy& child : mChildren) {
        child.defineInstanceIndices(counter);
        child.mParentInstanceIndex = mInstanceIndex;
    }
}

unsigned cCurvePlotDataCurveHierarchy::countInstances() const
{
    const cCurvePlotDataCurveHierarchy* node = this;
    while (!node->mChildren.empty())
        node = &node->mChildren.back();
    return node->mInstanceIndex < 0 ? 0 : static_cast<unsigned>(node->mInstanceIndex) + 1;
}

const cCurvePlotDataCurveHierarchy*
cCurvePlotDataCurveHierarchy::findChildInstance(std::int32_t instanceIndex) const
{
    const cCurvePlotDataCurveHierarchy* node = this;
    while (node->mInstanceIndex != instanceIndex) {
        if (node->mChildren.empty())
            return nullptr;
        const auto& children = node->mChildren;
        std::size_t k = 0;
        while (k + 1 < children.size() && children[k + 1].mInstanceIndex <= instanceIndex)
            ++k;
        node = &children[k];
    }
    return node;
}

cCurvePlotDataCurveHierarchy*
cCurvePlotDataCurveHierarchy::findChildInstance(std::int32_t instanceIndex)
{
    return const_cast<cCurvePlotDataCurveHierarchy*>(
        std::as_const(*this).findChildInstance(instanceIndex));
}

unsigned cCurvePlotDataCurveHierarchy::getHierachySize() const
{
    return static_cast<unsigned>(mCurveIndices.size() + mChildren.size());
}

unsigned cCurvePlotDataCurveHierarchy::getNumberOfCurves() const
{
    auto count = static_cast<unsigned>(mCurveIndices.size());
    for (const cCurvePlotDataCurveHierarchy& child : mChildren)
        count += child.getNumberOfCurves();
    return count;
}

std::uint32_t cCurvePlotDataCurveHierarchy::getCurveIndexFromHierarchyIndexRecursive(
    std::uint32_t& position) const
{
    if (position < mCurveIndices.size()) {
        const std::uint32_t index = mCurveIndices[position];
        position = 0;
        return index;
    }
    position -= static_cast<std::uint32_t>(mCurveIndices.size());
    for (const cCurvePlotDataCurveHierarchy& child : mChildren) {
        const std::uint32_t index = child.getCurveIndexFromHierarchyIndexRecursive(position);
        if (index != no_curve)
            return index;
    }
    return no_curve;
}

void cCurvePlotDataCurveHierarchy::computeMinMaxCurveIndices(std::uint32_t& min,
                                                             std::uint32_t& max) const
{
    for (std::uint32_t index : mCurveIndices) {
        min = std::min(min, index);
        max = std::max(max, index);
    }
    for (const cCurvePlotDataCurveHierarchy& child : mChildren)
        child.computeMinMaxCurveIndices(min, max);
}

std::string cCurvePlotDataCurveHierarchy::getPseudoName() const
{
    constexpr std::uint32_t start = 10000000;
    std::uint32_t min = start;
    std::uint32_t max = 0;
    computeMinMaxCurveIndices(min, max);
    if (min == start && max == 0)
        return std::to_string(getNumberOfCurves()) + " curves";
    if (min == max)
        return "curve " + std::to_string(min);
    return "curves " + std::to_string(min) + " .. " + std::to_string(max);
}

void cCurvePlotDataCurveHierarchy::getInstanceProperty(unsigned kind,
                                                       _qv_wp_prop_type& record) const
{
    auto setInteger = [&record](_qv_wp_prop_enum_type id, std::uint32_t value) {
        record.id = id;
        record.data_type = qv_wp_data_int;
        record.integer_value = static_cast<std::int64_t>(value);
    };
    auto setText = [&record](_qv_wp_prop_enum_type id, const std::string& text) {
        record.id = id;
        record.data_type = qv_wp_data_string;
        record.string_value = text.c_str();
    };
    switch (kind) {
    case 0:
        setInteger(qv_wp_prop_instance_number_of_sub_instances,
                   static_cast<std::uint32_t>(mChildren.size()));
        break;
    case 1:
        setInteger(qv_wp_prop_instance_number_of_variables,
                   static_cast<std::uint32_t>(mCurveIndices.size()));
        break;
    case 2:
        setText(qv_wp_prop_instance_full_hierarchical_name, mFullHierarchicalName);
        break;
    case 3:
        setText(qv_wp_prop_instance_name, mInstanceName);
        break;
    case 4:
        setInteger(qv_wp_prop_instance_hierarchical_level, mHierarchicalLevel);
        break;
    case 5:
        setInteger(qv_wp_prop_instance_parent_instance_index,
                   mInstanceIndex == 0 ? 0u : static_cast<std::uint32_t>(mParentInstanceIndex));
        break;
    case 6:
        if (mFlagComponentCurve)
            setInteger(qv_wp_prop_instance_component_curve_index,
                       static_cast<std::uint32_t>(mComponentCurveIndex));
        break;
    default:
        break;
    }
}

}  // namespace qv3
