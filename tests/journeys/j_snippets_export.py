"""The snippets edition, as a teacher uses it to make a picture of each
sentence for a worksheet: started with "snippets", it opens straight on a
document; twelve paragraphs typed, the last ones on the second page, each
show their symbols; Tools > Export paragraphs as pictures asks first for
the export options (whose text names this program), then writes one
picture per paragraph into the snippets folder and says the export is
complete. Each picture shows its own paragraph's symbols, those of the
paragraphs far down the document too (they were exported plain white).
Saving the document keeps the export settings beside it."""

import os

from PIL import Image

from journey import Journey
from quill import wait_symbols

TITLE = r"^Quillpage\(SNIPPETS-MODE\)"


def count(img, test):
    return sum(1 for p in img.convert("RGB").getdata() if test(*p))


def leafy(r, g, b):
    return g > 120 and g > r + 50 and g > b + 50


def yellow(r, g, b):
    return r > 200 and g > 160 and b < 120


def brown(r, g, b):
    return 110 < r < 200 and 40 < g < 110 and b < 70


# What each paragraph's picture shows: the cat's yellow and no tree; the
# dog's brown and the house's yellow; the tree's green and neither the cat
# nor the house.
EXPECTED = [
    ("the cat", lambda img: count(img, yellow) > 1000 and count(img, leafy) < 100),
    ("the dog and the house", lambda img: count(img, brown) > 1000 and count(img, yellow) > 1000),
    ("the tree", lambda img: count(img, leafy) > 1500 and count(img, yellow) < 100),
]


# Paragraphs 4 to 12: a word with a colourful symbol each, the last one
# typed at the end.
MORE = ["A red apple.", "The yellow sun.", "A green frog.", "The big house.", "A blue car.",
        "The orange fish.", "A happy girl.", "The tall tree."]


def symbol_ink(img):
    """Inked pixels in the upper part of a picture, where the symbols stand
    above the words: a paragraph painted, not a blank page."""
    top = img.crop((0, 0, img.width, int(img.height * 0.6)))
    return count(top, lambda r, g, b: min(r, g, b) < 180)


with Journey("snippets_export") as j:
    program = j.start("quillpage", "snippets")
    main = j.wait_window(TITLE + r" - \[Untitled document 1", timeout=90)
    j.wait_active(TITLE)
    j.type("The cat sat on the mat.\nA dog ran home.\nBirds sing in the tree.\n")
    wait_symbols(j, main, ["cat", "mat", "dog", "home", "birds", "tree"])
    # Nine more, enough to fill the first page: each a picture of its own.
    for text in MORE:
        j.type(text + "\n")
    j.type("The end.")
    wait_symbols(j, main, ["end"])
    j.shot("typed")

    # The export, from the Tools menu: the first one asks for the options.
    j.key("alt+o")
    x, y = j.find_text(r"^Export$")
    j.click(x, y)
    j.wait_text(r"set up your export options", timeout=30)
    j.shot("set up first")
    j.key("Return")  # OK, the default
    options = j.wait_window(r"^Export Options$", timeout=30)
    j.shot("options")
    # The pictures go to the folder it shows, the snippets folder among
    # the user's documents.
    j.wait_text(r"Quillpage/snippets", wid=options)
    # Its text names this program, the one the user is in.
    x, y = j.find_text(r"^Location$", wid=options)
    j.click(x, y)
    j.wait_text(r"Quillpage can automatically save", wid=options)
    j.check("clipquill" not in j.read_text(wid=options).lower(), "the options name no other program")
    j.shot("options-location")
    j.key("Return")  # OK, the default
    j.wait_no_window(r"^Export Options$")
    j.wait_text(r"Export complete", timeout=60)
    j.wait_window(TITLE + r"$")
    j.shot("complete")
    j.key("Tab", "space")  # OK, after " Open export dir "
    j.wait_no_window(TITLE + r"$")

    folder = j.path("Documents", "Pellix", "Quillpage", "snippets")
    pictures = [os.path.join(folder, f"{n:02d}.jpg") for n in range(1, 13)]
    for path in pictures:
        j.wait_file(path)
    listed = sorted(f for f in os.listdir(folder) if not f.startswith("."))
    j.check(listed == [f"{n:02d}.jpg" for n in range(1, 13)], f"one picture per paragraph: {listed}")
    shown = [Image.open(p).convert("RGB") for p in pictures]
    for (what, shows), img, n in zip(EXPECTED, shown, (1, 2, 3)):
        # 1,000 pixels and a half-inch margin each side on A4 paper.
        j.check(img.width == 1120, f"picture {n} is 1120 pixels wide ({img.size})")
        j.check(shows(img), f"picture {n} shows {what}")
    for n, img in enumerate(shown, 1):
        j.check(symbol_ink(img) > 500, f"picture {n} shows its paragraph's symbols, not a blank page")

    # Saved, the document keeps its export settings beside it.
    path = j.path("Documents", "worksheet.qpdoc")
    j.activate(main)
    j.key("ctrl+s")
    j.wait_text(r"Look in|File name|Files of type")
    j.type(path)
    j.key("Return")
    j.wait_file(path)
    info = j.wait_file(j.path("Documents", "worksheet.exportinfo"))
    with open(info, encoding="utf-8") as f:
        j.check("<exportinformation>" in f.read(), "the export settings are kept beside the document")
