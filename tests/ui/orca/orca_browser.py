#!/usr/bin/python3
# The calculator in the browser as a blind pupil meets it: Orca on a private desktop
# (screenreader.py), Chromium shown there with its accessibility on, the static folder served by
# Python's http.server on a free loopback port, keys sent by xdotool. The page's mirror of the
# window (packaging/web/page.js) must bring Orca the calculator's stops by name and value, take
# Orca out of its reading mode so that typed keys reach the program, and speak the result.
# Usage: orca_browser.py STATIC_FOLDER (VELDRANO_ORCA_SPOKEN=1 prints what Orca said also when
# every step passes)

import functools
import http.server
import json
import os
import re
import shutil
import signal
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orca_lesson import Lesson, exact, spoken_and_removed, verdict  # noqa: E402
from screenreader import Desktop  # noqa: E402

CHROMIUM = "/usr/bin/chromium"
START_SECONDS = 90  # the page's download, compile and first frame on a loaded machine
LEG_SECONDS = 240  # the whole leg, every step's wait spent included: it fails, never hangs


class Server:
    """The folder over HTTP on a free loopback port, as Python's http.server sends it."""

    def __init__(self, folder):
        handler = functools.partial(Handler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


def chromium(desktop, url):
    """Chromium in a window of the private desktop, its profile thrown away with it."""
    args = [CHROMIUM, "--force-renderer-accessibility", "--no-first-run",
            "--no-default-browser-check", "--disable-background-networking",
            "--disable-component-update", "--disable-sync",
            "--password-store=basic", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            "--user-data-dir=" + desktop.path("chromium-profile"),
            "--window-position=0,0", "--window-size=1280,1024", "--app=" + url]
    if os.geteuid() == 0:
        args.append("--no-sandbox")  # Chromium refuses its sandbox to root
    # No offer to translate the page, a dialog of its own that Orca would read first.
    profile = desktop.path("chromium-profile", "Default")
    os.makedirs(profile)
    with open(os.path.join(profile, "Preferences"), "w", encoding="utf-8") as preferences:
        json.dump({"translate": {"enabled": False}}, preferences)
    return desktop.start("chromium", args)


def stop(name, value=None):
    """What Orca must speak for a stop: its name first, in a phrase of its own with the
    browser's words for its role and state after it, and its value or state, there or in a
    phrase of its own."""
    # The browser says a name's runs of spaces as one.
    patterns = ["^" + r"\s+".join(map(re.escape, name.split())) + r"(?:[ .].*)?$"]
    if value is not None:
        patterns.append(r"(?:^| )" + re.escape(value) + r"\.?$")
    return patterns


# The calculator page's Tab stops from the tab bar, as on the desktop (orca_lesson.py's
# CALCULATOR_STOPS): the names and the values; Orca's words for roles are the browser's.
CALCULATOR_STOPS = [
    stop("Scaglione 1", "28000"), stop("ALIQUOTA  %", "23"),
    stop("Scaglione 2", "Da: €28.001 a €50.000"), stop("ALIQUOTA  %", "35"),
    stop("Scaglione 3", "Oltre: €50.000"), stop("ALIQUOTA  %", "43"),
    stop("Calcola IMPOSTE PROGRESSIVE"),
    stop("SCEGLIERE UN REDDITO TOTALE", "10000")
    + [exact("Reddito totale in euro, senza punti delle migliaia")],
] + [stop(caption, value) for caption, value in (
    ("Detrazione Lavoro Dipendente", "not checked"),
    ("Detrazione Carichi familiari", "not checked"),
    ("Detrazione Spese Mediche", "not checked"), ("Detrazione Varie", "not checked"),
    ("Importo Lavoro Dipendente", "1000"), ("Importo Carichi familiari", "500"),
    ("Importo Spese Mediche", "300"), ("Importo Varie", "200"),
    ("Importo Crediti Imposta", "1000"), ("Detrazione Crediti Imposta", "not checked"),
    ("Importo Lavoro Autonomo", "0"), ("Detrazione Lavoro Autonomo", "not checked"),
    ("Importo Contributi previdenziali", "1000"),
    ("Deduzione Contributi previdenziali", "not checked"),
    ("Deduzione Altre Deduzioni", "not checked"), ("Importo Altre Deduzioni", "0"),
    ("Detrazione Altre Detrazioni", "not checked"), ("Importo Altre Detrazioni", "0"),
    ("CALCOLA I TOTALI", None), ("IMPORTO", "0"), ("PERCENT %", "0"), ("RISULTATO", "0"),
    ("CALCOLA", None))] + [
    # For reading only, after the page's own stops: what the run of 30000 shows.
    [r"^Imposte Totali: €7\.140,00\b"],
    [r"^Reddito Rimanente: €30\.000,00\b"],
    [r"^Scaglione 1 \(fino a €28\.000,00, aliquota 23%\): €6\.440,00\b"],
    [r"^Scaglione 2 \(fino a €50\.000,00, aliquota 35%\): €700,00\b"],
    stop("Imposta dello scaglione 3: nessuna"),
    [r"^Totale Detrazioni: €200,00\b"],
    [r"^Totale Deduzioni: €0,00\b"],
    stop("ISTOGRAMMA : IMPOSTE PER SCAGLIONI") + [r"Scaglione 1 €6\.440; Scaglione 2 €700"],
]
INCOME_STOP = 7
VARIE_STOP = 11
TOTALS_STOP = 26
FIRST_TAB = "INTRODUZIONE AL SISTEMA FISCALE ITALIANO 2024"
CALCULATOR_TAB = "IMPOSTA IRPEF LORDA"


def lesson(desktop, url):
    """The page opened under Orca; from the tab bar to the calculator, through its stops, a
    run of 30000, a tick and the totals, back to the tab bar."""
    run = Lesson(desktop)
    desktop.wait_for(lambda: any("Screen reader on" in s for s in desktop.spoken()), 30,
                     "Orca's start")
    run.heard = len(desktop.spoken())
    browser = chromium(desktop, url)
    # The page opens on the window's focus, the tab bar, named as on the desktop.
    run.step("start", expect=stop(FIRST_TAB), wait=START_SECONDS)
    run.settle()
    # Arrows and digits are Orca's own commands in its reading mode: they reach the program only
    # if the application around the window has Orca hand them on.
    run.step("to the calculator", keys=["Right"], expect=stop(CALCULATOR_TAB))
    for index, expected in enumerate(CALCULATOR_STOPS):
        run.step("calculator Tab stop %d" % (index + 1), keys=["Tab"], expect=expected)
        if index == INCOME_STOP:
            run.step("30000 and Enter", typed="30000", keys=["Return"],
                     once=[exact("Imposte Totali: €7.140,00")])
            run.step("caret moved in the income box", keys=["Left"], expect=[r"^0\.?$"])
            run.step("caret at the start of the income box", keys=["Home"],
                     expect=[r"^3\.?$"])
        elif index == VARIE_STOP:
            run.step("Varie ticked", keys=["space"], expect=[r"^checked\.?$"])
        elif index == TOTALS_STOP:
            run.step("CALCOLA I TOTALI", keys=["space"],
                     once=[exact("Totale Detrazioni: €200,00. Totale Deduzioni: €0,00")])
    run.step("back on the tab bar", keys=["Tab"], expect=stop(CALCULATOR_TAB))
    if browser.poll() is not None:
        run.failures.append("Chromium ended with %s" % browser.returncode)
    return run.failures


def main():
    folder = os.path.abspath(sys.argv[1])
    for tool in ("orca", "speech-dispatcher", "openbox", "xdotool", "Xvfb", "dbus-daemon",
                 CHROMIUM):
        if not shutil.which(tool):
            print("FAIL: %s is not installed (scripts/packages/orca.txt, web.txt)" % tool)
            return 1
    desktop = Desktop()
    server = Server(folder)
    failures = []

    def out_of_time(number, _frame):
        raise TimeoutError("the leg ran past %d s" % LEG_SECONDS if number == signal.SIGALRM
                           else "stopped by signal %d" % number)
    signal.signal(signal.SIGALRM, out_of_time)
    signal.signal(signal.SIGTERM, out_of_time)  # a runner's own time limit: the desktop stopped
    signal.alarm(LEG_SECONDS)
    try:
        desktop.up()
        desktop.start_orca()
        failures = lesson(desktop, "http://127.0.0.1:%d/index.html" % server.port)
    except Exception as error:  # a desktop that did not come up fails the check too
        failures.append("%s: %s" % (type(error).__name__, error))
    finally:
        signal.alarm(0)
        desktop.stop()
        server.stop()
        told = spoken_and_removed(desktop, failures)
    return verdict(failures, told)


if __name__ == "__main__":
    sys.exit(main())
