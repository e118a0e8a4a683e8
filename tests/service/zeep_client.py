#!/usr/bin/python3
"""The service as a SOAP toolkit no one here wrote meets it: Debian's zeep
reads the shipped service description and calls every operation of a real
orvantohost, which checks accounts against a private MariaDB server.

Shows: every operation answers through zeep; textToCML and htmlToCML give
the words and concepts the in-process symboliser gives for the same text
(udcml over the same databases); a unique account and key is served, a key
held twice and an unknown account are refused with "Access Denied"; a
wordlist operation answers with a fault; every served request leaves one
statistics row with its fields, a refused one none; with the database
stopped, requests fail with a clear fault, and once it is back they are
served again and no statistics row is lost or written twice."""
import os
import re
import select
import socket
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from privatedb import PrivateMariaDb  # noqa: E402
from timescale import bound  # noqa: E402

import zeep  # noqa: E402
from zeep.exceptions import Fault  # noqa: E402

BIN = os.environ["PARLANCE_BIN"]
SOURCE = os.environ["PARLANCE_SOURCE_DIR"]
failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)


def local(tag):
    return tag.rsplit("}", 1)[-1]


def words_and_concepts(root):
    """(text, concept codes) of every word of a CML tree, in order."""
    found = []
    for element in root.iter():
        if local(element.tag) != "cmap":
            continue
        text = ""
        codes = []
        for child in element:
            if local(child.tag) == "text":
                text = child.text or ""
            elif local(child.tag) == "cc":
                codes.append(child.get("code"))
        found.append((text, tuple(codes)))
    return found


def direct_cml(sentences, workdir):
    """The in-process symboliser's CML of each sentence, one file each."""
    listing = os.path.join(workdir, "sentences.txt")
    with open(listing, "w", encoding="utf-8") as f:
        f.write("\n".join(sentences) + "\n")
    out = os.path.join(workdir, "direct")
    subprocess.run([os.path.join(BIN, "udcml"), "--language", "English_UK", "--sentences", listing, "--output", out],
                   check=True, stdout=subprocess.DEVNULL)
    return [ET.parse(os.path.join(out, "%04d.xml" % i)).getroot() for i in range(len(sentences))]


def start_host(db, extra=()):
    host = subprocess.Popen([os.path.join(BIN, "orvantohost"), "--port", "0", "--threads", "4",
                             "--db-host", db.socket,
                             "--db-password-file", db.password_file("symread.password", db.symread_password),
                             "--stats-password-file", db.password_file("stats.password", db.stats_password),
                             "--stats-interval", "1"] + list(extra),
                            stdout=subprocess.PIPE, text=True)
    deadline = time.monotonic() + bound(120)
    while time.monotonic() < deadline:
        ready, _, _ = select.select([host.stdout], [], [], 1)
        if ready:
            line = host.stdout.readline()
            match = re.search(r"listening on [^:]+:(\d+)", line)
            if match:
                return host, int(match.group(1))
            if not line:
                break
    host.kill()
    raise RuntimeError("orvantohost did not start")


def wait_for_rows(db, count, seconds=60):
    """The statistics rows once there are count of them (or the bound ran
    out), a little longer to see that no more come."""
    query = "SELECT account, request, info, success, error, atime, rtime, hostname FROM orvanto_stats.ws_stats"
    deadline = time.monotonic() + bound(seconds)
    rows = []
    while time.monotonic() < deadline:
        rows = db.rows(query)
        if len(rows) >= count:
            break
        time.sleep(0.2)
    time.sleep(2.5)
    return db.rows(query)


def main():
    sentences = ["The cat sat on the mat.", "Dogs run fast and I like green apples!",
                 "Tom & Jerry eat \"cheese\" at the café."]
    with PrivateMariaDb() as db, tempfile.TemporaryDirectory() as workdir:
        db.seed(os.path.join(SOURCE, "data/service/orvanto.sql"))
        db.add_account("alice", "alice-key")
        db.add_account("twice", "same-key")
        db.add_account("twice", "same-key")
        db.add_account("bob", "bob-key")
        host, port = start_host(db)
        try:
            client = zeep.Client(os.path.join(BIN, "wsdl", "orvanto.wsdl"))
            binding = next(iter(client.wsdl.bindings))
            service = client.create_service(binding, "http://127.0.0.1:%d" % port)
            creds = {"account": "alice", "key": "alice-key"}
            parse = {"language": "English_UK"}
            render = {"symset": "Pelpavix", "coloredSymbols": True, "basesize": 50, "languageLevel": 0}

            # textToCML: the words and concepts of the direct call.
            expected = direct_cml(sentences, workdir)
            for sentence, direct in zip(sentences, expected):
                with client.settings(raw_response=True):
                    answer = service.textToCML(creds=creds, options=parse, text=sentence)
                check(answer.status_code == 200, "textToCML answers " + sentence)
                body = ET.fromstring(answer.content)
                got = words_and_concepts(body)
                want = words_and_concepts(direct)
                check(got == want and len(got) > 0, "textToCML gives the direct CML for " + sentence)
            # ... and zeep reads the answer into its own objects.
            cml = service.textToCML(creds=creds, options=parse, text="The dog runs.")
            check(cml is not None and cml["body"] is not None, "zeep reads the CML answer")

            html = "<p>" + sentences[0] + "</p>"
            with client.settings(raw_response=True):
                answer = service.htmlToCML(creds=creds, encodedHtml=html, options=parse)
            check(answer.status_code == 200, "htmlToCML answers")
            check(words_and_concepts(ET.fromstring(answer.content)) == words_and_concepts(expected[0]),
                  "htmlToCML gives the words and concepts of the same text")

            xhtml = service.htmlToSimpleXHTML(creds=creds, encodedHtml="<p>The <b>dog</b> runs.</p>")
            check(isinstance(xhtml, str) and "dog" in xhtml, "htmlToSimpleXHTML answers")

            concept = {"code": "10100000000000001", "pos": "", "base": "the", "language": "English_UK"}
            symbols = service.conceptToSymbol(creds=creds, options=render, pathFormat="LocalPath",
                                              concept=[concept, dict(concept, code="0")])
            check(symbols is not None, "conceptToSymbol answers")

            out = service.cmlToXHTML(creds=creds, options=render, cml=cml, outputformat="DocumentFragment")
            check(isinstance(out, str) and "dog" in out, "cmlToXHTML renders the CML zeep read")

            dump = service.testXelda(creds=creds, options=parse, text="The dogs ran.")
            check(isinstance(dump, str) and "dogs" in dump, "testXelda answers")

            # Accounts: unique is served, twice and unknown are refused.
            for account, key, served in [("alice", "alice-key", True), ("alice", "wrong", False),
                                         ("twice", "same-key", False), ("nobody", "x", False)]:
                try:
                    service.testXelda(creds={"account": account, "key": key}, options=parse, text="dog")
                    ok = served
                except Fault as fault:
                    ok = not served and fault.message == "Access Denied" and \
                        "not accepted" in ET.tostring(fault.detail, encoding="unicode")
                check(ok, "account %s with key %s is %s" % (account, key, "served" if served else "refused"))

            # A wordlist operation: a fault.
            try:
                service.enumerateWordlists(creds=creds)
                check(False, "enumerateWordlists answers with a fault")
            except Fault:
                check(True, "enumerateWordlists answers with a fault")

            # Statistics: one row per served request, within the interval.
            served = ["textToCML"] * (len(sentences) + 1) + ["htmlToCML", "htmlToSimpleXHTML", "conceptToSymbol",
                                                              "cmlToXHTML", "testXelda", "testXelda"]
            rows = wait_for_rows(db, len(served))
            check(sorted(r[1] for r in rows) == sorted(served),
                  "one statistics row per served request: %s" % sorted(r[1] for r in rows))
            check(all(r[0] == "alice" for r in rows), "no statistics row for a refused request")
            check(all(r[3] == "1" and r[4] == "" and r[7] == socket.gethostname() for r in rows),
                  "statistics rows hold success, no error and the host's name")
            check(all(re.fullmatch(r"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d", r[5]) for r in rows),
                  "statistics rows hold the time of the request")

            # The database stops: an account not yet checked gets a clear
            # fault, a recently checked one is still served; back, both are.
            db.stop()
            try:
                service.testXelda(creds={"account": "bob", "key": "bob-key"}, options=parse, text="dog")
                check(False, "with the database down, a new account gets a fault")
            except Fault as fault:
                check(fault.message == "Service unavailable",
                      "with the database down, a new account gets a clear fault: " + str(fault.message))
            service.testXelda(creds=creds, options=parse, text="dog")
            served.append("testXelda")
            # A flush or two fail while the database is away; the row waits.
            time.sleep(2.5)
            db.start()
            deadline = time.monotonic() + bound(60)
            back = False
            while not back and time.monotonic() < deadline:
                try:
                    service.testXelda(creds={"account": "bob", "key": "bob-key"}, options=parse, text="dog")
                    back = True
                except Fault:
                    time.sleep(0.5)
            check(back, "after the database is back, the new account is served")
            served.append("testXelda")
            rows = wait_for_rows(db, len(served))
            check(len(rows) == len(served), "no statistics row lost or written twice across the outage (%d of %d)"
                  % (len(rows), len(served)))
        finally:
            host.terminate()
            try:
                code = host.wait(bound(60))
            except subprocess.TimeoutExpired:
                host.kill()
                code = None
            check(code == 0, "orvantohost stops cleanly on SIGTERM")
    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
