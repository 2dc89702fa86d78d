// cEditorKeyMap: which message a key with its modifiers runs (key | modifiers << 16, keys as
// SCK_ codes or upper-case characters, modifiers SCMOD_SHIFT, SCMOD_CTRL, SCMOD_ALT).
#pragma once

#include <unordered_map>

namespace qv3
{

class cEditorKeyMap
{
public:
    // With the component's default bindings.
    cEditorKeyMap();

    // The message bound to the key, 0 when none (SCI_NULL: bound to nothing, swallowed).
    int find(int key, int modifiers) const;
    // Definitions as ASSIGNCMDKEY and CLEARCMDKEY take them: key | modifiers << 16.
    void assign(long long definition, int message);
    void clear(long long definition);
    void clearAll() { bindings.clear(); }
    void setDefaults();

private:
    std::unordered_map<int, int> bindings;
};

}  // namespace qv3
