"""A word's symbol made smaller, then larger, as a person does it: click
in "cat", Symbols > Decrease symbol size, then Symbols > Symbol size...
with 24 typed in the dialog for the current symbol. After each change the
cat's picture has its new size and every word's label is still read
whole, also the word the larger picture pushes onto the next line. The
labels of the other words used to be cut off at the bottom, and a word
moved to the next line lost its label."""

from journey import Journey, ink
from quill import start_writing, wait_symbols, words_shown_in_lines

WORDS = ["the", "cat", "sat", "on", "mat", "dog", "ran"]  # one-letter words OCR misses


def wait_labels(j, main):
    """Waits until every word's label is read, each line read again on its
    own where the whole window's read passed over one (a label beside a
    picture that changed size)."""
    missing = []

    def read():
        seen = words_shown_in_lines(j, main, WORDS)
        missing[:] = [w for w in WORDS if w not in seen]
        return not missing
    j.wait_until(read, f"the words {WORDS} shown", timeout=60, detail=lambda: f"missing {missing}")


def click_word(j, main, word):
    b = words_shown_in_lines(j, main, [word])[word]
    j.click((b[0] + b[2]) // 2, b[3] - 4)


def symbols_item(j, pattern):
    j.key("alt+s")
    x, y = j.find_text(pattern)
    j.click(x, y)


with Journey("symbol_size") as j:
    program, main = start_writing(j)
    j.type("The cat sat on a mat. A dog ran.")
    wait_symbols(j, main, ["cat", "sat", "mat", "dog"])
    j.shot("typed")

    def cat_picture():
        """How tall the cat's picture is drawn: going up from the foot of its
        label, past the label and the gap over it, the rows with ink up to
        the blank gap over the picture."""
        img = j.screenshot()
        x0, _, x1, y = words_shown_in_lines(j, main, ["cat"])["cat"]
        cx = (x0 + x1) // 2

        def inked(row):
            return ink(img, (cx - 20, row, cx + 20, row + 1)) > 0
        while y > 0 and not inked(y):  # below the letters
            y -= 1
        while y > 0 and inked(y):  # the label
            y -= 1
        while y > 0 and not inked(y):  # the gap over it
            y -= 1
        bottom, blank = y, 0
        while y > 0 and blank < 12:
            blank = 0 if inked(y) else blank + 1
            y -= 1
        return bottom - (y + blank)
    typed = cat_picture()

    click_word(j, main, "cat")
    symbols_item(j, r"^Decrease$")
    j.key("ctrl+End")  # the caret out of the word, which it would split
    wait_labels(j, main)
    # (It was shown at its old size while the sentence typed last was
    # another one.)
    j.wait_until(lambda: cat_picture() < typed * 0.95, "the cat's picture drawn smaller",
                 detail=lambda: f"{cat_picture()} rows high, was {typed}")
    j.shot("smaller")

    click_word(j, main, "cat")
    symbols_item(j, r"^size\.")
    dialog = j.wait_window(r"^Symbol Size$")
    j.key("ctrl+a")
    j.type("24")
    j.wait_text(r"current symbol", wid=dialog)
    x, y = j.find_text(r"^Cancel$", wid=dialog)
    j.click(x - 86, y)  # OK, beside Cancel
    j.wait_no_window(r"^Symbol Size$")
    j.key("ctrl+End")
    wait_labels(j, main)
    j.wait_until(lambda: cat_picture() > typed * 1.05, "the cat's picture drawn larger",
                 detail=lambda: f"{cat_picture()} rows high, was {typed}")
    j.shot("larger")
