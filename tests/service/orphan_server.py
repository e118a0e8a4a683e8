#!/usr/bin/python3
"""A test that dies while its private MariaDB server runs leaves no server
behind: a child process starts one, then kills itself with SIGKILL (no
clean-up of its own runs); the server must end soon after."""
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from privatedb import PrivateMariaDb  # noqa: E402


def child():
    db = PrivateMariaDb()
    db.start()
    print(db.process.pid, db.folder, flush=True)
    os.kill(os.getpid(), signal.SIGKILL)


def alive(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().split(") ")[-1].split()[0] != "Z"
    except OSError:
        return False


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "child":
        child()
        return 1
    run = subprocess.run([sys.executable, os.path.abspath(__file__), "child"], capture_output=True, text=True,
                         timeout=300)
    words = run.stdout.split()
    if run.returncode != -signal.SIGKILL or len(words) != 2:
        print("FAIL  the child did not start a server and die: %d %r %r" % (run.returncode, run.stdout, run.stderr))
        return 1
    pid, folder = int(words[0]), words[1]
    deadline = time.monotonic() + 60
    while alive(pid) and time.monotonic() < deadline:
        time.sleep(0.1)
    gone = not alive(pid)
    if not gone:
        os.kill(pid, signal.SIGKILL)
    subprocess.run(["rm", "-rf", folder])
    print(("ok    " if gone else "FAIL  ") + "the private server ends with the test that started it")
    return 0 if gone else 1


if __name__ == "__main__":
    sys.exit(main())
