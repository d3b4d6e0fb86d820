/*
 * Checks how display names are parsed and how the probes judge a display server, using real
 * sockets opened by the tests. probeDisplay gives back a text when a display takes the connection
 * and then stays silent past the limit; an answer, even a refusal, gives an empty string. The
 * Wayland check asks only whether a socket listens under a name or path.
 */
#include "platform/DisplayProbe.h"
#include "support/SilentDisplay.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace platform;
using namespace std::chrono_literals;

namespace {

TEST(DisplayProbe, ReadsTheNamesOfDisplays) {
    // The last colon parts host from number, so "::1:2" is host "::1" and display 2, and a screen
    // such as ".0" is dropped. 99999999999 doesn't fit an int and makes the name invalid.
    const struct {
        const char* name;
        bool valid;
        const char* host;
        int number;
    } cases[] = {
        {":0", true, "", 0},
        {":10.0", true, "", 10},
        {"unix:3", true, "unix", 3},
        {"localhost:10.0", true, "localhost", 10},
        {"127.0.0.1:77", true, "127.0.0.1", 77},
        {"::1:2", true, "::1", 2},
        {"[::1]:2.1", true, "[::1]", 2},
        {"", false, "", 0},
        {"wayland-0", false, "", 0},
        {":", false, "", 0},
        {":x", false, "", 0},
        {":1x", false, "", 0},
        {":99999999999", false, "", 0},
    };
    for (const auto& c : cases) {
        const std::optional<DisplayName> name = parseDisplayName(c.name);
        ASSERT_EQ(name.has_value(), c.valid) << c.name;
        if (!name) continue;
        EXPECT_EQ(name->host, c.host) << c.name;
        EXPECT_EQ(name->number, c.number) << c.name;
    }
}

// One that answers, one that never does, one that refuses, one not ours to ask.
TEST(DisplayProbe, OnlyADisplayThatNeverAnswersIsAProblem) {
    const testsupport::SilentDisplay silent;
    ASSERT_TRUE(silent.listening());
    const std::string problem = probeDisplay(silent.name(), 200ms);
    EXPECT_EQ(problem, "the display " + silent.name() + " did not answer within 0.2 s");

    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port stays zero, so the kernel picks a free one, which getsockname reads back below.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    socklen_t size = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    const int port = ntohs(address.sin_port);
    // Display n is TCP port 6000 + n: port 41234 is asked for as display 35234, while a port below
    // 6000 would need a negative number.
    if (port <= 6000 || port > 6000 + 60000) GTEST_SKIP() << "no port for a display number";
    // accept blocks until the probe connects, so the answering side needs its own thread.
    std::thread answering([listener] {
        const int client = accept(listener, nullptr, nullptr);
        char setup[12];
        if (client >= 0 && read(client, setup, sizeof setup) > 0) {
            const char refused = 0; // "Failed": an answer all the same
            EXPECT_EQ(write(client, &refused, 1), 1);
        }
        if (client >= 0) close(client);
    });
    EXPECT_EQ(probeDisplay("127.0.0.1:" + std::to_string(port - 6000), 5s), "");
    // Joined before the close, as the thread still uses the listener.
    answering.join();
    close(listener);

    EXPECT_EQ(probeDisplay(":59999", 200ms), "") << "nobody there: the window's own start says so";
    EXPECT_EQ(probeDisplay("no-such-host:0", 200ms), "") << "no name is looked up";
}

// A compositor's socket by name in the runtime folder or by path; none there: unreachable.
TEST(DisplayProbe, WaylandIsReachableWhereItsSocketListens) {
    const std::string folder = testing::TempDir();
    const std::string name = "wayland-probe-" + std::to_string(::getpid());
    const std::string path = folder + "/" + name;
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, so that the zero byte ending the path, already there from address{}, keeps
    // its place.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size());
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    EXPECT_TRUE(waylandReachable(name, folder));
    // The folder doesn't exist, so only the full path can lead to the socket.
    EXPECT_TRUE(waylandReachable(path, "/nonexistent"));
    EXPECT_FALSE(waylandReachable(name + "-not", folder));
    EXPECT_FALSE(waylandReachable("", folder));
    close(listener);
    // Closing a bound Unix socket leaves its file behind.
    unlink(path.c_str());
    EXPECT_FALSE(waylandReachable(name, folder));
}

} // namespace
