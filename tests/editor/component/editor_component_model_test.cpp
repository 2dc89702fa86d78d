// The editing component against a reference written differently, through messages: random
// runs of typing, deleting, pasting, inserting, selecting, searching, groups, undo and redo
// with all three line ends; after every step the text, the line table, the undo position
// (message 14029), the modified flag and the selection agree.
#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/component/editor_component.h"

namespace editor_component_model_test
{

namespace
{

// The reference: a plain string; line starts recomputed from it; undo as the text after
// every step, with the step's first and last edit for the caret after undo and redo.
class cReferenceEditor
{
public:
    std::string text;
    long long caret = 0;
    long long anchor = 0;
    long long searchAnchor = 0;

    long long selectionStart() const { return std::min(caret, anchor); }
    long long selectionEnd() const { return std::max(caret, anchor); }
    long long undoPosition() const { return static_cast<long long>(current); }
    bool modified() const { return savePoint != static_cast<long long>(current); }
    bool canUndo() const { return current > 0; }
    bool canRedo() const { return current < steps.size(); }

    std::vector<long long> lineStarts() const
    {
        std::vector<long long> starts = {0};
        for (size_t i = 0; i < text.size(); ++i) {
            const bool lf = text[i] == '\n';
            const bool loneCr = text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n');
            if (lf || loneCr)
                starts.push_back(static_cast<long long>(i + 1));
        }
        return starts;
    }

    // Messages.
    void addText(const std::string& bytes)
    {
        if (bytes.empty())
            return;
        const long long at = caret;
        insert(at, bytes);
        caret = anchor = at + static_cast<long long>(bytes.size());
    }
    void replaceSelection(const std::string& bytes)
    {
        const long long start = selectionStart();
        const long long removed = selectionEnd() - start;
        ++groupDepth;
        if (removed > 0)
            erase(start, removed);
        if (!bytes.empty())
            insert(start, bytes);
        endGroup();
        caret = anchor = start + static_cast<long long>(bytes.size());
    }
    void insertText(long long position, const std::string& bytes)
    {
        if (position == -1)
            position = caret;
        if (position < 0 || position > length() || bytes.empty())
            return;
        const long long newCaret =
            caret > position ? caret + static_cast<long long>(bytes.size()) : caret;
        insert(position, bytes);
        caret = anchor = newCaret;
    }
    void deleteRange(long long position, long long count)
    {
        if (position < 0 || count <= 0 || position + count > length())
            return;
        erase(position, count);
    }
    void clearAll()
    {
        ++groupDepth;
        if (length() > 0)
            erase(0, length());
        endGroup();
        caret = anchor = 0;
    }
    void setText(const std::string& bytes)
    {
        text = bytes.substr(0, bytes.find('\0'));
        emptyUndo();
        caret = anchor = 0;
    }
    void select(long long newCaret, long long newAnchor)
    {
        caret = std::clamp(newCaret, 0LL, length());
        anchor = std::clamp(newAnchor, 0LL, length());
        blocked = true;
    }
    void beginGroup() { ++groupDepth; }
    void endGroup()
    {
        if (groupDepth == 0)
            return;
        if (--groupDepth == 0) {
            groupStarted = false;
            blocked = true;
        }
    }
    void setSavePoint() { savePoint = static_cast<long long>(current); }
    void emptyUndo()
    {
        steps.clear();
        states.assign(1, text);
        current = 0;
        savePoint = 0;
        groupStarted = false;
    }
    void undo()
    {
        if (current == 0)
            return;
        const cEdit& first = steps[current - 1].front();
        --current;
        text = states[current];
        caret = anchor = first.insertion ? first.position : first.position + first.length;
        blocked = true;
    }
    void redo()
    {
        if (current == steps.size())
            return;
        const cEdit& last = steps[current].back();
        ++current;
        text = states[current];
        caret = anchor = last.insertion ? last.position + last.length : last.position;
        blocked = true;
    }
    // SEARCHNEXT and SEARCHPREV of a pattern without zero bytes.
    long long search(bool forward, int flags, const std::string& pattern)
    {
        const auto n = static_cast<long long>(pattern.size());
        long long found = -1;
        if (n > 0) {
            const long long from = std::clamp(searchAnchor, 0LL, length());
            if (forward) {
                for (long long p = from; p + n <= length() && found < 0; ++p)
                    found = matchesAt(p, flags, pattern) ? p : -1;
            } else {
                for (long long p = from - n; p >= 0 && found < 0; --p)
                    found = matchesAt(p, flags, pattern) ? p : -1;
            }
        }
        if (found >= 0) {
            caret = found;
            anchor = found + n;
            blocked = true;
        }
        return found;
    }

private:
    struct cEdit
    {
        bool insertion;
        long long position;
        long long length;
    };

    long long length() const { return static_cast<long long>(text.size()); }

    static long long movedBy(long long position, bool insertion, long long at, long long count)
    {
        if (position <= at)
            return position;
        return insertion ? position + count : std::max(at, position - count);
    }
    void insert(long long at, const std::string& bytes)
    {
        text.insert(static_cast<size_t>(at), bytes);
        const auto n = static_cast<long long>(bytes.size());
        caret = movedBy(caret, true, at, n);
        anchor = movedBy(anchor, true, at, n);
        remember(true, at, n, bytes.find_first_of("\r\n") != std::string::npos);
    }
    void erase(long long at, long long count)
    {
        text.erase(static_cast<size_t>(at), static_cast<size_t>(count));
        caret = movedBy(caret, false, at, count);
        anchor = movedBy(anchor, false, at, count);
        remember(false, at, count, false);
    }
    // The edit joins the step before it (typing, deleting one by one, or inside a group)
    // or begins a new one.
    void remember(bool insertion, long long at, long long count, bool lineEnd)
    {
        if (current < steps.size()) {
            steps.resize(current);
            states.resize(current + 1);
            if (savePoint > static_cast<long long>(current))
                savePoint = -1;
        }
        const bool wasBlocked = blocked;
        blocked = false;
        bool joins = false;
        if (groupDepth > 0) {
            joins = groupStarted;
            groupStarted = true;
        } else if (current > 0 && !wasBlocked && savePoint != static_cast<long long>(current)) {
            cEdit& last = steps[current - 1].back();
            if (insertion && last.insertion && !lineEnd && at == last.position + last.length) {
                last.length += count;
                states[current] = text;
                return;
            }
            if (!insertion && !last.insertion && count == 1 &&
                (at == last.position || at + 1 == last.position)) {
                last.position = at;
                last.length += 1;
                states[current] = text;
                return;
            }
        }
        if (joins) {
            steps[current - 1].push_back(cEdit{insertion, at, count});
            states[current] = text;
            return;
        }
        steps.push_back({cEdit{insertion, at, count}});
        states.push_back(text);
        ++current;
    }
    static int classOf(unsigned char c)
    {
        if (c == '\r' || c == '\n')
            return 1;
        if (c < 0x20 || c == ' ')
            return 0;
        const bool alnum =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        return c >= 0x80 || alnum || c == '_' ? 2 : 3;
    }
    unsigned char at(long long p) const
    {
        return static_cast<unsigned char>(text[static_cast<size_t>(p)]);
    }
    bool startsWord(long long p) const
    {
        return p == 0 || (classOf(at(p)) >= 2 && classOf(at(p)) != classOf(at(p - 1)));
    }
    bool endsWord(long long p) const
    {
        return p == length() || (classOf(at(p - 1)) >= 2 && classOf(at(p - 1)) != classOf(at(p)));
    }
    bool matchesAt(long long p, int flags, const std::string& pattern) const
    {
        const auto lower = [](unsigned char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
        };
        for (size_t i = 0; i < pattern.size(); ++i) {
            unsigned char a = at(p + static_cast<long long>(i));
            auto b = static_cast<unsigned char>(pattern[i]);
            if ((flags & SCFIND_MATCHCASE) == 0) {
                a = lower(a);
                b = lower(b);
            }
            if (a != b)
                return false;
        }
        const long long end = p + static_cast<long long>(pattern.size());
        const bool word = (flags & SCFIND_WHOLEWORD) != 0;
        const bool wordStart = (flags & SCFIND_WORDSTART) != 0;
        if (!word && !wordStart)
            return true;
        return (word && startsWord(p) && endsWord(end)) || (wordStart && startsWord(p));
    }

    std::vector<std::vector<cEdit>> steps;
    std::vector<std::string> states{""};
    size_t current = 0;
    long long savePoint = 0;
    bool blocked = false;
    int groupDepth = 0;
    bool groupStarted = false;
};

class cComponentAgainstReference
{
public:
    explicit cComponentAgainstReference(unsigned int seed) : random(seed) {}

    sptr_t send(unsigned int message, uptr_t wParam = 0, sptr_t lParam = 0)
    {
        return component.sendMessage(message, wParam, lParam);
    }
    sptr_t sendBytes(unsigned int message, uptr_t wParam, const std::string& bytes)
    {
        return send(message, wParam, reinterpret_cast<sptr_t>(bytes.c_str()));
    }

    long long pick(long long low, long long high)
    {
        return std::uniform_int_distribution<long long>(low, high)(random);
    }
    long long anyPosition() { return pick(-2, static_cast<long long>(model.text.size()) + 2); }
    std::string someBytes(long long maximum, bool zeroBytes)
    {
        static const std::string pieces[] = {"a",  "b",    "x",  " ", "_",    "(",   "\r",
                                             "\n", "\r\n", "ab", "A", "\xE4", "cat", "\t"};
        std::string bytes;
        const long long count = pick(0, maximum);
        for (long long i = 0; i < count; ++i)
            bytes += pieces[pick(0, std::size(pieces) - 1)];
        if (zeroBytes && pick(0, 9) == 0)
            bytes.push_back('\0');
        return bytes;
    }
    std::string somePattern()
    {
        if (model.text.empty() || pick(0, 4) == 0)
            return someBytes(3, false);
        const auto from =
            static_cast<size_t>(pick(0, static_cast<long long>(model.text.size()) - 1));
        std::string pattern = model.text.substr(from, static_cast<size_t>(pick(1, 4)));
        pattern = pattern.substr(0, pattern.find('\0'));
        if (pick(0, 2) == 0) {
            for (char& c : pattern)
                c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        }
        return pattern;
    }

    // One random edit of the kinds a group may hold.
    void edit()
    {
        const bool large = model.text.size() > 3000;
        switch (pick(0, large ? 5 : 9)) {
        case 0:
        case 6:
        case 7: {
            // Typing one character or a line end (the length form, so zero bytes too).
            const std::string typed = someBytes(1, true).substr(0, 2);
            send(SCI_ADDTEXT, typed.size(), reinterpret_cast<sptr_t>(typed.data()));
            model.addText(typed);
            break;
        }
        case 1:
        case 2: {
            // BackSpace or Delete.
            const long long at = pick(0, 1) == 0 ? model.caret - 1 : model.caret;
            send(SCI_DELETERANGE, static_cast<uptr_t>(at), 1);
            model.deleteRange(at, 1);
            break;
        }
        case 3: {
            const long long at = anyPosition();
            const long long count = pick(-1, large ? 200 : 12);
            send(SCI_DELETERANGE, static_cast<uptr_t>(at), count);
            model.deleteRange(at, count);
            break;
        }
        case 4:
        case 8: {
            const std::string pasted = someBytes(16, false);
            sendBytes(SCI_REPLACESEL, 0, pasted);
            model.replaceSelection(pasted);
            break;
        }
        default: {
            const long long at = pick(0, 5) == 0 ? -1 : anyPosition();
            const std::string inserted = someBytes(6, false);
            sendBytes(SCI_INSERTTEXT, static_cast<uptr_t>(at), inserted);
            model.insertText(at, inserted);
            break;
        }
        }
    }

    void step()
    {
        const long long kind = pick(0, 999);
        if (kind < 600) {
            edit();
        } else if (kind < 680) {
            const long long at = anyPosition();
            send(SCI_GOTOPOS, static_cast<uptr_t>(at));
            model.select(at, at);
        } else if (kind < 730) {
            long long anchor = anyPosition();
            long long caret = anyPosition();
            send(SCI_SETSEL, static_cast<uptr_t>(anchor), caret);
            if (caret < 0)
                caret = static_cast<long long>(model.text.size());
            if (anchor < 0)
                anchor = caret;
            model.select(caret, anchor);
        } else if (kind < 800) {
            if (pick(0, 1) == 0) {
                send(SCI_SEARCHANCHOR);
                model.searchAnchor = model.selectionStart();
            }
            const bool forward = pick(0, 1) == 0;
            static const int flagChoices[] = {0, SCFIND_MATCHCASE, SCFIND_WHOLEWORD,
                                              SCFIND_WORDSTART,
                                              SCFIND_WHOLEWORD | SCFIND_MATCHCASE};
            const int flags = flagChoices[pick(0, std::size(flagChoices) - 1)];
            const std::string pattern = somePattern();
            const sptr_t found = sendBytes(forward ? SCI_SEARCHNEXT : SCI_SEARCHPREV,
                                           static_cast<uptr_t>(flags), pattern);
            ASSERT_EQ(found, model.search(forward, flags, pattern))
                << "pattern '" << pattern << "' flags " << flags << " forward " << forward;
        } else if (kind < 880) {
            send(SCI_UNDO);
            model.undo();
        } else if (kind < 930) {
            send(SCI_REDO);
            model.redo();
        } else if (kind < 960) {
            send(SCI_BEGINUNDOACTION);
            model.beginGroup();
            for (long long i = pick(0, 4); i > 0; --i)
                edit();
            send(SCI_ENDUNDOACTION);
            model.endGroup();
        } else if (kind < 985) {
            send(SCI_SETSAVEPOINT);
            model.setSavePoint();
        } else if (kind < 992) {
            send(SCI_EMPTYUNDOBUFFER);
            model.emptyUndo();
        } else if (kind < 994) {
            send(SCI_CLEARALL);
            model.clearAll();
        } else if (kind < 996) {
            const std::string fresh = someBytes(600, true);
            sendBytes(SCI_SETTEXT, 0, fresh);
            model.setText(fresh);
        } else {
            // Undo a few steps and redo them again.
            for (long long i = pick(1, 20); i > 0; --i) {
                send(SCI_UNDO);
                model.undo();
            }
            for (long long i = pick(1, 20); i > 0; --i) {
                send(SCI_REDO);
                model.redo();
            }
        }
    }

    void expectSame()
    {
        const std::string& text = model.text;
        ASSERT_EQ(send(SCI_GETLENGTH), static_cast<sptr_t>(text.size()));
        std::string got(text.size() + 1, '?');
        send(SCI_GETTEXT, got.size(), reinterpret_cast<sptr_t>(got.data()));
        got.pop_back();
        ASSERT_EQ(got, text);
        const std::vector<long long> starts = model.lineStarts();
        ASSERT_EQ(send(SCI_GETLINECOUNT), static_cast<sptr_t>(starts.size()));
        for (size_t line = 0; line < starts.size(); ++line) {
            ASSERT_EQ(send(SCI_POSITIONFROMLINE, line), starts[line]) << "line " << line;
            const long long next =
                line + 1 < starts.size() ? starts[line + 1] : static_cast<long long>(text.size());
            ASSERT_EQ(send(SCI_LINELENGTH, line), next - starts[line]) << "line " << line;
        }
        const long long probe = pick(0, static_cast<long long>(text.size()));
        const auto line =
            std::upper_bound(starts.begin(), starts.end(), probe) - starts.begin() - 1;
        ASSERT_EQ(send(SCI_LINEFROMPOSITION, static_cast<uptr_t>(probe)), line);
        ASSERT_EQ(send(SCI_QV_GETCURRENTUNDOACTION), model.undoPosition());
        ASSERT_EQ(send(SCI_GETMODIFY) != 0, model.modified());
        ASSERT_EQ(send(SCI_CANUNDO) != 0, model.canUndo());
        ASSERT_EQ(send(SCI_CANREDO) != 0, model.canRedo());
        ASSERT_EQ(send(SCI_GETCURRENTPOS), model.caret);
        ASSERT_EQ(send(SCI_GETANCHOR), model.anchor);
    }

    std::mt19937 random;
    qv3::cEditorComponent component;
    cReferenceEditor model;
};

TEST(EditorComponentModel, FollowsRandomMessagesLikeTheReference)
{
    for (const unsigned int seed : {20240611U, 7U}) {
        SCOPED_TRACE(seed);
        cComponentAgainstReference run(seed);
        for (int round = 0; round < 50000; ++round) {
            ASSERT_NO_FATAL_FAILURE(run.step()) << "round " << round;
            ASSERT_NO_FATAL_FAILURE(run.expectSame()) << "round " << round;
        }
    }
}

}  // namespace

}  // namespace editor_component_model_test
