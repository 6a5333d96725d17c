#!/usr/bin/python3
# The page "BUSTA PAGA" as a blind pupil uses it, by keyboard with Orca on a private desktop
# (orca_lesson.py): every stop named with its value, a RAL typed and its net pay told where the
# focus stays, the steps read row by row and cell by cell with their headers, a wrong number of
# days told, the cliffs read line by line, the copy and the print told as they succeed (on the
# tests' private CUPS server, its queue "veldrano" the default).
# Usage: orca_bustapaga.py VELDRANO_EXECUTABLE SOURCE_DIR, with CUPS_SERVER (and CUPS_SERVERROOT)
# naming that server.

import os
import re
import sys
from decimal import ROUND_HALF_UP, Decimal

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orca_lesson import exact, main, start  # noqa: E402

# 2026 (the latest year, the page's first), 13 instalments, 365 days, no surcharges: the figures
# of the engine's table (tests/tax/test_payslip.cpp), worked out from the law there.
SLIP_30000 = {"RAL": "30000.00", "Contributi INPS": "2757.00", "Reddito imponibile": "27243.00",
              "Imposta lorda": "6265.89", "Detrazione per lavoro dipendente": "2044.26",
              "Ulteriore detrazione": "1000.00", "Imposta netta": "3221.63",
              "Netto annuo": "24021.37"}
NET_200000 = "110503.88"


def cents(amount):
    return Decimal(amount).quantize(Decimal("0.01"), ROUND_HALF_UP)


def euros(amount):
    """An amount as the page writes it, to the cent: "24.021,37 €"."""
    whole, part = "{:,.2f}".format(cents(amount)).split(".")
    return whole.replace(",", ".") + "," + part + " €"


def monthly(amount, instalments):
    """A yearly amount by the month, to the cent."""
    return euros(Decimal(amount) / instalments)


def told_net(amount, instalments, picked=""):
    """The announcement of a slip worked out: the entry picked, if any ("Mensilità 14"), then the
    net pay by the year and by the month."""
    return (r"^notification %sNetto annuo %s, Netto mensile %s\. Di 100 € lordi in più restano "
            % (re.escape(picked + ". " if picked else ""), re.escape(euros(amount)),
               re.escape(monthly(amount, instalments))))


STOPS = [
    [exact("Anno: combo box"), exact("2026"),
     exact("L'anno delle regole: un file della cartella bustapaga")],
    [exact("RAL (€): text"), exact("30000 selected"),
     exact("Retribuzione annua lorda in euro, senza punti delle migliaia")],
    [exact("Mensilità: combo box"), exact("13")],
    [exact("Giorni di lavoro: text"), exact("365 selected")],
    [exact("Regione: combo box"), exact("nessuna")],
    [exact("Addizionale comunale (%): text"), exact("0 selected")],
    [exact("Soglia di esenzione (€): text"), exact("0 selected")],
    [exact("Copia push button")],
    [exact("Stampa push button")],
    # Entered, the table tells the row it stands on: the first.
    [exact("Passi della busta paga"), r"^table with \d+ rows 3 columns\.?$", exact("RAL"),
     exact(euros(SLIP_30000["RAL"]))],
    [r"^Aliquota marginale effettiva: Di 100 € lordi in più restano [\d,]+ € \(aliquota "
     r"marginale effettiva [\d,]+ %\) label\.?$"],
    [exact("Curva fino a (€): text"), exact("60000 selected")],
    [exact("Confronta con: combo box"), exact("2025")],
    [exact("NETTO E ALIQUOTA MARGINALE EFFETTIVA CONTRO LA RAL chart"),
     r"^Di 100 € lordi in più restano [\d,]+ € .*Il netto e l'aliquota marginale effettiva "
     r"contro la RAL; i gradini, .* casella Gradini\.?$"],
    [exact("Gradini read only text"), exact("Gradini 2026 (righe numerate):")],
]
RAL_STOP, MENSILITA_STOP, GIORNI_STOP, REGIONE_STOP, COPIA_STOP, STAMPA_STOP, TABLE_STOP = (
    1, 2, 3, 4, 7, 8, 9)
GRADINI_STOP = len(STOPS) - 1
SENT = exact("notification Stampa inviata a veldrano")


def steps_table(run):
    """The steps row by row (Down), each row its step, amount and source; a cell by its column's
    header (Right, Left); every step of the list heard with its amount."""
    run.step("the RAL's working", keys=["Down"],
             expect=[r"^\s*" + re.escape("13 mensilità da " + monthly(SLIP_30000["RAL"], 13))
                     + r"\.?$"])
    run.step("the contributions' row", keys=["Down"],
             expect=[exact("Contributi INPS"), exact(euros(SLIP_30000["Contributi INPS"])),
                     r"^INPS, .*D\.L\. 384/1992"])
    run.step("the amount with its header", keys=["Right"],
             expect=[exact("Importo column header " + euros(SLIP_30000["Contributi INPS"]))])
    run.step("the source with its header", keys=["Right"],
             expect=[r"^Fonte column header INPS, "])
    run.step("back to the step's name", keys=["Home"],
             expect=[exact("Passo column header Contributi INPS")])
    for label, amount in list(SLIP_30000.items())[2:]:
        heard = []
        for _ in range(8):
            heard += run.press("Down")
            if any(re.match(exact(label), s) for s in heard):
                break
        if not any(re.match(exact(label), s) for s in heard):
            run.failures.append("the steps' table: '%s' never read; Orca said %s"
                                % (label, heard))
        elif not any(re.match(exact(euros(amount)), s) for s in heard):
            run.failures.append("the steps' table: '%s' read without %s; Orca said %s"
                                % (label, euros(amount), heard))
    run.step("the last row", keys=["control+End"],
             expect=[exact("(RAL − netto) / RAL"), r"^\d+,\d\d %\.?$"])


def bustapaga(desktop, program):
    run, veldrano = start(desktop, program,
                          **{name: os.environ[name] for name in ("CUPS_SERVER", "CUPS_SERVERROOT")
                             if name in os.environ})
    for page in ("IMPOSTA IRPEF LORDA", "PROSPETTO RIASSUNTIVO", "HELP", "CURVA DELLE IMPOSTE",
                 "PASSO PASSO", "ESERCIZI"):
        run.step("to " + page, keys=["Right"], expect=[exact(page + " page tab")])
    run.step("to BUSTA PAGA", keys=["Right"], expect=[exact("BUSTA PAGA page tab")])
    run.settle()
    for index, expected in enumerate(STOPS):
        heard = run.step("BUSTA PAGA Tab stop %d" % (index + 1), keys=["Tab"], expect=expected)
        # Entered, the page says its name and what a pay rise leaves, not every step.
        if index == 0 and any(re.search("Reddito imponibile", s) for s in heard):
            run.failures.append("entering BUSTA PAGA read its steps: %s" % heard)
        if index == RAL_STOP:
            run.step("200000 and Enter", keys=["control+a"], typed="200000")
            run.desktop.key("Return")
            run.step("the net of 200000", once=[told_net(NET_200000, 13)])
            run.step("30000 and Enter", keys=["control+a"], typed="30000")
            run.desktop.key("Return")
            run.step("the net of 30000", once=[told_net(SLIP_30000["Netto annuo"], 13)])
        elif index == MENSILITA_STOP:
            run.step("14 instalments", keys=["Down"],
                     once=[told_net(SLIP_30000["Netto annuo"], 14, "Mensilità 14")])
            run.step("13 instalments", keys=["Up"],
                     once=[told_net(SLIP_30000["Netto annuo"], 13, "Mensilità 13")])
        elif index == GIORNI_STOP:
            run.step("400 days", keys=["control+a"], typed="400")
            run.desktop.key("Return")
            run.step("400 days told wrong",
                     once=[exact('notification I giorni di lavoro "400" non vanno: un numero '
                                 'intero da 1 a 365.')])
            run.step("365 days", keys=["control+a"], typed="365")
            run.desktop.key("Return")
            run.step("365 days told", once=[told_net(SLIP_30000["Netto annuo"], 13)])
        elif index == REGIONE_STOP:
            run.step("a region", keys=["Down"],
                     once=[r"^notification Regione Emilia-Romagna\. Netto annuo [\d.]+,\d\d €"])
            run.step("no region", keys=["Up"],
                     once=[told_net(SLIP_30000["Netto annuo"], 13, "Regione nessuna")])
        elif index == COPIA_STOP:
            run.step("copied", keys=["space"], once=[exact("notification Passi e curva copiati")])
        elif index == STAMPA_STOP:
            run.step("the print dialog", keys=["space"], expect=[r"^Stampa dialog"], wait=20)
            run.step("printed", keys=["Return"], once=[SENT], wait=20)
        elif index == TABLE_STOP:
            steps_table(run)
        elif index == GRADINI_STOP:
            run.step("the first cliff", keys=["Down"], expect=[r"^1\. "])
            run.step("a cliff by character", keys=["Right"], expect=[r"^\S\.?$"])
    run.step("back on the tab bar", keys=["Tab"], expect=[exact("BUSTA PAGA page tab")])
    run.never()

    if veldrano.poll() is not None:
        run.failures.append("the program ended with %s" % veldrano.returncode)
    return run.failures


if __name__ == "__main__":
    sys.exit(main(bustapaga))
