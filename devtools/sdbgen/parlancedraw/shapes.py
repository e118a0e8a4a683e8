"""The drawing kit of the project's own pictures (devtools/sdbgen/drawparlance):
the style every picture shares (black outlines of one width, round joins, a
few flat colours, no text) and the shapes they are made of, on the first
set's 850.394 square."""
import math

SIZE = '850.394'
FIRST_ID = 200001
WORDNET = '/usr/share/wordnet'
INK = '#1d1d1b'
W = 18          # outline width
SKIN = '#fde3c2'
BLUE = '#9fd3f2'
DARK_BLUE = '#3d7cc9'
YELLOW = '#fbd34d'
GREEN = '#7cc46a'
DARK_GREEN = '#3f8f3a'
RED = '#e5473f'
GREY = '#cfd5da'
BROWN = '#b07a47'
ORANGE = '#f59a3c'
WHITE = '#ffffff'

def style(fill, width=W):
    return ('fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"'
            % (fill, INK, width))

def line(x1, y1, x2, y2, width=W, colour=INK, dash=None):
    d = ' stroke-dasharray="%s"' % dash if dash else ''
    return ('<path d="M%g %gL%g %g" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round"%s/>'
            % (x1, y1, x2, y2, colour, width, d))

def path(d, fill='none', width=W, dash=None, colour=INK):
    extra = ' stroke-dasharray="%s"' % dash if dash else ''
    return ('<path d="%s" fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round" '
            'stroke-linecap="round"%s/>' % (d, fill, colour, width, extra))

def circle(cx, cy, r, fill, width=W):
    return '<circle cx="%g" cy="%g" r="%g" %s/>' % (cx, cy, r, style(fill, width))

def dot(cx, cy, r, colour=INK):
    return '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (cx, cy, r, colour)

def rect(x, y, w, h, fill, rx=0, width=W):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" %s/>' % (x, y, w, h, rx, style(fill, width))

def polygon(points, fill, width=W):
    return '<polygon points="%s" %s/>' % (' '.join('%g,%g' % p for p in points), style(fill, width))

def arrow(x1, y1, x2, y2, fill=DARK_BLUE, shaft=44, head=110, head_len=100):
    """A block arrow from (x1, y1) to its tip (x2, y2)."""
    dx, dy = x2 - x1, y2 - y1
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    px, py = -uy, ux
    bx, by = x2 - ux * head_len, y2 - uy * head_len
    s, h = shaft / 2, head / 2
    pts = [(x1 + px * s, y1 + py * s), (bx + px * s, by + py * s), (bx + px * h, by + py * h), (x2, y2),
           (bx - px * h, by - py * h), (bx - px * s, by - py * s), (x1 - px * s, y1 - py * s)]
    return polygon([(round(x, 1), round(y, 1)) for x, y in pts], fill)

def tick(cx, cy, s, colour=WHITE, width=46):
    return path('M%g %gL%g %gL%g %g' % (cx - 0.9 * s, cy, cx - 0.25 * s, cy + 0.6 * s, cx + s, cy - 0.7 * s),
                width=width, colour=colour)

def question(cx, cy, s, colour=INK, width=34):
    """A question mark drawn as strokes, s its half height."""
    return (path('M%g %gC%g %g %g %g %g %gC%g %g %g %g %g %g' % (
        cx - 0.45 * s, cy - 0.5 * s,
        cx - 0.45 * s, cy - 1.05 * s, cx + 0.5 * s, cy - 1.05 * s, cx + 0.5 * s, cy - 0.5 * s,
        cx + 0.5 * s, cy - 0.1 * s, cx, cy - 0.05 * s, cx, cy + 0.35 * s), width=width, colour=colour)
            + dot(cx, cy + 0.8 * s, width * 0.75, colour))

def exclamation(cx, cy, s, colour=INK, width=38):
    return line(cx, cy - s, cx, cy + 0.35 * s, width, colour) + dot(cx, cy + 0.85 * s, width * 0.7, colour)

def heart(cx, cy, s, fill=RED, width=W):
    """A heart of half width s centred at (cx, cy)."""
    return path('M%g %gC%g %g %g %g %g %gC%g %g %g %g %g %gC%g %g %g %g %g %gC%g %g %g %g %g %gZ' % (
        cx, cy + 0.9 * s,
        cx - 0.3 * s, cy + 0.6 * s, cx - s, cy + 0.2 * s, cx - s, cy - 0.35 * s,
        cx - s, cy - 0.9 * s, cx - 0.25 * s, cy - 1.05 * s, cx, cy - 0.5 * s,
        cx + 0.25 * s, cy - 1.05 * s, cx + s, cy - 0.9 * s, cx + s, cy - 0.35 * s,
        cx + s, cy + 0.2 * s, cx + 0.3 * s, cy + 0.6 * s, cx, cy + 0.9 * s), fill, width)

def face(cx, cy, r, mood='plain'):
    out = circle(cx, cy, r, SKIN)
    out += dot(cx - 0.35 * r, cy - 0.15 * r, r * 0.09) + dot(cx + 0.35 * r, cy - 0.15 * r, r * 0.09)
    if mood == 'smile':
        out += path('M%g %gQ%g %g %g %g' % (cx - 0.4 * r, cy + 0.3 * r, cx, cy + 0.65 * r, cx + 0.4 * r, cy + 0.3 * r),
                    width=W * 0.8)
    else:
        out += line(cx - 0.3 * r, cy + 0.4 * r, cx + 0.3 * r, cy + 0.4 * r, W * 0.8)
    return out

def person(cx, top, h, shirt=BLUE, arms='down'):
    """A standing person of height h whose head's top is at top."""
    r = h * 0.11
    hy = top + r
    out = ''
    # legs
    out += path('M%g %gL%g %g' % (cx - h * 0.07, top + h * 0.6, cx - h * 0.09, top + h), width=h * 0.075)
    out += path('M%g %gL%g %g' % (cx + h * 0.07, top + h * 0.6, cx + h * 0.09, top + h), width=h * 0.075)
    if arms == 'down':
        out += path('M%g %gL%g %g' % (cx - h * 0.14, top + h * 0.3, cx - h * 0.2, top + h * 0.58), width=h * 0.06)
        out += path('M%g %gL%g %g' % (cx + h * 0.14, top + h * 0.3, cx + h * 0.2, top + h * 0.58), width=h * 0.06)
    # body
    out += path('M%g %gQ%g %g %g %gL%g %gL%g %gQ%g %g %g %gZ' % (
        cx - h * 0.16, top + h * 0.64, cx - h * 0.17, top + h * 0.26, cx, top + h * 0.25,
        cx, top + h * 0.25, cx + h * 0.0, top + h * 0.25,
        cx + h * 0.17, top + h * 0.26, cx + h * 0.16, top + h * 0.64), shirt)
    out += circle(cx, hy, r, SKIN)
    return out

def cloud(cx, cy, w, h, fill=WHITE, dash=None):
    """A thought cloud of width w and height h."""
    x0, y0 = cx - w / 2, cy - h / 2
    d = ('M%g %g' % (x0 + 0.15 * w, y0 + 0.75 * h)
         + 'C%g %g %g %g %g %g' % (x0 - 0.05 * w, y0 + 0.75 * h, x0 - 0.05 * w, y0 + 0.3 * h, x0 + 0.2 * w, y0 + 0.32 * h)
         + 'C%g %g %g %g %g %g' % (x0 + 0.22 * w, y0 + 0.02 * h, x0 + 0.55 * w, y0 - 0.02 * h, x0 + 0.6 * w, y0 + 0.2 * h)
         + 'C%g %g %g %g %g %g' % (x0 + 0.8 * w, y0 + 0.05 * h, x0 + 1.02 * w, y0 + 0.3 * h, x0 + 0.88 * w, y0 + 0.5 * h)
         + 'C%g %g %g %g %g %g' % (x0 + 1.05 * w, y0 + 0.7 * h, x0 + 0.9 * w, y0 + 0.98 * h, x0 + 0.7 * w, y0 + 0.85 * h)
         + 'C%g %g %g %g %g %g' % (x0 + 0.6 * w, y0 + 1.05 * h, x0 + 0.3 * w, y0 + 1.05 * h, x0 + 0.15 * w, y0 + 0.75 * h)
         + 'Z')
    return path(d, fill, dash=dash)

def star(cx, cy, r, fill=YELLOW, points=5, inner=0.45):
    pts = []
    for i in range(points * 2):
        a = -math.pi / 2 + i * math.pi / points
        rr = r if i % 2 == 0 else r * inner
        pts.append((round(cx + rr * math.cos(a), 1), round(cy + rr * math.sin(a), 1)))
    return polygon(pts, fill)

def plant(cx, ground, h, leaves=1):
    """A sprout of height h growing from ground level."""
    out = path('M%g %gL%g %g' % (cx, ground, cx, ground - h), colour=DARK_GREEN, width=W * 1.2)
    for k in range(leaves):
        y = ground - h * (0.45 + 0.5 * k / max(leaves, 1))
        s = h * 0.32 * (1 - 0.25 * k / max(leaves, 1))
        out += path('M%g %gQ%g %g %g %gQ%g %g %g %gZ' % (cx, y, cx - s * 0.9, y - s * 0.9, cx - s * 1.4, y - s * 0.2,
                                                           cx - s * 0.6, y + s * 0.2, cx, y), GREEN)
        out += path('M%g %gQ%g %g %g %gQ%g %g %g %gZ' % (cx, y - s * 0.3, cx + s * 0.9, y - s * 1.2, cx + s * 1.4,
                                                           y - s * 0.5, cx + s * 0.6, y - s * 0.1, cx, y - s * 0.3), GREEN)
    return out

def gear(cx, cy, r, teeth, fill):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        rr = r if (i % 4) in (1, 2) else r * 0.8
        pts.append((round(cx + rr * math.cos(a), 1), round(cy + rr * math.sin(a), 1)))
    return polygon(pts, fill) + circle(cx, cy, r * 0.28, WHITE)

def fist(cx, cy, s, fill=SKIN):
    """A closed hand seen from the side, knuckles to the left, the sleeve
    going off to the lower right; s is its half height."""
    out = path('M%g %gL%g %gL%g %gL%g %gZ' % (cx + 0.6 * s, cy - 0.6 * s, cx + 2.6 * s, cy + 1.2 * s,
                                            cx + 1.9 * s, cy + 2.0 * s, cx + 0.2 * s, cy + 0.6 * s), BLUE)
    out += rect(cx - 0.9 * s, cy - s, 1.8 * s, 2 * s, fill, rx=0.45 * s)
    for k in (-0.5, 0.0, 0.5):
        out += line(cx - 0.9 * s, cy + k * s, cx - 0.35 * s, cy + k * s, W * 0.8)
    # the thumb over the fingers
    out += path('M%g %gQ%g %g %g %g' % (cx + 0.5 * s, cy - 0.6 * s, cx - 0.2 * s, cy - 0.55 * s, cx - 0.4 * s,
                                        cy - 0.1 * s), width=W * 0.8)
    return out

def motion(x, y, n=3, length=90, gap=45, vertical=False):
    out = ''
    for i in range(n):
        if vertical:
            out += line(x + (i - (n - 1) / 2) * gap, y, x + (i - (n - 1) / 2) * gap, y + length, W * 0.8)
        else:
            out += line(x, y + (i - (n - 1) / 2) * gap, x + length, y + (i - (n - 1) / 2) * gap, W * 0.8)
    return out

def pin(cx, top, h, fill=RED):
    """A map pin of height h whose top is at top."""
    r = h * 0.32
    cy = top + r
    out = path('M%g %gC%g %g %g %g %g %gC%g %g %g %g %g %gZ' % (
        cx, top + h, cx - r * 0.5, top + h * 0.7, cx - r * 1.05, cy + r * 0.5, cx - r, cy,
        cx - r, cy - r * 1.35, cx + r, cy - r * 1.35, cx + r, cy) + '' , fill)
    out = path('M%g %gC%g %g %g %g %g %gA%g %g 0 1 1 %g %gC%g %g %g %g %g %gZ' % (
        cx, top + h, cx - r * 0.4, top + h * 0.72, cx - r, cy + r * 0.6, cx - r, cy,
        r, r, cx + r, cy, cx + r, cy + r * 0.6, cx + r * 0.4, top + h * 0.72, cx, top + h), fill)
    return out + circle(cx, cy, r * 0.4, WHITE)

def domino(x, y, angle, fill=WHITE):
    a = math.radians(angle)
    w, h = 90, 260
    pts = [(x, y), (x + w * math.cos(a), y + w * math.sin(a)),
           (x + w * math.cos(a) + h * math.sin(a), y + w * math.sin(a) - h * math.cos(a)),
           (x + h * math.sin(a), y - h * math.cos(a))]
    return polygon([(round(px, 1), round(py, 1)) for px, py in pts], fill)

def clock(cx, cy, r, hour=3, minute=0, fill=WHITE):
    """A clock face with its hands at hour:minute."""
    out = circle(cx, cy, r, fill)
    for k in range(12):
        a = math.radians(k * 30)
        out += line(cx + 0.78 * r * math.sin(a), cy - 0.78 * r * math.cos(a), cx + 0.9 * r * math.sin(a),
                    cy - 0.9 * r * math.cos(a), W * 0.6)
    ha = math.radians((hour % 12) * 30 + minute / 2)
    ma = math.radians(minute * 6)
    out += line(cx, cy, cx + 0.48 * r * math.sin(ha), cy - 0.48 * r * math.cos(ha), W * 1.3)
    out += line(cx, cy, cx + 0.7 * r * math.sin(ma), cy - 0.7 * r * math.cos(ma), W * 0.9)
    return out + dot(cx, cy, W)

def calendar(x, y, w, h, marked):
    """A month page of five rows of seven days; marked lists the days ringed."""
    out = rect(x, y, w, h, WHITE, rx=16) + rect(x, y, w, h * 0.18, RED, rx=16)
    cw, ch = w / 7, h * 0.82 / 5
    for r in range(5):
        for c in range(7):
            k = r * 7 + c
            cx, cy = x + (c + 0.5) * cw, y + h * 0.18 + (r + 0.5) * ch
            if k in marked:
                out += circle(cx, cy, min(cw, ch) * 0.36, GREEN, width=W * 0.6)
            else:
                out += dot(cx, cy, min(cw, ch) * 0.1, '#8a8f94')
    return out

def round_arrow(cx, cy, r, start, end, colour=DARK_BLUE, width=44, clockwise=True):
    """An arc from angle start to end (degrees from the right, turning clockwise or not) with a head at its end."""
    a0, a1 = math.radians(start), math.radians(end)
    turn = (end - start) % 360 if clockwise else (start - end) % 360
    large = 1 if turn > 180 else 0
    out = path('M%g %gA%g %g 0 %d %d %g %g' % (cx + r * math.cos(a0), cy + r * math.sin(a0), r, r, large,
                                               1 if clockwise else 0, cx + r * math.cos(a1), cy + r * math.sin(a1)),
               width=width, colour=colour)
    tx, ty = cx + r * math.cos(a1), cy + r * math.sin(a1)
    sign = 1 if clockwise else -1
    dx, dy = -math.sin(a1) * sign, math.cos(a1) * sign      # the direction of travel
    px, py = math.cos(a1), math.sin(a1)
    s = width * 1.6
    return out + polygon([(round(tx + dx * s * 1.3, 1), round(ty + dy * s * 1.3, 1)),
                          (round(tx + px * s, 1), round(ty + py * s, 1)),
                          (round(tx - px * s, 1), round(ty - py * s, 1))], colour, width=W * 0.6)

def bubble(x, y, w, h, fill='#eef6fb', tail='left'):
    """A speech bubble with its tail at the lower left (or right)."""
    if tail == 'left':
        t = 'L%g %gL%g %gL%g %g' % (x + 0.35 * w, y + h, x + 0.15 * w, y + h + 0.25 * h, x + 0.2 * w, y + h)
    else:
        t = 'L%g %gL%g %gL%g %g' % (x + 0.8 * w, y + h, x + 0.85 * w, y + h + 0.25 * h, x + 0.65 * w, y + h)
    return path('M%g %gL%g %gQ%g %g %g %gL%g %gQ%g %g %g %g%sL%g %gQ%g %g %g %gL%g %gQ%g %g %g %gZ' % (
        x + 40, y, x + w - 40, y, x + w, y, x + w, y + 40, x + w, y + h - 40, x + w, y + h, x + w - 40, y + h, t,
        x + 40, y + h, x, y + h, x, y + h - 40, x, y + 40, x, y, x + 40, y), fill)

def pointer(x1, y1, x2, y2):
    """An arm reaching from a shoulder at (x1, y1) to a pointing hand at (x2, y2)."""
    return path('M%g %gL%g %g' % (x1, y1, x2, y2), width=30) + circle(x2, y2, 26, SKIN, width=W * 0.7)
