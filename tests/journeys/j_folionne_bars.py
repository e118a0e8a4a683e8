"""A teacher uses the bars of the page-layout program's two modes: in
writing mode a tool of the writing tools bar draws a frame of words with
their pictures and another of words alone, and the text format bar makes
the last words bold and then one size larger (its size box showing the new
size), and shows the pictures a word can have; a speech bubble from the
callouts' palette is drawn on the page; in design mode the grouping bar picks both frames and groups them,
and dragging one frame then moves the other with it."""

import folionne
from journey import Journey, colourful, ink

TOOL_BLUE = (0, 150, 220)   # the frames drawn on the writing tools' pictures
ORANGE = (250, 190, 60)     # the frame the grouping bar's pictures move


with Journey("folionne_bars") as j:
    j._run(["setxkbmap", "es"])
    program, main = folionne.start(j)
    j.wait_until(lambda: folionne.page_box(j.screenshot()), "the page", timeout=30)
    x0, y0, x1, y1 = folionne.page_box(j.screenshot())
    first = j.shot("writing-mode")
    w, h = first.size

    # The writing tools, below the mode bar: four tools and the fitting
    # button carry a frame drawn in blue.
    tools = folionne.buttons_drawn_in(first, TOOL_BLUE, (0, 250, 100, h - 100))
    j.check(len(tools) >= 4, f"the writing tools bar's tools ({len(tools)} found)")

    # Words and pictures in a set space: a frame dragged on the page.
    top = (x0 + 40, y0 + 60, x1 - 40, y0 + 220)
    j.click(*tools[1])
    j.drag(top[0], top[1], top[2], top[3])
    j.type("el perro y el gato ")
    j.wait_until(lambda: colourful(j.screenshot(), top) > 150, "the words' pictures", timeout=60)

    # The last two words made bold, then one size larger, with the text
    # format bar on the right.
    seen = {}

    def words_read():
        seen.clear()
        seen.update({t.lower(): b for t, b in j.words_on_screen(box=top)})
        return "perro" in seen and "gato" in seen

    j.wait_until(words_read, "the words read on the page", timeout=30)
    perro, gato = seen["perro"], seen["gato"]
    line = (gato[1] + gato[3]) // 2
    j.drag(perro[2] + 8, line, gato[2] + 4, line)
    fx, fy = j.find_text(r"^Fuente$", box=(w * 3 // 4, 60, w, 200))
    plain = ink(j.screenshot(), top)
    j.click(fx + 7, fy + 66)
    j.wait_until(lambda: ink(j.screenshot(), top) > plain + 40, "the words bold", timeout=30)
    bold = ink(j.screenshot(), top)
    j.click(fx + 108, fy + 104)
    j.wait_until(lambda: ink(j.screenshot(), top) > bold + 40, "the words larger", timeout=30)
    j.wait_text(r"\b22\b", box=(w * 3 // 4, fy + 60, w, fy + 130))
    j.shot("writing-mode-bars")

    # The caret after "gato": the bar's foot shows the pictures it can
    # have.
    choices = (w * 3 // 4 + 100, fy + 450, w - 10, h - 80)
    j.click(gato[2] + 30, line)
    j.wait_until(lambda: colourful(j.screenshot(), choices) > 100, "the word's pictures to choose from", timeout=30)
    j.shot("picture-choices")

    # Words alone, growing with the text: a second frame lower down.
    j.click(*tools[2])
    low = (x0 + 40, y0 + 300, x1 - 40, y0 + 380)
    j.drag(low[0], low[1], low[2], low[3])
    j.type("uno dos tres ")
    j.wait_until(lambda: ink(j.screenshot(), low) > 150, "the second frame's words", timeout=30)

    # A speech bubble from the callouts' palette (the writing tools'
    # button below the four tools, after a small gap), drawn below the
    # frames.
    j.click(tools[3][0], tools[3][1] + (tools[3][1] - tools[2][1]) + 8)
    palette = j.wait_window(r"^Llamadas de texto$", timeout=30)
    hx, hy = j.find_text(r"^Hablar$", wid=palette)
    j.click(hx + 30, hy + 50)
    bubble = (x0 + 60, y0 + 450, x0 + 260, y0 + 560)
    bare = ink(j.screenshot(), bubble)
    j.drag(bubble[0] + 10, bubble[1] + 10, bubble[2] - 10, bubble[3] - 10)
    # The bubble drawn, the palette goes (the rubber band alone is far
    # less ink than the bubble's outline).
    j.wait_no_window(r"^Llamadas de texto$", timeout=30)
    j.wait_until(lambda: ink(j.screenshot(), bubble) > bare + 800, "the speech bubble on the page", timeout=30)
    j.shot("speech-bubble")

    # Design mode (the mode bar's second button, below its label): the
    # grouping bar on the left, its six buttons' pictures moving an orange
    # frame.
    ax, ay = j.find_text(r"^Aj", box=(0, 150, 90, 240))
    j.click(ax, ay + 40)
    group = []

    def grouping_bar():
        group[:] = folionne.buttons_drawn_in(j.screenshot(), ORANGE, (0, 220, 100, h - 100))
        return len(group) == 6

    j.wait_until(grouping_bar, "the grouping bar's six buttons", timeout=30)
    j.shot("design-mode-bars")
    # The page is laid out again beside the picture browser: the frames
    # are where they were on it.
    j.wait_until(lambda: folionne.page_box(j.screenshot()), "the page in design mode", timeout=30)
    d = folionne.page_box(j.screenshot())

    def on_page(x, y):
        return (d[0] + (x - x0) * (d[2] - d[0]) // (x1 - x0), d[1] + (y - y0) * (d[3] - d[1]) // (y1 - y0))

    a = on_page((top[0] + top[2]) // 2, top[1] + 30)
    b = on_page(low[0] + 60, low[1] + 12)

    # Group: pressed, both frames picked with a click each, pressed again.
    j.click(*group[0])
    j.click(*a)
    j.click(*b)
    j.click(*group[0])

    # The group moves as one: dragging the first frame takes the second
    # along.
    below = (b[0] - 60, b[1] - 15, b[0] + 60, b[1] + 15)
    words_before = ink(j.screenshot(), below)
    j.drag(a[0], a[1], a[0], a[1] + 120, steps=20)
    moved = (below[0], below[1] + 120, below[2], below[3] + 120)
    j.wait_until(lambda: ink(j.screenshot(), moved) > words_before // 2 and ink(j.screenshot(), below) < words_before // 2,
                 "the second frame moved with the first", timeout=30)
    j.shot("group-moved")

    j.key("ctrl+z")
    j.wait_until(lambda: ink(j.screenshot(), below) > words_before // 2, "the move undone", timeout=30)
    j.activate(main)
    j.key("alt+F4")
    # The changed document: not saved.
    x, y = j.find_text(r"^\W*No$", timeout=30)
    j.click(x, y)
    j.check(program.wait_exit(60) == 0, "the program ends cleanly")
