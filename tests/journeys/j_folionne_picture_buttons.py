"""A teacher works the page-layout program's bar buttons with the mouse
and with their keys, on a machine with no sound device (so each press's
click goes nowhere, and nothing waits for it): a writing tool clicked
quickly shows itself pressed until its frame is drawn on the page, then
lets go; a press held on a tool shows it pressed while held, and let go
away from the button arms nothing; a tool clicked twice is put away; a
right click on a tool arms nothing; the frame tool's key (Ctrl+T)
draws a frame too; and the text format bar's bold button shows the bold
its key (Ctrl+B) gave the words; the speech bar's speak button says
that the voice cannot be heard."""

import folionne
from journey import Journey, ink

TOOL_BLUE = (0, 150, 220)   # the frames drawn on the writing tools' pictures


def changed(a, b, box):
    """Pixels of a screen box that differ between two screenshots (a
    pressed button's panel is a shade darker than the bar)."""
    x0, y0, x1, y1 = box
    pa, pb = a.load(), b.load()
    return sum(1 for y in range(y0, y1) for x in range(x0, x1)
               if max(abs(p - q) for p, q in zip(pa[x, y][:3], pb[x, y][:3])) > 10)


with Journey("folionne_picture_buttons") as j:
    j._run(["setxkbmap", "es"])
    program, main = folionne.start(j)
    j.wait_until(lambda: folionne.page_box(j.screenshot()), "the page", timeout=30)
    x0, y0, x1, y1 = folionne.page_box(j.screenshot())
    rest = j.shot("writing-mode")
    w, h = rest.size
    tools = folionne.buttons_drawn_in(rest, TOOL_BLUE, (0, 250, 100, h - 100))
    j.check(len(tools) >= 4, f"the writing tools bar's tools ({len(tools)} found)")
    # Words in a set space, the fourth tool; its button's square.
    tx, ty = tools[3]
    button = (max(0, tx - 24), ty - 24, tx + 24, ty + 24)

    def pressed():
        return changed(j.screenshot(), rest, button) > 600

    def at_rest():
        return changed(j.screenshot(), rest, button) < 100

    def click_tool(button=1):
        # Clicked, and the pointer taken off it: a button under the pointer
        # is lit whether pressed or not.
        j.click(tx, ty, button=button)
        j.move(tx, h - 150)

    # A quick click: the tool shows itself pressed while it waits for its
    # frame.
    click_tool()
    j.wait_until(pressed, "the tool shown pressed", timeout=20)
    j.shot("tool-pressed")
    first = (x0 + 40, y0 + 60, x0 + 360, y0 + 160)
    j.drag(*first)
    j.type("hola mundo ")
    j.wait_until(lambda: ink(j.screenshot(), first) > 150, "the words in the tool's frame", timeout=30)
    j.wait_until(at_rest, "the tool let go once its frame is drawn", timeout=20)
    j.shot("frame-drawn")

    # A press held on the tool shows it pressed (not merely lit under the
    # pointer); let go away from the button, it arms nothing: a drag on the
    # page draws no frame.
    j.move(tx, ty)
    j.wait_until(lambda: changed(j.screenshot(), rest, button) > 100, "the tool lit under the pointer", timeout=20)
    lit = j.screenshot()
    j.mouse_down(tx, ty)
    j.wait_until(lambda: changed(j.screenshot(), lit, button) > 300, "the tool shown pressed while held", timeout=20)
    j.shot("tool-held")
    j.move(tx + 200, ty)
    j.mouse_up()
    j.wait_until(at_rest, "the tool back at rest when let go away from it", timeout=20)
    empty = (x0 + 40, y0 + 250, x0 + 360, y0 + 330)
    j.drag(*empty)
    j.type("nada ")
    j.check(ink(j.screenshot(), empty) < 40, "no frame drawn after a press let go away from the tool")

    # Clicked twice, the tool is put away; a right click changes nothing.
    click_tool()
    j.wait_until(pressed, "the tool pressed again", timeout=20)
    click_tool()
    j.wait_until(at_rest, "the tool put away by a second click", timeout=20)
    # A right click on it arms nothing: the window's list of bars comes up,
    # as over the bar around it.
    click_tool(button=3)
    j.wait_text(r"Herramientas de escritura", box=(0, ty - 40, 400, ty + 200))
    j.shot("right-click")
    j.key("Escape")
    # The pointer passed over it again (the list took the pointer's
    # leaving), the tool shows it is not armed.
    j.move(tx, ty)
    j.move(tx, h - 150)
    j.wait_until(at_rest, "the tool at rest after the right click", timeout=20)

    # The frame tool's key: a frame drawn where the pointer drags.
    j.key("ctrl+t")
    second = (x0 + 40, y0 + 380, x0 + 360, y0 + 480)
    j.drag(*second)
    j.type("uno dos")
    j.wait_until(lambda: ink(j.screenshot(), second) > 100, "the words in the frame of Ctrl+T", timeout=30)

    # The words made bold by their key: the text format bar's bold button
    # (below "Fuente") shows it.
    fx, fy = j.find_text(r"^Fuente$", box=(w * 3 // 4, 60, w, 200))
    bold_button = (fx - 10, fy + 50, fx + 24, fy + 82)
    plain_bar = j.screenshot()
    plain = ink(plain_bar, second)
    j.key("shift+Home")
    j.key("ctrl+b")
    j.wait_until(lambda: changed(j.screenshot(), plain_bar, bold_button) > 300, "the bold button shown pressed",
                 timeout=20)
    j.shot("bold-by-key")
    # The words bold, seen without their selection's colour.
    j.key("End")
    j.wait_until(lambda: ink(j.screenshot(), second) > plain + 40, "the words bold", timeout=30)
    j.shot("bold-words")

    # The speech bar's speak button on a computer without a sound device:
    # the person is told the voice cannot be heard, instead of silence.
    SPEAKER = (250, 190, 60)     # the loudspeakers on the speech bar's buttons
    px = j.screenshot().load()
    cone = [(x, y) for y in range(40, 95) for x in range(780, 1100)
            if all(abs(a - b) < 14 for a, b in zip(px[x, y][:3], SPEAKER))]
    j.check(len(cone) > 40, f"the speech bar's loudspeaker ({len(cone)} pixels)")
    left = min(x for x, _ in cone)
    ys = sorted(y for x, y in cone if x < left + 20)
    j.click(left + 10, ys[len(ys) // 2])
    j.wait_text(r"No se oye la voz", timeout=30)
    j.shot("voice-unheard")
    j.key("Return")
    j.wait_until(lambda: len(j.windows(r"^Folionne$")) == 0, "the message gone", timeout=20)

    j.activate(main)
    j.key("alt+F4")
    x, y = j.find_text(r"^\W*No$", timeout=30)
    j.click(x, y)
    j.check(program.wait_exit(60) == 0, "the program ends cleanly")
