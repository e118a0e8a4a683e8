"""A new document starts from the user's defaults, not from where the last
one was left: in the first document a large symbol is chosen for the
current symbol and bold italic typing is switched on; a new document
(Ctrl+N) then writes words of the ordinary size, neither bold nor italic.
Tools > Preferences names the font new documents are written in and the
sizes they use; changed there, the next new document takes the new sizes.
(A size chosen for the current symbols used to stay for every later
document, and a new document took the typing format of the last caret.)"""

import re

from journey import Journey, ink
from quill import start_writing, wait_symbols, wait_title, wait_words, words_shown_in_lines

PREFERENCES = r"^Set Start-up Preferences$"


def label_band(box):
    """A word's label with room to grow (bold letters are wider)."""
    x0, y0, x1, y1 = box
    return (x0 - 12, y1 - 16, x1 + 12, y1 + 4)


def symbol_height(img, box):
    """How tall the symbol above a word's label is: the inked rows going up
    from the label to the first blank gap."""
    x0, y0, x1, _ = box
    cx = (x0 + x1) // 2
    bottom = top = None
    blank = 0
    for y in range(y0 - 4, max(0, y0 - 400), -1):
        if ink(img, (cx - 70, y, cx + 70, y + 1)) > 0:
            bottom = y if bottom is None else bottom
            top, blank = y, 0
        elif bottom is not None:
            blank += 1
            if blank >= 15:
                break
    return 0 if bottom is None else bottom - top + 1


def measure(j, main, word):
    """The symbol's height and the label's ink of a word on the page."""
    found = {}
    j.wait_until(lambda: found.update(words_shown_in_lines(j, main, [word])) or word in found,
                 f"the word '{word}' read on the page", timeout=30)
    box = found[word]
    img = j.screenshot()
    return symbol_height(img, box), ink(img, label_band(box))


def open_text_preferences(j):
    j.key("alt+o")
    j.key("p")
    prefs = j.wait_window(PREFERENCES)
    x, y = j.find_text(r"^Text/G", wid=prefs)  # the tab "Text/Graphics"
    j.click(x, y)
    j.wait_text(r"Font size", wid=prefs)
    return prefs


def field_after(j, prefs, label, width=260):
    """The text of the box right of the first label of the preferences that
    matches (the box reaches no further than width pixels beyond it: the
    next column's labels stand there)."""
    words = j.words_on_screen(prefs)
    found = [b for t, b in words if re.search(label, t)]
    j.check(found, f"the label /{label}/ in the preferences")
    x0, y0, x1, y1 = min(found, key=lambda b: (b[0], b[1]))
    return " ".join(t for t, b in words
                    if x1 < b[0] < x1 + width and abs((b[1] + b[3]) / 2 - (y0 + y1) / 2) < 10)


with Journey("new_document_defaults") as j:
    program, main = start_writing(j)

    # What the preferences say new documents are written with.
    prefs = open_text_preferences(j)
    j.shot("preferences")
    font = field_after(j, prefs, r"^Name$")
    j.check(re.search(r"[A-Za-z]{3,}", font), f"the document font is named: {font!r}")
    j.wait_text(r"\b20\b", wid=prefs)
    j.wait_text(r"\b14\b", wid=prefs)
    j.key("Escape")
    j.wait_no_window(PREFERENCES)

    j.type("The cat sat. ")
    wait_symbols(j, main, ["cat", "sat"])
    plain_symbol, plain_label = measure(j, main, "cat")
    j.check(plain_symbol > 20, f"the cat's symbol is drawn ({plain_symbol} pixels)")

    # A large symbol for the current symbol, and bold italic typing.
    j.key("alt+s")
    x, y = j.find_text(r"^size\.")
    j.click(x, y)
    dialog = j.wait_window(r"^Symbol Size$")
    j.key("ctrl+a")
    j.type("46")
    j.wait_text(r"current symbol", wid=dialog)
    x, y = j.find_text(r"^Cancel$", wid=dialog)
    j.click(x - 86, y)  # OK, beside Cancel
    j.wait_no_window(r"^Symbol Size$")
    j.key("ctrl+b", "ctrl+i")
    j.type("A dog ran. ")
    wait_symbols(j, main, ["dog"])
    big_symbol, bold_label = measure(j, main, "dog")
    j.shot("large-bold-italic")
    j.check(big_symbol > plain_symbol * 2, f"the dog's symbol is large ({big_symbol} against {plain_symbol})")

    # A new document: the ordinary size, plain letters.
    j.key("ctrl+n")
    wait_title(j, r"Untitled document 2")
    wait_words(j, main, absent=["dog"])
    j.type("The cat sat. ")
    wait_symbols(j, main, ["cat", "sat"])
    j.shot("new-document")
    symbol, label = measure(j, main, "cat")
    j.check(abs(symbol - plain_symbol) <= max(4, plain_symbol // 10),
            f"the new document's symbols have the ordinary size ({symbol} against {plain_symbol})")
    j.check(label < plain_label * 1.2,
            f"the new document's words are not bold ({label} against {plain_label} of plain letters)")

    # Larger sizes in the preferences: the next new document takes them.
    prefs = open_text_preferences(j)
    for label_text, value in ((r"^size$", "28"), (r"^\(mm\)$", "24")):
        words = j.words_on_screen(prefs)
        found = [b for t, b in words if re.search(label_text, t)]
        j.check(found, f"the label /{label_text}/ in the preferences")
        x0, y0, x1, y1 = found[0]
        # The spin box stands right of its label; its number is typed over.
        boxes = [b for t, b in words if re.fullmatch(r"\d+", t) and b[0] > x1 and abs(b[1] - y0) < 12]
        j.check(boxes, f"the number right of /{label_text}/")
        bx = (boxes[0][0] + boxes[0][2]) // 2
        j.click(bx, (boxes[0][1] + boxes[0][3]) // 2, repeat=2)
        j.key("ctrl+a")
        j.type(value)
    j.shot("larger-defaults")
    j.key("Return")
    j.wait_no_window(PREFERENCES)
    j.key("ctrl+n")
    wait_title(j, r"Untitled document 3")
    j.type("The cat sat. ")
    wait_symbols(j, main, ["cat", "sat"])
    j.shot("larger-new-document")
    symbol, label = measure(j, main, "cat")
    j.check(symbol > plain_symbol * 1.4,
            f"a new document takes the larger symbol size of the preferences ({symbol} against {plain_symbol})")
    j.check(label > plain_label * 1.2,
            f"a new document takes the larger font size of the preferences ({label} against {plain_label})")
