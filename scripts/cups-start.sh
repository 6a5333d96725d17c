#!/usr/bin/env bash
# Starts a private print system for the printing tests: cupsd on a domain socket in STATE_DIR
# (CUPS_SERVER=STATE_DIR/cups.sock) whose default queue "veldrano" feeds ippeveprinter, a virtual
# IPP Everywhere printer on a loopback port that keeps every document in STATE_DIR/printer.
# Never touches a system CUPS. Usage: cups-start.sh STATE_DIR; cups-stop.sh STATE_DIR ends it.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
dir=${1:?usage: cups-start.sh STATE_DIR}

"$here/install-deps.sh" print
"$here/cups-stop.sh" "$dir" # what an interrupted run left behind

mkdir -p "$dir"/{etc,spool,cache,state,log,printer,tmp}
chmod 755 "$dir"
# Filters run as lp and write their temporary files here.
chown root:lp "$dir/tmp"
chmod 1770 "$dir/tmp"

fail() {
  echo "cups-start: $*" >&2
  tail -n 20 "$dir"/log/* >&2 || true
  "$here/cups-stop.sh" "$dir"
  exit 1
}

# Starts a daemon of ours in its own session, detached from ctest's pipes; its pid goes to NAME.pid.
spawn() {
  local name=$1
  shift
  setsid "$@" </dev/null >"$dir/log/$name.log" 2>&1 &
  echo $! >"$dir/$name.pid"
}

wait_for() { # seconds, then a command that succeeds once the service is up
  local tries=$(($1 * 10))
  shift
  until "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

# ctest runs the stop step after failed and interrupted tests, but not when it is killed itself
# (SIGTERM from a cancelled job, SIGKILL): a watcher ends the server once the process that ran
# this script is gone.
spawn watcher bash -c 'while kill -0 "$1" 2>/dev/null; do sleep 1; done; exec bash "$2" "$3"' \
  watcher "$PPID" "$here/cups-stop.sh" "$dir"

# ippeveprinter sets up DNS-SD through D-Bus even with advertising off: a private bus with no
# Avahi on it satisfies that and sends nothing onto the network.
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$dir/dbus.sock"
spawn dbus dbus-daemon --session --nofork --nopidfile --address="$DBUS_SYSTEM_BUS_ADDRESS"
wait_for 10 test -S "$dir/dbus.sock" || fail "the private D-Bus did not start"

port_open() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
port=
for _ in $(seq 20); do
  candidate=$((20000 + RANDOM % 20000))
  port_open "$candidate" && continue
  # -c runs a command per document, which finishes the job at once instead of simulating a print.
  spawn ippeveprinter ippeveprinter -r off -k -c /bin/true -d "$dir/printer" -f application/pdf \
    -n localhost -p "$candidate" "Veldrano Test"
  if wait_for 10 port_open "$candidate" && kill -0 "$(cat "$dir/ippeveprinter.pid")" 2>/dev/null; then
    port=$candidate
    break
  fi
  kill "$(cat "$dir/ippeveprinter.pid")" 2>/dev/null || true
done
[ -n "$port" ] || fail "ippeveprinter found no free port"

cat >"$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
ServerBin /usr/lib/cups
DataDir /usr/share/cups
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
Printcap $dir/state/printcap
SystemGroup root
CONF
cat >"$dir/etc/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel warn
MaxLogSize 0
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
spawn cupsd cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf"

export CUPS_SERVER="$dir/cups.sock"
scheduler_up() { lpstat -r | grep -qx 'scheduler is running'; }
wait_for 20 scheduler_up || fail "cupsd did not start"
lpadmin -p veldrano -E -v "ipp://localhost:$port/ipp/print" -m everywhere || fail "lpadmin failed"
lpadmin -d veldrano
echo "cups-start: CUPS_SERVER=$CUPS_SERVER, printer veldrano -> ipp://localhost:$port/ipp/print"
