#!/usr/bin/env bash
# Fails when a file of the engine or the game includes a folder above its own layer, or when a
# screen includes another screen, naming the file and the line. Layers, bottom to top:
#   engine/core; engine/platform; engine/files, gfx, config, audio, video, ui; engine/shell;
#   runtime (the world's base); ships (people and ships); economy;
#   the screens seamap, battle, landbattle, port, portservices, frontend (never one another);
#   game (start-up, new game, saved game, the tables that tie the rest together).
set -u
root=$1
# Includes that still point upward, one a line: the including file, the included header, and
# why it stays until the code moves.
exceptions=$(cat <<'LIST'
LIST
)
cd "$root" || exit 1
folders="engine runtime ships economy seamap battle landbattle port portservices frontend game"
existing=$(for f in $folders; do [ -d "$f" ] && echo "$f"; done)
# shellcheck disable=SC2086
grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' --include='*.cpp' --include='*.h' $existing \
  | awk -v exceptions="$exceptions" '
function folder(path,   parts, n) {
    n = split(path, parts, "/")
    if (parts[1] == "engine" && n > 2) return "engine/" parts[2]
    return n > 1 ? parts[1] : ""
}
function layer(f) {
    if (f == "engine/core") return 0
    if (f == "engine/platform") return 1
    if (f ~ /^engine\/(files|gfx|config|audio|video|ui)$/) return 2
    if (f == "engine/shell") return 3
    if (f == "runtime") return 4
    if (f == "ships") return 5
    if (f == "economy") return 6
    if (f ~ /^(seamap|battle|landbattle|port|portservices|frontend)$/) return 7
    if (f == "game") return 8
    return -1
}
BEGIN {
    n = split(exceptions, lines, "\n")
    for (i = 1; i <= n; ++i) {
        split(lines[i], words, " ")
        if (words[1] != "") allowed[words[1] " " words[2]] = 1
    }
}
{
    split($0, head, ":")
    file = head[1]
    line = head[2]
    if (!match($0, /"[^"]+"/)) next
    target = substr($0, RSTART + 1, RLENGTH - 2)
    from = folder(file)
    to = folder(target)
    lf = layer(from)
    lt = layer(to)
    if (lf < 0 || lt < 0) next
    if (lt < lf || (lt == lf && (lf != 7 || from == to))) next
    if ((file " " target) in allowed) { used[file " " target] = 1; next }
    printf "%s:%s includes %s, a layer above %s or a sibling screen\n", file, line, target, from
    ++bad
}
END {
    for (key in allowed) {
        if (!(key in used)) { printf "stale exception: %s\n", key; ++bad }
    }
    if (bad) { printf "0 passed, 1 failed\n"; exit 1 }
    print "1 passed, 0 failed"
}'
