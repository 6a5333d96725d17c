#pragma once

// The window toolkit's start, around the construction of the application object in main():
// beforeToolkit() just before it, toolkitStarted() right after.
//
// - Standard streams the launcher closed are opened on /dev/null, and SIGPIPE is ignored, so a
//   closed or broken stream never takes the display connection's descriptor nor ends the program.
// - Where too few file descriptors are free for a whole session (under `ulimit -n 16`), the program
//   says so on stderr and ends with exit code 1, before the toolkit's threads fail at random.
// - A platform that cannot start (no display reachable, a platform plugin that does not load)
//   is a failure of start-up: the program says so on stderr and ends with exit code 1, where the
//   toolkit would abort (exit code 134, and a core file where cores are on).
// - The program makes no session bus. Where the session names none (no DBUS_SESSION_BUS_ADDRESS,
//   no socket at $XDG_RUNTIME_DIR/bus), the bus library would start one of its own when the
//   toolkit's accessibility first asks for it ("autolaunch": a dbus-daemon that outlives the
//   program, and files under ~/.dbus). The toolkit's one session connection is made to fail
//   instead, and the environment is given back as it was, for the folder opener's sake. Where a
//   bus exists, nothing changes and accessibility goes through it.
// - toolkitStarted() installs Qt's Italian texts (ui/qttexts.h), before any window exists, and
//   then what the system needs of its own (ui/platform/systemstart.h).

namespace ui {

void beforeToolkit();
void toolkitStarted();

} // namespace ui
