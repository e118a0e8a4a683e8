"""A teacher makes a launcher button for an interface of their own: in
"Write document", View > Configure tool bars... lists the tool bars by
their names (not by a path of the machine); "Save interface ..." saves the
interface as "mine"; on the Launcher page "Choose the interface" offers
it at once, and "Add" with the text "Mine" makes the button, which the
launcher settings file in the user's profile keeps. Back at the launcher
the button is there, and choosing it opens the program with that
interface. (The saved interface was not offered, "Add" said "Please select
a saved interface." and no settings file was written.)"""

import os
import re

from journey import Journey
from quill import TITLE, start_writing

CONFIGURE = r"^Configure Interface$"


def dark_on_light(img):
    """The picture with every row of the highlight colour (a chosen list
    entry: light letters on it) turned into dark letters on white, as the
    other rows are, so that one reading takes in both."""
    img = img.convert("RGB")
    px = img.load()
    w, h = img.size
    out = img.copy()
    po = out.load()

    def highlight(p):
        return p[2] > p[0] + 60 and p[2] > 120
    for y in range(h):
        if sum(1 for x in range(w) if highlight(px[x, y])) * 2 < w:
            continue
        for x in range(w):
            p = px[x, y]
            if highlight(p):
                po[x, y] = (255, 255, 255)
            else:
                v = 255 - min(255, (p[0] + p[1] + p[2]) // 3)
                po[x, y] = (v, v, v)
    return out


def launcher_files(j):
    """The launcher settings files under the user's home, with their text."""
    found = {}
    for folder, _, names in os.walk(j.home):
        for n in names:
            if n == "Custom Interfaces.xml":
                path = os.path.join(folder, n)
                with open(path, encoding="utf-8", errors="replace") as f:
                    found[path] = f.read()
    return found


with Journey("custom_launcher_button") as j:
    program, main = start_writing(j)

    j.key("alt+v")
    x, y = j.find_text(r"^Configure$")
    j.click(x, y)
    dialog = j.wait_window(CONFIGURE, timeout=30)
    j.wait_text(r"Toolbars", wid=dialog)
    j.shot("configure")
    # The list under "Toolbars", left of "Available Buttons"; its chosen
    # entry is light letters on the highlight, read as a person reads it.
    words = j.words_on_screen(dialog)
    bars = [b for t, b in words if t == "Toolbars"]
    available = [b for t, b in words if t == "Available"]
    j.check(bars and available, "the tool bar list and the buttons list")
    box = (bars[0][0] - 6, bars[0][3] + 4, available[0][0] - 12, bars[0][3] + 300)
    listed = j.read_text(img=dark_on_light(j.screenshot().crop(box)), scale=3)
    j.check("Writing" in listed, f"the interface's tool bar is listed by its name: {listed!r}")
    j.check(not re.search(r"interface_|/", listed), f"no tool bar is listed by a path: {listed!r}")

    # Saved as "mine".
    j.find_text(r"^interface$", wid=dialog)  # "Open interface ...", "Save interface ..."
    saves = [b for t, b in j.words_on_screen(dialog) if re.search(r"^interface$", t)]
    x0, y0, x1, y1 = saves[-1]
    j.click((x0 + x1) // 2, (y0 + y1) // 2)
    j.wait_window(r"^Save a file", timeout=30)
    j.wait_active(r"^Save a file")  # its name field takes the keys
    j.type("mine")
    j.shot("save-as-mine")
    j.key("Return")
    j.wait_no_window(r"^Save a file")

    # The launcher page offers it, and Add makes the button.
    j.activate(dialog)
    x, y = j.find_text(r"^Launc", wid=dialog)
    j.click(x, y)
    j.wait_text(r"Choose the interface", wid=dialog)
    x, y = j.find_text(r"^Select$", wid=dialog)  # the box "Select an interface"
    j.click(x, y)
    j.shot("interfaces-offered")
    # The saved interface is the entry after "Select an interface".
    j.key("Down", "Return")
    j.wait_text(r"mine\.wi", wid=dialog)
    words = j.words_on_screen(dialog)
    label = [b for t, b in words if re.search(r"^t?ext$", t)]  # "Button text"
    j.check(label, "the button text field's label")
    x0, y0, x1, y1 = label[0]
    j.click(x1 + 120, (y0 + y1) // 2)
    j.type("Mine")
    # The button "Add", below the group "Add button for an interface".
    j.find_text(r"^Add$", wid=dialog)
    adds = [b for t, b in j.words_on_screen(dialog) if t == "Add"]
    x0, y0, x1, y1 = max(adds, key=lambda b: b[1])
    j.click((x0 + x1) // 2, (y0 + y1) // 2)
    j.wait_until(lambda: not j.windows(r"^Unable to add"), "no refusal", timeout=5)
    j.wait_until(lambda: any("mine" in text for text in launcher_files(j).values()),
                 "the launcher settings file to keep the button", timeout=30,
                 detail=lambda: f"files: {list(launcher_files(j))}")
    j.shot("button-added")
    for path in launcher_files(j):
        j.check(path.startswith(j.home), f"the launcher settings are written in the user's home: {path}")

    # OK, then back to the launcher: the button is there and starts the
    # program with its interface.
    x, y = j.find_text(r"^OK$", wid=dialog)
    j.click(x, y)
    j.wait_no_window(CONFIGURE)
    j.key("alt+f")
    x, y = j.find_text(r"^Return$")
    j.click(x, y)
    j.wait_text(r"Return to launcher\?", timeout=30)
    box = j.wait_window(r"Confirm returning to launcher")
    x, y = j.find_text(r"^Yes$", wid=box)
    j.click(x, y)
    launcher = j.wait_window(r"^Quillpage$", timeout=60)
    x, y = j.find_text(r"^Mine$", wid=launcher)
    j.shot("launcher-with-button")
    j.click(x, y)
    j.wait_window(TITLE, timeout=60)
    j.wait_active(TITLE)
    j.shot("started-from-button")
