/* A drag source for the drop tests: a small window at a given screen position that
 * offers files as text/uri-list, as a file manager does.
 *   usage: mapvane_drag_source X Y FILE...
 * Prints "ready" once the window is on screen, "pointer-inside" when the pointer
 * enters it, "target-accepts" once the window under the pointer answers that it
 * takes the drop, and one line per drag step. */
#include <gtk/gtk.h>
#include <stdio.h>
#include <stdlib.h>

static gchar** fileUris = NULL; /* NULL-terminated */

static void onDragDataGet(GtkWidget* widget, GdkDragContext* context, GtkSelectionData* data,
                          guint info, guint time, gpointer user) {
    (void)widget, (void)context, (void)info, (void)time, (void)user;
    gtk_selection_data_set_uris(data, fileUris);
    printf("drag-data-get\n");
    fflush(stdout);
}

/* The target's answer to the pointer's position: it will take the drop. */
static void onActionChanged(GdkDragContext* context, GdkDragAction action, gpointer user) {
    (void)context, (void)user;
    if (action != 0) {
        printf("target-accepts\n");
        fflush(stdout);
    }
}

static void onDragBegin(GtkWidget* widget, GdkDragContext* context, gpointer user) {
    (void)widget, (void)user;
    g_signal_connect(context, "action-changed", G_CALLBACK(onActionChanged), NULL);
    printf("drag-begin\n");
    fflush(stdout);
}

static void onDragEnd(GtkWidget* widget, GdkDragContext* context, gpointer user) {
    (void)widget, (void)context, (void)user;
    printf("drag-end\n");
    fflush(stdout);
}

static gboolean onPointerEntered(GtkWidget* widget, GdkEvent* event, gpointer user) {
    (void)widget, (void)event, (void)user;
    printf("pointer-inside\n");
    fflush(stdout);
    return FALSE;
}

static gboolean onMapped(GtkWidget* widget, GdkEvent* event, gpointer user) {
    (void)widget, (void)event, (void)user;
    printf("ready\n");
    fflush(stdout);
    return FALSE;
}

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    if (argc < 4) {
        fprintf(stderr, "usage: %s X Y FILE...\n", argv[0]);
        return 2;
    }
    fileUris = g_new0(gchar*, argc - 2);
    for (int i = 3; i < argc; ++i) {
        GError* error = NULL;
        fileUris[i - 3] = g_filename_to_uri(argv[i], NULL, &error);
        if (!fileUris[i - 3]) {
            fprintf(stderr, "%s\n", error->message);
            return 1;
        }
    }
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "mapvane drag source");
    gtk_window_set_default_size(GTK_WINDOW(window), 200, 200);
    gtk_window_move(GTK_WINDOW(window), atoi(argv[1]), atoi(argv[2]));
    GtkWidget* area = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(window), area);
    gtk_container_add(GTK_CONTAINER(area), gtk_label_new("drag me"));
    GtkTargetEntry target = {"text/uri-list", 0, 0};
    gtk_drag_source_set(area, GDK_BUTTON1_MASK, &target, 1, GDK_ACTION_COPY);
    gtk_widget_add_events(area, GDK_ENTER_NOTIFY_MASK);
    g_signal_connect(area, "enter-notify-event", G_CALLBACK(onPointerEntered), NULL);
    g_signal_connect(area, "drag-data-get", G_CALLBACK(onDragDataGet), NULL);
    g_signal_connect(area, "drag-begin", G_CALLBACK(onDragBegin), NULL);
    g_signal_connect(area, "drag-end", G_CALLBACK(onDragEnd), NULL);
    g_signal_connect(window, "map-event", G_CALLBACK(onMapped), NULL);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    gtk_widget_show_all(window);
    gtk_main();
    g_strfreev(fileUris);
    return 0;
}
