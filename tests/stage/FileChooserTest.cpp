// The desktop's file dialog, answered by a stand-in portal on a private session bus.
#include "stage/FileChooser.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using stage::FileChooser;

// A session bus of the test's own, named in the environment while the test runs.
class PrivateBus {
public:
    PrivateBus() {
        const gchar* argv[] = {"dbus-daemon", "--session", "--nofork", "--print-address", nullptr};
        gint out = -1;
        GError* error = nullptr;
        if (!g_spawn_async_with_pipes(
                nullptr, const_cast<gchar**>(argv), nullptr,
                static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDERR_TO_DEV_NULL), nullptr,
                nullptr, &pid_, nullptr, &out, nullptr, &error)) {
            ADD_FAILURE() << "dbus-daemon: " << error->message;
            g_clear_error(&error);
            return;
        }
        char c = 0;
        while (read(out, &c, 1) == 1 && c != '\n')
            address_ += c;
        close(out);
        if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) old_ = old;
        setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
    }
    ~PrivateBus() {
        if (old_.empty())
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            setenv("DBUS_SESSION_BUS_ADDRESS", old_.c_str(), 1);
        if (pid_ > 0) kill(pid_, SIGTERM);
        if (pid_ > 0) g_spawn_close_pid(pid_);
    }
    const std::string& address() const { return address_; }

private:
    GPid pid_ = 0;
    std::string address_;
    std::string old_;
};

constexpr const char* PORTAL_XML = R"(<node>
  <interface name="org.freedesktop.portal.FileChooser">
    <method name="OpenFile">
      <arg type="s" name="parent_window" direction="in"/>
      <arg type="s" name="title" direction="in"/>
      <arg type="a{sv}" name="options" direction="in"/>
      <arg type="o" name="handle" direction="out"/>
    </method>
  </interface>
</node>)";

// The portal: answers OpenFile on the request object its caller expects, as the real one does,
// with the response and file it was given.
class StandInPortal {
public:
    StandInPortal(const std::string& address, guint32 response, std::string uri)
        : response_(response), uri_(std::move(uri)) {
        g_main_context_push_thread_default(context_);
        const auto flags =
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
        bus_ = g_dbus_connection_new_for_address_sync(address.c_str(), flags, nullptr, nullptr,
                                                      nullptr);
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(PORTAL_XML, nullptr);
        static const GDBusInterfaceVTable vtable{onCall, nullptr, nullptr, {}};
        g_dbus_connection_register_object(bus_, "/org/freedesktop/portal/desktop",
                                          node->interfaces[0], &vtable, this, nullptr, nullptr);
        g_dbus_node_info_unref(node);
        GVariant* owned = g_dbus_connection_call_sync(
            bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "RequestName", g_variant_new("(su)", "org.freedesktop.portal.Desktop", 4u),
            G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
        if (owned) g_variant_unref(owned);
        g_main_context_pop_thread_default(context_);
    }
    ~StandInPortal() {
        g_object_unref(bus_);
        while (g_main_context_iteration(context_, FALSE)) {
        }
        g_main_context_unref(context_);
    }
    void run() {
        while (g_main_context_iteration(context_, FALSE)) {
        }
    }
    std::string title;
    std::string firstPattern;

private:
    static void onCall(GDBusConnection* bus, const gchar* sender, const gchar*, const gchar*,
                       const gchar*, GVariant* parameters, GDBusMethodInvocation* invocation,
                       gpointer self) {
        auto* portal = static_cast<StandInPortal*>(self);
        const gchar* title = nullptr;
        GVariant* options = nullptr;
        g_variant_get(parameters, "(&s&s@a{sv})", nullptr, &title, &options);
        portal->title = title;
        const gchar* token = "t";
        g_variant_lookup(options, "handle_token", "&s", &token);
        GVariant* filters = g_variant_lookup_value(options, "filters", G_VARIANT_TYPE("a(sa(us))"));
        if (filters && g_variant_n_children(filters) > 0) {
            GVariant* patterns = nullptr;
            g_variant_get_child(filters, 0, "(&s@a(us))", nullptr, &patterns);
            const gchar* pattern = nullptr;
            if (g_variant_n_children(patterns) > 0)
                g_variant_get_child(patterns, 0, "(u&s)", nullptr, &pattern);
            if (pattern) portal->firstPattern = pattern;
            g_variant_unref(patterns);
        }
        std::string name = sender + 1;
        for (char& c : name)
            if (c == '.') c = '_';
        const std::string path = "/org/freedesktop/portal/desktop/request/" + name + "/" + token;
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", path.c_str()));
        GVariantBuilder results;
        g_variant_builder_init(&results, G_VARIANT_TYPE_VARDICT);
        if (!portal->uri_.empty()) {
            const gchar* uris[] = {portal->uri_.c_str(), nullptr};
            g_variant_builder_add(&results, "{sv}", "uris", g_variant_new_strv(uris, -1));
        }
        g_dbus_connection_emit_signal(
            bus, sender, path.c_str(), "org.freedesktop.portal.Request", "Response",
            g_variant_new("(ua{sv})", portal->response_, &results), nullptr);
        if (filters) g_variant_unref(filters);
        g_variant_unref(options);
    }

    GMainContext* context_ = g_main_context_new();
    GDBusConnection* bus_ = nullptr;
    guint32 response_;
    std::string uri_;
};

// Polls the chooser (and runs the portal) until it has answered, for at most five seconds.
FileChooser::State answer(FileChooser& chooser, StandInPortal& portal) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    FileChooser::State state = FileChooser::State::WAITING;
    while (state == FileChooser::State::WAITING && std::chrono::steady_clock::now() < until) {
        portal.run();
        state = chooser.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return state;
}

const FileChooser::Filter GAME_FILES{"PGN, FEN", {"*.pgn", "*.fen"}};

TEST(FileChooserTest, TheChosenFileArrivesAsALocalPathAndACancelAsCancelled) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address().empty());
    EXPECT_FALSE(FileChooser::available()) << "no portal on the bus yet";
    struct Case {
        guint32 response;
        const char* uri;
        FileChooser::State state;
        const char* path;
    } cases[] = {
        {0, "file:///home/p/My%20games/caf%C3%A9.pgn", FileChooser::State::CHOSEN,
         "/home/p/My games/café.pgn"},
        {1, "", FileChooser::State::CANCELLED, ""},
        {2, "", FileChooser::State::FAILED, ""},
        {0, "https://example.org/a.pgn", FileChooser::State::FAILED, ""},
    };
    for (const Case& c : cases) {
        StandInPortal portal(bus.address(), c.response, c.uri);
        EXPECT_TRUE(FileChooser::available());
        FileChooser chooser;
        ASSERT_TRUE(chooser.open("Open File", GAME_FILES));
        EXPECT_FALSE(chooser.open("Open File", GAME_FILES)) << "one dialog at a time";
        EXPECT_EQ(answer(chooser, portal), c.state) << c.uri;
        if (c.state == FileChooser::State::CHOSEN) {
            EXPECT_EQ(chooser.path(), c.path);
        }
        EXPECT_EQ(portal.title, "Open File");
        EXPECT_EQ(portal.firstPattern, "*.pgn");
        EXPECT_EQ(chooser.poll(), FileChooser::State::IDLE);
    }
}

TEST(FileChooserTest, WithoutASessionBusThereIsNoDialogAndNoBusIsStarted) {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string oldAddress = address ? address : "";
    const std::string oldRuntime = runtime ? runtime : "";
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
    FileChooser chooser;
    EXPECT_FALSE(FileChooser::available());
    EXPECT_FALSE(chooser.open("Open File", GAME_FILES));
    EXPECT_EQ(chooser.poll(), FileChooser::State::IDLE);
    if (!oldAddress.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", oldAddress.c_str(), 1);
    if (oldRuntime.empty())
        unsetenv("XDG_RUNTIME_DIR");
    else
        setenv("XDG_RUNTIME_DIR", oldRuntime.c_str(), 1);
}

TEST(FileChooserTest, LeavingWhileTheDialogIsUpDropsItsAnswer) {
    PrivateBus bus;
    StandInPortal portal(bus.address(), 0, "file:///tmp/a.pgn");
    {
        FileChooser chooser;
        ASSERT_TRUE(chooser.open("Open File", GAME_FILES));
    } // destroyed before any answer was read
    portal.run();
    SUCCEED();
}

} // namespace
