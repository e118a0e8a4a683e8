"""A real orvantohost for the service's tests: started on a free loopback
port with its log in a file of the test's own, stopped at the end; and the
raw HTTP a caller (a well-behaved one or not) sends it."""
import os
import re
import select
import socket
import subprocess
import tempfile
import time

from timescale import bound

BIN = os.environ.get("PARLANCE_BIN", "")

ORVANTO = "http://schemas.parlance.invalid/orvanto"


class Host:
    """orvantohost with the given options (no account database unless they
    name one); its standard error, the service's log, goes to self.log."""

    def __init__(self, *options, env=None):
        self.folder = tempfile.mkdtemp(prefix="orvantohost-")
        self.log = os.path.join(self.folder, "host.log")
        self.options = list(options)
        self.env = env
        self.process = None
        self.port = None

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def start(self):
        with open(self.log, "ab") as log:
            self.process = subprocess.Popen([os.path.join(BIN, "orvantohost"), "--port", "0"] + self.options,
                                            stdout=subprocess.PIPE, stderr=log, text=True, env=self.env)
        deadline = time.monotonic() + bound(120)
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.process.stdout], [], [], 1)
            if ready:
                line = self.process.stdout.readline()
                match = re.search(r"listening on [^:]+:(\d+)", line)
                if match:
                    self.port = int(match.group(1))
                    return
                if not line:
                    break
        self.process.kill()
        raise RuntimeError("orvantohost did not start: " + self.log_text())

    def stop(self):
        """Stops the host with SIGTERM; its exit code, None if it had to be
        killed."""
        if not self.process or self.process.poll() is not None:
            return self.process.returncode if self.process else None
        self.process.terminate()
        try:
            return self.process.wait(bound(60))
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return None

    def running(self):
        return self.process.poll() is None

    def log_text(self):
        with open(self.log, encoding="utf-8", errors="replace") as f:
            return f.read()

    def resident_kb(self):
        with open("/proc/%d/status" % self.process.pid) as f:
            return int(re.search(r"VmRSS:\s+(\d+) kB", f.read()).group(1))


def envelope(body):
    return ('<?xml version="1.0" encoding="UTF-8"?><SOAP-ENV:Envelope '
            'xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" xmlns:o="%s"><SOAP-ENV:Body>%s'
            '</SOAP-ENV:Body></SOAP-ENV:Envelope>' % (ORVANTO, body)).encode()


def text_request(text, account="local", key="local"):
    return envelope('<o:textToCMLRequest><creds><account>%s</account><key>%s</key></creds>'
                    '<options><language>English_UK</language></options><text>%s</text></o:textToCMLRequest>'
                    % (account, key, text))


def xelda_request(account="local", key="local"):
    return envelope('<o:testXeldaRequest><creds><account>%s</account><key>%s</key></creds>'
                    '<options><language>English_UK</language></options><text>dog</text></o:testXeldaRequest>'
                    % (account, key))


def http_post(body, extra=b""):
    return (b"POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml; charset=utf-8\r\n"
            b"SOAPAction: \"\"\r\nContent-Length: %d\r\n" % len(body)) + extra + b"\r\n" + body


class Answer:
    def __init__(self, status=0, headers=None, body=b"", seconds=0.0, closed=False):
        self.status = status
        self.headers = headers or {}
        self.body = body
        self.seconds = seconds
        self.closed = closed

    def fault(self):
        match = re.search(rb"<faultstring>(.*?)</faultstring>", self.body, re.S)
        return match.group(1).decode() if match else None

    def detail(self):
        match = re.search(rb"<detail>(.*?)</detail>", self.body, re.S)
        return match.group(1).decode() if match else None


def read_answer(sock, timeout):
    """One HTTP answer off a socket: what came before the timeout, and
    whether the host closed the connection."""
    start = time.monotonic()
    data = b""
    sock.settimeout(0.2)
    head_end, length = -1, None
    while time.monotonic() - start < timeout:
        if head_end < 0:
            head_end = data.find(b"\r\n\r\n")
            if head_end >= 0:
                match = re.search(rb"(?im)^content-length:\s*(\d+)", data[:head_end])
                length = int(match.group(1)) if match else None
        if head_end >= 0 and length is not None and len(data) >= head_end + 4 + length:
            break
        try:
            chunk = sock.recv(1 << 16)
        except socket.timeout:
            continue
        except OSError:
            chunk = b""
        if not chunk:
            answer = parse(data, head_end)
            answer.closed = True
            answer.seconds = time.monotonic() - start
            return answer
        data += chunk
    answer = parse(data, head_end)
    answer.seconds = time.monotonic() - start
    return answer


def parse(data, head_end):
    if head_end < 0:
        return Answer(body=data)
    lines = data[:head_end].split(b"\r\n")
    status_line = lines[0].split(b" ")
    headers = {}
    for line in lines[1:]:
        name, _, value = line.partition(b":")
        headers[name.strip().lower().decode()] = value.strip().decode()
    # Only an HTTP status line counts (a CGI "Status:" field is no answer
    # a proxy or a client takes).
    status = (int(status_line[1]) if status_line[0].startswith(b"HTTP/1.") and len(status_line) > 1
              and status_line[1].isdigit() else 0)
    return Answer(status, headers, data[head_end + 4:])


def exchange(port, raw, timeout=30):
    """Sends raw bytes on a new connection and reads one answer; the time
    from the last byte sent to the answer is in seconds."""
    with socket.create_connection(("127.0.0.1", port), timeout=10) as sock:
        sock.sendall(raw)
        return read_answer(sock, bound(timeout))
