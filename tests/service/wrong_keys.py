#!/usr/bin/python3
"""A flood of wrong keys for a known account against a real orvantohost
with a private MariaDB (keys stored as the service stores them, each check
a full slow hash). While one source sends wrong key after wrong key for
the account, the keys beyond the limits are refused without being checked
(the log says so), its rightful caller (from another address) is served
every time, and a caller of another account who was never checked before
is served at once; every flooded request gets "Access Denied" and the log
says so, never with the key. Before, each wrong key cost a full hash on a
serving thread, and a flood of 70 a second cut the rightful caller from
1,837 to 31 requests a second. The rates are printed, not judged: how a
caller's rate stands beside the flood is measured by
devtools/servicescale (--bench), on cores of its own, not by a test on a
shared machine.

Then keys slow to check (an account whose stored hash takes a second or
more): while wrong keys for it are being checked, a known caller is still
served at once, whichever way the wrong keys' requests are read (the
host's own reader or the runtime's). Before, each of those checks held a
serving thread, and with two threads two wrong keys kept every known
caller waiting for as long as a check takes."""
import os
import socket
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hostprocess import Host, http_post, read_answer, text_request  # noqa: E402
from privatedb import PrivateMariaDb, hash_key, sql_text  # noqa: E402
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
        """Requests a second; those not served, and the slowest's seconds."""
        served, refused, slowest, start = 0, 0, 0.0, time.monotonic()
        while time.monotonic() - start < seconds:
            asked = time.monotonic()
            answer = self.one()
            slowest = max(slowest, time.monotonic() - asked)
            if answer.status == 200:
                served += 1
            else:
                refused += 1
        return served / (time.monotonic() - start), refused, slowest


def flood_from_one_source(db):
    host = Host("--threads", "4", "--no-stats", "--db-host", db.socket,
                "--db-password-file", db.password_file("symread.password", db.symread_password))
    with host:
        rightful = Caller(host.port, "127.0.0.2", "known", "the-right-key")
        first = rightful.one()
        check(first.status == 200, "the rightful caller is served (%d %s)" % (first.status, first.fault()))
        alone, _, _ = rightful.rate(2)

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
        during, refused, slowest = rightful.rate(3)
        newcomer = Caller(host.port, "127.0.0.3", "other", "another-right-key").one()
        stop.set()
        for t in flooders:
            t.join(bound(60))
        flood_rate = len(outcomes) / (time.monotonic() - started)
        print("figures: the rightful caller alone %.0f requests/s, beside the flood %.0f requests/s; the flood "
              "sent %.0f wrong keys a second" % (alone, during, flood_rate), flush=True)
        check(len(outcomes) >= 100, "the flood sends its wrong keys (%d)" % len(outcomes))
        check(during > 0 and refused == 0 and slowest < bound(2.0),
              "the rightful caller is served every time beside the flood (%d not served; the slowest in "
              "%.0f ms)" % (refused, slowest * 1000))
        check(newcomer.status == 200, "a caller of another account, never checked before, is served at once "
              "(%d %s in %.2f s)" % (newcomer.status, newcomer.fault(), newcomer.seconds))
        odd = sorted(set(o for o in outcomes if o != "Access Denied"))
        check(outcomes and not odd, "every wrong key is refused with \"Access Denied\" (%s)" % odd[:3])
        log = host.log_text()
        refusals = [line for line in log.splitlines() if '"known" from 127.0.0.1' in line]
        check(len(refusals) >= 10, "the log has the refusals, with the source (%d lines)" % len(refusals))
        # Past the first few, the wrong keys cost no hash: a flood keeps
        # no serving thread hashing, however fast the machine.
        unchecked = [line for line in refusals if "refused without a check" in line]
        check(len(unchecked) >= 0.8 * len(outcomes),
              "the keys beyond the limits are refused without a check (%d of %d)" % (len(unchecked), len(outcomes)))
        check("wrong-key-" not in log and "the-right-key" not in log, "and no key")
        check(host.stop() == 0, "orvantohost stops cleanly")


# Rounds of the slow account's stored hash: each check of a key for it
# takes a second or more, long beside a known caller's request.
SLOW_ROUNDS = 2000000
# The ways a wrong key's request may come: read by the host itself, or
# (a comment in the text) left to the runtime.
SLOW_KINDS = [("the host's own reading", "127.0.0.4", "The dog runs."),
              ("the runtime's reading", "127.0.0.5", "The dog<!-- a note --> runs.")]


def keys_slow_to_check(db):
    db.sql("INSERT INTO orbwick_symbols.ws_users(account, account_key) VALUES ('slow', %s)"
           % sql_text(hash_key("the-slow-key", SLOW_ROUNDS)))
    host = Host("--threads", "2", "--no-stats", "--db-host", db.socket,
                "--db-password-file", db.password_file("symread.password", db.symread_password))
    with host:
        rightful = Caller(host.port, "127.0.0.2", "known", "the-right-key")
        check(rightful.one().status == 200, "the known caller is served before the slow checks")
        for kind, source, text in SLOW_KINDS:
            answers = []
            lock = threading.Lock()

            def wrong_key(n):
                with socket.create_connection(("127.0.0.1", host.port), timeout=10,
                                              source_address=(source, 0)) as sock:
                    asked = time.monotonic()
                    sock.sendall(http_post(text_request(text, "slow", "not-the-slow-key-%d" % n)))
                    answer = read_answer(sock, bound(120))
                    with lock:
                        answers.append((answer.fault() or str(answer.status), time.monotonic() - asked))
            # As many at once as there are serving threads, and more.
            wrongs = [threading.Thread(target=wrong_key, args=(n,)) for n in range(4)]
            for t in wrongs:
                t.start()
            time.sleep(0.1)
            slowest, refused, served = 0.0, 0, 0
            while any(t.is_alive() for t in wrongs):
                asked = time.monotonic()
                answer = rightful.one()
                slowest = max(slowest, time.monotonic() - asked)
                served += 1 if answer.status == 200 else 0
                refused += 0 if answer.status == 200 else 1
            for t in wrongs:
                t.join()
            first = min(seconds for _, seconds in answers) if answers else 0.0
            print("figures (%s): the first wrong key answered in %.2f s; the known caller served %d times, the "
                  "slowest in %.0f ms" % (kind, first, served, slowest * 1000), flush=True)
            odd = sorted(set(fault for fault, _ in answers if fault != "Access Denied"))
            check(len(answers) == 4 and not odd, "%s: every slow wrong key is refused with \"Access Denied\" (%s)"
                  % (kind, odd[:3]))
            # Judged against the check's own time in this run, so that a
            # slow machine slows both sides.
            check(served > 0 and refused == 0 and slowest < first / 4,
                  "%s: the known caller waits for no slow check (the slowest in %.0f ms, a check %.0f ms)"
                  % (kind, slowest * 1000, first * 1000))
        check(host.stop() == 0, "orvantohost stops cleanly after the slow checks")


def main():
    with PrivateMariaDb() as db:
        db.seed(os.path.join(SOURCE, "data/service/orvanto.sql"))
        db.add_account("known", "the-right-key")
        db.add_account("other", "another-right-key")
        flood_from_one_source(db)
        keys_slow_to_check(db)
    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
