"""Writing past the first page: the view follows the text cursor, so the
words being typed stay in sight on the next pages; a mouse drag from the
last line of one page to the first line of the next selects across the
page edge; Delete takes the selected lines away from both pages at once
and Ctrl+Z brings them back; Ctrl+Home brings the start of the
document back into view; and lines selected from there with Shift+Down,
deleted and brought back by Ctrl+Z, show again with their pictures and
nothing left highlighted."""

from journey import Journey
from quill import start_writing, wait_words

with Journey("long_document") as j:
    program, main = start_writing(j)
    j.type("Apple tree.\n")
    # Enough lines to fill more than a page at the default symbol size.
    for i in range(14):
        j.type(f"Line {i} of the text.\n")
    j.type("Zebra crossing. ")
    wait_words(j, main, present=["zebra", "crossing"], absent=["apple"])
    j.shot("later-page")

    # The last line of the first page and the first line of the second are
    # both in sight: drag from the one to the end of the other, as a
    # person selects across the page edge, and copy.
    # The label rows are found by their "Line" word: the numbers also have
    # pictures now, which the text reader can merge with the labels below
    # them. The two lowest rows are lines 12 and 13 ("Zebra" follows 13).
    # The places are taken only once two reads in a row agree: under load
    # the later pages are still being laid out and the view may still move
    # after the lines first show; a drag made from a stale read can start
    # inside the first word and lose its first letter ('ine 12', seen once
    # under load).
    lines = {}
    last = {}

    def both_lines():
        seen = j.words_on_screen(main)
        rows = sorted(((b[1] + b[3]) // 2, b[0]) for t, b in seen if t == "Line")
        if len(rows) < 2:
            return False
        read = {}
        for number, (y, x) in zip(("12", "13"), rows[-2:]):
            ends = [b[2] for t, b in seen if abs((b[1] + b[3]) // 2 - y) < 12]
            read[number] = (x, y, max(ends))
        if read["13"][1] <= read["12"][1]:
            return False
        steady = read == last
        last.clear()
        last.update(read)
        lines.update(read)
        return steady
    j.wait_until(both_lines, "lines 12 and 13 on either side of the page edge, standing still", timeout=45,
                 detail=lambda: f"lines read: {lines}")
    x0, y0, _ = lines["12"]
    _, y1, x1 = lines["13"]
    # The drag starts left of the line's first word, in the room its
    # picture leaves there, not on the word's first pixel as the reader
    # saw it: the press then takes the start of the line whatever a pixel
    # or two the reader is off by.
    j.drag(x0 - 12, y0, x1 + 4, y1, steps=20)
    j.shot("selected-across-pages")
    j.key("ctrl+c")
    copied = {}

    def copied_both():
        copied["text"] = " ".join(j.clipboard().split())
        return "12 of the text." in copied["text"] and "Line 13 of the text." in copied["text"]
    j.wait_until(copied_both, "both pages' lines on the clipboard", timeout=30,
                 detail=lambda: f"clipboard: {copied.get('text')!r}")
    j.check("Zebra" not in copied["text"] and "11" not in copied["text"],
            f"only the dragged lines were copied: {copied['text']!r}")

    # The selection still stands: Delete takes both lines away, from both
    # pages, and one undo gives them back. What the document holds is read
    # as a person would get it: all of it selected and copied.
    def whole_text():
        j.key("ctrl+a", "ctrl+c")
        return " ".join(j.clipboard().split())
    j.key("Delete")
    text = {}

    def lines_gone():
        text["now"] = whole_text()
        return ("Line 11 of the text." in text["now"] and "Zebra crossing." in text["now"]
                and "Line 12" not in text["now"] and "Line 13" not in text["now"])
    j.wait_until(lines_gone, "lines 12 and 13 gone, the lines around them kept", timeout=30,
                 detail=lambda: f"document: {text.get('now')!r}")
    j.check(text["now"].startswith("Apple tree. Line 0 of the text."),
            f"the start of the document is as typed: {text['now'][:60]!r}")
    j.key("ctrl+End")
    j.shot("deleted-across-pages")

    j.key("ctrl+z")

    def lines_back():
        text["now"] = whole_text()
        return "Line 11 of the text. Line 12 of the text. Line 13 of the text. Zebra crossing." in text["now"]
    j.wait_until(lines_back, "lines 12 and 13 back where they were after one undo", timeout=30,
                 detail=lambda: f"document: {text.get('now')!r}")

    j.key("ctrl+Home")
    wait_words(j, main, present=["apple", "tree"], absent=["zebra"])
    j.shot("start")

    # Several whole lines selected with the keyboard from the start, deleted
    # and brought back: the lines between the selection's ends come back as
    # they were shown, pictures and all, none of them still highlighted.
    original = whole_text()
    j.key("ctrl+Home")
    j.key(*["shift+Down"] * 5)
    j.shot("selected-from-start")
    j.key("Delete")

    def start_gone():
        text["now"] = whole_text()
        return "Apple" not in text["now"] and "Line 3 of the text." not in text["now"] and "Zebra" in text["now"]
    j.wait_until(start_gone, "the first lines gone", timeout=30, detail=lambda: f"document: {text.get('now')!r}")
    j.key("ctrl+z")

    def all_back():
        text["now"] = whole_text()
        return text["now"] == original
    j.wait_until(all_back, "every line back after one undo", timeout=30,
                 detail=lambda: f"document: {text.get('now')!r}")
    # (Reading the text selected all of it: Ctrl+Home takes the highlight
    # away with the cursor.)
    j.key("ctrl+Home")
    wait_words(j, main, present=["apple", "tree", "line"], absent=["zebra"])
    j.shot("start-undone")
