"""Two different pictures that happen to share a file name: "image.png"
from one folder and "image.png" from another, both put into one document
from the picture browser. The document saves, each picture kept whole in
the file, and after closing it and opening it again both pictures show."""

import io
import os
import zipfile

from PIL import Image

from journey import Journey, colour_count
from quill import file_dialog, save_as, start_writing, wait_title

RED = (220, 30, 30)
BLUE = (30, 60, 220)
SIDE = (1000, 60, 1600, 1000)  # the side panel's part of the screen, read on its own

with Journey("same_named_pictures") as j:
    for folder, colour in (("red", RED), ("blue", BLUE)):
        os.makedirs(j.path("Pictures", folder), exist_ok=True)
        Image.new("RGB", (96, 96), colour).save(j.path("Pictures", folder, "image.png"))

    program, main = start_writing(j)
    j.type("Two pictures ")

    def page_colours():
        img = j.screenshot()
        x, y, w, h = j.geometry(main)
        # The document's part of the window: left of the side panel.
        box = (x, y + 80, x + int(w * 0.7), y + h)
        return colour_count(img, RED, box, tolerance=60), colour_count(img, BLUE, box, tolerance=60)

    def shows(red, blue):
        r, b = page_colours()
        return (r > 150) == red and (b > 150) == blue

    # The tab's label is read in the side panel alone: a read of the whole
    # window may miss it beside a page with little text.
    j.click(*j.find_text(r"^Graphics$", box=SIDE, timeout=60))
    for folder in ("red", "blue"):
        j.click(*j.find_text(r"^My$", wid=main))
        j.click(*j.find_text(rf"^{folder}$", wid=main))
        # The picture picked follows the pointer until a click places it:
        # after the words typed.
        j.click(*j.find_text(r"^image$", wid=main))
        x, y = j.find_text(r"^pictures$", wid=main)
        j.click(x + 300, y)
    j.wait_until(lambda: shows(True, True), "the red and the blue picture in the page", timeout=60,
                 detail=lambda: f"red, blue pixels: {page_colours()}")
    j.shot("both-inserted")

    saved = j.path("Documents", "pictures.qpdoc")
    save_as(j, saved)
    wait_title(j, r"\[pictures(\.qpdoc)?\]$")
    j.shot("saved")

    # Each picture is in the file under a name of its own, whole.
    with zipfile.ZipFile(saved) as z:
        pictures = [n for n in z.namelist() if n.lower().endswith(".png")]
        colours = sorted(Image.open(io.BytesIO(z.read(n))).convert("RGB").getpixel((48, 48))
                         for n in pictures)
    j.check(len(pictures) == 2 and len(set(n.lower() for n in pictures)) == 2,
            f"two picture entries of distinct names: {pictures}")
    j.check(colours == sorted([RED, BLUE]), f"the pictures kept as they were: {colours}")

    j.key("ctrl+w")
    j.wait_until(lambda: shows(False, False), "the document to close", timeout=30,
                 detail=lambda: f"red, blue pixels: {page_colours()}")
    j.key("ctrl+o")
    file_dialog(j, saved)
    wait_title(j, r"\[pictures(\.qpdoc)?\]$")
    j.wait_until(lambda: shows(True, True), "the red and the blue picture after opening again", timeout=60,
                 detail=lambda: f"red, blue pixels: {page_colours()}")
    j.shot("reopened")
