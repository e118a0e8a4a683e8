"""Steps of the word processor that several journeys share: starting it from
its launcher, waiting for the symbols of typed words, saving and opening
through the file dialog, reading the window's title, making a launcher
button for a saved interface, finding the session's bridge processes."""

import os
import re

from journey import ink

TITLE = r"^Quillpage - \["


def bridges(j):
    """The bridge processes of this journey's session (the process list,
    as a person sees it with ps), by pid."""
    found = []
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/comm") as f:
                if f.read().strip() != "linkwell":
                    continue
            with open(f"/proc/{name}/environ", "rb") as f:
                env = f.read().split(b"\0")
            with open(f"/proc/{name}/stat") as f:
                if f.read().rsplit(")", 1)[1].split()[0] == "Z":
                    continue
        except OSError:
            continue
        if ("XDG_RUNTIME_DIR=" + j._runtime_dir()).encode() in env:
            found.append(int(name))
    return found


def symbol_above(img, box):
    """Ink in the band above a word's label, where its symbol is drawn."""
    x0, y0, x1, _ = box
    cx = (x0 + x1) // 2
    return ink(img, (cx - 30, y0 - 70, cx + 30, y0 - 8))


def symbol_band(box):
    """Where a word's symbol and its qualifiers are drawn, above its label."""
    x0, y0, x1, _ = box
    cx = (x0 + x1) // 2
    return (cx - 40, y0 - 80, cx + 40, y0 - 6)


def differing(a, b):
    """How many pixels of two pictures of one size clearly differ."""
    return sum(1 for p, q in zip(a.getdata(), b.getdata())
               if abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2]) > 90)


def symbol_difference(img, box, other_box, shift=4):
    """How far the symbol above one word's label is from the symbol above
    another's: the fewest pixels that differ when the second is moved a
    few pixels either way (the labels' boxes are read to a pixel or two)."""
    def band(b):
        # The symbol and the qualifier drawn at its top right.
        cx = (b[0] + b[2]) // 2
        return cx - 45, b[1] - 80, cx + 70, b[1] - 6
    x0, y0, x1, y1 = band(box)
    a = img.crop((x0, y0, x1, y1))
    ox0, oy0, ox1, oy1 = band(other_box)
    return min(differing(a, img.crop((ox0 + dx, oy0 + dy, ox1 + dx, oy1 + dy)))
               for dx in range(-shift, shift + 1) for dy in (-1, 0, 1))


def highlighted(img, box):
    """Pixels of a strong colour along a word's label: the selection drawn
    behind the black letters on the white page. Only the letters' lower
    part is looked at: the box read may reach up into the symbol."""
    x0, _, x1, y1 = box
    return sum(1 for p in img.crop((x0, y1 - 8, x1, y1)).getdata() if max(p) - min(p) > 80)


def words_shown(j, wid=None):
    """The words read on the screen (lower case, without punctuation), each
    with where it stands."""
    return {t.strip(".,!?").lower(): b for t, b in j.words_on_screen(wid)}


def words_shown_in_lines(j, wid, words):
    """As words_shown, and where a word of words was not read, each line of
    text read again on its own: next to a picture tesseract's read of the
    whole window can pass over a short label ("kat" beside the cat) that a
    person reads at once and a read of its line finds."""
    seen = words_shown(j, wid)
    if all(w in seen for w in words) or wid is None:
        return seen
    x, _, width, _ = j.geometry(wid)
    lines = sorted({b[3] for b in seen.values()})
    bottoms = [y for i, y in enumerate(lines) if i == 0 or y - lines[i - 1] > 8]
    # A band a few pixels higher or lower can read a label the first band
    # passed over ("Zij" read as "Zi)" beside the pictures of the panel).
    for y in bottoms:
        for dy in (0, -4, 4):
            for t, b in j.words_on_screen(box=(x, y - 30 + dy, x + width, y + 12 + dy)):
                seen.setdefault(t.strip(".,!?").lower(), b)
            if all(w in seen for w in words):
                return seen
    # A word alone on its line has no other word read there to find the
    # line by: the window is read in bands of a line's height or so.
    _, top, _, height = j.geometry(wid)
    for y in range(top, top + height - 40, 50):
        for t, b in j.words_on_screen(box=(x, y, x + width, y + 100)):
            seen.setdefault(t.strip(".,!?").lower(), b)
        if all(w in seen for w in words):
            break
    return seen


def wait_symbols(j, wid, words, timeout=60):
    """Waits until every word shows on the page with a picture above it."""
    missing = list(words)

    def shown():
        img = j.screenshot()
        seen = words_shown_in_lines(j, wid, words)
        missing[:] = [w for w in words if w not in seen or symbol_above(img, seen[w]) < 150]
        return not missing
    j.wait_until(shown, f"symbols above {words}", timeout=timeout,
                 detail=lambda: f"without a symbol: {missing}")


def wait_words(j, wid, present=(), absent=(), timeout=60):
    """Waits until the page shows every word of present and none of absent."""
    state = {}

    def check():
        # (A short label alone on its line, beside a picture, is read on
        # its line when the whole window's read passes over it.)
        seen = words_shown_in_lines(j, wid, list(present))
        state["missing"] = [w for w in present if w not in seen]
        state["extra"] = [w for w in absent if w in seen]
        return not state["missing"] and not state["extra"]
    j.wait_until(check, f"the words {list(present)} shown and {list(absent)} not", timeout=timeout,
                 detail=lambda: f"missing {state.get('missing')}, shown {state.get('extra')}")


def start_writing(j, shot=None):
    """Starts the program and chooses "Write document" in its launcher."""
    program = j.start("quillpage")
    launcher = j.wait_window(r"^Quillpage$", timeout=90)
    if shot:
        j.shot(shot)
    x, y = j.find_text(r"^Write", wid=launcher)
    j.click(x, y - 40)  # the picture above the label
    main = j.wait_window(TITLE + r"Untitled document 1", timeout=60)
    j.wait_active(TITLE)
    return program, main


def title(j):
    """The main window's title, as the title bar shows it."""
    found = j.windows(TITLE)
    return found[0][1] if found else ""


def wait_title(j, pattern, timeout=30):
    j.wait_until(lambda: re.search(pattern, title(j)), f"the title /{pattern}/", timeout=timeout,
                 detail=lambda: f"title: {title(j)!r}")


def file_dialog(j, path):
    """Answers the open file dialog the program shows: types the path into
    its name box and confirms."""
    j.wait_active(r"^Quillpage$")  # the file dialog, its name box focused
    # A message box before it has the same title: the dialog is known by
    # its name box.
    j.wait_text(r"Look in|File name|Files of type")
    j.type(path)
    j.key("Return")


def save_as(j, path, keys="ctrl+s"):
    j.key(keys)
    file_dialog(j, path)
    j.wait_file(path)


def popup_beside(img, x, y):
    """The box of the submenu that opened beside a menu entry read at
    (x, y): the entry's highlight runs to the menu's right edge, and the
    submenu's white starts just beyond it, level with the entry. Its own
    edges are found along its white margins; None while it is not there."""
    px = img.load()
    w, h = img.size

    def white(p):
        return min(p) >= 245

    # The entry's highlight (and its arrow) reaches the menu's edge; the
    # first white beyond it on that row is the submenu's margin.
    start = next((sx for sx in range(x, min(w - 3, x + 600)) if white(px[sx, y]) and white(px[sx + 2, y])), None)
    if start is None:
        return None
    top, bottom, end = y - 8, y - 8, start
    while top > 0 and white(px[start + 2, top - 1]):
        top -= 1
    while bottom < h - 1 and white(px[start + 2, bottom + 1]):
        bottom += 1
    while end < w - 1 and white(px[end + 1, top + 1]):
        end += 1
    if end - start < 40 or bottom - top < 12:
        return None
    return start, top, end, bottom


def recent_documents(j, expect):
    """Opens File > Recent documents and returns the text read in the
    submenu once it shows a match of expect (which stays open)."""
    j.key("alt+f")
    x, y = j.find_text(r"^documents$")  # "Recent documents"
    j.click(x, y)
    submenu = []
    j.wait_until(lambda: submenu.append(popup_beside(j.screenshot(), x, y)) or submenu[-1],
                 "the recent documents beside the File menu", timeout=30)
    j.wait_text(expect, box=submenu[-1])
    return j.read_text(box=submenu[-1], scale=3)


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


def add_launcher_button(j, dialog, interface="mine", text="Mine"):
    """In the open Configure Interface dialog: "Save interface ..." saves
    the interface under that name, the Launcher page's "Choose the
    interface" offers it, and "Add" with the button text makes the button,
    which the launcher settings file in the user's home keeps."""
    j.find_text(r"^interface$", wid=dialog)  # "Open interface ...", "Save interface ..."
    saves = [b for t, b in j.words_on_screen(dialog) if re.search(r"^interface$", t)]
    x0, y0, x1, y1 = saves[-1]
    j.click((x0 + x1) // 2, (y0 + y1) // 2)
    j.wait_window(r"^Save a file", timeout=30)
    j.wait_active(r"^Save a file")  # its name field takes the keys
    j.type(interface)
    j.shot(f"save-as-{interface}")
    j.key("Return")
    j.wait_no_window(r"^Save a file")

    j.activate(dialog)
    x, y = j.find_text(r"^Launc", wid=dialog)
    j.click(x, y)
    j.wait_text(r"Choose the interface", wid=dialog)
    x, y = j.find_text(r"^Select$", wid=dialog)  # the box "Select an interface"
    j.click(x, y)
    j.shot("interfaces-offered")
    # The saved interface is the entry after "Select an interface".
    j.key("Down", "Return")
    j.wait_text(re.escape(interface) + r"\.wi", wid=dialog)
    words = j.words_on_screen(dialog)
    label = [b for t, b in words if re.search(r"^t?ext$", t)]  # "Button text"
    j.check(label, "the button text field's label")
    x0, y0, x1, y1 = label[0]
    j.click(x1 + 120, (y0 + y1) // 2)
    j.type(text)
    # The button "Add", below the group "Add button for an interface".
    j.find_text(r"^Add$", wid=dialog)
    adds = [b for t, b in j.words_on_screen(dialog) if t == "Add"]
    x0, y0, x1, y1 = max(adds, key=lambda b: b[1])
    j.click((x0 + x1) // 2, (y0 + y1) // 2)
    j.wait_until(lambda: not j.windows(r"^Unable to add"), "no refusal", timeout=5)
    j.wait_until(lambda: any(interface in t for t in launcher_files(j).values()),
                 "the launcher settings file to keep the button", timeout=30,
                 detail=lambda: f"files: {list(launcher_files(j))}")
    j.shot("button-added")
    for path in launcher_files(j):
        j.check(path.startswith(j.home), f"the launcher settings are written in the user's home: {path}")
