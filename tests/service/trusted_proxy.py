#!/usr/bin/python3
"""orvantohost's --trusted-proxy, as a caller behind a proxy meets it: the
host trusts loopback and names 127.0.0.1 as its proxy, so the address a
request's X-Forwarded-For gives is the caller's. A forwarded local caller
is served without an account check; a forwarded remote caller is checked
(and, with no account database, refused), and the log names that caller,
never the key. The same requests to a host started without the option
show that the header counts only from a listed proxy: there it is never
believed, so neither caller is taken for a local one."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hostprocess import Host, exchange, http_post, xelda_request  # noqa: E402

failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)


KEY = "k3y-that-must-stay-secret"
CASES = [
    # (what, X-Forwarded-For lines, served behind a listed proxy, served without one)
    ("no forwarded address", [], True, True),
    ("a forwarded local caller", ["127.0.0.1"], True, False),
    ("a forwarded remote caller", ["203.0.113.7"], False, False),
    ("a remote caller behind the client's own claim", ["127.0.0.1", "203.0.113.9"], False, False),
    ("a forwarded address that is none", ["unknown"], False, False),
    # The serving threads and their contexts are used again: the address a
    # request forwarded is forgotten once it is answered.
    ("no forwarded address, after the others", [], True, True),
]


def ask(host, lines):
    extra = b"".join(b"X-Forwarded-For: %s\r\n" % line.encode() for line in lines)
    return exchange(host.port, http_post(xelda_request("proxied", KEY), extra))


def main():
    with Host("--threads", "2", "--trust-loopback", "--trusted-proxy", "127.0.0.1") as proxied, \
            Host("--threads", "2", "--trust-loopback") as plain:
        for what, lines, behind, without in CASES:
            for host, expected, where in ((proxied, behind, "behind a listed proxy"),
                                          (plain, without, "with no proxy listed")):
                answer = ask(host, lines)
                served = answer.status == 200 and b"testXeldaResponse" in answer.body
                refused = answer.status == 500 and answer.fault() == "Access Denied"
                check(served if expected else refused, "%s, %s: %s (%d %s)" % (
                    what, where, "served" if expected else "refused", answer.status, answer.fault()))
        log = proxied.log_text()
        check("from 203.0.113.7" in log, "the log names the forwarded remote caller")
        check("from 203.0.113.9" in log, "and the right-most address the proxy wrote, not the client's claim")
        check(KEY not in log and KEY not in plain.log_text(), "no key is written in a log")
        check(proxied.stop() == 0 and plain.stop() == 0, "both hosts stop cleanly")
    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
