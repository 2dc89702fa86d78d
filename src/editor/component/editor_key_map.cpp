// cEditorKeyMap: key bindings of the editing component.
#include "editor/component/editor_key_map.h"

#include "editor/component/editor_component_interface.h"

namespace qv3
{

namespace
{

struct cEditorDefaultKey
{
    int key;
    int modifiers;
    int message;
};

constexpr int keyMapShift = SCMOD_SHIFT;
constexpr int keyMapCtrl = SCMOD_CTRL;
constexpr int keyMapAlt = SCMOD_ALT;

// The default bindings: caret moves (Shift extends), deleting, the clipboard, undo, zoom and
// the case and line commands.
constexpr cEditorDefaultKey editorDefaultKeys[] = {
    {SCK_DOWN, 0, SCI_LINEDOWN},
    {SCK_DOWN, keyMapShift, SCI_LINEDOWNEXTEND},
    {SCK_DOWN, keyMapCtrl, SCI_LINESCROLLDOWN},
    {SCK_UP, 0, SCI_LINEUP},
    {SCK_UP, keyMapShift, SCI_LINEUPEXTEND},
    {SCK_UP, keyMapCtrl, SCI_LINESCROLLUP},
    {SCK_LEFT, 0, SCI_CHARLEFT},
    {SCK_LEFT, keyMapShift, SCI_CHARLEFTEXTEND},
    {SCK_LEFT, keyMapCtrl, SCI_WORDLEFT},
    {SCK_LEFT, keyMapShift | keyMapCtrl, SCI_WORDLEFTEXTEND},
    {SCK_RIGHT, 0, SCI_CHARRIGHT},
    {SCK_RIGHT, keyMapShift, SCI_CHARRIGHTEXTEND},
    {SCK_RIGHT, keyMapCtrl, SCI_WORDRIGHT},
    {SCK_RIGHT, keyMapShift | keyMapCtrl, SCI_WORDRIGHTEXTEND},
    {SCK_HOME, 0, SCI_VCHOME},
    {SCK_HOME, keyMapShift, SCI_VCHOMEEXTEND},
    {SCK_HOME, keyMapCtrl, SCI_DOCUMENTSTART},
    {SCK_HOME, keyMapShift | keyMapCtrl, SCI_DOCUMENTSTARTEXTEND},
    {SCK_END, 0, SCI_LINEEND},
    {SCK_END, keyMapShift, SCI_LINEENDEXTEND},
    {SCK_END, keyMapCtrl, SCI_DOCUMENTEND},
    {SCK_END, keyMapShift | keyMapCtrl, SCI_DOCUMENTENDEXTEND},
    {SCK_PRIOR, 0, SCI_PAGEUP},
    {SCK_PRIOR, keyMapShift, SCI_PAGEUPEXTEND},
    {SCK_NEXT, 0, SCI_PAGEDOWN},
    {SCK_NEXT, keyMapShift, SCI_PAGEDOWNEXTEND},
    {SCK_DELETE, 0, SCI_CLEAR},
    {SCK_DELETE, keyMapShift, SCI_CUT},
    {SCK_DELETE, keyMapCtrl, SCI_DELWORDRIGHT},
    {SCK_INSERT, keyMapShift, SCI_PASTE},
    {SCK_INSERT, keyMapCtrl, SCI_COPY},
    {SCK_ESCAPE, 0, SCI_CANCEL},
    {SCK_BACK, 0, SCI_DELETEBACK},
    {SCK_BACK, keyMapShift, SCI_DELETEBACK},
    {SCK_BACK, keyMapCtrl, SCI_DELWORDLEFT},
    {SCK_BACK, keyMapAlt, SCI_UNDO},
    {'Z', keyMapCtrl, SCI_UNDO},
    {'Z', keyMapShift | keyMapCtrl, SCI_REDO},
    {'Y', keyMapCtrl, SCI_REDO},
    {'Y', keyMapShift | keyMapCtrl, SCI_LINECOPY},
    {'T', keyMapShift | keyMapCtrl, SCI_LINECOPY},
    {'X', keyMapCtrl, SCI_CUT},
    {'C', keyMapCtrl, SCI_COPY},
    {'V', keyMapCtrl, SCI_PASTE},
    {'A', keyMapCtrl, SCI_SELECTALL},
    {SCK_TAB, 0, SCI_TAB},
    {SCK_TAB, keyMapShift, SCI_BACKTAB},
    {SCK_RETURN, 0, SCI_NEWLINE},
    {SCK_RETURN, keyMapShift, SCI_NEWLINE},
    {SCK_ADD, keyMapCtrl, SCI_ZOOMIN},
    {SCK_SUBTRACT, keyMapCtrl, SCI_ZOOMOUT},
    {'L', keyMapCtrl, SCI_LINECUT},
    {'L', keyMapShift | keyMapCtrl, SCI_LINEDELETE},
    {'T', keyMapCtrl, SCI_LINETRANSPOSE},
    {'D', keyMapCtrl, SCI_SELECTIONDUPLICATE},
    {'U', keyMapCtrl, SCI_LOWERCASE},
    {'U', keyMapShift | keyMapCtrl, SCI_UPPERCASE},
};

int keyMapDefinition(int key, int modifiers)
{
    return (key & 0xFFFF) | (modifiers << 16);
}

}  // namespace

cEditorKeyMap::cEditorKeyMap()
{
    setDefaults();
}

void cEditorKeyMap::setDefaults()
{
    bindings.clear();
    for (const cEditorDefaultKey& entry : editorDefaultKeys)
        bindings[keyMapDefinition(entry.key, entry.modifiers)] = entry.message;
}

int cEditorKeyMap::find(int key, int modifiers) const
{
    const auto found = bindings.find(keyMapDefinition(key, modifiers));
    return found == bindings.end() ? 0 : found->second;
}

void cEditorKeyMap::assign(long long definition, int message)
{
    bindings[static_cast<int>(definition & 0x7FFFFFFF)] = message;
}

void cEditorKeyMap::clear(long long definition)
{
    bindings.erase(static_cast<int>(definition & 0x7FFFFFFF));
}

}  // namespace qv3
