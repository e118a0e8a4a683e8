"""Two copies of the page-layout program run at once, each with a teacher's
page; one is killed in the middle of the work, the other is closed
normally, and the next start opens the killed copy's work, and says so (a
normal end of one copy once deleted the recovery file of every other)."""

import glob
import os

import folionne
from journey import Journey, ink

AUTOSAVE_TEN_SECONDS = "[Application]\nRecoverSaveTime=0\n"


def page_box(img):
    """The white page in the middle of the window: (x0, y0, x1, y1), read
    along its left edge (the middle may be covered by the splash); the
    right panel's white boxes lie beyond the three quarters of the
    screen."""
    w, h = img.size
    px = img.load()
    y = h // 2
    xs = [x for x in range(w * 3 // 4) if px[x, y][:3] == (255, 255, 255)]
    x = min(xs) + 8
    y0 = y
    while y0 > 0 and px[x, y0 - 1][:3] == (255, 255, 255):
        y0 -= 1
    y1 = y
    while y1 < h - 1 and px[x, y1 + 1][:3] == (255, 255, 255):
        y1 += 1
    return min(xs), y0, max(xs), y1


def frame_band(page, top):
    """Where a frame drawn top pixels below the page's top lies."""
    x0, y0, x1, _ = page
    return x0 + 60, y0 + top, x0 + (x1 - x0) * 2 // 3, y0 + top + 60


def write_on_page(j, wid, words, top):
    """A text frame drawn with the frame tool, and words typed into it,
    once the splash has gone from over the page."""
    folionne.wait_splash_gone(j)
    j.activate(wid)
    # The page, once it is painted (before that there is no white page to
    # read).
    box = []

    def painted():
        box[:] = page_box(j.screenshot())
        return box[3] - box[1] > 200
    j.wait_until(painted, "the page painted", timeout=60)
    x0, y0, x1, y1 = box
    bx0, by0, bx1, by1 = frame_band((x0, y0, x1, y1), top)
    j.key("ctrl+t")
    j.drag(bx0, by0, bx1, by1 + 80)
    j.type(words)
    # A new line: the caret leaves the words to be read.
    j.key("Return")
    return x0, y0, x1, y1


def autosaves(j, pid):
    return glob.glob(j.path(".local", "share", "Pellix", "Folionne", "autosave", f"temp-{pid}-*.fnk"))


with Journey("folionne_recovery") as j:
    settings = j.path(".config", "Pellix", "Vantrel_Sp", "Folionne.ini")
    os.makedirs(os.path.dirname(settings), exist_ok=True)
    with open(settings, "w") as f:
        f.write(AUTOSAVE_TEN_SECONDS)

    first = j.start("folionne")
    a = j.wait_window(r"^Folionne - \[Folionne1\]$", timeout=60)
    page = write_on_page(j, a, "perro gato ", 60)
    first_band = frame_band(page, 60)
    j.wait_until(lambda: ink(j.screenshot(), first_band) > 200, "the first copy's words in its frame", timeout=60)
    j.shot("first-copy")

    second = j.start("folionne")
    j.wait_until(lambda: len(j.windows(r"^Folionne - \[Folionne1\]$")) == 2, "the second copy's window", timeout=60)
    b = [w for w, _ in j.windows(r"^Folionne - \[Folionne1\]$") if w != a][0]
    write_on_page(j, b, "casa azul ", 400)
    second_band = frame_band(page, 400)
    j.wait_until(lambda: ink(j.screenshot(), second_band) > 200, "the second copy's words in its frame", timeout=60)
    j.shot("second-copy")

    # Both copies autosave their own work (ten seconds after their start).
    j.wait_until(lambda: autosaves(j, first.pid) and autosaves(j, second.pid), "each copy's autosave", timeout=90)

    # The first copy dies in the middle of the work; the second is closed
    # normally, its changes not kept.
    first.kill()
    first.wait_exit(30)
    j.activate(b)
    j.key("alt+F4")
    j.wait_text(r"Guardar cambios", timeout=30)
    j.shot("second-asks")
    j.key("alt+n")
    j.check(second.wait_exit(60) == 0, "the second copy ends cleanly")

    # The next start says that work came back, and brings back the killed
    # copy's page under its own name (a new number, as this start's new
    # document is "Folionne1"), and only that.
    third = j.start("folionne")
    j.wait_text(r"recuperado", timeout=60)
    j.shot("recovered-told")
    j.key("Return")
    c = j.wait_window(r"^Folionne - \[Folionne2\]$", timeout=60)
    j.wait_until(lambda: ink(j.screenshot(), first_band) > 200, "the killed copy's frame and words on the restored page",
                 timeout=60)
    j.shot("restored")
    # (The splash may still lie over that part of the page for its time.)
    j.wait_until(lambda: ink(j.screenshot(), second_band) < 20, "the closed copy's unsaved page not brought back",
                 timeout=60)
    j.check(len(j.windows(r"^Folionne - ")) == 1, "one window of the program")
