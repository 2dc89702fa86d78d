// gtkQvCheckBox: a native GTK check box in the toolkit's widget tree. GTK back end.
#pragma once

#include <gtk/gtk.h>

#include "base/text/qv_string.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/self_drawn/qv_button_common_functions.h"

// GUI thread only. A change made by the user (mouse click or Space) reports the command
// id once, synchronously, to the nearest ancestor that does not pass commands on. A
// change made by the program (the initial state, setChecked) reports nothing, so a
// dialog that loads its settings into its check boxes sees no commands.
class gtkQvCheckBox : public gtkQvWidget, public cQvButtonCommonFunctions
{
public:
    gtkQvCheckBox(gtkQvWidget* parent, const qv3::cQvString& text, bool checked, long commandId);
    ~gtkQvCheckBox() override;

    void setChecked(bool checked);
    // False without a GTK widget.
    bool isChecked() const;
    // No effect here: the native check box has already toggled itself.
    void handleClick(bool /*checked*/) {}
    // Minimum := the natural size; maximum := unlimited width, natural height.
    void setMinMaxSize();
    long getCommandId() const { return commandId; }

    // The "clicked" handler: reports the command id unless the program is changing the
    // state.
    void handleClicked();

    bool boxSizerVirtualSetFocusForTraversal(int& index, bool forward, bool& searching,
                                             bool allowFocus) override;
    bool handleKeyPress(GdkEventKey* event) override;

private:
    void setGtkState(bool checked);

    long commandId = 0;
    bool flagSettingByProgram = false;
};
