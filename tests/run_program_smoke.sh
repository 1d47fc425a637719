#!/usr/bin/env bash
# Starts the game on SDL's dummy video driver in a fresh game folder, lets it run, then asks it to
# close (SDL turns SIGTERM into the window's close request). It must end by itself with exit code
# 0, having created its temporary folder.
set -u
program=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy BRINEMARK_DIR="$folder" "$program" --windowed &
pid=$!
# The temporary folder appears once the program runs (SDL is up by then); give it a frame more.
for _ in $(seq 1 300); do
  [ -d "$folder/data/temp" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
sleep 1
kill -TERM "$pid"
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  kill -KILL "$pid"
  echo "the program did not end after the close request"
  exit 1
fi
wait "$pid"
code=$?
[ "$code" -eq 0 ] || { echo "exit code $code"; exit 1; }
[ -d "$folder/data/temp" ] || { echo "data/temp was not created"; exit 1; }
echo "1 passed, 0 failed"
