#!/usr/bin/env python3
"""A small address-book server of the sync's tests, for what the real one
they run does not do: Digest authentication, answers cut short with 507,
vCard 4.0 advertised, and a card changed by another client between the
sync's listing and its PUT.

    scripted_dav.py PORT_FILE [--digest] [--truncate] [--vcard4] [--race]
                    [--no-token] [--tls=DIR]

--no-token serves a book that keeps no sync token, as servers without the
changes report do; --tls=DIR serves HTTPS with DIR/server.pem and
DIR/server.key.

It listens on a free loopback port, writes the port to PORT_FILE, and
serves one address book, /alice/book/, to alice with password "secret".
The book is kept in PORT_FILE.state, so a server stopped and started
again has it still. Once PORT_FILE.pause holds a number N, the Nth request
from then on is done and never answered, and PORT_FILE.paused written:
the test kills the sync, or the server, at that step. Each request of the
book is logged to PORT_FILE.log as its method and path, and to
PORT_FILE.kinds as what it asked: "PROPFIND depth N", "REPORT
sync-collection from TOKEN" (empty for none), "REPORT multiget", or the
method alone."""

import hashlib
import http.server
import json
import os
import re
import ssl
import sys
import threading
import time
import xml.etree.ElementTree as ET

ARGS = set(arg for arg in sys.argv[2:] if "=" not in arg)
VALUES = dict(arg.split("=", 1) for arg in sys.argv[2:] if "=" in arg)
USER, PASSWORD, REALM, NONCE = "alice", "secret", "book", "f00dcafe"
BOOK = "/alice/book/"
DAV, CARD = "DAV:", "urn:ietf:params:xml:ns:carddav"

STATE = sys.argv[1] + ".state"
PAUSE = sys.argv[1] + ".pause"

cards = {}  # href: (etag, text)
revision = 0
changes = []  # (revision, href), newest last
raced = False
requests = 0
pause_at = 0
lock = threading.Lock()

if os.path.exists(STATE):
    with open(STATE) as saved:
        state = json.load(saved)
    cards = {href: tuple(value) for href, value in state["cards"].items()}
    revision, changes = state["revision"], [tuple(c) for c in state["changes"]]


def pause_now():
    """Whether this request is the one to leave unanswered."""
    global requests, pause_at
    if os.path.exists(PAUSE):
        with open(PAUSE) as told:
            pause_at, requests = int(told.read()), 0
        os.remove(PAUSE)
    if not pause_at:
        return False
    requests += 1
    if requests < pause_at:
        return False
    pause_at = 0
    return True


def save():
    with open(STATE + ".tmp", "w") as out:
        json.dump({"cards": cards, "revision": revision, "changes": changes}, out)
    os.rename(STATE + ".tmp", STATE)


def md5(text):
    return hashlib.md5(text.encode()).hexdigest()


def store(href, text):
    global revision
    revision += 1
    cards[href] = ('"%d"' % revision, text)
    changes.append((revision, href))
    save()


def remove(href):
    global revision
    revision += 1
    del cards[href]
    changes.append((revision, href))
    save()


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def response(href, props="", status=None):
    body = "<d:href>%s</d:href>" % href
    if status:
        body += "<d:status>HTTP/1.1 %s</d:status>" % status
    if props:
        body += "<d:propstat><d:prop>%s</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>" % props
    return "<d:response>%s</d:response>" % body


def multistatus(parts, token=None):
    tail = "<d:sync-token>%s</d:sync-token>" % token if token is not None else ""
    return ('<?xml version="1.0"?><d:multistatus xmlns:d="DAV:" xmlns:c="%s">%s%s</d:multistatus>'
            % (CARD, "".join(parts), tail))


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, body="", headers=()):
        data = body.encode()
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def authorised(self):
        given = self.headers.get("Authorization", "")
        if "--digest" not in ARGS:
            import base64
            return given == "Basic " + base64.b64encode(("%s:%s" % (USER, PASSWORD)).encode()).decode()
        if not given.startswith("Digest "):
            return False
        fields = dict(re.findall(r'(\w+)="?([^",]*)"?', given[7:]))
        ha1 = md5("%s:%s:%s" % (fields.get("username"), REALM, PASSWORD))
        ha2 = md5("%s:%s" % (self.command, fields.get("uri")))
        expected = md5(":".join([ha1, fields.get("nonce", ""), fields.get("nc", ""), fields.get("cnonce", ""),
                                 fields.get("qop", ""), ha2]))
        return fields.get("username") == USER and fields.get("response") == expected

    def challenge(self):
        if "--digest" in ARGS:
            value = 'Digest realm="%s", nonce="%s", qop="auth", algorithm=MD5' % (REALM, NONCE)
        else:
            value = 'Basic realm="%s"' % REALM
        self.answer(401, "", [("WWW-Authenticate", value)])

    def body(self):
        return self.rfile.read(int(self.headers.get("Content-Length", "0") or 0)).decode()

    def handle_one(self):
        body = self.body()
        if not self.authorised():
            return self.challenge()
        with lock:
            with open(sys.argv[1] + ".log", "a") as log:
                log.write("%s %s\n" % (self.command, self.path))
            with open(sys.argv[1] + ".kinds", "a") as log:
                log.write(self.kind(body) + "\n")
            pause = pause_now()
            if pause:
                # Done, and the answer never sent.
                self.wfile = open(os.devnull, "wb")
            getattr(self, "on_" + self.command.lower())(body)
        if pause:
            with open(sys.argv[1] + ".paused", "w"):
                pass
            while True:
                time.sleep(60)

    def kind(self, body):
        if self.command == "PROPFIND":
            return "PROPFIND depth %s" % self.headers.get("Depth")
        if self.command != "REPORT":
            return self.command
        root = ET.fromstring(body)
        if root.tag == "{%s}addressbook-multiget" % CARD:
            return "REPORT multiget"
        return "REPORT sync-collection from %s" % (root.find("{%s}sync-token" % DAV).text or "")

    do_PROPFIND = do_REPORT = do_PUT = do_DELETE = do_GET = handle_one

    def on_propfind(self, body):
        if self.path != BOOK:
            return self.answer(404)
        versions = '<c:address-data-type content-type="text/vcard" version="3.0"/>'
        if "--vcard4" in ARGS:
            versions += '<c:address-data-type content-type="text/vcard" version="4.0"/>'
        token = "" if "--no-token" in ARGS else "<d:sync-token>%d</d:sync-token>" % revision
        parts = [response(BOOK, "<d:resourcetype><d:collection/><c:addressbook/></d:resourcetype>"
                          "%s<c:supported-address-data>%s</c:supported-address-data>" % (token, versions))]
        if self.headers.get("Depth") == "1":
            parts += [response(href, "<d:getetag>%s</d:getetag>" % etag) for href, (etag, _) in cards.items()]
        self.answer(207, multistatus(parts), [("Content-Type", "application/xml")])

    def on_report(self, body):
        root = ET.fromstring(body)
        if root.tag == "{%s}addressbook-multiget" % CARD:
            parts = [response(h.text, "<d:getetag>%s</d:getetag><c:address-data>%s</c:address-data>"
                              % (cards[h.text][0], escape(cards[h.text][1])))
                     for h in root.iter("{%s}href" % DAV) if h.text in cards]
            return self.answer(207, multistatus(parts))
        if "--no-token" in ARGS:
            return self.answer(501)
        since = int(root.find("{%s}sync-token" % DAV).text or 0)
        newest = {}
        for rev, href in changes:
            if rev > since:
                newest[href] = rev
        ordered = sorted(newest.items(), key=lambda item: item[1])
        cut = "--truncate" in ARGS and len(ordered) > 1
        if cut:
            ordered = ordered[:1]
        parts = [response(href, "<d:getetag>%s</d:getetag>" % cards[href][0]) if href in cards
                 else response(href, status="404 Not Found") for href, _ in ordered]
        if cut:
            parts.append(response(BOOK, status="507 Insufficient Storage"))
        token = ordered[-1][1] if cut else revision
        self.answer(207, multistatus(parts, token))

    def on_put(self, body):
        global raced
        match = self.headers.get("If-Match")
        if "--race" in ARGS and match and not raced and self.path in cards:
            raced = True
            store(self.path, cards[self.path][1].replace("END:VCARD", "TITLE:Set by another client\r\nEND:VCARD"))
        if self.headers.get("If-None-Match") == "*" and self.path in cards:
            return self.answer(412)
        if match and (self.path not in cards or cards[self.path][0] != match):
            return self.answer(412)
        created = self.path not in cards
        store(self.path, body)
        self.answer(201 if created else 204, "", [("ETag", cards[self.path][0])])

    def on_delete(self, body):
        if self.path not in cards:
            return self.answer(404)
        if self.headers.get("If-Match") not in (None, cards[self.path][0]):
            return self.answer(412)
        remove(self.path)
        self.answer(204)

    def on_get(self, body):
        if self.path not in cards:
            return self.answer(404)
        self.answer(200, cards[self.path][1], [("ETag", cards[self.path][0])])


# Started again, it takes the port it had.
port = int(open(sys.argv[1]).read()) if os.path.exists(sys.argv[1]) else 0
http.server.ThreadingHTTPServer.allow_reuse_address = True
server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
if "--tls" in VALUES:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(VALUES["--tls"], "server.pem"), os.path.join(VALUES["--tls"], "server.key"))
    # The handshake in the request's own thread: a client that refuses the
    # certificate must not hold up the others.
    server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    server.handle_error = lambda request, address: None  # a refused handshake is what a test asks for
with open(sys.argv[1] + ".tmp", "w") as out:  # the port, whole or not at all
    out.write(str(server.server_address[1]))
os.rename(sys.argv[1] + ".tmp", sys.argv[1])
server.serve_forever()
