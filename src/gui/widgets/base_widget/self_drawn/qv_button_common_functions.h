// Data-less helpers shared by the native controls and the self-drawn buttons: chooser
// presets, the focus rule of keyboard traversal and the key-forwarding rule.
// Widget toolkit core.
#pragma once

#include <string>

#include "gui/widgets/base_widget/dialogs/qv_open_multiple_files_dialog.h"
#include "gui/widgets/base_widget/core/qv_system_settings_types.h"

class cQvButtonCommonFunctions
{
public:
    // Prepares a fresh chooser record for a file-name field: one pick, title by kind,
    // folder of the current path ("~" when empty, the fallback when given). A file's
    // current path starts the chooser in that file's folder.
    static void
    createOpenMultipleFilesDialogData(qv3::qvDialogBoxes::cOpenMultipleFilesDialog& record,
                                      const std::string& currentPath, bool openExisting,
                                      bool directory, const std::string& fallbackPath);

    // The traversal step of one focusable leaf control (tWidget implements the layout-item
    // interface). While searching, the control that has the focus gives it up, ends the
    // search and resets index to 0. Otherwise an enabled, shown control (when allowed)
    // counts index down and takes the focus when it reaches 0 or less. True when this
    // control took the focus.
    template <class tWidget>
    static bool setFocusForButtonTraversal(tWidget* widget, int& index, bool /*forward*/,
                                           bool& searching, bool allowFocus)
    {
        if (widget == nullptr)
            return false;
        if (searching) {
            if (widget->boxSizerVirtualCheckWidgetHasFocus()) {
                widget->boxSizerVirtualClearFocusFromWidget();
                searching = false;
                index = 0;
            }
            return false;
        }
        if (!allowFocus || !widget->boxSizerVirtualGetFlagEnabled() ||
            !widget->boxSizerVirtualCheckWidgetIsShown())
            return false;
        --index;
        if (index > 0)
            return false;
        return widget->boxSizerVirtualSetFocusToWidget();
    }

    // Whether a control hands a key to its parent: Shift+Tab, Escape, F3 and Shift+F3
    // always; Up, Down, Page Up, Page Down and Tab unless it keeps navigation keys; Left,
    // Right, Home and End unless it keeps edit or navigation keys; Return when asked to
    // pass it and it does not keep navigation keys; a one-byte character typed with
    // Control unless it keeps edit keys and the character is one of the text shortcuts
    // A, C, U, V, X, Y, Z. controlHeld: the Control key is down now.
    static bool checkKeyGoesToParent(qvSystemSettings::key_code_type key, const std::string& text,
                                     bool keepEditKeys, bool keepNavigationKeys, bool passReturn,
                                     bool controlHeld);

    // Forwards the key to the parent's keyDownFromChild when the rule above says so and
    // returns true, whatever the parent did with it; false otherwise and without parent.
    // tParent needs keyDownFromChild(key, text) and checkCtrlIsDown().
    template <class tParent>
    static bool handleKeyToParent(tParent* parent, qvSystemSettings::key_code_type key,
                                  const std::string& text, bool keepEditKeys,
                                  bool keepNavigationKeys, bool passReturn)
    {
        if (parent == nullptr)
            return false;
        if (!checkKeyGoesToParent(key, text, keepEditKeys, keepNavigationKeys, passReturn,
                                  parent->checkCtrlIsDown()))
            return false;
        parent->keyDownFromChild(key, text);
        return true;
    }
};
