#!/bin/sh
# Starts or stops the private CUPS server, with its PDF-writing queues, that the printing suites print on.
#
#   cupsserver.sh start|stop <state dir>
#
# The server lives entirely in the state folder (configuration, spool, logs,
# the backend and the socket it listens on, <state dir>/cups.sock), so it
# neither needs nor disturbs a system CUPS and writes nothing outside that
# folder; root is not needed, and when root starts it, it runs as root.
# Each queue writes every job as a PDF of its own, <state dir>/out/<queue>/job-<id>.pdf.
set -eu

usage() {
    echo "usage: $0 start|stop <state dir>" >&2
    exit 2
}
[ $# -eq 2 ] || usage
action=$1
state=$(realpath -m "$2")
socket="$state/cups.sock"
marker="$state/.somora-cups-state"
pidfile="$state/cupsd.pid"
here=$(dirname "$(realpath "$0")")
ppd=$here/pdfqueue.ppd
# Where the system keeps the server's filters and helpers.
system_bin=/usr/lib/cups
queues="somora-pdf somora,pdf somora-stopped somora-rejecting somora-margins somora-clockwise somora-letter somora-b5"

# Our server, told apart from any other by the configuration it was started
# with; a zombie has no command line and counts as gone. The path goes in as
# an escaped pattern so that grep does not find its own command line. Where
# /proc is closed to us, the process id the start wrote down stands in for
# the command line, and a server that has let go of its socket counts as gone.
our_servers() {
    pattern=$(printf '%s/cupsd.conf' "$state" | sed 's/[][\\.*^$]/\\&/g')
    grep -lzx -- "$pattern" /proc/[0-9]*/cmdline 2>/dev/null |
        sed -n 's|^/proc/\([0-9]*\)/cmdline$|\1|p' || true
    pid=$(cat "$pidfile" 2>/dev/null) || return 0
    if [ ! -r "/proc/$pid/cmdline" ] && [ -S "$socket" ] && kill -0 "$pid" 2>/dev/null; then
        echo "$pid"
    fi
}

# Alive and not yet a zombie; where /proc is closed to us, a zombie passes.
running() {
    kill -0 "$1" 2>/dev/null || return 1
    [ "$(sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1)" != Z ]
}

stop_server() {
    pids=$(our_servers)
    [ -n "$pids" ] || return 0
    # shellcheck disable=SC2086
    kill -TERM $pids 2>/dev/null || true
    i=0
    while [ -n "$(our_servers)" ]; do
        if [ $i -ge 60 ]; then
            # shellcheck disable=SC2046
            kill -KILL $(our_servers) 2>/dev/null || true
            return 0
        fi
        sleep 0.05
        i=$((i + 1))
    done
}

fail() {
    echo "cupsserver: $1" >&2
    for log in "$state/log/cupsd.out" "$state/log/error_log" "$state/log/lpadmin.err"; do
        if [ -s "$log" ]; then
            echo "--- $log" >&2
            tail -n 40 "$log" >&2
        fi
    done
    stop_server
    exit 1
}

write_config() {
    # Administration is for whoever started the server: its group is the
    # one peer credentials are checked against.
    cat >"$state/cups-files.conf" <<EOF
ServerRoot $state/etc
ServerBin $state/serverbin
RequestRoot $state/spool
TempDir $state/spool/tmp
CacheDir $state/cache
StateDir $state/run
ErrorLog $state/log/error_log
AccessLog $state/log/access_log
PageLog $state/log/page_log
Printcap $state/run/printcap
SystemGroup $(id -gn)
FileDevice No
SetEnv SOMORA_CUPS_OUT $state/out
EOF
    # Without a location the server cannot match the peer-credential
    # authorization that administration over the socket relies on.
    cat >"$state/cupsd.conf" <<EOF
LogLevel warn
Listen $socket
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
<Location />
  Order allow,deny
</Location>
EOF
}

# The system's filters and helpers, and a backend of our own in place of the
# system's: the server looks for every program in one folder.
server_bin() {
    bin=$state/serverbin
    mkdir -p "$bin/backend"
    for d in cgi-bin daemon driver filter monitor notifier; do
        ln -s "$system_bin/$d" "$bin/$d"
    done
    # Owner-only, so that a server run by root runs it as root rather than
    # as its unprivileged user, who could not write into the state folder:
    # the backend always runs as whoever started the server.
    cp "$here/pdfout" "$bin/backend/pdfout"
    chmod 0700 "$bin/backend/pdfout"
}

# A copy of the driver with its lines changed; fails unless every change took.
# Each change is "keyword|new line", the keyword matching the start of the line.
derived_ppd() {
    out=$1
    shift
    cp "$ppd" "$out"
    for change in "$@"; do
        key=${change%%|*}
        line=${change#*|}
        awk -v key="$key" -v line="$line" 'index($0, key) == 1 { $0 = line } { print }' "$out" >"$out.new"
        mv "$out.new" "$out"
        grep -qxF "$line" "$out" || fail "could not write $line into $(basename "$out")"
    done
}

# The drivers of the queues that are not plain whole-sheet A4:
# - margins: A4 with unequal margins, as most real printers have: left 12.7,
#   bottom 19.05, right 6.35 and top 25.4 mm;
# - clockwise: the same margins, from a driver that turns landscape pages a
#   quarter clockwise onto the sheet rather than counter-clockwise;
# - letter: Letter by default, a quarter inch unprintable all round;
# - b5: JIS B5 by default, printable to the edges.
write_ppds() {
    a4_margins='*ImageableArea A4/A4: "36 54 577 770"'
    derived_ppd "$state/somora-margins.ppd" "*ImageableArea A4/A4:|$a4_margins"
    derived_ppd "$state/somora-clockwise.ppd" "*ImageableArea A4/A4:|$a4_margins" \
        "*LandscapeOrientation:|*LandscapeOrientation: Minus90"
    derived_ppd "$state/somora-letter.ppd" \
        '*ImageableArea Letter/Letter:|*ImageableArea Letter/Letter: "18 18 594 774"' \
        '*DefaultPageSize:|*DefaultPageSize: Letter' '*DefaultPageRegion:|*DefaultPageRegion: Letter' \
        '*DefaultImageableArea:|*DefaultImageableArea: Letter' \
        '*DefaultPaperDimension:|*DefaultPaperDimension: Letter'
    derived_ppd "$state/somora-b5.ppd" \
        '*DefaultPageSize:|*DefaultPageSize: B5' '*DefaultPageRegion:|*DefaultPageRegion: B5' \
        '*DefaultImageableArea:|*DefaultImageableArea: B5' \
        '*DefaultPaperDimension:|*DefaultPaperDimension: B5'
}

add_queue() {
    q=$1
    queue_ppd=$ppd
    [ -e "$state/$q.ppd" ] && queue_ppd=$state/$q.ppd
    mkdir -p "$state/out/$q"
    CUPS_SERVER=$socket lpadmin -p "$q" -E -v "pdfout:/$q" -P "$queue_ppd" 2>>"$state/log/lpadmin.err" ||
        fail "could not add the queue $q"
}

start() {
    [ -x "$system_bin/filter/pdftopdf" ] || fail "the PDF filter $system_bin/filter/pdftopdf is not installed"
    stop_server
    mkdir -p "$state"
    # Refuse to empty a folder that is not ours.
    if [ -n "$(ls -A "$state")" ] && [ ! -e "$marker" ]; then
        echo "cupsserver: $state holds other files; not touching it" >&2
        exit 1
    fi
    find "$state" -mindepth 1 -delete
    : >"$marker"
    mkdir -p "$state/etc" "$state/spool/tmp" "$state/cache" "$state/run" "$state/log" "$state/out"
    write_config
    server_bin
    # Its own session, so that the server outlives this script and is not
    # hit by signals meant for the test run.
    setsid /usr/sbin/cupsd -f -c "$state/cupsd.conf" -s "$state/cups-files.conf" \
        </dev/null >"$state/log/cupsd.out" 2>&1 &
    server=$!
    echo "$server" >"$pidfile"
    i=0
    until CUPS_SERVER=$socket lpstat -r 2>/dev/null | grep -q "is running"; do
        [ $i -lt 100 ] || fail "the server did not answer on $socket"
        running "$server" || fail "the server exited at start-up"
        sleep 0.05
        i=$((i + 1))
    done
    write_ppds
    for q in $queues; do
        add_queue "$q"
    done
    export CUPS_SERVER="$socket"
    lpadmin -d somora-pdf 2>>"$state/log/lpadmin.err" || fail "could not make somora-pdf the default"
    cupsdisable somora-stopped || fail "could not stop somora-stopped"
    cupsreject somora-rejecting || fail "could not make somora-rejecting refuse jobs"
    echo "CUPS on $socket, PDFs in $state/out/<queue>"
}

case $action in
start) start ;;
stop)
    stop_server
    rm -f "$socket" "$pidfile"
    ;;
*) usage ;;
esac
