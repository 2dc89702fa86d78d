// qv3::cSnmpGroup: the object sub-tree of one output group of the crate maker's group
// table, for emulated crates; SNMP crate driver.
#pragma once

namespace qv3
{

class cSnmpTree;

// Groups exist only as objects of a crate's tree: the record has no members.
class cSnmpGroup
{
public:
    cSnmpGroup();
    void clear();
    // Group n: its index (348) and its switch (349, -1) below the enterprise identifier.
    static void createSnmpTree(unsigned n, cSnmpTree& tree);
};

}  // namespace qv3
