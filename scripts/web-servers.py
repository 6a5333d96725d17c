#!/usr/bin/python3
"""Checks the server configurations of the static folder's README.txt, as they are written.

For each of nginx (with Debian's brotli module), Apache and busybox httpd that is installed
(scripts/packages/web-servers.txt): the settings Debian ships it with that bear on the folder
(nginx's types and gzip, Apache's types of compressed files and compression on the fly) plus the
README's file for it, the folder published as /veldrano/ of the site,
the server started as a process of its own on a free loopback port. Then, per large file and
per Accept-Encoding, the answer: the copy the README promises, its Content-Encoding, the type
of the file, Cache-Control, and bytes that decode to the file; and the page started from that
server in headless Chromium. A server that is not installed is named and skipped.
Usage: web-servers.py <static folder>
"""
import gzip
import os
import re
import runpy
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

import brotli

here = os.path.dirname(os.path.abspath(__file__))
webcheck = runpy.run_path(os.path.join(here, "web-check.py"))
SITE = "/var/www/html"  # the site's root as the README names it


def readme_files(folder):
    """The files README.txt gives, by path: the lines indented by four spaces after the
    paragraph that names the file ("File /path..."), without that indent."""
    with open(os.path.join(folder, "README.txt"), encoding="utf-8") as f:
        text = f.read()
    files = {}
    for match in re.finditer(r"File (/[^\s,:]+)[^\n]*(?:\n[^\n]+)*\n\n((?:    [^\n]*\n|\n)+)", text):
        block = [line[4:] for line in match.group(2).splitlines()]
        files[match.group(1)] = "\n".join(block).strip("\n") + "\n"
    return files


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(port, proc, log, timeout=20):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if proc.poll() is not None:
            raise RuntimeError(f"the server ended: {open(log).read()[-2000:]}")
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=1):
                return
        except OSError:
            time.sleep(0.1)
    raise RuntimeError(f"the server did not listen within {timeout} s")


def nginx(work, root, files, port):
    snippet = files["/etc/nginx/snippets/veldrano.conf"]
    module = "/usr/lib/nginx/modules/ngx_http_brotli_static_module.so"
    with open(os.path.join(work, "veldrano.conf"), "w") as f:
        f.write(snippet)
    conf = os.path.join(work, "nginx.conf")
    with open(conf, "w") as f:
        f.write(f"""load_module {module};
pid {work}/nginx.pid;
error_log {work}/error.log;
events {{}}
http {{
    include /etc/nginx/mime.types;
    default_type application/octet-stream;
    sendfile on;
    gzip on;
    access_log {work}/access.log;
    server {{
        listen 127.0.0.1:{port};
        root {root};
        index index.html;
        include {work}/veldrano.conf;
    }}
}}
""")
    return ["nginx", "-p", work, "-c", conf, "-e", os.path.join(work, "error.log"),
            "-g", "daemon off;"], os.path.join(work, "error.log")


# What Debian's apache2 package enables by default that bears on these files: the types of
# compressed files (mods-available/mime.conf) and the compression of text, scripts and modules on
# the fly (mods-available/deflate.conf).
DEBIAN_APACHE = """AddType application/x-compress .Z
AddType application/x-gzip .gz .tgz
AddType application/x-bzip2 .bz2
AddOutputFilterByType DEFLATE text/html text/plain text/xml text/css text/javascript
AddOutputFilterByType DEFLATE application/x-javascript application/javascript application/ecmascript
AddOutputFilterByType DEFLATE application/rss+xml
AddOutputFilterByType DEFLATE application/wasm
AddOutputFilterByType DEFLATE application/xml"""


def apache(work, root, files, port):
    snippet = files["/etc/apache2/conf-available/veldrano.conf"].replace(SITE, root)
    with open(os.path.join(work, "veldrano.conf"), "w") as f:
        f.write(snippet)
    modules = ["mpm_event", "authz_core", "dir", "mime", "rewrite", "headers", "filter",
               "deflate", "env", "setenvif", "alias"]
    loads = "\n".join(f"LoadModule {m}_module /usr/lib/apache2/modules/mod_{m}.so"
                      for m in modules)
    conf = os.path.join(work, "apache2.conf")
    # Apache serves no pages as root: its children then run as Debian's web user.
    user = "User www-data\nGroup www-data\n" if os.geteuid() == 0 else ""
    with open(conf, "w") as f:
        f.write(f"""ServerRoot {work}
ServerName 127.0.0.1
PidFile {work}/apache2.pid
Mutex file:{work}
Listen 127.0.0.1:{port}
{loads}
{user}ErrorLog {work}/error.log
TypesConfig /etc/mime.types
{DEBIAN_APACHE}
DirectoryIndex index.html
DocumentRoot {root}
<Directory />
    Require all granted
</Directory>
Include {work}/veldrano.conf
""")
    return ["apache2", "-f", conf, "-DFOREGROUND"], os.path.join(work, "error.log")


def busybox(work, root, files, port):
    conf = os.path.join(work, "httpd.conf")
    with open(conf, "w") as f:
        f.write(files["/etc/httpd.conf"])
    log = os.path.join(work, "httpd.log")
    return ["busybox", "httpd", "-f", "-p", f"127.0.0.1:{port}", "-h", root, "-c", conf], log


SERVERS = (
    ("nginx", "nginx", nginx, {"br": "br", "gzip": "gzip"}, True),
    ("Apache", "apache2", apache, {"br": "br", "gzip": "gzip"}, True),
    ("busybox httpd", "busybox", busybox, {"br": "gzip", "gzip": "gzip"}, False),
)
# The types each file may be sent with (none: any, the page reads its bytes).
SCRIPT = {"text/javascript", "application/javascript"}
LARGE = {"Veldrano.wasm": {"application/wasm"}, "Veldrano.js": SCRIPT, "Veldrano.data": None}
OTHER = {"index.html": {"text/html"}, "manifest.webmanifest": {"application/manifest+json"}}


def get(url, accept):
    request = urllib.request.Request(url, headers={"Accept-Encoding": accept} if accept else {})
    with urllib.request.urlopen(request, timeout=30) as response:
        return response.headers, response.read()


def decoded(body, encoding):
    if encoding == "br":
        return brotli.decompress(body)
    if encoding == "gzip":
        return gzip.decompress(body)
    return body


def check_server(results, name, base, folder, encodings, caching):
    """The answers for each file and Accept-Encoding."""
    # What a browser asks for, what it asks for without brotli, and a client that takes none.
    for accept, wanted in (("gzip, deflate, br", encodings["br"]),
                           ("gzip, deflate", encodings["gzip"]), ("", None)):
        faults = []
        for file, kinds in {**LARGE, **OTHER}.items():
            headers, body = get(base + file, accept)
            with open(os.path.join(folder, file), "rb") as f:
                original = f.read()
            encoding = headers.get("Content-Encoding")
            expected = wanted if file in LARGE else encoding
            if encoding != expected:
                faults.append(f"{file}: Content-Encoding {encoding}, wanted {expected}")
            if kinds and (headers.get("Content-Type") or "").split(";")[0] not in kinds:
                faults.append(f"{file}: Content-Type {headers.get('Content-Type')}")
            if caching and headers.get("Cache-Control") != "no-cache":
                faults.append(f"{file}: Cache-Control {headers.get('Cache-Control')}")
            try:
                if decoded(body, encoding) != original:
                    faults.append(f"{file}: the bytes are not the file's")
            except Exception as e:  # a body that is not what its encoding says
                faults.append(f"{file}: {e}")
        check(results, f"{name}, Accept-Encoding \"{accept}\": "
              f"{wanted or 'the files as they are'}", not faults, "; ".join(faults))


def check(results, name, condition, detail=""):
    webcheck["check"](results, name, condition, detail)


def print_logs(work, lines=20):
    """The last lines of each log below work."""
    for place, _, names in sorted(os.walk(work)):
        for name in sorted(n for n in names if n.endswith(".log")):
            path = os.path.join(place, name)
            with open(path, errors="replace") as f:
                tail = f.readlines()[-lines:]
            print(f"--- {os.path.relpath(path, work)}")
            print("".join(tail), end="")


def main():
    folder = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="veldrano-web-servers-")
    os.chmod(work, 0o755)  # a server's workers may run as another user
    files = readme_files(folder)
    results = []
    try:
        for name, program, configure, encodings, caching in SERVERS:
            if not shutil.which(program) and not os.path.exists(f"/usr/sbin/{program}"):
                print(f"web-servers: SKIPPED {name}: {program} is not installed")
                continue
            place = os.path.join(work, program)
            root = os.path.join(place, "html")
            os.makedirs(root)
            shutil.copytree(folder, os.path.join(root, "veldrano"))
            port = free_port()
            command, log = configure(place, root, files, port)
            with open(log, "a") as out:
                proc = subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT,
                                        start_new_session=True)
            try:
                wait_for(port, proc, log)
                base = f"http://127.0.0.1:{port}/veldrano/"
                check_server(results, name, base, folder, encodings, caching)
                browser = webcheck["Browser"](os.path.join(place, "profile"),
                                              open(os.path.join(place, "chromium.log"), "w"))
                try:
                    browser.send("Page.enable")
                    page, seconds = webcheck["open_program"](browser, base + "index.html?probe")
                    check(results, f"{name}: the page starts from /veldrano/", not page.boxes(),
                          f"{seconds:.1f} s")
                except AssertionError as e:
                    check(results, f"{name}: the page starts from /veldrano/", False, str(e))
                finally:
                    browser.close()
            finally:
                if proc.poll() is None:
                    os.killpg(proc.pid, 15)
                    proc.wait(10)
    finally:
        failed = [n for n, ok in results if not ok]
        if failed:
            print(f"web-servers: {len(failed)} failed; the end of the servers' logs:")
            print_logs(work)
        # The copies, the servers' files and the browsers' profiles: removed at the end of every
        # run, a failed one too.
        shutil.rmtree(work, ignore_errors=True)
    if failed:
        sys.exit(1)
    print("web-servers: all passed")


if __name__ == "__main__":
    main()
