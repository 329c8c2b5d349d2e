// services_sockets.cpp — POSIX IPv4 sockets for the LAN game: non-blocking TCP with Nagle
// off, UDP beacons with broadcast and shared ports, and name resolution.
#include "platform/platform.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// Wraps IPv4 sockets as plain integer descriptors that the caller owns and gives back through
// platformSocketClose; an open that fails closes its own descriptor first. TCP data calls return a
// byte count or a PLATFORM_NET_ code, so a caller can try again later instead of waiting. A client
// goes from platformResolveIpv4 to platformTcpConnect, then asks platformTcpConnectResult until it
// gives 1 or an error. Only platformSocketWaitWritable and the name lookup are meant to wait.
static bool makeNonBlocking(int fd) {
    int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

static void setFlag(int fd, int level, int name) {
    int one = 1;
    setsockopt(fd, level, name, &one, sizeof one);
}

// Takes numeric addresses only: inet_pton looks up no names, so a host name has to pass through
// platformResolveIpv4 first.
static bool fillAddress(sockaddr_in* sa, const char* dotted, uint16_t port) {
    std::memset(sa, 0, sizeof *sa);
    sa->sin_family = AF_INET;
    sa->sin_port = htons(port);
    return inet_pton(AF_INET, dotted, &sa->sin_addr) == 1;
}

static void writeDotted(const sockaddr_in& sa, char* out, int size) {
    if (!out || size <= 0) return;
    char text[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &sa.sin_addr, text, sizeof text);
    // A buffer shorter than the text gets a cut but terminated string; INET_ADDRSTRLEN bytes hold
    // any IPv4 address.
    std::snprintf(out, size_t(size), "%s", text);
}

// EINTR counts as well: a signal ended the call before it moved any data, so the connection is
// still good and the caller just tries again.
static bool wouldBlock(int err) {
    return err == EAGAIN || err == EWOULDBLOCK || err == EINTR;
}

bool platformNetStartup() {
    // Writing to a connection the peer has closed raises SIGPIPE, which by default ends the
    // process; ignored, it becomes an ordinary EPIPE error.
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}

void platformNetShutdown() {}

int platformTcpListen(uint16_t port, int backlog) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return PLATFORM_NO_SOCKET;
    // Lets a restarted host bind its port again while old connections linger in TIME_WAIT.
    setFlag(fd, SOL_SOCKET, SO_REUSEADDR);
    sockaddr_in sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = htonl(INADDR_ANY);
    if (!makeNonBlocking(fd) || bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 ||
        listen(fd, backlog) != 0) {
        close(fd);
        return PLATFORM_NO_SOCKET;
    }
    return fd;
}

int platformTcpAccept(int listener, char* peerAddress, int addressSize, int* peerPort) {
    if (listener < 0) return PLATFORM_NO_SOCKET;
    sockaddr_in sa;
    socklen_t len = sizeof sa;
    int fd = accept(listener, reinterpret_cast<sockaddr*>(&sa), &len);
    if (fd < 0) return PLATFORM_NO_SOCKET;
    // On Linux an accepted socket does not inherit O_NONBLOCK from its listener, so it is set here
    // again.
    makeNonBlocking(fd);
    setFlag(fd, IPPROTO_TCP, TCP_NODELAY);
    writeDotted(sa, peerAddress, addressSize);
    if (peerPort) *peerPort = ntohs(sa.sin_port);
    return fd;
}

int platformTcpConnect(const char* dottedAddress, uint16_t port) {
    sockaddr_in sa;
    if (!fillAddress(&sa, dottedAddress, port)) return PLATFORM_NO_SOCKET;
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return PLATFORM_NO_SOCKET;
    if (!makeNonBlocking(fd)) {
        close(fd);
        return PLATFORM_NO_SOCKET;
    }
    setFlag(fd, IPPROTO_TCP, TCP_NODELAY);
    // EINPROGRESS is the usual outcome on a non-blocking socket: the handshake goes on in the
    // background and platformTcpConnectResult reports how it ended.
    if (connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 && errno != EINPROGRESS) {
        close(fd);
        return PLATFORM_NO_SOCKET;
    }
    return fd;
}

int platformTcpConnectResult(int socket) {
    if (socket < 0) return PLATFORM_NET_ERROR;
    pollfd p = {socket, POLLOUT, 0};
    int ready = poll(&p, 1, 0);
    if (ready < 0) return wouldBlock(errno) ? PLATFORM_NET_WOULD_BLOCK : PLATFORM_NET_ERROR;
    if (ready == 0) return PLATFORM_NET_WOULD_BLOCK;
    int err = 0;
    socklen_t len = sizeof err;
    // A refused connection also makes the socket writable, so POLLOUT alone proves nothing;
    // SO_ERROR holds the real outcome, and reading it clears it.
    if (getsockopt(socket, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) return PLATFORM_NET_ERROR;
    if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) return PLATFORM_NET_ERROR;
    return (p.revents & POLLOUT) ? 1 : PLATFORM_NET_WOULD_BLOCK;
}

int platformSocketSend(int socket, const void* data, int length) {
    if (socket < 0) return PLATFORM_NET_ERROR;
    if (length <= 0) return 0;
    ssize_t sent = send(socket, data, size_t(length), MSG_NOSIGNAL);
    // May be less than length when the kernel's buffer is nearly full; the caller must send the
    // rest itself.
    if (sent >= 0) return int(sent);
    return wouldBlock(errno) ? PLATFORM_NET_WOULD_BLOCK : PLATFORM_NET_ERROR;
}

bool platformSocketWaitWritable(int socket, int timeoutMs) {
    if (socket < 0) return false;
    pollfd p = {socket, POLLOUT, 0};
    int ready = poll(&p, 1, timeoutMs);
    return ready > 0 && (p.revents & POLLOUT) && !(p.revents & (POLLERR | POLLNVAL));
}

int platformSocketReceive(int socket, void* buffer, int capacity) {
    if (socket < 0) return PLATFORM_NET_ERROR;
    // A zero-byte recv returns 0, which would be mistaken below for the peer closing the
    // connection.
    if (capacity <= 0) return PLATFORM_NET_WOULD_BLOCK;
    ssize_t got = recv(socket, buffer, size_t(capacity), 0);
    if (got > 0) return int(got);
    if (got == 0) return PLATFORM_NET_CLOSED;
    return wouldBlock(errno) ? PLATFORM_NET_WOULD_BLOCK : PLATFORM_NET_ERROR;
}

void platformSocketClose(int socket) {
    if (socket >= 0) close(socket);
}

int platformUdpOpen(uint16_t port, bool broadcast) {
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return PLATFORM_NO_SOCKET;
    if (!makeNonBlocking(fd)) {
        close(fd);
        return PLATFORM_NO_SOCKET;
    }
    if (broadcast) setFlag(fd, SOL_SOCKET, SO_BROADCAST);
    // With port 0 the socket stays unbound, and the system picks a port at the first send.
    if (port != 0) {
        // Two games on one machine both hear the beacons: the port is shared.
        setFlag(fd, SOL_SOCKET, SO_REUSEADDR);
        // Both options must be set before bind, which is when the kernel decides whether a port in
        // use may be shared.
        setFlag(fd, SOL_SOCKET, SO_REUSEPORT);
        sockaddr_in sa;
        std::memset(&sa, 0, sizeof sa);
        sa.sin_family = AF_INET;
        sa.sin_port = htons(port);
        sa.sin_addr.s_addr = htonl(INADDR_ANY);
        if (bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
            close(fd);
            return PLATFORM_NO_SOCKET;
        }
    }
    return fd;
}

bool platformUdpSendTo(int socket, const char* dottedAddress, uint16_t port, const void* data, int length) {
    sockaddr_in sa;
    if (socket < 0 || !fillAddress(&sa, dottedAddress, port)) return false;
    return sendto(socket, data, size_t(length), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&sa), sizeof sa) ==
           ssize_t(length);
}

int platformUdpReceive(int socket, void* buffer, int capacity, char* fromAddress, int addressSize) {
    if (socket < 0) return -1;
    sockaddr_in sa;
    socklen_t len = sizeof sa;
    // MSG_TRUNC makes recvfrom return the datagram's full length even when it did not fit: 1500
    // bytes arriving for a capacity of 1024 come back as 1025, telling the caller that the tail is
    // lost.
    ssize_t got =
        recvfrom(socket, buffer, size_t(capacity), MSG_TRUNC, reinterpret_cast<sockaddr*>(&sa), &len);
    // Nothing waiting and a real error look the same here; 0 is a valid, empty datagram.
    if (got < 0) return -1;
    writeDotted(sa, fromAddress, addressSize);
    return got > capacity ? capacity + 1 : int(got);
}

bool platformIsDottedIpv4(const char* text) {
    in_addr a;
    return text && inet_pton(AF_INET, text, &a) == 1;
}

bool platformResolveIpv4(const char* name, char* dotted, int dottedSize) {
    if (!name || !*name) return false;
    if (platformIsDottedIpv4(name)) {
        std::snprintf(dotted, size_t(dottedSize), "%s", name);
        return true;
    }
    addrinfo hints;
    std::memset(&hints, 0, sizeof hints);
    hints.ai_family = AF_INET;
    // Without a socket type getaddrinfo lists the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &found) != 0 || !found) return false;
    sockaddr_in sa;
    // AF_INET in the hints means this is a sockaddr_in. Only the first address is used, copied out
    // before the list is freed.
    std::memcpy(&sa, found->ai_addr, sizeof sa);
    freeaddrinfo(found);
    writeDotted(sa, dotted, dottedSize);
    return true;
}
