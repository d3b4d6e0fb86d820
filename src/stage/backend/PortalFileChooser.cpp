#include "stage/FileChooser.h"

#include <cstdio>
#include <gio/gio.h>
#include <string>

// The desktop's file dialog through the XDG desktop portal on the session bus: GNOME, KDE and
// Phosh each draw their own. The portal answers with a signal on a request object; its calls and
// signals are dispatched on a main context of our own, run by poll(), so SDL's loop never waits.
namespace stage {
namespace {

constexpr const char* PORTAL = "org.freedesktop.portal.Desktop";
constexpr const char* PORTAL_PATH = "/org/freedesktop/portal/desktop";
// The bus daemon answers its own questions at once; no screen waits longer than this.
constexpr int CALL_TIMEOUT_MS = 300;

// The session bus the desktop named, or null. GIO's own lookup would start a bus daemon
// (dbus-launch) where there is none; a game has no use for one it started itself.
GDBusConnection* connectSessionBus() {
    std::string address;
    if (const char* named = g_getenv("DBUS_SESSION_BUS_ADDRESS"); named && *named) {
        address = named;
    } else if (const char* runtime = g_getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        gchar* socket = g_build_filename(runtime, "bus", nullptr);
        if (g_file_test(socket, G_FILE_TEST_EXISTS)) {
            gchar* escaped = g_dbus_address_escape_value(socket);
            address = std::string("unix:path=") + escaped;
            g_free(escaped);
        }
        g_free(socket);
    }
    if (address.empty() || g_str_has_prefix(address.c_str(), "autolaunch:")) return nullptr;
    const auto flags =
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
    return g_dbus_connection_new_for_address_sync(address.c_str(), flags, nullptr, nullptr,
                                                  nullptr);
}

bool busAnswersTrue(GDBusConnection* bus, const char* method, GVariant* args) {
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method, args,
        G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, CALL_TIMEOUT_MS, nullptr, nullptr);
    if (!reply) return false;
    gboolean yes = FALSE;
    g_variant_get(reply, "(b)", &yes);
    g_variant_unref(reply);
    return yes;
}

// Running now, or started by the bus on the first call.
bool portalOnBus(GDBusConnection* bus) {
    if (busAnswersTrue(bus, "NameHasOwner", g_variant_new("(s)", PORTAL))) return true;
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "ListActivatableNames", nullptr, G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE,
        CALL_TIMEOUT_MS, nullptr, nullptr);
    if (!reply) return false;
    GVariantIter* names = nullptr;
    const gchar* name = nullptr;
    bool found = false;
    g_variant_get(reply, "(as)", &names);
    while (!found && g_variant_iter_next(names, "&s", &name))
        found = g_strcmp0(name, PORTAL) == 0;
    g_variant_iter_free(names);
    g_variant_unref(reply);
    return found;
}

// The request object the portal will answer on, known before the call so that no answer is
// missed: its path is made of our unique name and the token we pass.
std::string requestPath(GDBusConnection* bus, const std::string& token) {
    std::string sender = g_dbus_connection_get_unique_name(bus);
    if (!sender.empty() && sender[0] == ':') sender.erase(0, 1);
    for (char& c : sender)
        if (c == '.') c = '_';
    return std::string(PORTAL_PATH) + "/request/" + sender + "/" + token;
}

GVariant* openFileArguments(const std::string& title, const FileChooser::Filter& filter,
                            const std::string& token) {
    GVariantBuilder patterns;
    g_variant_builder_init(&patterns, G_VARIANT_TYPE("a(us)"));
    for (const std::string& p : filter.patterns)
        g_variant_builder_add(&patterns, "(us)", 0u, p.c_str());
    GVariantBuilder filters;
    g_variant_builder_init(&filters, G_VARIANT_TYPE("a(sa(us))"));
    g_variant_builder_add(&filters, "(sa(us))", filter.name.c_str(), &patterns);
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    g_variant_builder_add(&options, "{sv}", "modal", g_variant_new_boolean(TRUE));
    g_variant_builder_add(&options, "{sv}", "filters", g_variant_builder_end(&filters));
    return g_variant_new("(ssa{sv})", "", title.c_str(), &options);
}

} // namespace

struct FileChooser::Dialog {
    GMainContext* context = g_main_context_new();
    GCancellable* cancel = g_cancellable_new();
    bool calling = false;
    GDBusConnection* bus = nullptr;
    std::string request;
    guint subscription = 0;
    State state = State::WAITING;
    std::string path;

    ~Dialog() {
        if (bus && state == State::WAITING && !request.empty())
            g_dbus_connection_call(bus, PORTAL, request.c_str(), "org.freedesktop.portal.Request",
                                   "Close", nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
                                   nullptr, nullptr);
        if (bus && subscription) g_dbus_connection_signal_unsubscribe(bus, subscription);
        state = State::FAILED;
        // A cancelled call still answers once, on our context.
        g_cancellable_cancel(cancel);
        while (calling)
            g_main_context_iteration(context, TRUE);
        g_object_unref(cancel);
        if (bus) {
            g_dbus_connection_flush_sync(bus, nullptr, nullptr);
            g_object_unref(bus);
        }
        while (g_main_context_iteration(context, FALSE)) {
        }
        g_main_context_unref(context);
    }

    void listen(const std::string& path) {
        if (subscription) g_dbus_connection_signal_unsubscribe(bus, subscription);
        request = path;
        subscription = g_dbus_connection_signal_subscribe(
            bus, PORTAL, "org.freedesktop.portal.Request", "Response", request.c_str(), nullptr,
            G_DBUS_SIGNAL_FLAGS_NONE, onResponse, this, nullptr);
    }

    // response 0: chosen, 1: cancelled by the player, 2: ended otherwise.
    static void onResponse(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                           GVariant* parameters, gpointer self) {
        auto* dialog = static_cast<Dialog*>(self);
        if (dialog->state != State::WAITING) return;
        guint32 response = 2;
        GVariant* results = nullptr;
        g_variant_get(parameters, "(u@a{sv})", &response, &results);
        dialog->state = response == 1 ? State::CANCELLED : State::FAILED;
        const gchar** uris = nullptr;
        if (response == 0 && g_variant_lookup(results, "uris", "^a&s", &uris) && uris && uris[0]) {
            gchar* file = g_filename_from_uri(uris[0], nullptr, nullptr);
            if (file) {
                dialog->path = file;
                dialog->state = State::CHOSEN;
            }
            g_free(file);
        }
        g_free(uris);
        g_variant_unref(results);
    }

    // An older portal may answer on another request object than the one we asked for.
    static void onCalled(GObject* source, GAsyncResult* result, gpointer self) {
        auto* dialog = static_cast<Dialog*>(self);
        dialog->calling = false;
        GError* error = nullptr;
        GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
        if (!reply && dialog->state != State::WAITING) {
            g_clear_error(&error);
            return;
        }
        if (!reply) {
            std::fprintf(stderr, "warning: the file dialog could not be shown: %s\n",
                         error ? error->message : "no answer");
            g_clear_error(&error);
            if (dialog->state == State::WAITING) dialog->state = State::FAILED;
            return;
        }
        const gchar* handle = nullptr;
        g_variant_get(reply, "(&o)", &handle);
        if (dialog->state == State::WAITING && dialog->request != handle) dialog->listen(handle);
        g_variant_unref(reply);
    }
};

FileChooser::FileChooser() = default;
FileChooser::~FileChooser() = default;

bool FileChooser::available() {
    GDBusConnection* bus = connectSessionBus();
    if (!bus) return false;
    const bool found = portalOnBus(bus);
    g_object_unref(bus);
    return found;
}

bool FileChooser::open(const std::string& title, const Filter& filter) {
    if (dialog_ && dialog_->state == State::WAITING) return false;
    auto dialog = std::make_unique<Dialog>();
    dialog->bus = connectSessionBus();
    if (!dialog->bus) return false;
    // Each dialog has its own connection, hence its own request path: one token serves.
    const std::string token = "chess";
    g_main_context_push_thread_default(dialog->context);
    dialog->listen(requestPath(dialog->bus, token));
    // The dialog's own call can wait for the player: no time-out.
    g_dbus_connection_call(dialog->bus, PORTAL, PORTAL_PATH, "org.freedesktop.portal.FileChooser",
                           "OpenFile", openFileArguments(title, filter, token),
                           G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, G_MAXINT, dialog->cancel,
                           Dialog::onCalled, dialog.get());
    dialog->calling = true;
    g_main_context_pop_thread_default(dialog->context);
    dialog_ = std::move(dialog);
    return true;
}

FileChooser::State FileChooser::poll() {
    if (!dialog_) return State::IDLE;
    while (g_main_context_iteration(dialog_->context, FALSE)) {
    }
    const State state = dialog_->state;
    if (state == State::WAITING) return state;
    path_ = dialog_->path;
    dialog_.reset();
    return state;
}

} // namespace stage
