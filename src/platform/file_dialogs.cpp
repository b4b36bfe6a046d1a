#include "platform/file_dialogs.h"

#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <sys/stat.h>

#include <cctype>

#include "model/log.h"

namespace mapvane_internal {

namespace {

// GTK is started once, on the first dialog; the answer holds for the whole run,
// and every dialog that cannot open says so.
bool gtkStarted() {
    static const bool started = gtk_init_check(nullptr, nullptr) != FALSE;
    if (!started) logWarning("The file dialog cannot open: GTK could not start.\n");
    return started;
}

struct ChooserKind {
    GtkFileChooserAction action;
    const char* acceptLabel;
    bool confirmOverwrite;
};

// Lets GTK finish what the dialog left (unmapping, destroying), so that it is off
// the screen before the caller draws again.
void runPendingGtkEvents() {
    while (gtk_events_pending()) gtk_main_iteration();
}

GtkFileFilter* makeGtkFilter(const FileFilter& filter) {
    GtkFileFilter* gtkFilter = gtk_file_filter_new();
    gtk_file_filter_set_name(gtkFilter, filter.name.c_str());
    for (const std::string& pattern : filter.patterns) {
        gtk_file_filter_add_pattern(gtkFilter, pattern.c_str());
    }
    return gtkFilter;
}

// Keeps the dialog above the program's window where a window manager runs.
void placeOverOwner(GtkWidget* dialog, const PlatformWindow& owner) {
    GdkDisplay* display = gtk_widget_get_display(dialog);
    if (!owner.handle || !GDK_IS_X11_DISPLAY(display)) return;
    GdkWindow* ownerWindow =
        gdk_x11_window_foreign_new_for_display(display, glfwGetX11Window(owner.handle));
    if (!ownerWindow) return;
    gtk_widget_realize(dialog);
    gdk_window_set_transient_for(gtk_widget_get_window(dialog), ownerWindow);
    g_object_unref(ownerWindow);
}

// A shortcut that shows a widget and focuses it (Ctrl+L shows the location entry) is
// followed by its key release, or by typed keys, before the next frame realizes that
// widget; GTK would hand them to the unrealized widget, dropping each with a
// Gtk-CRITICAL. Realizing the focus widget first lets it take them.
gboolean realizeFocusBeforeKey(GtkWidget* window, GdkEventKey*, gpointer) {
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window));
    if (focus && !gtk_widget_get_realized(focus)) gtk_widget_realize(focus);
    return FALSE;
}

void realizeFocusBeforeKeys(GtkWidget* dialog) {
    g_signal_connect(dialog, "key-press-event", G_CALLBACK(realizeFocusBeforeKey), nullptr);
    g_signal_connect(dialog, "key-release-event", G_CALLBACK(realizeFocusBeforeKey), nullptr);
}

bool fileExists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

// The question GTK asks for a chosen name that exists, asked for the name the
// rule made of it. Cancel is the default, so a stray Enter replaces nothing.
bool confirmReplace(GtkWidget* chooser, const std::string& path) {
    gchar* name = g_path_get_basename(path.c_str());
    GtkWidget* question = gtk_message_dialog_new(
        GTK_WINDOW(chooser),
        static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
        GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE,
        "A file named \u201c%s\u201d already exists.  Do you want to replace it?", name);
    g_free(name);
    gtk_dialog_add_buttons(GTK_DIALOG(question), "_Cancel", GTK_RESPONSE_CANCEL, "_Replace",
                           GTK_RESPONSE_ACCEPT, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(question), GTK_RESPONSE_CANCEL);
    const bool replace = gtk_dialog_run(GTK_DIALOG(question)) == GTK_RESPONSE_ACCEPT;
    gtk_widget_destroy(question);
    return replace;
}

// Runs the dialog until it is cancelled or gives a path the rule and, where it
// changed the name, the owner of an existing file agree to.
std::optional<std::string> runUntilChosen(GtkWidget* dialog, const SavePathRule& rule) {
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    while (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        gchar* chosen = gtk_file_chooser_get_filename(chooser);
        if (!chosen) continue;
        const std::string path(chosen);
        g_free(chosen);
        const std::string saved = rule ? rule(path) : path;
        // GTK itself asked already when the chosen name exists.
        if (saved == path || !fileExists(saved) || confirmReplace(dialog, saved)) return saved;
    }
    return std::nullopt;
}

void propose(GtkFileChooser* chooser, const SaveProposal& proposal) {
    if (!proposal.folder.empty())
        gtk_file_chooser_set_current_folder(chooser, proposal.folder.c_str());
    if (!proposal.name.empty()) gtk_file_chooser_set_current_name(chooser, proposal.name.c_str());
}

std::optional<std::string> runChooser(const PlatformWindow& owner, const char* title,
                                      const ChooserKind& kind, const FileFilter& filter,
                                      const SavePathRule& rule, const SaveProposal& proposal) {
    if (!gtkStarted()) return std::nullopt;
    GtkWidget* dialog =
        gtk_file_chooser_dialog_new(title, nullptr, kind.action, "_Cancel", GTK_RESPONSE_CANCEL,
                                    kind.acceptLabel, GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_add_filter(chooser, makeGtkFilter(filter));
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, kind.confirmOverwrite);
    propose(chooser, proposal);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    realizeFocusBeforeKeys(dialog);
    placeOverOwner(dialog, owner);

    const std::optional<std::string> chosen = runUntilChosen(dialog, rule);
    gtk_widget_destroy(dialog);
    runPendingGtkEvents();
    return chosen;
}

}  // namespace

std::optional<std::string> chooseSavePath(const PlatformWindow& owner, const char* title,
                                          const FileFilter& filter, const SavePathRule& rule,
                                          const SaveProposal& proposal) {
    return runChooser(owner, title, ChooserKind{GTK_FILE_CHOOSER_ACTION_SAVE, "_Save", true},
                      filter, rule, proposal);
}

std::optional<std::string> chooseOpenPath(const PlatformWindow& owner, const char* title,
                                          const FileFilter& filter) {
    return runChooser(owner, title, ChooserKind{GTK_FILE_CHOOSER_ACTION_OPEN, "_Open", false},
                      filter, nullptr, {});
}

std::string anyCaseSuffixPattern(const std::string& suffix) {
    std::string pattern = "*";
    for (const char character : suffix) {
        const unsigned char byte = static_cast<unsigned char>(character);
        if (std::isalpha(byte)) {
            pattern += '[';
            pattern += static_cast<char>(std::tolower(byte));
            pattern += static_cast<char>(std::toupper(byte));
            pattern += ']';
        } else {
            pattern += character;
        }
    }
    return pattern;
}

}  // namespace mapvane_internal
