"""Finding a symbol for a typed word in the side panel: with the panel's
controls shown, a word typed into the finder lists its pictures. A click on
one takes it up; with "replace the symbol" chosen (the panel starts so) a
click on a word's symbol puts it there in place of the word's own, and
with "insert into the document" chosen a click on the page puts it down
there."""

from journey import Journey, colourful, largest_rect_of
from quill import differing, start_writing, symbol_band, wait_symbols, words_shown


with Journey("symbol_finder") as j:
    program, main = start_writing(j)
    j.type("The dog sat. ")
    wait_symbols(j, main, ["dog", "sat"])
    dog = words_shown(j, main)["dog"]
    dog_before = j.screenshot().crop(symbol_band(dog))

    panel = (1280, 80, 1600, 180)
    tab_x, tab_y = j.find_text(r"^Symbols$", box=panel)
    j.click(tab_x, tab_y)

    # "Show controls" in the list's own menu brings the finder's field and
    # the two drop choices.
    j.click(tab_x, tab_y + 300, button=3)
    x, y = j.find_text(r"^controls$", box=(tab_x - 20, tab_y + 280, tab_x + 250, tab_y + 350))
    j.click(x, y)
    fx, fy = j.find_text(r"^Find$", box=(1300, 940, 1600, 1000))
    j.shot("controls")

    # The word typed into the finder; Return asks for its pictures.
    j.click(fx + 160, fy)
    j.type("house")
    j.key("Return")
    listed = (1320, 210, 1585, 950)
    j.wait_until(lambda: colourful(j.screenshot(), listed) > 100, "pictures found for 'house' listed")
    j.shot("found")
    img = j.screenshot()
    px = img.load()
    spots = [(x, y) for y in range(listed[1], listed[3], 3) for x in range(listed[0], listed[2], 3)
             if max(px[x, y][:3]) - min(px[x, y][:3]) > 60]
    hx = sum(x for x, _ in spots) // len(spots)
    hy = sum(y for _, y in spots) // len(spots)

    # Replace (the second choice, chosen at the start): the house taken up
    # and put on the dog's symbol shows above "dog" in its place.
    band = symbol_band(dog)
    j.click(hx, hy)
    j.move((band[0] + band[2]) // 2 + 20, (band[1] + band[3]) // 2 + 10)
    j.click((band[0] + band[2]) // 2, (band[1] + band[3]) // 2)
    j.wait_until(lambda: differing(j.screenshot().crop(band), dog_before) > 300,
                 "the house shown above 'dog' in place of its own symbol")
    j.check("dog" in words_shown(j, main), "the word 'dog' still written under the house")
    j.shot("replaced")

    # Insert (the first choice): the house taken up and put down on the
    # page goes into the text there, beside the words.
    j.click(tab_x + 95, tab_y + 50)
    page = largest_rect_of(j.screenshot(), (255, 255, 255))
    j.check(page is not None, "the white page on the screen")
    before = colourful(j.screenshot(), page)
    j.click(hx, hy)
    j.move(dog[0] + 40, dog[3] + 240)
    j.shot("carried")
    j.click(dog[0], dog[3] + 250)
    j.wait_until(lambda: colourful(j.screenshot(), page) > before + 100,
                 "a second house put down on the page")
    j.check("dog" in words_shown(j, main), "the words still there beside the picture")
    j.shot("inserted")
