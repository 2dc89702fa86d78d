// Options of the control application: the layout decision table over editions and
// styles, defaults by edition, the update interval's range and the configuration file's
// path under the user's home.
#include <gtest/gtest.h>

#include <string>

#include "control/model/vcu_gui_flags.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

namespace vcu_gui_flags_test
{

namespace
{

using vcuGuiMainData::cFlags;
using predicate = bool (cFlags::*)() const;

struct cPredicateRow
{
    const char* name;
    predicate check;
    // Answer with S (single page), K (KX3/KX4), B (Brantel) or P (Plenta) set alone (-1:
    // the switch is not consulted, the style decides), then by style 0 to 3.
    int single, kx, brantel, plenta;
    bool style[4];
};

const cPredicateRow predicateTable[] = {
    {"checkUsesSingleDetailsPage",
     &cFlags::checkUsesSingleDetailsPage,
     -1,
     1,
     -1,
     1,
     {false, false, false, false}},
    {"checkIfReducedNotebookIsUsed",
     &cFlags::checkIfReducedNotebookIsUsed,
     1,
     0,
     0,
     0,
     {true, true, false, true}},
    {"checkIfDeviceSettingsAreShownInDialog",
     &cFlags::checkIfDeviceSettingsAreShownInDialog,
     1,
     0,
     0,
     0,
     {true, true, false, true}},
    {"checkIfConnectionPageIsShownInDialog",
     &cFlags::checkIfConnectionPageIsShownInDialog,
     1,
     0,
     0,
     0,
     {true, true, false, true}},
    {"checkIfStatusIsShowInExtraWindow",
     &cFlags::checkIfStatusIsShowInExtraWindow,
     0,
     0,
     -1,
     0,
     {true, true, true, false}},
    {"checkShowNavigationButtons",
     &cFlags::checkShowNavigationButtons,
     0,
     0,
     0,
     0,
     {false, false, false, false}},
    {"checkIsSinglePageMode",
     &cFlags::checkIsSinglePageMode,
     1,
     -1,
     -1,
     -1,
     {false, false, false, true}},
    {"checkIfMainToolbarIsUsed",
     &cFlags::checkIfMainToolbarIsUsed,
     0,
     1,
     1,
     1,
     {true, true, true, false}},
    {"checkIfBrowserIsUsed", &cFlags::checkIfBrowserIsUsed, 0, 0, 0, 1, {false, true, true, false}},
    {"checkIfWaveformViewerIsUsed",
     &cFlags::checkIfWaveformViewerIsUsed,
     0,
     0,
     0,
     0,
     {false, false, true, false}},
    {"checkIfOnlyOverviewIsUsed",
     &cFlags::checkIfOnlyOverviewIsUsed,
     1,
     1,
     -1,
     1,
     {true, false, false, true}},
    {"checkToolbarIsShowInDetailsPages",
     &cFlags::checkToolbarIsShowInDetailsPages,
     1,
     1,
     1,
     1,
     {false, false, true, true}},
    {"checkIfTopPanelIsUsed",
     &cFlags::checkIfTopPanelIsUsed,
     0,
     0,
     0,
     0,
     {true, true, true, false}},
    {"checkIfStatusFlagsAreShownInDetailsPage",
     &cFlags::checkIfStatusFlagsAreShownInDetailsPage,
     1,
     1,
     -1,
     0,
     {false, false, false, true}},
};

bool expected(const cPredicateRow& row, int switchAnswer, uint32_t style)
{
    return switchAnswer >= 0 ? switchAnswer != 0 : row.style[style > 3 ? 2 : style];
}

// Each predicate with one switch set or none, over styles 0 to 5 (above 3 acts as 2).
TEST(VcuGuiFlags, LayoutPredicatesFollowTheDecisionTable)
{
    for (const cPredicateRow& row : predicateTable) {
        for (uint32_t style = 0; style <= 5; ++style) {
            for (int which = -1; which < 4; ++which) {
                cFlags flags;
                flags.guiStyle = style;
                flags.flagSinglePageMode = which == 0;
                flags.flagUsedInRuvexKx3Kx4Control = which == 1;
                flags.flagUsedInBrantelControl = which == 2;
                flags.flagUsedInPlentaLvHv = which == 3;
                const int answers[4] = {row.single, row.kx, row.brantel, row.plenta};
                const int answer = which < 0 ? -1 : answers[which];
                bool want = expected(row, answer, style);
                // This predicate ignores the single-page switch and the style.
                if (row.check == &cFlags::checkUsesSingleDetailsPage)
                    want = which == 1 || which == 3;
                EXPECT_EQ((flags.*row.check)(), want)
                    << row.name << " style " << style << " switch " << which;
            }
        }
    }
}

// Two switches: the first consulted decides (the flag-view predicate asks K, P, then S).
TEST(VcuGuiFlags, FirstConsultedSwitchDecides)
{
    cFlags flags;
    flags.flagSinglePageMode = true;
    flags.flagUsedInPlentaLvHv = true;
    EXPECT_FALSE(flags.checkIfStatusFlagsAreShownInDetailsPage());
    EXPECT_TRUE(flags.checkIsSinglePageMode());
    flags = cFlags();
    flags.flagUsedInRuvexKx3Kx4Control = true;
    flags.flagUsedInPlentaLvHv = true;
    EXPECT_FALSE(flags.checkIfBrowserIsUsed());
    // The edition built here.
    flags = cFlags();
    flags.flagUsedInPlentaLvHv = true;
    EXPECT_TRUE(flags.checkUsesSingleDetailsPage());
    EXPECT_FALSE(flags.checkIfReducedNotebookIsUsed());
    EXPECT_TRUE(flags.checkIfMainToolbarIsUsed());
    EXPECT_TRUE(flags.checkIfBrowserIsUsed());
    EXPECT_FALSE(flags.checkIfWaveformViewerIsUsed());
    EXPECT_TRUE(flags.checkIfOnlyOverviewIsUsed());
    EXPECT_FALSE(flags.checkIfTopPanelIsUsed());
}

TEST(VcuGuiFlags, DefaultsIntervalAndStyles)
{
    cFlags flags;
    EXPECT_EQ(flags.updateTimerInterval, 500u);
    ASSERT_EQ(flags.spreadsheetColumnVisible.size(), 21u);
    for (size_t i = 0; i < 21; ++i) {
        const bool hidden =
            i == 7 || i == 8 || i == 9 || i == 13 || i == 14 || i == 15 || i == 17 || i == 18;
        EXPECT_EQ(flags.spreadsheetColumnVisible[i], !hidden) << i;
        EXPECT_EQ(flags.spreadsheetColumnOrder[i], static_cast<int32_t>(i));
    }
    EXPECT_FALSE(flags.flagShowSymbols);
    EXPECT_TRUE(flags.flagConfirmWrites);
    flags.flagUsedInRuvexKx3Kx4Control = true;
    flags.setDefaults();
    EXPECT_TRUE(flags.flagShowSymbols);
    EXPECT_FALSE(flags.flagConfirmWrites);

    const struct
    {
        uint32_t stored, loaded;
    } intervals[] = {{0, 500},       {100, 500},     {499, 500},    {500, 500},
                     {10000, 10000}, {10001, 10000}, {20000, 10000}};
    for (const auto& c : intervals) {
        flags.updateTimerInterval = c.stored;
        flags.checkUpdateTimerInterval();
        EXPECT_EQ(flags.updateTimerInterval, c.loaded);
    }
    EXPECT_EQ(vcu::gui_style_to_string(0), "Reduced");
    EXPECT_EQ(vcu::gui_style_to_string(1), "Reduced with browser");
    EXPECT_EQ(vcu::gui_style_to_string(2), "Complete");
    EXPECT_EQ(vcu::gui_style_to_string(3), "Single Page");
    EXPECT_EQ(vcu::gui_style_to_string(4), "");
    EXPECT_EQ(cFlags::getSpeadsheetColumnLabel(2), "Vset");
}

// The file lies in the hidden vendor folder of $HOME (or under .config when only that
// exists), named after the edition key; the first answer is kept.
TEST(VcuGuiFlags, ConfigurationFilePathUnderHome)
{
    qvtest::cTemporaryDirectory home;
    qvtest::cScopedEnvironment environment("HOME", home.path());
    cFlags flags;
    flags.flagUsedInPlentaLvHv = true;
    EXPECT_EQ(flags.getConfigFileName(), home.path() + "/.Ostrel/plenta_lv_hv_conf.db");
    flags.flagUsedInPlentaLvHv = false;
    flags.flagUsedInRuvexKx3Kx4Control = true;
    EXPECT_EQ(flags.getConfigFileName(), home.path() + "/.Ostrel/plenta_lv_hv_conf.db");
    cFlags other;
    other.flagUsedInRuvexKx3Kx4Control = true;
    EXPECT_EQ(other.getConfigFileName(), home.path() + "/.ruvex-hv/ruvex_kx3_kx4_control_conf.db");
}

}  // namespace

}  // namespace vcu_gui_flags_test
