// The column index of a crate's object tree.
#include "control/drivers/snmp/snmp_crate_column_index.h"

#include <utility>

#include "control/drivers/snmp/snmp_tree.h"

namespace qv3
{

void cSnmpCrateColumnIndex::build(const cSnmpTree& tree)
{
    columns.clear();
    std::vector<unsigned> path;
    collect(tree, path);
    flagValid = true;
}

void cSnmpCrateColumnIndex::collect(const cSnmpTree& node, std::vector<unsigned>& path)
{
    // The types of this node's leaf children, each noted once for the node.
    int lastType = -1;
    for (const auto& [key, child] : node.children) {
        if (!child.children.empty())
            continue;
        const int type = child.property.type;
        if (type == lastType)
            continue;
        lastType = type;
        std::vector<std::vector<unsigned>>& list = columns[type];
        if (list.empty() || list.back() != path)
            list.push_back(path);
    }
    for (const auto& [key, child] : node.children) {
        if (child.children.empty())
            continue;
        path.push_back(key);
        collect(child, path);
        path.pop_back();
    }
}

const cSnmpTree* cSnmpCrateColumnIndex::findVector(const cSnmpTree& tree,
                                                   deviceProperty::property_type type, unsigned row,
                                                   std::vector<unsigned>* path)
{
    if (!flagValid)
        build(tree);
    const auto found = columns.find(type);
    if (found == columns.end())
        return nullptr;
    // Usually one column holds the type. Of several, the leaf first in walk order wins:
    // the smallest identifier (a column inside another one's subtree may come first).
    const cSnmpTree* best = nullptr;
    const std::vector<unsigned>* bestColumn = nullptr;
    for (const std::vector<unsigned>& column : found->second) {
        const cSnmpTree* parent = tree.reach(column);
        if (parent == nullptr)
            continue;
        const auto leaf = parent->children.find(row);
        if (leaf == parent->children.end() || !leaf->second.children.empty() ||
            leaf->second.property.type != type) {
            continue;
        }
        if (best != nullptr) {
            std::vector<unsigned> candidate = column;
            candidate.push_back(row);
            std::vector<unsigned> current = *bestColumn;
            current.push_back(row);
            if (!(candidate < current))
                continue;
        }
        best = &leaf->second;
        bestColumn = &column;
    }
    if (best != nullptr && path != nullptr) {
        *path = *bestColumn;
        path->push_back(row);
    }
    return best;
}

const cSnmpTree* cSnmpCrateColumnIndex::find(const cSnmpTree& tree,
                                             deviceProperty::property_type type,
                                             std::vector<unsigned>* path)
{
    if (!flagValid)
        build(tree);
    const auto found = columns.find(type);
    if (found == columns.end())
        return nullptr;
    const cSnmpTree* best = nullptr;
    std::vector<unsigned> bestPath;
    for (const std::vector<unsigned>& column : found->second) {
        const cSnmpTree* parent = tree.reach(column);
        if (parent == nullptr)
            continue;
        for (const auto& [key, child] : parent->children) {
            if (!child.children.empty() || child.property.type != type)
                continue;
            std::vector<unsigned> candidate = column;
            candidate.push_back(key);
            if (best == nullptr || candidate < bestPath) {
                best = &child;
                bestPath = std::move(candidate);
            }
            break;
        }
    }
    if (best != nullptr && path != nullptr)
        *path = bestPath;
    return best;
}

}  // namespace qv3
