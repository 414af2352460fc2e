#!/usr/bin/env bash
# Runs one DOS command line in the emulator, headless, and ends with the program's exit code.
#   dos/run.sh [-m MACHINE] [-t SECONDS] [-c CYCLES] [-n] [-a IMAGE] [-w] DIR PROGRAM.EXE [ARGUMENTS...] [> FILE]
#   dos/run.sh [-m MACHINE] [-t SECONDS] [-c CYCLES] [-n] [-a IMAGE] [-w] DIR BATCH.BAT
# DIR becomes drive C: and the current directory. Arguments are passed as they are, so a
# redirection like '>' 'OUT.TXT' works as it does at the DOS prompt. MACHINE is the emulator's
# machine type (default svga_s3; vesa_oldvbe reports VBE 1.2, svga_et4000 has no VBE). CYCLES is
# the emulator's cycles setting (default max; "fixed 10000" makes emulated time an instruction
# count, for the DOS benchmark).
# RUNCODE.EXE (build-dos/) must be in DIR. Exit codes: the program's, or 124 when the run timed
# out (a divide overflow or a wild jump hangs the emulator rather than ending it), or 125 when
# the program could not be started. A batch file runs many programs in one emulator session
# (each line its own RUNCODE.EXE with its own exit-code file); the exit code is then 0 unless the
# session timed out. -n runs the emulator as the unprivileged user nobody when started as root,
# so that files without write permission are read-only in DOS too (DIR must then be writable by
# everyone). -a mounts a FAT floppy image as drive A: (a mounted folder never fills up; an image
# does). -w shows the emulator's window (on $DISPLAY) instead of running headless; its screenshot
# key (Ctrl+F5) saves PNG files into DIR/CAPTURE; the emulator's own messages go to standard error.
set -euo pipefail

machine=svga_s3
seconds=60
cycles=max
as_user=()
floppy=()
video=dummy
messages=/dev/null
while getopts "m:t:c:na:w" option; do
  case $option in
    m) machine=$OPTARG ;;
    t) seconds=$OPTARG ;;
    c) cycles=$OPTARG ;;
    n) [ "$(id -u)" -eq 0 ] && as_user=(runuser -u nobody --) ;;
    w) video=x11 messages=/dev/stderr ;;
    a) floppy=(-c "imgmount a \"$(realpath "$OPTARG")\" -t floppy") ;;
    *) echo "usage: $0 [-m MACHINE] [-t SECONDS] [-c CYCLES] [-n] [-a IMAGE] [-w] DIR PROGRAM.EXE [ARGUMENTS...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 2 ] || { echo "usage: $0 [-m MACHINE] [-t SECONDS] DIR PROGRAM.EXE [ARGUMENTS...]" >&2; exit 2; }
dir=$(cd "$1" && pwd)
shift

conf=$(mktemp --suffix=.conf)
chmod 644 "$conf"
trap 'rm -f "$conf"' EXIT
cat >"$conf" <<CONF
[sdl]
fullscreen=false
output=surface
[dosbox]
machine=$machine
memsize=16
captures=$dir/CAPTURE
[render]
frameskip=10
[cpu]
core=auto
cycles=$cycles
[mixer]
nosound=true
[speaker]
pcspeaker=false
tandy=off
disney=false
[sblaster]
sbtype=none
[gus]
gus=false
[midi]
mpu401=none
[dos]
xms=true
ems=false
umb=true
[autoexec]
CONF

command="RUNCODE.EXE EXITCODE.TXT $*"
case $1 in *.BAT | *.bat) command="CALL $*" ;; esac
rm -f "$dir/EXITCODE.TXT"
status=0
SDL_VIDEODRIVER=$video SDL_AUDIODRIVER=dummy timeout "$seconds" \
  "${as_user[@]}" env HOME="$dir" dosbox -conf "$conf" -noconsole -c "mount c \"$dir\"" "${floppy[@]}" -c "c:" -c "$command" -c "exit" \
  >"$messages" 2>&1 || status=$?
if [ $status -eq 124 ]; then
  echo "dos/run.sh: $* did not end within $seconds seconds" >&2
  exit 124
fi
case $1 in *.BAT | *.bat) exit 0 ;; esac
[ -f "$dir/EXITCODE.TXT" ] || { echo "dos/run.sh: $* left no exit code" >&2; exit 125; }
code=$(cat "$dir/EXITCODE.TXT")
rm -f "$dir/EXITCODE.TXT"
[ "$code" = "-1" ] && { echo "dos/run.sh: cannot start $1" >&2; exit 125; }
exit "$code"
