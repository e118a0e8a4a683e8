"""The older wordlist editor on a computer where nothing but the suite
itself was installed (no resource drawers laid down by hand): "Agregar"
with no list open says what is missing (it once did nothing, silently);
the shipped Spanish wordlist opens and an entry's picture shows in the
middle of the nine picture boxes (they once stayed empty); the resource
browser page lists the shipped drawers (it once listed none)."""

import os

from journey import Journey, ink
from vaultry import TITLE, choose_file, click_word, main_box

with Journey("vaultry_fresh_install") as j:
    vaultry = j.start("vaultryv2")
    wid = j.wait_window(TITLE, timeout=60)
    j.wait_text(r"Administrar Listas de Palabras", timeout=60)

    # ---- "Agregar" with no list open and nothing typed
    click_word(j, r"^Agregar$", "left")
    j.wait_text(r"antes de pinchar en Agregar", timeout=30)
    j.shot("nothing-to-add")
    j.key("Return")
    j.wait_until(lambda: len(j.windows(r"^VaultryV2$")) == 0, "the message to close", timeout=30)

    # ---- the shipped Spanish wordlist: an entry's picture in its box
    shipped = os.path.join(j.bin_dir, "folionne-shared", "Lista de palabras", "Wordlist", "Pellix A.mox")
    click_word(j, r"^Abrir$", "left")
    choose_file(j, shipped)
    j.wait_text(r"Pellix A", timeout=60)
    x, y = j.find_text(r"^Saltar$")
    j.click(x + 150, y)
    j.type("perro")
    j.wait_text(r"perro\.svg|perro", timeout=30)
    box, _ = main_box(j, wid)
    j.wait_until(lambda: ink(j.screenshot(), box) > 200, "the entry's picture in the middle box", timeout=30)
    j.shot("entry-picture")

    # ---- the resource browser page: the drawers the suite ships
    click_word(j, r"^Crear$")
    j.wait_text(r"Todos los Cajones", timeout=30)
    j.wait_text(r"Pellix", timeout=30)
    j.shot("drawers")
    j.key("alt+F4")
    j.wait_until(lambda: not vaultry.running() or j.windows(r"^VaultryV2$"), "the sheet closing", timeout=30)
    if vaultry.running():
        j.key("alt+n")
    vaultry.wait_exit(timeout=30)
