"""Finding a symbol for a typed word in the side panel: with the panel's
controls shown, a word typed into the finder lists its pictures, and a
click on one, with "insert into the document" chosen, puts the picture on
the page."""

from journey import Journey, colourful, ink
from quill import start_writing

with Journey("symbol_finder") as j:
    main = start_writing(j)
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

    # The first of the two choices above the list inserts into the
    # document: a click on the found picture takes it up, a click on the
    # page puts it down there.
    img = j.screenshot()
    px = img.load()
    spots = [(x, y) for y in range(listed[1], listed[3], 3) for x in range(listed[0], listed[2], 3)
             if max(px[x, y][:3]) - min(px[x, y][:3]) > 60]
    hx = sum(x for x, _ in spots) // len(spots)
    hy = sum(y for _, y in spots) // len(spots)
    j.click(tab_x + 95, tab_y + 50)
    page = (330, 100, 960, 500)
    before = colourful(j.screenshot(), page)
    j.click(hx, hy)
    j.move(600, 300)
    j.shot("carried")
    j.click(600, 300)
    j.wait_until(lambda: colourful(j.screenshot(), page) > before + 100,
                 "the house put down on the page")
    j.shot("inserted")
