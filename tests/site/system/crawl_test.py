#!/usr/bin/env python3
"""Crawls of servers on this machine: well-behaved ones, ones that misbehave in every way that could
be thought of, and ones that change; killed crawls, lists and archives."""

import base64
import collections
import email.utils
import gzip
import http.server
import json
import os
import pathlib
import signal
import shutil
import sqlite3
import ssl
import subprocess
import threading
import time
import unittest
import urllib.parse

import support

VELA_INDEX = support.BIN / "vela_index"
QUICK = "delay = 0\nretries = 1\ntimeout = 4\n"
PATIENT = "delay = 0\nretries = 1\ntimeout = 30\n"
MEGABYTE = 1 << 20


def page(title, *links, head=""):
    """A page that links to those addresses, with words enough not to be a copy of another."""
    anchors = "".join(f'<p><a href="{link}">to {link}</a>' for link in links)
    words = " ".join(f"{title}{number}" for number in range(60))
    return f"<!doctype html><title>{title}</title>{head}<p>{words}{anchors}"


class Listener(http.server.ThreadingHTTPServer):
    request_queue_size = 50

    def handle_error(self, request, client_address):
        pass  # a crawler hangs up on those that misbehave


class Server:
    """Answers on a free port by `routes`: path -> text, bytes, or a function of the request."""

    def __init__(self, routes, address="127.0.0.1"):
        self.routes = routes
        self.asked = []  # (path, fields)
        self.is_dead = False  # nothing is answered any more
        self.under_way = 0
        self.most_under_way = 0
        self.lock = threading.Lock()
        outer = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def do_GET(self):
                with outer.lock:
                    outer.asked.append((self.path, dict(self.headers)))
                    outer.under_way += 1
                    outer.most_under_way = max(outer.most_under_way, outer.under_way)
                try:
                    outer.answer(self)
                finally:
                    with outer.lock:
                        outer.under_way -= 1

            def log_message(self, *_):
                pass

        self.http = Listener((address, 0), Handler)
        self.http.daemon_threads = True
        self.port = self.http.server_address[1]
        self.origin = f"http://{address}:{self.port}"
        threading.Thread(target=self.http.serve_forever, daemon=True).start()

    def answer(self, request):
        if self.is_dead:
            request.close_connection = True
            return
        route = self.routes.get(request.path)
        if route is None and "*" in self.routes:
            route = self.routes["*"]
        if callable(route):
            route = route(request)
            if route is None:
                return  # it has answered itself
        if route is None:
            send(request, b"nothing here", status=404)
        else:
            send(request, route)

    def paths(self):
        return [path for path, _ in self.asked]

    def close(self):
        self.http.shutdown()
        self.http.server_close()


def send(request, body, status=200, kind="text/html; charset=utf-8", **fields):
    body = body.encode() if isinstance(body, str) else body
    request.send_response(status)
    fields = {name.replace("_", "-"): value for name, value in fields.items()}
    fields.setdefault("Content-Length", str(len(body)))
    if kind is not None:
        fields["Content-Type"] = kind
    for name, value in fields.items():
        if value is not None:
            request.send_header(name, value)
    request.end_headers()
    request.wfile.write(body)


def answer(body, **fields):
    def run(request):
        send(request, body, **fields)
    return run


def redirect(target, status=302):
    return answer("", status=status, Location=target)


class Crawl:
    """One folder with a configuration, an index, a state."""

    def __init__(self, name, crawl, site="", index=""):
        self.folder = support.WORK / name
        shutil.rmtree(self.folder, ignore_errors=True)
        self.folder.mkdir(parents=True)
        self.index = self.folder / "index"
        self.configure(crawl, site, index)

    def configure(self, crawl, site="", index=""):
        (self.folder / "vela_index.toml").write_text(
            f'[site]\nout = "index"\n{site}[crawl]\nstate = "state"\n{crawl}'
            f'[index]\nfile_dates = "always"\n{index}', encoding="utf-8")

    def command(self, *options):
        return [VELA_INDEX, "--config", self.folder / "vela_index.toml",
                "--report", self.folder / "report.jsonl", *options]

    def run(self, *options, status=0, stdin=None):
        done = subprocess.run(self.command(*options), capture_output=True, text=True, timeout=120,
                              input=stdin)
        if done.returncode != status:
            raise AssertionError(f"exit status {done.returncode}: {done.stdout}{done.stderr}")
        return done.stdout + done.stderr

    def left_out(self):
        """reason by path of the last run, the origin taken off."""
        lines = (self.folder / "report.jsonl").read_text(encoding="utf-8").splitlines()
        entries = [json.loads(line) for line in lines]
        return {urllib.parse.urlsplit(entry["path"])._replace(scheme="", netloc="").geturl():
                entry["reason"] for entry in entries if "reason" in entry}

    def remarks(self):
        lines = (self.folder / "report.jsonl").read_text(encoding="utf-8").splitlines()
        return [(entry["remark"], entry["subject"]) for entry in map(json.loads, lines)
                if "remark" in entry]

    def pages(self):
        """The paths of the pages in the store."""
        with sqlite3.connect(self.folder / "state" / "vela_crawl.db") as store:
            rows = store.execute("SELECT address FROM page WHERE outcome = 1 AND kind = 0")
            return sorted(urllib.parse.urlsplit(row[0])._replace(scheme="", netloc="").geturl()
                          for row in rows)

    def files(self):
        """What the index holds, but for what says how and when it was made."""
        return {file.name: file.read_bytes() for file in self.index.glob("vela_*.vdat")}


class Misbehaving(unittest.TestCase):
    """One site of which nearly every page is a trap."""

    @classmethod
    def setUpClass(cls):
        cls.other = Server({"*": page("other")})
        cls.tries = collections.Counter()

        def slow(request):
            request.send_response(200)
            request.send_header("Content-Type", "text/html")
            request.send_header("Content-Length", "1000")
            request.end_headers()
            for _ in range(40):
                request.wfile.write(b"x")
                request.wfile.flush()
                time.sleep(0.3)
            request.close_connection = True

        def endless(request):
            request.send_response(200)
            request.send_header("Content-Type", "text/html")
            request.send_header("Connection", "close")
            request.end_headers()
            while True:
                request.wfile.write(b"<p>more " * 10000)

        def endless_head(request):
            request.wfile.write(b"HTTP/1.1 200 OK\r\n")
            while True:
                request.wfile.write(b"X-More: " + b"x" * 1000 + b"\r\n")

        def half(request):
            request.send_response(200)
            request.send_header("Content-Type", "text/html")
            request.send_header("Transfer-Encoding", "chunked")
            request.end_headers()
            request.wfile.write(b"5\r\n<p>ab\r\n")
            request.close_connection = True

        def closes(request):
            request.close_connection = True

        def nonsense(request):
            request.wfile.write(b"\0\1\2 this is no HTTP\r\n\r\n")
            request.close_connection = True

        def at_first(status, **fields):
            def run(request):
                cls.tries[request.path] += 1
                if cls.tries[request.path] == 1:
                    send(request, "later", status=status, **fields)
                else:
                    send(request, page("patient" + str(status)))
            return run

        def calendar(request):
            day = int(request.path.rsplit("/", 1)[1])
            send(request, page(f"day{day}", f"/calendar/{day + 1}"))

        traps = {
            "/slow": slow,
            "/endless": endless,
            "/endless-head": endless_head,
            "/loop-a": redirect("/loop-b"),
            "/loop-b": redirect("/loop-a"),
            "/chain-0": redirect("/chain-1"),
            "/short": answer(page("short"), Content_Length="100000", Connection="close"),
            "/huge": answer("", Content_Length=str(10 ** 12)),
            "/picture-as-page": answer(b"\x89PNG\r\n\x1a\n" + bytes(range(32)) * 50),
            "/picture": answer(b"\x89PNG", kind="image/png"),
            "/archive": answer(b"PK", kind="application/zip"),
            "/unknown.html": answer(page("unknown"), kind="application/octet-stream"),
            "/untold": answer(page("untold"), kind=None),
            "/bad-gzip": answer(b"\x1f\x8b\x08\0garbage" * 10, Content_Encoding="gzip"),
            "/bomb": answer(gzip.compress(bytes(50 * MEGABYTE)), Content_Encoding="gzip"),
            "/packed": answer(gzip.compress(page("packed").encode()), Content_Encoding="gzip"),
            "/half": half,
            "/closes": closes,
            "/nonsense": nonsense,
            "/busy": at_first(503, Retry_After="1"),
            "/limited": at_first(429, Retry_After="0"),
            "/broken": answer("no", status=500),
            "/teapot": answer("no", status=418),
            "/calendar/0": None,
            "/secret/a": page("secret"),
            "/open/a.html": page("open"),
            "/noindex": answer(page("noindex", "/behind-noindex"), X_Robots_Tag="noindex"),
            "/nofollow": answer(page("nofollow", "/never"), X_Robots_Tag="velabot: nofollow"),
            "/meta": page("meta", "/never", head='<meta name="robots" content="nofollow">'),
            "/to-outside": redirect(cls.other.origin + "/stolen"),
            "/to-cloud": redirect("http://169.254.169.254/latest/meta-data/"),
            "/to-file": redirect("file:///etc/passwd"),
            "/gone": answer("no", status=410),
            "/koi8": answer("<title>один</title>".encode("koi8-r") + b"<p>text",
                            kind="text/html; charset=koi8-r"),
        }
        routes = dict(traps)
        for hop in range(1, 9):
            routes[f"/chain-{hop}"] = redirect(f"/chain-{hop + 1}")
        for day in range(100):
            routes[f"/calendar/{day}"] = calendar
        routes["/behind-noindex"] = page("behind")
        routes["/from-sitemap"] = page("listed")
        routes["/never"] = page("never")
        cls.server = Server(routes)
        pattern = f"http://a.localhost:{cls.server.port}/inside"
        routes["/"] = page("home", *traps, cls.other.origin + "/linked", pattern,
                           "http://user:password@127.0.0.1/x", "javascript:alert(1)")
        routes["/robots.txt"] = answer(
            "User-agent: *\nDisallow: /\n\nUser-agent: velabot\nDisallow: /secret/\n"
            f"Sitemap: {cls.server.origin}/map.xml.gz\n", kind="text/plain")
        routes["/map.xml.gz"] = answer(gzip.compress(
            f"<urlset><url><loc>{cls.server.origin}/from-sitemap</loc></url>"
            f"<url><loc>{cls.other.origin}/listed</loc></url></urlset>".encode()),
            kind="application/gzip")
        cls.crawl = Crawl("misbehaving", f'start = ["{cls.server.origin}"]\n'
                          f'hosts = ["*.localhost:{cls.server.port}"]\n'
                          "depth = 10\nconnections = 8\n" + QUICK, index="max_file_size = 1\n")
        cls.told = cls.crawl.run()
        cls.reasons = cls.crawl.left_out()

    @classmethod
    def tearDownClass(cls):
        cls.server.close()
        cls.other.close()

    def test_what_could_be_had_is_indexed(self):
        self.assertEqual(
            [path for path in self.crawl.pages() if not path.startswith("/calendar/")],
            ["/", "/behind-noindex", "/busy", "/from-sitemap", "/koi8", "/limited", "/meta",
             "/nofollow", "/open/a.html", "/packed", "/picture-as-page", "/unknown.html"])

    def test_every_trap_has_its_reason(self):
        expected = {
            "/slow": "no_answer", "/endless": "file_too_large", "/endless-head": "no_answer",
            "/chain-5": "redirected_too_often", "/short": "no_answer", "/huge": "file_too_large",
            "/picture-as-page": "binary", "/archive": "other_kind", "/untold": "other_kind",
            "/bad-gzip": "bad_encoding", "/bomb": "file_too_large", "/half": "no_answer",
            "/closes": "no_answer", "/nonsense": "no_answer", "/broken": "server_error",
            "/teapot": "server_error", "/secret/a": "robots_refused", "/noindex": "noindex",
            "/to-outside": "redirected_outside", "/to-cloud": "redirected_outside",
            "/to-file": "redirected_outside", "/gone": "page_gone",
            "/inside": "private_network",
        }
        self.assertEqual(self.reasons, expected)

    def test_nothing_forbidden_was_asked_for(self):
        self.assertEqual(self.other.asked, [])
        paths = self.server.paths()
        self.assertEqual([path for path in paths if path.startswith(("/secret", "/never"))], [])
        self.assertEqual([path for path in paths if "inside" in path], [])

    def test_the_endless_calendar_ends(self):
        days = [path for path in self.crawl.pages() if path.startswith("/calendar/")]
        self.assertEqual(len(days), 10)
        self.assertIn(("crawl_stopped", "depth"), self.crawl.remarks())

    def test_what_passes_is_tried_again_and_no_more(self):
        count = collections.Counter(self.server.paths())
        for path in ("/broken", "/half", "/busy", "/limited"):
            self.assertEqual(count[path], 2, path)
        for path in ("/gone", "/bomb", "/loop-a", "/loop-b", "/packed"):
            self.assertEqual(count[path], 1, path)

    def test_it_says_who_asks(self):
        for _, fields in self.server.asked:
            self.assertRegex(fields["User-Agent"], r"^velabot/\d+\.\d+\.\d+ \(vela_index\)$")
            self.assertNotIn("Cookie", fields)
            self.assertNotIn("Authorization", fields)

    def test_no_more_at_once_than_wanted(self):
        self.assertLessEqual(self.server.most_under_way, 8)

    def test_the_character_set_of_the_server_counts(self):
        shutil.copy2(support.BIN / "vela_search", self.crawl.index / "search.cgi")
        self.assertEqual([title for _, title in support.search(self.crawl.index, "один")],
                         ["один"])

    def test_the_store_is_for_its_owner_alone(self):
        state = self.crawl.folder / "state"
        self.assertEqual(state.stat().st_mode & 0o777, 0o700)
        self.assertEqual((state / "vela_crawl.db").stat().st_mode & 0o777, 0o600)


class Robots(unittest.TestCase):
    def crawl(self, name, robots):
        server = Server({"/": page("home", "/a"), "/a": page("a"), "/robots.txt": robots})
        self.addCleanup(server.close)
        return server, Crawl(name, f'start = ["{server.origin}/"]\n' + QUICK)

    def test_a_server_in_trouble_is_not_crawled(self):
        server, crawl = self.crawl("robots_500", answer("no", status=500))
        self.assertIn("No page to index", crawl.run(status=3))
        self.assertEqual(set(server.paths()), {"/robots.txt"})
        self.assertEqual(crawl.left_out(), {"/": "server_error"})

    def test_one_without_rules_is_crawled_whole(self):
        _, crawl = self.crawl("robots_403", answer("no", status=403))
        crawl.run()
        self.assertEqual(crawl.pages(), ["/", "/a"])

    def test_rules_are_looked_for_where_they_moved(self):
        server, crawl = self.crawl("robots_moved", redirect("/rules"))
        server.routes["/rules"] = answer("User-agent: *\nDisallow: /a", kind="text/plain")
        crawl.run()
        self.assertEqual(crawl.pages(), ["/"])

    def test_long_rules_are_read_as_far_as_they_count(self):
        rules = "User-agent: *\nDisallow: /a\n" + "# more\n" * 200000
        _, crawl = self.crawl("robots_long", answer(rules, kind="text/plain"))
        crawl.run()
        self.assertEqual(crawl.pages(), ["/"])

    def test_the_delay_is_kept(self):
        server, crawl = self.crawl("robots_delay", answer("User-agent: *\nCrawl-delay: 0.4"))
        server.routes["/"] = page("home", "/a", "/b", "/c")
        server.routes["/b"] = page("b")
        server.routes["/c"] = page("c")
        begun = time.monotonic()
        crawl.run()
        # The home page, the guessed sitemap and three pages: four delays at least.
        self.assertGreater(time.monotonic() - begun, 1.5)
        self.assertEqual(server.most_under_way, 1)


class Passwords(unittest.TestCase):
    def test_go_to_their_server_alone(self):
        other = Server({"*": page("other")})
        self.addCleanup(other.close)

        def closed(request):
            wanted = "Basic " + base64.b64encode(b"me:se cret").decode()
            if request.headers.get("Authorization") == wanted:
                send(request, page("closed", other.origin + "/b"))
            else:
                send(request, "who?", status=401, WWW_Authenticate='Basic realm="x"')

        server = Server({"/": closed})
        self.addCleanup(server.close)
        crawl = Crawl("passwords", f'start = ["{server.origin}/"]\nhosts = ["127.0.0.1:{other.port}"]\n'
                      'auth_file = "passwords"\n' + QUICK)
        file = crawl.folder / "passwords"
        file.write_text(f"127.0.0.1:{server.port} me:se cret\n")
        file.chmod(0o644)
        self.assertIn("chmod 600", crawl.run(status=2))
        file.chmod(0o600)
        crawl.run()
        self.assertEqual(crawl.pages(), ["/", "/b"])
        self.assertTrue(other.asked)
        for _, fields in other.asked:
            self.assertNotIn("Authorization", fields)


class Again(unittest.TestCase):
    """What a second crawl asks and keeps."""

    def setUp(self):
        self.texts = {"/": page("home", "/a", "/b", "/c"), "/a": page("a"), "/b": page("b"),
                      "/c": page("c")}
        self.statuses = collections.Counter()
        self.is_down = False

        def run(request):
            body = self.texts.get(request.path)
            if self.is_down:
                send(request, "down", status=503)
                return
            if body is None:
                send(request, "no", status=404)
                return
            etag = f'"{hash(body)}"'
            status = 304 if request.headers.get("If-None-Match") == etag else 200
            self.statuses[status] += 1
            send(request, "" if status == 304 else body, status=status, ETag=etag,
                 Last_Modified="Thu, 05 Mar 2026 10:00:00 GMT")

        self.server = Server({"*": run})
        self.addCleanup(self.server.close)

    def test_only_what_changed_is_sent_again(self):
        crawl = Crawl("again", f'start = ["{self.server.origin}/"]\n' + QUICK)
        crawl.run()
        self.assertEqual(self.statuses, {200: 4})
        self.statuses.clear()
        before = crawl.files()
        crawl.run()
        self.assertEqual(self.statuses, {304: 4})
        self.assertEqual(crawl.files(), before)
        self.texts["/a"] = page("changed")
        self.texts["/"] = page("home", "/a", "/b", "/d")
        self.texts["/d"] = page("d")
        del self.texts["/b"]
        self.statuses.clear()
        crawl.run()
        self.assertEqual(self.statuses, {200: 3})
        self.assertEqual(crawl.pages(), ["/", "/a", "/d"])
        self.assertEqual(crawl.left_out(), {"/b": "page_gone"})

    def test_pages_of_a_server_that_is_down_stay(self):
        crawl = Crawl("down", f'start = ["{self.server.origin}/"]\n' + QUICK)
        crawl.run()
        before = crawl.files()
        self.is_down = True
        crawl.run()
        self.assertEqual(crawl.files(), before)

    def test_limits_are_told(self):
        crawl = Crawl("limits", f'start = ["{self.server.origin}/"]\npages = 2\n'
                      "find_sitemaps = false\n" + QUICK)
        crawl.run()
        self.assertEqual(crawl.pages(), ["/", "/a"])
        self.assertEqual(crawl.remarks(), [("crawl_stopped", "pages")])


class Limited(unittest.TestCase):
    def test_by_size(self):
        routes = {f"/{number}": page(f"p{number}") + "<!-- " + "x" * 400000 for number in range(9)}
        routes["/"] = page("home", *routes)
        server = Server(routes)
        self.addCleanup(server.close)
        crawl = Crawl("size", f'start = ["{server.origin}/"]\nmax_size = 1\nconnections = 1\n' + QUICK)
        crawl.run()
        self.assertEqual(crawl.pages(), ["/", "/0", "/1", "/2"])
        self.assertEqual(crawl.remarks(), [("crawl_stopped", "max_size")])

    def test_by_time_and_the_next_run_goes_on(self):
        routes = {f"/{number}": page(f"p{number}") for number in range(60)}
        routes["/"] = page("home", *routes)
        server = Server(routes)
        self.addCleanup(server.close)
        crawl = Crawl("time", f'start = ["{server.origin}/"]\ndelay = 0.1\nminutes = 0.05\n')
        crawl.run()
        self.assertEqual(crawl.remarks(), [("crawl_stopped", "minutes")])
        some = crawl.pages()
        self.assertLess(len(some), 61)
        server.asked.clear()
        crawl.configure(f'start = ["{server.origin}/"]\ndelay = 0\n')
        crawl.run()
        self.assertEqual(len(crawl.pages()), 61)
        self.assertEqual([path for path in server.paths() if path in some], [])

    def test_a_server_that_dies_is_left_alone(self):
        pages = 200
        routes = {f"/{number}": page(f"p{number}") for number in range(pages)}
        server = Server({**routes, "/": page("home", *routes)})
        self.addCleanup(server.close)
        crawl = Crawl("dies", f'start = ["{server.origin}/"]\ndelay = 0.01\nretries = 0\n')
        process = subprocess.Popen(crawl.command(), stdout=subprocess.DEVNULL)
        while len(server.asked) < 40:
            self.assertIsNone(process.poll())
            time.sleep(0.01)
        server.is_dead = True
        asked = len(server.asked)
        self.assertEqual(process.wait(timeout=60), 0)
        self.assertGreater(len(crawl.pages()), 20)
        self.assertEqual(set(crawl.left_out().values()), {"no_answer"})
        # Twenty that stayed without an answer, and those that were under way by then. The library
        # asks once more where a connection was closed that had been of use.
        self.assertLess(len(server.asked) - asked, 60)


class Killed(unittest.TestCase):
    def test_a_killed_crawl_goes_on(self):
        pages = 300
        routes = {f"/{number}": page(f"p{number}") for number in range(pages)}
        routes["/"] = page("home", *routes)
        server = Server(routes)
        self.addCleanup(server.close)
        whole = Crawl("unkilled", f'start = ["{server.origin}/"]\n' + QUICK)
        whole.run()
        crawl = Crawl("killed", f'start = ["{server.origin}/"]\ndelay = 0.02\nretries = 1\n')
        asked_before = len(server.asked)
        for kill in (signal.SIGKILL, signal.SIGKILL, signal.SIGTERM):
            process = subprocess.Popen(crawl.command(), stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            # More than a second, in which some of it was kept, and less than all, at any speed.
            begun = len(server.asked)
            while len(server.asked) < begun + 75:
                self.assertIsNone(process.poll())
                time.sleep(0.01)
            process.send_signal(kill)
            status = process.wait(timeout=20)
            self.assertEqual(status, 4 if kill == signal.SIGTERM else -signal.SIGKILL)
            self.assertFalse(crawl.index.exists())
        crawl.run()
        self.assertEqual(crawl.pages(), whole.pages())
        self.assertEqual(crawl.files(), whole.files())
        # Nothing that was kept was asked for twice: a kill loses what came in its last second, and
        # a signal nothing but what was under way.
        asked = collections.Counter(server.paths()[asked_before:])
        again = sum(count - 1 for path, count in asked.items() if path in routes)
        self.assertLess(again, 2 * 75 + 10)


class OtherWays(unittest.TestCase):
    """The same pages come by a crawl, a sitemap, a list, an archive and a folder."""

    @classmethod
    def setUpClass(cls):
        cls.modified = 1_767_323_045  # 2026-01-02
        names = [f"p{number}.html" for number in range(8)]
        cls.pages = {name: page(name[:-5], names[(at + 1) % 8]) for at, name in enumerate(names)}
        date = email.utils.formatdate(cls.modified, usegmt=True)
        routes = {"/docs/" + name: answer(text, kind="text/html", Last_Modified=date)
                  for name, text in cls.pages.items()}
        cls.server = Server(routes)
        cls.base = cls.server.origin + "/docs/"
        listing = "".join(f"<url><loc>{cls.base}{name}</loc></url>" for name in names)
        routes["/map.xml"] = answer(f"<urlset>{listing}</urlset>", kind="text/xml")
        cls.site = f'base_url = "{cls.base}"\n'
        cls.crawl = Crawl("crawled", f'start = ["{cls.base}p0.html"]\n' + QUICK, cls.site)
        cls.crawl.run()

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def test_a_folder(self):
        other = Crawl("folder", "", self.site + 'folder = "site"\n')
        folder = other.folder / "site"
        folder.mkdir()
        for name, text in self.pages.items():
            (folder / name).write_text(text)
            os.utime(folder / name, (self.modified, self.modified))
        other.run()
        self.assertEqual(other.files(), self.crawl.files())
        chosen = other.run("--list", "-", stdin="p1.html\n\n./p0.html\nno.html\n")
        self.assertIn("Indexed 2 pages", chosen)
        self.assertEqual(other.left_out(), {"no.html": "file_not_found"})

    def test_a_sitemap(self):
        other = Crawl("sitemap", QUICK, self.site)
        other.run("--sitemap", self.server.origin + "/map.xml")
        self.assertEqual(other.files(), self.crawl.files())

    def test_a_list(self):
        other = Crawl("list", QUICK, self.site)
        other.run("--list", "-", stdin="".join(f"{self.base}{name}\n" for name in self.pages))
        self.assertEqual(other.files(), self.crawl.files())

    def test_archives(self):
        def record(name, text, date):
            modified = email.utils.formatdate(self.modified, usegmt=True)
            block = (f"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nLast-Modified: {modified}\r\n"
                     f"\r\n{text}").encode()
            head = (f"WARC/1.1\r\nWARC-Type: response\r\nWARC-Date: {date}\r\n"
                    f"WARC-Target-URI: {name}\r\nContent-Type: application/http;msgtype=response\r\n"
                    f"Content-Length: {len(block)}\r\n\r\n")
            return head.encode() + block + b"\r\n\r\n"

        other = Crawl("archive", "", self.site)
        later = [record(self.base + name, text, "2026-02-01T00:00:00Z")
                 for name, text in self.pages.items()]
        former = [record(self.base + name, page("former"), "2026-01-01T00:00:00Z")
                  for name in self.pages]
        outside = [record("https://elsewhere.example/", page("x"), "2026-02-01T00:00:00Z")]
        (other.folder / "a.warc.gz").write_bytes(b"".join(map(gzip.compress, later)))
        (other.folder / "b.warc").write_bytes(b"".join(former + outside))
        files = ["--warc", other.folder / "a.warc.gz", "--warc", other.folder / "b.warc"]
        other.run(*files)
        self.assertEqual(other.files(), self.crawl.files())
        self.assertFalse((other.folder / "state" / "vela_archive.db").exists())
        (other.folder / "b.warc").write_bytes(b"".join(former)[:-10])
        other.run(*files)
        self.assertEqual(other.remarks(),
                         [("archive_damaged", str(other.folder / "b.warc"))])


class Refused(unittest.TestCase):
    def test_what_does_not_go_together(self):
        crawl = Crawl("refused", "")
        self.assertIn("one place", crawl.run("--crawl", "http://x.example/", "--site", ".",
                                             status=2))
        self.assertIn("is none", crawl.run("--crawl", "ftp://x.example/", "--base-url", "/",
                                           status=2))
        self.assertIn("index folder", crawl.run("--crawl", "http://127.0.0.1:1/", "--state",
                                                crawl.index, status=2))
        self.assertIn("--base-url", crawl.run("--warc", "x.warc", "--base-url", "/", status=2))

    def test_a_server_that_is_not_there(self):
        crawl = Crawl("absent", 'start = ["http://127.0.0.1:1/"]\nretries = 0\n')
        crawl.run(status=3)
        self.assertEqual(crawl.left_out(), {"/": "no_answer"})


class Redirected(unittest.TestCase):
    def test_a_first_address_that_leads_elsewhere_is_told(self):
        other = Server({"/": page("home")})
        self.addCleanup(other.close)
        server = Server({"/": redirect(other.origin + "/")})
        self.addCleanup(server.close)
        crawl = Crawl("redirected", f'start = ["{server.origin}/"]\n' + QUICK)
        told = crawl.run(status=3)
        self.assertIn(f"{server.origin}/: it leads to {other.origin}/, which is on no host", told)
        self.assertEqual(other.asked, [])


    def test_a_server_may_lead_everything_to_its_first_page(self):
        # Whichever of them comes first, the sitemap or the page.
        for slow in ("/", "/sitemap.xml"):
            with self.subTest(slow=slow):
                def lead(request, slow=slow):
                    if request.path == slow:
                        time.sleep(0.5)
                    return redirect("/home")(request)

                server = Server({"/home": page("home", "/a"), "/a": page("a"), "*": lead})
                self.addCleanup(server.close)
                crawl = Crawl("all_lead_home", f'start = ["{server.origin}/"]\n' + QUICK)
                crawl.run()
                self.assertEqual(crawl.pages(), ["/a", "/home"])


class Secure(unittest.TestCase):
    """A server with a certificate of its own making."""

    def setUp(self):
        if shutil.which("openssl") is None:
            self.skipTest("no openssl to make a certificate with")
        self.folder = support.WORK / "certificate"
        self.folder.mkdir(parents=True, exist_ok=True)
        self.certificate = self.folder / "cert.pem"
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                        "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj", "/CN=x",
                        "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                        self.folder / "key.pem", "-out", self.certificate],
                       check=True, capture_output=True)
        self.server = Server({"/": page("home", "/a"), "/a": page("a")})
        self.addCleanup(self.server.close)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(self.certificate, self.folder / "key.pem")
        # Each connection's greeting in its own thread: one that is slow keeps no other waiting.
        self.server.http.socket = context.wrap_socket(self.server.http.socket, server_side=True,
                                                      do_handshake_on_connect=False)
        self.start = f'start = ["https://127.0.0.1:{self.server.port}/"]\n'

    def test_it_is_known_by_the_certificates_of_the_owner(self):
        crawl = Crawl("secure", self.start + f'ca_file = "{self.certificate}"\n' + PATIENT)
        crawl.run()
        self.assertEqual(crawl.pages(), ["/", "/a"])

    def test_or_not_at_all(self):
        crawl = Crawl("insecure", self.start + PATIENT)
        crawl.run(status=3)
        self.assertEqual(crawl.left_out(), {"/": "bad_certificate"})
        self.assertEqual(self.server.asked, [])
        (self.folder / "none.pem").write_text("no certificate")
        crawl = Crawl("no_certificates", self.start + 'ca_file = "none.pem"\n' + PATIENT)
        self.assertIn("ca_file", crawl.run(status=2))

    def test_who_asks_by_http_may_be_sent_there(self):
        plain = Server({})
        self.addCleanup(plain.close)
        secure = f"https://127.0.0.1:{self.server.port}"
        plain.routes["*"] = redirect(secure + "/")
        crawl = Crawl("upgraded", f'start = ["{plain.origin}/"]\n'
                      f'hosts = ["127.0.0.1:{self.server.port}"]\nca_file = "{self.certificate}"\n'
                      + PATIENT)
        crawl.run()
        self.assertEqual(crawl.pages(), ["/", "/a"])


class SampleSite(unittest.TestCase):
    """A crawl finds the pages that the folder has, and nothing else."""

    def test_the_sample_site(self):
        def run(request):
            path = urllib.parse.unquote(urllib.parse.urlsplit(request.path).path)
            file = support.SAMPLE_SITE / path.lstrip("/")
            if path.endswith("/"):
                file = file / "index.html"
            if not file.is_file():
                send(request, "no", status=404)
                return
            kinds = {".html": "text/html", ".txt": "text/plain", ".css": "text/css"}
            send(request, file.read_bytes(), kind=kinds.get(file.suffix, "image/png"))

        server = Server({"*": run})
        self.addCleanup(server.close)
        crawl = Crawl("sample_site", f'start = ["{server.origin}/"]\n' + QUICK)
        crawl.run()
        on_disk = {"/" + str(file.relative_to(support.SAMPLE_SITE))
                   for file in support.SAMPLE_SITE.rglob("*.html")}
        left_out = crawl.left_out()
        found = set(crawl.pages()) | {path for path, reason in left_out.items()
                                      if reason in ("noindex", "robots_refused")}
        # A folder's address is that of its index page; the crawl finds both where both are linked.
        names = {path + "index.html" if path.endswith("/") else path for path in found}
        self.assertEqual(names & on_disk, {path for path in names if path.endswith(".html")})
        # No page links to that one, which is for the staff.
        self.assertEqual(on_disk - names, {"/staff/rota.html"})


if __name__ == "__main__":
    unittest.main()
