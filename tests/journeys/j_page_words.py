"""A pupil corrects a sentence in the page-layout program: three words
typed into a frame show their symbols; the middle one deleted with
Ctrl+Delete leaves the word after it with its symbol. The right mouse
button then takes the frame as a whole (its handles show, and the arrow
keys move it), and a second right click gives it back to writing (the
arrow keys move the caret, the frame stays, and a word typed gets its
symbol)."""

import folionne
from journey import Journey


def colourful(px, x, y):
    r, g, b = px[x, y][:3]
    # The magenta move bars of a frame selected as a whole, with the
    # pointer resting inside it, are no symbol.
    if r > 230 and g < 30 and b > 230:
        return False
    return max(r, g, b) - min(r, g, b) > 60


def symbol_spans(img, box, gap=6):
    """The column ranges of the box holding plainly coloured pixels (the
    symbols; words and frames are black and white), left to right: columns
    with colour grouped, a group ending where gap columns hold none."""
    x0, y0, x1, y1 = box
    px = img.load()
    cols = [x for x in range(x0, x1) if sum(1 for y in range(y0, y1, 2) if colourful(px, x, y)) >= 2]
    spans = []
    for x in cols:
        if spans and x - spans[-1][1] <= gap:
            spans[-1][1] = x
        else:
            spans.append([x, x])
    return [tuple(s) for s in spans if s[1] - s[0] >= 4]


def solid_dark_square(img, box, size=5):
    """Whether the box holds a solid dark square of size x size pixels: a
    selected frame's handle (a frame being written in has a dotted outline
    only)."""
    x0, y0, x1, y1 = box
    px = img.load()
    dark = {(x, y) for y in range(y0, y1) for x in range(x0, x1) if sum(px[x, y][:3]) < 150}
    return any(all((x + i, y + k) in dark for i in range(size) for k in range(size)) for (x, y) in dark)


with Journey("page_words") as j:
    j._run(["setxkbmap", "es"])
    program, main = folionne.start(j)
    j.wait_until(lambda: folionne.page_box(j.screenshot()), "the page", timeout=30)
    x0, y0, x1, y1 = folionne.page_box(j.screenshot())
    frame = (x0 + 60, y0 + 80, x1 - 60, y0 + 380)
    band = (frame[0], frame[1] - 10, frame[2], frame[3])
    j.key("ctrl+t")
    j.drag(frame[0], frame[1], frame[2], frame[1] + 120)
    j.type("gato perro sol ")
    j.key("F10")
    j.wait_until(lambda: len(symbol_spans(j.screenshot(), band)) == 3, "the three words' symbols", timeout=60,
                 detail=lambda: f"symbols at {symbol_spans(j.screenshot(), band)}")
    j.shot("three-symbols")

    # "perro" deleted as a whole word: "sol" comes next to "gato" with its
    # symbol.
    j.key("ctrl+Home")
    j.key("ctrl+Right")
    j.key("ctrl+Delete")
    j.wait_until(lambda: len(symbol_spans(j.screenshot(), band)) == 2, "two symbols: gato and sol", timeout=60,
                 detail=lambda: f"symbols at {symbol_spans(j.screenshot(), band)}")
    j.shot("word-deleted")
    spans = symbol_spans(j.screenshot(), band)

    # The right button on the frame's text: the frame as a whole, its
    # handles at its corner; the Left key moves the whole frame.
    corner = (frame[0] - 20, frame[1] - 20, frame[0] + 14, frame[1] + 14)
    j.check(not solid_dark_square(j.screenshot(), corner), "no handles while writing")
    sx = (spans[0][0] + spans[0][1]) // 2
    j.click(sx, frame[1] + 40, button=3)
    j.wait_until(lambda: solid_dark_square(j.screenshot(), corner), "the frame's handles at its corner", timeout=30)
    j.shot("frame-as-a-whole")
    for _ in range(10):
        j.key("Left")

    def moved():
        now = symbol_spans(j.screenshot(), band)
        return len(now) == 2 and all(a[0] < b[0] - 4 for a, b in zip(now, spans))
    j.wait_until(moved, "the frame moved left with its symbols", timeout=30,
                 detail=lambda: f"symbols at {symbol_spans(j.screenshot(), band)}, before {spans}")
    j.shot("frame-moved")
    spans = symbol_spans(j.screenshot(), band)

    # A second right click: writing again, the handles gone; the Left key
    # moves the caret and leaves the frame where it is; a word typed at the
    # end gets its symbol after the other two, which have not moved.
    sx = (spans[0][0] + spans[0][1]) // 2
    j.click(sx, frame[1] + 40, button=3)
    j.wait_until(lambda: not solid_dark_square(j.screenshot(), (spans[0][0] - 30, frame[1] - 20, spans[0][0], frame[1] + 14)),
                 "the handles gone", timeout=30)
    for _ in range(3):
        j.key("Left")
    j.key("ctrl+End")
    j.type("casa ")

    def third():
        now = symbol_spans(j.screenshot(), band)
        return len(now) == 3 and all(abs(a[0] - b[0]) <= 1 for a, b in zip(now, spans))
    j.wait_until(third, "a third symbol after the two that stayed", timeout=60,
                 detail=lambda: f"symbols at {symbol_spans(j.screenshot(), band)}, before {spans}")
    j.shot("writing-again")
