#pragma once
// An X display that takes connections and never answers them: a listening socket on the
// loopback at the port of a display number no one else uses, whose connections wait in its
// backlog.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

class SilentDisplay {
public:
    SilentDisplay() {
        for (int number = 50; number < 100 && fd_ < 0; ++number) {
            const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<uint16_t>(6000 + number));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                listen(fd, 8) == 0) {
                fd_ = fd;
                number_ = number;
            } else {
                close(fd);
            }
        }
    }
    ~SilentDisplay() {
        if (fd_ >= 0) close(fd_);
    }
    SilentDisplay(const SilentDisplay&) = delete;
    SilentDisplay& operator=(const SilentDisplay&) = delete;

    bool listening() const { return fd_ >= 0; }
    // As $DISPLAY names it.
    std::string name() const { return "127.0.0.1:" + std::to_string(number_); }

private:
    int fd_ = -1;
    int number_ = -1;
};

} // namespace testsupport
