// Test support for GTK tests: modal-loop answers and window lookup.
#include "gtk_answers.h"

#include <filesystem>

#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

namespace qvtest
{

std::vector<GtkWidget*> visibleToplevels(GType type)
{
    std::vector<GtkWidget*> found;
    GList* list = gtk_window_list_toplevels();
    for (GList* item = list; item != nullptr; item = item->next) {
        GtkWidget* widget = GTK_WIDGET(item->data);
        if (G_TYPE_CHECK_INSTANCE_TYPE(widget, type) && gtk_widget_get_visible(widget))
            found.insert(found.begin(), widget);
    }
    g_list_free(list);
    return found;
}

GtkWidget* findVisibleToplevel(GType type)
{
    const std::vector<GtkWidget*> found = visibleToplevels(type);
    return found.empty() ? nullptr : found.front();
}

GtkWidget* findWindowTitled(const std::string& title)
{
    for (GtkWidget* window : visibleToplevels(GTK_TYPE_WINDOW)) {
        const gchar* shown = gtk_window_get_title(GTK_WINDOW(window));
        if (shown != nullptr && title == shown)
            return window;
    }
    return nullptr;
}

namespace
{

void collectButtons(GtkWidget* widget, gpointer data)
{
    auto* found = static_cast<std::vector<GtkWidget*>*>(data);
    if (GTK_IS_BUTTON(widget))
        found->push_back(widget);
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), collectButtons, data);
}

}  // namespace

GtkWidget* findButtonLabelled(GtkWidget* widget, const std::string& label)
{
    std::vector<GtkWidget*> buttons;
    collectButtons(widget, &buttons);
    for (GtkWidget* button : buttons) {
        const gchar* text = gtk_button_get_label(GTK_BUTTON(button));
        if (text != nullptr && label == text)
            return button;
    }
    return nullptr;
}

GtkWidget* findOpenMenu()
{
    for (GtkWidget* window : visibleToplevels(GTK_TYPE_WINDOW)) {
        if (gtk_window_get_window_type(GTK_WINDOW(window)) != GTK_WINDOW_POPUP)
            continue;
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(window));
        if (child != nullptr && GTK_IS_MENU(child) && gtk_widget_get_visible(child))
            return child;
    }
    return nullptr;
}

std::vector<GtkWidget*> menuItems(GtkWidget* menu)
{
    std::vector<GtkWidget*> items;
    GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
    for (GList* child = children; child != nullptr; child = child->next)
        items.push_back(GTK_WIDGET(child->data));
    g_list_free(children);
    return items;
}

std::string menuItemLabel(GtkWidget* item)
{
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(item));
    if (child != nullptr && GTK_IS_LABEL(child))
        return gtk_label_get_text(GTK_LABEL(child));
    return std::string();
}

cScript::cScript(stepFunction stepToRun, std::function<void()> whenExpired, unsigned limitMs)
    : step(std::move(stepToRun)), giveUp(std::move(whenExpired)),
      endUs(g_get_monotonic_time() + static_cast<gint64>(limitMs) * 1000)
{
    source = g_timeout_add(20, &cScript::tick, this);
}

cScript::~cScript()
{
    if (source != 0)
        g_source_remove(source);
}

gboolean cScript::tick(gpointer data)
{
    auto* script = static_cast<cScript*>(data);
    if (script->step()) {
        script->done = true;
        script->source = 0;
        return FALSE;
    }
    if (g_get_monotonic_time() >= script->endUs) {
        script->expired = true;
        script->source = 0;
        if (script->giveUp)
            script->giveUp();
        return FALSE;
    }
    return TRUE;
}

cMenuAnswer::cMenuAnswer(int itemIndex)
    : script(
          [this, itemIndex] {
              GtkWidget* menu = findOpenMenu();
              if (menu == nullptr)
                  return false;
              const std::vector<GtkWidget*> items = menuItems(menu);
              itemCount = static_cast<int>(items.size());
              if (itemIndex >= 0 && itemIndex < itemCount)
                  gtk_menu_shell_activate_item(GTK_MENU_SHELL(menu), items[itemIndex], TRUE);
              else
                  gtk_menu_shell_cancel(GTK_MENU_SHELL(menu));
              answered = true;
              return true;
          },
          [] {
              if (GtkWidget* menu = findOpenMenu())
                  gtk_menu_shell_cancel(GTK_MENU_SHELL(menu));
          })
{}

const std::string& useTemporaryHomeFolder()
{
    struct cHome
    {
        cTemporaryDirectory folder;
        std::string path = folder.path();
        cScopedEnvironment variable{"HOME", path};
        cHome() { std::filesystem::create_directories(path + "/.local/share"); }
    };
    static cHome home;
    return home.path;
}

std::string chooserFolder(GtkWidget* chooser)
{
    gchar* folder = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(chooser));
    std::string text = folder != nullptr ? folder : "";
    g_free(folder);
    return text;
}

std::string chooserFileName(GtkWidget* chooser)
{
    gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser));
    std::string text = name != nullptr ? name : "";
    g_free(name);
    return text;
}

std::string chooserNameField(GtkWidget* widget)
{
    if (GTK_IS_ENTRY(widget) && gtk_widget_get_visible(widget))
        return gtk_entry_get_text(GTK_ENTRY(widget));
    std::string text;
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* child = children; child != nullptr && text.empty(); child = child->next)
            text = chooserNameField(GTK_WIDGET(child->data));
        g_list_free(children);
    }
    return text;
}

cChooserAnswer::cChooserAnswer(const std::string& folder, const std::string& name, bool accept)
    : script(
          [this, folder, name, accept] {
              GtkWidget* chooser = findVisibleToplevel(GTK_TYPE_FILE_CHOOSER_DIALOG);
              if (step == 2)
                  return chooser == nullptr;
              if (chooser == nullptr)
                  return false;
              if (step == 0) {
                  // The chooser loads its folder in the background; a chooser given a whole
                  // path tells its file first.
                  startFolder = chooserFolder(chooser);
                  if (startFolder.empty()) {
                      const std::string file = chooserFileName(chooser);
                      if (file.empty())
                          return false;
                      gchar* parent = g_path_get_dirname(file.c_str());
                      startFolder = parent;
                      g_free(parent);
                  }
                  title = gtk_window_get_title(GTK_WINDOW(chooser));
                  proposedName = chooserNameField(chooser);
                  if (accept && !folder.empty())
                      gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser),
                                                          folder.c_str());
                  step = 1;
                  return false;
              }
              if (accept && !folder.empty() && chooserFolder(chooser) != folder) {
                  // The chooser's own start folder may still be loading and replace ours:
                  // asked again every 200 ms until it holds.
                  if (++waits % 10 == 0)
                      gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser),
                                                          folder.c_str());
                  return false;
              }
              if (accept)
                  gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), name.c_str());
              gtk_dialog_response(GTK_DIALOG(chooser),
                                  accept ? GTK_RESPONSE_ACCEPT : GTK_RESPONSE_CANCEL);
              step = 2;
              return false;
          },
          [] {
              if (GtkWidget* dialog = findVisibleToplevel(GTK_TYPE_DIALOG))
                  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
          },
          chooserLimitMs)
{}

}  // namespace qvtest
