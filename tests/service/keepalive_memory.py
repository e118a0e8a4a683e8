#!/usr/bin/python3
"""Requests on kept-alive connections: a real orvantohost answers textToCML
from 4 callers, each sending its next request on the same connection as
soon as an answer comes, 22,000 times. Every request is answered (before,
a kept connection given up for a new caller right after its answer lost the
request its caller had just sent: 72 and 61 of 22,000 in two runs), and
the host's memory after 20,000 requests is what it was after the first
2,000 (nothing a request or a connection allocated stays behind).

No account database: the callers come from loopback, which the host is told
to trust, so only the serving and the symbolising run."""
import http.client
import os
import re
import select
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from timescale import bound  # noqa: E402

BIN = os.environ["PARLANCE_BIN"]
CALLERS = 4
failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)


BODY = ('<?xml version="1.0" encoding="UTF-8"?><SOAP-ENV:Envelope '
        'xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" '
        'xmlns:o="http://schemas.parlance.invalid/orvanto"><SOAP-ENV:Body><o:textToCMLRequest>'
        '<creds><account>local</account><key>local</key></creds>'
        '<options><language>English_UK</language></options>'
        '<text>The quick brown fox jumps over the lazy dog today.</text>'
        '</o:textToCMLRequest></SOAP-ENV:Body></SOAP-ENV:Envelope>').encode()


def start_host():
    env = dict(os.environ)
    if "ASAN_OPTIONS" in env:
        # The address checker holds freed memory back (256 MB by default) to
        # catch a late use of it; the host's size would measure that hold,
        # not what the requests leave behind. Leaks are still reported at
        # the host's exit.
        env["ASAN_OPTIONS"] += ":quarantine_size_mb=0:thread_local_quarantine_size_kb=0"
    host = subprocess.Popen([os.path.join(BIN, "orvantohost"), "--port", "0", "--threads", "4", "--trust-loopback"],
                            stdout=subprocess.PIPE, text=True, env=env)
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


def resident_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        return int(re.search(r"VmRSS:\s+(\d+) kB", f.read()).group(1))


def send(port, count, results):
    """count requests, each on the connection the last one used while the
    host keeps it; notes how many were answered and how many rode on a
    connection already used."""
    connection = None
    answered = reused = 0
    for _ in range(count):
        fresh = connection is None
        if fresh:
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=bound(60))
        try:
            connection.request("POST", "/", BODY, {"Content-Type": "text/xml; charset=utf-8", "SOAPAction": '""'})
            answer = connection.getresponse()
            body = answer.read()
        except (OSError, http.client.HTTPException):
            connection.close()
            connection = None
            continue
        if answer.status == 200 and b"textToCMLResponse" in body:
            answered += 1
            reused += 0 if fresh else 1
        if answer.getheader("Connection", "").lower() == "close" or answer.will_close:
            connection.close()
            connection = None
    if connection:
        connection.close()
    results.append((answered, reused))


def load(port, total):
    results = []
    threads = [threading.Thread(target=send, args=(port, total // CALLERS, results)) for _ in range(CALLERS)]
    for t in threads:
        t.start()
    for t in threads:
        t.join(bound(600))
    return sum(a for a, _ in results), sum(r for _, r in results)


def main():
    host, port = start_host()
    try:
        # The first requests load the symbol databases and fill the caches.
        answered, _ = load(port, 2000)
        check(answered == 2000, "the warm-up requests are answered (%d of 2000)" % answered)
        before = resident_kb(host.pid)
        answered, reused = load(port, 20000)
        after = resident_kb(host.pid)
        check(answered == 20000, "every request is answered (%d of 20000)" % answered)
        check(reused > 15000, "most requests ride on a kept connection (%d of %d)" % (reused, answered))
        # A request's answer is several kilobytes: had any of them stayed,
        # 20,000 would add far more than this.
        check(after - before < 16 * 1024, "the host's memory stays put: %d kB after 2,000 requests, %d kB after "
              "20,000 more" % (before, after))
        check(host.poll() is None, "the host still runs")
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
