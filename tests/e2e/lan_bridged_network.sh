#!/usr/bin/env bash
# A LAN game over a real network: inside a network namespace of its own, three more
# namespaces (the headless host and two games) on one bridge, the games' links delayed by
# 80 ± 20 ms each way (a VDE hub and wirefilter between two taps) and losing 2 % of the
# packets each way (nftables). Each game (quarrion-lan-bot: the game's own step, client and
# discovery, played by a script) finds the host by its broadcast beacon on the bridge,
# joins within 2 s and plays 5 minutes: building with dirt and mining it back, walking,
# chatting. No disconnect; at the end both games and the host hold the same world.
# QUARRION_BRIDGED_SECONDS shortens the play for a quick look (300 unless set).
# Nothing is sent outside the namespaces it makes. Needs root (CI runs as root).
set -euo pipefail
BIN=${QUARRION_BINARY_DIR:?the build folder}
HOST_PROGRAM="$BIN/quarrion-host" BOT="$BIN/tests/quarrion-lan-bot"
PLAY_SECONDS=${QUARRION_BRIDGED_SECONDS:-300}

# Root of the machine, not the root of a user namespace (tests/run_all.sh makes one for
# other users), where taps cannot be opened.
awk 'NR == 1 { exit !($1 == 0 && $2 == 0 && $3 == 4294967295) }' /proc/self/uid_map &&
  [ "$(id -u)" -eq 0 ] || { echo "SKIP: making network namespaces, bridges and taps needs root"; exit 0; }
for tool in ip nft vde_switch wirefilter; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (./setup.sh test installs it)" >&2; exit 1; }
done

# Everything below happens in a network namespace and a mount namespace of this test's own:
# the bridge, the taps and the named namespaces (kept in a private /run/netns) vanish with it.
if [ -z "${QUARRION_BRIDGED_NS:-}" ]; then
  export QUARRION_BRIDGED_NS=1
  exec unshare --net --mount --propagation private -- bash "$0" "$@"
fi
mkdir -p /run/netns
mount -t tmpfs quarrion-netns /run/netns
ip link set lo up

fail() { echo "FAIL: $*" >&2; exit 1; }
T=$(mktemp -d)
GROUPS_STARTED=() PIDS_STARTED=()
stop_all() {
  for pid in "${PIDS_STARTED[@]}"; do kill "$pid" 2>/dev/null || true; done
  for group in "${GROUPS_STARTED[@]}"; do kill -- "-$group" 2>/dev/null || true; done
  for file in "$T"/*.pid; do [ -f "$file" ] && kill "$(cat "$file")" 2>/dev/null || true; done
  rm -rf "$T"
}
trap stop_all EXIT

# ---- The network: 10.233.0.1 the host, .2 and .3 the games, all on bridge qbr0.
ip link add qbr0 type bridge
ip link set qbr0 up
i=1
for n in h a b; do
  ip netns add "qn-$n"
  ip -n "qn-$n" link set lo up
  ip link add "qv-$n" type veth peer name eth0 netns "qn-$n"
  ip -n "qn-$n" addr add "10.233.0.$i/24" dev eth0
  ip -n "qn-$n" link set eth0 up
  # The beacon goes to 255.255.255.255: out of this link, the only one there is.
  ip -n "qn-$n" route add default dev eth0
  i=$((i + 1))
done
ip link set qv-h master qbr0 up
# A game's link: its veth on a bridge of its own with tap A; a VDE hub on A, wirefilter
# between the hub and tap B; B on the shared bridge. Both directions pass the filter.
for n in a b; do
  ip link add "qb-$n" type bridge
  ip link set "qb-$n" up
  ip link set "qv-$n" master "qb-$n" up
  ip tuntap add "qta-$n" mode tap
  ip tuntap add "qtb-$n" mode tap
  ip link set "qta-$n" master "qb-$n" up
  ip link set "qtb-$n" master qbr0 up
  vde_switch --daemon --hub --tap "qta-$n" --sock "$T/vde-$n" --pidfile "$T/vde-$n.pid" </dev/null >"$T/vde-$n.log" 2>&1
  for _ in $(seq 1 50); do [ -S "$T/vde-$n/ctl" ] && break; sleep 0.1; done
  setsid -f sh -c "echo \$\$ > '$T/wire-$n.group'; sleep infinity | wirefilter -v '$T/vde-$n:tap://qtb-$n' -d 80+20" \
    </dev/null >"$T/wire-$n.log" 2>&1
  for _ in $(seq 1 50); do [ -s "$T/wire-$n.group" ] && break; sleep 0.1; done
  GROUPS_STARTED+=("$(cat "$T/wire-$n.group")")
done
# 2 % of the packets lost each way: what a game receives, and what the host receives from it.
lose() { # lose NAMESPACE [SOURCE-MATCH]
  ip netns exec "$1" nft -f - <<EOF
table inet quarrion_loss {
  chain input { type filter hook input priority 0; policy accept; ${2:-} numgen random mod 100 < 2 counter drop; }
}
EOF
}
lose qn-a
lose qn-b
lose qn-h "ip saddr { 10.233.0.2, 10.233.0.3 }"

# The measured round trip (it grows when the machine is busy).
for n in a b; do
  rtt=$(ip netns exec "qn-$n" ping -c 10 -i 0.2 -q 10.233.0.1 | sed -n 's|.*= [0-9.]*/\([0-9.]*\)/.*|\1|p')
  echo "round trip game $n to host: ${rtt:-?} ms on average"
  awk -v r="${rtt:-0}" 'BEGIN { exit !(r >= 120 && r <= 400) }' || fail "the round trip is ${rtt:-unmeasured} ms, not about 160"
done

# ---- The host: a world made by the game's own code in slot 1, served with no window.
mkdir -p "$T/host/Quarrion"
"$BOT" make-world "$T/host/Quarrion" || fail "the world could not be made"
mkfifo "$T/host.in"
sleep infinity >"$T/host.in" &
PIDS_STARTED+=($!)
ip netns exec qn-h env XDG_DATA_HOME="$T/host" "$HOST_PROGRAM" --host 1 --name Hal <"$T/host.in" >"$T/host.log" 2>&1 &
HOST_PID=$!
PIDS_STARTED+=("$HOST_PID")
for _ in $(seq 1 100); do grep -q "^Hosting " "$T/host.log" 2>/dev/null && break; sleep 0.1; done
grep -q "^Hosting " "$T/host.log" || { cat "$T/host.log" >&2; fail "the host did not start"; }

# ---- Two games find it, join and play.
# Each plays a few steps from the spawn point, on its own ground.
ip netns exec qn-a "$BOT" play Ann "$PLAY_SECONDS" -12 >"$T/a.log" 2>&1 &
A_PID=$!
ip netns exec qn-b "$BOT" play Bob "$PLAY_SECONDS" 12 >"$T/b.log" 2>&1 &
B_PID=$!
PIDS_STARTED+=("$A_PID" "$B_PID")
a_status=0 b_status=0
wait "$A_PID" || a_status=$?
wait "$B_PID" || b_status=$?
echo "stop" >"$T/host.in"
host_status=0
wait "$HOST_PID" || host_status=$?

for n in a b h; do
  dropped=$(ip netns exec "qn-$n" nft list table inet quarrion_loss | sed -n 's/.*counter packets \([0-9]*\).*/\1/p')
  echo "packets dropped on the way into $n: $dropped"
done
for n in a b; do echo "--- game $n:"; grep -v '^chat ' "$T/$n.log" || true; done
echo "--- host:"
grep -v '^\[chat\] [^S]' "$T/host.log" || true

[ "$a_status" -eq 0 ] && [ "$b_status" -eq 0 ] || fail "a game ended with a fault (Ann $a_status, Bob $b_status)"
[ "$host_status" -eq 0 ] || fail "the host exited with $host_status"
for n in a b; do
  grep -q "^found Hal at 10.233.0.1:25565 after" "$T/$n.log" || fail "game $n did not find the host by its beacon"
  # The join: from the connection to the last column (hello, welcome, the world's slices over
  # the slow, lossy link). The TCP handshake before it is the kernel's (a lost SYN costs 1 s).
  join_ms=$(sed -n 's/^joined in \([0-9]*\) ms$/\1/p' "$T/$n.log")
  [ -n "$join_ms" ] && [ "$join_ms" -lt 2000 ] || fail "game $n joined in ${join_ms:-no} ms, not under 2000"
  ! grep -q "^disconnected" "$T/$n.log" || fail "game $n was disconnected"
  edits=$(sed -n 's/^edits //p' "$T/$n.log")
  [ "${edits:-0}" -ge $((PLAY_SECONDS / 30)) ] || fail "game $n changed only ${edits:-0} cells"
done
# Every line of chat reached the other game.
for pair in "a Bob" "b Ann"; do
  set -- $pair
  said=$(grep -c "^chat $2: line" "$T/$( [ "$1" = a ] && echo b || echo a ).log" || true)
  heard=$(grep -c "^chat $2: line" "$T/$1.log" || true)
  [ "$heard" -ge 1 ] && [ "$heard" -eq "$said" ] || fail "game $1 heard $heard of $2's $said chat lines"
done
[ "$(grep -c 'joined the game!' "$T/host.log")" -eq 2 ] || fail "the host saw other than two joins"
print_a=$(sed -n 's/^fingerprint //p' "$T/a.log")
print_b=$(sed -n 's/^fingerprint //p' "$T/b.log")
print_host=$(sed -n 's/^World fingerprint //p' "$T/host.log" | tail -n 1)
[ -n "$print_a" ] && [ "$print_a" = "$print_b" ] && [ "$print_a" = "$print_host" ] ||
  fail "the worlds differ at the end: Ann $print_a, Bob $print_b, host $print_host"
print_start=$(sed -n 's/^World fingerprint //p' "$T/host.log" | head -n 1)
[ "$print_host" != "$print_start" ] || fail "the games left no mark on the host's world"
echo "PASS"
