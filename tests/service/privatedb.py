"""A private MariaDB server for the service's tests and developer scripts:
its own data folder and socket in a temporary folder, no root password, no
network port, stopped and removed at the end. Nothing needs a system
service."""
import base64
import ctypes
import hashlib
import os
import shutil
import signal
import subprocess
import tempfile
import time


def hash_key(key, iterations=100000, salt=None):
    """The stored form of an account key, as the service checks it."""
    salt = salt if salt is not None else os.urandom(16)
    digest = hashlib.pbkdf2_hmac("sha256", key.encode("utf-8"), salt, iterations, 32)
    return "pbkdf2-sha256$%d$%s$%s" % (iterations, base64.b64encode(salt).decode(),
                                       base64.b64encode(digest).decode())


def die_with(parent):
    """Run in the server's process before it starts: the kernel kills it
    when the process that started it ends, so a test that crashes leaves
    no server running."""
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG
    if os.getppid() != parent:
        os._exit(1)


def sql_text(value):
    return "'" + str(value).replace("\\", "\\\\").replace("'", "''") + "'"


class PrivateMariaDb:
    def __init__(self, schema=None):
        self.folder = tempfile.mkdtemp(prefix="parlance-mariadb-")
        self.socket = os.path.join(self.folder, "mysqld.sock")
        self.schema = schema
        self.process = None
        # The service's two accounts; the passwords are made here and
        # handed to the service through 0600 files.
        self.symread_password = base64.b64encode(os.urandom(12)).decode()
        self.stats_password = base64.b64encode(os.urandom(12)).decode()

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()
        shutil.rmtree(self.folder, ignore_errors=True)

    def _user(self):
        return ["--user=root"] if os.geteuid() == 0 else []

    def start(self):
        data = os.path.join(self.folder, "data")
        # Its own folder for temporary tables: servers made at the same time
        # in one shared folder trip over each other's files.
        temporary = os.path.join(self.folder, "tmp")
        os.makedirs(temporary, exist_ok=True)
        if not os.path.isdir(data):
            subprocess.run(["mariadb-install-db", "--no-defaults", "--datadir=" + data, "--tmpdir=" + temporary,
                            "--auth-root-authentication-method=normal", "--skip-test-db"] + self._user(),
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.process = subprocess.Popen(
            ["mariadbd", "--no-defaults", "--datadir=" + data, "--tmpdir=" + temporary, "--socket=" + self.socket,
             "--skip-networking",
             "--pid-file=" + os.path.join(self.folder, "mysqld.pid"),
             "--log-error=" + os.path.join(self.folder, "error.log"),
             "--innodb-buffer-pool-size=32M", "--max-connections=400"] + self._user(),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=lambda parent=os.getpid(): die_with(parent))
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError("mariadbd ended at start-up: " + self.error_log())
            if os.path.exists(self.socket) and self.sql("SELECT 1", check=False).returncode == 0:
                return
            time.sleep(0.1)
        raise RuntimeError("mariadbd did not answer within 120 s: " + self.error_log())

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(60)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process = None

    def error_log(self):
        try:
            with open(os.path.join(self.folder, "error.log"), encoding="utf-8", errors="replace") as f:
                return f.read()[-2000:]
        except OSError:
            return ""

    def sql(self, text, check=True):
        """Runs statements as the administrator; the result's stdout holds
        tab-separated rows without a heading."""
        return subprocess.run(["mariadb", "--no-defaults", "-S", self.socket, "-uroot", "-N", "-B", "-e", text],
                              capture_output=True, text=True, check=check)

    def rows(self, query):
        out = self.sql(query).stdout
        return [line.split("\t") for line in out.splitlines()]

    def seed(self, schema_file):
        """Makes the service's databases and accounts from the shipped file."""
        folder, name = os.path.split(schema_file)
        statements = ("SET @symread_password=%s; SET @stats_password=%s; SET @service_host='localhost'; "
                      "SOURCE %s;" % (sql_text(self.symread_password), sql_text(self.stats_password), schema_file))
        self.sql(statements)

    def add_account(self, account, key):
        self.sql("INSERT INTO orbwick_symbols.ws_users(account, account_key) VALUES (%s, %s)"
                 % (sql_text(account), sql_text(hash_key(key))))

    def password_file(self, name, password):
        path = os.path.join(self.folder, name)
        fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
        with os.fdopen(fd, "w") as f:
            f.write(password + "\n")
        return path
