# Starts Orca's own script with its debug log written line by line (Orca's --debug-file keeps it
# in a buffer until exit), at the level that holds what it speaks, and blind to Orcas of other
# sessions of this user, which it would otherwise refuse to run beside.
# Usage: python3 orca_launch.py LOG [orca options...]
import sys

log = sys.argv[1]
sys.argv = ["orca"] + sys.argv[2:]
script = {"__name__": "orca_script", "__file__": "/usr/bin/orca"}
with open("/usr/bin/orca", encoding="utf-8") as source:
    exec(compile(source.read(), "/usr/bin/orca", "exec"), script)

from orca import debug  # noqa: E402  (Orca's own module, found by its script's path set-up)

debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(log, "w", buffering=1, encoding="utf-8")
script["otherOrcas"] = lambda: []
sys.exit(script["main"]())
