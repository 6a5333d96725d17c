#!/usr/bin/python3
"""The browser build against a Qt hello-world page, in headless Chromium over the DevTools protocol.

Serves each static folder on 127.0.0.1 (the precompressed copies beside the files sent with their
Content-Encoding when the browser accepts it, as packaging/web/README.txt tells a server to, and
for the transfer also the files as they are, as a server left at its defaults sends them) and
loads each page in a new browser with an empty profile, the two pages in turns. Per load: the
bytes the server sent, the time from navigation to the end of the first frame of the Qt window
(its first WebGL draw; Qt draws the screen only from an animation frame, for its windows) and the
renderer's memory once the page has settled. Then it types into the program's income box and
times each key from its keydown event to the end of the frame Qt draws for it, in parts: the
key's own task, the wait for the browser's next animation frame, Qt's frame.
Usage: measure.py PROGRAM_FOLDER HELLO_FOLDER [--rounds N] [--keys N]   (keys in runs of 12)
"""
import argparse
import email.utils
import functools
import http.server
import os
import runpy
import shutil
import statistics
import tempfile
import threading
import time
import types

here = os.path.dirname(os.path.abspath(__file__))
# The browser check's helpers (its file name is no module name); its main() is not run.
webcheck = types.SimpleNamespace(
    **runpy.run_path(os.path.join(here, "..", "..", "scripts", "web-check.py")))

SETTLE = 3.0  # seconds after the first frame before memory is read
ENCODINGS = {"br": ".br", "gzip": ".gz"}

# Recorded in every page before its own scripts run: the first WebGL draw, the key events and
# the draw that follows each, the module's memory. A microtask queued at a draw runs once the
# animation frame that drew has returned, so it marks the end of Qt's frame.
PROBE = """
(() => {
  const b = window.__bench = { firstFrame: null, keys: [], pending: null, memories: [],
                                frameStart: 0, busy: 0 };
  // Qt's posted events (the repaint among them) run from zero timeouts, its screen from
  // animation frames: their time is the page's work between a key and its frame.
  function timed(callback, onStart) {
    return function () {
      const start = performance.now();
      if (onStart) onStart(start);
      try {
        return callback.apply(this, arguments);
      } finally {
        b.busy += performance.now() - start;
      }
    };
  }
  const timeout = window.setTimeout;
  window.setTimeout = function (callback, ...rest) {
    return timeout.call(window, typeof callback === 'function' ? timed(callback) : callback, ...rest);
  };
  const animationFrame = window.requestAnimationFrame;
  window.requestAnimationFrame = function (callback) {
    return animationFrame.call(window, timed(callback, start => { b.frameStart = start; }));
  };
  function wrap(proto) {
    if (!proto) return;
    for (const name of ['drawArrays', 'drawElements']) {
      const original = proto[name];
      proto[name] = function () {
        if (b.firstFrame === null) {
          b.firstFrame = -1;
          queueMicrotask(() => { b.firstFrame = performance.now(); });
        }
        if (b.pending !== null) {
          const key = b.pending;
          b.pending = null;
          key.frame = b.frameStart;
          key.busyAtFrame = b.busy;
          queueMicrotask(() => { key.drawn = performance.now(); b.keys.push(key); });
        }
        return original.apply(this, arguments);
      };
    }
  }
  wrap(window.WebGLRenderingContext && WebGLRenderingContext.prototype);
  wrap(window.WebGL2RenderingContext && WebGL2RenderingContext.prototype);
  // The key's own work (Qt's handler, the calculation) ends with the task of its event.
  // The key as the browser delivers it; the page hands a copy of it on to the canvas.
  window.addEventListener('keydown', e => {
    if (!e.isTrusted)
      return;
    const key = b.pending = { key: e.key, down: e.timeStamp };
    timeout.call(window, () => { key.handled = performance.now(); key.busyAtHandled = b.busy; }, 0);
  }, true);
  function keep(value) {
    if (value instanceof WebAssembly.Memory) b.memories.push(value);
    else if (value && typeof value === 'object')
      for (const v of Object.values(value)) if (v instanceof WebAssembly.Memory) b.memories.push(v);
  }
  for (const name of ['instantiate', 'instantiateStreaming']) {
    const original = WebAssembly[name];
    WebAssembly[name] = function (source, imports) {
      if (imports) for (const module of Object.values(imports)) keep(module);
      return original.apply(this, arguments).then(result => {
        b.instantiated = performance.now();
        keep((result instanceof WebAssembly.Instance ? result : result.instance).exports);
        return result;
      });
    };
  }
})();
"""


class Counting(http.server.SimpleHTTPRequestHandler):
    """Serves a precompressed copy when the browser accepts its encoding; counts what it sends."""
    extensions_map = webcheck.Quiet.extensions_map
    encoding = None  # "br", "gzip" or None, set per server
    sent = None      # list of (path, encoding, bytes), shared per server

    def send_head(self):
        path = self.translate_path(self.path)
        accepted = self.headers.get("Accept-Encoding", "")
        sent = self.sent if self.command == "GET" else []  # a HEAD sends no body
        if self.encoding and self.encoding in accepted and os.path.isfile(
                path + ENCODINGS[self.encoding]):
            # A copy the browser holds already, as http.server answers for the files as they are.
            modified = int(os.path.getmtime(path))
            try:
                since = email.utils.parsedate_to_datetime(self.headers["If-Modified-Since"])
                unchanged = modified <= since.timestamp()
            except (TypeError, ValueError):
                unchanged = False
            if unchanged:
                self.send_response(304)
                self.end_headers()
                return None
            with open(path + ENCODINGS[self.encoding], "rb") as f:
                body = f.read()
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", self.encoding)
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Last-Modified", self.date_time_string(int(os.path.getmtime(path))))
            self.end_headers()
            sent.append((self.path, self.encoding, len(body)))
            return _Body(body)
        result = super().send_head()
        if result is not None and hasattr(result, "fileno"):
            sent.append((self.path, None, os.fstat(result.fileno()).st_size))
        return result

    def log_message(self, *args):
        pass


class _Body:
    def __init__(self, data):
        self.data = data

    def read(self, *args):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


class Server:
    def __init__(self, folder, encoding):
        self.sent = []
        handler = functools.partial(
            type("Handler", (Counting,), {"encoding": encoding, "sent": self.sent}),
            directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def descendants(pid):
    """The processes below pid, from /proc."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
                children.setdefault(parent, []).append(int(entry))
            except (OSError, ValueError, IndexError):
                pass
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def renderer_memory(browser_pid):
    """Resident and private KiB of the largest renderer below the browser (the page's)."""
    best = (0, 0)
    for pid in descendants(browser_pid):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                if b"--type=renderer" not in f.read():
                    continue
            rollup = {}
            with open(f"/proc/{pid}/smaps_rollup") as f:
                for line in f:
                    parts = line.split()
                    if len(parts) >= 2 and parts[1].isdigit():
                        rollup[parts[0].rstrip(":")] = int(parts[1])
        except OSError:
            continue
        rss = rollup.get("Rss", 0)
        private = rollup.get("Private_Clean", 0) + rollup.get("Private_Dirty", 0)
        best = max(best, (rss, private))
    return best


def first_frame(browser, url):
    """Navigates to url; the time from the navigation to the end of the first WebGL draw."""
    browser.eval("window.__bench = null, true")  # not the page before's frame
    browser.send("Page.navigate", url=url)
    deadline = time.time() + webcheck.TIMEOUT
    while time.time() < deadline:
        first = browser.eval("window.__bench ? window.__bench.firstFrame : null")
        if first is not None and first > 0:
            return first
        time.sleep(0.05)
    raise SystemExit(f"web-budget: no frame from {url} within {webcheck.TIMEOUT} s")


def load(folder, page, encoding, work, run):
    """One cold load in a new browser: what was sent, the first frame, the memory; then a later
    visit's first frame."""
    server = Server(folder, encoding)
    profile = os.path.join(work, f"profile-{run}")
    log = open(os.path.join(work, f"chromium-{run}.log"), "w")
    browser = webcheck.Browser(profile, log)
    try:
        browser.send("Page.enable")
        browser.send("Performance.enable")
        browser.send("Page.addScriptToEvaluateOnNewDocument", source=PROBE)
        first = first_frame(browser, f"http://127.0.0.1:{server.port}/{page}")
        time.sleep(SETTLE)
        metrics = {m["name"]: m["value"] for m in browser.send("Performance.getMetrics")["metrics"]}
        counters = browser.send("Memory.getDOMCounters")
        wasm = browser.eval("Math.max(0, ...window.__bench.memories.map(m => m.buffer.byteLength))")
        instantiated = browser.eval("window.__bench.instantiated || 0")
        rss, private = renderer_memory(browser.proc.pid)
        files = list(server.sent)
        # A later visit, as a class opens the page again: the files from the browser's caches
        # (the program's from its service worker), the module's compiled code from the browser's
        # code cache.
        again = first_frame(browser, f"http://127.0.0.1:{server.port}/{page}")
    finally:
        browser.close()
        log.close()
        server.stop()
        shutil.rmtree(profile, ignore_errors=True)
    return {"first": first, "instantiated": instantiated, "started": first - instantiated,
            "again": again,
            "sent": sum(n for _, _, n in files), "files": files,
            "js_heap": metrics.get("JSHeapUsedSize", 0), "nodes": counters.get("nodes", 0),
            "wasm": wasm, "rss": rss, "private": private}


def keystrokes(folder, work, count):
    """Key times in the income box: from keydown to the end of the frame Qt drew for it."""
    server = Server(folder, "br")
    log = open(os.path.join(work, "chromium-keys.log"), "w")
    browser = webcheck.Browser(os.path.join(work, "profile-keys"), log)
    try:
        browser.send("Page.enable")
        browser.send("Page.addScriptToEvaluateOnNewDocument", source=PROBE)
        # Where the box is, from the page's probe; then the page without it, which would
        # otherwise write its view of the window after every paint.
        page, _ = webcheck.open_program(browser, f"http://127.0.0.1:{server.port}/index.html?probe")
        bar = page.wait("the tab bar", lambda ws: next(
            (w for w in ws if w["class"] == "QTabBar" and "IMPOSTA IRPEF LORDA" in w["text"]), None))
        tab = next(p for p in bar["parts"] if p["text"] == "IMPOSTA IRPEF LORDA")
        page.click(tab)
        box = page.named("ComboBoxReddito")
        browser.send("Page.navigate", url=f"http://127.0.0.1:{server.port}/index.html")
        deadline = time.time() + webcheck.TIMEOUT
        while not (browser.eval("window.__bench ? window.__bench.firstFrame : null") or 0) > 0:
            if time.time() > deadline:
                raise SystemExit("web-budget: the program showed no frame")
            time.sleep(0.05)
        time.sleep(SETTLE)
        page = webcheck.Page(browser)
        page.click(tab)
        time.sleep(1)
        page.click(box)
        page.select_all()
        page.type("1")
        time.sleep(0.5)
        browser.eval("window.__bench.keys = []")
        # As bench_keystroke types: six digits after a leading 1, then six backspaces, over and
        # over; so each key runs a calculation.
        pattern = [(d, f"Digit{d}", ord(d), d) for d in "234567"] \
            + [("Backspace", "Backspace", 8, None)] * 6
        typed, missed = 0, 0
        while typed < count:
            for key, code, keycode, text in pattern:
                before = browser.eval("window.__bench.keys.length")
                page.key(key, code, keycode, text)
                typed += 1
                deadline = time.time() + 2
                while browser.eval("window.__bench.keys.length") == before:
                    if time.time() > deadline:
                        missed += 1
                        break
                    time.sleep(0.01)
                time.sleep(0.05)  # keys apart, so each is timed alone
        keys = browser.eval("window.__bench.keys")
    finally:
        browser.close()
        log.close()
        server.stop()
    return keys, missed


def folder_sizes(folder, files):
    """Raw, gzip and brotli bytes of the files a page fetched, from the folder's copies."""
    raw = gz = br = 0
    for name in sorted({path.split("?")[0].lstrip("/") or "index.html" for path, _, _ in files}):
        path = os.path.join(folder, name)
        if not os.path.isfile(path):
            continue
        size = os.path.getsize(path)
        raw += size
        gz += os.path.getsize(path + ".gz") if os.path.isfile(path + ".gz") else size
        br += os.path.getsize(path + ".br") if os.path.isfile(path + ".br") else size
    return raw, gz, br


def quartiles(values):
    if len(values) < 2:
        return values[0], values[0], values[0]
    q = statistics.quantiles(values, n=4, method="inclusive")
    return q[0], statistics.median(values), q[2]


def mib(kib):
    return f"{kib / 1024:.1f} MiB"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("hello")
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--keys", type=int, default=140)
    args = parser.parse_args()
    # The browsers' profiles and logs, removed at the end of every run, a failed one too.
    with tempfile.TemporaryDirectory(prefix="veldrano-web-budget-", ignore_cleanup_errors=True) as work:
        measure(args, work)


def measure(args, work):
    pages = {"program": (args.program, "index.html"), "hello": (args.hello, "index.html")}
    load_before = os.getloadavg()
    print(f"web-budget: {os.cpu_count()} cores, load {load_before[0]:.1f} {load_before[1]:.1f} "
          f"{load_before[2]:.1f}; {args.rounds} rounds of a cold load of each page, in turns")

    # Transfer: one load of each page per encoding, counted at the server; with none, as a
    # server left at its defaults sends the files.
    sent = {}
    for encoding in (None, "gzip", "br"):
        for name, (folder, page) in pages.items():
            result = load(folder, page, encoding, work, f"{name}-{encoding}")
            sent[name, encoding] = result
    results = {name: [] for name in pages}
    for r in range(args.rounds):
        order = list(pages) if r % 2 == 0 else list(reversed(pages))
        for name in order:
            folder, page = pages[name]
            results[name].append(load(folder, page, "br", work, f"{name}-{r}"))
        p, h = results["program"][-1], results["hello"][-1]
        print(f"web-budget: round {r + 1}: first frame {p['first']:.0f} / {h['first']:.0f} ms, "
              f"later visit {p['again']:.0f} / {h['again']:.0f} ms, "
              f"renderer {mib(p['rss'])} / {mib(h['rss'])}")
    times, missed = keystrokes(args.program, work, args.keys)
    load_after = os.getloadavg()

    print()
    print("| Transfer, one cold load: all the server sent | program | hello world | ratio |")
    print("|---|---:|---:|---:|")
    for encoding in (None, "gzip", "br"):
        p, h = sent["program", encoding]["sent"], sent["hello", encoding]["sent"]
        print(f"| {encoding or 'none negotiated'} | {p:,} B | {h:,} B | {p / h:.2f} |")
    for name, (folder, _) in pages.items():
        raw, gz, br = folder_sizes(folder, sent[name, "br"]["files"])
        print(f"web-budget: {name}: the files it fetched: {raw:,} B raw, {gz:,} B gzip -9, "
              f"{br:,} B brotli -q 11; requests: "
              + ", ".join(f"{path} {n:,}" for path, _, n in sent[name, "br"]["files"]))
    print()
    print("| Per cold load, brotli (median of the rounds, quartiles) | program | hello world "
          "| ratio of the rounds |")
    print("|---|---:|---:|---:|")
    rows = [("navigation to first frame", "first", lambda v: f"{v:.0f} ms"),
            ("of which: to the module compiled and instantiated", "instantiated",
             lambda v: f"{v:.0f} ms"),
            ("of which: from there (data file, main(), the window's first paint)", "started",
             lambda v: f"{v:.0f} ms"),
            ("a later visit in the same browser: navigation to first frame", "again",
             lambda v: f"{v:.0f} ms"),
            ("renderer resident (RSS)", "rss", mib),
            ("renderer private", "private", mib),
            ("module memory (wasm)", "wasm", lambda v: mib(v / 1024)),
            ("JS heap used", "js_heap", lambda v: mib(v / 1024))]
    for label, key, show in rows:
        p = [x[key] for x in results["program"]]
        h = [x[key] for x in results["hello"]]
        ratios = [a / b for a, b in zip(p, h) if b]
        q1, m, q3 = quartiles(ratios) if ratios else (0, 0, 0)
        print(f"| {label} | {show(statistics.median(p))} | {show(statistics.median(h))} "
              f"| {m:.2f} ({q1:.2f} - {q3:.2f}) |")
    print()
    if times:
        print(f"| A key in the income box ({len(times)} keys; {missed} drew nothing within 2 s) "
              "| median | quartiles | 90th percentile | maximum | within 16.7 ms |")
        print("|---|---:|---:|---:|---:|---:|")
        def task(k):
            return k.get("handled", k["down"]) - k["down"]

        def between(k):
            return k.get("busyAtFrame", 0) - k.get("busyAtHandled", k.get("busyAtFrame", 0))

        def work(k):
            return task(k) + between(k) + k["drawn"] - k["frame"]

        parts = [("keydown to the end of Qt's frame", lambda k: k["drawn"] - k["down"]),
                 ("the work: the three below", work),
                 ("the key's own task (Qt's handler, the calculation)", task),
                 ("Qt's posted events after it (the repaint)", between),
                 ("Qt's frame (the window drawn on the screen)", lambda k: k["drawn"] - k["frame"]),
                 ("the rest: waiting for the browser's next frame",
                  lambda k: k["drawn"] - k["down"] - work(k))]
        for label, part in parts:
            values = sorted(part(k) for k in times)
            q1, m, q3 = quartiles(values)
            p90 = values[min(len(values) - 1, int(0.9 * len(values)))]
            print(f"| {label} | {m:.1f} ms | {q1:.1f} - {q3:.1f} | {p90:.1f} ms "
                  f"| {values[-1]:.1f} ms | {sum(v <= 1000 / 60 for v in values)} |")
    else:
        print(f"web-budget: no key reached the screen ({missed} tried)")
    print(f"web-budget: load {load_after[0]:.1f} {load_after[1]:.1f} {load_after[2]:.1f} at the end")


if __name__ == "__main__":
    main()
