"""Taking back a correction: a word is typed and left, a letter is taken
off it, the cursor leaves again, and Undo puts the letter back. The word
shown then has its own symbol again (the plural "cats" its plural mark),
not the symbol of the shorter word it was for a moment; Redo takes the
letter off again and the shorter word's symbol comes back. A letter typed
on to a finished word and undone after the cursor has left gives the
shorter word back its own symbol too."""

from journey import Journey
from quill import start_writing, symbol_difference, wait_symbols


def uncaret(text, box):
    """A word read with the text caret drawn at its end ("cats|"): the word,
    and its box without the caret's share."""
    if len(text) > 1 and text.endswith("|"):
        x0, y0, x1, y1 = box
        return text[:-1], (x0, y0, x1 - (x1 - x0) // len(text), y1)
    return text, box


with Journey("undo_typing") as j:
    program, main = start_writing(j)
    # The first two words show the singular's and the plural's symbols for
    # comparison; the third is the one corrected.
    j.type("cat cats cats")
    j.key("Home")
    wait_symbols(j, main, ["cat", "cats"])
    words = {}

    def read_words():
        seen = [uncaret(t.strip(".,").lower(), b) for t, b in j.words_on_screen(main)]
        found = [b for t, b in seen if t in ("cat", "cats")]
        if 0 < len(found) < 3:
            # A read of the whole window can pass over a word that a read of
            # its line alone finds.
            x, _, width, _ = j.geometry(main)
            top, bottom = min(b[1] for b in found), max(b[3] for b in found)
            seen = [uncaret(t.strip(".,").lower(), b)
                    for t, b in j.words_on_screen(box=(x, top - 30, x + width, bottom + 12))]
        line = sorted((b for t, b in seen if t in ("cat", "cats")), key=lambda b: b[0])
        # The three words stand on one line in one font: each box takes the
        # first word's top and bottom (a caret read with a word is taller).
        words["boxes"] = [(b[0], line[0][1], b[2], line[0][3]) for b in line[:3]]
        words["text"] = [t for t, _ in sorted(((t, b) for t, b in seen if t in ("cat", "cats")),
                                              key=lambda tb: tb[1][0])][:3]
        return len(line) >= 3

    def third_like(expected_text, like, unlike):
        """The third word reads expected_text and its symbol is the one
        above the word like, clearly not the one above unlike."""
        if not read_words() or words["text"][2] != expected_text:
            return False
        img = j.screenshot()
        boxes = words["boxes"]
        words["difference"] = (symbol_difference(img, boxes[2], boxes[like]),
                               symbol_difference(img, boxes[2], boxes[unlike]))
        near, far = words["difference"]
        return near * 3 < far

    def state():
        return f"words {words.get('text')}, pixels differing from the like/unlike symbol {words.get('difference')}"

    j.wait_until(lambda: third_like("cats", 1, 0), "the third word showing the plural's symbol", timeout=60,
                 detail=state)
    j.shot("typed")

    j.key("End", "BackSpace", "Home")
    j.wait_until(lambda: third_like("cat", 0, 1), "the shortened word showing the singular's symbol", timeout=60,
                 detail=state)
    j.shot("shortened")

    j.key("ctrl+z")
    j.wait_until(lambda: third_like("cats", 1, 0), "the undone word showing the plural's symbol again",
                 timeout=60, detail=state)
    j.shot("undone")

    j.key("ctrl+y", "Home")
    j.wait_until(lambda: third_like("cat", 0, 1), "the redone word showing the singular's symbol again",
                 timeout=60, detail=state)
    j.shot("redone")

    # The other way round: a letter typed on to the word as a step of its
    # own (bold switched on at the typing point first), the cursor gone,
    # and the letter undone: the shorter word shows its own symbol, not the
    # longer word's.
    j.key("End", "ctrl+b")
    j.type("s")
    j.key("Home")
    j.wait_until(lambda: third_like("cats", 1, 0), "the lengthened word showing the plural's symbol", timeout=60,
                 detail=state)
    j.key("ctrl+z", "Home")
    j.wait_until(lambda: third_like("cat", 0, 1), "the word with its letter undone showing the singular's symbol",
                 timeout=60, detail=state)
    j.shot("letter-undone")
