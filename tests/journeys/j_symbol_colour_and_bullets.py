"""A word's symbol recoloured and a paragraph bulleted, as a person does it:
type a sentence, give the cat's symbol another colour through Symbols >
Symbol colour... (the Symbol Palette) and see the cat drawn in it, then
switch Bullet Points on in Text > Paragraph... and see the bullet before
the first word, the other words moved on to make room. Saved, closed and
opened again, and opened once more in a fresh start of the program: the
cat is still blue and the bullet still stands before the first word."""

from journey import Journey, colour_count, ink
from quill import TITLE, file_dialog, save_as, start_writing, symbol_band, wait_symbols, wait_title, words_shown


def page_left(img, box):
    """The page's left edge by a word's line: the first pixel left of the
    word, just below its label (clear of a bullet), that is not the page's
    white."""
    x, y = box[0] - 1, box[3] + 12
    while x > 0 and min(img.getpixel((x, y))[:3]) > 235:
        x -= 1
    return x + 1


def bullet_room(left, box):
    """Between the page's left edge and a word's label, on its line: where
    a bullet is drawn."""
    x0, y0, _, y1 = box
    return (left + 2, y0 - 2, x0 - 3, y1 + 2)


BLUE = (0, 0, 255)
CAT_YELLOW = (246, 204, 75)


def find_colour(img, colour, box):
    """The centre of the pixels of exactly one colour inside a box."""
    x0, y0, x1, y1 = box
    px = img.load()
    found = [(x, y) for y in range(y0, y1) for x in range(x0, x1) if px[x, y][:3] == colour]
    if not found:
        return None
    return (sum(x for x, _ in found) // len(found), sum(y for _, y in found) // len(found))


def blue(img, box):
    return colour_count(img, BLUE, box, tolerance=60)


def open_symbols_menu_item(j, below, offset):
    """Opens the Symbols menu and clicks the item `offset` pixels above
    the item whose label starts with `below` (labels that OCR reads
    reliably)."""
    j.key("alt+s")
    x, y = j.find_text(below)
    j.click(x + 20, y - offset)


with Journey("symbol_colour_and_bullets") as j:
    program, main = start_writing(j)
    j.type("The cat sat on a mat. ")
    wait_symbols(j, main, ["cat", "sat", "mat"])
    boxes = words_shown(j, main)
    cat, first = boxes["cat"], boxes["the"]
    j.check(blue(j.screenshot(), symbol_band(cat)) < 20, "the cat is not blue to begin with")
    left = page_left(j.screenshot(), first)
    j.check(ink(j.screenshot(), bullet_room(left, first)) < 10, "no bullet before the first word to begin with")
    j.shot("typed")

    # The cat's symbol in another colour: its yellow becomes blue.
    j.click((cat[0] + cat[2]) // 2, cat[3] - 4)
    open_symbols_menu_item(j, r"^Skin", 22)  # "Symbol colour..." stands above "Skin tone"
    palette = j.wait_window(r"^Symbol Palette$")
    j.shot("palette")
    px, py, pw, ph = j.geometry(palette)
    # The picture's colours stand as buttons in a row at the palette's top
    # right; one of them is the cat's yellow.
    swatch = find_colour(j.screenshot(), CAT_YELLOW, (px + pw // 2, py, px + pw, py + ph // 3))
    j.check(swatch is not None, "the palette offers the cat's yellow")
    j.click(*swatch)
    x, y = j.find_text(r"^Blue$")
    j.click(x, y)
    j.wait_until(lambda: blue(j.screenshot(), (px, py, px + pw // 2, py + ph)) > 200,
                 "the palette's picture shown blue")
    j.shot("blue chosen")
    x, y = j.find_text(r"^Cancel$", wid=palette)
    j.click(x - 86, y)  # OK, beside Cancel
    j.wait_no_window(r"^Symbol Palette$")
    j.wait_until(lambda: blue(j.screenshot(), symbol_band(cat)) > 200, "the cat shown blue",
                 detail=lambda: f"{blue(j.screenshot(), symbol_band(cat))} blue pixels")
    j.shot("recoloured")

    # Bullet points on for the paragraph.
    j.key("alt+t")
    x, y = j.find_text(r"^Paragraph")
    j.click(x, y)
    dialog = j.wait_window(r"^Paragraph Settings$")
    x, y = j.find_text(r"^Bullet$", wid=dialog)
    j.click(x + 14, y + 62)  # "On", under the group's title
    j.shot("bullet on")
    x, y = j.find_text(r"^Cancel$", wid=dialog)
    j.click(x - 86, y)  # OK, beside Cancel
    j.wait_no_window(r"^Paragraph Settings$")

    def bulleted():
        # The first word read whole (a word the bullet pushed into the next
        # one would be cut off), with the bullet before it.
        seen = words_shown(j, main)
        return "the" in seen and ink(j.screenshot(), bullet_room(left, seen["the"])) > 10
    j.wait_until(bulleted, "a bullet before the first word, which is shown whole")
    boxes = words_shown(j, main)
    j.check(boxes["cat"][0] > boxes["the"][2] + 10, "the second word moved on to make room")
    j.shot("bulleted")

    def as_saved(what):
        """The blue cat and the bullet, seen again."""
        main = j.wait_window(TITLE + r"pets(\.qpdoc)?\]$", timeout=60)
        wait_symbols(j, main, ["cat", "sat", "mat"])
        state = {}

        def seen():
            img = j.screenshot()
            boxes = words_shown(j, main)
            if "the" not in boxes or "cat" not in boxes:
                state["detail"] = f"words read: {sorted(boxes)}"
                return False
            state["blue"] = blue(img, symbol_band(boxes["cat"]))
            state["bullet"] = ink(img, bullet_room(page_left(img, boxes["the"]), boxes["the"]))
            state["detail"] = f"{state['blue']} blue pixels on the cat, {state['bullet']} in the bullet's room"
            return state["blue"] > 200 and state["bullet"] > 10
        j.wait_until(seen, f"the blue cat and the bullet {what}", detail=lambda: state.get("detail"))
        j.shot(what)
        return main

    # Saved, closed, and opened again through File > Open.
    path = j.path("Documents", "pets.qpdoc")
    save_as(j, path)
    wait_title(j, r"\[pets(\.qpdoc)?\]$")
    doc = j.zip_entry(path, "doc.xml").decode("utf-8")
    j.check("<Bullet>y</Bullet>" in doc, "the saved document keeps the paragraph's bullet")
    j.key("ctrl+w")
    j.wait_no_window(TITLE + r"pets")
    j.key("ctrl+o")
    file_dialog(j, path)
    main = as_saved("reopened")

    # And in a fresh start of the program.
    j.activate(main)
    j.key("alt+F4")
    j.wait_text(r"sure you want to quit", timeout=30)
    j.key("alt+y")
    j.check(program.wait_exit(60) == 0, "the program ends cleanly")
    program, main = start_writing(j)
    j.key("ctrl+o")
    file_dialog(j, path)
    as_saved("opened after a new start")
