// Cross-probing with a schematic viewer: object strings to curve names (one string, lists of
// them) and back, and linking and unlinking sections with their "Used By Link To Schematic"
// property.
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_customer_specialization.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/curve_description_test_support.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"

namespace zovu_diridada_customer_specialization_test
{

using qv3::cZovuDiridadaCustomerSpecialization;

TEST(CrossProbingNames, OneObjectString)
{
    struct cCase
    {
        std::string text;
        bool converts;
        std::string kind;
        std::string curveName;
    };
    const cCase cases[] = {
        {"{net a b}", true, "net", "a.b"},
        {"  {NET a}\t\r\n", true, "net", "a"},
        {"{net a  b}", true, "net", "a..b"},    // two blanks: an empty part
        {"{ pin m1 d }", true, "pin", "m1.d"},  // blanks inside the braces trimmed
        {"{inst {sub} c}", true, "inst", "{sub}.c"},
        {"{net a\tb}", true, "net", "a\tb"},  // only blanks separate
        {"{net}", false, "", ""},
        {"{}", false, "", ""},
        {"{ }", false, "", ""},
        {"net a", false, "", ""},
        {"{net a", false, "", ""},
        {"net a}", false, "", ""},
        {"", false, "", ""},
        {"x{net a}", false, "", ""},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::string kind = "untouched";
        std::string curveName = "untouched";
        EXPECT_EQ(
            cZovuDiridadaCustomerSpecialization::convertHalvernString(c.text, kind, curveName),
            c.converts);
        EXPECT_EQ(kind, c.converts ? c.kind : "untouched");
        EXPECT_EQ(curveName, c.converts ? c.curveName : "untouched");
    }
}

TEST(CrossProbingNames, ListsOfObjectStrings)
{
    struct cCase
    {
        std::string text;
        bool found;
        std::vector<std::string> list;
    };
    const cCase cases[] = {
        {"{net a}{pin m1 d}", true, {"net", "a", "pin", "m1.d"}},
        {"{net a} {bad}", true, {"net", "a"}},
        {"{net a}\n{net top x1} trailing {net", true, {"net", "a", "net", "top.x1"}},
        {"x {net a}", false, {}},  // the only group does not begin with a brace
        {"} {net a}", false, {}},  // the depth went negative: no group closes
        {"{inst {sub} c}", true, {"inst", "{sub}.c"}},
        {"{net a}}{net b}", true, {"net", "a"}},
        {"", false, {}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> list;
        EXPECT_EQ(cZovuDiridadaCustomerSpecialization::convertHalvernStringList(c.text, list),
                  c.found);
        EXPECT_EQ(list, c.list);
    }
    // The list is appended to, and a text adding nothing still answers for what it holds.
    std::vector<std::string> list = {"kept"};
    EXPECT_TRUE(cZovuDiridadaCustomerSpecialization::convertHalvernStringList("} {net a}", list));
    EXPECT_EQ(list, std::vector<std::string>{"kept"});
}

TEST(CrossProbingNames, CurveNameToObjectString)
{
    struct cCase
    {
        std::string curveName;
        bool isCurrent;
        bool isInstance;
        bool isNetBus;
        std::string text;
    };
    const cCase cases[] = {
        {"top.x1", false, false, false, "{net top x1}"},
        {" v(top.x1) ", false, false, false, "{net top x1}"},
        {"i(m1.D)", true, false, false, "{pin m1 d}"},
        {"I(xa.m2.g)", true, false, false, "{pin xa m2 g}"},
        {"i(r1)", true, false, false, "{inst r1}"},
        {"ISUB(x1.q)", true, false, false, "{pin x1 q}"},
        {"top.x1", true, true, false, "{inst top x1}"},
        {"top.bus[3]", false, false, true, "{netBus top bus}"},
        {"v(top.bus[12])", true, false, true, "{netBus top bus}"},
        {"top . a", false, false, false, "{net top a}"},
        {"f()", false, false, false, "{net f()}"},  // "(" not before the last two characters
        {"ab)", false, false, false, "{net ab)}"},
        {"d", true, false, false, "{pin d}"},
    };
    for (const cCase& c : cases)
        EXPECT_EQ(cZovuDiridadaCustomerSpecialization::convertToHalvernString(
                      c.curveName, c.isCurrent, c.isInstance, c.isNetBus),
                  c.text)
            << c.curveName;
}

// Property 29 of a section: absent (-1), or its integer value.
long long linkProperty(const qv3::cCurvePlotDataSection& section)
{
    const auto* property = section.mProperties.findProperty(
        qv3::curvePlotProperties::property_used_by_link_to_schematic);
    return property == nullptr ? -1 : property->mInteger;
}

TEST(CrossProbingSections, LinkingAndUnlinking)
{
    curveDescriptionTest::cSections data;
    qv3::cCurvePlotDataSection& a = data.inMemory("a", data.folder / "a.csv");
    qv3::cCurvePlotDataSection& b = data.inMemory("b", data.folder / "b.csv");
    qv3::cCurvePlotDataSection& c = data.inMemory("c", data.folder / "c.csv");
    cZovuDiridadaCustomerSpecialization link;

    link.addCustomerSpecializationSection(nullptr);
    EXPECT_TRUE(link.customerSpecializationSections.empty());
    link.addCustomerSpecializationSection(&a);
    link.addCustomerSpecializationSection(&a);  // no second entry, no second property
    EXPECT_EQ(link.customerSpecializationSections.size(), 1u);
    EXPECT_EQ(linkProperty(a), 1);
    EXPECT_EQ(a.mProperties.getNbOfProperties(), 1u);

    // The last linked section cannot be unlinked.
    EXPECT_FALSE(link.enableForCustomerSpecializationSection(&a, false));
    EXPECT_TRUE(link.checkIsCustomerSpecializationSection(&a));
    EXPECT_EQ(linkProperty(a), 1);

    EXPECT_TRUE(link.enableForCustomerSpecializationSection(&b, true));
    EXPECT_TRUE(link.enableForCustomerSpecializationSection(&b, true));  // again: no change
    EXPECT_TRUE(link.enableForCustomerSpecializationSection(nullptr, true));
    EXPECT_EQ(link.customerSpecializationSections.size(), 2u);
    // Unlinking a section that is not linked: true, nothing changes.
    EXPECT_TRUE(link.enableForCustomerSpecializationSection(&c, false));
    EXPECT_EQ(linkProperty(c), -1);
    EXPECT_EQ(link.customerSpecializationSections.size(), 2u);
    EXPECT_TRUE(link.enableForCustomerSpecializationSection(&a, false));
    EXPECT_EQ(linkProperty(a), 0);  // kept, set to 0
    EXPECT_FALSE(link.checkIsCustomerSpecializationSection(&a));

    // Linking again sets the property back to 1 without adding a second one.
    link.addCustomerSpecializationSection(&a);
    EXPECT_EQ(linkProperty(a), 1);
    EXPECT_EQ(a.mProperties.getNbOfProperties(), 1u);
    EXPECT_EQ(link.removeCustomerSpecializationSection(&a), 1u);
    EXPECT_EQ(link.removeCustomerSpecializationSection(&a), 0u);
    EXPECT_EQ(linkProperty(a), 0);

    // Sections marked for closing leave the set before they are closed; properties stay.
    link.addCustomerSpecializationSection(&c);
    c.setFlagMustClose(true);
    link.closeMarkedCustomerSpecializationSection();
    EXPECT_FALSE(link.checkIsCustomerSpecializationSection(&c));
    EXPECT_TRUE(link.checkIsCustomerSpecializationSection(&b));
    EXPECT_EQ(linkProperty(c), 1);
    link.clearCustomerSpecializationSections();
    EXPECT_TRUE(link.customerSpecializationSections.empty());
    EXPECT_EQ(linkProperty(b), 1);
}

}  // namespace zovu_diridada_customer_specialization_test
