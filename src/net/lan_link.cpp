// lan_link.cpp — queued, whole-frame sending and buffered receiving on one connection.
#include "net/lan_link.h"

#include "platform/platform.h"

#include <cstring>

// Carries one connection's bytes both ways without waiting, through a receive array inside the
// link and an output buffer owned by the caller. lanLinkQueue appends a whole frame and flushes at
// once; what the socket refuses stays between txStart and txEnd for a later lanLinkFlush. A
// failure sets broken, which stops further sending until the link is opened again. lanSocketSend
// stands apart: it uses no link and may wait.
void lanLinkOpen(LanLink* link, int socket, uint8_t* txStorage, int txCapacity) {
    link->socket = socket;
    link->rxCount = 0;
    link->tx = txStorage;
    link->txCapacity = txCapacity;
    link->txStart = link->txEnd = 0;
    link->broken = 0;
}

void lanLinkClose(LanLink* link) {
    if (link->socket != PLATFORM_NO_SOCKET) platformSocketClose(link->socket);
    // Makes a second close harmless. The storage pointer and the broken flag are left as they are.
    link->socket = PLATFORM_NO_SOCKET;
    link->rxCount = 0;
    link->txStart = link->txEnd = 0;
}

uint64_t g_LanBytesSent, g_LanBytesReceived;

bool lanLinkFlush(LanLink* link) {
    if (link->socket == PLATFORM_NO_SOCKET || link->broken) return false;
    while (link->txStart < link->txEnd) {
        int sent = platformSocketSend(link->socket, link->tx + link->txStart, link->txEnd - link->txStart);
        // A full socket is not an error; the rest stays queued.
        if (sent == PLATFORM_NET_WOULD_BLOCK) return true;
        if (sent < 0) {
            link->broken = 1;
            return false;
        }
        link->txStart += sent;
        g_LanBytesSent += uint64_t(sent);
    }
    link->txStart = link->txEnd = 0;
    return true;
}

bool lanLinkQueue(LanLink* link, int type, const uint8_t* payload, int length) {
    if (link->socket == PLATFORM_NO_SOCKET || link->broken || !link->tx) return false;
    int frameSize = LAN_HEADER_SIZE + length;
    // Slides unsent bytes to the front when the tail lacks room. With capacity 100, bytes 60 to 90
    // pending and a frame of 20, the 30 bytes move to 0 and the frame ends at 50.
    if (link->txEnd + frameSize > link->txCapacity && link->txStart > 0) {
        int pending = lanLinkPending(link);
        std::memmove(link->tx, link->tx + link->txStart, size_t(pending));
        link->txStart = 0;
        link->txEnd = pending;
    }
    if (link->txEnd + frameSize > link->txCapacity || !writeLanHeader(link->tx + link->txEnd, type, length)) {
        link->broken = 1; // never a frame cut in two: the connection goes instead
        return false;
    }
    if (length > 0) std::memcpy(link->tx + link->txEnd + LAN_HEADER_SIZE, payload, size_t(length));
    link->txEnd += frameSize;
    return lanLinkFlush(link);
}

bool lanLinkRead(LanLink* link) {
    if (link->socket == PLATFORM_NO_SOCKET) return false;
    while (link->rxCount < LAN_RX_BUFFER_SIZE) {
        int got =
            platformSocketReceive(link->socket, link->rx + link->rxCount, LAN_RX_BUFFER_SIZE - link->rxCount);
        if (got == PLATFORM_NET_WOULD_BLOCK) return true;
        if (got < 0) return false;
        link->rxCount += got;
        g_LanBytesReceived += uint64_t(got);
    }
    // A full buffer is still success; cutting frames makes room for the next read.
    return true;
}

bool lanSocketSend(int socket, int type, const uint8_t* payload, int length) {
    if (socket == PLATFORM_NO_SOCKET || length < 0 || LAN_HEADER_SIZE + length > LAN_MAX_FRAME) return false;
    static uint8_t s_Frame[LAN_MAX_FRAME];
    if (!writeLanHeader(s_Frame, type, length)) return false;
    if (length > 0) std::memcpy(s_Frame + LAN_HEADER_SIZE, payload, size_t(length));
    int total = LAN_HEADER_SIZE + length, done = 0;
    while (done < total) {
        int sent = platformSocketSend(socket, s_Frame + done, total - done);
        if (sent == PLATFORM_NET_WOULD_BLOCK) {
            // A peer that takes nothing within the wait fails the send, even if part of the frame
            // has gone.
            if (!platformSocketWaitWritable(socket, 50)) return false;
            continue;
        }
        if (sent < 0) return false;
        done += sent;
        g_LanBytesSent += uint64_t(sent);
    }
    return true;
}
