#!/bin/sh
# Starts or stops the private CUPS server, with its PDF-writing queues, that the printing suites print on.
#
#   cupsserver.sh start|stop <state dir>
#
# The server lives entirely in the state folder (configuration, spool, logs and
# the socket it listens on, <state dir>/cups.sock), so it neither needs nor
# disturbs a system CUPS. Each queue writes its PDFs into <state dir>/out/<queue>.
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
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
queues="somora-pdf somora,pdf somora-stopped somora-rejecting somora-margins"

# The backend reads its settings from a fixed place named after the queue, so
# these files are the only ones outside the state folder.
backend_conf() {
    echo "/etc/cups/cups-pdf-$1.conf"
}

# Our server, told apart from any other by the configuration it was started
# with; a zombie has no command line and counts as gone. The path goes in as
# an escaped pattern so that grep does not find its own command line.
our_servers() {
    pattern=$(printf '%s/cupsd.conf' "$state" | sed 's/[][\\.*^$]/\\&/g')
    grep -lzx -- "$pattern" /proc/[0-9]*/cmdline 2>/dev/null |
        sed -n 's|^/proc/\([0-9]*\)/cmdline$|\1|p' || true
}

# Alive and not yet a zombie.
running() {
    [ "$(sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1)" != Z ] && [ -e "/proc/$1" ]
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

remove_backend_confs() {
    for q in $queues; do
        rm -f "$(backend_conf "$q")"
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
    remove_backend_confs
    exit 1
}

write_config() {
    cat >"$state/cups-files.conf" <<EOF
ServerRoot $state/etc
RequestRoot $state/spool
TempDir $state/spool/tmp
CacheDir $state/cache
StateDir $state/run
ErrorLog $state/log/error_log
AccessLog $state/log/access_log
PageLog $state/log/page_log
Printcap $state/run/printcap
SystemGroup root
FileDevice No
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

# A driver whose printable area on A4 leaves unequal margins, as most real
# printers have: left 12.7, bottom 19.05, right 6.35 and top 25.4 mm.
margins_ppd() {
    sed 's|^\*ImageableArea A4/A4: .*|*ImageableArea A4/A4: "36 54 577 770"|' "$ppd" >"$state/margins.ppd"
    grep -q '^\*ImageableArea A4/A4: "36 54 577 770"' "$state/margins.ppd" ||
        fail "could not write the printer description with margins"
}

add_queue() {
    q=$1
    queue_ppd=$ppd
    [ "$q" = somora-margins ] && queue_ppd=$state/margins.ppd
    mkdir -p "$state/out/$q"
    cat >"$(backend_conf "$q")" <<EOF
Out $state/out/$q
AnonDirName $state/out/$q
Spool $state/backend-spool
Log $state/log
EOF
    # The driver's own defaults would name files after the title PostScript
    # carries and log every detail.
    CUPS_SERVER=$socket lpadmin -p "$q" -E -v "cups-pdf:/$q" -P "$queue_ppd" \
        -o TitlePref=1 -o LogType=3 2>>"$state/log/lpadmin.err" ||
        fail "could not add the queue $q"
}

start() {
    [ -x /usr/lib/cups/backend/cups-pdf ] || fail "the cups-pdf backend is not installed"
    [ -r "$ppd" ] || fail "$ppd is missing"
    [ "$(id -u)" -eq 0 ] || fail "the PDF backend runs only under a server started by root"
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
    # Its own session, so that the server outlives this script and is not
    # hit by signals meant for the test run.
    setsid /usr/sbin/cupsd -f -c "$state/cupsd.conf" -s "$state/cups-files.conf" \
        </dev/null >"$state/log/cupsd.out" 2>&1 &
    server=$!
    i=0
    until CUPS_SERVER=$socket lpstat -r 2>/dev/null | grep -q "is running"; do
        [ $i -lt 100 ] || fail "the server did not answer on $socket"
        running "$server" || fail "the server exited at start-up"
        sleep 0.05
        i=$((i + 1))
    done
    margins_ppd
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
    remove_backend_confs
    rm -f "$socket"
    ;;
*) usage ;;
esac
