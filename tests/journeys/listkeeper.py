"""Steps of the wordlist program that several journeys share: reading its
side tabs and panes, opening the user's own wordlist, saving, the
designer's search row and the previewer's parts on the screen."""

import os
import re
import subprocess
import tempfile

from PIL import Image, ImageOps

from journey import SCREEN

TITLE = r"^ListKeeper"
# The two pictures told apart by their colours: "always" is drawn in blue
# only, "again" has a yellow disc in it.
BLUE = (61, 124, 201)
YELLOW = (251, 211, 77)


def find_vertical(j, pattern):
    """Reads the screen turned a quarter to the left, where text written
    downwards (tabs on a window's right side) reads across; the screen point
    of the first word matching pattern, or None."""
    img = j.screenshot().rotate(90, expand=True)
    grey = ImageOps.grayscale(img).resize((img.width * 2, img.height * 2), Image.LANCZOS)
    with tempfile.NamedTemporaryFile(suffix=".png", dir=j.out, delete=False) as f:
        tmp = f.name
    try:
        grey.save(tmp)
        r = subprocess.run(["tesseract", tmp, "-", "--psm", "11", "tsv"], capture_output=True, text=True,
                           env=dict(os.environ, OMP_THREAD_LIMIT="1"))
    finally:
        os.unlink(tmp)
    for line in r.stdout.splitlines()[1:]:
        c = line.split("\t")
        if len(c) >= 12 and re.search(pattern, c[11].strip(), re.I):
            left, top, width, height = (int(v) for v in c[6:10])
            xr, yr = (left + width / 2) / 2, (top + height / 2) / 2
            # Turned a quarter to the left, a screen point (x, y) went to
            # (y, width - 1 - x).
            return int(SCREEN[0] - 1 - yr), int(xr)
    return None


def click_vertical(j, pattern):
    found = []
    j.wait_until(lambda: found.append(find_vertical(j, pattern)) or found[-1], f"the side tab /{pattern}/",
                 timeout=30)
    j.click(*found[-1])


def click_word(j, pattern):
    x, y = j.find_text(pattern)
    j.click(x, y)


def tick(j, label):
    """Clicks the check box in front of a label."""
    x, y = j.find_text(rf"^{label}$")
    j.click(x - 25, y)


def leftmost(j, word):
    """The centre of the leftmost button reading word (the left pane's, not
    the designer's)."""
    boxes = sorted(b for t, b in j.words_on_screen() if t == word)
    j.check(boxes, f"a button '{word}' on screen")
    x0, y0, x1, y1 = boxes[0]
    return (x0 + x1) // 2, (y0 + y1) // 2


def read_block(j, wid, inverted=False, above=0):
    """The text of a window read as one block: a list row shown chosen,
    light on dark, reads there where it is lost on the whole screen. The
    block may reach above the window's reported top (the position reported
    for a framed window lies below its top): a block cut through a line of
    text can make the reader lose the next one."""
    x, y, w, h = j.geometry(wid)
    img = ImageOps.grayscale(j.screenshot().crop((max(0, x - 10), max(0, y - above), x + w + 10, y + h + 10)))
    if inverted:
        img = ImageOps.invert(img)
    img = img.resize((img.width * 2, img.height * 2), Image.LANCZOS)
    with tempfile.NamedTemporaryFile(suffix=".png", dir=j.out, delete=False) as f:
        tmp = f.name
    try:
        img.save(tmp)
        r = subprocess.run(["tesseract", tmp, "-", "--psm", "6"], capture_output=True, text=True,
                           env=dict(os.environ, OMP_THREAD_LIMIT="1"))
    finally:
        os.unlink(tmp)
    return r.stdout


def open_user_wordlist(j):
    j.key("alt+f", "o")
    j.wait_window(r"^Open a wordlist$")
    click_word(j, r"^User$")
    j.key("Return")
    picker = j.wait_window(r"^Choose a TYKF file$")
    # The row is shown chosen, light on dark, which the reader may miss one
    # way round, or in one cut of the window, and find in another.
    j.wait_until(lambda: any(re.search(r"User Wordlist", read_block(j, picker, inverted, above))
                             for above in (0, 22, 44) for inverted in (False, True)),
                 "the user's wordlist in the picker", timeout=90)
    j.key("Return")
    j.wait_no_window(r"^Choose a TYKF file$")
    j.wait_text(r"Wordlist\.tykf")


def save_answering_yes(j):
    j.key("alt+f", "s")
    j.wait_window(r"^Confirm$")
    click_word(j, r"^Yes$")
    j.wait_no_window(r"^Confirm$")
    # The keys pressed next go to the window once it is given them back
    # (a slow program may not have it active yet).
    j.wait_active(TITLE)
    # The window takes no keys while its status bar says the wordlist is
    # being saved (a busy machine makes that seconds); a person waits for
    # that to go before going on.
    j.wait_until(lambda: not re.search(r"Saving the wordlist", j.read_text()), "the save finished", timeout=120)


def designer_search(j, text):
    """Types text into the designer's search field and searches: the field
    lies between the last two "Search" words (its label and its button; the
    left pane's come first)."""
    boxes = []

    def look():
        boxes[:] = sorted(b for t, b in j.words_on_screen() if t == "Search")
        return len(boxes) >= 4
    j.wait_until(look, "the designer's search row", timeout=30)
    label, button = boxes[-2], boxes[-1]
    j.click((label[2] + button[0]) // 2, (label[1] + label[3]) // 2)
    j.type(text)
    j.key("Return")


def symbol_tab_row(j):
    """The words on the previewer's row of symbol tabs (from the first tab
    on: the left pane's New button lies about as high)."""
    x, y = j.find_text(r"^Symbol$")
    return [(t, b) for t, b in j.words_on_screen() if abs((b[1] + b[3]) // 2 - y) < 10 and b[2] > x - 40]


def click_new_tab(j):
    found = [b for t, b in symbol_tab_row(j) if t == "New"]
    j.check(found, "a New tab on the row of symbol tabs")
    x0, y0, x1, y1 = found[0]
    j.click((x0 + x1) // 2, (y0 + y1) // 2)


def previewer_word_box(j):
    """The previewer's Word field."""
    x, y = j.find_text(r"^Word$")
    return (x + 30, y - 14, x + 360, y + 14)


def previewer_centre(j):
    """The previewer's main picture: the square under its "Symbol 1" tab."""
    x, y = j.find_text(r"^Symbol$")
    return (x + 40, y + 60, x + 200, y + 200)


def click_edit(j):
    """Edit, the button after Delete (its light red tells it has changes to
    take, which the screen reader reads poorly)."""
    ax, ay = leftmost(j, "Add")
    dx, dy = leftmost(j, "Delete")
    j.click(dx + (dx - ax), dy)


def export_tyk(j, name):
    """File > Export > .TYK to a file of the journey's home, answered as a
    user does; the bytes written."""
    export = j.path(name)
    j.key("alt+f", "e", "Return")
    j.wait_text(r"File name|Look in")
    j.type(export)
    j.key("Return")
    j.wait_window(r"^Export \(\*\.tyk\) successful$", timeout=30)
    j.key("Return")
    j.wait_file(export)
    with open(export, "rb") as f:
        return f.read()
