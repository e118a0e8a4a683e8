"""The clipboard on a page-layout page (in the test window that hosts the
page view until the program has its own): a frame copied out as a picture
another program can paste; a frame copied and pasted beside itself, the
paste undone; two frames cut together and pasted back together; and text
another program put on the clipboard pasted into a frame, its words
getting their symbols."""

import io
import subprocess

from PIL import Image

from journey import Journey, colour_count, ink
from samplepage import GREEN, YELLOW, box_of, open_sample


with Journey("page_clipboard") as j:
    wid, first, yellow, green = open_sample(j)
    yx0, yy0, yx1, yy1 = yellow

    # Frame editing: a click selects the frame; Ctrl+Alt+C puts it on the
    # clipboard as a picture.
    j.key("ctrl+2")
    j.click((yx0 + yx1) // 2, (yy0 + yy1) // 2)
    j.wait_until(lambda: ink(j.screenshot(), (yx1 + 1, yy1 + 1, yx1 + 9, yy1 + 9)) > 20,
                 "the handle at the frame's bottom-right corner")
    j.key("ctrl+alt+c")
    j.wait_until(lambda: "image/png" in j.clipboard_targets(), "a PNG picture on the clipboard",
                 detail=lambda: f"targets {j.clipboard_targets()}")
    picture = Image.open(io.BytesIO(j.clipboard("image/png"))).convert("RGB")
    picture.save(j.path("copied-frame.png"))
    j.check(abs(picture.width - (yx1 - yx0)) <= 6 and abs(picture.height - (yy1 - yy0)) <= 6,
            f"the picture is the frame's size on the screen ({picture.size} for {yellow})")
    j.check(colour_count(picture, YELLOW, tolerance=60) > picture.width * 4,
            "the picture shows the frame's yellow border")
    j.check(ink(picture, (picture.width // 4, picture.height // 8, picture.width * 3 // 4, picture.height // 2)) > 50,
            "the picture shows the frame's symbols")

    # Copy and paste: the copy lies a little down and right of the frame.
    j.key("ctrl+c")
    j.key("ctrl+v")
    grown = [None]

    def pasted():
        grown[0] = box_of(j.screenshot(), YELLOW)
        b = grown[0]
        return b is not None and b[0] == yx0 and 10 <= b[2] - yx1 <= 40 and 10 <= b[3] - yy1 <= 40
    j.wait_until(pasted, "the pasted copy down and right of the frame", detail=lambda: f"{yellow} -> {grown[0]}")
    j.shot("pasted")
    j.key("ctrl+z")
    j.wait_until(lambda: box_of(j.screenshot(), YELLOW) == yellow, "the paste undone")

    # Two frames cut together come back together.
    gx0, gy0, gx1, gy1 = green
    j.click((yx0 + yx1) // 2, (yy0 + yy1) // 2)
    j.click((gx0 + gx1) // 2, (gy0 + gy1) // 2, hold="ctrl")
    j.key("ctrl+x")
    j.wait_text(r"desea borrar todos", timeout=30)
    j.shot("asked")
    j.key("Return")  # Yes
    j.wait_until(lambda: box_of(j.screenshot(), YELLOW) is None and box_of(j.screenshot(), GREEN) is None,
                 "both frames cut")
    j.shot("cut")
    j.key("ctrl+v")

    def both_back():
        img = j.screenshot()
        y, g = box_of(img, YELLOW), box_of(img, GREEN)
        return y is not None and g is not None and 10 <= y[0] - yx0 <= 40 and 10 <= g[0] - gx0 <= 40
    j.wait_until(both_back, "both frames pasted back, a little down and right")
    back = j.shot("pasted back")
    green = box_of(back, GREEN)

    # Text from another program, pasted into the empty frame, is written
    # there as if typed: its words get their symbols.
    subprocess.Popen(["xclip", "-selection", "clipboard", "-i"], stdin=subprocess.PIPE,
                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                     env=j.env()).communicate("el gato bebe ".encode())
    j.wait_until(lambda: j.clipboard() == "el gato bebe ", "the other program's text on the clipboard")
    j.key("ctrl+1")
    gx0, gy0, gx1, gy1 = green
    j.click((gx0 + gx1) // 2, (gy0 + gy1) // 2)
    j.key("ctrl+v")
    seen = {}
    found = {}
    # The caret right after the last word can cost the reading its last
    # letter: words are found by their start.
    wanted = ("gato", "beb")

    def written():
        seen.clear()
        seen.update({t.strip(".,").lower(): b for t, b in j.words_on_screen(wid)})
        found.clear()
        for w in wanted:
            for t, b in seen.items():
                if t.startswith(w) and gx0 < b[0] < gx1 and gy0 < b[1] < gy1:
                    found[w] = b
        return len(found) == len(wanted)
    j.wait_until(written, "the pasted words in the frame", timeout=60, detail=lambda: f"words seen {sorted(seen)}")
    img = j.shot("text pasted")
    for w in wanted:
        x0, y0, x1, _ = found[w]
        cx = (x0 + x1) // 2
        j.check(ink(img, (cx - 15, y0 - 45, cx + 15, y0 - 4)) > 60, f"the symbol above {w}")
