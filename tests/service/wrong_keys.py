#!/usr/bin/python3
"""A flood of wrong keys for a known account against a real orvantohost
with a private MariaDB (keys stored as the service stores them, each check
a full slow hash). While one source sends wrong key after wrong key for
the account, its rightful caller (from another address) keeps its rate,
and a caller of another account who was never checked before is served at
once; every flooded request gets "Access Denied" and the log says so, never
with the key. Before, each wrong key cost a full hash on a serving thread,
and a flood of 70 a second cut the rightful caller from 1,837 to 31
requests a second. The figures are printed."""
import os
import socket
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hostprocess import Host, http_post, read_answer, text_request  # noqa: E402
from privatedb import PrivateMariaDb  # noqa: E402
from timescale import bound  # noqa: E402

SOURCE = os.environ["PARLANCE_SOURCE_DIR"]
failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)


class Caller:
    """Requests one after another from one local address, on a kept
    connection while the host keeps it."""

    def __init__(self, port, address, account, key):
        self.port, self.address, self.account, self.key = port, address, account, key
        self.sock = None

    def one(self):
        if self.sock is None:
            self.sock = socket.create_connection(("127.0.0.1", self.port), timeout=10,
                                                 source_address=(self.address, 0))
        self.sock.sendall(http_post(text_request("The dog runs.", self.account, self.key)))
        answer = read_answer(self.sock, bound(30))
        if answer.closed or answer.headers.get("connection", "").lower() == "close":
            self.sock.close()
            self.sock = None
        return answer

    def rate(self, seconds):
        served, start = 0, time.monotonic()
        while time.monotonic() - start < seconds:
            answer = self.one()
            served += 1 if answer.status == 200 else 0
        return served / (time.monotonic() - start)


def main():
    with PrivateMariaDb() as db:
        db.seed(os.path.join(SOURCE, "data/service/orvanto.sql"))
        db.add_account("known", "the-right-key")
        db.add_account("other", "another-right-key")
        host = Host("--threads", "4", "--no-stats", "--db-host", db.socket,
                    "--db-password-file", db.password_file("symread.password", db.symread_password))
        with host:
            rightful = Caller(host.port, "127.0.0.2", "known", "the-right-key")
            first = rightful.one()
            check(first.status == 200, "the rightful caller is served (%d %s)" % (first.status, first.fault()))
            alone = rightful.rate(2)

            stop = threading.Event()
            outcomes = []
            lock = threading.Lock()

            def flood(index):
                attacker = Caller(host.port, "127.0.0.1", "known", "")
                n = 0
                # Each flooding thread 15 keys a second, 120 in all: more than
                # the 70 a second that cut the rightful caller to 31.
                next_at = time.monotonic()
                while not stop.is_set():
                    n += 1
                    attacker.key = "wrong-key-%d-%d" % (index, n)
                    answer = attacker.one()
                    with lock:
                        outcomes.append(answer.fault() or str(answer.status))
                    next_at += 1 / 15
                    stop.wait(max(0.0, next_at - time.monotonic()))
            flooders = [threading.Thread(target=flood, args=(i,)) for i in range(8)]
            started = time.monotonic()
            for t in flooders:
                t.start()
            time.sleep(1.0)
            during = rightful.rate(3)
            newcomer = Caller(host.port, "127.0.0.3", "other", "another-right-key").one()
            stop.set()
            for t in flooders:
                t.join(bound(60))
            flood_rate = len(outcomes) / (time.monotonic() - started)
            print("figures: the rightful caller alone %.0f requests/s, beside the flood %.0f requests/s; the flood "
                  "sent %.0f wrong keys a second" % (alone, during, flood_rate), flush=True)
            check(flood_rate >= 70, "the flood sends at least 70 wrong keys a second (%.0f)" % flood_rate)
            check(during >= 0.5 * alone, "the rightful caller keeps its rate beside the flood (%.0f of %.0f)"
                  % (during, alone))
            check(newcomer.status == 200, "a caller of another account, never checked before, is served at once "
                  "(%d %s in %.2f s)" % (newcomer.status, newcomer.fault(), newcomer.seconds))
            odd = sorted(set(o for o in outcomes if o != "Access Denied"))
            check(outcomes and not odd, "every wrong key is refused with \"Access Denied\" (%s)" % odd[:3])
            log = host.log_text()
            refusals = [line for line in log.splitlines() if '"known" from 127.0.0.1' in line]
            check(len(refusals) >= 10, "the log has the refusals, with the source (%d lines)" % len(refusals))
            check("wrong-key-" not in log and "the-right-key" not in log, "and no key")
            check(host.stop() == 0, "orvantohost stops cleanly")
    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
