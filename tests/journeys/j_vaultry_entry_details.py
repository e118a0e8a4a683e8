"""An entry finished in the older wordlist editor, then read by the wordlist
program: on the resource browser page a qualifier put beside luna's symbol,
a sound and a new colour given to it, the entry modified and the list
saved (the .tyk file checked field by field, the symbol drawn in its new
colour); then the wordlist program imports that .tyk file through its
File menu and its own file dialog, shows the entries, and exports them
again with the same words, symbols and qualifiers."""

import os
import re
import wave

from journey import Journey, colour_count
from vaultry import (TITLE, chosen_box, choose_file, click_phrase, click_save, click_word, read_tyk, symbol,
                     tyk_line, word_box)

# The colour typed into the colour dialog: red, green and blue all differ,
# so a colour written in the wrong byte order would show.
NEW_COLOUR = (0x20, 0x60, 0xC0)

GATO = "2\\graphics\\vov-uk-co\\g\\gato.wmf"
LUNA = "2\\graphics\\vov-uk-co\\l\\luna.wmf"
PLURAL = "2\\qualifiers\\gramatica\\plural.wmf"
MIAU = "2\\sounds\\animales\\miau.wav"

with Journey("vaultry_entry_details") as j:
    # The symbol drawer with two symbols, a qualifier and a sound, and the
    # user's wordlist of the two symbols (gato drawn red).
    drawer = j.path("opt", "Pelresources")
    for word, shape in (("gato", "disc"), ("luna", "disc")):
        folder = os.path.join(drawer, "graphics", "vov-uk-co", word[0])
        os.makedirs(folder)
        with open(os.path.join(folder, word + ".wmf"), "wb") as f:
            f.write(symbol(shape))
    os.makedirs(os.path.join(drawer, "qualifiers", "gramatica"))
    with open(os.path.join(drawer, "qualifiers", "gramatica", "plural.wmf"), "wb") as f:
        f.write(symbol("square"))
    os.makedirs(os.path.join(drawer, "sounds", "animales"))
    with wave.open(os.path.join(drawer, "sounds", "animales", "miau.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(8000)
        w.writeframes(b"\0\0" * 800)
    os.makedirs(j.path("shared", "Pellix"))
    with open(j.path("shared", "Pellix", "Vantrel_Sp.ini"), "w") as f:
        f.write(f"[Resources]\nnumDirs=2\n\n[Resources/ResDir2]\npath={drawer}\nalias=Simbolos\n")
    lists = j.path("Documents", "listas")
    os.makedirs(lists)
    wordlist = os.path.join(lists, "animales.tyk")
    text = "2\r\n" + "".join(line + "\r\n" for line in (tyk_line("gato", GATO, "ff0000"), tyk_line("luna", LUNA)))
    with open(wordlist, "wb") as f:
        f.write(b"\xff\xfe" + text.encode("utf-16-le"))

    vaultry = j.start("vaultryv2")
    wid = j.wait_window(TITLE, timeout=60)
    j.wait_text(r"Administrar Listas de Palabras", timeout=60)
    click_word(j, r"^Abrir$", "left")
    choose_file(j, wordlist)
    j.wait_text(r"animales\.tyk", timeout=60)

    # ---- on the resource browser page, luna chosen: its symbol's box is
    # the chosen one
    click_word(j, r"^Crear$")
    j.wait_text(r"Todos los Cajones", timeout=30)
    click_word(j, r"^luna$")
    j.wait_text(r"luna\.wmf", timeout=30)
    main = chosen_box(j, wid)

    # ---- a qualifier from the drawer's qualifier folders into the box left
    # of the symbol
    click_word(j, r"^Calificador$", "right")  # the kind of resource, not "Eliminar Calificador"
    j.click(main[0] - 30, (main[1] + main[3]) // 2)
    left = chosen_box(j, wid)
    j.check(left[2] < main[0], f"the box left of the symbol is chosen: {left} (symbol {main})")
    click_word(j, r"^Simbolos$")
    j.wait_text(r"plural\.wmf", timeout=30)
    click_word(j, r"^plural\.wmf$")
    j.wait_until(lambda: colour_count(j.screenshot(), (0, 0, 0), left) > 200, "the qualifier drawn in its box")
    j.shot("qualifier chosen")

    # ---- a sound from the drawer's sound folders
    click_word(j, r"^Sonido$", "right")  # the kind of resource, not the sound's location group
    click_word(j, r"^Simbolos$")
    j.wait_text(r"miau\.wav", timeout=30)
    click_word(j, r"^miau\.wav$", "right")
    resources = word_box(j, r"^Recursos$")  # the drawers' group, right of the entry's fields

    def sound_named():
        # A field's edge may read as "|" before its text.
        return any(re.search(r"miau\.wav$", t) and b[2] < resources[0] for t, b in j.words_on_screen(wid=wid))
    j.wait_until(sound_named, "miau.wav named as the entry's sound")

    # ---- a new colour, typed into the colour dialog
    click_phrase(j, "Set new colour")
    dialog = j.wait_window(r"^Selecciona color$", timeout=30)
    x, y = j.find_text(r"^HTML:?$", wid=dialog)
    j.click(x + 80, y)
    j.key("ctrl+a")
    j.type("#%02x%02x%02x" % NEW_COLOUR)
    j.shot("colour typed")
    j.key("Return")
    j.wait_no_window(r"^Selecciona color$", timeout=30)
    x, y, w, h = j.geometry(wid)
    j.wait_until(lambda: colour_count(j.screenshot(), NEW_COLOUR, (x, y, x + w, y + h)) > 500,
                 "the new colour shown in its sample")

    # ---- the entry modified: luna's symbol now drawn in the new colour
    click_word(j, r"^Modificar$")
    j.wait_until(lambda: colour_count(j.screenshot(), NEW_COLOUR, main) > 500, "luna's symbol drawn in its new colour")
    j.shot("entry modified")

    # ---- saved: the file holds the qualifier, the sound and the colour
    click_save(j)
    expected = {
        "gato": tyk_line("gato", GATO, "ff0000").split("|"),
        "luna": ["luna", "", "0", LUNA, PLURAL] + [""] * 7 + [MIAU, "%02x%02x%02x" % NEW_COLOUR, ""],
    }
    j.wait_until(lambda: {r[0]: r for r in read_tyk(wordlist)} == expected, "the wordlist saved with the entry's details",
                 detail=lambda: str(read_tyk(wordlist)))
    saved = read_tyk(wordlist)
    j.key("alt+F4")
    vaultry.wait_exit(timeout=30)

    # ---- the wordlist program imports the saved .tyk through its own dialog
    listkeeper = j.start("listkeeper")
    j.wait_window(r"^ListKeeper", timeout=120)
    j.wait_text(r"Removal Manager", timeout=60)
    j.key("alt+f", "i", "Return")  # File > Import > .TYK
    j.wait_window(r"^Import from TYK$", timeout=30)
    j.wait_text(r"File name", timeout=60)
    j.type(wordlist)
    j.key("Return")
    j.wait_window(r"^Import \(\*\.tyk\) successful$", timeout=60)
    j.key("Return")
    j.wait_text(r"animales\.tyk", timeout=30)
    words = j.words_on_screen()
    shown = [t for t, _ in words]
    j.check("gato" in shown and "luna" in shown, f"the wordlist program shows both entries: {shown}")
    # The count beside the left pane's "Entries" label.
    label = min((b for t, b in words if t == "Entries"), key=lambda b: b[0])
    count = [t for t, b in sorted(words, key=lambda w: w[1][0])
             if b[0] > label[2] and abs((b[1] + b[3]) - (label[1] + label[3])) < 12]
    j.check(count[:1] == ["2"], f"the wordlist program counts 2 entries: {count}")
    j.shot("imported")

    # ---- exported again, the words, symbols and qualifiers are as saved (the
    # wordlist program's own .tyk files leave sound and colour empty)
    export = j.path("animales-copia.tyk")
    j.key("alt+f", "e", "Return")  # File > Export > .TYK
    j.wait_text(r"File name|Look in", timeout=60)
    j.type(export)
    j.key("Return")
    j.wait_window(r"^Export \(\*\.tyk\) successful$", timeout=30)
    j.key("Return")
    j.wait_file(export)
    back = read_tyk(export)
    j.check([r[:12] for r in back] == [r[:12] for r in saved],
            f"the wordlist program keeps the words, symbols and qualifiers: {back}")
