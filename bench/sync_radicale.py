#!/usr/bin/python3
"""Time keltoadr sync against a local Radicale, beside vdirsyncer.

  bench/sync_radicale.py BUILD_DIR [CARDS]

Starts Radicale on a loopback port with CARDS (default 5000) cards planted
in its storage, then times, in one run against that server:
- keltoadr sync's first sync of the collection into an empty data folder,
  beside vdirsyncer's first sync of the same collection into a vdir;
- a keltoadr sync with nothing changed, beside the server's own reply time
  to the one request it makes (the changes since the token);
- a keltoadr sync of 50 cards changed on the server among them.
Radicale is asked for the collection once before, so that neither client
pays for the cache the server builds at its first look.
"""

import base64
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

USER, PASSWORD = "alice", "secret"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def card(i, note="met at the fair"):
    return (f"BEGIN:VCARD\r\nVERSION:3.0\r\nUID:card-{i:05d}\r\nN:Name{i:05d};Ann{i % 97};;;\r\n"
            f"FN:Ann{i % 97} Name{i:05d}\r\nORG:Acme {i % 500}\r\n"
            f"ADR;TYPE=HOME:;;{i} Elm Street;Dover;DE;19901;USA\r\nTEL;TYPE=CELL:+1 555 01{i % 100:02d}\r\n"
            f"EMAIL;TYPE=HOME:ann{i}@example.org\r\nNOTE:{note}\r\nEND:VCARD\r\n")


def request(method, url, body=b"", headers=None):
    auth = base64.b64encode(f"{USER}:{PASSWORD}".encode()).decode()
    req = urllib.request.Request(url, data=body, method=method,
                                 headers={"Authorization": "Basic " + auth, **(headers or {})})
    with urllib.request.urlopen(req) as answer:
        return answer.read()


def timed(args, **kwargs):
    start = time.perf_counter()
    done = subprocess.run(args, capture_output=True, text=True, **kwargs)
    took = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"{args[0]} failed ({done.returncode}): {done.stderr}")
    return took, done.stdout.strip().splitlines()[-1] if done.stdout.strip() else ""


def main():
    build = os.path.abspath(sys.argv[1])
    cards = int(sys.argv[2]) if len(sys.argv) > 2 else 5000
    if not shutil.which("radicale"):
        sys.exit("radicale is not installed (tools/setup --packages --tests)")
    work = tempfile.mkdtemp()
    port = free_port()
    book = os.path.join(work, "collections/collection-root/alice/book")
    os.makedirs(book)
    with open(os.path.join(book, ".Radicale.props"), "w") as f:
        f.write('{"tag": "VADDRESSBOOK"}')
    for i in range(cards):
        with open(os.path.join(book, f"card-{i:05d}.vcf"), "w", newline="") as f:
            f.write(card(i))
    with open(os.path.join(work, "users"), "w") as f:
        f.write(f"{USER}:{PASSWORD}\n")
    with open(os.path.join(work, "config"), "w") as f:
        f.write(f"[server]\nhosts = 127.0.0.1:{port}\n[auth]\ntype = htpasswd\nhtpasswd_filename = {work}/users\n"
                f"htpasswd_encryption = plain\n[storage]\nfilesystem_folder = {work}/collections\n"
                "[rights]\ntype = owner_only\n[logging]\nlevel = warning\n")
    server = subprocess.Popen(["radicale", "--config", os.path.join(work, "config")], stderr=subprocess.DEVNULL)
    try:
        url = f"http://127.0.0.1:{port}/alice/book/"
        for _ in range(200):
            try:
                request("PROPFIND", url, headers={"Depth": "1"})
                break
            except OSError:
                time.sleep(0.05)
        home, data, vds = (os.path.join(work, d) for d in ("home", "data", "vds"))
        for d in (home, data, os.path.join(vds, "vdir"), os.path.join(vds, "status")):
            os.makedirs(d)
        with open(os.path.join(home, ".netrc"), "w") as f:
            f.write(f"machine 127.0.0.1 login {USER} password {PASSWORD}\n")
        os.chmod(os.path.join(home, ".netrc"), 0o600)
        env = {**{k: v for k, v in os.environ.items() if not k.startswith("KELTO")}, "HOME": home,
               "XDG_CONFIG_HOME": home, "KELTO_DATA": data}
        sync = [os.path.join(build, "keltoadr"), "sync", "--url", url, "--user", USER]

        first, summary = timed(sync, env=env)
        print(f"keltoadr sync, first sync of {cards} cards: {first:.2f} s ({summary})")
        with open(os.path.join(vds, "config"), "w") as f:
            f.write(f'[general]\nstatus_path = "{vds}/status/"\n[pair book]\na = "server"\nb = "local"\n'
                    f'collections = null\n[storage server]\ntype = "carddav"\nurl = "{url}"\n'
                    f'username = "{USER}"\npassword = "{PASSWORD}"\n[storage local]\ntype = "filesystem"\n'
                    f'path = "{vds}/vdir/"\nfileext = ".vcf"\n')
        if shutil.which("vdirsyncer"):
            subprocess.run(["vdirsyncer", "-c", "config", "discover", "book"], cwd=vds, input="",
                           capture_output=True, text=True)
            other, _ = timed(["vdirsyncer", "-c", "config", "sync"], cwd=vds)
            print(f"vdirsyncer, first sync of the same collection: {other:.2f} s "
                  f"({len(os.listdir(os.path.join(vds, 'vdir')))} cards)")
        else:
            print("vdirsyncer is not installed: no comparison")

        timed(sync, env=env)  # the token of the state after the first sync's own cards
        idle, summary = timed(sync, env=env)
        token = subprocess.run(["sqlite3", os.path.join(data, "contacts.db"), "SELECT token FROM sync_collection"],
                               capture_output=True, text=True).stdout.strip()
        body = ('<?xml version="1.0"?><d:sync-collection xmlns:d="DAV:"><d:sync-token>' + token +
                '</d:sync-token><d:sync-level>1</d:sync-level><d:prop><d:getetag/></d:prop></d:sync-collection>')
        start = time.perf_counter()
        request("REPORT", url, body.encode(), {"Depth": "1", "Content-Type": "application/xml"})
        reply = time.perf_counter() - start
        print(f"keltoadr sync, nothing changed: {idle * 1000:.0f} ms; the server's reply to its request: "
              f"{reply * 1000:.0f} ms ({summary})")

        for i in range(0, cards, cards // 50):
            request("PUT", f"{url}card-{i:05d}.vcf", card(i, "changed").encode(), {"Content-Type": "text/vcard"})
        changed, summary = timed(sync, env=env)
        print(f"keltoadr sync, 50 changed among {cards}: {changed * 1000:.0f} ms ({summary})")
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
