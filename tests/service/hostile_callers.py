#!/usr/bin/python3
"""Hostile and careless callers against a real orvantohost with two
serving threads (callers on loopback trusted, so no account database):

- 100 connections that trickle a request's head a byte at a time: a normal
  caller is still served at its usual rate meanwhile (before, each slow
  connection held a serving thread and 8 stopped the host), and each slow
  one is told it was too slow and ended once its request's time is up;
- an element with tens of thousands of attributes is refused with a client
  fault at once (before, the parser's work grew with the square of their
  number: 40,000 took 4.6 s, 300,000 kept a core busy for minutes);
- an envelope cut short, a closing tag that does not match and a body that
  is no XML get the client fault at once (before: no answer, a 5 s stall
  and a close; the mismatched tag was even served);
- a request over the documented size gets "Request too large" at once,
  whether it says its length or comes in chunks, and the memory a large
  allowed request took goes back to the system after its answer (before, a
  10 MB text was served and the host kept 4.6 GB);
- every refusal leaves one line in the service's log, with the caller's
  address.
The figures are printed."""
import os
import socket
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hostprocess import Host, exchange, http_post, read_answer, text_request  # noqa: E402
from timescale import bound  # noqa: E402

failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)


SENTENCE = "The quick brown fox jumps over the lazy dog today."


class Caller:
    """A caller that sends request after request on one kept connection."""

    def __init__(self, port):
        self.port = port
        self.sock = None

    def one(self):
        if self.sock is None:
            self.sock = socket.create_connection(("127.0.0.1", self.port), timeout=10)
        start = time.monotonic()
        self.sock.sendall(http_post(text_request(SENTENCE)))
        answer = read_answer(self.sock, bound(30))
        if answer.closed or answer.headers.get("connection", "").lower() == "close":
            self.sock.close()
            self.sock = None
        return answer.status == 200 and b"textToCMLResponse" in answer.body, time.monotonic() - start

    def rate(self, seconds):
        served, slowest, start = 0, 0.0, time.monotonic()
        while time.monotonic() - start < seconds:
            ok, took = self.one()
            served += 1 if ok else 0
            slowest = max(slowest, took)
        return served / (time.monotonic() - start), slowest


def slow_connections(host):
    caller = Caller(host.port)
    caller.rate(1)  # warm: the symbol database is read at the first request
    alone, alone_slowest = caller.rate(2)
    head = b"POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\nX-Slow: "
    trickling = [socket.create_connection(("127.0.0.1", host.port), timeout=10) for _ in range(100)]
    stop = threading.Event()

    def trickle():
        sent = 0
        while not stop.is_set():
            byte = head[sent:sent + 1] or b"a"
            for sock in trickling:
                try:
                    sock.send(byte)
                except OSError:
                    pass
            sent += 1
            stop.wait(0.5)
    sender = threading.Thread(target=trickle)
    sender.start()
    try:
        time.sleep(1.0)
        beside, beside_slowest = caller.rate(3)
    finally:
        pass
    print("figures: a caller alone %.0f requests/s (slowest %.0f ms); beside 100 trickling connections %.0f "
          "requests/s (slowest %.0f ms)" % (alone, alone_slowest * 1000, beside, beside_slowest * 1000), flush=True)
    check(beside >= 0.5 * alone, "100 slow connections leave a normal caller its rate (%.0f of %.0f requests/s)"
          % (beside, alone))
    check(beside_slowest < bound(1.0), "and no request of it waits a second (slowest %.0f ms)" % (beside_slowest * 1000))
    # The host's limit on a request's time ends them, each with a word.
    answer = read_answer(trickling[0], bound(20))
    stop.set()
    sender.join()
    check(answer.status == 408 and answer.fault() == "Request timed out",
          "a slow connection is told its request took too long (%d %s)" % (answer.status, answer.fault()))
    ended = 0
    for sock in trickling:
        rest = read_answer(sock, bound(5))
        if rest.closed or rest.status == 408:
            ended += 1
        sock.close()
    check(ended == len(trickling), "and every slow connection is ended (%d of %d)" % (ended, len(trickling)))


def attributes(host):
    times = []
    for count in (10000, 20000, 40000):
        attributes = " ".join('a%d="x"' % i for i in range(count))
        body = text_request(SENTENCE).replace(b"<o:textToCMLRequest>",
                                              b"<o:textToCMLRequest %s>" % attributes.encode())
        answer = exchange(host.port, http_post(body))
        times.append(answer.seconds)
        check(answer.status == 500 and answer.fault() == "Malformed request" and "attributes" in (answer.detail() or ""),
              "an element with %d attributes is refused with a client fault (%d %s: %s)"
              % (count, answer.status, answer.fault(), answer.detail()))
    print("figures: 10,000 / 20,000 / 40,000 attributes answered in %.3f / %.3f / %.3f s" % tuple(times), flush=True)
    check(max(times) < bound(1.0), "each at once (slowest %.3f s)" % max(times))
    few = " ".join('a%d="x"' % i for i in range(40))
    answer = exchange(host.port, http_post(text_request(SENTENCE).replace(
        b"<text>", b"<text %s>" % few.encode())))
    check(answer.status == 200, "an element with 40 attributes is served (%d)" % answer.status)


def malformed(host):
    whole = text_request(SENTENCE)
    cases = [
        ("an envelope cut short", whole[:len(whole) - 60]),
        ("a closing tag that does not match", whole.replace(b"</o:textToCMLRequest>", b"</o:textToCMLReqest>")),
        ("a body that is no XML", b"hello, service"),
        ("text after the envelope", whole + b"<more/>"),
        ("a document type declaration", b'<?xml version="1.0"?><!DOCTYPE x [<!ENTITY a "aaaa">]>' + whole[38:]),
    ]
    for name, body in cases:
        answer = exchange(host.port, http_post(body))
        check(answer.status == 500 and answer.fault() == "Malformed request" and answer.seconds < bound(1.0),
              "%s gets the client fault at once (%d %s in %.2f s: %s)"
              % (name, answer.status, answer.fault(), answer.seconds, answer.detail()))


def request_size(host):
    big = text_request("The dog runs. " * 200000)  # about 2.8 MB
    answer = exchange(host.port, http_post(big))
    check(answer.status == 413 and answer.fault() == "Request too large" and answer.seconds < bound(2.0),
          "a 2.8 MB request gets \"Request too large\" at once (%d %s in %.2f s: %s)"
          % (answer.status, answer.fault(), answer.seconds, answer.detail()))
    chunked = (b"POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\n\r\n"
               + b"".join(b"%x\r\n%s\r\n" % (len(big[i:i + 65536]), big[i:i + 65536])
                          for i in range(0, len(big), 65536)) + b"0\r\n\r\n")
    answer = exchange(host.port, chunked)
    check(answer.status == 413 and answer.fault() == "Request too large",
          "and in chunks (%d %s)" % (answer.status, answer.fault()))
    lie = b"POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\nContent-Length: 1000000000000\r\n\r\n<"
    answer = exchange(host.port, lie)
    check(answer.status == 413 and answer.seconds < bound(1.0),
          "a request that says it is a terabyte is refused before it is sent (%d)" % answer.status)
    small = text_request(SENTENCE)
    answer = exchange(host.port, chunked.split(b"\r\n\r\n")[0] + b"\r\n\r\n"
                      + b"%x\r\n%s\r\n0\r\n\r\n" % (len(small), small))
    check(answer.status == 200 and b"textToCMLResponse" in answer.body,
          "a request that fits, in one chunk, is served (%d)" % answer.status)

    # One sentence of thousands of nouns: the noun phrases of a run are
    # looked up over as many words as a phrase can have, not every length
    # of the run (before, 1,000 such words took 27 s and 4,000 minutes).
    answer = exchange(host.port, http_post(text_request(" ".join(["dog"] * 3000))), timeout=120)
    check(answer.status == 200 and answer.seconds < bound(10),
          "a sentence of 3,000 nouns is served in seconds (%d in %.1f s)" % (answer.status, answer.seconds))

    # A text near the largest taken: served, and the memory it took goes
    # back once it is answered, however often it comes.
    before = host.resident_kb()
    largest = text_request("The dog runs in the park. " * 13000)
    settled = []
    for _ in range(2):
        answer = exchange(host.port, http_post(largest), timeout=120)
        check(answer.status == 200 and b"textToCMLResponse" in answer.body,
              "a %d kB request is served (%d, %d kB answer)" % (len(largest) // 1024, answer.status,
                                                                  len(answer.body) // 1024))
        time.sleep(bound(2.5))
        settled.append(host.resident_kb())
    print("figures: resident %d MB before a %d kB request, %d MB and %d MB after each of two (a %d MB answer)" % (
        before // 1024, len(largest) // 1024, settled[0] // 1024, settled[1] // 1024,
        len(answer.body) // (1024 * 1024)), flush=True)
    check(settled[0] - before <= 96 * 1024 and settled[1] - settled[0] <= 16 * 1024,
          "the host gives the memory back (%d MB before, %d MB and %d MB after)"
          % (before // 1024, settled[0] // 1024, settled[1] // 1024))


def main():
    with Host("--threads", "2", "--trust-loopback") as host:
        slow_connections(host)
        attributes(host)
        malformed(host)
        request_size(host)
        check(host.running(), "the host still runs")
        log = host.log_text()
        lines = log.splitlines()
        for what, pattern, least in (("slow request", "did not arrive whole", 100),
                                     ("attributes", "has more than", 3),
                                     ("not well-formed", "Malformed request", 8),
                                     ("too large", "Request too large", 3)):
            found = [line for line in lines if pattern in line]
            check(len(found) >= least and all("127.0.0.1" in line for line in found),
                  "the log has a line with the caller's address for each refusal: %s (%d lines)"
                  % (what, len(found)))
        code = host.stop()
        check(code == 0, "orvantohost stops cleanly on SIGTERM (%s)" % code)
        if failures:
            print("--- the host's log ---\n" + log[-3000:])
    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
