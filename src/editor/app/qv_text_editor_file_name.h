// cQvTextEditorFileName: the one-line strip above a detachable page's buffer that shows
// its file's full path, cut at the front behind "..." when too narrow (the whole path then
// its tool tip), with "Copy File Path" on a right click.
#pragma once

#include <string>

#include "base/text/qv_string.h"
#include "editor/buffer/qv_text_editor_virtual.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_text_widget_gtk.h"

namespace qvTextEditorFileName
{

constexpr long id_copy_file_path = 50000;
inline constexpr const char* file_not_saved = "File Not Saved";

// The label: the cut follows its width. GUI thread only.
class cText : public cQvGtkTextWidget
{
public:
    explicit cText(gtkQvWidget* parent);
    ~cText() override;

    // Shows the path, cut at the front when too narrow; an empty path shows "File Not
    // Saved". True when the shown text was cut.
    bool setLabelTruncateFront(const qv3::cQvString& path);
    const qv3::cQvString& getFullText() const { return fullText; }
    bool getFlagTruncated() const { return truncated; }
    // The path on the clipboard when there is one; true when it was put there.
    bool copyFilePath();

    void on_enter(int x, int y) override;
    void on_rightDown(int x, int y) override;
    void on_size(int width, int height) override;
    void on_commandEvent(long id) override;

private:
    bool truncated = false;
    qv3::cQvString fullText;
};

}  // namespace qvTextEditorFileName

class cQvTextEditorFileName : public qvTextEditorFileName::cText
{
public:
    // Shows text unchanged (not cut; the path is still empty).
    cQvTextEditorFileName(gtkQvWidget* parent, const std::string& text,
                          cQvTextEditorVirtual& callBack);
    ~cQvTextEditorFileName() override;

    // Act 94 with show to the call-back.
    void qvAutoHiddenIndicatorWidgetVirtualShow(bool show);

private:
    cQvTextEditorVirtual& callBack;
};
