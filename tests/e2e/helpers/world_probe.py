#!/usr/bin/env python3
# world_probe.py — reads a saved world slot for the crafting-and-chest walk: the player's
# place and bag, the changed cells and the chests; finds trunks, free cells and where a
# world cell appears on the screen. Standard library only.
import struct
import sys

HEADER = 493
W, H = 1280, 720
HALF_H = 16 * 0.52056706  # half height of the view at the block plane, zoom preset 0
DAY_SECONDS = 720  # the world's clock runs through a day in twelve minutes of play


def read_save(path):
    data = open(path, 'rb').read()
    if data[:4] != b'RAUQ':
        raise SystemExit('not a current save: %r' % data[:4])
    seed, = struct.unpack_from('<I', data, 76)
    health, = struct.unpack_from('<f', data, 88)
    x, y, vx, vy = struct.unpack_from('<ffff', data, 96)
    clock = struct.unpack_from('<f', data, 113)[0] * DAY_SECONDS
    keep, = struct.unpack_from('<I', data, 461)
    bag = [struct.unpack_from('<ii', data, 129 + 8 * i) for i in range(36)]
    changes_n, width = struct.unpack_from('<II', data, 417)
    pos = HEADER
    changes = {}
    for _ in range(changes_n):
        cx, cy, layer, cid = struct.unpack_from('<HHBB', data, pos)
        pos += 6
        if layer == 0:
            changes[(cx, cy)] = cid
    chests_n, = struct.unpack_from('<I', data, pos)
    pos += 4
    chests = {}
    for _ in range(chests_n):
        kx, ky = struct.unpack_from('<ii', data, pos)
        slots = [struct.unpack_from('<iiii', data, pos + 8 + 16 * i)[:2] for i in range(20)]
        chests[(kx, ky)] = slots
        pos += 332
    return dict(seed=seed, health=health, x=x, y=y, vx=vx, vy=vy, clock=clock, keep=keep, bag=bag, width=width,
                changes=changes, chests=chests)


def front_grid(raw_path, save):
    grid = bytearray(open(raw_path, 'rb').read())
    for (cx, cy), cid in save['changes'].items():
        grid[cx * 128 + cy] = cid
    return grid


def cell(grid, width, x, y):
    if x < 0 or x >= width or y < 0 or y >= 128:
        return 26
    return grid[x * 128 + y]


def screen_of(save, wx, wy):
    # The camera settles leaning toward the pointer, so the point under the pointer moves
    # with it: solve for the pointer that rests on (wx, wy).
    ratio = W / H
    u = (wx - save['x']) / (ratio * HALF_H + 2.5)
    v = (wy - (save['y'] + 1.2)) / (HALF_H + 1.5)
    return int(round((u + 1) * W / 2)), int(round((1 - v) * H / 2))


def reach(save, tx, ty):
    dx, dy = tx + 0.5 - save['x'], ty + 0.5 - (save['y'] + 0.9)
    return (dx * dx + dy * dy) ** 0.5


def main():
    cmd = sys.argv[1]
    save = read_save(sys.argv[2])
    if cmd == 'info':  # seed size
        size = {256: 0, 512: 1, 1024: 2}[save['width']]
        print(save['seed'], size)
    elif cmd == 'count':  # total of one item in the bag
        item = int(sys.argv[3])
        print(sum(c for i, c in save['bag'] if i == item))
    elif cmd == 'slot':  # first hotbar slot (1..9) holding an item, 0 when none
        item = int(sys.argv[3])
        print(next((k + 1 for k, (i, c) in enumerate(save['bag'][:9]) if i == item and c > 0), 0))
    elif cmd == 'health':
        print('%d' % int(save['health']))
    elif cmd == 'x':
        print('%.2f' % save['x'])
    elif cmd == 'state':  # "dead keep x y still": still when the body is at rest
        still = abs(save['vx']) < 0.01 and abs(save['vy']) < 0.01
        print('%d %d %.3f %.3f %d' % (save['health'] <= 0, save['keep'], save['x'], save['y'], still))
    elif cmd == 'clock':  # the world's clock in seconds of play since midnight
        print('%.4f' % save['clock'])
    elif cmd == 'since':  # whether SECONDS of play have passed since the clock read CLOCK
        passed = (save['clock'] - float(sys.argv[3])) % DAY_SECONDS
        print('yes' if passed >= float(sys.argv[4]) else 'no')
    elif cmd == 'screen':  # the pointer over a cell's centre, with the view settled
        print('%d %d' % screen_of(save, int(sys.argv[3]) + 0.5, int(sys.argv[4]) + 0.5))
    elif cmd == 'trunk':  # the nearest trunk column: "dx" to walk, or "mine sx sy" for a reachable log
        grid = front_grid(sys.argv[3], save)
        w = save['width']
        px = int(save['x'])
        logs = [(abs(x + 0.5 - save['x']), x, y) for x in range(max(0, px - 60), min(w, px + 60))
                for y in range(int(save['y']) - 2, int(save['y']) + 7) if cell(grid, w, x, y) == 4]
        if not logs:
            print('none')
            return
        reachable = [(reach(save, x, y), x, y) for _, x, y in logs if reach(save, x, y) < 5.5]
        if reachable:
            _, x, y = min(reachable)
            print('mine %d %d %d %d' % ((x, y) + screen_of(save, x + 0.5, y + 0.5)))
        else:
            _, x, _ = min(logs)
            print('walk %.2f' % (x + 0.5 - save['x']))
    elif cmd == 'free':  # an empty cell on the ground beside the player, n columns away
        grid = front_grid(sys.argv[3], save)
        w = save['width']
        for n in [int(a) for a in sys.argv[4:]]:
            x = int(save['x']) + n
            y = int(save['y'])
            while cell(grid, w, x, y - 1) == 0 and y > 1:
                y -= 1
            while cell(grid, w, x, y) != 0 and y < 127:
                y += 1
            if cell(grid, w, x, y) == 0 and cell(grid, w, x, y - 1) not in (0, 41) and reach(save, x, y) < 5.5:
                print('%d %d %d %d' % ((x, y) + screen_of(save, x + 0.5, y + 0.5)))
                return
        print('none')
    elif cmd == 'cell':  # the front cell after the saved changes
        grid = front_grid(sys.argv[3], save)
        print(cell(grid, save['width'], int(sys.argv[4]), int(sys.argv[5])))
    elif cmd == 'chest':  # "id count" of a chest slot
        slots = save['chests'].get((int(sys.argv[3]), int(sys.argv[4])))
        print('%d %d' % tuple(slots[int(sys.argv[5])]) if slots else 'none')


if __name__ == '__main__':
    main()
