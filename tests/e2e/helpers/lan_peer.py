#!/usr/bin/env python3
# lan_peer.py — a LAN peer written from the wire format alone (standard library only), for
# the two-game test: it joins a host on 127.0.0.1, rebuilds the world from the slices and
# reports what it sees of the other players and of block changes, one line per fact.
#   lan_peer.py watch PORT SECONDS NAME   lines: "world COLUMNS FINGERPRINT",
#                                         "player NAME X Y", "block X Y ID", "chat NAME: TEXT"
import socket
import struct
import sys
import time

MAGIC = b'NAUQ'


def frame(kind, payload):
    return MAGIC + struct.pack('<HH', len(payload), kind) + payload


def cstr(raw):
    return raw.split(b'\0', 1)[0].decode('utf-8', 'replace')


def fingerprint(front, wall, width):
    h = 2166136261
    for grid in (front, wall):
        for b in grid[:width * 128]:
            h = ((h ^ b) * 16777619) & 0xFFFFFFFF
    return h


def watch(port, seconds, name):
    s = socket.create_connection(('127.0.0.1', port), timeout=5)
    s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    s.sendall(frame(1, struct.pack('<ii32s', 1, 0, name.encode())))
    s.settimeout(0.2)
    buf = b''
    width = 0
    front = bytearray(1024 * 128)
    wall = bytearray(1024 * 128)
    seen = set()
    last_pos = {}
    end = time.time() + seconds
    out = sys.stdout
    while time.time() < end:
        try:
            data = s.recv(65536)
            if not data:
                break
            buf += data
        except socket.timeout:
            pass
        while len(buf) >= 8:
            if buf[:4] != MAGIC:
                buf = buf[1:]
                continue
            length, kind = struct.unpack_from('<HH', buf, 4)
            if len(buf) < 8 + length:
                break
            p = buf[8:8 + length]
            buf = buf[8 + length:]
            if kind == 2:
                width = struct.unpack_from('<i', p, 8)[0]
            elif kind == 3:
                first, n, _, _, dlen = struct.unpack_from('<HHIII', p, 4)
                cells = bytearray()
                for i in range(0, dlen, 2):
                    cells += bytes([p[20 + i + 1]]) * p[20 + i]
                front[first * 128:(first + n) * 128] = cells[:n * 128]
                wall[first * 128:(first + n) * 128] = cells[n * 128:]
                seen.update(range(first, first + n))
                if width and len(seen) == width:
                    print('world %d %08x' % (width, fingerprint(front, wall, width)), file=out, flush=True)
            elif kind == 5:
                for i in range(8):
                    e = p[4 + 102 * i:4 + 102 * (i + 1)]
                    if not e[0]:
                        continue
                    who = cstr(e[2:34])
                    x, y = struct.unpack_from('<ff', e, 42)
                    if who != name and last_pos.get(who) != (round(x, 1), round(y, 1)):
                        last_pos[who] = (round(x, 1), round(y, 1))
                        print('player %s %.2f %.2f' % (who, x, y), file=out, flush=True)
            elif kind == 7:
                x, y, bid = struct.unpack_from('<iiB', p, 0)
                print('block %d %d %d' % (x, y, bid), file=out, flush=True)
            elif kind == 12:
                print('chat %s: %s' % (cstr(p[:32]), cstr(p[32:160])), file=out, flush=True)
            elif kind == 13:
                s.sendall(frame(14, p[:8]))
    s.sendall(frame(15, struct.pack('<B64s', 0, b'Client disconnected')))
    s.close()


if __name__ == '__main__':
    if len(sys.argv) == 5 and sys.argv[1] == 'watch':
        watch(int(sys.argv[2]), float(sys.argv[3]), sys.argv[4])
    else:
        raise SystemExit('usage: lan_peer.py watch PORT SECONDS NAME')
