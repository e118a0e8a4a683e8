"""Steps of the older wordlist editor that several journeys share: the
symbol files and wordlists they start from, reading the saved .tyk and .mox
files, and finding its buttons, fields and picture boxes on the screen."""

import re
import struct

TITLE = r"^Stockroom$"
RED = (255, 0, 0)
BLUE = (0, 0, 255)


def record(func, *params):
    return struct.pack("<IH", 3 + len(params), func) + b"".join(struct.pack("<H", p & 0xFFFF) for p in params)


def symbol(shape, size=1000):
    """A placeable .wmf symbol as the symbol sets draw them: black lines and
    fills on white (a disc or a square)."""
    m = size // 8
    recs = (record(0x020B, 0, 0) + record(0x020C, size, size)
            + record(0x02FA, 0, 40, 0, 0, 0) + record(0x012D, 0)      # black pen
            + record(0x02FC, 0, 0, 0, 0) + record(0x012D, 1)          # black brush
            + record(0x0418 if shape == "disc" else 0x041B, size - m, size - m, m, m)
            + record(0x0000))
    header = struct.pack("<HHHIHIH", 1, 9, 0x300, (18 + len(recs)) // 2, 2, 8, 0)
    placeable = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, size, size, 1440, 0)
    checksum = 0
    for i in range(0, 20, 2):
        checksum ^= struct.unpack_from("<H", placeable, i)[0]
    return placeable + struct.pack("<H", checksum) + header + recs


def tyk_line(word, picture, colour="", choice=0):
    # word|code|choice|picture|8 qualifiers|sound|colour|
    return "|".join([word, "", str(choice), picture] + [""] * 9 + [colour]) + "|"


def read_tyk(path):
    with open(path, "rb") as f:
        data = f.read()
    assert data[:2] == b"\xff\xfe", data[:8]
    lines = data[2:].decode("utf-16-le").split("\r\n")
    count = int(lines[0])
    return [line.split("|") for line in lines[1:1 + count]]


def read_mox(path):
    with open(path, "rb") as f:
        data = f.read()
    marker, count = struct.unpack_from("<HH", data, 0)
    pos, lines = 4, []
    for _ in range(count):
        (n,) = struct.unpack_from("<H", data, pos)
        lines.append(data[pos + 2:pos + 2 + n])
        pos += 2 + n
    (n,) = struct.unpack_from("<H", data, pos)
    return marker, lines, data[pos + 2:pos + 2 + n], data


def word_box(j, pattern, side="left", timeout=30, flags=0):
    """Where the word reads on screen (case counts); where it shows more
    than once (the two lists' buttons), the one on the given side."""
    found = []

    def look():
        found[:] = [box for text, box in j.words_on_screen() if re.search(pattern, text, flags)]
        return bool(found)
    j.wait_until(look, f"the word /{pattern}/ on screen", timeout=timeout)
    return min(found, key=lambda b: b[0]) if side == "left" else max(found, key=lambda b: b[0])


def click_save(j):
    """Clicks "Guardar" of the wordlist, the third button of the row that
    begins with "Abrir" and "Nuevo" (the other buttons' captions begin with
    "Guardar" too)."""
    a = word_box(j, r"^Abrir$")
    n = word_box(j, r"^Nuevo$")
    ax, nx = (a[0] + a[2]) // 2, (n[0] + n[2]) // 2
    j.click(nx + (nx - ax), (n[1] + n[3]) // 2)


def click_word(j, pattern, side="left", timeout=30, flags=0, within=None):
    """Clicks the word read on screen (case counts); where it shows more
    than once (the two lists' buttons), the one on the given side ("left",
    "right" or "lowest"); with within, only in that window."""
    found = []

    def inside(box):
        if within is None:
            return True
        x, y, w, h = j.geometry(within)
        return x <= box[0] and box[2] <= x + w and y <= box[1] and box[3] <= y + h

    def look():
        found[:] = [box for text, box in j.words_on_screen() if re.search(pattern, text, flags) and inside(box)]
        return bool(found)
    j.wait_until(look, f"the word /{pattern}/ on screen", timeout=timeout)
    if side == "lowest":
        box = max(found, key=lambda b: b[1])
    else:
        box = min(found, key=lambda b: b[0]) if side == "left" else max(found, key=lambda b: b[0])
    j.log(f"click /{pattern}/ at {box}")
    j.click((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)


def click_phrase(j, phrase, timeout=30):
    """Clicks the first word of a phrase read on screen word after word
    (a button's caption among texts that share its words)."""
    wanted = phrase.split()
    found = []

    def look():
        words = j.words_on_screen()
        texts = [t for t, _ in words]
        found[:] = [words[i][1] for i in range(len(words) - len(wanted) + 1)
                    if texts[i:i + len(wanted)] == wanted]
        return bool(found)
    j.wait_until(look, f"the words '{phrase}' on screen", timeout=timeout)
    x0, y0, x1, y1 = found[0]
    j.click((x0 + x1) // 2, (y0 + y1) // 2)


def type_word(j, word):
    """Types the word into the field beside "Palabra"."""
    x, y = j.find_text(r"^Palabra$")
    j.click(x + 120, y)
    j.key("ctrl+a")
    j.type(word)


def choose_file(j, path):
    j.wait_text(r"Ver en|Nombre de fichero", timeout=60)
    j.type(path)
    j.key("Return")


def main_box(j, wid):
    """The main picture box, in the middle of the nine, read from the
    screen: the box above the picture's location fields whose outline is
    red."""
    _, bottom = j.find_text(r"^Imagen$")
    img = j.screenshot()
    x, y, w, h = j.geometry(wid)
    reds = [(px, py) for py in range(y, bottom - 10) for px in range(x, x + w)
            if img.getpixel((px, py))[:3] == RED]
    xs = [p[0] for p in reds]
    ys = [p[1] for p in reds]
    return (min(xs) + 3, min(ys) + 3, max(xs) - 3, max(ys) - 3), img


def chosen_box(j, wid):
    """The picture box of the resource browser page whose outline is red
    (the one chosen), between the word field and the location fields."""
    _, top = j.find_text(r"^Palabra$")
    _, bottom = j.find_text(r"^Nombre$")
    img = j.screenshot()
    x, y, w, h = j.geometry(wid)
    reds = [(px, py) for py in range(top + 10, bottom - 10) for px in range(x, x + w)
            if img.getpixel((px, py))[:3] == RED]
    xs = [p[0] for p in reds]
    ys = [p[1] for p in reds]
    return (min(xs) + 3, min(ys) + 3, max(xs) - 3, max(ys) - 3)
