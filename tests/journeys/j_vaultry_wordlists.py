"""The older wordlist editor as a teacher uses it: a wordlist opened, its
symbols shown in each entry's colour, an entry added, one renamed and one
removed, the list saved sorted as a .mox file in a chosen language and that
file opened as the resource list; on the resource browser page the drawers
shown and a word made from a picture file; on the copy page a picture
copied into a folder of the user's drawer and a new folder made there
(its name typed after the file dialog has closed); the question before
unsaved changes are lost when the window is closed (Yes stays to save, No
closes without saving), and the list opened again with the change in
it."""

import os
import re

from journey import Journey, colour_count
from vaultry import (BLUE, RED, TITLE, choose_file, click_phrase, click_save, click_word, main_box, read_mox,
                     read_tyk, symbol, tyk_line, type_word, word_box)

with Journey("vaultry_wordlists") as j:
    # A symbol drawer with three symbols and the user's wordlist of them:
    # gato drawn red, sol blue, luna in black.
    drawer = j.path("opt", "Pelresources")
    own = j.path("shared", "Documents", "MyPics1")
    os.makedirs(os.path.join(own, "graphics", "fotos"))
    for word, shape in (("gato", "disc"), ("luna", "disc"), ("sol", "square"), ("perro", "square")):
        folder = os.path.join(drawer, "graphics", "vov-uk-co", word[0])
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, word + ".wmf"), "wb") as f:
            f.write(symbol(shape))
    os.makedirs(j.path("shared", "Pellix"))
    with open(j.path("shared", "Pellix", "Vantrel_Sp.ini"), "w") as f:
        f.write(f"[Resources]\nnumDirs=3\n\n[Resources/ResDir2]\npath={drawer}\nalias=Simbolos\n\n"
                f"[Resources/ResDir3]\npath={own}\nalias=Mis fotos\n")
    lists = j.path("Documents", "listas")
    os.makedirs(lists)
    wordlist = os.path.join(lists, "animales.tyk")
    text = "3\r\n" + "".join(line + "\r\n" for line in (
        tyk_line("gato", "2\\graphics\\vov-uk-co\\g\\gato.wmf", "ff0000"),
        tyk_line("luna", "2\\graphics\\vov-uk-co\\l\\luna.wmf"),
        tyk_line("sol", "2\\graphics\\vov-uk-co\\s\\sol.wmf", "0000ff")))
    with open(wordlist, "wb") as f:
        f.write(b"\xff\xfe" + text.encode("utf-16-le"))

    vaultry = j.start("vaultryv2")
    wid = j.wait_window(TITLE, timeout=60)
    j.wait_text(r"Administrar Listas de Palabras", timeout=60)
    j.shot("sheet")

    # ---- open the wordlist; each symbol shows in its entry's colour
    click_word(j, r"^Abrir$", "left")
    choose_file(j, wordlist)
    j.wait_text(r"animales\.tyk", timeout=60)
    click_word(j, r"^gato$")
    j.wait_text(r"gato\.wmf", timeout=30)
    box, img = main_box(j, wid)
    j.shot("gato shown")
    j.check(colour_count(img, RED, box) > 500, "gato's symbol is drawn red in the main picture box")
    click_word(j, r"^sol$")
    j.wait_text(r"sol\.wmf", timeout=30)
    j.wait_until(lambda: colour_count(j.screenshot(), BLUE, box) > 500, "sol's symbol drawn blue")
    j.shot("sol shown")

    # ---- add gato's symbol again under a new word, rename luna, remove sol
    click_word(j, r"^gato$")
    j.wait_text(r"gato\.wmf", timeout=30)
    type_word(j, "minino")
    click_word(j, r"^Agregar$", "left")
    j.wait_text(r"minino", timeout=30)
    click_word(j, r"^luna$")
    j.wait_text(r"luna\.wmf", timeout=30)
    type_word(j, "lunita")
    click_word(j, r"^Modificar$", "left")
    j.wait_text(r"lunita", timeout=30)
    click_word(j, r"^sol$")
    j.wait_text(r"sol\.wmf", timeout=30)
    click_word(j, r"^Eliminar$", "left")
    j.wait_until(lambda: not re.search(r"\bsol\b", j.read_text(wid=wid)), "sol gone from the list")
    j.shot("edited")

    # ---- save sorted as .mox in Spanish order
    click_word(j, r"^\.mox$", "left")
    j.wait_window(r"^Seleccionar Ordenar Idioma$", timeout=30)
    x, y = j.find_text(r"^Reino$")
    j.click(x, y)
    j.key("ctrl+a")
    # The list completes what is typed.
    j.type("Esp")
    j.key("End")
    j.wait_text(r"Espa.{1,2}a\b", timeout=30)
    j.shot("sort language")
    click_word(j, r"^Aceptar$")
    mox = os.path.join(lists, "animales.mox")
    choose_file(j, mox)
    j.wait_file(mox)
    marker, lines, trailer, data = read_mox(mox)
    j.check(marker == 0xFFFF and trailer == b"esp" and data.endswith(b"\x03\x00esp"),
            f"the .mox file ends with the chosen language: {trailer!r}")
    words = [line.split(b"/")[0] for line in lines]
    j.check(words == [b"gato", b"lunita", b"minino"], f"the .mox lines in word order: {words}")

    # ---- the saved .mox opened as the resource list
    click_word(j, r"^Abrir$", "right")
    choose_file(j, mox)
    j.wait_text(r"animales\.mox", timeout=60)
    j.wait_until(lambda: len([t for t, _ in j.words_on_screen() if t == "lunita"]) == 2,
                 "lunita in both lists")
    j.shot("mox as resource list")

    # ---- the resource browser: the drawers, and a word made from a picture
    click_word(j, r"^Crear$")
    j.wait_text(r"Todos los Cajones", timeout=30)
    click_word(j, r"^Simbolos$")
    j.wait_text(r"perro\.wmf", timeout=30)
    j.shot("resource browser")
    click_word(j, r"^perro\.wmf$")
    j.wait_text(r"Palabra\s+perro", timeout=30)
    click_word(j, r"^Agregar$", "left")
    # The new row is shown chosen; with gato chosen instead it reads plainly.
    click_word(j, r"^gato$")
    j.wait_until(lambda: "perro" in [t for t, _ in j.words_on_screen()], "perro in the wordlist")
    j.shot("word from a picture")

    # ---- the copy page: a picture copied into a folder of the user's drawer
    pictures = j.path("Pictures")
    os.makedirs(pictures)
    with open(os.path.join(pictures, "casa.wmf"), "wb") as f:
        f.write(symbol("square"))
    click_word(j, r"^Copiar$")
    j.wait_text(r"Mis fotos", timeout=30)
    click_word(j, r"^fotos$", "lowest")  # the folder row, under "3. Mis fotos"
    click_phrase(j, "Seleccione los archivos que quiere copiar")
    choose_file(j, os.path.join(pictures, "casa.wmf"))
    j.wait_file(os.path.join(own, "graphics", "fotos", "casa.wmf"))
    # A new folder in the same drawer: the drawer's row, then its name typed
    # into the field above "Hacer Carpeta Nueva" (the group's title also
    # ends in "nueva": the button is what tells the field).
    click_phrase(j, "3. Mis fotos")
    make = word_box(j, r"^Hacer$")
    j.click((make[0] + make[2]) // 2, make[1] - 24)
    j.type("juguetes")
    click_phrase(j, "Hacer Carpeta Nueva")
    j.wait_until(lambda: os.path.isdir(os.path.join(own, "graphics", "juguetes")), "the new folder made")
    j.wait_text(r"juguetes", wid=wid, timeout=30)
    j.shot("copy page")
    click_word(j, r"^Administrar$")
    j.wait_text(r"Lista de Palabras", timeout=30)

    # ---- closing with unsaved changes asks; Yes stays so the list can be saved
    x, y, w, h = j.geometry(wid)
    j.key("alt+F4")
    question = j.wait_window(r"^VaultryV2$", timeout=30)
    j.wait_text(r"Desea guardar|eliminar datos", timeout=30)
    j.shot("close question")
    j.key("alt+s")  # "Sí"
    j.wait_until(lambda: wid in [w for w, _ in j.windows(TITLE)], "the sheet still open after Yes")
    click_save(j)
    j.wait_until(lambda: [r[0] for r in read_tyk(wordlist)] == ["gato", "lunita", "minino", "perro"],
                 "the wordlist saved with the change", detail=lambda: str(read_tyk(wordlist)))
    entries = {r[0]: r for r in read_tyk(wordlist)}
    j.check(entries["minino"][3] == "2\\graphics\\vov-uk-co\\g\\gato.wmf" and entries["minino"][13] == "ff0000",
            f"minino has gato's symbol and colour: {entries['minino']}")
    j.check(entries["lunita"][3] == "2\\graphics\\vov-uk-co\\l\\luna.wmf", f"lunita kept luna's symbol")
    j.check(entries["perro"][3] == "2\\graphics\\vov-uk-co\\p\\perro.wmf", f"perro has its file: {entries['perro']}")
    j.key("alt+F4")
    vaultry.wait_exit(timeout=30)

    # ---- opened again: the change is there; a change then closed with No is not saved
    saved = open(wordlist, "rb").read()
    vaultry = j.start("vaultryv2")
    wid = j.wait_window(TITLE, timeout=60)
    click_word(j, r"^Abrir$", "left")
    choose_file(j, wordlist)
    j.wait_text(r"lunita", timeout=60)
    listed = j.read_text(wid=wid)
    j.check("minino" in listed and not re.search(r"\bsol\b", listed), "the reopened list shows the change")
    j.shot("reopened")
    click_word(j, r"^gato$")
    j.wait_text(r"gato\.wmf", timeout=30)
    click_word(j, r"^Eliminar$", "left")
    j.key("alt+F4")
    question = j.wait_window(r"^VaultryV2$", timeout=30)
    j.wait_text(r"Desea guardar|eliminar datos", timeout=30)
    click_word(j, r"No$", within=question)
    vaultry.wait_exit(timeout=30)
    j.check(open(wordlist, "rb").read() == saved, "No closed without saving")
