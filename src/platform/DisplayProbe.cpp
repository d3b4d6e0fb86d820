/*
 * Tests, within a time limit, whether a display server answers, ahead of a window start that could
 * hang on it. A display name is split into host and number, which become a local socket name or a
 * numeric TCP address for a non-blocking connection. The X11 probe then sends a setup request and
 * waits for a reply, while the Wayland check stops at the connection. One absolute deadline is
 * handed down through the steps, so successive tries share it instead of adding up.
 */
#include "platform/DisplayProbe.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// An open socket, closed when it goes.
class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// Milliseconds left before deadline, at least 0.
int leftMs(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // poll takes a negative timeout as waiting for ever, so a passed deadline becomes 0: look once
    // and return.
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits for events on fd until deadline: true when they came.
bool waitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        // The time left is worked out again on each turn, so a signal that interrupts poll does
        // not lengthen the wait. A hang-up or error on fd also counts as ready.
        pollfd wanted{fd, events, 0};
        const int ready = poll(&wanted, 1, leftMs(deadline));
        if (ready < 0 && errno == EINTR) continue;
        return ready > 0;
    }
}

// A non-blocking connection to address, or -1 when it is refused or takes past deadline.
int connectTo(const sockaddr* address, socklen_t size, Clock::time_point deadline) {
    const int fd = socket(address->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (connect(fd, address, size) == 0) return fd;
    int error = errno;
    if (error == EINPROGRESS && waitFor(fd, POLLOUT, deadline)) {
        // Writable only means the attempt is over: SO_ERROR replaces EINPROGRESS with its outcome,
        // 0 for success.
        socklen_t length = sizeof error;
        getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
        if (error == 0) return fd;
    }
    ::close(fd);
    return -1;
}

// An abstract name begins with a zero byte, left here by the zeroed address, and its length is
// exact because trailing zeros would belong to the name. With a 108-byte sun_path, a file path may
// have 107 characters and an abstract name 106; longer ones give -1.
int connectUnix(const std::string& path, bool abstract, Clock::time_point deadline) {
    sockaddr_un address{};
    const std::size_t offset = abstract ? 1 : 0;
    if (path.size() + offset >= sizeof address.sun_path) return -1;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + offset, path.c_str(), path.size());
    const auto size =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
    return connectTo(reinterpret_cast<const sockaddr*>(&address), size, deadline);
}

int connectLocal(int number, Clock::time_point deadline) {
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    // The abstract name first, as Xlib tries it, then the file.
    for (const bool abstract : {true, false})
        if (const int fd = connectUnix(path, abstract, deadline); fd >= 0) return fd;
    return -1;
}

// -2: an address this probe does not look up.
int connectTcp(const std::string& host, int number, Clock::time_point deadline) {
    const auto port = static_cast<std::uint16_t>(6000 + number);
    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    v4.sin_port = htons(port);
    // No resolver is called, as a lookup could block past the deadline, so localhost is mapped by
    // hand.
    const std::string literal = host == "localhost" ? "127.0.0.1" : host;
    if (inet_pton(AF_INET, literal.c_str(), &v4.sin_addr) == 1)
        return connectTo(reinterpret_cast<const sockaddr*>(&v4), sizeof v4, deadline);
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(port);
    std::string bare = host;
    if (bare.size() > 2 && bare.front() == '[' && bare.back() == ']')
        bare = bare.substr(1, bare.size() - 2);
    if (inet_pton(AF_INET6, bare.c_str(), &v6.sin6_addr) == 1)
        return connectTo(reinterpret_cast<const sockaddr*>(&v6), sizeof v6, deadline);
    return -2;
}

std::string seconds(std::chrono::milliseconds limit) {
    const long long tenths = limit.count() / 100;
    return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "");
}

} // namespace

std::optional<DisplayName> parseDisplayName(const std::string& display) {
    // The last colon splits the name, so the colons of an IPv6 host stay in it: "[::1]:0" gives
    // host "[::1]" and number 0.
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos || colon + 1 == display.size()) return std::nullopt;
    DisplayName name{display.substr(0, colon), 0};
    std::size_t at = colon + 1;
    for (; at < display.size() && display[at] >= '0' && display[at] <= '9'; ++at) {
        name.number = name.number * 10 + (display[at] - '0');
        // Checked at each digit, so the product above stays far below the int limit however long
        // the number is.
        if (name.number > 60000) return std::nullopt;
    }
    // Needs at least one digit, then the end or a dot; what follows the dot is not examined.
    // ":10.0" gives 10, ":0x" gives nullopt.
    if (at == colon + 1 || (at < display.size() && display[at] != '.')) return std::nullopt;
    return name;
}

std::string probeDisplay(const std::string& display, std::chrono::milliseconds limit) {
    const std::optional<DisplayName> name = parseDisplayName(display);
    if (!name) return {};
    const Clock::time_point deadline = Clock::now() + limit;
    const bool local = name->host.empty() || name->host == "unix";
    const int fd = local ? connectLocal(name->number, deadline)
                         : connectTcp(name->host, name->number, deadline);
    // Refused or not ours to ask: the window's own start says what it finds.
    if (fd < 0) return {};
    // Owns fd from here on, so each return below closes it.
    const Socket socket(fd);
    // The X11 connection setup: little-endian, protocol 11.0, no authorisation. Any answer,
    // even a refusal, shows the display is alive.
    const unsigned char setup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // MSG_NOSIGNAL turns a connection closed by the display into a failed send instead of a
    // SIGPIPE that would end the program.
    if (send(fd, setup, sizeof setup, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof setup))
        return {};
    if (waitFor(fd, POLLIN, deadline)) return {};
    return "the display " + display + " did not answer within " + seconds(limit) + " s";
}

bool waylandReachable(const std::string& display, const std::string& runtimeDir) {
    if (display.empty()) return false;
    const std::string path = display.front() == '/' ? display : runtimeDir + "/" + display;
    const int fd = connectUnix(path, false, Clock::now() + std::chrono::seconds(1));
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

} // namespace platform
