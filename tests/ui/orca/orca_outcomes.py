#!/usr/bin/python3
# What a blind pupil hears when printing, saving and zooming succeed: each outcome told where the
# focus stays, by Orca on a private desktop (orca_lesson.py), the program printing on the private
# CUPS server of the tests (its queue "veldrano", the default) and saving into its own home.
# Usage: orca_outcomes.py VELDRANO_EXECUTABLE SOURCE_DIR, with CUPS_SERVER (and CUPS_SERVERROOT)
# naming that server.

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orca_lesson import exact, main, start  # noqa: E402

SENT = exact("notification Stampa inviata a veldrano")
# The added pages' prints ask the system's print dialog first; Enter prints on its printer.
DIALOG = r"^Stampa dialog"


def outcomes(desktop, program):
    run, veldrano = start(desktop, program,
                          **{name: os.environ[name] for name in ("CUPS_SERVER", "CUPS_SERVERROOT")
                             if name in os.environ})
    run.step("zoomed in", keys=["ctrl+plus"], once=[exact("notification Zoom 125 %")])
    run.step("zoomed back", keys=["ctrl+0"], once=[exact("notification Zoom 100 %")])

    run.step("to the calculator", keys=["Right"], expect=[exact("IMPOSTA IRPEF LORDA page tab")])
    run.until("to the income box", "Tab", r"^SCEGLIERE UN REDDITO TOTALE editable combo box", 10)
    run.step("30000 and Enter", typed="30000", keys=["Return"],
             once=[exact("notification Imposte Totali: €7.140,00")])
    run.until("back on the tab bar", "shift+Tab", exact("IMPOSTA IRPEF LORDA page tab"), 10)
    run.step("to the report", keys=["Right"], expect=[exact("PROSPETTO RIASSUNTIVO page tab")])
    run.until("to STAMPA", "Tab", exact("STAMPA push button"), 3)
    run.step("STAMPA", keys=["space"], once=[SENT], wait=20)

    run.until("back on the tab bar", "Tab", exact("PROSPETTO RIASSUNTIVO page tab"), 3)
    for page in ("HELP", "CURVA DELLE IMPOSTE", "PASSO PASSO"):
        run.step("to " + page, keys=["Right"], expect=[exact(page + " page tab")])
    run.settle()
    run.step("to PASSO PASSO's Stampa", keys=["shift+Tab"], expect=[exact("Stampa push button")])
    run.step("PASSO PASSO's Stampa", keys=["space"], expect=[DIALOG], wait=20)
    run.step("PASSO PASSO's Stampa printed", keys=["Return"], once=[SENT], wait=20)

    run.step("back on the tab bar", keys=["Tab"], expect=[exact("PASSO PASSO page tab")])
    run.step("to ESERCIZI", keys=["Right"], expect=[exact("ESERCIZI page tab")])
    run.settle()
    run.until("to Stampa scheda", "shift+Tab", exact("Stampa scheda push button"), 8)
    run.step("Stampa scheda", keys=["space"], expect=[DIALOG], wait=20)
    run.step("Stampa scheda printed", keys=["Return"], once=[SENT], wait=20)
    run.step("to Stampa soluzioni", keys=["Tab"], expect=[exact("Stampa soluzioni push button")])
    run.step("Stampa soluzioni", keys=["space"], expect=[DIALOG], wait=20)
    run.step("Stampa soluzioni printed", keys=["Return"], once=[SENT], wait=20)
    run.step("to Salva PDF...", keys=["Tab"], expect=[exact("Salva PDF... push button")])
    # The program's chooser opens on the user's documents, the sheet's name in its path box.
    run.step("the chooser", keys=["space"], expect=[r"Scheda 1\.pdf"])
    run.step("saved", keys=["Return"], once=[exact("notification PDF salvato: Scheda 1.pdf")],
             wait=20)
    saved = [os.path.join(root, name) for root, _, names in os.walk(desktop.env["HOME"])
             for name in names if name == "Scheda 1.pdf"]
    if not saved:
        run.failures.append("the PDF told saved is nowhere in the home")
    run.never()

    if veldrano.poll() is not None:
        run.failures.append("the program ended with %s" % veldrano.returncode)
    return run.failures


if __name__ == "__main__":
    sys.exit(main(outcomes))
