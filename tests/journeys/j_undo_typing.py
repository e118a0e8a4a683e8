"""Taking back a correction: a word is typed and left, a letter is taken
off it, the cursor leaves again, and Undo puts the letter back. The word
shown then has its own symbol again (the plural "cats" its plural mark),
not the symbol of the shorter word it was for a moment; Redo takes the
letter off again and the shorter word's symbol comes back."""

from journey import Journey
from quill import start_writing, symbol_difference, wait_symbols


with Journey("undo_typing") as j:
    program, main = start_writing(j)
    # The first two words show the singular's and the plural's symbols for
    # comparison; the third is the one corrected.
    j.type("cat cats cats")
    j.key("Home")
    wait_symbols(j, main, ["cat", "cats"])
    words = {}

    def read_words():
        seen = [(t.strip(".,").lower(), b) for t, b in j.words_on_screen(main)]
        line = sorted((b for t, b in seen if t in ("cat", "cats")), key=lambda b: b[0])
        words["boxes"] = line[:3]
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
