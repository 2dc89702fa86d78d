// The change bars of a buffer and the history that lets undo and redo take them back.
#include "editor/buffer/qv_scintilla.h"

namespace
{

constexpr int unsavedMask = 1 << qvScintilla::marker_unsaved_change;
constexpr int savedMask = 1 << qvScintilla::marker_saved_change;

// Record kinds of a history entry.
enum change_bar_record : int
{
    record_new_red = 1,
    record_green_to_red = 2,
    record_new_red_run = 3,
    record_green_to_red_run = 4,
};

}  // namespace

void cQvScintilla::handleChangeBarModifications(SCNotification& notification)
{
    const int type = notification.modificationType;
    const bool multiStepInner =
        (type & SC_MULTISTEPUNDOREDO) != 0 && (type & SC_LASTSTEPINUNDOREDO) == 0;
    bool record = false;
    if ((type & SC_PERFORMED_UNDO) != 0) {
        if (multiStepInner)
            undoChangeBarHistory(static_cast<int>(GetCurrentUndoAction()));
    } else if ((type & SC_PERFORMED_REDO) != 0) {
        if (multiStepInner)
            redoChangeBarHistory(static_cast<int>(GetCurrentUndoAction()) - 1);
    } else {
        if ((type & SC_PERFORMED_USER) == 0)
            return;
        record = true;
    }
    const int undoIndex = static_cast<int>(GetCurrentUndoAction()) - 1;
    std::vector<int> operations;
    if ((type & SC_MOD_INSERTTEXT) != 0) {
        const long long from = notification.position;
        const long long to = notification.position + notification.length;
        long long line = LineFromPosition(from);
        const long long lineCount = GetLineCount();
        // The run being recorded: 0 none, else the kind of the last record.
        int run = 0;
        const auto extend = [&](int kind) {
            // The last record (kind, a) or (kind, a, b) becomes the run (kind, a, line).
            if (run == record_new_red || run == record_green_to_red) {
                operations[operations.size() - 2] = kind;
                operations.push_back(static_cast<int>(line));
            } else {
                operations.back() = static_cast<int>(line);
            }
            run = kind;
        };
        if (from < to) {
            while (true) {
                const int markers = static_cast<int>(MarkerGet(line));
                if ((markers & savedMask) != 0) {
                    MarkerDelete(line, qvScintilla::marker_saved_change);
                    MarkerAdd(line, qvScintilla::marker_unsaved_change);
                    if (run == record_green_to_red || run == record_green_to_red_run) {
                        extend(record_green_to_red_run);
                    } else {
                        operations.push_back(record_green_to_red);
                        operations.push_back(static_cast<int>(line));
                        run = record_green_to_red;
                    }
                } else if ((markers & unsavedMask) != 0) {
                    if (run == record_new_red || run == record_new_red_run)
                        extend(record_new_red_run);
                    else if (run == record_green_to_red || run == record_green_to_red_run)
                        extend(record_green_to_red_run);
                } else {
                    MarkerAdd(line, qvScintilla::marker_unsaved_change);
                    if (run == record_new_red || run == record_new_red_run) {
                        extend(record_new_red_run);
                    } else {
                        operations.push_back(record_new_red);
                        operations.push_back(static_cast<int>(line));
                        run = record_new_red;
                    }
                }
                if (line + 1 >= lineCount || PositionFromLine(line + 1) >= to)
                    break;
                ++line;
            }
        }
    } else if ((type & SC_MOD_DELETETEXT) != 0) {
        const long long line = LineFromPosition(notification.position);
        const int markers = static_cast<int>(MarkerGet(line));
        if ((markers & savedMask) != 0) {
            MarkerDelete(line, qvScintilla::marker_saved_change);
            MarkerAdd(line, qvScintilla::marker_unsaved_change);
            operations = {record_green_to_red, static_cast<int>(line)};
        } else if ((markers & unsavedMask) == 0) {
            MarkerAdd(line, qvScintilla::marker_unsaved_change);
            operations = {record_new_red, static_cast<int>(line)};
        }
    } else {
        return;
    }
    if (!record || operations.empty())
        return;
    if (changeBarHistoryPosition < changeBarHistory.size())
        changeBarHistory.resize(changeBarHistoryPosition);
    while (changeBarHistory.size() < changeBarHistoryPosition)
        changeBarHistory.push_back(qvScintilla::cChangeBarHistory());
    changeBarHistory.push_back(qvScintilla::cChangeBarHistory{undoIndex, std::move(operations)});
    ++changeBarHistoryPosition;
}

void cQvScintilla::applyRecords(const std::vector<int>& operations, bool undo)
{
    const auto apply = [&](int line, bool wasGreen) {
        if (undo) {
            MarkerDelete(line, qvScintilla::marker_unsaved_change);
            if (wasGreen)
                MarkerAdd(line, qvScintilla::marker_saved_change);
        } else {
            if (wasGreen)
                MarkerDelete(line, qvScintilla::marker_saved_change);
            MarkerAdd(line, qvScintilla::marker_unsaved_change);
        }
    };
    size_t i = 0;
    while (i < operations.size()) {
        const int kind = operations[i];
        if ((kind == record_new_red || kind == record_green_to_red) && i + 1 < operations.size()) {
            apply(operations[i + 1], kind == record_green_to_red);
            i += 2;
        } else if ((kind == record_new_red_run || kind == record_green_to_red_run) &&
                   i + 2 < operations.size()) {
            for (int line = operations[i + 1]; line <= operations[i + 2]; ++line)
                apply(line, kind == record_green_to_red_run);
            i += 3;
        } else {
            ++i;
        }
    }
}

void cQvScintilla::undoChangeBarHistory(int index)
{
    if (index < 0)
        return;
    while (changeBarHistoryPosition > 0 &&
           changeBarHistory[changeBarHistoryPosition - 1].undoIndex >= index) {
        applyRecords(changeBarHistory[changeBarHistoryPosition - 1].operations, true);
        --changeBarHistoryPosition;
    }
}

void cQvScintilla::redoChangeBarHistory(int index)
{
    if (index < 0)
        return;
    while (changeBarHistoryPosition < changeBarHistory.size() &&
           changeBarHistory[changeBarHistoryPosition].undoIndex <= index) {
        applyRecords(changeBarHistory[changeBarHistoryPosition].operations, false);
        ++changeBarHistoryPosition;
    }
}

void cQvScintilla::Undo()
{
    if (!CanUndo())
        return;
    undoChangeBarHistory(static_cast<int>(GetCurrentUndoAction()) - 1);
    SendMsg(SCI_UNDO, 0, 0);
}

void cQvScintilla::Redo()
{
    if (!CanRedo())
        return;
    SendMsg(SCI_REDO, 0, 0);
    redoChangeBarHistory(static_cast<int>(GetCurrentUndoAction()) - 1);
}

void cQvScintilla::changeBarMarkAsSaved()
{
    long long line = MarkerNext(0, unsavedMask);
    while (line >= 0) {
        MarkerAdd(line, qvScintilla::marker_saved_change);
        line = MarkerNext(line + 1, unsavedMask);
    }
    MarkerDeleteAll(qvScintilla::marker_unsaved_change);
}

void cQvScintilla::clearChangeBarHistory()
{
    changeBarHistoryPosition = 0;
    changeBarHistory.clear();
    MarkerDeleteAll(qvScintilla::marker_unsaved_change);
    EmptyUndoBuffer();
}
