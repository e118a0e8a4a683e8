"""Formatting a whole paragraph of three sentences at once, as a person does
it: every word typed, Ctrl+A selects all, Ctrl+B makes it bold and Ctrl+I
italic; every sentence shows it, not only the last one typed. Saved, closed
and opened again, the document shows exactly what was on the screen."""

from journey import Journey
from quill import TITLE, differing, file_dialog, save_as, start_writing, wait_symbols, wait_title, words_shown

# One word of each sentence.
WORDS = ["cat", "dog", "bird"]


def label_band(box):
    """A word's label with room to grow (bold letters are wider, italic
    ones lean out)."""
    x0, y0, x1, y1 = box
    return (x0 - 12, y1 - 18, x1 + 14, y1 + 4)


def letters(img, box):
    """The dark pixels of the letters in a box (the selection's colour
    behind them is not dark)."""
    c = img.crop(box)
    px = c.load()
    return [(x, y) for y in range(c.height) for x in range(c.width) if max(px[x, y][:3]) < 110]


def weight(img, box):
    return len(letters(img, label_band(box)))


def slant(img, box):
    """How far the letters lean: the shear that stands their strokes up
    straightest (its columns of dark pixels the most piled up); about 0 for
    upright letters, a quarter for italic ones."""
    pts = letters(img, label_band(box))
    if not pts:
        return 0
    foot = max(y for _, y in pts)
    best = None
    for k in range(-10, 11):
        s = k * 0.05
        columns = {}
        for x, y in pts:
            c = round(x - s * (foot - y))
            columns[c] = columns.get(c, 0) + 1
        score = sum(v * v for v in columns.values())
        if best is None or score > best[0]:
            best = (score, s)
    return best[1]


# The words compared before saving and after opening: every word read but
# those the text cursor stands beside ("The" after opening, "home." before).
COMPARED = ["cat", "sat", "on", "mat", "a", "dog", "ran", "to", "park", "bird", "flew"]


def crops(img, boxes):
    return {w: img.crop(label_band(boxes[w])) for w in COMPARED if w in boxes}


with Journey("format_whole_paragraph") as j:
    program, main = start_writing(j)
    j.type("The cat sat on the mat. A dog ran to the park. The bird flew home. ")
    wait_symbols(j, main, WORDS)
    boxes = words_shown(j, main)
    img = j.screenshot()
    plain = {w: weight(img, boxes[w]) for w in WORDS}
    j.check(all(abs(slant(img, boxes[w])) < 0.15 for w in WORDS), "the words typed stand upright")
    j.shot("typed")

    # Everything selected, made bold and italic: each sentence's word is
    # written heavier and leaning, not only the last one's.
    j.key("ctrl+a")
    j.key("ctrl+b")
    j.wait_until(lambda: all(weight(j.screenshot(), boxes[w]) > plain[w] * 1.2 for w in WORDS),
                 "every sentence shown bold",
                 detail=lambda: {w: (weight(j.screenshot(), boxes[w]), plain[w]) for w in WORDS})
    j.shot("bold")
    j.key("ctrl+i")
    j.wait_until(lambda: all(slant(j.screenshot(), boxes[w]) >= 0.15 for w in WORDS),
                 "every sentence shown italic as well",
                 detail=lambda: {w: slant(j.screenshot(), boxes[w]) for w in WORDS})
    # The selection taken away to see the words as they are.
    j.key("ctrl+End")

    def bold_italic(img):
        return all(weight(img, boxes[w]) > plain[w] * 1.2 and slant(img, boxes[w]) >= 0.15 for w in WORDS)
    j.wait_until(lambda: bold_italic(j.screenshot()), "the words bold italic with nothing selected")
    j.shot("bold-italic")
    before = crops(j.screenshot(), boxes)
    j.check(len(before) >= 9, f"the words to compare read on the page ({sorted(before)})")

    # Saved, closed and opened again: what shows is what was shown.
    path = j.path("Documents", "three sentences.qpdoc")
    save_as(j, path)
    wait_title(j, r"three sentences(\.qpdoc)?\]$")
    j.key("ctrl+w")
    j.wait_until(lambda: not j.windows(TITLE + r"three sentences"), "the document closed")
    j.key("ctrl+o")
    file_dialog(j, path)
    main = j.wait_window(TITLE + r"three sentences(\.qpdoc)?\]$", timeout=60)
    wait_symbols(j, main, WORDS)
    j.wait_until(lambda: all(differing(crops(j.screenshot(), boxes)[w], before[w]) < 25 for w in before),
                 "each word shown after opening as it was before saving",
                 detail=lambda: {w: differing(crops(j.screenshot(), boxes)[w], before[w]) for w in before})
    j.check(bold_italic(j.screenshot()), "the words bold italic after opening")
    j.shot("reopened")
    j.check(program.running(), "the program goes on")
