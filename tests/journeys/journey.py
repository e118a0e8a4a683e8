"""Journeys: the real programs on a virtual X display, used as a person uses them.

A journey starts its own X server (Xvfb) with a window manager (openbox), a
fresh home folder, and the program under test. It drives the program only
through X input (xdotool, which synthesises real key presses and pointer
moves through the XTEST extension) and checks only what a person could see
or get: window titles, screenshots (read with OCR where text matters),
saved files, the clipboard and printed PDFs.

    from journey import Journey
    with Journey("write") as j:
        j.start("quillpage", "nolauncher")
        main = j.wait_window(r"^Quillpage - \\[Untitled document 1")
        j.type("The cat sat on the mat. ")
        j.shot("typed")

Every screenshot is kept in the journey's output folder (the CTest build
folder's journeys/<name>/), with the program's output and a last
screenshot when the journey fails, so a failure can be looked at.
"""

import os
import pwd
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback
import zipfile
from collections import Counter

try:
    from PIL import Image, ImageChops, ImageGrab, ImageOps
except ImportError:  # pragma: no cover - the packages list installs it
    sys.exit("journey: python3-pil is missing (scripts/bootstrap installs it)")

SCREEN = (1600, 1000)
# A loaded machine (a CI runner building on two cores) is slow: every bound
# here is generous and can be scaled with JOURNEY_TIME_SCALE.
TIME_SCALE = float(os.environ.get("JOURNEY_TIME_SCALE", "1"))


# OCR on one thread: journeys run side by side with builds and other tests,
# and tesseract's own threads only compete with them. Read a window or a box
# rather than the whole screen where you can: it is several times quicker.
_OCR_ENV = dict(os.environ, OMP_THREAD_LIMIT="1")



def _binarised(img):
    """Dark text on a light tint (a bar's or a window's colour) in black on
    white: tesseract's own thresholding, swayed by a large tinted area,
    can lose the text it sits next to."""
    return img.point(lambda v: 255 if v > 153 else 0)

class JourneyFailure(AssertionError):
    pass


# A report of a sanitizer build (devtools/sanitize) in a program's output: a
# memory error, undefined behaviour, a leak or a data race fails the journey
# even where the program went on.
SANITIZER_REPORT = re.compile(
    r"^(==\d+==ERROR: \w+Sanitizer|WARNING: ThreadSanitizer|.*: runtime error: )", re.M)


def _bound(seconds):
    return seconds * TIME_SCALE


# JOURNEY_AS_USER=1 runs every program a journey starts as an ordinary
# user (ORDINARY_USER, made on first use), the way a person runs them,
# rather than as whoever runs the journey; the journey itself (X input,
# screenshots, reading what was saved) stays with its runner.
AS_USER = os.environ.get("JOURNEY_AS_USER", "") not in ("", "0")
ORDINARY_USER = "parlance-journey"
# Every journey's home carries this file, so a check for what was written
# outside one home passes over the homes of journeys running beside it.
HOME_MARK = ".journey-home"


def ordinary_user(name=ORDINARY_USER):
    """The (uid, gid) of an ordinary user of that name, made when missing: a
    system account with no login and no home of its own (each journey gives
    its programs a home). Harmless when it exists already or when another
    journey makes it at the same moment."""
    for attempt in range(20):
        try:
            entry = pwd.getpwnam(name)
            # Read back by number too: the account files may be in the
            # middle of being rewritten by another journey's useradd.
            if pwd.getpwuid(entry.pw_uid).pw_name == name:
                return entry.pw_uid, entry.pw_gid
        except KeyError:
            pass
        if os.geteuid() != 0:
            raise JourneyFailure(f"the ordinary user {name} is missing and only root can make it")
        # useradd refuses while another holds the account files' lock; the
        # other may be making this very user.
        subprocess.run(["useradd", "--system", "--user-group", "--no-create-home",
                        "--home-dir", "/nonexistent", "--shell", "/usr/sbin/nologin", name],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.2 * (attempt + 1))
    raise JourneyFailure(f"could not make the ordinary user {name}")


def give_to(path, uid, gid):
    """Makes path, and everything below it, the user's."""
    os.lchown(path, uid, gid)
    for root, dirs, files in os.walk(path):
        for n in dirs + files:
            os.lchown(os.path.join(root, n), uid, gid)


class Program:
    """A program started by a journey: its process and its output."""

    def __init__(self, popen, log_path, name):
        self.popen = popen
        self.log_path = log_path
        self.name = name

    @property
    def pid(self):
        return self.popen.pid

    def running(self):
        return self.popen.poll() is None

    def returncode(self):
        return self.popen.poll()

    def output(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def kill(self, sig=signal.SIGKILL):
        if self.running():
            os.kill(self.popen.pid, sig)

    def wait_exit(self, timeout=30):
        try:
            return self.popen.wait(_bound(timeout))
        except subprocess.TimeoutExpired:
            raise JourneyFailure(f"{self.name} did not end within {timeout} s")


class Journey:
    def __init__(self, name, bin_dir=None, out_dir=None, home=None, as_user=None):
        """as_user: True runs the programs as the ordinary user, a name as
        an ordinary user of that name (made when missing), False as the
        journey's runner; by default as JOURNEY_AS_USER says."""
        self.name = name
        if as_user is None:
            as_user = AS_USER
        # The ordinary user the programs run as (uid, gid), or None: they
        # run as the journey's runner.
        self.user = None
        if as_user:
            self._user_name = as_user if isinstance(as_user, str) else ORDINARY_USER
            self.user = ordinary_user(self._user_name)
        self.bin_dir = bin_dir or os.environ.get("PARLANCE_BIN") or os.path.join(
            os.path.dirname(__file__), "..", "..", "build", "bin")
        # By hand, without JOURNEY_OUT: a folder of this user's own, so that
        # several people running journeys on one machine keep apart.
        base_out = out_dir or os.environ.get("JOURNEY_OUT") or os.path.join(
            tempfile.gettempdir(), f"journeys-{os.getuid()}")
        self.out = os.path.join(base_out, name)
        shutil.rmtree(self.out, ignore_errors=True)
        os.makedirs(self.out, exist_ok=True)
        self.home = home or os.path.join(self.out, "home")
        os.makedirs(self.home, exist_ok=True)
        with open(os.path.join(self.home, HOME_MARK), "w"):
            pass
        self._word_processor_settings()
        self.display = None
        self._xvfb = None
        self._wm = None
        self.programs = []
        self._shots = 0

    # ----------------------------------------------------------------- set-up
    def __enter__(self):
        self._start_x()
        return self

    def __exit__(self, exc_type, exc, tb):
        failed = exc_type is not None
        if failed:
            try:
                self.shot("failure")
            except Exception:
                pass
            self.log("FAILED: " + "".join(traceback.format_exception(exc_type, exc, tb)))
            for p in self.programs:
                out = p.output()
                self.log(f"--- last output of {p.name} (pid {p.pid}) ---\n{out[-4000:]}")
        self.close()
        for p in self.programs:
            report = SANITIZER_REPORT.search(p.output())
            if report:
                failed = True
                self.log(f"FAILED: {p.name} (pid {p.pid}) made a sanitizer report: "
                         f"{report.group(0).strip()} (see {p.log_path})")
        if failed:
            sys.exit(1)
        self.log(f"journey {self.name}: passed (screenshots in {self.out})")
        return False

    def _word_processor_settings(self):
        """The user's settings the journeys were made with: the word
        processor shows a whole page of a new document ("Fit to space" in
        its preferences) rather than the page's width. Written before the
        first start; the program's first run adds its own values for the
        rest and keeps this one."""
        folder = os.path.join(self.home, ".local", "share", "Pellix", "Quillpage")
        path = os.path.join(folder, "Quillpage.xml")
        if os.path.exists(path):
            return
        os.makedirs(folder, exist_ok=True)
        with open(path, "w") as f:
            f.write("<!DOCTYPE Quillpage:settings>\n<quillpage>\n <defaults>\n  <usereventmanager>\n"
                    "   <zoomlevel>-1</zoomlevel>\n  </usereventmanager>\n </defaults>\n</quillpage>\n")

    def env(self, **extra):
        e = dict(os.environ)
        e.update({
            "DISPLAY": self.display,
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self._runtime_dir(),
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            # The folders all users of a computer share (topic wordlists,
            # shared documents) lie in the journey's home too, so a journey
            # never writes into the machine's own.
            "PARLANCE_SHARED_ROOT": os.path.join(self.home, "shared"),
            "USER": self.user_name(),
            "LOGNAME": self.user_name(),
            # A journey is a real display: no offscreen platform, no a11y bus.
            "QT_QPA_PLATFORM": "xcb",
            "NO_AT_BRIDGE": "1",
            "LANG": "en_GB.UTF-8" if os.environ.get("LANG", "").startswith("en_GB") else "C.UTF-8",
        })
        e.pop("QT_QPA_PLATFORM_PLUGIN_PATH", None)
        e.update({k: str(v) for k, v in extra.items()})
        return e

    def _runtime_dir(self):
        d = os.path.join(self.home, ".runtime")
        os.makedirs(d, mode=0o700, exist_ok=True)
        if self.user and os.stat(d).st_uid != self.user[0]:
            os.chown(d, *self.user)
        return d

    def user_name(self):
        """The name of the user the programs run as."""
        if self.user:
            return self._user_name
        try:
            return pwd.getpwuid(os.geteuid()).pw_name
        except KeyError:
            return os.environ.get("USER", "")

    def give(self, path=None):
        """Hands path (by default the whole home) to the user the programs
        run as, so that they may change what the journey put there: a
        person's files are their own."""
        if self.user:
            give_to(path or self.home, *self.user)

    def _start_x(self):
        r, w = os.pipe()
        self._xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0",
             f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(w,), stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.out, "xvfb.log"), "w"))
        os.close(w)
        number = b""
        deadline = time.monotonic() + _bound(30)
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline:
                raise JourneyFailure("Xvfb did not start")
            chunk = os.read(r, 16)
            if not chunk:
                raise JourneyFailure("Xvfb ended at start")
            number += chunk
        os.close(r)
        self.display = ":" + number.decode().strip()
        # Openbox claims the root window before it manages windows: a program
        # whose window came up in between was sometimes left unmapped. It
        # runs its start-up command once it is ready.
        ready = os.path.join(self.out, "openbox.ready")
        self._wm = subprocess.Popen(
            ["openbox", "--sm-disable", "--startup", "touch " + shlex.quote(ready)], env=self.env(),
            stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.out, "openbox.log"), "w"))
        self.wait_until(lambda: os.path.exists(ready) and "_NET_SUPPORTING_WM_CHECK" in self._run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False),
            "the window manager to start", timeout=20)

    def close(self):
        for p in self.programs:
            if p.running():
                p.kill(signal.SIGTERM)
        deadline = time.monotonic() + 5
        for p in self.programs:
            while p.running() and time.monotonic() < deadline:
                time.sleep(0.05)
            p.kill()
        for proc in (self._wm, self._xvfb):
            if proc and proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(5)
                except subprocess.TimeoutExpired:
                    proc.kill()

    # --------------------------------------------------------------- programs
    def start(self, program, *args, env=None, cwd=None, hide=()):
        """Starts a program of the build (a name in the build's bin folder) or
        an absolute path, with this journey's display and home folder.
        hide names folders the program (and what it starts) must not see:
        it runs in a mount namespace of its own where each is an empty,
        read-only folder (this needs root)."""
        path = program if os.path.isabs(program) else os.path.join(self.bin_dir, program)
        n = len(self.programs) + 1
        log_path = os.path.join(self.out, f"{os.path.basename(program)}-{n}.log")
        command = [path, *args]
        user = {}
        if self.user:
            # What the journey has put in the home is the user's by now.
            self.give()
            user = {"user": self.user[0], "group": self.user[1], "extra_groups": []}
        if hide:
            if user:
                command = ["setpriv", f"--reuid={self.user[0]}", f"--regid={self.user[1]}", "--clear-groups",
                           "--", *command]
                user = {}
            cover = ('while [ "$1" != -- ]; do mount -t tmpfs -o ro,mode=0555,size=4k hidden "$1" || exit 111; '
                     'shift; done; shift; exec "$@"')
            command = ["unshare", "--mount", "--propagation", "private", "--", "/bin/sh", "-c", cover, "hide",
                       *hide, "--", *command]
        popen = subprocess.Popen(
            command, env=self.env(**(env or {})), cwd=cwd or self.home,
            stdout=open(log_path, "w"), stderr=subprocess.STDOUT,
            start_new_session=True, **user)
        p = Program(popen, log_path, os.path.basename(program))
        self.programs.append(p)
        self.log(f"started {p.name} {' '.join(args)} (pid {p.pid}"
                 + (f", as {self.user_name()})" if self.user else ")"))
        return p

    # ---------------------------------------------------------------- windows
    def _run(self, cmd, check=True, input=None):
        r = subprocess.run(cmd, env=self.env(), capture_output=True, text=True, input=input)
        if check and r.returncode != 0:
            raise JourneyFailure(f"{' '.join(cmd)} failed: {r.stderr.strip()}")
        return r.stdout

    def windows(self, pattern=".*"):
        """Visible windows whose title matches pattern (a regular
        expression): a list of (id, title)."""
        out = self._run(["xdotool", "search", "--onlyvisible", "--name", pattern], check=False)
        found = []
        for wid in out.split():
            title = self._run(["xdotool", "getwindowname", wid], check=False).rstrip("\n")
            if re.search(pattern, title):
                found.append((wid, title))
        return found

    def titles(self):
        return [t for _, t in self.windows(".+")]

    def wait_window(self, pattern, timeout=30):
        """Waits for a visible window whose title matches and returns its id."""
        found = []

        def seen():
            found[:] = self.windows(pattern)
            return bool(found)
        self.wait_until(seen, f"a window titled /{pattern}/", timeout=timeout,
                        detail=lambda: f"visible: {self.titles()}")
        return found[0][0]

    def wait_no_window(self, pattern, timeout=30):
        self.wait_until(lambda: not self.windows(pattern),
                        f"no window titled /{pattern}/", timeout=timeout)

    def active_window(self):
        wid = self._run(["xdotool", "getactivewindow"], check=False).strip()
        return wid or None

    def active_title(self):
        wid = self.active_window()
        return self._run(["xdotool", "getwindowname", wid], check=False).strip() if wid else ""

    def wait_active(self, pattern, timeout=30, other_than=None):
        """Waits for the active window's title to match. With other_than (a
        window id), another window than that one must be active: a dialog
        may bear the title its window has already, and keys typed before it
        takes them go elsewhere."""
        self.wait_until(lambda: re.search(pattern, self.active_title() or "")
                        and (other_than is None or self.active_window() != str(other_than)),
                        f"the active window to be /{pattern}/" + (f" other than {other_than}" if other_than else ""),
                        timeout=timeout, detail=lambda: f"active: {self.active_window()} {self.active_title()!r}")

    def activate(self, wid):
        self._run(["xdotool", "windowactivate", "--sync", str(wid)], check=False)
        self.wait_until(lambda: self.active_window() == str(wid), "the window to be active",
                        timeout=10)

    def geometry(self, wid):
        """(x, y, width, height) of a window on the screen."""
        out = self._run(["xdotool", "getwindowgeometry", "--shell", str(wid)])
        v = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(v["X"]), int(v["Y"]), int(v["WIDTH"]), int(v["HEIGHT"])

    # ------------------------------------------------------------------ input
    def key(self, *keys, delay=60):
        """Presses keys as a person would (xdotool names: "ctrl+s", "Return",
        "alt+f", "F9"), one after another."""
        for k in keys:
            self._run(["xdotool", "key", "--delay", str(delay), k])
            time.sleep(0.05)

    def type(self, text, delay=40):
        """Types text key by key."""
        self._run(["xdotool", "type", "--delay", str(delay), "--", text])

    def move(self, x, y, wid=None):
        if wid is not None:
            gx, gy, _, _ = self.geometry(wid)
            x, y = gx + x, gy + y
        # --sync waits until the pointer has moved: to where it already is
        # (a second click on one place) it would wait for a move that never
        # comes.
        if self.pointer() == (int(x), int(y)):
            return
        self._run(["xdotool", "mousemove", "--sync", str(int(x)), str(int(y))])

    def pointer(self):
        """Where the pointer is, in screen coordinates."""
        out = self._run(["xdotool", "getmouselocation", "--shell"])
        v = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(v["X"]), int(v["Y"])

    def click(self, x, y, wid=None, button=1, repeat=1, hold=None):
        """Clicks at (x, y): screen coordinates, or relative to window wid;
        hold names a key kept down meanwhile ("ctrl", "shift")."""
        self.move(x, y, wid)
        time.sleep(0.05)
        if hold:
            self._run(["xdotool", "keydown", hold])
        try:
            self._run(["xdotool", "click", "--repeat", str(repeat), "--delay", "80", str(button)])
        finally:
            if hold:
                self._run(["xdotool", "keyup", hold])

    def mouse_down(self, x, y, wid=None, button=1):
        """Presses a mouse button at (x, y) and keeps it down: move() on,
        mouse_up() to let it go."""
        self.move(x, y, wid)
        self._run(["xdotool", "mousedown", str(button)])

    def mouse_up(self, button=1):
        self._run(["xdotool", "mouseup", str(button)])

    def drag(self, x0, y0, x1, y1, wid=None, button=1, steps=10):
        self.move(x0, y0, wid)
        self._run(["xdotool", "mousedown", str(button)])
        for i in range(1, steps + 1):
            self.move(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, wid)
            time.sleep(0.03)
        self._run(["xdotool", "mouseup", str(button)])

    # ---------------------------------------------------------------- seeing
    def screenshot(self):
        return ImageGrab.grab(xdisplay=self.display).convert("RGB")

    def shot(self, name, wid=None):
        """Takes a screenshot (of a window, or the whole screen), keeps it as
        NN-name.png in the output folder and returns it as an image."""
        img = self.screenshot()
        if wid is not None:
            x, y, w, h = self.geometry(wid)
            img = img.crop((max(0, x), max(0, y), min(SCREEN[0], x + w), min(SCREEN[1], y + h)))
        self._shots += 1
        path = os.path.join(self.out, f"{self._shots:02d}-{name}.png")
        img.save(path)
        return img

    def read_text(self, img=None, box=None, wid=None, scale=2, binarise=False):
        """The text tesseract reads on the screen (or a window, or a box of
        an image): what a person reads there, past the text caret."""
        if img is None:
            img = self.screenshot()
            if wid is not None:
                x, y, w, h = self.geometry(wid)
                img = img.crop((max(0, x), max(0, y), min(SCREEN[0], x + w), min(SCREEN[1], y + h)))
        if box is not None:
            img = img.crop(box)
        img = ImageOps.grayscale(without_caret(img))
        img = img.resize((img.width * scale, img.height * scale), Image.LANCZOS)
        if binarise:
            img = _binarised(img)
        with tempfile.NamedTemporaryFile(suffix=".png", dir=self.out, delete=False) as f:
            tmp = f.name
        try:
            img.save(tmp)
            r = subprocess.run(["tesseract", tmp, "-", "--psm", "11"],
                               capture_output=True, text=True, env=_OCR_ENV)
            return r.stdout
        finally:
            os.unlink(tmp)

    def words_on_screen(self, wid=None, scale=2, box=None, block=False, binarise=False):
        """Every word tesseract reads on the screen (or in a window, or in a
        box of the screen), with where it stands: a list of (text, (x0, y0,
        x1, y1)) in screen coordinates. Reading a small part of the screen
        finds small labels that a read of the whole screen can miss. A
        person reads a word past the text caret standing in it; so does
        this. With block, the box holds lines of running text (a frame's
        text) and is read as one block: read as scattered labels, a word
        alone on its line in a hand-written looking font can come apart
        at a narrow gap between two of its letters ("g ato")."""
        img = self.screenshot()
        ox = oy = 0
        if wid is not None:
            x, y, w, h = self.geometry(wid)
            ox, oy = max(0, x), max(0, y)
            img = img.crop((ox, oy, min(SCREEN[0], x + w), min(SCREEN[1], y + h)))
        elif box is not None:
            ox, oy = max(0, box[0]), max(0, box[1])
            img = img.crop((ox, oy, min(SCREEN[0], box[2]), min(SCREEN[1], box[3])))
        img = ImageOps.grayscale(without_caret(img))
        img = img.resize((img.width * scale, img.height * scale), Image.LANCZOS)
        if binarise:
            img = _binarised(img)
        with tempfile.NamedTemporaryFile(suffix=".png", dir=self.out, delete=False) as f:
            tmp = f.name
        try:
            img.save(tmp)
            r = subprocess.run(["tesseract", tmp, "-", "--psm", "6" if block else "11", "tsv"],
                               capture_output=True, text=True, env=_OCR_ENV)
        finally:
            os.unlink(tmp)
        words = []
        for line in r.stdout.splitlines()[1:]:
            cols = line.split("\t")
            if len(cols) < 12 or not cols[11].strip():
                continue
            left, top, width, height = (int(c) for c in cols[6:10])
            words.append((cols[11].strip(), (ox + left // scale, oy + top // scale,
                                             ox + (left + width) // scale,
                                             oy + (top + height) // scale)))
        return words

    def find_text(self, pattern, wid=None, timeout=30, flags=re.IGNORECASE, box=None):
        """Waits for a word matching pattern to show on the screen (or in a
        window, or a box of the screen) and returns the centre of the first
        one, to click it as a person would click a label they read."""
        found = []
        seen = []

        def look():
            for binarise in (False, True):
                seen[:] = self.words_on_screen(wid, box=box, binarise=binarise)
                found[:] = [box for text, box in seen if re.search(pattern, text, flags)]
                if found:
                    return True
            return False
        self.wait_until(look, f"the word /{pattern}/ on screen", timeout=timeout,
                        detail=lambda: "read: " + " ".join(t for t, _ in seen)[:400])
        x0, y0, x1, y1 = found[0]
        return (x0 + x1) // 2, (y0 + y1) // 2

    def wait_text(self, pattern, wid=None, box=None, timeout=30, flags=re.IGNORECASE):
        """Waits until the text read on the screen (or window) matches."""
        seen = [""]

        def found():
            for binarise in (False, True):
                seen[0] = self.read_text(wid=wid, box=box, binarise=binarise)
                if re.search(pattern, seen[0], flags):
                    return True
            return False
        self.wait_until(found, f"the text /{pattern}/ on screen", timeout=timeout,
                        detail=lambda: f"read: {' '.join(seen[0].split())[:900]!r}")

    def clipboard(self, target="UTF8_STRING", selection="clipboard"):
        r = subprocess.run(["xclip", "-o", "-selection", selection, "-t", target],
                           env=self.env(), capture_output=True, timeout=_bound(10))
        return r.stdout if target.startswith("image/") else r.stdout.decode("utf-8", "replace")

    def clipboard_targets(self):
        return self.clipboard("TARGETS").split()

    def offer_clipboard(self, data, target):
        """Puts data on the clipboard in one form only, as another program
        offers it (xclip keeps offering it until a program takes the
        clipboard over)."""
        subprocess.run(["xclip", "-i", "-selection", "clipboard", "-t", target],
                       env=self.env(), input=data if isinstance(data, bytes) else data.encode("utf-8"),
                       check=True, timeout=_bound(10), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wait_until(lambda: target in self.clipboard_targets(), f"the clipboard offering {target}")

    # ------------------------------------------------------------- files, PDF
    def path(self, *parts):
        """A path in the journey's home folder."""
        return os.path.join(self.home, *parts)

    def wait_file(self, path, timeout=30, min_size=1):
        self.wait_until(lambda: os.path.exists(path) and os.path.getsize(path) >= min_size,
                        f"the file {path}", timeout=timeout)
        # A file still being written: wait until its size stays put.
        last = -1
        while os.path.getsize(path) != last:
            last = os.path.getsize(path)
            time.sleep(0.3)
        return path

    @staticmethod
    def zip_entry(path, name):
        with zipfile.ZipFile(path) as z:
            return z.read(name)

    @staticmethod
    def pdf_text(path, first=None, last=None):
        cmd = ["pdftotext", "-layout"]
        if first:
            cmd += ["-f", str(first)]
        if last:
            cmd += ["-l", str(last)]
        return subprocess.run(cmd + [path, "-"], capture_output=True, text=True,
                              check=True).stdout

    @staticmethod
    def pdf_pages(path):
        out = subprocess.run(["pdfinfo", path], capture_output=True, text=True,
                             check=True).stdout
        return int(re.search(r"^Pages:\s+(\d+)", out, re.M).group(1))

    def pdf_page_image(self, path, page, dpi=60):
        prefix = os.path.join(self.out, f"pdf-{os.path.basename(path)}-{page}")
        subprocess.run(["pdftoppm", "-png", "-r", str(dpi), "-f", str(page), "-l", str(page),
                        "-singlefile", path, prefix], check=True)
        return Image.open(prefix + ".png").convert("RGB")

    # ---------------------------------------------------------------- checks
    def wait_until(self, condition, what, timeout=30, interval=0.2, detail=None):
        deadline = time.monotonic() + _bound(timeout)
        while True:
            try:
                if condition():
                    return
            except JourneyFailure:
                raise
            except Exception:  # a condition may fail while things settle
                pass
            if time.monotonic() > deadline:
                extra = f" ({detail()})" if detail else ""
                for p in self.programs:
                    if not p.running():
                        extra += f"; {p.name} ended with {p.returncode()}"
                raise JourneyFailure(f"waited {_bound(timeout):g} s for {what}{extra}")
            time.sleep(interval)

    def check(self, condition, message):
        if not condition:
            raise JourneyFailure(message)

    def log(self, text):
        print(text, flush=True)
        with open(os.path.join(self.out, "journey.log"), "a", encoding="utf-8") as f:
            f.write(text + "\n")


# ------------------------------------------------------------ image helpers
def text_carets(img, min_height=8):
    """The text carets shown in img: solid black bars (x, y, width,
    height), at least min_height tall and a few times taller than wide,
    that stand taller than the text beside them.

    A letter's stroke can be such a bar too ("l", the stems of "m" or "h"
    in large or bold text). It is told from a caret by the text around
    it: a caret spans its line from the top of its ascent to the bottom of
    its descent, so no letter beside it starts on the caret's top row and
    the baseline the letters beside it stand on lies above the caret's
    bottom; a stroke ends on the baseline, and often on a row its letter
    covers only in part."""
    img = img.convert("RGB")
    width, height = img.size
    r, g, b = img.split()
    black = ImageChops.lighter(r, ImageChops.lighter(g, b)).point(lambda v: 255 if v == 0 else 0).tobytes()
    grey = img.convert("L").tobytes()

    def dark(x, y):
        return 0 <= x < width and 0 <= y < height and grey[y * width + x] < 110

    def stroke_of_text(x0, x1, top, bottom):
        h = bottom - top + 1
        reach = 4 * h
        run = max(2, h // 3)
        baselines = Counter()
        for x in range(max(0, x0 - reach), min(width, x1 + reach)):
            if x0 - 2 <= x <= x1 + 1:
                continue
            # A letter beside it starting on its top row (and going down
            # at least a third of the bar's height).
            for y in (top - 1, top, top + 1):
                if dark(x, y) and not dark(x, y - 1) and all(
                        dark(x - 1, y + k) or dark(x, y + k) or dark(x + 1, y + k) for k in range(1, run)):
                    return True
            for y in range(top + h // 3, bottom + 3):
                if dark(x, y) and not dark(x, y + 1):
                    baselines[y] += 1
        return bool(baselines) and abs(baselines.most_common(1)[0][0] - bottom) <= 1

    found = []
    seen = set()
    for y in range(0, height, max(1, min_height // 3)):
        for m in re.finditer(rb"\xff{2,}", black[y * width:(y + 1) * width]):
            x0, x1 = m.start(), m.end()
            bar = b"\xff" * (x1 - x0)
            top = y
            while top > 0 and black[(top - 1) * width + x0:(top - 1) * width + x1] == bar:
                top -= 1
            if (x0, x1, top) in seen:
                continue
            seen.add((x0, x1, top))
            bottom = y
            while bottom + 1 < height and black[(bottom + 1) * width + x0:(bottom + 1) * width + x1] == bar:
                bottom += 1
            w, h = x1 - x0, bottom - top + 1
            if h < min_height or h < 3 * w or w > max(3, h // 8) or x0 < 1 or x1 >= width:
                continue
            if any(0 <= yy < height and all(grey[yy * width + x] < 200 for x in range(x0, x1))
                   for yy in (top - 1, bottom + 1)):
                continue
            if not stroke_of_text(x0, x1, top, bottom):
                found.append((x0, top, w, h))
    return found


def without_caret(img):
    """img with the text caret painted over by what lies beside it: the
    words as a person reads them."""
    carets = text_carets(img)
    if not carets:
        return img
    img = img.convert("RGB").copy()
    px = img.load()
    for x, y, w, h in carets:
        for row in range(y, y + h):
            left, right = px[x - 1, row], px[x + w, row]
            fill = left if sum(left) >= sum(right) else right
            for col in range(x, x + w):
                px[col, row] = fill
    return img


def ink(img, box=None, background=(255, 255, 255), tolerance=40):
    """How many pixels of img (or a box of it) differ from the background:
    a picture drawn there shows as ink."""
    if box is not None:
        img = img.crop(box)
    bg = background
    n = 0
    for p in img.getdata():
        if abs(p[0] - bg[0]) + abs(p[1] - bg[1]) + abs(p[2] - bg[2]) > tolerance:
            n += 1
    return n


def colour_count(img, colour, box=None, tolerance=30):
    """How many pixels are close to colour."""
    if box is not None:
        img = img.crop(box)
    c = colour
    return sum(1 for p in img.getdata()
               if abs(p[0] - c[0]) + abs(p[1] - c[1]) + abs(p[2] - c[2]) <= tolerance)


def colourful(img, box):
    """How many plainly coloured pixels the box (x0, y0, x1, y1) holds, on
    every second row and column: pictures are coloured, words and the page
    are not."""
    x0, y0, x1, y1 = box
    px = img.load()
    n = 0
    for y in range(y0, y1, 2):
        for x in range(x0, x1, 2):
            r, g, b = px[x, y][:3]
            if max(r, g, b) - min(r, g, b) > 60:
                n += 1
    return n


def largest_rect_of(img, colour, tolerance=10, step=4):
    """The bounding box (x0, y0, x1, y1) of the largest area of one colour,
    found along a sampling grid: the white page in the word processor."""
    w, h = img.size
    px = img.load()

    def near(p):
        return abs(p[0] - colour[0]) + abs(p[1] - colour[1]) + abs(p[2] - colour[2]) <= tolerance
    cols = [x for x in range(0, w, step) if sum(1 for y in range(0, h, step * 4) if near(px[x, y])) > (h // (step * 4)) // 3]
    rows = [y for y in range(0, h, step) if sum(1 for x in range(0, w, step * 4) if near(px[x, y])) > (w // (step * 4)) // 6]
    if not cols or not rows:
        return None
    # The longest run of neighbouring columns and rows.
    def longest(vals):
        best, start, prev = (vals[0], vals[0]), vals[0], vals[0]
        for v in vals[1:]:
            if v - prev > step:
                start = v
            prev = v
            if prev - start > best[1] - best[0]:
                best = (start, prev)
        return best
    x0, x1 = longest(cols)
    y0, y1 = longest(rows)
    return x0, y0, x1, y1
