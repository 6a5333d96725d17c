# A private desktop with a real screen reader: Xvfb, a session bus, the accessibility bus,
# openbox, speech-dispatcher into a null sound driver, and Orca, whose speech is read from its
# debug log. Nothing of the host's display, buses or settings is used; every process started
# here runs in a process group of its own and is stopped by that group's id.

import ctypes
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
# A phrase, then its voice settings: a voice of Orca's own ({...}), or the list of its parts' voices
# that flat review speaks ([{...}]).
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(?:\[?\{.*)?$")


class Desktop:
    def __init__(self):
        self.work = tempfile.mkdtemp(prefix="veldrano-orca-")
        self.processes = []  # (name, Popen), in the order started
        self.orca_log = self.path("orca-debug.log")
        # What the servers start and leave behind (the accessibility bus's own daemon and
        # registry) is handed to this process to reap, not to the machine's init.
        ctypes.CDLL(None, use_errno=True).prctl(36, 1, 0, 0, 0)  # PR_SET_CHILD_SUBREAPER
        home = os.path.join(self.work, "home")
        runtime = os.path.join(self.work, "runtime")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        self.env = {
            "PATH": os.path.join(self.work, "bin") + ":/usr/bin:/bin",
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_STATE_HOME": os.path.join(home, ".local", "state"),
            "XDG_RUNTIME_DIR": runtime,
            "XDG_DATA_DIRS": "/usr/local/share:/usr/share",
            "LANG": "it_IT.UTF-8",
            "LC_ALL": "it_IT.UTF-8",
            # Settings in a file of the private home, not in a settings daemon.
            "GSETTINGS_BACKEND": "keyfile",
            "NO_AT_BRIDGE": "0",
        }
        for key in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"):
            os.makedirs(self.env[key], exist_ok=True)
        os.makedirs(os.path.join(self.work, "bin"))
        self._speech_settings()

    def path(self, *parts):
        return os.path.join(self.work, *parts)

    def _speech_settings(self):
        config = os.path.join(self.env["XDG_CONFIG_HOME"], "speech-dispatcher")
        shutil.copytree("/etc/speech-dispatcher", config)
        with open(os.path.join(config, "speechd.conf"), "a", encoding="utf-8") as conf:
            conf.write('\nAudioOutputMethod "libao"\nDefaultModule espeak-ng\n'
                       'DefaultLanguage "it"\n')
        with open(os.path.join(self.env["HOME"], ".libao"), "w", encoding="utf-8") as libao:
            libao.write("default_driver=null\n")

    def start(self, name, argv, **extra):
        log = open(self.path(name + ".log"), "w")
        process = subprocess.Popen(argv, env=dict(self.env, **extra), stdout=log,
                                   stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                   start_new_session=True)
        self.processes.append((name, process))
        return process

    def _read_pipe(self, name, argv, what):
        """Starts a server that writes one line (its display or address) to a pipe."""
        reader, writer = os.pipe()
        log = open(self.path(name + ".log"), "w")
        process = subprocess.Popen([a.replace("{fd}", str(writer)) for a in argv], env=self.env,
                                   stdout=log, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL, pass_fds=(writer,),
                                   start_new_session=True)
        os.close(writer)
        self.processes.append((name, process))
        with os.fdopen(reader) as pipe:
            line = pipe.readline().strip()
        if not line:
            raise RuntimeError("%s gave no %s (see %s)" % (name, what, self.path(name + ".log")))
        return line

    def up(self, speech=True):
        """Xvfb, the session bus, the accessibility bus, openbox and, for Orca, its speech."""
        display = self._read_pipe("xvfb", ["Xvfb", "-displayfd", "{fd}", "-screen", "0",
                                           "1280x1024x24", "-nolisten", "tcp"], "display")
        self.env["DISPLAY"] = ":" + display
        address = self._read_pipe("dbus", ["dbus-daemon", "--session", "--nofork",
                                           "--print-address={fd}"], "address")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        for schema, key in (("org.gnome.desktop.interface", "toolkit-accessibility"),
                            ("org.gnome.desktop.a11y.applications", "screen-reader-enabled")):
            subprocess.run(["gsettings", "set", schema, key, "true"], env=self.env, check=True)
        self.start("atspi", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        self.wait_for(self._bus_named("org.a11y.Bus"), 10, "the accessibility bus")
        self.start("openbox", ["openbox", "--sm-disable"])
        if speech:
            self.start("speechd", ["speech-dispatcher", "--run-single", "--timeout", "0"])

    def _bus_named(self, name):
        def owned():
            result = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                 "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                 "string:" + name], env=self.env, capture_output=True, text=True)
            return "boolean true" in result.stdout
        return owned

    @staticmethod
    def wait_for(condition, seconds, what):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if condition():
                return
            time.sleep(0.1)
        raise RuntimeError("no %s within %d s" % (what, seconds))

    def start_orca(self):
        open(self.orca_log, "w").close()
        # Orca's own texts in English: the machine may have no Italian C locale, and then Orca
        # mixes the two languages.
        self.start("orca", ["/usr/bin/python3", os.path.join(HERE, "orca_launch.py"),
                            self.orca_log, "--replace"], LANG="C.UTF-8", LC_ALL="C.UTF-8")
        self.read_at = 0

    def spoken(self):
        """Every phrase Orca has spoken so far, in order."""
        if not os.path.exists(self.orca_log):
            return []
        with open(self.orca_log, encoding="utf-8", errors="replace") as log:
            return [m.group(1) for m in map(SPOKEN.search, log) if m]

    def key(self, *keys):
        subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "80"] + list(keys),
                       env=self.env, check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "120", text], env=self.env, check=True)

    def stop(self):
        for name, process in reversed(self.processes):
            if process.poll() is not None:
                continue
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                continue
            try:
                process.wait(3)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait(3)
        self.processes = []
        self._reap()

    @staticmethod
    def _reap():
        """Waits for the orphans handed to this process; those still running get SIGTERM."""
        deadline = time.monotonic() + 3
        while True:
            try:
                pid, _ = os.waitpid(-1, os.WNOHANG)
            except ChildProcessError:
                return
            if pid == 0:
                if time.monotonic() > deadline:
                    return
                time.sleep(0.05)

    def remove(self):
        shutil.rmtree(self.work, ignore_errors=True)
