"""The support programs as a person uses them: a black-and-white wordlist
is converted for the coloured symbols (and a list with nothing to convert
is refused with its message), the page-layout program's autosave left by
a killed copy is moved into the documents folder and handed to the mail
composer (and with none left the clearer says so), and the guide finder
says when no guides are installed."""

import glob
import os
import struct

import folionne
from journey import Journey


def mox(lines, trailer=b"es"):
    out = struct.pack("<HH", 0xFFFF, len(lines))
    for line in lines:
        out += struct.pack("<H", len(line)) + line
    return out + struct.pack("<H", len(trailer)) + trailer


def read_mox(data):
    marker, count = struct.unpack_from("<HH", data, 0)
    pos, lines = 4, []
    for _ in range(count):
        (n,) = struct.unpack_from("<H", data, pos)
        lines.append(data[pos + 2:pos + 2 + n])
        pos += 2 + n
    (n,) = struct.unpack_from("<H", data, pos)
    return marker, lines, data[pos + 2:pos + 2 + n]


def choose_list(j, path):
    """Presses "Choose word list" and types the list's path into the open
    dialog that comes up."""
    j.click(*j.find_text(r"^Choose$"))
    j.wait_text(r"Ver en|Nombre de fichero|Ficheros de tipo", timeout=60)
    j.type(path)
    j.key("Return")


with Journey("support_utilities") as j:
    # ---- the colour converter
    lists = j.path("Documents", "listas")
    os.makedirs(lists)
    casa = b"Casa/\x80\r0\rC:\\Pellix\\Graphics\\Pavix\\Casa.EMF\r\r\r\r?|?|???|?|???|?\r//*2"
    perro = b"perro/\r0\rc:\\p\\graphics\\perro.wmf\r\r"
    source = os.path.join(lists, "PellixA.mox")
    with open(source, "wb") as f:
        f.write(mox([casa, perro]))
    nothing = os.path.join(lists, "Nada.mox")
    with open(nothing, "wb") as f:
        f.write(mox([perro]))

    atstrip = j.start("atstrip")
    j.wait_window(r"^Create Wordlist for Coloured symbols$", timeout=60)
    j.shot("converter")
    choose_list(j, source)
    j.wait_text(r"Finished", timeout=60)
    j.shot("converted")
    j.key("Return")
    converted = j.wait_file(os.path.join(lists, "PellixA_co.mox"))
    marker, lines, trailer = read_mox(open(converted, "rb").read())
    j.check(marker == 0xFFFF and trailer == b"uk", "the converted list is a marked .mox list ending in uk")
    j.check(lines == [b"casa/\x80\r0\rc:\\pellix\\graphics_co\\pavix\\casa.emf\r\r\r\r?|?|???|?|???|?\r//*2"],
            f"only the Pavix metafile entry is converted, to the colour folder: {lines!r}")

    choose_list(j, nothing)
    j.wait_text(r"no new Pellix Pavix Symbols", timeout=60)
    j.shot("nothing-to-convert")
    j.key("Return")
    j.check(not os.path.exists(os.path.join(lists, "Nada_co.mox")), "a list with nothing to convert writes no file")
    atstrip.kill()

    # ---- the damaged autosave clearer, with a mail composer that keeps
    # what it was handed: the page-layout program's own autosave, left by
    # a copy that was killed in the middle of the work (the clearer once
    # looked where the program no longer writes, and said nothing)
    settings = j.path(".config", "Pellix", "Vantrel_Sp", "Folionne.ini")
    os.makedirs(os.path.dirname(settings), exist_ok=True)
    with open(settings, "w") as f:
        f.write("[Application]\nRecoverSaveTime=0\n")
    page = j.start("folionne")
    j.wait_window(folionne.FIRST_TITLE, timeout=60)
    folionne.wait_splash_gone(j)
    j.wait_until(lambda: folionne.page_box(j.screenshot()) is not None, "the page-layout program's page", timeout=60)
    x0, y0, x1, y1 = folionne.page_box(j.screenshot())
    j.key("ctrl+t")
    j.drag(x0 + 60, y0 + 80, x0 + (x1 - x0) // 2, y0 + 200)
    j.type("perro gato ")
    autosave_folder = j.path(".local", "share", "Pellix", "Folionne", "autosave")
    j.wait_until(lambda: glob.glob(os.path.join(autosave_folder, f"temp-{page.pid}-*.fnk")), "the page autosaved",
                 timeout=90)
    page.kill()
    page.wait_exit(30)
    (autosave,) = glob.glob(os.path.join(autosave_folder, f"temp-{page.pid}-*.fnk"))
    autosaved = open(autosave, "rb").read()

    programs = j.path("programs")
    os.makedirs(programs)
    handed = j.path("composer.txt")
    composer = os.path.join(programs, "xdg-email")
    with open(composer, "w") as f:
        f.write(f"#!/bin/sh\nprintf '%s\\n' \"$@\" > '{handed}'\n")
    os.chmod(composer, 0o755)

    sweep = j.start("tempsweep", env={"PATH": programs + os.pathsep + os.environ["PATH"]})
    j.wait_window(r"^Eliminar archivo de auto-guardado", timeout=60)
    j.wait_text(r"emailToPellix", timeout=60)
    j.shot("autosave-clearer")
    j.key("Return")  # the default button, "Aceptar"
    j.wait_text(r"Desea enviar el archivo", timeout=60)
    j.shot("send-question")
    copy = j.path("Documents", "emailToPellix.fnk")
    j.check(open(copy, "rb").read() == autosaved, "the program's autosave was copied whole")
    j.check(not os.path.exists(autosave), "the autosave is gone from the program's autosave folder")
    j.click(*j.find_text(r"^S[ií]$"))
    sweep.wait_exit(timeout=60)
    j.wait_file(handed)
    args = open(handed).read().splitlines()
    j.check(args[:6] == ["--subject", "Problem fnk file", "--body", "Auto-save fnk causing problems is attached",
                         "--attach", copy], f"the composer got the copy with its subject and text: {args!r}")

    # Nothing left to clear: "Aceptar" says so, and the window stays.
    sweep = j.start("tempsweep", env={"PATH": programs + os.pathsep + os.environ["PATH"]})
    j.wait_window(r"^Eliminar archivo de auto-guardado", timeout=60)
    j.wait_text(r"emailToPellix", timeout=60)
    j.key("Return")
    j.wait_text(r"No hay ning", timeout=60)
    j.shot("nothing-to-clear")
    j.key("Return")
    j.wait_until(lambda: len(j.windows(r"^Eliminar archivo de auto-guardado")) == 1, "the message to close", timeout=30)
    j.check(sweep.running(), "the clearer stays open after saying there is nothing to clear")
    sweep.kill()

    # ---- the guide finder, with a PDF reader that keeps what it was
    # handed: first on a computer without guides, then with them
    opened = j.path("reader.txt")
    reader = os.path.join(programs, "xdg-open")
    with open(reader, "w") as f:
        f.write(f"#!/bin/sh\nprintf '%s\\n' \"$@\" > '{opened}'\n")
    os.chmod(reader, 0o755)
    scout = j.start("pdfscout", env={"PATH": programs + os.pathsep + os.environ["PATH"]})
    j.wait_window(r"^Load pdf files for Picture Access Scheme$", timeout=60)
    j.shot("guide-finder")
    # The second button, "Load other Pellix pdf files", from the keyboard.
    j.key("Tab")
    j.key("space")
    j.wait_text(r"no Pellix pdfs available", timeout=60)
    j.shot("no-guides")
    j.key("Return")
    j.wait_until(lambda: len(j.windows(r"^Load pdf files for Picture Access Scheme$")) == 1,
                 "the message to close", timeout=30)
    j.check(scout.running(), "the guide finder stays open after its message")

    guides = j.path("shared", "Documents", "Pellix PDF")
    os.makedirs(guides)
    with open(os.path.join(guides, "info.txt"), "w") as f:
        f.write("Pellix guides\n")
    # Typed through X input: plain letters (a typed accent is now and then
    # dropped on a loaded machine), with the blanks a name can hold.
    guide = os.path.join(guides, "Guia de simbolos.pdf")
    with open(guide, "wb") as f:
        f.write(b"%PDF-1.4\n")
    j.key("space")
    j.wait_text(r"Ver en|Nombre de fichero|Ficheros de tipo", timeout=60)
    j.shot("guide-dialog")
    j.type(os.path.basename(guide))
    j.key("Return")
    j.wait_file(opened)
    j.check(open(opened, encoding="utf-8").read() == guide + "\n", "the reader was handed the chosen guide")
    j.check(scout.running(), "the guide finder stays open after opening a guide")
