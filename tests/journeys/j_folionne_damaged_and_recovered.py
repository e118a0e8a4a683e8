"""A teacher's page-layout program meets a damaged document and a crash.
A damaged worksheet given on the command line is refused with a Spanish
message, and the program stays open with a new document (it once closed
once the message was dismissed). A worksheet is then written and saved,
changed further, and the program is killed before the change is saved:
the next start, with the worksheet opened again (as a double click on it
does), says that the work was recovered and shows it under the
worksheet's own name, changed, in one window; saving it keeps the
recovered words in the worksheet (the work once came back silently as
"restored.fnk", and then beside a second window of the file without
them)."""

import glob
import os
import re

import folionne
from journey import Journey

AUTOSAVE_TEN_SECONDS = "[Application]\nRecoverSaveTime=0\n"
ENGLISH = r"\b(the|file|document|ends|before|impossible|number|pages)\b"



def popup_box(j, x, y):
    """The box of the white menu opened under the label at (x, y): found
    down from the label, then along its blank top and left margins."""
    img = j.screenshot().convert("RGB")
    white = lambda px, py: min(img.getpixel((px, py))) > 245
    top = y + 6
    while top < y + 80 and not white(x, top):
        top += 1
    row = top + 1
    x0 = x
    while x0 > 0 and white(x0 - 1, row):
        x0 -= 1
    x1 = x
    while x1 < img.width - 1 and white(x1 + 1, row):
        x1 += 1
    bottom = row
    while bottom < img.height - 1 and white(x0 + 2, bottom + 1):
        bottom += 1
    return (x0, top, x1 + 1, bottom + 1)

def message_text(j):
    """What the program's message box says: the smallest window called
    "Folionne" (the main window has that title too)."""
    boxes = [(j.geometry(wid), wid) for wid, _ in j.windows(r"^Folionne$")]
    (x, y, w, h), _ = min(boxes, key=lambda b: b[0][2] * b[0][3])
    return " ".join(j.read_text(box=(max(0, x - 8), max(0, y - 8), x + w + 8, y + h + 8), scale=3).split())


def wait_message(j, word, what):
    """Waits for the message box to be read with a word in it; what it
    says."""
    said = [""]

    def names():
        said[0] = message_text(j)
        return word in said[0]
    j.wait_until(names, what, timeout=30, detail=lambda: said[0])
    j.log(f"the message reads: {said[0]}")
    return said[0]


def words(j, box):
    """The words read in a frame's part of the screen."""
    return [re.sub(r"[^\w]", "", text) for text, _ in j.words_on_screen(box=box, block=True)]


def autosave_notes(j, pid):
    return glob.glob(j.path(".local", "share", "Pellix", "Folionne", "autosave", f"temp-{pid}-*.fnk.name"))


with Journey("folionne_damaged_and_recovered") as j:
    settings = j.path(".config", "Pellix", "Vantrel_Sp", "Folionne.ini")
    os.makedirs(os.path.dirname(settings), exist_ok=True)
    with open(settings, "w") as f:
        f.write(AUTOSAVE_TEN_SECONDS)
    documents = j.path("Documents")
    os.makedirs(documents, exist_ok=True)

    # ---- a damaged worksheet on the command line: the page-layout
    # document's header and then nothing
    damaged = os.path.join(documents, "rota.fnk")
    with open(damaged, "wb") as f:
        f.write(b"\x01\x00\x00\x00\xff\xff\x01\x00\x0b\x00CSymCoreDoc")
    program = j.start("folionne", damaged)
    j.wait_text(r"No se puede abrir", timeout=60)
    # The splash does not hide the message.
    folionne.wait_splash_gone(j)
    j.shot("damaged-refused")
    said = wait_message(j, "rota", "the message naming the damaged file")
    j.check(not re.search(ENGLISH, said, re.IGNORECASE), f"the message is Spanish: {said}")
    j.key("Return")
    wid = j.wait_window(folionne.FIRST_TITLE, timeout=60)
    folionne.wait_splash_gone(j)
    j.wait_active(folionne.FIRST_TITLE)
    j.check(program.running(), "the program stays open once the message is dismissed")
    j.wait_until(lambda: folionne.page_box(j.screenshot()) is not None, "a new document's page", timeout=60)
    j.shot("new-document-after-refusal")

    # ---- a worksheet written and saved, then changed and not saved
    x0, y0, x1, y1 = folionne.page_box(j.screenshot())
    band = (x0 + 60, y0 + 80, x0 + (x1 - x0) * 2 // 3, y0 + 200)
    reading = (band[0] - 20, band[1] - 20, band[2] + 20, band[3] + 40)
    j.key("ctrl+t")
    j.drag(band[0], band[1], band[2], band[3])
    j.type("perro gato ")
    j.key("Return")
    sheet = os.path.join(documents, "hoja.fnk")
    j.key("ctrl+s")
    j.wait_active(r"^Guardar como$")
    j.type(sheet)
    j.key("Return")
    j.wait_file(sheet)
    j.wait_window(r"^Folionne - \[hoja\.fnk\]$")
    saved_size = os.path.getsize(sheet)
    j.type("casa azul ")
    j.key("Return")
    j.wait_until(lambda: "azul" in words(j, reading), "the new words on the page", timeout=60)
    j.shot("changed-not-saved")
    # The autosave of the change (ten seconds after the start), and then
    # the crash.
    j.wait_until(lambda: autosave_notes(j, program.pid), "the change autosaved", timeout=90)
    program.kill()
    program.wait_exit(30)
    j.check(os.path.getsize(sheet) == saved_size, "the worksheet on disk does not hold the change")

    # ---- the next start, the worksheet opened again, brings the work
    # back under its own name
    again = j.start("folionne", sheet)
    j.wait_text(r"recuperado", timeout=60)
    folionne.wait_splash_gone(j)
    j.shot("recovered-told")
    wait_message(j, "hoja", "the message naming the worksheet")
    j.key("Return")
    restored = j.wait_window(r"^Folionne - \[hoja\.fnk\]$", timeout=60)
    folionne.wait_splash_gone(j)
    j.wait_until(lambda: {"azul", "gato"} <= set(words(j, reading)),
                 "the recovered words on the page", timeout=60)
    j.shot("recovered")
    j.check(not j.windows(r"restored\.fnk"), "no window called restored.fnk")
    # The windows side by side ("Ventana" / "Mosaico"): one shows the
    # worksheet.
    x, y = j.find_text(r"^Ventana$", box=(0, 16, 900, 46))
    j.click(x, y)
    # Read from the menu alone: a read of the whole screen, or of a box
    # taking in the coloured bars around the small menu, can miss it.
    j.wait_text(r"Mosaico", box=popup_box(j, x, y))
    # "Cascada", then "Mosaico".
    j.key("Down", "Down", "Return")
    titles = [0]

    def worksheet_titles():
        titles[0] = sum(1 for text, _ in j.words_on_screen(box=(60, 80, 1160, 960)) if "hoja" in text)
        return titles[0] >= 1
    j.wait_until(worksheet_titles, "the worksheet's window, tiled", timeout=30)
    j.shot("tiled")
    j.check(titles[0] == 1, f"one window shows the worksheet ({titles[0]} titles read)")

    # Closing asks to save: the work is not saved yet. "Si" keeps it in
    # the worksheet itself.
    j.activate(restored)
    j.key("alt+F4")
    j.wait_text(r"Guardar cambios", timeout=30)
    j.shot("asks-to-save")
    j.key("alt+s")
    j.check(again.wait_exit(60) == 0, "the program ends cleanly after saving")
    j.check(os.path.getsize(sheet) != saved_size, "the worksheet was saved with the recovered work")

    # Opened again from the command line, the worksheet shows the words
    # typed before the crash; nothing is recovered a second time.
    third = j.start("folionne", sheet)
    j.wait_window(r"^Folionne - \[hoja\.fnk\]$", timeout=60)
    folionne.wait_splash_gone(j)
    j.wait_until(lambda: "azul" in words(j, reading), "the saved recovered words", timeout=60)
    j.shot("reopened")
    j.check("recuperado" not in j.read_text(), "nothing is recovered a second time")
    j.key("alt+F4")
    j.check(third.wait_exit(60) == 0, "the program ends cleanly")
