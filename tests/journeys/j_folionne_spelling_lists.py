"""A teacher of the page-layout program teaches it a misspelling her
pupils make: "Nuevas sugerencias" adds "haiga" with the suggestions
"haya" and "hubiera" to the shared extra spellings; the word typed in a
text frame is checked with the speech and spelling bar's spelling button,
and the suggestions window offers the teacher's words, of which one mends
the text. The bar's F11 button keeps the dog's picture for a word of its
own ("can"). "Editar diccionario personalizado" takes a word out of the
user lexicon. The program runs from a folder of its own, whose shared
tools folder makes its user a teacher (the build's shared folder is left
alone)."""

import os
import shutil

import folionne
from journey import Journey, colourful, colour_count, ink

RED = (255, 0, 0)            # the spelling marks
WAVE = (210, 30, 30)         # the spelling button's red wave
SUN = (255, 210, 60)         # the picture drawn on the F11 button
TOOL_BLUE = (0, 150, 220)    # the frames drawn on the writing tools' pictures


def centre_of(img, colour, box, tolerance=20):
    x0, y0, x1, y1 = box
    px = img.load()
    xs, ys = [], []
    for y in range(y0, y1):
        for x in range(x0, x1):
            if all(abs(a - b) <= tolerance for a, b in zip(px[x, y][:3], colour)):
                xs.append(x)
                ys.append(y)
    return (sum(xs) // len(xs), sum(ys) // len(ys)) if xs else None


def bar_row(img):
    """The row of bars below the menus, where the standard bar and the
    speech and spelling bar lie."""
    w, _ = img.size
    return 0, 40, w, 110


def menu_item(j, menu, item):
    x, y = j.find_text(menu, box=(0, 16, 900, 46))
    j.click(x, y)
    x, y = j.find_text(item, box=(x - 40, y + 8, x + 500, y + 400))
    j.click(x, y)


with Journey("folionne_spelling_lists") as j:
    j._run(["setxkbmap", "es"])
    # The program's own folder: the build's program, a directory manifest
    # naming the build's pictures and a shared folder of this journey's,
    # whose tools hold the teachers' files.
    build = os.path.abspath(j.bin_dir)
    prog = j.path("program")
    shared = j.path("shared")
    tools = os.path.join(shared, "Archivos de herramientas")
    os.makedirs(prog, exist_ok=True)
    os.makedirs(tools, exist_ok=True)
    shutil.copy2(os.path.join(build, "folionne"), prog)
    for name in ("empty.tyk", "splash.jpg"):
        if os.path.exists(os.path.join(build, name)):
            shutil.copy2(os.path.join(build, name), prog)
    os.symlink(os.path.join(build, "folionne-shared", "Lista de palabras"), os.path.join(shared, "Lista de palabras"))
    with open(os.path.join(prog, "directories.xml"), "w", encoding="utf-8") as f:
        f.write("<directories_manifest><directories>"
                f"<ProgramSDB>{build}/sdb</ProgramSDB><PellixPictures>{build}/pictures</PellixPictures>"
                f"<PelResources>{build}/resources</PelResources>"
                f"<Folionne2><SharedDocuments>{shared}</SharedDocuments></Folionne2>"
                "</directories></directories_manifest>")
    with open(os.path.join(tools, "Abbrev.txt"), "wb") as f:
        f.write(b"Sr.\r\n")
    extra = os.path.join(tools, "ExtraSpell.txt")
    open(extra, "wb").close()
    lexicon = os.path.join(tools, "userdicSp.tlx")
    with open(lexicon, "w", encoding="utf-8") as f:
        f.write("zorblat\ti\nmapache\ti\n")

    program = j.start(os.path.join(prog, "folionne"))
    main = j.wait_window(folionne.FIRST_TITLE, timeout=60)
    j.wait_active(folionne.FIRST_TITLE)
    folionne.wait_splash_gone(j)
    img = j.screenshot()
    # Nothing is written yet: the bar's buttons are greyed.
    j.check(centre_of(img, WAVE, bar_row(img)) is None, "the spelling button greyed without a text")
    j.shot("speech-bar-greyed")
    x0, y0, x1, y1 = folionne.page_box(img)

    # A teacher's misspelling with its suggestions.
    menu_item(j, r"^Texto$", r"^Nuevas")
    add = j.wait_window(r"^Agregar sugerencias", timeout=30)
    j.type("haiga")
    j.key("Tab")
    j.type("haya, hubiera")
    j.shot("new-suggestion")
    j.key("Return")
    j.wait_text(r"agregado con", timeout=30)
    j.key("Return")
    j.key("Escape")
    j.wait_no_window(r"^Agregar sugerencias", timeout=30)
    with open(extra, "rb") as f:
        j.check(f.read() == b"haiga,haya,hubiera\r\n", "the entry is the first line of ExtraSpell.txt, no blank line above it")
    j.wait_active(folionne.FIRST_TITLE)

    # Words typed in a text frame; the misspelling is marked.
    # The first writing tool: words with their pictures, growing.
    img = j.screenshot()
    tools = folionne.buttons_drawn_in(img, TOOL_BLUE, (0, 250, 100, img.size[1] - 100))
    j.check(len(tools) >= 4, f"the writing tools bar's tools ({len(tools)} found)")
    frame = (x0 + 60, y0 + 80, x1 - 60, y0 + 260)
    j.click(*tools[0])
    j.drag(frame[0], frame[1], frame[2], frame[1] + 140)
    band = (frame[0], frame[1] - 10, frame[2], frame[3])
    empty = ink(j.screenshot(), band)
    j.type("el perro haiga ")
    j.wait_until(lambda: colour_count(j.screenshot(), RED, box=band, tolerance=40) > 30,
                 "the misspelt word boxed in red", timeout=60)
    j.wait_until(lambda: colourful(j.screenshot(), band) > 40, "the dog's picture", timeout=60)
    j.shot("typed")

    # The bar's spelling button: the teacher's words are offered.
    img = j.screenshot()
    spell = centre_of(img, WAVE, bar_row(img))
    j.check(spell is not None, "the spelling button on the bar")
    j.click(*spell)
    check = j.wait_window(r"^Sugerencias ortogr", timeout=30)
    cx, cy, cw, ch = j.geometry(check)
    j.wait_text(r"\bhaiga\b", box=(cx, 60, cx + cw, cy + ch))
    j.find_text(r"^hubiera$", wid=check)
    j.shot("teacher-suggestions")
    x, y = j.find_text(r"^haya$", wid=check)
    j.click(x, y)
    x, y = j.find_text(r"^Colocar$", wid=check)
    j.click(x, y)
    j.wait_until(lambda: colour_count(j.screenshot(), RED, box=band, tolerance=40) < 5,
                 "the red box gone from the mended word", timeout=30)
    x, y = j.find_text(r"^Siguiente", wid=check)
    j.click(x, y)
    j.wait_text(r"Finaliz", timeout=30)
    j.key("Return")
    j.wait_no_window(r"^Sugerencias ortogr", timeout=30)
    j.wait_active(folionne.FIRST_TITLE)
    j.find_text(r"^haya$", box=band)
    j.shot("mended")

    # F11 on the bar: the dog's picture stays, its word is written anew.
    x, y = j.find_text(r"^perro$", box=band)
    j.click(x + 4, y)
    before = colourful(j.screenshot(), band)
    # F11 is the bar's button after the spelling button.
    img = j.screenshot()
    f11 = centre_of(img, SUN, (spell[0] + 15, 40, spell[0] + 120, 110), tolerance=8)
    j.check(f11 is not None, "the F11 button on the bar")
    j.click(*f11)
    j.type("can")
    # The caret stands right after the word (read as a stroke at best).
    j.find_text(r"^can\W?$", box=band, timeout=30)
    j.check(colourful(j.screenshot(), band) > before // 2, "the dog's picture kept under the new word")
    j.shot("f11-new-word")

    # The user lexicon: "mapache" taken out again.
    menu_item(j, r"^Texto$", r"^diccionario$")
    lexicon_window = j.wait_window(r"^Eliminar correcciones", timeout=30)
    j.wait_text(r"zorblat", wid=lexicon_window)
    j.type("MAP")
    j.shot("user-lexicon")
    # "Borrar" stands right above "Cerrar" (read more surely).
    x, y = j.find_text(r"^Cerrar$", wid=lexicon_window)
    j.click(x, y - 28)
    j.wait_until(lambda: "mapache" not in open(lexicon, encoding="utf-8").read(), "mapache out of the user lexicon")
    with open(lexicon, encoding="utf-8") as f:
        j.check("zorblat" in f.read(), "the other word stays")
    x, y = j.find_text(r"^Cerrar$", wid=lexicon_window)
    j.click(x, y)
    j.wait_no_window(r"^Eliminar correcciones", timeout=30)

    j.activate(main)
    j.key("alt+F4")
    j.wait_text(r"Guardar", timeout=30)
    x, y = j.find_text(r"^\W*No$")
    j.click(x, y)
    j.check(program.wait_exit(60) == 0, "the program ends cleanly")
