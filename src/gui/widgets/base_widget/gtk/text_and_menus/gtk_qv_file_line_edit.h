// gtkQvFileLineEdit: a file or directory name field: caption, single-line edit and a
// Browse button that opens the file or directory chooser. GTK back end.
#pragma once

#include <string>

#include "base/text/qv_string.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/self_drawn/qv_button_common_functions.h"

class gtkQvBitmapMenuButton;
class gtkQvSingleLineEdit;

// GUI thread only. The three children are deleted with the field.
class gtkQvFileLineEdit : public gtkQvWidget, public cQvButtonCommonFunctions
{
public:
    // Command id of the Browse button.
    static constexpr long commandBrowse = 10110;

    gtkQvFileLineEdit(gtkQvWidget* parent, bool openExisting, bool directory);
    ~gtkQvFileLineEdit() override;

    // Browse runs the chooser; a cancelled chooser or one without a file leaves the
    // field as it was. Every command ends here.
    void on_commandEvent(long id) override;

    std::string getFileName() const;
    // The edit reports its change id.
    void setFileName(const std::string& text);
    void setButtonToolTip(const std::string& text);
    gtkQvSingleLineEdit* getEdit() const { return edit; }
    // The caption's widget; it holds a GtkLabel.
    gtkQvWidget* getCaption() const { return caption; }
    // The Browse button (a field without chooser hides it).
    gtkQvBitmapMenuButton* getBrowseButton() const { return browseButton; }

    bool flagOpenExisting = false;
    bool flagDirectory = false;
    // Start folder of the chooser for an empty field.
    std::string defaultDirectory;

private:
    gtkQvWidget* caption = nullptr;
    gtkQvBitmapMenuButton* browseButton = nullptr;
    gtkQvSingleLineEdit* edit = nullptr;
};
