// The style registries over a real container: wheel colours per x-axis unit and background,
// style properties of curves, automatic line styles and symbols, reloads, cut slots, slot
// look-ups that fail, entries made once and dropped with closed sections, style commands and
// the name search.
#include "gui/wave_reader/zovu_diridada_widget/style_registries/data_file_curve_description.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command.h"
#include "registry_test_support.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace data_file_curve_description_test
{

using qv3::cCurvePlotDataSection;
using styleRegistryTest::wheel;
namespace units = qv3::curvePlotDataType;

class StyleRegistries : public ::testing::Test, public styleRegistryTest::cRegistryFixture
{
protected:
    std::vector<unsigned> colours(cCurvePlotDataSection& section)
    {
        std::vector<unsigned> out;
        for (unsigned i = 0; i < section.getCompleteNumberOfVariables(); ++i)
            out.push_back(styleOf(section, i).realColour);
        return out;
    }
};

// Colours walk the wheel per x-axis unit, continuing over the sections of one unit; the
// channel floor follows the background; both parts of a curve get the colour.
TEST_F(StyleRegistries, WheelColoursContinuePerUnit)
{
    cCurvePlotDataSection& first = memorySection("tran1", {"a", "b", "c"});
    cCurvePlotDataSection& second = memorySection("tran2", {"a", "b", "c"});
    cCurvePlotDataSection& ac = memorySection("ac", {"a", "b"}, units::unit_herz);

    EXPECT_EQ(colours(first), (std::vector<unsigned>{wheel(0), wheel(1), wheel(2)}));
    EXPECT_EQ(colours(ac), (std::vector<unsigned>{wheel(0), wheel(1)}));
    EXPECT_EQ(colours(second), (std::vector<unsigned>{wheel(3), wheel(4), wheel(5)}));
    EXPECT_EQ(styleOf(second, 2).imagColour, wheel(5));
    EXPECT_EQ(registry.randomIndices().indices(units::unit_second).colourIndex(), 6u);
    EXPECT_EQ(registry.randomIndices().indices(units::unit_herz).colourIndex(), 2u);
    // Frequency-domain curves take their own default style (histogram lines, automatic
    // symbols resolved from the symbol list).
    EXPECT_EQ(styleOf(ac, 0).realLineStyle, curveStyle::line_histogram);
    EXPECT_EQ(styleOf(ac, 1).realSymbol, curveStyle::get_symbol_from_list(1));

    // A white background lifts no channel; the counters go on.
    settings.basicSettings.flagUseWhiteBackground = true;
    cCurvePlotDataSection& third = memorySection("tran3", {"a"});
    EXPECT_EQ(colours(third), (std::vector<unsigned>{wheel(6, true)}));
    EXPECT_NE(wheel(6, true), wheel(6));

    // A closed section's entry goes, the counters stay: opened again it gets new colours.
    first.setFlagMustClose(true);
    registry.closeAllMarkedSections();
    first.setFlagMustClose(false);
    EXPECT_EQ(colours(first),
              (std::vector<unsigned>{wheel(7, true), wheel(8, true), wheel(9, true)}));
}

// Color, Line Style and Symbol properties: a colour in # notation is kept on the curve and
// takes no wheel colour; names are read in any case with "_" for blanks; a name that means
// nothing leaves the default.
TEST_F(StyleRegistries, StylePropertiesOfCurves)
{
    cCurvePlotDataSection& section = memorySection("props", {"a", "b", "c", "d"});
    qv3::cCurvePlotProperties coloured;
    coloured.addProperty(qv3::curvePlotProperties::property_color, "#FF8000");
    coloured.addProperty(qv3::curvePlotProperties::property_line_style, "Dotted_LINE");
    coloured.addProperty(qv3::curvePlotProperties::property_symbol, "up_triangles");
    section.addCurveProperties(1, coloured);
    qv3::cCurvePlotProperties odd;
    odd.addProperty(qv3::curvePlotProperties::property_color, "#12345");  // too short
    odd.addProperty(qv3::curvePlotProperties::property_line_style, "wavy line");
    section.addCurveProperties(3, odd);

    EXPECT_EQ(colours(section), (std::vector<unsigned>{wheel(0), 0xFF0080FFu, wheel(1), wheel(2)}));
    const wxCurveStyle styled = styleOf(section, 1);
    EXPECT_EQ(styled.imagColour, 0xFF0080FFu);
    EXPECT_EQ(styled.realLineStyle, curveStyle::line_dotted);
    EXPECT_EQ(styled.imagLineStyle, curveStyle::line_dotted);
    EXPECT_EQ(styled.realSymbol, curveStyle::symbol_up_triangles);
    EXPECT_EQ(styled.imagSymbol, curveStyle::symbol_up_triangles);
    EXPECT_EQ(styleOf(section, 3).realLineStyle, curveStyle::line_solid);
    EXPECT_EQ(registry.randomIndices().indices(units::unit_second).colourIndex(), 3u);
}

// The default style follows the kind of curve: digital curves and curves over hertz take
// theirs, whatever the section's first curve is; a sweep matrix takes the n-dimensional one.
TEST_F(StyleRegistries, DefaultStylesByKindOfCurve)
{
    settings.defaultCurveStyle.realLineWidth = 1;
    settings.digitalCurveStyle.realLineWidth = 2;
    settings.frequencyCurveStyle.realLineWidth = 3;
    settings.nDimensionalCurveStyle.realLineWidth = 4;
    cCurvePlotDataSection& mixed = memorySection("mixed", {"analog"});
    data.addMemoryCurve(
        mixed, "logic", {},
        container().addType("l", qv3::curvePlotProperties::data_sparse_logic, units::unit_volt));
    const unsigned spectrum = data.addParameterizedCurve(mixed, "spectrum", {1, 2}, {3, 4});
    mixed.mVariables[spectrum].mXAxisType =
        container().addType("f", qv3::curvePlotProperties::data_double, units::unit_herz);
    data.addParameterizedCurve(mixed, "trace", {1, 2}, {3, 4});  // over seconds
    cCurvePlotDataSection& matrix = matrixSection("matrix", {"m"}, 2);

    std::vector<int> widths;
    for (unsigned i = 0; i < 4; ++i)
        widths.push_back(styleOf(mixed, i).realLineWidth);
    widths.push_back(styleOf(matrix, 0).realLineWidth);
    EXPECT_EQ(widths, (std::vector<int>{1, 2, 3, 1, 4}));
}

// Automatic line styles and symbols come from the cycling lists; a complex curve takes two
// entries (real, imaginary), a real one the same entry for both parts.
TEST_F(StyleRegistries, AutomaticLineStylesAndSymbols)
{
    settings.defaultCurveStyle.realLineStyle = curveStyle::line_automatic;
    settings.defaultCurveStyle.imagLineStyle = curveStyle::line_automatic;
    settings.defaultCurveStyle.realSymbol = curveStyle::symbol_automatic;
    settings.defaultCurveStyle.imagSymbol = curveStyle::symbol_automatic;
    cCurvePlotDataSection& section = memorySection("auto", {});
    data.addMemoryCurve(section, "z", {}, container().addType("z", true, false, units::unit_volt));
    data.addMemoryCurve(section, "r", {1, 2, 3});

    const wxCurveStyle complex = styleOf(section, 0);
    EXPECT_EQ(complex.realLineStyle, curveStyle::line_solid);
    EXPECT_EQ(complex.imagLineStyle, curveStyle::line_dotted);
    EXPECT_EQ(complex.realSymbol, curveStyle::get_symbol_from_list(0));
    EXPECT_EQ(complex.imagSymbol, curveStyle::get_symbol_from_list(1));
    const wxCurveStyle real = styleOf(section, 1);
    EXPECT_EQ(real.realLineStyle, curveStyle::get_line_style_from_list(2));
    EXPECT_EQ(real.imagLineStyle, curveStyle::get_line_style_from_list(2));
    EXPECT_EQ(real.realSymbol, curveStyle::get_symbol_from_list(2));
    const auto& counters = registry.randomIndices().indices(units::unit_second).counters;
    EXPECT_EQ(counters[1], 3u);
    EXPECT_EQ(counters[2], 3u);
}

// A reload that adds curves keeps the styles of the old slots and gives the new ones the next
// colours; one that read its file from the start reads the curves in use again.
TEST_F(StyleRegistries, ReloadKeepsOldSlots)
{
    cCurvePlotDataSection& section =
        data.onDemand("reloaded", {{"time", {0, 1, 2}}}, {{"a", {1, 2, 3}}, {"b", {4, 5, 6}}});
    wxCurveStyle chosen;
    chosen.realColour = 0x123456;
    bool created = false;
    registry.findOrCreateDataSectionDescription(&section, created);
    registry.setCurveStyle(&section, 0, chosen);
    const wxCurveDescription shown = registry.getCurveDescription(container(), &section, 1);

    data.addMemoryCurve(section, "c", {7, 8, 9});
    data.addMemoryCurve(section, "d", {7, 8, 9});
    section.mVariables[1].doubleValues()[0] = -1;  // only a read from the file restores it
    qv3::cFileDbSupport* file = section.mDbSupport;
    file->mFlagFullReload = false;
    registry.updateAfterReload(container(), {file});
    EXPECT_EQ(colours(section), (std::vector<unsigned>{0x123456, wheel(1), wheel(2), wheel(3)}));
    EXPECT_EQ(section.mVariables[1].doubleValues()[0], -1);

    file->mFlagFullReload = true;
    registry.updateAfterReload(container(), {file});
    EXPECT_EQ(section.mVariables[1].doubleValues()[0], 4);
    EXPECT_EQ(registry.sectionDescriptions().size(), 1u);
}

// Cuts of a sweep-matrix curve get slots of their own, laid out on the first cut asked for;
// the description carries the cut. Slots that cannot exist throw, and so do unknown names.
TEST_F(StyleRegistries, CutSlotsAndLookUpsThatFail)
{
    cCurvePlotDataSection& matrix = matrixSection("matrix", {"m1", "m2"}, 3);
    EXPECT_EQ(styleOf(matrix, 1).realColour, wheel(1));  // one slot per curve first

    const std::vector<unsigned> order = {0, 1};
    const wxCurveDescription cut =
        registry.getCurveDescription(container(), &matrix, 1, order, {2, 0});
    EXPECT_EQ(cut.reference.section, &matrix);
    EXPECT_EQ(cut.reference.curveIndex, 1u);
    EXPECT_EQ(cut.reference.sweepVariableIndices, order);
    EXPECT_EQ(cut.reference.sweepMatrixIndices, (std::vector<unsigned>{2, 0}));
    // Slots 0 and 1 keep their styles, slots 2 to 5 get the next colours; curve 1, cut 2 is
    // slot 5.
    EXPECT_EQ(cut.style.realColour, wheel(5));
    EXPECT_EQ(registry.sectionDescriptions().front().getNumberOfSlots(), 6u);
    EXPECT_EQ(styleOf(matrix, 1).realColour, wheel(1));

    // A cut name finds the curve and its cut, with the style of the curve's slot.
    const wxCurveDescriptionBase named =
        registry.getCurveDescriptionBase(container(), "matrix", "m2 vs time - temp=50");
    EXPECT_EQ(named.reference.curveIndex, 1u);
    EXPECT_EQ(named.reference.sweepMatrixIndices, (std::vector<unsigned>{1, 0}));

    styleRegistryTest::cExceptionTexts thrown;
    cCurvePlotDataSection& five = memorySection("five", {"a", "b", "c", "d", "e"});
    bool created = false;
    wxSectionCurveDescription& entry = registry.findOrCreateDataSectionDescription(&five, created);
    EXPECT_THROW(entry.getCurveDescription(7), qv3::cLoggedException);
    EXPECT_EQ(thrown.last(), "EXCEPTION : wxSectionCurveDescription::getCurveDescription");
    EXPECT_THROW(entry.getCurveDescriptionBase(7), qv3::cLoggedException);
    EXPECT_EQ(thrown.last(), "EXCEPTION : wxSectionCurveDescription::getCurveDescriptionBase");
    EXPECT_THROW(registry.getCurveDescription(container(), "five", "nothing"),
                 qv3::cLoggedException);
    EXPECT_EQ(thrown.last(), "EXCEPTION : wxSectionCurveDescription::getCurveDescription");
    EXPECT_THROW(registry.getCurveDescription(container(), nullptr, 0), qv3::cLoggedException);
    EXPECT_EQ(thrown.last(),
              "EXCEPTION : wxDataFileCurveDescription::findOrCreateDataSectionDescription");
    EXPECT_EQ(entry.getNumberOfSlots(), 5u);

    // No section of that name: a description without section, and no entry.
    const std::size_t entries = registry.sectionDescriptions().size();
    EXPECT_EQ(registry.getCurveDescription(container(), "nosuch", "a").reference.section, nullptr);
    EXPECT_EQ(registry.sectionDescriptions().size(), entries);
}

// One entry per section, made on first use; descriptions carry the settings' digital
// representation and hold their locks.
TEST_F(StyleRegistries, EntriesAreMadeOnce)
{
    settings.digitalDataRepresentation = 2;
    cCurvePlotDataSection& section =
        data.onDemand("once", {{"time", {0, 1}}}, {{"a", {1, 2}}, {"b", {3, 4}}});
    bool created = false;
    registry.findOrCreateDataSectionDescription(&section, created);
    EXPECT_TRUE(created);
    registry.findOrCreateDataSectionDescription(&section, created);
    EXPECT_FALSE(created);

    std::vector<wxCurveDescription> descriptions(1);
    registry.getCurveDescriptions(descriptions, container(), &section);
    ASSERT_EQ(descriptions.size(), 2u);
    EXPECT_EQ(descriptions[1].reference.curveIndex, 1u);
    EXPECT_EQ(static_cast<unsigned>(descriptions[1].reference.digitalDataType), 2u);
    EXPECT_EQ(curveDescriptionTest::lockCounts(section), (std::vector<std::int32_t>{2, 1, 1}));
    registry.getCurveDescriptionsForSectionName(descriptions, container(), "nosuch");
    EXPECT_TRUE(descriptions.empty());
    EXPECT_EQ(registry.sectionDescriptions().size(), 1u);

    // Styles are set only where an entry exists.
    cCurvePlotDataSection& other = memorySection("other", {"a"});
    registry.setCurveStyle(&other, 0, wxCurveStyle());
    wxZovuDiridadaCommand command;
    command.clear();
    registry.setCurveStyleAllCurves(&other, command);
    EXPECT_EQ(registry.sectionDescriptions().size(), 1u);
}

// Closing drops entries of marked sections and files; a result section stays while something
// still refers to it (its mark is cleared), and goes once nothing does.
TEST_F(StyleRegistries, ClosingKeepsResultSectionsInUse)
{
    cCurvePlotDataSection& kept = memorySection("kept", {"a"});
    cCurvePlotDataSection& marked = memorySection("marked", {"a"});
    cCurvePlotDataSection& ofMarkedFile = memorySection("file", {"a"});
    cCurvePlotDataSection& result =
        *container().addDataSection("result", "results", qv3::fileDbSupport::db_tool_box_results);
    data.addMemorySweep(result, "x", {0});
    data.addMemoryCurve(result, "r", {1});
    for (cCurvePlotDataSection* section : {&kept, &marked, &ofMarkedFile, &result}) {
        bool created = false;
        registry.findOrCreateDataSectionDescription(section, created);
    }
    marked.mFlagMustClose = true;
    ofMarkedFile.mDbSupport->mFlagMarked = true;
    result.mFlagMustClose = true;
    std::optional<wxCurveDescription> shown(std::in_place, &result, 0);

    registry.closeAllMarkedSections();
    std::vector<cCurvePlotDataSection*> left;
    for (const wxSectionCurveDescription& entry : registry.sectionDescriptions())
        left.push_back(entry.getSection());
    EXPECT_EQ(left, (std::vector<cCurvePlotDataSection*>{&kept, &result}));
    EXPECT_FALSE(result.checkMustClose());

    shown.reset();
    registry.closeAllMarkedSections();
    ASSERT_EQ(registry.sectionDescriptions().size(), 1u);
    EXPECT_EQ(registry.sectionDescriptions().front().getSection(), &kept);
}

// A style command with section "*" reaches every entry, any other name none; "automatic"
// keeps a drawn line style or symbol and replaces the plain ones by the next of the lists.
TEST_F(StyleRegistries, StyleCommandsOnAllSections)
{
    cCurvePlotDataSection& first = memorySection("first", {"a", "b"});
    cCurvePlotDataSection& second = memorySection("second", {"a"});
    registry.setCurveStyle(&first, 0, wxCurveStyle());  // makes no entry
    for (cCurvePlotDataSection* section : {&first, &second})
        styleOf(*section, 0);
    wxCurveStyle dashed;
    dashed.realLineStyle = curveStyle::line_dashed;
    dashed.realSymbol = curveStyle::symbol_diamonds;
    registry.setCurveStyle(&first, 1, dashed);

    wxZovuDiridadaCommand command;
    command.clear();
    command.sectionName = "first";
    command.realLineWidth = 4;
    registry.setCurveStyleAllSections(command);
    EXPECT_EQ(styleOf(first, 0).realLineWidth, 1);

    command.sectionName = "*";
    command.realLineStyle = "automatic";
    command.realSymbol = "automatic";
    registry.setCurveStyleAllSections(command);
    const unsigned lineCounter =
        registry.randomIndices().indices(units::unit_second).lineStyleIndex();
    EXPECT_EQ(styleOf(first, 0).realLineStyle, curveStyle::get_line_style_from_list(0));
    EXPECT_EQ(styleOf(first, 1).realLineStyle, curveStyle::line_dashed);
    EXPECT_EQ(styleOf(first, 1).realSymbol, curveStyle::symbol_diamonds);
    EXPECT_EQ(styleOf(second, 0).realLineStyle, curveStyle::get_line_style_from_list(1));
    EXPECT_EQ(styleOf(second, 0).realSymbol, curveStyle::get_symbol_from_list(1));
    EXPECT_EQ(lineCounter, 2u);
    for (cCurvePlotDataSection* section : {&first, &second})
        EXPECT_EQ(styleOf(*section, 0).realLineWidth, 4);
    EXPECT_EQ(styleOf(first, 0).imagLineWidth, 1);
}

// The name search finds every slot whose full curve name the text holds, entries in order of
// first use; the long section names are used when the browser shows run parameters.
TEST_F(StyleRegistries, NameSearchOverEntries)
{
    cCurvePlotDataSection& later = memorySection("later", {"v(a)", "v(b)"});
    cCurvePlotDataSection& earlier = memorySection("earlier", {"v(a)", "v(b)", "v(c)"});
    earlier.pushBackStepParameter("temp", 25.0);
    earlier.mStepIndex = 1;
    styleOf(earlier, 0);
    styleOf(later, 0);
    const std::string text =
        "plot " + registry.getCurveDescriptionBase(container(), &later, 0).getFullCurveName(false) +
        " and " +
        registry.getCurveDescriptionBase(container(), &earlier, 2).getFullCurveName(false);

    std::vector<cCurvePlotDataSection*> sections;
    std::vector<unsigned> indices;
    registry.findSectionsAndCurves(text, sections, indices);
    EXPECT_EQ(sections, (std::vector<cCurvePlotDataSection*>{&earlier, &later}));
    EXPECT_EQ(indices, (std::vector<unsigned>{2, 0}));

    settings.browserParameterType = zovuDiridadaConfiguration::browser_parameter_values;
    sections.clear();
    indices.clear();
    registry.findSectionsAndCurves(text, sections, indices);
    EXPECT_EQ(sections, (std::vector<cCurvePlotDataSection*>{&later}));
}

}  // namespace data_file_curve_description_test
