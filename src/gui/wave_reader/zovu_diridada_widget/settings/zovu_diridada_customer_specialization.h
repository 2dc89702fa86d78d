// qv3::cZovuDiridadaCustomerSpecialization: the link of the viewer to a schematic viewer
// (cross-probing): the sections linked for it and the conversions between the schematic
// viewer's object strings ("{net top x1}") and curve names ("top.x1").
#pragma once

#include <set>
#include <string>
#include <vector>

namespace qv3
{

class cCurvePlotDataSection;

// The linked sections belong to the curve data container: owners take them out of the
// set (closeMarkedCustomerSpecializationSection, clearCustomerSpecializationSections)
// before the sections are closed. A linked section carries the section property "Used By
// Link To Schematic" (29): 1 while linked, 0 once unlinked. GUI thread only.
class cZovuDiridadaCustomerSpecialization
{
public:
    // Links a section (property 29 set to 1, added when absent); null is ignored.
    void addCustomerSpecializationSection(cCurvePlotDataSection* section);
    // The data browser's request. Enable: links as above, true (also for null). Disable:
    // false, nothing changed, while fewer than two sections are linked (the last linked
    // section stays); otherwise property 29 set to 0 (when present), the section taken out,
    // true (also when it was not linked).
    bool enableForCustomerSpecializationSection(cCurvePlotDataSection* section, bool enable);
    // Property 29 set to 0 when present; the number of set entries removed (0 or 1).
    unsigned removeCustomerSpecializationSection(cCurvePlotDataSection* section);
    // Empties the set; the sections' properties stay.
    void clearCustomerSpecializationSections();
    // Takes the linked sections marked for closing out of the set; properties stay.
    void closeMarkedCustomerSpecializationSection();
    bool checkIsCustomerSpecializationSection(const cCurvePlotDataSection* section) const;

    // One object string: white space trimmed at both ends, then "{" kind and name parts
    // separated by blanks "}" (white space trimmed inside the braces; two blanks in a row
    // give an empty part). kind: the first token in ASCII lower case; curveName: the other
    // tokens joined with ".". False, outputs unchanged, without both braces or with fewer
    // than two tokens.
    static bool convertHalvernString(const std::string& text, std::string& kind,
                                     std::string& curveName);
    // Every brace group of the text (a group closes where the brace depth falls from 1 to
    // 0 and runs from the end of the previous group): kind and curve name of each group that
    // converts are appended to list. True when list is not empty afterwards.
    static bool convertHalvernStringList(const std::string& text, std::vector<std::string>& list);
    // The object string of a curve name ("i(m1.D)" as a current gives "{pin m1 d}"): kind
    // "inst" for an instance, "netBus" (trailing "[n]" index dropped) for a net bus, "net"
    // for a voltage, and for a current "pin" when the type is "isub" or the last part is
    // d, g, s or b (kept in lower case), "inst" otherwise.
    static std::string convertToHalvernString(const std::string& curveName, bool isCurrent,
                                              bool isInstance, bool isNetBus);

    // The linked sections (not owned).
    std::set<cCurvePlotDataSection*> customerSpecializationSections;
};

}  // namespace qv3
