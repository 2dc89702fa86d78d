// The GTK form of the clipboard data object: GTK target lists from the formats, the
// choice of a drop format among a source's targets and the answer to a selection request.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "base/text/qv_string.h"
#include "gui/widgets/base_widget/clipboard/qv_clipboard_data_object.h"
#include "gui/widgets/base_widget/clipboard/qv_clipboard_text_object.h"

namespace qvClipboard
{

// Formats registered through this class carry the GDK atom of their name as id; those of
// the back-end independent registrations carry 0 and are matched by name. Every data
// object that travels through GTK derives from this class. GUI thread only.
class gtkQvDataObject : public cQvClipboardDataObject
{
public:
    gtkQvDataObject() = default;
    ~gtkQvDataObject() override;

    static uint32_t atomToId(GdkAtom atom);
    static GdkAtom idToAtom(uint32_t id);
    // The atom a format stands for: its id, else the atom of its name.
    static GdkAtom formatAtom(const cFormat& format);

    // Appends each name with its atom and the given type.
    void registerFormats(const std::vector<std::string>& names, clipboard_format_type type);
    // One custom format with its atom: type 14 for dnd 1, 9 for dnd 2, else 5.
    void addDataFormat(const std::string& name, qvSystemSettings::dnd_type dnd, bool first);
    // The file-name names with their atoms: type 15 for dnd 1, 10 for dnd 2, else 4.
    void registerFileNameFormat(qvSystemSettings::dnd_type dnd);

    // One target entry per format, in list order (flags 0, info 0); valid until the
    // formats change.
    GtkTargetEntry* createTargetEntries(unsigned& count);
    // A new target list over the entries; the caller owns it.
    GtkTargetList* createNewTargetList();
    unsigned getTargetEntriesCapacity() const { return targetCapacity; }

    // The format for a drop: the first offered target (in the source's order) that some
    // format fits (same atom, or id 0 and the same name); among fitting formats the first
    // registered. False / atom 0 / an index past the end when nothing fits.
    bool getAcceptableFormat(GList* targets, uint32_t& id, std::string& name) const;
    GdkAtom getAcceptableFormat(GList* targets) const;
    static size_t getAcceptableFormatIndex(GList* targets, const std::vector<cFormat>& formats);

    // Answers one selection request in the requested target; a target nobody answers gets
    // empty data of format 8. 8-bit text asked for as "STRING" is sent as ISO 8859-1.
    void getSelection(GtkSelectionData* selection, unsigned info);
    unsigned getAnswerCapacity() const { return answerCapacity; }

private:
    static bool checkFormatFits(const cFormat& format, GdkAtom atom, const std::string& atomName);

    std::vector<GtkTargetEntry> targetEntries;
    unsigned targetCapacity = 0;
    std::vector<char> answer;
    unsigned answerCapacity = 0;
};

// The ready-made text object on the GTK data object.
using gtkQvTextDataObject = qvClipboardDataObject::cTextObject<gtkQvDataObject, qv3::cQvString>;

}  // namespace qvClipboard
