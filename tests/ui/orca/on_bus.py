#!/usr/bin/python3
# Runs a Qt suite on a private desktop with the accessibility bus up (screenreader.py) and Qt's
# bridge to it on (the X11 platform, QT_LINUX_ACCESSIBILITY_ALWAYS_ON): there Qt hands every
# accessibility event to the program's update handler, as with a screen reader running. No
# screen reader runs. Usage: on_bus.py SUITE [ARGUMENTS...]; its exit code is the suite's.

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screenreader import Desktop  # noqa: E402

SHARED = ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "HOME", "XDG_CONFIG_HOME",
          "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "GSETTINGS_BACKEND")


def main():
    desktop = Desktop()
    try:
        desktop.up(speech=False)
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        environment.update({name: desktop.env[name] for name in SHARED})
        return subprocess.run(sys.argv[1:], env=environment, check=False).returncode
    except RuntimeError as error:  # a desktop that did not come up fails the suite
        print("FAIL: %s" % error)
        return 1
    finally:
        desktop.stop()
        desktop.remove()


if __name__ == "__main__":
    sys.exit(main())
