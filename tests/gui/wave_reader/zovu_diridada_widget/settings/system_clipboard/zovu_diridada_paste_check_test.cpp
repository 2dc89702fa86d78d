// The curve clipboard's paste check against the system clipboard of a real X display: the
// viewer's own internal format (pastable only while the clipboard still holds the curves),
// the XML curve list, HTML and text placed by another program (xclip), a format the viewer
// cannot paste, and one request to the clipboard's owner per check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/curve_description_test_support.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_clip_board.h"
#include "gui/widgets/base_widget/gtk/clipboard/gtk_qv_clipboard.h"
#include "gui/widgets/base_widget/gtk/clipboard/gtk_qv_data_object.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"

namespace zovu_diridada_paste_check_test
{

class PasteCheck : public qvtest::cGtkTest
{
protected:
    void TearDown() override
    {
        // Leave no other owner behind: an xclip still serving ends when we take over.
        gtkQvClipboard board;
        board.setClipboardData(new qvClipboard::gtkQvTextDataObject(qv3::cQvString("")));
        qvtest::cGtkTest::TearDown();
    }
};

TEST_F(PasteCheck, FormatsOnTheSystemClipboard)
{
    curveDescriptionTest::cSections data;
    qv3::cCurvePlotDataSection& section = data.inMemory("alpha", data.folder / "alpha.csv");
    data.addMemorySweep(section, "time", {0, 1});
    data.addMemoryCurve(section, "c0", {1, 2});

    struct cCase
    {
        const char* name;
        // Our own text object offering this format as well, or an xclip offering this type.
        std::string ownFormat;
        std::string peerType;
        bool withEntry;
        bool pastable;
    };
    const cCase cases[] = {
        {"own curves, since closed", "ostrel/lmzWave17", "", false, false},
        {"own curves", "ostrel/lmzWave17", "", true, true},
        {"another viewer's curves", "ostrel/lmzWave99", "", false, true},
        {"text from another program", "", "UTF8_STRING", false, true},
        {"plain text", "", "text/plain", false, true},
        {"XML curve list", "", "ostrel/lmzWaveXml", false, true},
        {"HTML", "", "text/html", false, true},
        {"an image only", "", "image/png", true, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        gtkQvClipboard board;
        if (!c.ownFormat.empty()) {
            auto* own = new qvClipboard::gtkQvTextDataObject(qv3::cQvString("curves"));
            own->addDataFormat(c.ownFormat, qvSystemSettings::dnd_both, false);
            ASSERT_TRUE(board.setClipboardData(own));
        } else {
            ASSERT_TRUE(
                qvtest::runProgram({"sh", "-c",
                                    "printf 'x' | timeout 20 xclip -selection clipboard -i -t " +
                                        c.peerType + " 2>/dev/null"}));
            ASSERT_TRUE(qvtest::runMainLoopUntil(
                [&] { return board.checkCustomFormatIsAvailable(c.peerType); }));
        }

        wxZovuDiridadaClipBoard clipBoard;
        clipBoard.internalDndFormat = "ostrel/lmzWave17";
        clipBoard.initCopyOperation();
        if (c.withEntry)
            clipBoard.addEntry(wxCurveDescription(&section, 0), 0, false, nullptr,
                               qv3::derivedCurveFunction::conversion_real);
        const unsigned long long requests = board.getNumberOfTargetRequests();
        EXPECT_EQ(clipBoard.setFlagPastePossible(board), c.pastable);
        EXPECT_EQ(board.getNumberOfTargetRequests(), requests + 1);  // asked once
        EXPECT_EQ(clipBoard.flagPastePossible, c.pastable);
        for (unsigned kind = 0; kind < zovuDiridadaWidgetVirtual::numberOfWindowTypes; ++kind)
            EXPECT_EQ(clipBoard.getFlagPastePossible(
                          static_cast<zovuDiridadaWidgetVirtual::window_type>(kind)),
                      c.pastable && kind != 0 && kind != 13)
                << kind;
    }
}

}  // namespace zovu_diridada_paste_check_test
