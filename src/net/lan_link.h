// lan_link.h — one TCP connection of the LAN game: its socket, its receive buffer and an
// output buffer that takes whole frames only, flushed without ever blocking the frame.
#pragma once

#include <cstdint>

#include "net/lan_protocol.h"

struct LanLink {
    int socket;                     // PLATFORM_NO_SOCKET when closed
    uint8_t rx[LAN_RX_BUFFER_SIZE]; // bytes read but not yet cut into frames
    int rxCount;
    uint8_t* tx; // the link's output buffer (fixed storage, not owned)
    int txCapacity;
    int txStart, txEnd; // unsent bytes are tx[txStart..txEnd)
    uint8_t broken;     // a frame could not be queued or a send failed
};

// Every byte the game's LAN connections sent and received, for the debug overlay's rate.
extern uint64_t g_LanBytesSent, g_LanBytesReceived;

// Gives a link its socket and output storage and empties both buffers.
void lanLinkOpen(LanLink* link, int socket, uint8_t* txStorage, int txCapacity);
// Closes the socket and empties the buffers.
void lanLinkClose(LanLink* link);
// Queues one frame whole, or not at all (then the link is marked broken), and sends what
// the socket takes at once. False when the frame was not queued.
bool lanLinkQueue(LanLink* link, int type, const uint8_t* payload, int length);
// Sends queued bytes until the socket would block. False (and broken) on a send failure.
bool lanLinkFlush(LanLink* link);
// Reads into the free space of the receive buffer until no data waits or it is full.
// False when the peer closed the connection or a read failed.
bool lanLinkRead(LanLink* link);
// Bytes still waiting in the output buffer.
inline int lanLinkPending(const LanLink* link) {
    return link->txEnd - link->txStart;
}

// Builds the header and sends one frame straight on the socket, waiting at most 50 ms each
// time the socket would block. False for no socket, an oversized frame, a timed-out wait or
// a failed send. Used where a frame is the last thing a connection carries.
bool lanSocketSend(int socket, int type, const uint8_t* payload, int length);
