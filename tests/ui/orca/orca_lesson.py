#!/usr/bin/python3
# The lesson as a blind pupil does it, by keyboard with a real screen reader: Orca on a private
# desktop (screenreader.py), the program started from a folder of its own, keys sent by xdotool,
# and what Orca speaks held against the phrases each step must bring. A step that does not bring
# its phrases within its time fails the check, with what was spoken instead.
# Usage: orca_lesson.py VELDRANO_EXECUTABLE SOURCE_DIR (VELDRANO_ORCA_SPOKEN=1 prints what Orca
# said also when every step passes)

import os
import re
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screenreader import Desktop  # noqa: E402

# Orca's echo of a key pressed.
ECHO = re.compile(r"^(tab|left shift|space|return|left|right|up|down) $")
TITLE = "VELDRANO : SIMULATORE DIDATTICO DEL SISTEMA FISCALE ITALIANO"


def exact(text):
    """A phrase spoken as it is, with or without Orca's final full stop."""
    return "^" + re.escape(text) + r"\.?$"


# What the whole lesson must never bring, and why: each a stop said twice or noise between stops.
NEVER = [
    (exact("Text unselected"), "a box's selection dropped as the focus leaves it, told"),
    (r"^selected\.?$", "a box's text selected by Tab told apart from the box, its value twice"),
]


# The calculator page's Tab stops in their order, from the tab bar: what Orca speaks for each,
# its caption with its role and its value or state. Numbers must be spoken whole ("28000").
CALCULATOR_STOPS = [
    [exact("Scaglione 1 text"), exact("28000 selected")],
    [exact("ALIQUOTA  % text"), exact("23 selected")],
    [exact("Scaglione 2 text"), exact("Da: €28.001 a €50.000 selected")],
    [exact("ALIQUOTA  % text"), exact("35 selected")],
    [exact("Scaglione 3 text"), exact("Oltre: €50.000 selected")],
    [exact("ALIQUOTA  % text"), exact("43 selected")],
    [exact("Calcola IMPOSTE PROGRESSIVE push button")],
    [exact("SCEGLIERE UN REDDITO TOTALE editable combo box"), exact("10000"),
     exact("Reddito totale in euro, senza punti delle migliaia")],
    [exact("Detrazione Lavoro Dipendente check box not checked")],
    [exact("Detrazione Carichi familiari check box not checked")],
    [exact("Detrazione Spese Mediche check box not checked")],
    [exact("Detrazione Varie check box not checked")],
    [exact("Importo Lavoro Dipendente text"), exact("1000 selected")],
    [exact("Importo Carichi familiari text"), exact("500 selected")],
    [exact("Importo Spese Mediche text"), exact("300 selected")],
    [exact("Importo Varie text"), exact("200 selected")],
    [exact("Importo Crediti Imposta text"), exact("1000 selected")],
    [exact("Detrazione Crediti Imposta check box not checked")],
    [exact("Importo Lavoro Autonomo text"), exact("0 selected")],
    [exact("Detrazione Lavoro Autonomo check box not checked")],
    [exact("Importo Contributi previdenziali text"), exact("1000 selected")],
    [exact("Deduzione Contributi previdenziali check box not checked")],
    [exact("Deduzione Altre Deduzioni check box not checked")],
    [exact("Importo Altre Deduzioni text"), exact("0 selected")],
    [exact("Detrazione Altre Detrazioni check box not checked")],
    [exact("Importo Altre Detrazioni text"), exact("0 selected")],
    [exact("CALCOLA I TOTALI push button")],
    [exact("IMPORTO text"), exact("0 selected")],
    [exact("PERCENT % text"), exact("0 selected")],
    [exact("RISULTATO text"), exact("0 selected")],
    [exact("CALCOLA push button")],
    # For reading only, after the page's own stops: what the run of 30000 shows.
    [r"^Imposte Totali: €7\.140,00 label"],
    [r"^Reddito Rimanente: €30\.000,00 label"],
    [r"^Scaglione 1 \(fino a €28\.000,00, aliquota 23%\): €6\.440,00, .*label"],
    [r"^Scaglione 2 \(fino a €50\.000,00, aliquota 35%\): €700,00, .*label"],
    # The third bracket is empty under 50.000: named by what it is, as Orca speaks no label's
    # description.
    [exact("Imposta dello scaglione 3: nessuna label")],
    [r"^Totale Detrazioni: €200,00 label"],
    [r"^Totale Deduzioni: €0,00 label"],
    [r"^ISTOGRAMMA : IMPOSTE PER SCAGLIONI chart", r"Scaglione 1 €6\.440; Scaglione 2 €700"],
]


def column_stops(letter):
    """A column of "PASSO PASSO": its table, its income, then each item's tick and amount as
    they stand, the deductions first."""
    stops = [[exact("Tabella %s: combo box" % letter), exact("Calcolatore (config.ini)")],
             [exact("Reddito %s (€): text" % letter), exact("30000 selected")]]
    for kind, caption, amount in (("Deduzione", "Contributi previdenziali", "1000"),
                                  ("Deduzione", "Altre Deduzioni", "0"),
                                  ("Detrazione", "Lavoro Dipendente", "1000"),
                                  ("Detrazione", "Carichi familiari", "500"),
                                  ("Detrazione", "Spese Mediche", "300"),
                                  ("Detrazione", "Varie", "200"),
                                  ("Detrazione", "Lavoro Autonomo", "0"),
                                  ("Detrazione", "Crediti Imposta", "1000"),
                                  ("Detrazione", "Altre Detrazioni", "0")):
        stops.append([exact("%s %s %s check box not checked" % (kind, caption, letter))])
        stops.append([exact("Importo %s %s text" % (caption, letter)),
                      exact("%s selected" % amount)])
    return stops


# "PASSO PASSO" from the tab bar: the examples, column A, column B, the step lines' table (its
# first cell heard on entry), the buttons.
PASSO_STOPS = ([[exact("Esempi: combo box"), exact("Scegliere un esempio...")]]
               + column_stops("A") + column_stops("B")
               + [[exact("Passi del calcolo"), r"^table with \d+ rows 3 columns\.?$",
                   r"Reddito: 30\.000,00 €"],
                  [exact("Copia push button")], [exact("Stampa push button")]])
INCOME_A_STOP = 2
VARIE_A_STOP = 13
INCOME_B_STOP = 22
STEPS_TABLE_STOP = 41

# "ESERCIZI" from the tab bar to the preview, which reads the sheet as a text.
ESERCIZI_STOPS = [
    [exact("Tipo: combo box"), exact("IRPEF")],
    [exact("Numero di esercizi: 10 spin button")],
    [exact("Redditi da (€): text"), exact("10000 selected")],
    [exact("fino a (€): text"), exact("80000 selected")],
    [exact("a passi di (€): text"), exact("500 selected")],
    [exact("Tabella: combo box"), exact("Calcolatore (config.ini)")],
    [exact("Voci che gli esercizi possono spuntare: combo box"), exact("Nessuna")],
] + [[exact("Domanda %s check box %s" % (question, state))]
     for question, state in (("Reddito imponibile", "checked"),
                             ("Imposta di ogni scaglione", "checked"),
                             ("Imposta lorda", "checked"), ("Detrazioni", "checked"),
                             ("Imposta netta", "checked"), ("Aliquota media", "not checked"),
                             ("Aliquota marginale", "not checked"))] + [
    [exact("Scheda n.: 1 spin button")],
    [exact("Nuova scheda push button")],
    [exact("Versioni: 1 spin button")],
    [exact("Stampa scheda push button")],
    [exact("Stampa soluzioni push button")],
    [exact("Salva PDF... push button")],
    [exact("Prova push button")],
    [exact("Mostra e salva: combo box"), exact("Scheda")],
    [exact("Anteprima read only text"), exact("Esercizi sull'IRPEF")],
]
NEW_SHEET_STOP = 15
INCOME_STOP = 7
VARIE_STOP = 11
TOTALS_STOP = 26
AMOUNT_STOP = 27
PERCENT_STOP = 28
PERCENT_BUTTON_STOP = 30


class Lesson:
    def __init__(self, desktop):
        self.desktop = desktop
        self.heard = 0  # phrases already held against a step
        self.failures = []

    def new_phrases(self):
        return self.desktop.spoken()[self.heard:]

    def step(self, what, keys=(), typed=None, expect=(), once=(), wait=10.0, at_most_once=()):
        """Sends the keys (or types the text), then waits for every pattern of `expect` and
        `once` among the phrases spoken since the last step; each of `once` must come exactly
        once, also after a second and a half more, and each of `at_most_once` never twice."""
        if typed is not None:
            self.desktop.type(typed)
        if keys:
            self.desktop.key(*keys)
        patterns = [re.compile(p) for p in list(expect) + list(once)]
        deadline = time.monotonic() + wait
        while True:
            phrases = self.new_phrases()
            missing = [p for p in patterns if not any(p.search(s) for s in phrases)]
            if not missing or time.monotonic() > deadline:
                break
            time.sleep(0.1)
        if once and not missing:
            time.sleep(1.5)
            phrases = self.new_phrases()
            for pattern in map(re.compile, once):
                count = sum(1 for s in phrases if pattern.search(s))
                if count != 1:
                    self.failures.append("%s: '%s' spoken %d times in %s"
                                         % (what, pattern.pattern, count, phrases))
        if at_most_once:
            time.sleep(1.5)
            phrases = self.new_phrases()
            for pattern in map(re.compile, at_most_once):
                count = sum(1 for s in phrases if pattern.search(s))
                if count > 1:
                    self.failures.append("%s: '%s' spoken %d times in %s"
                                         % (what, pattern.pattern, count, phrases))
        for pattern in missing:
            self.failures.append("%s: nothing matched '%s'; Orca said %s"
                                 % (what, pattern.pattern, phrases))
        self.heard += len(phrases)
        time.sleep(0.2)
        return phrases

    def press(self, key):
        """Presses `key` and returns what Orca speaks for it, once it has spoken more than the
        key's own name (or said nothing more within 4 s)."""
        self.desktop.key(key)
        deadline = time.monotonic() + 4
        while True:
            phrases = self.new_phrases()
            spoken = [s for s in phrases if not ECHO.match(s)]
            if (spoken and time.monotonic() > deadline - 3.5) or time.monotonic() > deadline:
                break
            time.sleep(0.1)
        time.sleep(0.3)
        phrases = self.new_phrases()
        self.heard += len(phrases)
        return phrases

    def until(self, what, key, pattern, presses):
        """Presses `key` until Orca speaks `pattern`, at most `presses` times."""
        for _ in range(presses):
            if any(re.search(pattern, s) for s in self.press(key)):
                return
        self.failures.append("%s: '%s' never spoken" % (what, pattern))

    def review(self, what, pattern, presses, key="KP_Prior", avoid=None, beyond=0):
        """Flat review: Orca's current line (KP_Up), then the next line (KP_Prior, keypad 9) or the
        one before (KP_Home, keypad 7) until a line matches `pattern`, at most `presses` moves,
        then `beyond` moves more; no line reviewed may match `avoid`. Returns the lines heard."""
        lines = []
        for press in range(presses + 1):
            lines += self.press("KP_Up" if press == 0 else key)
            if any(re.search(pattern, s) for s in lines):
                break
        else:
            self.failures.append("%s: flat review never read '%s'; it read %s"
                                 % (what, pattern, lines))
        for _ in range(beyond):
            lines += self.press(key)
        if avoid:
            for line in lines:
                if re.search(avoid, line):
                    self.failures.append("%s: flat review read '%s'" % (what, line))
        return lines

    def never(self):
        """What the lesson must never have brought (NEVER)."""
        for pattern, why in NEVER:
            count = sum(1 for s in self.desktop.spoken() if re.search(pattern, s))
            if count:
                self.failures.append("'%s' spoken %d times: %s" % (pattern, count, why))

    def settle(self, quiet=2.0, longest=20.0):
        """Waits until Orca has spoken nothing new for `quiet` seconds (a page built at its first
        show floods it with events, which it works off late)."""
        deadline = time.monotonic() + longest
        count, since = len(self.desktop.spoken()), time.monotonic()
        while time.monotonic() < deadline and time.monotonic() - since < quiet:
            time.sleep(0.2)
            now = len(self.desktop.spoken())
            if now != count:
                count, since = now, time.monotonic()
        self.heard = count


def stock_program(desktop, executable, source):
    folder = desktop.path("program")
    os.makedirs(folder)
    shutil.copy(executable, os.path.join(folder, "Veldrano"))
    shutil.copy(os.path.join(source, "data", "config.ini"), folder)
    # The year tables the examples of "PASSO PASSO" name.
    for shipped in ("FAQ_DIDATTICHE", "tabelle", "bustapaga"):
        shutil.copytree(os.path.join(source, "data", shipped), os.path.join(folder, shipped))
    # The desktop's folder opener, which records what it is asked to open.
    opener = desktop.path("bin", "xdg-open")
    with open(opener, "w", encoding="utf-8") as script:
        script.write('#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s"\n' % desktop.path("opened.txt"))
    os.chmod(opener, 0o755)
    return os.path.join(folder, "Veldrano")


def opened(desktop):
    try:
        with open(desktop.path("opened.txt"), encoding="utf-8") as record:
            return record.read().splitlines()
    except FileNotFoundError:
        return []


def last_announcement(desktop):
    """The text of the last announcement spoken, as a pattern found anywhere in a phrase."""
    told = [s[len("notification "):] for s in desktop.spoken() if s.startswith("notification ")]
    return re.escape(told[-1].rstrip(".")) if told else None


def passo_passo(run):
    """The page entered, told by its name and its figures; two incomes side by side, each told
    where the focus stays; the step lines read cell by cell; an example told whole."""
    run.step("to PASSO PASSO", keys=["Right"],
             expect=[exact("PASSO PASSO page tab"),
                     r"^notification A \(Calcolatore \(config\.ini\)\): reddito imponibile "
                     r"30\.000,00 €.*B − A imposta netta: 0,00 €\.?$"], wait=15)
    run.settle()
    for index, expected in enumerate(PASSO_STOPS):
        heard = run.step("PASSO PASSO Tab stop %d" % (index + 1), keys=["Tab"], expect=expected)
        if index == 0:
            lines = [s for s in heard if re.search(r"Reddito imponibile: \d", s)]
            if lines:
                run.failures.append("entering PASSO PASSO read its step lines: %s" % lines)
        elif index == STEPS_TABLE_STOP:
            run.step("a move in the steps' table", keys=["Right"], expect=[r"\S"])
            run.step("a cell with its column's header", keys=["Left"],
                     expect=[exact("A column header Reddito: 30.000,00 €")])
        elif index == INCOME_A_STOP:
            run.step("income A typed", typed="30000", keys=["Return"],
                     once=[r"^notification A \(Calcolatore \(config\.ini\)\): reddito "
                           r"imponibile 30\.000,00 €, imposta lorda 7\.140,00 €, imposta netta "
                           r"7\.140,00 €\. B − A imposta netta: 0,00 €\.?$"])
        elif index == VARIE_A_STOP:
            run.step("Varie A ticked", keys=["space"], expect=[r"^checked\.?$"],
                     once=[r"^notification A .*imposta netta 6\.940,00 €"])
        elif index == INCOME_B_STOP:
            run.step("income B typed", typed="50000", keys=["Return"],
                     once=[r"^notification B .*imposta lorda 14\.140,00 €, imposta netta "
                           r"14\.140,00 €\. B − A imposta netta: \+7\.200,00 €\.?$"])
    run.step("back on the tab bar", keys=["Tab"], expect=[exact("PASSO PASSO page tab")])
    run.step("to the examples", keys=["Tab"], expect=[exact("Esempi: combo box")])
    run.step("the first example", keys=["Down"],
             once=[r"^notification 28\.000 € contro 28\.001 €: .* A \(IRPEF 2024\): .*"
                   r"B \(IRPEF 2024\): .*B − A imposta netta: "])
    run.step("back on the tab bar", keys=["shift+Tab"], expect=[exact("PASSO PASSO page tab")])


def esercizi(run):
    """A new sheet, its first exercise tried: the data heard, an answer typed, the verdict."""
    run.step("to ESERCIZI", keys=["Right"], expect=[exact("ESERCIZI page tab")])
    run.settle()
    for index, expected in enumerate(ESERCIZI_STOPS):
        run.step("ESERCIZI Tab stop %d" % (index + 1), keys=["Tab"], expect=expected)
        if index == NEW_SHEET_STOP:
            run.step("a new sheet", keys=["space"], once=[r"^notification Scheda n\.: \d+\.?$"])
    run.step("the preview's next line", keys=["Down"],
             expect=[r"^Scheda n\. \d+ · Calcolatore \(config\.ini\) · "
                     r"10\.000–80\.000 €\.?$"])
    run.step("the preview's next character", keys=["Right"], expect=[exact("c")])
    run.step("the preview's word", keys=["control+Right"], expect=[exact("Scheda")])
    for control in ("Mostra e salva: combo box", "Prova push button"):
        run.step("back to Prova", keys=["shift+Tab"], expect=[exact(control)])
    data = r"^Esercizio 1 di 10\. Reddito: ([\d.]+),00 €\."
    heard = run.step("Prova", keys=["space"],
                     expect=[exact("Reddito imponibile (€): text"), data])
    income = next((m.group(1) for m in map(re.compile(data).search, heard) if m), "0")
    # No items ticked: the taxable income is the income heard.
    run.step("the first answer", typed=income.replace(".", ""))
    run.step("the second question", keys=["Tab"],
             expect=[r"^Imposta dello scaglione 1 \(da 0 a 28\.000, 23 %\) \(€\): text\.?$"])
    run.until("to Controlla", "Tab", r"^Controlla push button\.?$", 8)
    run.step("Controlla", keys=["space"],
             once=[r"^notification Reddito imponibile: Giusto; Imposta dello scaglione 1 .*: "
                   r"Nessuna risposta; .*Punteggio: 1 su \d+\.?$"])
    run.step("to Mostra soluzione", keys=["Tab"], expect=[exact("Mostra soluzione push button")])
    run.step("the solution, from the income", keys=["space"],
             once=[r"^notification Soluzione mostrata: le risposte di questo esercizio non "
                   r"contano più\.\. Reddito: %s,00 €\. − Deduzioni: " % re.escape(income)])
    run.until("back on the tab bar", "Tab", exact("ESERCIZI page tab"), 5)


def start(desktop, program, **environment):
    """The program started under Orca, heard up to its first page; the lesson's run and the
    program's process."""
    run = Lesson(desktop)
    desktop.wait_for(lambda: any("Screen reader on" in s for s in desktop.spoken()), 30,
                     "Orca's start")
    run.heard = len(desktop.spoken())
    veldrano = desktop.start("program", [program], QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                             LC_ALL="it_IT.UTF-8", LANG="it_IT.UTF-8", **environment)
    run.step("start", expect=[exact(TITLE + " frame"),
                              exact("INTRODUZIONE AL SISTEMA FISCALE ITALIANO 2024 page tab")],
             wait=30)
    return run, veldrano


def introduction(run):
    """The introduction by line and by character, the infographic a stop with its description."""
    run.step("the introduction", keys=["Tab"],
             expect=[exact("Introduzione al sistema fiscale italiano 2024 read only text"),
                     exact("VELDRANO: applicazione didattica per le scuole di ogni ordine e "
                           "grado, per computer a 64 bit (Windows e Linux)")])
    run.step("the introduction's empty line", keys=["Down"], expect=[exact("blank")])
    run.step("the introduction line by line", keys=["Down"],
             expect=[exact("LE IMPOSTE IRPEF NEL 2024")])
    run.step("the introduction by character", keys=["Right"], expect=[exact("E")])
    run.step("the infographic", keys=["Tab"],
             expect=[exact("Infografica della riforma IRPEF 2024 image"),
                     r"^Tre scaglioni: 23% fino a 28\.000 euro"])
    run.until("back on the tab bar", "shift+Tab",
              exact("INTRODUZIONE AL SISTEMA FISCALE ITALIANO 2024 page tab"), 3)


def lesson(desktop, program):
    run, veldrano = start(desktop, program)
    introduction(run)

    run.step("to the calculator", keys=["Right"], expect=[exact("IMPOSTA IRPEF LORDA page tab")])
    # Backwards from the tab bar: what a run shows, named before any run.
    run.step("the chart, before any run", keys=["shift+Tab"],
             expect=[exact("ISTOGRAMMA : IMPOSTE PER SCAGLIONI chart")])
    run.step("a result, before any run", keys=["shift+Tab"],
             expect=[exact("Totale deduzioni: 0 label")])
    # Flat review here first: what Orca then learns of the pages not shown must not keep flat
    # review from them later.
    run.review("the calculator", r"CALCOLA I TOTALI|DEDUZIONI riducono", 8, key="KP_Home")
    run.until("back on the tab bar", "Tab", exact("IMPOSTA IRPEF LORDA page tab"), 3)
    for index, expected in enumerate(CALCULATOR_STOPS):
        what = "calculator Tab stop %d" % (index + 1)
        run.step(what, keys=["Tab"], expect=expected)
        if index == INCOME_STOP:
            run.step("30000 and Enter", typed="30000", keys=["Return"],
                     once=[exact("notification Imposte Totali: €7.140,00")])
            run.step("caret moved in the income box", keys=["Left"], expect=[r"^0\.?$"])
            run.step("caret at the start of the income box", keys=["Home"],
                     expect=[r"^3\.?$"])
        elif index == VARIE_STOP:
            run.step("Varie ticked", keys=["space"], expect=[r"^checked\.?$"])
        elif index == TOTALS_STOP:
            run.step("CALCOLA I TOTALI", keys=["space"],
                     once=[r"^notification .*€200,00.*\.?$"])
        elif index == AMOUNT_STOP:
            run.step("amount typed", typed="200")
        elif index == PERCENT_STOP:
            run.step("percentage typed", typed="10")
        elif index == PERCENT_BUTTON_STOP:
            run.step("CALCOLA", keys=["space"], once=[r"^notification RISULTATO 20(,00)?\.?$"])
    run.step("back on the tab bar", keys=["Tab"], expect=[exact("IMPOSTA IRPEF LORDA page tab")])

    run.step("to the report", keys=["Right"], expect=[exact("PROSPETTO RIASSUNTIVO page tab")])
    run.step("the report", keys=["Tab"],
             expect=[exact("Prospetto riassuntivo text"),
                     exact("Calcolo delle Imposte per un Reddito LORDO di €30000,00")])
    run.step("the report line by line", keys=["Down"], expect=[r"^ ?52 dash characters\.?$"])
    for line in ("Totale Deduzioni SOTTRATTE AL REDDITO: €0,00",
                 "Reddito LORDO - DEDUZIONI di €30000,00"):
        run.step("the report line by line", keys=["Down"], expect=[exact(line)])
    run.step("STAMPA", keys=["Tab"], expect=[exact("STAMPA push button")])
    run.step("back on the tab bar", keys=["Tab"], expect=[exact("PROSPETTO RIASSUNTIVO page tab")])

    # With a screen reader the arrows only move through the list: each pick would take the focus
    # out to the file manager. Enter reads the note inside the program.
    run.step("to HELP", keys=["Right"], expect=[exact("HELP page tab")])
    run.step("the HELP list", keys=["Tab"],
             expect=[exact("Help: file del materiale didattico"),
                     r"^Elenco con 4 voci, 1 di 4: \d\d [^.]+\.txt\. "])
    run.step("a move in the HELP list", keys=["Down"], expect=[r"^\d\d [^.]+\.txt\.?$"])
    heard = run.step("another move in the HELP list", keys=["Down"],
                     expect=[r"^\d\d [^.]+\.txt\.?$"])
    note = next((s.rstrip(".") for s in heard if re.search(r"\.txt\.?$", s)), "?")
    run.step("the note by Enter", keys=["Return"],
             expect=[exact(note + " read only text"),
                     exact("Il testo della nota; Esc o Backspace torna all'elenco dei file")])
    run.step("the note line by line", keys=["Down"], expect=[r"equals characters\.?$"])
    run.step("back to the list", keys=["Escape"],
             expect=[exact("Help: file del materiale didattico"),
                     r"^Elenco con 4 voci, 3 di 4: " + re.escape(note) + r"\. "])
    time.sleep(1.0)
    if opened(desktop):
        run.failures.append("HELP: the keyboard opened %s" % opened(desktop))

    run.step("back on the tab bar", keys=["Tab"], expect=[exact("HELP page tab")])
    run.step("to the curve", keys=["Right"], expect=[exact("CURVA DELLE IMPOSTE page tab")])
    run.settle()
    run.until("to the curve's plot", "Tab", exact("Curva delle imposte chart"), 8)
    run.step("the readout moved", keys=["Right"],
             once=[r"^notification Reddito €\d+\.\d{3},00: imposta lorda €"])
    run.until("to Copia tabella", "Tab", r"^Copia tabella push button\.?$", 4)
    run.step("the table copied", keys=["space"], once=[exact("notification Tabella copiata")])

    run.until("back on the tab bar", "shift+Tab", exact("CURVA DELLE IMPOSTE page tab"), 10)
    passo_passo(run)
    esercizi(run)
    # Flat review on pages shown after it was used on the calculator; no announcement stays
    # behind for it at the window's top.
    for page in ("PASSO PASSO", "CURVA DELLE IMPOSTE", "HELP", "PROSPETTO RIASSUNTIVO",
                 "IMPOSTA IRPEF LORDA"):
        run.step("back to the calculator", keys=["Left"], expect=[exact(page + " page tab")])
        if page == "PASSO PASSO":
            told = last_announcement(desktop)
            run.review("PASSO PASSO", r"^Esempi: ", 3)
            run.review("the window's top", r"^Dedicato a chi impara", 4, key="KP_Home",
                       avoid=told, beyond=1)
        elif page == "CURVA DELLE IMPOSTE":
            run.review("the curve page", r"^Reddito massimo \(€\):", 3)
    for _ in range(INCOME_STOP + 1):
        run.step("to the income box", keys=["Tab"])
    run.step("a text that is no income", typed="abc",
             expect=[exact("alert Veldrano"),
                     exact("Errore: 'a' is not a valid floating point value"),
                     exact("OK push button")])
    # On the way back from the box the focus is told, and the page never read twice (Orca
    # reads it once or, as it sometimes does on a return to the same window, not at all).
    run.step("the box closed", keys=["Return"],
             expect=[r"^SCEGLIERE UN REDDITO TOTALE editable combo box"],
             at_most_once=[r"Questo calcolo è preciso"])
    run.until("back on the tab bar", "shift+Tab", exact("IMPOSTA IRPEF LORDA page tab"), 12)
    run.step("to the introduction", keys=["Left"],
             expect=[exact("INTRODUZIONE AL SISTEMA FISCALE ITALIANO 2024 page tab")])
    run.review("the introduction", r"LE IMPOSTE IRPEF NEL 2024|Infografica della riforma", 12)
    run.never()

    if veldrano.poll() is not None:
        run.failures.append("the program ended with %s during the lesson" % veldrano.returncode)
    return run.failures


def main(lesson_of=lesson):
    """Runs `lesson_of(desktop, program)` on a private desktop; what Orca said is printed when it
    fails, or always with VELDRANO_ORCA_SPOKEN=1."""
    executable, source = sys.argv[1], sys.argv[2]
    for tool in ("orca", "speech-dispatcher", "openbox", "xdotool", "Xvfb", "dbus-daemon"):
        if not shutil.which(tool):
            print("FAIL: %s is not installed (scripts/packages/orca.txt)" % tool)
            return 1
    desktop = Desktop()
    failures = []
    try:
        desktop.up()
        program = stock_program(desktop, executable, source)
        desktop.start_orca()
        failures = lesson_of(desktop, program)
    except Exception as error:  # a desktop that did not come up fails the check too
        failures.append("%s: %s" % (type(error).__name__, error))
    finally:
        desktop.stop()
        told = spoken_and_removed(desktop, failures)
    return verdict(failures, told)


def spoken_and_removed(desktop, failures):
    """What Orca said, printed when the check failed (always with VELDRANO_ORCA_SPOKEN=1); the
    stopped desktop's folder removed."""
    spoken = desktop.spoken()
    if failures or os.environ.get("VELDRANO_ORCA_SPOKEN"):
        print("Orca said, in order:")
        for phrase in spoken:
            print("  " + phrase)
    desktop.remove()
    return spoken


def verdict(failures, spoken):
    """Each failure and the check's outcome printed; the exit code."""
    for failure in failures:
        print("FAIL: " + failure)
    print("%s: %d phrases spoken" % ("FAILED" if failures else "PASSED", len(spoken)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
