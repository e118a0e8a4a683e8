"""The side panel's two choosers as a person uses them. In the symbol
chooser, a word's readings end with the "no symbol" entry (a grey barred
circle): choosing it takes the word's picture away, and Undo brings it
back. In the Graphics browser every folder stands as a folder picture
above its name; a click opens the folder and shows its pictures, and the
up button goes back. The "no symbol" entry used to be missing: the
program's own pictures were refused as lying outside the picture folders,
so the chooser left it out."""

from journey import Journey, colour_count
from quill import start_writing, symbol_above, wait_symbols, words_shown

GREY = (154, 154, 154)  # the "no symbol" circle
AMBER = (246, 211, 122)  # the folder picture's face
SIDE = (1000, 60, 1600, 1000)  # the side panel's part of the screen, read on its own


def grey_centre(img, box):
    """Where the "no symbol" circle's grey stands in box, or None."""
    x0, y0, x1, y1 = box
    x1, y1 = min(x1, img.width), min(y1, img.height)
    points = [(x, y) for y in range(y0, y1, 2) for x in range(x0, x1, 2)
              if all(abs(a - b) <= 6 for a, b in zip(img.getpixel((x, y))[:3], GREY))]
    if len(points) < 40:
        return None
    return (sum(p[0] for p in points) // len(points), sum(p[1] for p in points) // len(points))


with Journey("picture_browser") as j:
    program, main = start_writing(j)
    j.type("The cat sat on the mat. ")
    wait_symbols(j, main, ["cat", "sat", "mat"])
    sat = words_shown(j, main)["sat"]

    # The chooser beside the page lists the readings of "sat", the last
    # entry being "no symbol".
    j.click((sat[0] + sat[2]) // 2, sat[3] - 4)
    tab_x, tab_y = j.find_text(r"^Graphics$", box=SIDE, timeout=60)
    panel = (tab_x - 40, tab_y + 20, tab_x + 300, tab_y + 420)
    j.wait_until(lambda: grey_centre(j.screenshot(), panel), "the chooser's \"no symbol\" entry")
    j.shot("no_symbol_offered")
    j.click(*grey_centre(j.screenshot(), panel))
    j.wait_until(lambda: symbol_above(j.screenshot(), words_shown(j, main)["sat"]) < 30,
                 "'sat' shown without a picture",
                 detail=lambda: f"ink above 'sat': {symbol_above(j.screenshot(), words_shown(j, main)['sat'])}")
    j.check(symbol_above(j.screenshot(), words_shown(j, main)["cat"]) > 150, "'cat' keeps its picture")
    j.shot("no_symbol_chosen")
    j.key("ctrl+z")
    wait_symbols(j, main, ["cat", "sat", "mat"])

    # The Graphics browser: a folder picture above each folder's name.
    j.click(tab_x, tab_y)
    folders = ["mulberry", "openmoji", "parlance", "twemoji"]
    x, y = j.find_text(r"^twemoji$", box=SIDE)
    for name in folders:
        fx, fy = j.find_text(f"^{name}$", box=SIDE)
        j.check(colour_count(j.screenshot(), AMBER, (fx - 25, fy - 45, fx + 25, fy - 10)) > 100,
                f"a folder picture above '{name}'")
    j.shot("folders")

    # A click on the folder picture opens the folder: its pictures with
    # their names, no folders.
    j.click(x, y - 28)
    ax, ay = j.find_text(r"^abacus$", box=SIDE, timeout=60)
    j.check(colour_count(j.screenshot(), AMBER, (ax - 25, ay - 45, ax + 25, ay - 10)) < 100,
            "a picture, not a folder, above 'abacus'")
    j.shot("folder_opened")

    # The up button (the folder with the arrow, top left) goes back.
    j.click(tab_x - 8, tab_y + 46)
    j.find_text(r"^mulberry$", box=SIDE, timeout=60)
    for name in folders:
        fx, fy = j.find_text(f"^{name}$", box=SIDE)
        j.check(colour_count(j.screenshot(), AMBER, (fx - 25, fy - 45, fx + 25, fy - 10)) > 100,
                f"a folder picture above '{name}' again")
    j.shot("back_up")
