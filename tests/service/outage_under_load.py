#!/usr/bin/python3
"""The account database stops while the service is under load, then starts
again: a real orvantohost, 16 callers sending textToCML without pause.

Shows: every answer, before, during and after the outage, is either the
CML or the clear fault "Service unavailable" (no dropped connection, no
other fault, no hang); while the database is down, accounts checked a
moment ago are still served and accounts not yet checked get that fault;
once it is back every caller is served again; every served request leaves
exactly one statistics row (none lost across the outage, none written
twice) and a refused one none; the host ends cleanly afterwards."""
import http.client
import os
import re
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from privatedb import PrivateMariaDb, hash_key  # noqa: E402
from timescale import bound  # noqa: E402
from zeep_client import start_host, wait_for_rows  # noqa: E402

SOURCE = os.environ["PARLANCE_SOURCE_DIR"]
CALLERS = 16
ACCOUNTS = 3000
failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)


def envelope(account, key):
    return ('<?xml version="1.0" encoding="UTF-8"?><SOAP-ENV:Envelope '
            'xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" '
            'xmlns:o="http://schemas.parlance.invalid/orvanto"><SOAP-ENV:Body><o:textToCMLRequest>'
            '<creds><account>%s</account><key>%s</key></creds>'
            '<options><language>English_UK</language></options><text>The dog runs.</text>'
            '</o:textToCMLRequest></SOAP-ENV:Body></SOAP-ENV:Envelope>' % (account, key)).encode()


class Load:
    """Callers that send requests one after another until stopped; each
    answer is noted with the phase it was sent in and the account's kind."""

    def __init__(self, port):
        self.port = port
        self.phase = "before"
        self.stopping = False
        self.lock = threading.Lock()
        self.answers = []   # (phase, kind, outcome)
        self.fresh = iter(range(10, ACCOUNTS))
        self.threads = [threading.Thread(target=self.run, args=(i,)) for i in range(CALLERS)]

    def fresh_account(self):
        with self.lock:
            n = next(self.fresh, None)
        return None if n is None else "user%d" % n

    def run(self, index):
        count = 0
        while not self.stopping:
            count += 1
            # Most requests come from the ten accounts checked at the start;
            # every fourth from an account never used before.
            account = self.fresh_account() if count % 4 == 0 else None
            kind = "fresh" if account else "known"
            account = account or "user%d" % (index % 10)
            phase = self.phase
            outcome = self.call(account)
            # A request under way while the database stopped or started
            # belongs to neither side.
            if self.phase != phase:
                phase = "between"
            with self.lock:
                self.answers.append((phase, kind, outcome))

    def call(self, account):
        try:
            connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=bound(60))
            connection.request("POST", "/", envelope(account, account + "-key"),
                               {"Content-Type": "text/xml; charset=utf-8", "SOAPAction": '""'})
            answer = connection.getresponse()
            body = answer.read().decode("utf-8", "replace")
            connection.close()
        except (OSError, http.client.HTTPException) as error:
            return "connection: %s" % error
        if answer.status == 200 and "textToCMLResponse" in body:
            return "served"
        fault = re.search(r"<faultstring>(.*?)</faultstring>", body, re.S)
        return "fault: %s" % (fault.group(1) if fault else "HTTP %d %s" % (answer.status, body[:200]))

    def start(self):
        for t in self.threads:
            t.start()

    def stop(self):
        self.stopping = True
        for t in self.threads:
            t.join(bound(120))
        return not any(t.is_alive() for t in self.threads)

    def outcomes(self, phase, kind=None):
        with self.lock:
            return [o for p, k, o in self.answers if p == phase and (kind is None or k == kind)]

    def count(self):
        with self.lock:
            return len(self.answers)


def wait_for_answers(load, more, seconds=120):
    target = load.count() + more
    deadline = time.monotonic() + bound(seconds)
    while load.count() < target and time.monotonic() < deadline:
        time.sleep(0.1)
    return load.count() >= target


def main():
    with PrivateMariaDb() as db:
        db.seed(os.path.join(SOURCE, "data/service/orvanto.sql"))
        # Keys hashed with fewer rounds than the service's own: only making
        # them here is quicker, checking them is the same.
        for first in range(0, ACCOUNTS, 200):
            db.sql("INSERT INTO orbwick_symbols.ws_users(account, account_key) VALUES " + ", ".join(
                "('user%d', '%s')" % (i, hash_key("user%d-key" % i, 1000)) for i in range(first, first + 200)))
        host, port = start_host(db)
        load = Load(port)
        try:
            load.start()
            check(wait_for_answers(load, 200), "the callers are served before the outage")

            load.phase = "stopping"
            db.stop()
            load.phase = "down"
            check(wait_for_answers(load, 200), "every caller gets an answer while the database is down")
            time.sleep(1.0)  # a statistics flush fails meanwhile

            load.phase = "starting"
            db.start()
            load.phase = "back"
            # Once an account never checked before is served, the service is back.
            deadline = time.monotonic() + bound(60)
            while time.monotonic() < deadline and "served" not in load.outcomes("back", "fresh"):
                time.sleep(0.2)
            load.phase = "after"
            check(wait_for_answers(load, 200), "the callers are served after the outage")
            check(load.stop(), "every caller's last request ends")
            check(host.poll() is None, "the host still runs")

            allowed = {"served", "fault: Service unavailable"}
            odd = sorted({o for _, _, o in load.answers if o not in allowed})
            check(not odd, "every answer is the CML or \"Service unavailable\": %s" % odd[:5])
            check(set(load.outcomes("before")) == {"served"}, "before the outage every request is served")
            down_known = load.outcomes("down", "known")
            down_fresh = load.outcomes("down", "fresh")
            check(down_known.count("served") > 0, "while down, accounts checked a moment ago are served (%d of %d)"
                  % (down_known.count("served"), len(down_known)))
            check(down_fresh.count("fault: Service unavailable") > 0,
                  "while down, an account not yet checked gets \"Service unavailable\" (%d of %d)"
                  % (down_fresh.count("fault: Service unavailable"), len(down_fresh)))
            check("served" in load.outcomes("back", "fresh") + load.outcomes("after", "fresh"),
                  "after the outage an account not checked before is served")
            check(set(load.outcomes("after")) == {"served"}, "after the outage every request is served")

            served = sum(1 for _, _, o in load.answers if o == "served")
            rows = wait_for_rows(db, served, seconds=120)
            check(len(rows) == served, "one statistics row per served request across the outage (%d rows, %d served)"
                  % (len(rows), served))
        finally:
            load.stopping = True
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
