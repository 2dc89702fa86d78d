// GTK data object: target lists, drop-format choice and selection answers.
#include "gui/widgets/base_widget/gtk/clipboard/gtk_qv_data_object.h"

#include <algorithm>

namespace qvClipboard
{

using namespace qvClipboardDataObject;

namespace
{

// The name of an atom as a string (GDK hands out a copy to be freed).
std::string atomName(GdkAtom atom)
{
    if (atom == GDK_NONE)
        return std::string();
    gchar* name = gdk_atom_name(atom);
    std::string result = name ? name : "";
    g_free(name);
    return result;
}

}  // namespace

gtkQvDataObject::~gtkQvDataObject() = default;

uint32_t gtkQvDataObject::atomToId(GdkAtom atom)
{
    return static_cast<uint32_t>(GPOINTER_TO_UINT(atom));
}

GdkAtom gtkQvDataObject::idToAtom(uint32_t id)
{
    return GDK_POINTER_TO_ATOM(GUINT_TO_POINTER(id));
}

GdkAtom gtkQvDataObject::formatAtom(const cFormat& format)
{
    if (format.id != 0)
        return idToAtom(format.id);
    if (format.name.empty())
        return GDK_NONE;
    return gdk_atom_intern(format.name.c_str(), FALSE);
}

void gtkQvDataObject::registerFormats(const std::vector<std::string>& names,
                                      clipboard_format_type type)
{
    for (const auto& name : names)
        registerCustomFormatImpl(atomToId(gdk_atom_intern(name.c_str(), FALSE)), name, type, false);
}

void gtkQvDataObject::addDataFormat(const std::string& name, qvSystemSettings::dnd_type dnd,
                                    bool first)
{
    const clipboard_format_type type =
        dnd == qvSystemSettings::dnd_internal   ? format_custom_internal
        : dnd == qvSystemSettings::dnd_external ? format_custom_external
                                                : format_custom;
    const uint32_t id = name.empty() ? 0 : atomToId(gdk_atom_intern(name.c_str(), FALSE));
    registerCustomFormatImpl(id, name, type, first);
}

void gtkQvDataObject::registerFileNameFormat(qvSystemSettings::dnd_type dnd)
{
    registerFormats(get_file_name_dnd_format_str(),
                    dnd == qvSystemSettings::dnd_internal   ? format_file_name_internal
                    : dnd == qvSystemSettings::dnd_external ? format_file_name_external
                                                            : format_file_name);
}

GtkTargetEntry* gtkQvDataObject::createTargetEntries(unsigned& count)
{
    count = static_cast<unsigned>(formats.size());
    if (count > targetCapacity) {
        targetCapacity = std::max(count, targetCapacity + 16);
        targetEntries.resize(targetCapacity);
    }
    for (unsigned i = 0; i < count; ++i) {
        // GTK copies the target names; it never writes through the pointer.
        targetEntries[i].target = const_cast<gchar*>(formats[i].name.c_str());
        targetEntries[i].flags = 0;
        targetEntries[i].info = 0;
    }
    return targetEntries.data();
}

GtkTargetList* gtkQvDataObject::createNewTargetList()
{
    unsigned count = 0;
    GtkTargetEntry* entries = createTargetEntries(count);
    return gtk_target_list_new(entries, count);
}

bool gtkQvDataObject::checkFormatFits(const cFormat& format, GdkAtom atom, const std::string& name)
{
    if (format.id != 0)
        return idToAtom(format.id) == atom;
    return !format.name.empty() && format.name == name;
}

size_t gtkQvDataObject::getAcceptableFormatIndex(GList* targets,
                                                 const std::vector<cFormat>& formats)
{
    for (GList* item = targets; item != nullptr; item = item->next) {
        const auto atom = static_cast<GdkAtom>(item->data);
        const std::string name = atomName(atom);
        for (size_t i = 0; i < formats.size(); ++i)
            if (checkFormatFits(formats[i], atom, name))
                return i;
    }
    return formats.size();
}

bool gtkQvDataObject::getAcceptableFormat(GList* targets, uint32_t& id, std::string& name) const
{
    const size_t index = getAcceptableFormatIndex(targets, formats);
    if (index >= formats.size())
        return false;
    id = formats[index].id;
    name = formats[index].name;
    return true;
}

GdkAtom gtkQvDataObject::getAcceptableFormat(GList* targets) const
{
    for (GList* item = targets; item != nullptr; item = item->next) {
        const auto atom = static_cast<GdkAtom>(item->data);
        const std::string name = atomName(atom);
        for (const auto& format : formats)
            if (checkFormatFits(format, atom, name))
                return atom;
    }
    return GDK_NONE;
}

void gtkQvDataObject::getSelection(GtkSelectionData* selection, unsigned)
{
    if (selection == nullptr)
        return;
    const GdkAtom target = gtk_selection_data_get_target(selection);
    const std::string targetName = atomName(target);
    for (const auto& format : formats) {
        if (format.name != targetName && !(format.id != 0 && idToAtom(format.id) == target))
            continue;
        unsigned length = 0;
        if (!qvDataObjectVirtualGetData(format.name, format.id, nullptr, length))
            continue;
        if (length > answerCapacity) {
            answerCapacity = std::max(length, answerCapacity + 16);
            answer.resize(answerCapacity);
        }
        if (!qvDataObjectVirtualGetData(format.name, format.id, answer.data(), length))
            continue;
        if (targetName == latin1TargetName && checkIsStringFormat(format.type)) {
            const std::string latin1 = convert_utf8_to_latin1(answer.data(), length);
            gtk_selection_data_set(selection, target, 8,
                                   reinterpret_cast<const guchar*>(latin1.data()),
                                   static_cast<gint>(latin1.size()));
        } else {
            gtk_selection_data_set(selection, target, 8,
                                   reinterpret_cast<const guchar*>(answer.data()),
                                   static_cast<gint>(length));
        }
        return;
    }
    gtk_selection_data_set(selection, target, 8, nullptr, 0);
}

}  // namespace qvClipboard
