#!/usr/bin/python3
"""Three orvantohost processes behind HAProxy with the shipped configuration
(data/service/haproxy.cfg), under load from 12 callers on kept connections;
one host is killed (SIGKILL) halfway. At most the requests that host had in
hand fail (one per caller at most), the callers go on at their rate on the
two left, and from a second after the kill on every request is served.
Before, the configuration checked no host and sent no request elsewhere:
one dead host cut the throughput by 98% until it was started again. The
figures are printed."""
import http.client
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from haproxyconf import config_for  # noqa: E402
from hostprocess import Host, text_request  # noqa: E402
from timescale import bound  # noqa: E402

SOURCE = os.environ["PARLANCE_SOURCE_DIR"]
CALLERS = 12
failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for_port(port, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=1):
                return True
        except OSError:
            time.sleep(0.1)
    return False


class Load:
    def __init__(self, port):
        self.port = port
        self.stopping = False
        self.lock = threading.Lock()
        self.answers = []  # (time sent, time answered, ok)
        self.threads = [threading.Thread(target=self.run) for _ in range(CALLERS)]

    def run(self):
        body = text_request("The dog runs in the park.")
        connection = None
        while not self.stopping:
            if connection is None:
                connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=bound(30))
            sent = time.monotonic()
            try:
                connection.request("POST", "/", body, {"Content-Type": "text/xml; charset=utf-8",
                                                       "SOAPAction": '""'})
                answer = connection.getresponse()
                data = answer.read()
                ok = answer.status == 200 and b"textToCMLResponse" in data
                if answer.will_close:
                    connection.close()
                    connection = None
            except (OSError, http.client.HTTPException):
                ok = False
                connection.close()
                connection = None
            with self.lock:
                self.answers.append((sent, time.monotonic(), ok))

    def served_between(self, start, end):
        with self.lock:
            return sum(1 for s, a, ok in self.answers if ok and start <= a < end)

    def failed(self, start=0.0):
        with self.lock:
            return [(s, a) for s, a, ok in self.answers if not ok and a >= start]


def main():
    if not shutil.which("haproxy") and not os.path.exists("/usr/sbin/haproxy"):
        print("haproxy is not installed (scripts/bootstrap installs it)")
        return 1
    hosts = [Host("--threads", "2", "--trust-loopback", "--trusted-proxy", "127.0.0.1") for _ in range(3)]
    workdir = tempfile.mkdtemp(prefix="failover-")
    proxy = None
    try:
        for host in hosts:
            host.start()
        front = free_port()
        config = os.path.join(workdir, "haproxy.cfg")
        with open(config, "w") as f:
            f.write(config_for(SOURCE, front, [h.port for h in hosts]))
        proxy = subprocess.Popen([shutil.which("haproxy") or "/usr/sbin/haproxy", "-db", "-f", config],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        check(wait_for_port(front, bound(30)), "HAProxy takes the shipped configuration and listens")
        load = Load(front)
        for t in load.threads:
            t.start()
        time.sleep(bound(3))
        killed_at = time.monotonic()
        hosts[1].process.send_signal(signal.SIGKILL)
        hosts[1].process.wait()
        time.sleep(bound(4))
        load.stopping = True
        for t in load.threads:
            t.join(bound(60))
        before = load.served_between(killed_at - 2, killed_at) / 2
        after = load.served_between(killed_at + 1, killed_at + 3) / 2
        lost = load.failed()
        late = load.failed(killed_at + 1)
        print("figures: %.0f requests/s before the kill, %.0f requests/s a second after it; %d requests failed, "
              "%d of them later than a second after it" % (before, after, len(lost), len(late)), flush=True)
        check(before > 0 and all(a >= killed_at for _, a in lost), "no request fails before the kill")
        check(len(lost) <= CALLERS, "at most the requests the killed host had in hand fail (%d, %d callers)"
              % (len(lost), CALLERS))
        check(not late, "from a second after the kill every request is served (%d failed)" % len(late))
        check(after >= 0.6 * before, "the callers go on at their rate on the hosts left (%.0f of %.0f requests/s)"
              % (after, before))
    finally:
        if proxy and proxy.poll() is None:
            proxy.terminate()
            try:
                proxy.wait(30)
            except subprocess.TimeoutExpired:
                proxy.kill()
                proxy.wait()
        for host in hosts:
            host.stop()
        shutil.rmtree(workdir, ignore_errors=True)
    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
