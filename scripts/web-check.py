#!/usr/bin/python3
"""Checks the static folder in headless Chromium through the DevTools protocol.

Serves the folder on 127.0.0.1 as Python's http.server does (no compressed copy negotiated, no
Cache-Control), opens index.html in a private, empty profile and drives the program with the
browser's own mouse and key events; reads the window through the page's probe
(window.veldranoWidgets, ui/platform/webprobe.cpp, on index.html?probe): the cold first visit's
bytes, the pages, 30000, a box, STAMPA, PASSO PASSO's "Stampa", ESERCIZI's sheet and key with
all their pages (saved as PDF by another Chromium too) and "Salva PDF..."'s download, a note
opened in HELP, a built-in table and files from the disk through the browser's file picker (one
over the reader's cap). Then the page from a school server by name over plain http, an offline
start from the service worker, two copies of the folder on one server with their own caches
and a new build of one dated in the past, and a config.ini beside index.html (one of 100 MB too).
Usage: web-check.py <static folder> [screenshot.png]   (the HELP page beside it, as *-help.png)
"""
import base64
import functools
import html
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

TIMEOUT = 120  # seconds for the page to start on a loaded machine
SCHOOL_HOST = "veldrano.scuola"  # resolved to the loopback: http there is no secure origin
FIRST_VISIT_BUDGET = 7_000_000  # bytes a cold first visit may cost, service worker included
TREE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
DATA = os.path.join(TREE, "data")  # the preloaded files


class Server:
    """The folder over HTTP on a free loopback port, in a thread of its own, as Python's
    http.server sends it (no compressed copy negotiated, no Cache-Control). It keeps what it
    sent: the bytes per path and each answer's status; while `offline` it drops every
    connection unanswered, as a network that is gone."""

    def __init__(self, folder):
        handler = functools.partial(Quiet, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.httpd.lock = threading.Lock()
        self.httpd.sent = {}  # path: bytes sent, headers included
        self.httpd.answers = []  # (path, status)
        self.httpd.offline = False
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    @property
    def offline(self):
        return self.httpd.offline

    @offline.setter
    def offline(self, value):
        self.httpd.offline = value

    def sent(self):
        with self.httpd.lock:
            return dict(self.httpd.sent)

    def answers(self):
        with self.httpd.lock:
            return list(self.httpd.answers)

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Counted:
    """A handler's output stream that counts what goes through it, by the request's path."""

    def __init__(self, out, handler):
        self.out = out
        self.handler = handler

    def write(self, data):
        server = self.handler.server
        path = getattr(self.handler, "path", "?")
        with server.lock:
            server.sent[path] = server.sent.get(path, 0) + len(data)
        return self.out.write(data)

    def __getattr__(self, name):
        return getattr(self.out, name)


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript"}

    def setup(self):
        super().setup()
        self.wfile = Counted(self.wfile, self)

    def handle_one_request(self):
        if self.server.offline:
            self.close_connection = True
            return
        super().handle_one_request()

    def log_request(self, code="-", size="-"):
        with self.server.lock:
            self.server.answers.append((self.path, int(code) if str(code).isdigit() else code))

    def log_message(self, *args):
        pass


class Browser:
    def __init__(self, profile, log):
        chromium = shutil.which("chromium") or "/usr/bin/chromium"
        args = [chromium, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", f"--user-data-dir={profile}", "--use-angle=swiftshader",
                "--enable-unsafe-swiftshader", "--remote-debugging-port=0",
                # A school server by name: an origin that is not secure.
                f"--host-resolver-rules=MAP {SCHOOL_HOST} 127.0.0.1",
                "--window-size=1280,900", "about:blank"]
        if os.geteuid() == 0:
            args.append("--no-sandbox")  # Chromium refuses its sandbox to root
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=log)
        port_file = os.path.join(profile, "DevToolsActivePort")
        deadline = time.time() + 60
        while not os.path.exists(port_file):
            if time.time() > deadline or self.proc.poll() is not None:
                self.proc.kill()
                self.proc.wait()
                raise SystemExit("web-check: Chromium did not start")
            time.sleep(0.1)
        time.sleep(0.2)
        port = open(port_file).read().split()[0]
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(t for t in targets if t["type"] == "page")
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=TIMEOUT,
                                              suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.printed_seen = 0  # print dialogs taken by next_printed()

    def send(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self.events.append(message)

    def event(self, method, timeout=10):
        """The first event of that kind received since the last call that took one."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            for i, message in enumerate(self.events):
                if message.get("method") == method:
                    return self.events.pop(i)["params"]
            self.send("Runtime.evaluate", expression="0")  # takes what has arrived meanwhile
            time.sleep(0.1)
        raise AssertionError(f"no {method} within {timeout} s")

    def eval(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def close(self):
        try:
            self.send("Browser.close")
        except Exception:
            pass
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()


class Page:
    """The running program, through the probe and the browser's input events."""

    def __init__(self, browser):
        self.b = browser

    def widgets(self):
        text = self.b.eval("window.veldranoWidgets || ''")
        return json.loads(text) if text else []

    def wait(self, what, condition, timeout=30):
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = condition(self.widgets())
            if found:
                return found
            time.sleep(0.1)
        raise AssertionError(f"not seen within {timeout} s: {what}")

    def named(self, name, timeout=30):
        return self.wait(name, lambda ws: next((w for w in ws if w["name"] == name), None),
                         timeout)

    def click_at(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.b.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                        clickCount=1)
        time.sleep(0.2)

    def click(self, w):
        self.click_at(w["x"] + w["width"] // 2, w["y"] + w["height"] // 2)

    def key(self, key, code, keycode, text=None, modifiers=0):
        down = dict(type="keyDown", key=key, code=code, windowsVirtualKeyCode=keycode,
                    modifiers=modifiers)
        if text:
            down["text"] = text
        self.b.send("Input.dispatchKeyEvent", **down)
        self.b.send("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                    windowsVirtualKeyCode=keycode, modifiers=modifiers)

    def type(self, text):
        for c in text:
            if c.isdigit():
                self.key(c, f"Digit{c}", ord(c), c)
            else:
                self.key(c, f"Key{c.upper()}", ord(c.upper()), c)
        time.sleep(0.2)

    def select_all(self):
        self.key("a", "KeyA", 65, modifiers=2)  # Ctrl

    def enter(self):
        self.key("Enter", "Enter", 13, "\r")
        time.sleep(0.2)

    def escape(self):
        self.key("Escape", "Escape", 27)
        time.sleep(0.2)

    def down(self, times=1):
        for _ in range(times):
            self.key("ArrowDown", "ArrowDown", 40)
        time.sleep(0.2)

    def end(self):
        self.key("End", "End", 35)
        time.sleep(0.2)

    def gone(self, name, timeout=10):
        self.wait(f"{name} hidden", lambda ws: not any(w["name"] == name for w in ws), timeout)

    def close_box(self):
        ok = self.wait("the box's button", lambda ws: next(
            (w for w in ws if w["class"] == "QPushButton" and w["text"] == "OK"), None), 10)
        self.click(ok)
        self.wait("the box closed", lambda ws: not any(
            w["window"] and w["class"] == "QMessageBox" for w in ws), 10)

    def box_text(self, timeout=10):
        """The text of the box that comes up."""
        self.wait("a box", lambda ws: any(
            w["window"] and w["class"] == "QMessageBox" for w in ws), timeout)
        texts = [w["text"] for w in self.widgets()
                 if w["class"] == "QLabel" and w["name"] == "qt_msgbox_label"]
        return texts[0] if texts else ""

    def tab(self, caption):
        bar = self.wait("the tab bar", lambda ws: next(
            (w for w in ws if w["class"] == "QTabBar" and caption in w["text"]), None))
        part = next(p for p in bar["parts"] if p["text"] == caption)
        self.click(part)

    def boxes(self):
        return [w for w in self.widgets() if w["window"] and w["class"] == "QMessageBox"]


def open_program(browser, url):
    started = time.time()
    browser.send("Page.navigate", url=url)
    page = Page(browser)
    page.named("PageControl1", timeout=TIMEOUT)
    return page, time.time() - started


def check(results, name, condition, detail=""):
    results.append((name, bool(condition)))
    print(f"web-check: {'ok  ' if condition else 'FAIL'} {name}" + (f" ({detail})" if detail else ""))


def income_total(page, income):
    """The calculator's "Imposte Totali" after typing `income`."""
    page.tab("IMPOSTA IRPEF LORDA")
    page.click(page.named("ComboBoxReddito"))
    page.select_all()
    page.type(income)
    return page.wait("Imposte Totali", lambda ws: next(
        (w["text"] for w in ws if w["text"].startswith("Imposte Totali:")), None), timeout=10)


def shown_text(text):
    """A box's text as it reads: Qt's rich text without its tags, the line breaks around the part
    kept whole (its paragraphs) standing for the spaces there."""
    text = re.sub(r"</p>\s*<p[^>]*>", " ", text)
    return html.unescape(re.sub(r"<[^>]+>", "", text))


def note_text(name):
    """A teaching note as the page shows it: its lines, without the last line's end."""
    with open(os.path.join(DATA, "FAQ_DIDATTICHE", name), encoding="utf-8-sig") as f:
        text = f.read()
    return "\n".join(text.replace("\r\n", "\n").replace("\r", "\n").split("\n")).rstrip("\n")


def check_help(page, results, shot):
    """A note opened in HELP by mouse, read from the page, back to the list by keyboard; the next
    one opened by keyboard, back by mouse."""
    page.tab("HELP")
    try:
        listed = page.named("ListBox1", 10)
        names = listed["text"].split("\n")
        first = names.index("02 Deduzioni.txt")
        # Each entry is 15 pixels high, below the list's 2-pixel frame.
        page.click_at(listed["x"] + 60, listed["y"] + 2 + 15 * first + 7)
        memo = page.named("MemoNota", 10)
        label = page.named("LabelNota", 10)
        check(results, "HELP: a click opens the note inside the page",
              label["text"] == names[first] and memo["text"] == note_text(names[first])
              and not any(w["name"] == "ListBox1" for w in page.widgets()),
              f"{label['text']}: {memo['text'][:40]!r}")
        if shot:
            save_shot(page.b, shot.replace(".png", "-help.png"))
        page.escape()
        page.gone("MemoNota")
        page.named("ListBox1", 10)
        check(results, "HELP: Esc gives the list back", True)
        # The keyboard's pick: the next entry, whose note opens; its button goes back.
        page.down()
        label = page.named("LabelNota", 10)
        memo = page.named("MemoNota", 10)
        check(results, "HELP: an arrow key opens the next note",
              label["text"] == names[first + 1] and memo["text"] == note_text(names[first + 1]),
              label["text"])
        page.click(page.named("ButtonElenco", 10))
        page.gone("MemoNota")
        page.named("ListBox1", 10)
        check(results, "HELP: \"Torna all'elenco\" gives the list back", True)
    except (AssertionError, ValueError, IndexError) as e:
        check(results, "HELP: a note opened and closed", False, str(e))


def check_tables(browser, page, results, work):
    """"Confronta con": a built-in table, then "Carica file..." with a table file from the disk
    and with a broken one, through the browser's own file picker."""
    page.tab("CURVA DELLE IMPOSTE")
    try:
        combo = page.named("ComboBoxConfronto", 30)
        check(results, "\"Confronta con\": the built-in tables and \"Carica file...\"",
              "IRPEF 2026" in combo["items"] and combo["items"][-1] == "Carica file...",
              ", ".join(combo["items"]))
        page.click(combo)  # the list opens; Esc closes it, the focus stays
        page.escape()
        page.down(combo["items"].index("IRPEF 2026") - combo["items"].index(combo["text"]))
        shown = page.wait("IRPEF 2026 compared", lambda ws: next(
            (w for w in ws if w["name"] == "LabelConfronto"
             and w["text"] == "Confronto con: IRPEF 2026"), None), 10)
        check(results, "\"Confronta con\" loads IRPEF 2026 from the built-in tables", shown)
    except (AssertionError, ValueError) as e:
        check(results, "\"Confronta con\" loads IRPEF 2026 from the built-in tables", False, str(e))
        return

    good = os.path.join(work, "aliquota unica.ini")
    with open(good, "w", encoding="utf-8") as f:
        f.write("[Tabella]\nNome=Aliquota unica\n[Scaglioni]\nLimite1=10000000\n"
                "[Aliquote]\nAliquota1=25E-2\n")
    broken = os.path.join(work, "rotta.ini")
    with open(broken, "w", encoding="utf-8") as f:
        f.write("[Scaglioni]\nLimite1=28.000\n")
    # Over the reader's cap (a file of zeros, sparse on the disk): refused as on the desktop,
    # without the page reading it all first.
    big = os.path.join(work, "grande.ini")
    with open(big, "wb") as f:
        f.truncate(100 << 20)
    notices = {broken: "Tabella \"rotta.ini\" non usata: Limite1 nella sezione [Scaglioni] vale "
                       "\"28.000\", che non è un numero. Il confronto resta com'era.",
               big: "Tabella \"grande.ini\" non usata: il file supera i 64 MiB. Il confronto "
                    "resta com'era."}
    browser.send("Page.setInterceptFileChooserDialog", enabled=True)
    for path, what in ((good, "a table file from the disk"), (broken, "a broken table file"),
                       (big, "a table file of 100 MB")):
        name = f"\"Carica file...\" loads {what}"
        try:
            page.click(page.named("ComboBoxConfronto"))  # the focus back after a notice
            page.escape()
            page.end()  # "Carica file...", the last entry, which Enter opens
            page.enter()
            chooser = browser.event("Page.fileChooserOpened")
            started = time.time()
            browser.send("DOM.setFileInputFiles", files=[path],
                         backendNodeId=chooser["backendNodeId"])
            if path == good:
                shown = page.wait("the loaded table compared", lambda ws: next(
                    (w for w in ws if w["name"] == "LabelConfronto"
                     and w["text"] == "Confronto con: Aliquota unica"), None), 10)
                items = page.named("ComboBoxConfronto")["items"]
                check(results, name, shown and items[-2] == "Aliquota unica", ", ".join(items))
            else:
                text = shown_text(page.box_text(20))
                seconds = time.time() - started
                page.close_box()
                label = page.named("LabelConfronto")["text"]
                check(results, name + ", with its notice",
                      text == notices[path] and label == "Confronto con: Aliquota unica",
                      f"{text} / {label} / {seconds:.1f} s")
        except (AssertionError, RuntimeError) as e:
            check(results, name, False, str(e))
    browser.send("Page.setInterceptFileChooserDialog", enabled=False)


def next_printed(browser, timeout=20):
    """What the next print dialog is handed, or None when none comes."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        printed = browser.eval("window.__printed || []")
        if len(printed) > browser.printed_seen:
            browser.printed_seen = len(printed)
            return printed[-1]
        time.sleep(0.2)
    return None


def check_passo(page, browser, results):
    """PASSO PASSO's "Stampa" with an example in both columns: its rows in the print dialog."""
    name = "PASSO PASSO's \"Stampa\" reaches the print dialog with both columns"
    try:
        page.tab("PASSO PASSO")
        examples = page.named("ComboBoxEsempi")
        page.click(examples)
        page.escape()
        page.down()
        page.click(page.named("ButtonStampa"))
        printed = next_printed(browser)
        rows = printed["text"].split("\n") if printed else []
        check(results, name, rows and rows[0] == "PASSO PASSO" and "B − A" in rows
              and any(r.startswith("A: ") for r in rows) and any(r.startswith("B: ") for r in rows),
              " | ".join(rows[:6]) if rows else "nothing printed")
    except AssertionError as e:
        check(results, name, False, str(e))


def pdf_pages(data):
    return len(re.findall(rb"/Type\s*/Page(?![a-zA-Z])", data))


def printed_pdf(html_text, work, name):
    """The document printed to PDF by another headless Chromium, as "Save as PDF" makes it."""
    source = os.path.join(work, f"{name}.html")
    target = os.path.join(work, f"{name}.pdf")
    with open(source, "w", encoding="utf-8") as f:
        f.write(html_text)
    chromium = shutil.which("chromium") or "/usr/bin/chromium"
    args = [chromium, "--headless", "--disable-gpu", "--no-first-run",
            f"--user-data-dir={os.path.join(work, name + '-profile')}", "--no-pdf-header-footer",
            f"--print-to-pdf={target}", "file://" + source]
    if os.geteuid() == 0:
        args.append("--no-sandbox")
    subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    return open(target, "rb").read() if os.path.exists(target) else b""


def check_pages(results, what, printed, title, blocks, work):
    """A document's pictured pages: each numbered k/N of all of them, the title on the first,
    every exercise on one page only, in order, the last one on the last page; printed to PDF,
    one sheet a page."""
    pages = printed["pages"] if printed else []
    count = len(pages)
    numbered = all(p.rstrip().endswith(f"{k}/{count}") for k, p in enumerate(pages, 1))
    where = []
    for n in range(1, blocks + 1):
        on = [k for k, p in enumerate(pages) if f"Esercizio {n}" in p.split("\n")]
        where.append(on[0] if len(on) == 1 else None)
    check(results, f"{what} reaches the print dialog with all its pages",
          count >= 2 and numbered and pages[0].startswith(title)
          and None not in where and where == sorted(where) and where[-1] == count - 1,
          f"{count} pages, exercises on pages {where}, last page ends "
          f"{pages[-1].splitlines()[-3:] if pages else None}")
    sheets = pdf_pages(printed_pdf(printed["html"], work, what.split()[-1])) if pages else 0
    check(results, f"{what} saved as PDF by the browser: a sheet a page", sheets == count,
          f"{sheets} sheets for {count} pages")
    return pages


def check_esercizi(page, browser, results, work):
    """ESERCIZI: the sheet and its key printed as their pages, and "Salva PDF..." a download of
    the PDF of what the preview shows, named as suggested, with its pages."""
    page.tab("ESERCIZI")
    try:
        started = time.time()
        page.click(page.named("ButtonStampaScheda"))
        printed = next_printed(browser)
        print(f"web-check: the sheet reached the print dialog in {time.time() - started:.1f} s")
        sheet = check_pages(results, "ESERCIZI's sheet", printed, "Esercizi sull'IRPEF", 10, work)
        started = time.time()
        page.click(page.named("ButtonStampaSoluzioni"))
        printed = next_printed(browser)
        print(f"web-check: the key reached the print dialog in {time.time() - started:.1f} s")
        key = check_pages(results, "ESERCIZI's key", printed, "Soluzioni", 10, work)
    except AssertionError as e:
        check(results, "ESERCIZI's sheet and key reach the print dialog", False, str(e))
        return
    number = re.search(r"Scheda n\. (\d+)", sheet[0]) if sheet else None
    number = number.group(1) if number else "?"
    downloads = os.path.join(work, "downloads")
    os.makedirs(downloads)
    browser.send("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads)
    # What the preview shows is what is saved: the sheet, then sheet and key in one PDF.
    cases = (("the sheet", 0, f"Scheda {number}.pdf", len(sheet)),
             ("the sheet and its key", 2, f"Scheda {number} e soluzioni.pdf", len(sheet) + len(key)))
    try:
        for what, shown, wanted, pages in cases:
            name = f"\"Salva PDF...\" downloads the PDF of {what}"
            try:
                choice = page.named("ComboBoxAnteprima")
                page.click(choice)  # the list opens; Esc closes it, the focus stays
                page.escape()
                page.down(shown - choice["items"].index(choice["text"]))
                page.wait(what, lambda ws: any(w["name"] == "ComboBoxAnteprima"
                                               and w["text"] == choice["items"][shown] for w in ws))
                page.click(page.named("ButtonSalvaPdf"))
                path = os.path.join(downloads, wanted)
                deadline = time.time() + 20
                while time.time() < deadline and not os.path.exists(path):
                    time.sleep(0.2)
                time.sleep(0.5)
                data = open(path, "rb").read() if os.path.exists(path) else b""
                saved = pdf_pages(data)
                check(results, name, data.startswith(b"%PDF-") and saved == pages,
                      f"{sorted(os.listdir(downloads))}, wanted {wanted}, "
                      f"{saved} PDF pages for {pages} printed")
            except AssertionError as e:
                check(results, name, False, str(e))
    finally:
        browser.send("Browser.setDownloadBehavior", behavior="default")


def focused_node(browser):
    """The role and name a screen reader gets for the page's focus, from Chromium's
    accessibility tree, and the focused element's place."""
    found = browser.send("Runtime.evaluate", expression="document.activeElement")["result"]
    nodes = browser.send("Accessibility.getPartialAXTree", objectId=found["objectId"],
                         fetchRelatives=False)["nodes"]
    node = nodes[0] if nodes else {}
    place = browser.eval("""(() => { const r = document.activeElement.getBoundingClientRect();
        return [Math.round(r.left), Math.round(r.top), Math.round(r.width), Math.round(r.height)];
        })()""")
    return (node.get("role", {}).get("value", ""), node.get("name", {}).get("value", ""), place)


def check_mirror(browser, page, results):
    """The window as a screen reader gets it: the canvas inside an application, each stop of
    the Tab key named with its role where the window has its focus, and a result spoken in the
    live region. Starts on the calculator with the income typed."""
    browser.send("Accessibility.enable")
    app = browser.send("Runtime.evaluate", expression="document.getElementById('app')")["result"]
    role = browser.send("Accessibility.getPartialAXTree", objectId=app["objectId"],
                        fetchRelatives=False)["nodes"][0].get("role", {}).get("value")
    hidden = browser.eval("document.getElementById('qtcanvas').getAttribute('aria-hidden')")
    check(results, "the canvas is inside an application, itself hidden from screen readers",
          role == "application" and hidden == "true", f"{role}, aria-hidden {hidden}")
    deadline = time.time() + 10
    spoken = ""
    while time.time() < deadline and "7.140,00" not in spoken:
        spoken = browser.eval("document.getElementById('announce').textContent")
        time.sleep(0.2)
    live = browser.eval("document.getElementById('announce').getAttribute('aria-live')")
    check(results, "after 30000 the result is spoken in the live region",
          "7.140,00" in spoken and live == "polite", repr(spoken))
    # The Tab key's stops from the income box on, as Orca meets them: each a new control of the
    # window, which holds the page's focus (a tab bar's or a list's: its current tab or item).
    page.click(page.named("ComboBoxReddito"))
    stops, unnamed, astray = [], [], []
    last = None

    def inside(place, w):
        return (w["x"] - 1 <= place[0] and place[0] + place[2] <= w["x"] + w["width"] + 1 and
                w["y"] - 1 <= place[1] and place[1] + place[3] <= w["y"] + w["height"] + 1)

    for _ in range(34):
        page.key("Tab", "Tab", 9)
        seen = {}

        def settled(ws):
            qt = next((w for w in ws if w["focus"]), None)
            if not qt or (last and qt["name"] == last["name"] and qt["x"] == last["x"]):
                return None
            seen.update(zip(("role", "name", "place"), focused_node(browser)), qt=qt)
            return inside(seen["place"], qt)

        try:
            page.wait("the page's focus on the window's", settled, 10)
        except AssertionError:
            astray.append(f"{seen.get('qt', {}).get('name')}: the page's focus at "
                          f"{seen.get('place')}")
            if "qt" not in seen:
                break
        qt, role, name = seen["qt"], seen["role"], seen["name"]
        last = qt
        stops.append(f"{role} {name!r}")
        if role in ("", "generic", "none") or (name != qt["accessible"] and role not in (
                "tab", "option", "cell", "row", "treeitem")):
            unnamed.append(f"{qt['name']}: {role} {name!r}, in the window {qt['accessible']!r}")
    print("web-check: the Tab stops: " + "; ".join(stops))
    check(results, "34 Tab stops: each with a role, named as the window names it", not unnamed,
          "; ".join(unnamed))
    check(results, "the page's focus follows the window's", not astray, "; ".join(astray))


def touch(browser, kind, x=0, y=0):
    points = [] if kind == "touchEnd" else [{"x": x, "y": y}]
    browser.send("Input.dispatchTouchEvent", type=kind, touchPoints=points)


def tap(browser, x, y):
    touch(browser, "touchStart", x, y)
    touch(browser, "touchEnd")
    time.sleep(0.3)


def swipe(browser, start, end, steps=10):
    touch(browser, "touchStart", *start)
    for k in range(1, steps + 1):
        touch(browser, "touchMove", start[0] + (end[0] - start[0]) * k / steps,
              start[1] + (end[1] - start[1]) * k / steps)
    touch(browser, "touchEnd")
    time.sleep(0.3)


def centre(w):
    return w["x"] + w["width"] // 2, w["y"] + w["height"] // 2


# User agents of tablets in a class: a Chromebook in tablet mode (with Qt's own input method a
# tap made the canvas an editable text), an Android tablet (Qt's input method for Android typed
# "a" for Ctrl+A).
TABLETS = (
    ("Chromebook", "Mozilla/5.0 (X11; CrOS x86_64 14541.0.0) AppleWebKit/537.36 (KHTML, like "
                   "Gecko) Chrome/120.0.0.0 Safari/537.36"),
    ("Android", "Mozilla/5.0 (Linux; Android 13; SM-X200) AppleWebKit/537.36 (KHTML, like Gecko) "
                "Chrome/120.0.0.0 Safari/537.36"),
)


def check_touch(folder, work, results):
    """Tablets, portrait 800 x 1280 and a landscape 600 x 400 (a small one at 150 %), touch only:
    a tap on the income box gives a numeric input the on-screen keyboard types into, what an
    input method commits reaches the box, Ctrl+A selects, a swipe scrolls the window both ways
    and brings every tab within reach, a tap just beside a small control lands on it."""
    server = Server(folder)
    url = f"http://127.0.0.1:{server.port}/index.html?probe"
    for agent, user_agent in TABLETS:
        log = open(os.path.join(work, f"chromium-{agent}.log"), "w")
        browser = Browser(os.path.join(work, f"profile-{agent}"), log)
        try:
            browser.send("Page.enable")
            browser.send("Emulation.setUserAgentOverride", userAgent=user_agent)
            browser.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
            browser.send("Emulation.setDeviceMetricsOverride", width=800, height=1280,
                         deviceScaleFactor=1, mobile=True)
            page, _ = open_program(browser, url)
            page.tab("IMPOSTA IRPEF LORDA")
            tap(browser, *centre(page.named("ComboBoxReddito")))
            box = browser.eval("""(() => { const e = document.activeElement;
                return e.localName + ' ' + e.inputMode; })()""")
            check(results, f"{agent}: a tap on the income box gives a numeric input",
                  box == "input decimal", box)
            # Typed by an input method: a composition committed, then text inserted at once.
            for how, income, total in (("a composition", "20000", "Imposte Totali: €4.600,00"),
                                       ("inserted text", "30000", "Imposte Totali: €7.140,00")):
                page.select_all()
                if how == "a composition":
                    browser.send("Input.imeSetComposition", text=income[:3], selectionStart=3,
                                 selectionEnd=3)
                browser.send("Input.insertText", text=income)
                shown = page.wait("the income", lambda ws: next(
                    (w["text"] for w in ws if w["name"] == "ComboBoxReddito"
                     and w["text"] == income), None), 10)
                result = page.wait("Imposte Totali", lambda ws: next(
                    (w["text"] for w in ws if w["text"].startswith("Imposte Totali:")
                     and w["text"] == total), None), 10)
                check(results, f"{agent}: {how} from an input method reaches the income box "
                      "after Ctrl+A", shown and result, f"{shown}, {result}")
            check_touch_layout(browser, page, results, agent)
        except AssertionError as e:
            check(results, f"{agent}: a tablet's touches", False, str(e))
        finally:
            browser.close()
            log.close()
    server.stop()


def check_touch_layout(browser, page, results, agent):
    """Swipes at 800 x 1280 and 600 x 400, the window on a larger panel, and taps beside small
    controls."""
    def tabs():
        return next(w for w in page.widgets() if w["class"] == "QTabBar")

    # Across: the window's content moves under the finger, the tab bar stays in view.
    title = page.named("ComboBoxReddito")
    swipe(browser, (700, 500), (300, 500))
    moved = page.wait("the window scrolled across", lambda ws: next(
        (w for w in ws if w["name"] == "ComboBoxReddito" and w["x"] < title["x"]), None), 5)
    check(results, f"{agent}: at 800 x 1280 a swipe scrolls the window across",
          moved, f"{title['x']} -> {moved['x']}")
    # Every tab within reach: the last one brought into view by taps on the bar's arrow.
    last = len(tabs()["parts"]) - 1
    arrow = page.named("ScrollRightButton")
    for _ in range(len(tabs()["parts"])):
        part = tabs()["parts"][last]
        if part["x"] >= 0 and part["x"] + part["width"] <= arrow["x"]:
            break
        tap(browser, *centre(arrow))
    part = tabs()["parts"][last]
    tap(browser, *centre(part))
    shown = page.wait(part["text"], lambda ws: next(
        (w for w in ws if w["class"] == "QTabBar" and w["current"] == last), None), 10)
    check(results, f"{agent}: the last tab, \"{part['text']}\", within reach of a tap",
          shown and part["x"] + part["width"] <= 800, f"at {part['x']}")

    # A panel larger than the window: the window takes the room it has.
    browser.send("Emulation.setDeviceMetricsOverride", width=1920, height=1080,
                 deviceScaleFactor=1, mobile=False)
    window = page.wait("the window on the whole panel", lambda ws: next(
        (w for w in ws if w["window"] and w["width"] == 1920 and w["height"] == 1080), None), 10)
    check(results, f"{agent}: on a 1920 x 1080 panel the window takes it all", window)
    page.tab("IMPOSTA IRPEF LORDA")

    browser.send("Emulation.setDeviceMetricsOverride", width=600, height=400, deviceScaleFactor=1,
                 mobile=True)
    total = page.wait("Imposte Totali", lambda ws: next(
        (w for w in ws if w["text"].startswith("Imposte Totali:")), None), 10)
    swipe(browser, (300, 300), (300, 100))
    after = page.wait("the window scrolled down", lambda ws: next(
        (w for w in ws if w["text"].startswith("Imposte Totali:") and w["y"] < total["y"]), None), 5)
    check(results, f"{agent}: at 600 x 400 a swipe scrolls the window down",
          after, f"{total['y']} -> {after['y']}")

    # Just outside a check box (17 pixels high) and above the scroll bar across (14).
    boxes = sorted((w for w in page.widgets() if w["class"] == "QCheckBox" and w["y"] >= 0
                    and w["y"] + w["height"] + 2 < 386 and w["x"] + w["width"] < 586),
                   key=lambda w: w["y"])
    box = boxes[0]
    tap(browser, box["x"] + 6, box["y"] + box["height"] + 2)
    toggled = page.wait("the check box toggled", lambda ws: next(
        (w for w in ws if w["name"] == box["name"] and w["checked"] != box["checked"]), None), 5)
    check(results, f"{agent}: a tap 2 pixels below a check box of {box['height']} pixels toggles it",
          toggled, box["name"])
    across = next(w for w in page.widgets() if w["class"] == "QScrollBar"
                  and w["width"] > w["height"] and w["y"] > 300)
    before = page.named("ComboBoxReddito")["x"]
    tap(browser, across["x"] + across["width"] - 60, across["y"] - 4)
    scrolled = page.wait("the scroll bar's page step", lambda ws: next(
        (w for w in ws if w["name"] == "ComboBoxReddito" and w["x"] != before), None), 5)
    check(results, f"{agent}: a tap 4 pixels above the scroll bar of {across['height']} pixels "
          "pages it", scrolled)


def worker_ready(browser, timeout=120):
    """Waits for the page's service worker to be active: its cache filled."""
    return browser.eval(f"""Promise.race([
        navigator.serviceWorker.ready.then(r => !!r.active),
        new Promise(done => setTimeout(() => done(false), {timeout * 1000}))])""")


def check_first_visit(browser, server, results):
    """A cold first visit from a server that negotiates no compression: the page fetches the
    gzip copies itself, and the service worker fills its cache without fetching them again."""
    ready = worker_ready(browser)
    check(results, "the service worker is active", ready)
    sent = server.sent()
    total = sum(sent.values())
    largest = ", ".join(f"{path} {size:,} B" for path, size in
                        sorted(sent.items(), key=lambda item: -item[1])[:5])
    check(results, f"a cold first visit transfers under {FIRST_VISIT_BUDGET:,} B",
          ready and total < FIRST_VISIT_BUDGET, f"{total:,} B; {largest}")
    hidden = browser.eval("document.getElementById('insecure').hidden")
    check(results, "a secure origin: no line about HTTPS", hidden)


def check_insecure(browser, server, results):
    """A school server reached over plain http by name: no service worker, the line that says
    so, and the program all the same."""
    name = "a school server over http: the page starts and says offline use needs HTTPS"
    try:
        page, seconds = open_program(browser, f"http://{SCHOOL_HOST}:{server.port}/index.html?probe")
        line = browser.eval("""(() => { const line = document.getElementById('insecure');
            return line.hidden ? '' : line.innerText; })()""")
        worker = browser.eval("'serviceWorker' in navigator")
        check(results, name, "HTTPS" in line and not worker and not page.boxes(),
              f"{line!r}, {seconds:.1f} s")
    except AssertionError as e:
        check(results, name, False, str(e))


def date_files(folder, days_ago, only=None):
    """Dates the folder's files (or those named) in the past, as an unzip leaves them."""
    when = time.time() - days_ago * 86400
    for where, _, files in os.walk(folder):
        for file in files:
            if only is None or file in only:
                os.utime(os.path.join(where, file), (when, when))


def rebuild(folder, marker):
    """A new build of a published copy: its page changed and its service worker written again
    for its files, as the build writes it; returns the new build's name."""
    index = os.path.join(folder, "index.html")
    with open(index, encoding="utf-8") as f:
        text = f.read()
    with open(index, "w", encoding="utf-8") as f:
        f.write(text.replace("<head>", f"<head>\n  <!-- {marker} -->", 1))
    subprocess.run(["cmake", f"-DWEB_PREFIX={folder}",
                    f"-DWEB_TEMPLATE={os.path.join(TREE, 'packaging', 'web', 'sw.js.in')}",
                    "-P", os.path.join(TREE, "cmake", "web-sw.cmake")], check=True)
    with open(os.path.join(folder, "sw.js"), encoding="utf-8") as f:
        return re.search(r"const BUILD = '([0-9a-f]+)'", f.read()).group(1)


def cache_keys(browser):
    return browser.eval("caches.keys()")


def check_copies(browser, results, work, folder):
    """Two copies on one server, /classe3a/veldrano/ with a teacher's config.ini and
    /classe3b/veldrano/, their files dated in the past: each keeps its own offline cache (and
    the teacher's config.ini from the first visit on); a new build of one, its page dated even
    before the page it replaces (the server calls the cached one unchanged), takes over at the
    next visit, deleting only that copy's older caches."""
    site = os.path.join(work, "copies")
    copies = {c: os.path.join(site, c, "veldrano") for c in ("classe3a", "classe3b")}
    for path in copies.values():
        shutil.copytree(folder, path)
        date_files(path, 20)
    with open(os.path.join(copies["classe3a"], "config.ini"), "w", encoding="utf-8") as f:
        f.write("[Scaglioni]\nLimite1=30000\n")
    date_files(copies["classe3a"], 20, {"config.ini"})
    server = Server(site)
    scope = {c: f"http://127.0.0.1:{server.port}/{c}/veldrano/" for c in copies}
    totals = {"classe3a": "Imposte Totali: €6.900,00", "classe3b": "Imposte Totali: €7.140,00"}
    try:
        for c in copies:
            open_program(browser, scope[c] + "index.html?probe")
            if not worker_ready(browser):
                raise AssertionError(f"no service worker for {scope[c]}")
        # Caches named as before caches were per copy, one of each copy's: only its own goes.
        browser.eval(f"""Promise.all([['veldrano-00000000000000aa', '{scope["classe3a"]}'],
            ['veldrano-00000000000000bb', '{scope["classe3b"]}']].map(([k, u]) =>
            caches.open(k).then(c => c.put(u, new Response('<!doctype html>')))))""")
        keys = cache_keys(browser)
        mine = {c: [k for k in keys if k.startswith(f"veldrano {scope[c]} ")] for c in copies}
        check(results, "two copies on one server keep their own offline caches",
              all(len(m) == 1 for m in mine.values()), f"{keys}")

        server.offline = True
        for c in copies:
            name = f"{c} offline: its own cache and its own config.ini"
            try:
                page, _ = open_program(browser, scope[c] + "index.html?probe")
                total = income_total(page, "30000")
                check(results, name, total == totals[c], total)
            except AssertionError as e:
                check(results, name, False, str(e))
        server.offline = False

        a = copies["classe3a"]
        build = rebuild(a, "nuova versione")
        date_files(a, 10)
        date_files(a, 30, {"index.html"})
        open_program(browser, scope["classe3a"] + "index.html?probe")
        deadline = time.time() + 120  # the new worker fetches and checks the whole folder first
        keys = []
        while time.time() < deadline:
            keys = cache_keys(browser)
            if f"veldrano {scope['classe3a']} {build}" in keys and not any(
                    k.startswith(f"veldrano {scope['classe3a']} ") and not k.endswith(build)
                    for k in keys):
                break
            time.sleep(0.5)
        page_text = browser.eval(f"""caches.open('veldrano {scope["classe3a"]} {build}')
            .then(c => c.match('{scope["classe3a"]}')).then(r => r ? r.text() : '')""")
        check(results, "a new build replaces the cached one, though its files are dated in the "
              "past", "nuova versione" in page_text and mine["classe3b"][0] in keys
              and "veldrano-00000000000000aa" not in keys and "veldrano-00000000000000bb" in keys,
              f"after {keys}")
        open_program(browser, scope["classe3a"] + "index.html?probe")
        check(results, "the next visit shows the new build",
              "nuova versione" in browser.eval("document.documentElement.outerHTML"))
        server.offline = True
        name = "the new build offline keeps the teacher's config.ini"
        try:
            page, _ = open_program(browser, scope["classe3a"] + "index.html?probe")
            total = income_total(page, "30000")
            check(results, name, total == totals["classe3a"], total)
        except AssertionError as e:
            check(results, name, False, str(e))
    except AssertionError as e:
        check(results, "two copies on one server and their updates", False, str(e))
    finally:
        server.stop()


def save_shot(browser, path):
    data = browser.send("Page.captureScreenshot", format="png")["data"]
    with open(path, "wb") as f:
        f.write(base64.b64decode(data))


def main():
    folder = os.path.abspath(sys.argv[1])
    shot = sys.argv[2] if len(sys.argv) > 2 else None
    # The served copy, the browsers' profiles and their logs (some 300 MB): removed at the end of
    # every run, a failed one too.
    with tempfile.TemporaryDirectory(prefix="veldrano-web-check-", ignore_cleanup_errors=True) as work:
        failed = run_checks(folder, shot, work)
    if failed:
        sys.exit(1)
    print("web-check: all passed")


def run_checks(folder, shot, work):
    """The names of the checks that failed; Chromium's log kept beside the folder if any did."""
    served = os.path.join(work, "site")
    shutil.copytree(folder, served)
    results = []
    server = Server(served)
    url = f"http://127.0.0.1:{server.port}/index.html?probe"
    log = open(os.path.join(work, "chromium.log"), "w")
    browser = Browser(os.path.join(work, "profile"), log)
    try:
        browser.send("Page.enable")
        browser.send("Runtime.enable")
        # The browser's print dialog: what the page hands to it is recorded, from any frame: its
        # text, its title, the text alternatives of its pages' pictures and, with pictures, the
        # whole document.
        browser.send("Page.addScriptToEvaluateOnNewDocument", source="""
            window.print = function () {
                const top = window.top;
                const pages = Array.from(document.querySelectorAll('img.page'), i => i.alt);
                (top.__printed = top.__printed || []).push({
                    text: document.body ? document.body.innerText : '',
                    title: document.title, pages: pages,
                    html: pages.length ? document.documentElement.outerHTML : ''});
            };""")
        page, seconds = open_program(browser, url)
        check(results, "start-up: the window is shown", True, f"{seconds:.1f} s")
        check(results, "start-up: no notice", not page.boxes(),
              "; ".join(b["text"] for b in page.boxes()))
        title = browser.eval("document.title")
        check(results, "the page's title", title.startswith("Veldrano"), title)
        check_first_visit(browser, server, results)

        pages = {"IMPOSTA IRPEF LORDA": ("TabSheet2", "ComboBoxReddito"),
                 "PROSPETTO RIASSUNTIVO": ("TabSheet3", "Button2"),
                 "HELP": ("HELP", "ListBox1"),
                 "CURVA DELLE IMPOSTE": ("TabSheetCurva", None),
                 "INTRODUZIONE AL SISTEMA FISCALE ITALIANO 2024": ("TabSheet1", "RichEdit1")}
        for caption, (sheet, control) in pages.items():
            try:
                page.tab(caption)
                shown = page.wait(caption, lambda ws: any(w["name"] == sheet for w in ws) and (
                    control is None or any(w["name"] == control for w in ws)), timeout=10)
                check(results, f"page \"{caption}\" shown", shown)
            except (AssertionError, StopIteration) as e:
                check(results, f"page \"{caption}\" shown", False, str(e))

        try:
            total = income_total(page, "30000")
            check(results, "30000 gives \"Imposte Totali: €7.140,00\"",
                  total == "Imposte Totali: €7.140,00", total)
        except AssertionError as e:
            check(results, "30000 gives \"Imposte Totali: €7.140,00\"", False, str(e))
        if shot:
            save_shot(browser, shot)
        try:
            check_mirror(browser, page, results)
        except (AssertionError, RuntimeError, KeyError, IndexError) as e:
            check(results, "the window's mirror for screen readers", False, str(e))

        # A box: a percentage of a text that is no number; its button closes it.
        amount = page.named("EditAmount")
        page.click(amount)
        page.select_all()
        page.type("abc")
        page.click(page.named("Button3"))
        try:
            box = page.wait("a box", lambda ws: next(
                (w for w in ws if w["window"] and w["class"] == "QMessageBox"), None), 10)
            texts = [w["text"] for w in page.widgets() if w["class"] == "QLabel" and "abc" in w["text"]]
            check(results, "a box shows its text", texts, texts[0] if texts else box["text"])
            ok = page.wait("the box's button", lambda ws: next(
                (w for w in ws if w["class"] == "QPushButton" and w["text"] == "OK"), None), 10)
            page.click(ok)
            page.wait("the box closed", lambda ws: not any(
                w["window"] and w["class"] == "QMessageBox" for w in ws), 10)
            check(results, "its OK button closes the box", True)
        except AssertionError as e:
            check(results, "a box and its closing", False, str(e))

        # STAMPA: the report's page reaches the browser's print dialog, with the report's lines.
        page.tab("PROSPETTO RIASSUNTIVO")
        page.click(page.named("Button2"))
        printed = next_printed(browser)
        check(results, "STAMPA reaches the print dialog with the report",
              printed and "TOTALE IMPOSTE DA PAGARE : €7.140,00" in printed["text"]
              and "Calcolo delle Imposte per un Reddito LORDO di €30000,00" in printed["text"],
              "printed" if printed else "nothing printed")

        check_passo(page, browser, results)
        check_esercizi(page, browser, results, work)

        check_help(page, results, shot)
        check_tables(browser, page, results, work)

        answered = [path for path, status in server.answers() if status == 404]
        check(results, "no request answered 404 (config.ini among them)", not answered,
              ", ".join(answered))
        check_insecure(browser, server, results)

        # Offline: the server answers nothing; the service worker starts the program.
        server.offline = True
        try:
            page, seconds = open_program(browser, url)
            check(results, "offline start from the service worker", True, f"{seconds:.1f} s")
        except AssertionError as e:
            check(results, "offline start from the service worker", False, str(e))
        server.offline = False

        check_copies(browser, results, work, folder)
        check_touch(served, work, results)

        # A teacher's config.ini beside index.html is read at start instead of the preloaded
        # one: the first bracket up to 30000, so 30000 is taxed at 23 % only.
        config = os.path.join(served, "config.ini")
        with open(config, "w", encoding="utf-8") as f:
            f.write("[Scaglioni]\nLimite1=30000\n")
        try:
            page, _ = open_program(browser, url)
            check(results, "a served config.ini: no notice", not page.boxes(),
                  "; ".join(b["text"] for b in page.boxes()))
            total = income_total(page, "30000")
            check(results, "a served config.ini is the calculator's table",
                  total == "Imposte Totali: €6.900,00", total)
        except AssertionError as e:
            check(results, "a served config.ini is the calculator's table", False, str(e))

        # One over the reader's cap (zeros, sparse on the disk): its notice names it as the
        # teacher knows it.
        with open(config, "wb") as f:
            f.truncate(100 << 20)
        name = "a served config.ini of 100 MB: its notice names \"config.ini\""
        try:
            # Its box comes before the window, as config.ini's notices do on the desktop.
            browser.send("Page.navigate", url=url)
            page = Page(browser)
            text = shown_text(page.box_text(TIMEOUT))
            check(results, name, text == "Errore nel caricamento del file di configurazione: "
                  "Cannot read file \"config.ini\". File too large (over 64 MiB)", text)
            page.close_box()
        except AssertionError as e:
            check(results, name, False, str(e))
        server.stop()
    finally:
        browser.close()
        log.close()
    failed = [name for name, ok in results if not ok]
    if failed:
        kept = os.path.join(os.path.dirname(folder), "web-check-chromium.log")
        shutil.copyfile(os.path.join(work, "chromium.log"), kept)
        print(f"web-check: {len(failed)} failed; Chromium's log in {kept}")
    return failed


if __name__ == "__main__":
    main()
