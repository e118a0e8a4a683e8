"""Printing a page-layout document as a folded booklet on a printer that
prints one side at a time (a PDF file stands for the printer): the print
dialog's own options choose the book and both sides; the fronts print, the
program asks to turn the paper over, the backs print into a second file.
Each sheet side carries the pages a folded booklet needs, where it needs
them (in the test window that hosts the page view until the program has
its own)."""

from journey import Journey, ink

with Journey("page_print") as j:
    j.start("folionneview")
    j.wait_window(r"^Folionne - muestra$", timeout=60)
    j.wait_active(r"^Folionne - ")
    j.shot("sample")

    fronts = j.path("folleto.pdf")
    backs = j.path("folleto-dorsos.pdf")
    j.key("ctrl+p")
    dialog = j.wait_window(r"^Print$")
    x, y = j.find_text(r"^Output$", wid=dialog)
    j.click(x + 150, y, repeat=3)  # the output file's box, its text selected
    j.key("ctrl+a")
    j.type(fronts)
    j.key("alt+o")  # Options >>: the tabs, ours among them
    x, y = j.find_text(r"^Opciones$", wid=dialog)
    j.click(x, y)
    x, y = j.find_text(r"^Libro", wid=dialog)
    j.click(x - 20, y)
    x, y = j.find_text(r"^Doble$", wid=dialog)
    j.click(x - 20, y)
    j.shot("options")
    j.key("Return")  # Print
    j.wait_no_window(r"^Print$")

    # The fronts are printed; the program asks to turn the paper over.
    j.wait_text(r"dar la vuelta al papel", timeout=60)
    j.wait_file(fronts)
    j.shot("turn the paper")
    j.key("Return")  # Aceptar

    # Printing to a file, the backs ask for a file of their own.
    j.wait_window(r"^Imprimir a archivo$")
    j.key("ctrl+a")
    j.type(backs)
    j.key("Return")
    j.wait_file(backs)
    j.wait_until(lambda: j.pdf_pages(backs) > 0, f"a whole PDF at {backs}")

    j.check(j.pdf_pages(fronts) == 1 and j.pdf_pages(backs) == 1,
            f"one sheet side in each file, not {j.pdf_pages(fronts)} and {j.pdf_pages(backs)}")
    front_text = " ".join(j.pdf_text(fronts).split())
    back_text = " ".join(j.pdf_text(backs).split())
    j.check("manzana" in front_text and "Segunda" not in front_text,
            f"the front carries the first page: {front_text!r}")
    j.check("Segunda hoja" in back_text and "manzana" not in back_text,
            f"the back carries the second page: {back_text!r}")

    # A booklet of two pages folds one sheet: the first page on the
    # front's right half (the last, empty page on its left), the second on
    # the back's left half.
    front = j.pdf_page_image(fronts, 1)
    back = j.pdf_page_image(backs, 1)
    j.check(front.width > front.height, "the booklet is printed on landscape paper")
    half = front.width // 2
    left_ink, right_ink = ink(front, (0, 0, half, front.height)), ink(front, (half, 0, front.width, front.height))
    j.check(right_ink > 200 and left_ink < 20, f"the front's ink on its right half ({left_ink} left, {right_ink} right)")
    left_ink, right_ink = ink(back, (0, 0, half, back.height)), ink(back, (half, 0, back.width, back.height))
    j.check(left_ink > 20 and right_ink < 20, f"the back's ink on its left half ({left_ink} left, {right_ink} right)")
