"""A long text pasted from another program, as a person does it: 3,000
words of prose offered on the clipboard as plain text, a line a paragraph,
Ctrl+V into a new document. The window answers at once: the view goes with
the caret to the end of the text, and a word typed there shows while the
status line still counts the words whose symbols are being looked up; the
symbols then arrive. Ctrl+Home shows the start of the text, and Ctrl+End
the end again with the caret in sight; Returns typed there run onto a new
page and the view follows the caret. Once, the window froze for about ten
seconds, the last pasted word stayed without its picture, and the view
stayed a page above the caret."""

import os
import re
import time

from journey import SCREEN, TIME_SCALE, Journey, text_carets
from quill import start_writing, wait_symbols, wait_words, words_shown_in_lines


def prose(words):
    """The first words of the shipped prose, its paragraphs of 20 words or
    more a line each."""
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "..", "data", "texts", "jargon-file.txt"), encoding="utf-8") as f:
        blocks = re.split(r"\n\s*\n", f.read())
    lines = []
    for block in blocks:
        text = " ".join(block.split())
        if words <= 0:
            break
        if text.count(" ") < 19:
            continue
        taken = text.split(" ")[:words]
        lines.append(" ".join(taken))
        words -= len(taken)
    return lines


def caret_in(img, box):
    """Whether a text caret shows inside a box of the screen."""
    x0, y0, x1, y1 = box
    return any(x0 <= x < x1 and y0 <= y < y1 for x, y, _, _ in text_carets(img))


with Journey("long_paste") as j:
    program, main = start_writing(j)
    mx, my, mw, mh = j.geometry(main)
    page = (mx, my + 60, mx + mw - 280, my + mh - 30)  # the document's view, left of the side panel
    # The status bar along the window's foot (on the screen).
    foot = min(my + mh, SCREEN[1])
    status = (mx, foot - 28, mx + mw, foot)
    # The prose is cut after its 3,000th word, which may end inside a
    # fixed expression whose words show no picture ("no longer"): a last
    # line of plain words ends the text, its last words pictured ones.
    lines = prose(3000) + ["The children played with a big red ball."]
    j.offer_clipboard("\r\n".join(lines), "UTF8_STRING")
    last_words = [w.strip(".,;:!?\u2018\u2019\u201c\u201d\"'()").lower() for w in lines[-1].split()[-6:]]
    last_words = [w for w in last_words if len(w) >= 3 and w.isalpha()][-2:]

    j.key("ctrl+v")
    # Screens taken while the paste is taken in: read afterwards, so that
    # a short progress is not missed while one of them is read.
    screens = []
    until = time.monotonic() + 20 * TIME_SCALE
    while time.monotonic() < until and len(screens) < 120:
        screens.append(j.screenshot())
        time.sleep(0.05)
        # The view at the end of the text with the caret there: the window
        # answered.
        if len(screens) % 10 == 0 and caret_in(screens[-1], page):
            break
    j.type(" Zebra ")
    wait_words(j, main, present=["zebra"], timeout=60)
    j.shot("pasted-and-typed")
    told = ""
    for img in screens + [j.screenshot()]:
        told = j.read_text(img=img, box=status)
        if re.search(r"Looking up symbols", told):
            break
    j.check(re.search(r"Looking up symbols: [\d,]+ of [\d,]+ words done", told),
            f"the status line counted the words looked up while the symbols came (read: {told.strip()!r})")
    j.check(caret_in(j.screenshot(), page), "the caret in sight after the paste and the word typed")
    # The symbols arrive for the words on the screen, and the count goes.
    wait_symbols(j, main, last_words + ["zebra"], timeout=120)
    j.wait_until(lambda: not re.search(r"Looking up", j.read_text(box=status)), "the status line done counting",
                 timeout=120)
    j.shot("symbolised")

    # The start of the text, then its end again.
    j.key("ctrl+Home")
    wait_words(j, main, present=["document", "collection"], absent=["zebra"], timeout=60)
    j.key("ctrl+End")
    wait_words(j, main, present=["zebra"] + last_words, absent=["collection"], timeout=60)
    j.wait_until(lambda: caret_in(j.screenshot(), page), "the caret in sight after Ctrl+End")
    j.shot("end")

    # Lines typed at the end run onto a new page: the view keeps the caret
    # in sight, each line's word on the screen as it is typed.
    animals = ["cat", "dog", "bird", "fish", "horse", "sheep", "goat", "duck", "frog", "lion", "tiger", "bear"]
    for n, animal in enumerate(animals):
        j.key("Return")
        j.type(f"The {animal} ")
        wait_words(j, main, present=[animal], timeout=60)
        if not caret_in(j.screenshot(), page):
            j.wait_until(lambda: caret_in(j.screenshot(), page), f"the caret in sight after line {n + 1}")
    j.shot("typed-on")
    seen = words_shown_in_lines(j, main, ["bear"])
    j.check("bear" in seen and "collection" not in seen, "the view shows the last line typed")
    j.check(program.running(), "the program goes on")
