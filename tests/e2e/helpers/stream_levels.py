# stream_levels.py — loudness of a raw mono signed 16-bit stream (what SDL's disk audio
# driver writes) over a window: prints "peak rms" for samples [start, start + count).
import struct
import sys

path, start, count = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
with open(path, "rb") as f:
    f.seek(2 * start)
    data = f.read(2 * count)
samples = struct.unpack("<%dh" % (len(data) // 2), data[: len(data) // 2 * 2])
if len(samples) < count:
    print("short %d" % len(samples))
    sys.exit(0)
peak = max(abs(s) for s in samples)
rms = (sum(s * s for s in samples) / len(samples)) ** 0.5
print("%d %d" % (peak, int(rms)))
