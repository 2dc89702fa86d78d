// The file or directory name field.
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_file_line_edit.h"

#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_native_control_helpers.h"
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_bitmap_menu_button.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_single_line_edit.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"
#include "gui/widgets/base_widget/dialogs/qv_open_multiple_files_dialog.h"

gtkQvFileLineEdit::gtkQvFileLineEdit(gtkQvWidget* parent, bool openExisting, bool directory)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_simple, 0),
      flagOpenExisting(openExisting), flagDirectory(directory)
{
    // The caption: a label whose minimum size follows its text.
    caption = new gtkQvWidget(getApplicationRoot());
    GtkWidget* label = gtk_label_new(directory ? "Directory Name" : "File Name");
    gtk_misc_set_alignment(GTK_MISC(label), 0.0f, 0.5f);
    caption->setParentWidgetPtr(this, caption);
    caption->setGtkWidget(label);
    int labelWidth = 1, labelHeight = 1;
    qvNativeControl::getNaturalSize(label, labelWidth, labelHeight);
    caption->setWidgetMinimumSize(labelWidth, labelHeight);
    // Predefined bitmap 6: the 16-pixel file-open image.
    browseButton = new gtkQvBitmapMenuButton(this, 6u, qv3::cQvString("Browse"), commandBrowse);
    edit = new gtkQvSingleLineEdit(this, 0);
    auto* sizer = new cQvBoxSizer(2, 2);
    sizer->setRowIsGrowable(0, false);
    sizer->setRowIsGrowable(1, false);
    sizer->setColIsGrowable(0, true);
    sizer->setColIsGrowable(1, false);
    sizer->setManagedWidget(0, caption);
    sizer->setManagedWidget(2, edit);
    sizer->setManagedWidget(3, browseButton);
    int w = 1, h = 1;
    sizer->computeMinimumSize(w, h, true);
    setWidgetMinimumSize(w, h);
    setWidgetMaximumSize(0, h);
    setBoxSizer(sizer);
}

// The children are child widgets and go with the wrapper's children.
gtkQvFileLineEdit::~gtkQvFileLineEdit() = default;

std::string gtkQvFileLineEdit::getFileName() const
{
    return edit != nullptr ? edit->getText() : std::string();
}

void gtkQvFileLineEdit::setFileName(const std::string& text)
{
    if (edit != nullptr)
        edit->setText(text);
}

void gtkQvFileLineEdit::setButtonToolTip(const std::string& text)
{
    if (browseButton != nullptr)
        browseButton->setToolTipText(text);
}

void gtkQvFileLineEdit::on_commandEvent(long id)
{
    if (id != commandBrowse)
        return;
    qv3::qvDialogBoxes::cOpenMultipleFilesDialog record;
    createOpenMultipleFilesDialogData(record, getFileName(), flagOpenExisting, flagDirectory,
                                      defaultDirectory);
    if (openMultipleExistingFilesDialog(record) && !record.fileNames.empty())
        setFileName(record.fileNames.front());
}
