"""Opening a long document someone else wrote: a reader of about twenty
pages of symbolised prose. Its first page shows and takes typing at once,
a page in the middle is reached by dragging the scroll bar's handle and
written to, and its paragraph broken in two with Return and joined again
with Backspace, and two sentences another program offers pasted in after
the word typed, undone and done again; the end of the document is reached with Ctrl+End and written
to, a Return there starts a paragraph on that later page, and saving keeps
every paragraph: the words typed are where they were typed and nothing
else changed."""

import os
import subprocess
import time
import xml.etree.ElementTree as ET

from journey import TIME_SCALE, Journey, JourneyFailure
from quill import TITLE, file_dialog, start_writing, wait_symbols, wait_title, wait_words, words_shown


def scroll_handle(img, window):
    """The document's scroll bar: its column and the handle's top and
    bottom, found as a person finds them, by looking. The bar's groove is a
    narrow even grey column in the right half of the window; the handle is
    the longest light run down that column (the arrows' boxes are short)."""
    x, y, w, h = window
    # The part of the window on the screen.
    w, h = min(w, img.width - x), min(h, img.height - y)
    row = y + h // 2
    runs, start = [], None
    for px in range(x + w // 2, x + w):
        groove = img.getpixel((px, row)) == img.getpixel((px, row + 40)) and 200 <= img.getpixel((px, row))[0] <= 235
        if groove and start is None:
            start = px
        elif not groove and start is not None:
            runs.append((start, px))
            start = None
    bars = [(a, b) for a, b in runs if 8 <= b - a <= 24]
    if not bars:
        return None
    column = (bars[0][0] + bars[0][1]) // 2
    best, start = (0, 0), None
    for py in range(y, y + h):
        light = min(img.getpixel((column, py))) >= 244
        if light and start is None:
            start = py
        elif not light and start is not None:
            best = max(best, (start, py), key=lambda r: r[1] - r[0])
            start = None
    return column, best[0], best[1]


def paragraphs(path):
    """The words of each paragraph of a saved document, as its text
    section holds them (the first alternative of a word with several)."""
    root = ET.fromstring(Journey.zip_entry(path, "doc.xml"))
    found = []
    for cp in root.iter("cp"):
        words = []
        for cs in cp.findall("cs"):
            for e in cs:
                text = e.find("calt/cmap/text") if e.tag == "altlist" else e.find("text") if e.tag == "cmap" else None
                if text is not None and text.text:
                    words.append(text.text)
        found.append(" ".join(words))
    return found


with Journey("open_long_document") as j:
    # The reader is made beforehand, as the word processor saves it, by the
    # build's editing benchmark (the shipped prose, symbolised).
    reader = j.path("Documents", "reader.qpdoc")
    os.makedirs(os.path.dirname(reader), exist_ok=True)
    made = subprocess.run([os.path.join(j.bin_dir, "editbench"), "--pages", "20", "--save", reader],
                          env=dict(os.environ, QT_QPA_PLATFORM="offscreen"), capture_output=True, text=True,
                          timeout=600 * TIME_SCALE)
    j.log(made.stdout.strip())
    j.check(made.returncode == 0 and os.path.exists(reader), f"the reader is made: {made.stderr[-500:]}")
    before = paragraphs(reader)
    j.check(len(before) > 200 and before[0].startswith("This document"),
            f"the reader has its paragraphs ({len(before)})")

    program, main = start_writing(j)
    j.key("ctrl+o")
    file_dialog(j, reader)
    wait_title(j, r"\[reader(\.qpdoc)?\]$", timeout=120)
    wait_symbols(j, main, ["document"], timeout=120)
    j.shot("opened")

    # Typing at once at the start of the first page.
    j.key("ctrl+Home")
    j.type("Zebra ")
    wait_symbols(j, main, ["zebra"])
    wait_title(j, r"\[reader(\.qpdoc)?\*\]$")
    j.shot("first-page-typed")

    # A page in the middle, reached with the scroll bar: its handle dragged
    # half way down. The page had let go of its words while page 1 was
    # shown; it shows them again, and a word typed at the end of one of
    # its lines goes there.
    wx, wy, ww, wh = j.geometry(main)

    def drag_handle_to_middle():
        """Takes the handle, waits a moment as a hand does, pulls it down
        and lets go; true once page 1's first word has left the screen."""
        bar = scroll_handle(j.screenshot(), j.geometry(main))
        j.check(bar is not None and bar[2] - bar[1] >= 8, f"the scroll bar's handle is seen: {bar}")
        column, top, bottom = bar
        j.mouse_down(column, (top + bottom) // 2)
        time.sleep(0.3)
        for step in range(1, 21):
            j.move(column, (top + bottom) // 2 + ((wy + wh // 2) - (top + bottom) // 2) * step // 20)
            time.sleep(0.03)
        time.sleep(0.3)
        j.mouse_up()
        try:
            wait_words(j, main, absent=["zebra"], timeout=20)
            return True
        except JourneyFailure:
            return False

    # A program still busy laying out pages may miss a first pull, as a
    # person then pulls again.
    j.check(any(drag_handle_to_middle() for _ in range(3)), "the view goes to the middle of the document")
    shown = words_shown(j, main)
    j.check(len(shown) > 10, f"the middle page shows its words: {sorted(shown)[:20]}")
    # Into the text: a click on a word of the page, then to the end of its
    # line, where the typing goes.
    # A word near the middle of the window, and the words of its line (words
    # the reader holds: a picture is sometimes read as letters).
    centre = wy + wh // 2
    known = {w.strip(".,!?\u201c\u201d\"';:()").lower() for p in before for w in p.split()}
    labels = {word: box for word, box in shown.items()
              if len(word) >= 3 and word.strip("\u201c\u201d\"';:()") in known}
    _, (x0, y0, x1, y1) = min(labels.items(), key=lambda kv: abs((kv[1][1] + kv[1][3]) // 2 - centre))
    # Its line read on its own as well: the window's read can pass over a
    # word beside a picture.
    line = {word.strip("\u201c\u201d\"';:").lower() for word, box in labels.items() if abs(box[1] - y0) < 15}
    line |= {t.strip(".,!?\u201c\u201d\"';:").lower()
             for t, _ in j.words_on_screen(box=(wx, y1 - 30, wx + ww, y1 + 12))}
    # Read as a list too: a word the page shows on several lines ("the")
    # keeps only one place in the dictionary of words shown.
    line |= {word.strip(".,!?").lower().strip("\u201c\u201d\"';:") for word, box in j.words_on_screen(main)
             if abs(box[1] - y0) < 15}
    j.click((x0 + x1) // 2, (y0 + y1) // 2)
    j.key("End")
    # With its space after it, as a person goes on: the line may end its
    # paragraph, whose last word waits for its space while it is typed.
    j.type(" elephant ")
    wait_symbols(j, main, ["elephant"], timeout=120)
    j.shot("middle-page-typed")
    # A Return there breaks the long paragraph in two after the typed word,
    # and a Backspace joins it again: the saved text below shows nothing
    # was lost or doubled at the join.
    j.key("Return")
    wait_words(j, main, present=["elephant"], timeout=60)
    j.shot("middle-page-split")
    j.key("BackSpace")
    wait_words(j, main, present=["elephant"], timeout=60)
    j.shot("middle-page-joined")
    # Two sentences another program offers, pasted inside the long
    # paragraph right after the typed word: the second runs on into the
    # paragraph's own sentence, and their symbols come.
    j.offer_clipboard(" red ball. Blue kite ", "UTF8_STRING")
    j.key("ctrl+v")
    wait_symbols(j, main, ["ball", "kite"], timeout=120)
    j.shot("middle-page-pasted")
    # Undone, the paste leaves the long paragraph as it was; done again, it
    # is back. The saved text below shows the paragraph put together whole
    # again around the sentences each step kept.
    j.key("ctrl+z")
    wait_words(j, main, present=["elephant"], absent=["ball", "kite"], timeout=60)
    j.shot("middle-page-paste-undone")
    j.key("ctrl+y")
    wait_symbols(j, main, ["ball", "kite"], timeout=120)
    j.shot("middle-page-paste-redone")

    # The end of the document: the view goes to the last page and the word
    # typed there shows.
    j.key("ctrl+End")
    j.type(" Giraffe")
    wait_words(j, main, present=["giraffe"], absent=["zebra"], timeout=120)
    # A Return on that later page: a new paragraph there takes the typing.
    j.key("Return")
    j.type("Lion")
    wait_words(j, main, present=["giraffe", "lion"], absent=["zebra"], timeout=120)
    j.shot("last-page-typed")

    # Saved under its own name: every paragraph kept, the two words where
    # they were typed.
    j.key("ctrl+s")
    wait_title(j, r"\[reader(\.qpdoc)?\]$", timeout=120)
    j.wait_file(reader)
    after = paragraphs(reader)
    j.check(len(after) == len(before) + 1, f"{len(after)} paragraphs saved, were {len(before)} and one was added")
    j.check(after[0] == "Zebra " + before[0], f"the first paragraph starts with the typed word: {after[0][:80]!r}")
    j.check(after[-2] == before[-1] + " Giraffe",
            f"the last paragraph read in ends with the typed word: {after[-2][-80:]!r}")
    j.check(after[-1] == "Lion", f"the paragraph the Return made holds the word typed in it: {after[-1]!r}")
    typed = [i for i in range(len(before) - 1) if "elephant" in after[i].split()]
    j.check(len(typed) == 1 and len(before) // 4 < typed[0] < len(before) * 3 // 4,
            f"the word typed in the middle is in one paragraph in the middle: {typed} of {len(before)}")
    middle = typed[0] if typed else -1
    if typed:
        words = after[middle].split()
        ahead = words[words.index("elephant") - 1].strip(".,!?\u201c\u201d\"';:").lower()
        j.check(ahead in line, f"the word typed follows the line clicked: after {ahead!r}, line {sorted(line)}")
    j.check(middle < 0 or after[middle].replace(" elephant red ball. Blue kite", "", 1) == before[middle],
            f"that paragraph only gained the word and the words pasted after it: {after[middle][:80] if typed else ''!r}")
    changed = [i for i in range(1, len(before) - 1) if after[i] != before[i] and i != middle]
    j.check(not changed, f"no other paragraph changed (changed: {changed[:5]})")
    j.check(program.running(), "the program goes on")
