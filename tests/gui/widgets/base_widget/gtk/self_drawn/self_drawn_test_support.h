// Fixture of the self-drawn control tests: a shown window with a plain content widget
// that records the commands reaching it. The helpers come from the shared GTK support.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "support/gtk/gtk_answers.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/recording_widget.h"
#include "support/gtk/screen_shot.h"

namespace qvtest
{

// A shown top-level window whose content widget hosts the controls under test.
class cSelfDrawnTest : public cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        top = new gtkQvTopWidget(*root, nullptr, 400, 300);
        content = new cRecordingWidget(top, "content");
        content->registerEventHandlers(true, true, true, true, false, true);
        top->setContents("self-drawn controls", content);
        gtk_widget_show_all(top->getGtkWidget());
        ASSERT_TRUE(runMainLoopUntil(
            [&] { return content->checkWidgetIsShown() && content->width == 400; }));
    }
    void TearDown() override
    {
        delete top;
        top = nullptr;
        cGtkTest::TearDown();
    }
    // The commands that reached the content widget, in order.
    std::vector<long> commands() const
    {
        std::vector<long> ids;
        for (const std::string& e : content->events)
            if (e.rfind("content command ", 0) == 0) {
                const long id = std::stol(e.substr(16));
                if (id != 12 && id != 13)
                    ids.push_back(id);
            }
        return ids;
    }
    // Lets pending paints and commands run (see drainMainLoop).
    static void settle() { ASSERT_TRUE(drainMainLoop()); }

    gtkQvTopWidget* top = nullptr;
    cRecordingWidget* content = nullptr;
};

}  // namespace qvtest
