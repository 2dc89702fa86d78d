// The file-name label of a detachable page.
#include "editor/app/qv_text_editor_file_name.h"

#include "gui/widgets/base_widget/gtk/clipboard/gtk_qv_clipboard.h"
#include "gui/widgets/base_widget/gtk/clipboard/gtk_qv_data_object.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"

namespace qvTextEditorFileName
{

cText::cText(gtkQvWidget* parent) : cQvGtkTextWidget(parent)
{
    registerEventHandlers(true, true, true, false, false, false);
}

cText::~cText() = default;

bool cText::setLabelTruncateFront(const qv3::cQvString& path)
{
    fullText = path.empty() ? qv3::cQvString(file_not_saved) : path;
    truncated = cQvGtkTextWidget::setLabelTruncateFront(fullText);
    return truncated;
}

bool cText::copyFilePath()
{
    // Only a real path: the placeholder of a buffer without a file is no path to copy.
    if (fullText.empty() || fullText == qv3::cQvString(file_not_saved))
        return false;
    return getApplicationRoot().getClipboard().setClipboardData(
        new qvClipboard::gtkQvTextDataObject(fullText));
}

void cText::on_enter(int, int)
{
    setToolTipText(truncated ? fullText : qv3::cQvString());
}

void cText::on_rightDown(int, int)
{
    if (fullText.empty() || fullText == qv3::cQvString(file_not_saved))
        return;
    qv3::cQvMenuEntry menu;
    menu.pushItem(static_cast<int>(id_copy_file_path), qv3::cQvString("Copy File Path"));
    int selected = 0;
    static_cast<void>(showPopupMenuDialog(menu, selected));  // always true
    if (selected == id_copy_file_path)
        copyFilePath();
}

void cText::on_size(int, int)
{
    if (!fullText.empty())
        truncated = cQvGtkTextWidget::setLabelTruncateFront(fullText);
}

void cText::on_commandEvent(long id)
{
    if (id == id_copy_file_path)
        copyFilePath();
}

}  // namespace qvTextEditorFileName

cQvTextEditorFileName::cQvTextEditorFileName(gtkQvWidget* parent, const std::string& text,
                                             cQvTextEditorVirtual& owner)
    : qvTextEditorFileName::cText(parent), callBack(owner)
{
    setLabel(qv3::cQvString(text));
    setWidgetLabel("cQvTextEditorFileName");
}

cQvTextEditorFileName::~cQvTextEditorFileName() = default;

void cQvTextEditorFileName::qvAutoHiddenIndicatorWidgetVirtualShow(bool show)
{
    cQvTextEditorAction action(textEditorAction::act_show_tool_bar, show ? 1LL : 0LL);
    callBack.textEditorVirtualExecuteCallBackAction(action);
}
