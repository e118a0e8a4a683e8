"""A short document written, formatted and printed as a person does it:
type a sentence, make a word bold and red from the Text menu, another larger
with the tool bar's text and symbol size boxes (a size typed into one, then
typing goes on in the text; a size picked from the other's list), choose another
symbol for a word in the symbol chooser and step on with F9, save, close,
open it again and find everything as it was; then write on over three pages
and print the second and third to a PDF file."""

from journey import Journey, ink
from quill import (TITLE, file_dialog, highlighted, save_as, start_writing, symbol_band,
                   wait_symbols, wait_title, words_shown)


def label_band(box):
    """A word's label with room to grow (bold letters are wider)."""
    x0, y0, x1, y1 = box
    return (x0 - 12, y1 - 16, x1 + 12, y1 + 4)


def red(img, box):
    return sum(1 for p in img.crop(box).getdata() if p[0] > 170 and p[1] < 90 and p[2] < 90)


def differing(a, b):
    """How many pixels of two pictures of one size clearly differ."""
    return sum(1 for p, q in zip(a.getdata(), b.getdata())
               if abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2]) > 90)


def find_colour(img, colour, box):
    """The centre of the pixels of exactly one colour inside a box."""
    x0, y0, x1, y1 = box
    px = img.load()
    found = [(x, y) for y in range(y0, y1) for x in range(x0, x1) if px[x, y] == colour]
    if not found:
        return None
    return (sum(x for x, _ in found) // len(found), sum(y for _, y in found) // len(found))


def tool_bar_band(j, wid):
    """The tool bar along the top of the window's client area, across its
    left part (the side panel begins further right)."""
    x, y, _, _ = j.geometry(wid)
    return (x, y, x + 1250, y + 34)


def symbol_height(img, box):
    """How tall the symbol drawn above a word's label is: the inked rows
    going up from the label, from the first to the last before a blank gap
    (the page's white above the symbol)."""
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


def white_fields(img, band):
    """The white edit fields of the tool bar, left to right, as (x0, x1, y):
    the text size box's and the symbol size box's (the font box is drawn
    as a button, not a white field). Each is looked for along a row above
    the middle, where the numbers do not cross it."""
    x0, y0, x1, y1 = band
    px = img.load()
    best = []
    for y in range(y0 + 6, (y0 + y1) // 2):
        fields, start = [], None
        for x in range(x0, x1 + 1):
            white = x < x1 and min(px[x, y]) >= 254
            if white and start is None:
                start = x
            elif not white and start is not None:
                if x - start >= 20:
                    fields.append((start, x - 1, y))
                start = None
        if len(fields) > len(best):
            best = fields
    return best


def pick_in_box(j, band, which, value):
    """Picks a value in one of the tool bar's size boxes (0 the text size, 1
    the symbol size) as a person does: opens its list with the arrow beside
    its number, types the value to go to it in the list, and takes it with
    Return."""
    fields = []

    def shown():
        fields[:] = white_fields(j.screenshot(), band)
        return len(fields) == 2
    j.wait_until(shown, "the tool bar's two size boxes", detail=lambda: f"white fields: {fields}")
    x0, x1, _ = fields[which]
    y = (band[1] + band[3]) // 2
    j.click(x1 + 9, y)  # the arrow
    j.wait_until(lambda: ink(j.screenshot(), (x0, band[3] + 4, x1 + 20, band[3] + 100)) > 300,
                 "the box's list open")
    j.type(str(value))
    j.key("Return")


def type_in_box(j, band, which, value):
    """Types a value into one of the tool bar's size boxes as a person does:
    a click on its number gives it the keys, the number typed over, Return."""
    fields = []

    def shown():
        fields[:] = white_fields(j.screenshot(), band)
        return len(fields) == 2
    j.wait_until(shown, "the tool bar's two size boxes", detail=lambda: f"white fields: {fields}")
    x0, x1, _ = fields[which]
    j.click((x0 + x1) // 2, (band[1] + band[3]) // 2)
    j.key("ctrl+a")
    j.type(str(value))
    j.key("Return")


def print_to_pdf(j, path, pages=None):
    """Prints through the print dialog into a PDF file: every page, or the
    range (first, last)."""
    j.key("ctrl+p")
    dialog = j.wait_window(r"^Print$")
    x, y = j.find_text(r"^Output$", wid=dialog)
    j.click(x + 150, y, repeat=3)  # the output file's box, its text selected
    j.key("ctrl+a")
    j.type(path)
    if pages:
        j.key("alt+o")  # Options >>: the range and copies
        x, y = j.find_text(r"^from$", wid=dialog)
        j.click(x - 50, y)  # the "Pages from" choice
        j.click(x + 55, y)  # the first page's box
        j.key("ctrl+a")
        j.type(str(pages[0]))
        j.key("Tab")
        j.key("ctrl+a")
        j.type(str(pages[1]))
    j.key("Return")  # Print, the dialog's default
    j.wait_no_window(r"^Print$")
    j.wait_file(path)
    j.wait_until(lambda: j.pdf_pages(path) > 0, f"a whole PDF at {path}")


with Journey("write_format_print") as j:
    program, main = start_writing(j)
    # The tool bar shows its buttons' pictures, not their names.
    band = tool_bar_band(j, main)
    j.check(ink(j.screenshot(), band) > 400, "the tool bar shows pictures")
    names = " ".join(t for t, _ in j.words_on_screen(box=band))
    j.check(not any(n in names for n in ("document", "Print", "Undo", "Paste", "Zoom", "Speech")),
            f"the tool bar shows no buttons' names (read: {names!r})")
    j.type("The cat sat on the mat. ")
    wait_symbols(j, main, ["cat", "sat", "mat"])
    boxes = words_shown(j, main)
    cat, sat = boxes["cat"], boxes["sat"]
    plain_ink = ink(j.screenshot(), label_band(cat))

    # "cat" selected with the mouse, then bold from the Text menu and red
    # from its colour dialog.
    j.drag(cat[0] - 3, cat[3] - 5, cat[2] + 3, cat[3] - 5)
    j.wait_until(lambda: highlighted(j.screenshot(), cat) > 40, "'cat' shown selected")
    j.key("alt+t")
    j.wait_text(r"Text colour")
    j.key("b")
    j.key("alt+t")
    x, y = j.find_text(r"^colour")
    j.click(x, y)
    colours = j.wait_window(r"^Colours$")
    x, y = j.find_text(r"^More", wid=colours)
    swatch = find_colour(j.screenshot(), (255, 0, 0), (x - 40, y - 110, x + 120, y - 10))
    j.check(swatch is not None, "the colour dialog offers red")
    j.click(*swatch)
    j.key("Return")  # OK, the dialog's default
    j.wait_no_window(r"^Colours$")
    j.key("End")
    j.wait_until(lambda: red(j.screenshot(), label_band(cat)) > 30, "'cat' written in red")
    j.wait_until(lambda: ink(j.screenshot(), label_band(cat)) > plain_ink * 1.15, "'cat' written bold",
                 detail=lambda: f"ink {ink(j.screenshot(), label_band(cat))}, plain {plain_ink}")
    j.shot("formatted")

    # "mat" made larger through the tool bar's boxes: its text size 36
    # points typed into the text size box, its symbol size 46 picked from
    # the symbol size box's list.
    mat = words_shown(j, main)["mat"]
    small_symbol = symbol_height(j.screenshot(), mat)
    j.drag(mat[0] - 3, mat[3] - 5, mat[2] + 3, mat[3] - 5)
    j.wait_until(lambda: highlighted(j.screenshot(), mat) > 40, "'mat' shown selected")
    type_in_box(j, band, 0, 36)

    def written_larger():
        now = words_shown(j, main).get("mat")
        # Wider as well as higher: the selection's band alone is higher than
        # the word's letters.
        return now is not None and now[3] - now[1] > (mat[3] - mat[1]) * 1.4 \
            and now[2] - now[0] > (mat[2] - mat[0]) * 1.5
    j.wait_until(written_larger, "'mat' written larger", detail=lambda: f"{words_shown(j, main).get('mat')}, was {mat}")
    pick_in_box(j, band, 1, 46)
    j.key("End")  # the selection's colour hides the word from reading
    j.wait_until(lambda: "mat" in words_shown(j, main)
                 and symbol_height(j.screenshot(), words_shown(j, main)["mat"]) > small_symbol * 1.4,
                 "the symbol above 'mat' drawn larger",
                 detail=lambda: f"symbol {symbol_height(j.screenshot(), words_shown(j, main).get('mat', mat))} "
                                f"high, was {small_symbol}")
    big_mat = words_shown(j, main)["mat"]
    j.shot("sizes")
    # The keys are back in the text: a word typed now is written there.
    j.type("now ")
    j.wait_until(lambda: "now" in words_shown(j, main), "'now' typed into the text after the boxes")
    j.key("BackSpace", "BackSpace", "BackSpace", "BackSpace")
    j.wait_until(lambda: "now" not in words_shown(j, main), "'now' taken out again")
    sat = words_shown(j, main)["sat"]  # moved on by the wider bold word

    # Another symbol for "sat": the chooser beside the page lists its
    # readings; a click takes the second, F9 steps on to the third.
    j.click((sat[0] + sat[2]) // 2, sat[3] - 4)
    first = j.screenshot().crop(symbol_band(sat))
    # The chooser's pictures stand in a row under the side panel's tabs
    # ("Graphics", then "Symbols"), each about 80 pixels wide; the first
    # is the one shown.
    tab_x, tab_y = j.find_text(r"^Graphics$")
    second_box = (tab_x + 55, tab_y + 25, tab_x + 130, tab_y + 100)
    j.wait_until(lambda: ink(j.screenshot(), second_box) > 200, "the chooser listing a second symbol for 'sat'")
    j.click(tab_x + 95, tab_y + 63)
    j.wait_until(lambda: differing(j.screenshot().crop(symbol_band(sat)), first) > 100,
                 "the chosen symbol shown above 'sat'")
    second = j.screenshot().crop(symbol_band(sat))
    j.shot("chosen")
    # Back to the word (the click gave the chooser the keys), then F9.
    j.click((sat[0] + sat[2]) // 2, sat[3] - 4)
    j.key("F9")
    j.wait_until(lambda: differing(j.screenshot().crop(symbol_band(sat)), second) > 100
                 and differing(j.screenshot().crop(symbol_band(sat)), first) > 100,
                 "F9 showing the next symbol above 'sat'")
    chosen = j.screenshot().crop(symbol_band(sat))
    j.shot("f9")

    # Saved, closed and opened again: the same words, formatting and symbol.
    path = j.path("Documents", "formatted.qpdoc")
    save_as(j, path)
    wait_title(j, r"formatted(\.qpdoc)?\]$")
    j.key("ctrl+w")
    j.wait_until(lambda: not j.windows(TITLE + r"formatted"), "the document closed")
    j.key("ctrl+o")
    file_dialog(j, path)
    main = j.wait_window(TITLE + r"formatted(\.qpdoc)?\]$", timeout=60)
    wait_symbols(j, main, ["cat", "sat", "mat"])
    j.wait_until(lambda: red(j.screenshot(), label_band(cat)) > 30, "'cat' red again after opening")
    j.check(ink(j.screenshot(), label_band(cat)) > plain_ink * 1.15, "'cat' bold again after opening")
    j.wait_until(lambda: differing(j.screenshot().crop(symbol_band(sat)), chosen) < 40,
                 "the symbol chosen for 'sat' shown again after opening",
                 detail=lambda: f"{differing(j.screenshot().crop(symbol_band(sat)), chosen)} pixels differ")
    j.wait_until(lambda: "mat" in words_shown(j, main)
                 and words_shown(j, main)["mat"][3] - words_shown(j, main)["mat"][1] > (mat[3] - mat[1]) * 1.4
                 and symbol_height(j.screenshot(), words_shown(j, main)["mat"]) > small_symbol * 1.4,
                 "'mat' and its symbol as large again after opening",
                 detail=lambda: f"{words_shown(j, main).get('mat')}, saved {big_mat}")
    j.shot("reopened")

    # Written on over three pages; the second and third printed.
    j.key("ctrl+End")
    for n in range(30):
        j.key("Return")
        j.type(f"Line {n + 1} ")
    everything = j.path("all.pdf")
    print_to_pdf(j, everything)
    pages = j.pdf_pages(everything)
    j.check(pages >= 3, f"the document runs over three pages (it has {pages})")
    some = j.path("some.pdf")
    print_to_pdf(j, some, (2, 3))
    j.check(j.pdf_pages(some) == 2, f"two pages printed, not {j.pdf_pages(some)}")
    printed = j.pdf_text(some)
    j.check(printed.split() == j.pdf_text(everything, 2, 3).split(),
            "the pages printed are the document's second and third")
    j.check("cat" not in printed, "the first page is not printed")
    j.check("Line 30" in " ".join(j.pdf_text(everything).split()), "every line typed is printed")
    page = j.pdf_page_image(everything, 1)
    j.check(red(page, (0, 0, page.width, page.height)) > 10, "the red word printed in red")
    j.check(ink(page) > 500, "the symbols printed on the first page")
