"""The project's own pictures, second part: one function a picture, each
returning the picture's SVG elements."""
from shapes import *  # noqa: F401,F403 (the drawing kit)

def activity():
    # being busy: a person running, with motion lines
    out = circle(520, 170, 80, SKIN)
    out += path('M500 260L420 500', width=70, colour=ORANGE)
    out += path('M420 500L520 620L470 780M420 500L300 620L180 600', width=44)
    out += path('M480 300L600 380L680 300M480 300L360 360L300 460', width=36)
    return out + motion(60, 300, 3, 160, 90)

def me():
    # I: a person pointing at their own chest
    out = person(425, 90, 720, shirt=BLUE, arms='none')
    out += path('M345 320L230 470L380 440', width=44) + circle(395, 440, 34, SKIN, width=W * 0.8)
    return out + path('M505 320L560 520', width=44)

def you():
    # you: pointing across at the person one speaks to
    out = person(190, 250, 520, shirt=GREY, arms='none')
    out += pointer(240, 410, 420, 400) + arrow(450, 400, 560, 400, fill=RED, shaft=24, head=70, head_len=55)
    return out + person(660, 150, 640, shirt=ORANGE)

def it():
    # it: pointing at a thing
    out = person(190, 250, 520, shirt=GREY, arms='none')
    out += pointer(240, 410, 420, 400) + arrow(450, 400, 540, 400, fill=RED, shaft=24, head=70, head_len=55)
    out += polygon([(570, 480), (760, 480), (760, 680), (570, 680)], BLUE)
    return out + polygon([(570, 480), (630, 420), (820, 420), (760, 480)], '#c4e4f7') + \
        polygon([(760, 480), (820, 420), (820, 620), (760, 680)], '#6fb5e3')

def they():
    # they: pointing at a group of people over there
    out = person(130, 250, 520, shirt=GREY, arms='none')
    out += pointer(180, 410, 320, 400) + arrow(345, 400, 425, 400, fill=RED, shaft=24, head=70, head_len=55)
    for x, c in ((520, GREEN), (640, ORANGE), (750, YELLOW)):
        out += person(x, 330, 420, shirt=c)
    return out

def service():
    # being served: a bell on a counter, ringing
    out = rect(80, 620, 690, 70, BROWN, rx=12)
    out += path('M190 600Q190 330 425 330Q660 330 660 600Z', YELLOW) + rect(160, 590, 530, 40, GREY, rx=12)
    out += rect(400, 270, 50, 60, GREY, rx=10) + rect(370, 240, 110, 40, GREY, rx=16)
    return out + path('M170 300L110 240M680 300L740 240M425 170L425 100', width=W)

def staff():
    # the people who work somewhere, in the same shirts with name badges
    out = ''
    for x in (210, 425, 640):
        out += person(x, 200, 560, shirt=DARK_BLUE)
        out += rect(x + 10, 390, 60, 40, WHITE, rx=6, width=W * 0.6)
    return out + line(60, 780, 790, 780, W)

def customer():
    # a shopper pushing a trolley
    out = person(230, 170, 600, shirt=ORANGE, arms='none')
    out += path('M260 330L400 420', width=44)
    out += path('M400 420L450 420L520 640L760 640L800 470L470 470', fill='none', width=W * 1.3)
    out += rect(520, 410, 90, 60, GREEN, width=W * 0.7) + circle(680, 430, 40, RED, width=W * 0.7)
    return out + circle(540, 720, 40, GREY) + circle(740, 720, 40, GREY)

def team():
    # a team: players in the same shirts with their ball
    out = ''
    for x in (190, 425, 660):
        out += person(x, 150, 520, shirt=GREEN)
    out += circle(425, 730, 75, WHITE)
    return out + polygon([(425, 695), (458, 718), (445, 755), (405, 755), (392, 718)], INK, width=6)

def member():
    # one of a group: the ring of a club with one person in it picked out
    out = circle(425, 425, 350, '#eef6fb', width=W * 1.2)
    for k, x in enumerate((250, 425, 600)):
        out += person(x, 200 if k == 1 else 270, 360 if k == 1 else 320,
                      shirt=RED if k == 1 else GREY)
    return out + star(425, 700, 60, YELLOW)

def message():
    # a message: an envelope with a speech bubble
    out = rect(90, 330, 480, 330, WHITE, rx=10) + path('M90 330L330 520L570 330', width=W)
    out += bubble(480, 120, 300, 200, '#fde7c8', tail='left')
    for y in (180, 250):
        out += line(530, y, 730, y, W * 0.8)
    return out

def story():
    # a story: an open book with a castle rising from its pages
    out = polygon([(250, 400), (300, 230), (360, 400)], RED) + rect(260, 400, 100, 180, GREY)
    out += polygon([(490, 400), (550, 180), (610, 400)], RED) + rect(500, 400, 100, 180, GREY)
    out += rect(360, 330, 140, 250, '#e4e7ea') + rect(400, 480, 60, 100, BROWN)
    out += path('M70 560Q250 510 425 590Q600 510 780 560L780 780Q600 730 425 800Q250 730 70 780Z', WHITE)
    return out + line(425, 590, 425, 800, W)

def project():
    # a project: a plan of tasks one after another on a board
    out = rect(100, 120, 650, 610, WHITE, rx=20)
    for k, (x, w, c) in enumerate(((150, 200, GREEN), (300, 220, BLUE), (460, 170, ORANGE), (560, 140, RED))):
        out += rect(x, 190 + k * 120, w, 70, c, rx=10, width=W * 0.8)
    return out + line(130, 700, 720, 700, W * 0.7)

def reason():
    # the reason why: a question leads to its answer
    out = question(180, 420, 160, width=50)
    out += arrow(300, 425, 520, 425, fill=DARK_BLUE)
    out += path('M590 330C590 170 790 170 790 330C790 400 750 420 745 480L635 480C630 420 590 400 590 330Z', YELLOW)
    return out + rect(640, 480, 100, 60, GREY, width=W * 0.8)

def size():
    # how big: a small and a large box with the measure beside
    out = rect(90, 520, 180, 180, ORANGE) + rect(350, 280, 420, 420, ORANGE)
    out += line(350, 180, 770, 180, W) + line(350, 140, 350, 220, W) + line(770, 140, 770, 220, W)
    return out + line(90, 440, 270, 440, W) + line(90, 400, 90, 480, W) + line(270, 400, 270, 480, W)

def direction():
    # which way: a signpost with its arms pointing different ways
    out = rect(400, 150, 50, 650, BROWN)
    out += polygon([(450, 190), (720, 190), (790, 250), (720, 310), (450, 310)], GREEN)
    out += polygon([(400, 360), (130, 360), (60, 420), (130, 480), (400, 480)], BLUE)
    return out + polygon([(450, 530), (680, 530), (750, 590), (680, 650), (450, 650)], ORANGE)

def event():
    # an event: a day marked with a star on the calendar
    out = calendar(100, 130, 650, 600, set())
    return out + star(100 + 650 / 7 * 3.5, 130 + 600 * 0.18 + 600 * 0.82 / 5 * 2.5, 110, YELLOW)

def data():
    # data: a table of figures and a bar chart made from it
    out = rect(80, 140, 330, 430, WHITE)
    for y in (240, 340, 440):
        out += line(80, y, 410, y, W * 0.7)
    out += line(245, 140, 245, 570, W * 0.7)
    out += line(460, 720, 790, 720, W) + line(460, 720, 460, 300, W)
    for x, h, c in ((500, 180, BLUE), (590, 300, GREEN), (680, 400, ORANGE)):
        out += rect(x, 720 - h, 70, h, c)
    return out

def success():
    # success: the flag planted on the top of the mountain
    out = polygon([(60, 780), (425, 260), (790, 780)], '#b9c3cb')
    out += polygon([(340, 380), (425, 260), (510, 380), (460, 350), (425, 390), (390, 350)], WHITE, width=W * 0.7)
    out += line(425, 260, 425, 80, W * 1.1) + polygon([(425, 80), (590, 130), (425, 180)], RED)
    return out + star(650, 330, 55, YELLOW) + star(200, 360, 40, YELLOW)

def quality():
    # good quality: a prize rosette
    out = polygon([(330, 480), (250, 790), (340, 740), (400, 800), (440, 520)], BLUE)
    out += polygon([(520, 480), (600, 790), (510, 740), (450, 800), (410, 520)], BLUE)
    out += star(425, 350, 270, RED, points=16, inner=0.85) + circle(425, 350, 160, YELLOW)
    return out + star(425, 350, 95, WHITE)

def attention():
    # paying attention: a wide open eye and an exclamation mark
    out = path('M60 470Q300 200 540 470Q300 740 60 470Z', WHITE)
    out += circle(300, 470, 110, DARK_BLUE) + dot(300, 470, 50) + dot(330, 440, 18, WHITE)
    return out + circle(680, 300, 120, YELLOW) + exclamation(680, 290, 70, width=36)

def language():
    # a language: the globe with speech coming from it
    out = circle(300, 500, 230, BLUE)
    out += path('M230 300Q180 420 260 480Q330 520 280 620M360 290Q420 370 380 420Q350 470 430 540', width=W * 0.8)
    out += path('M80 500L520 500', width=W * 0.8)
    out += bubble(460, 110, 330, 220, '#fde7c8', tail='left')
    return out + path('M510 220Q550 170 590 220Q630 270 670 220Q710 170 740 220', width=W * 0.9)

def mean():
    # what a word means: what is said and the idea it stands for
    out = bubble(60, 150, 330, 230, '#eef6fb', tail='left')
    out += path('M110 270Q150 220 190 270Q230 320 270 270Q310 220 340 270', width=W * 0.9)
    out += line(420, 400, 500, 400, W * 1.6) + line(420, 460, 500, 460, W * 1.6)
    out += path('M560 360C560 200 780 200 780 360C780 430 735 455 730 520L610 520C605 455 560 430 560 360Z', YELLOW)
    return out + rect(615, 520, 110, 60, GREY, width=W * 0.8)

def recommend():
    # recommending: a thumb up beside the thing to have
    out = rect(480, 260, 270, 270, GREEN, rx=30) + star(615, 395, 80, YELLOW)
    out += rect(120, 400, 260, 280, SKIN, rx=50)
    for k in range(3):
        out += line(130, 470 + k * 70, 250, 470 + k * 70, W * 0.8)
    out += path('M300 410L300 220Q300 170 345 170Q390 170 380 230L370 410', SKIN)
    return out + rect(380, 430, 80, 280, BLUE)

def thank():
    # thanking: a smile and a heart given
    out = face(250, 520, 190, 'smile')
    out += bubble(430, 110, 360, 300, '#fde7c8', tail='left')
    return out + heart(610, 270, 100)

def trust():
    # trusting: two hands clasped, a heart above
    out = path('M40 560L300 480L400 560L300 640L40 640Z', BLUE)
    out += path('M810 560L550 480L450 560L550 640L810 640Z', ORANGE)
    out += path('M300 480Q425 420 550 480L560 630Q425 690 300 640Z', SKIN)
    for x in (380, 430, 480):
        out += line(x, 500, x, 620, W * 0.7)
    return out + heart(425, 260, 130)

def replace():
    # replacing: the old part out, a new one in its place
    out = rect(300, 480, 250, 250, '#eef6fb', width=W * 1.2)
    out += rect(90, 120, 200, 200, GREY) + line(110, 140, 270, 300, W * 1.2, RED) + line(270, 140, 110, 300, W * 1.2, RED)
    out += rect(560, 120, 200, 200, GREEN)
    out += path('M330 460Q260 400 200 340', width=W * 1.3) + polygon([(170, 310), (235, 330), (195, 375)], INK, width=8)
    return out + path('M660 340Q600 420 530 470', width=W * 1.3) + polygon([(505, 495), (520, 430), (565, 480)], INK, width=8)

def destroy():
    # destroying: a wall knocked down, its bricks flying
    out = ''
    for r in range(3):
        for c in range(4 - (r % 2)):
            x = 80 + c * 170 + (85 if r % 2 else 0)
            out += rect(x, 640 - r * 90, 160, 80, RED, width=W * 0.8)
    for x, y, a in ((300, 250, 20), (520, 180, -25), (680, 320, 40)):
        out += '<g transform="rotate(%d %d %d)">%s</g>' % (a, x, y, rect(x - 80, y - 40, 160, 80, RED, width=W * 0.8))
    return out + path('M400 380L440 320M560 400L620 340M250 420L200 360', width=W * 0.8)

def avoid():
    # keeping away from something: the way bending round it
    out = rect(330, 300, 190, 250, RED, rx=20) + exclamation(425, 410, 80, colour=WHITE, width=36)
    out += path('M80 700Q250 700 250 540Q250 170 425 170Q600 170 600 540Q600 700 680 700', width=44, colour=DARK_BLUE)
    return out + polygon([(680, 640), (790, 700), (680, 760)], DARK_BLUE)

def miss():
    # missing: the arrow flying on past the target
    out = circle(300, 500, 260, WHITE) + circle(300, 500, 170, RED) + circle(300, 500, 80, WHITE)
    out += path('M220 120Q400 110 560 140', width=W * 0.8, dash='20 34')
    out += line(560, 140, 770, 180, W * 1.4, BROWN)
    out += polygon([(830, 192), (760, 140), (750, 222)], GREY, width=W * 0.7)
    return out + line(560, 140, 530, 100, W, RED) + line(560, 140, 520, 170, W, RED)

def laugh():
    # laughing: eyes shut tight and the mouth wide open
    out = circle(425, 440, 320, YELLOW)
    out += path('M250 330L330 370L250 400M600 330L520 370L600 400', width=W * 1.3)
    out += path('M240 500Q425 520 610 500Q590 720 425 720Q260 720 240 500Z', '#7a2520')
    return out + path('M310 650Q425 590 540 650Q500 710 425 715Q350 710 310 650Z', RED, width=W * 0.6)

def sleep():
    # sleeping: in bed, head on the pillow
    out = rect(60, 520, 730, 130, BROWN) + rect(60, 400, 50, 350, BROWN) + rect(740, 470, 50, 280, BROWN)
    out += rect(130, 430, 200, 100, WHITE, rx=40) + circle(240, 420, 80, SKIN)
    out += path('M280 500L740 500L740 560L280 560Z', BLUE)
    out += path('M190 420Q210 440 230 420M260 420Q280 440 300 420', width=W * 0.6)
    out += path('M420 140L510 140L420 240L510 240', width=W * 1.1)
    return out + path('M560 260L620 260L560 330L620 330', width=W * 0.9)

def announce():
    # announcing: a loudhailer and the news going out
    out = polygon([(160, 360), (520, 180), (520, 660), (160, 480)], RED)
    out += rect(90, 350, 90, 140, GREY, rx=20) + rect(240, 480, 70, 180, GREY, rx=16)
    for k, y in enumerate((260, 420, 580)):
        out += line(590, y + (k - 1) * 20, 760, y + (k - 1) * 90, W * 1.1)
    return out

def refuse():
    # refusing: a hand held up, palm out, and a shaken no
    out = rect(220, 340, 300, 340, SKIN, rx=80)
    for k in range(4):
        out += rect(230 + k * 72, 150 + abs(1.5 - k) * 40, 64, 260, SKIN, rx=32)
    out += path('M520 520Q620 420 640 360Q660 320 620 320Q580 330 510 430', SKIN)
    return out + circle(650, 650, 110, RED) + line(610, 610, 690, 690, 30, WHITE) + line(690, 610, 610, 690, 30, WHITE)

def repeat():
    # doing it again and again: two arrows chasing round
    return round_arrow(425, 425, 260, 200, 340) + round_arrow(425, 425, 260, 20, 160)

def many():
    # many: a crowd of dots
    out = ''
    for r in range(5):
        for c in range(5):
            out += circle(150 + c * 137 + (35 if r % 2 else 0), 150 + r * 137, 45, (RED, BLUE, GREEN, YELLOW, ORANGE)[(r * 5 + c) % 5],
                          width=W * 0.7)
    return out

def few():
    # a few: three dots with room to spare
    out = rect(100, 100, 650, 650, WHITE, rx=40, width=W * 0.7)
    return out + circle(280, 550, 60, RED) + circle(450, 340, 60, BLUE) + circle(600, 560, 60, GREEN)

def free():
    # free: the cage door open and the bird flying out
    out = path('M120 780L120 320Q120 120 330 120Q540 120 540 320L540 780Z', '#eef6fb', width=W)
    for x in (190, 260, 330, 400, 470):
        out += line(x, 160 if x in (260, 330, 400) else 220, x, 780, W * 0.6)
    out += line(540, 420, 720, 330, W * 1.2)
    out += path('M620 250Q680 170 740 230Q790 160 820 200Q760 240 760 300Q700 320 620 250Z', YELLOW)
    return out + dot(745, 235, 10)

def wrong():
    # wrong: a crossed box
    out = rect(170, 170, 510, 510, WHITE, rx=40)
    return out + line(290, 290, 560, 560, 70, RED) + line(560, 290, 290, 560, 70, RED)

def safe():
    # safe: a shield with a tick
    out = path('M425 90L730 190Q740 560 425 780Q110 560 120 190Z', DARK_BLUE)
    return out + tick(430, 430, 180, colour=WHITE, width=64)

def late():
    # late: running, the clock past the time
    out = clock(560, 300, 220, 9, 25)
    out += circle(190, 420, 60, SKIN) + path('M190 480L150 630', width=60, colour=ORANGE)
    out += path('M150 630L230 710L200 790M150 630L80 720L30 700', width=36)
    out += path('M180 520L270 560L320 500M180 520L100 560L60 620', width=28)
    return out + motion(330, 620, 3, 120, 50)

def local():
    # local: the pin among the nearby houses, in a ring
    out = circle(425, 470, 330, '#e9f3de', width=W)
    for x, y in ((230, 520), (560, 560), (390, 640)):
        out += rect(x, y, 90, 80, '#f1cd99', width=W * 0.7) + polygon([(x - 15, y), (x + 45, y - 50), (x + 105, y)], RED, width=W * 0.7)
    return out + pin(425, 150, 330)

def poor():
    # poor: a purse turned out, nothing in it
    out = path('M180 380L670 380L630 760L220 760Z', BROWN)
    out += path('M180 380Q425 250 670 380', width=W * 1.2)
    out += path('M300 520Q425 470 550 520L530 700L320 700Z', '#8a5a30', width=W * 0.6)
    return out + path('M425 200L425 110M340 220L290 150M510 220L560 150', width=W * 0.8, dash='1 30')

def not_():
    # not: the round sign, crossed out
    return circle(425, 425, 300, WHITE, width=70) + '<circle cx="425" cy="425" r="300" fill="none" stroke="%s" stroke-width="60"/>' % RED + \
        line(215, 215, 635, 635, 60, RED)

def also():
    # also: one more beside the first
    out = circle(190, 425, 130, BLUE)
    out += line(425, 330, 425, 520, 56, DARK_GREEN) + line(330, 425, 520, 425, 56, DARK_GREEN)
    return out + polygon([(660, 290), (790, 530), (530, 530)], ORANGE)

def too():
    # too much: the glass so full it runs over, a puddle below
    out = path('M60 780Q425 700 790 780Q425 830 60 780Z', '#bfe4f7')
    out += path('M250 250L600 250L560 760L290 760Z', '#bfe4f7')
    out += path('M230 260Q250 150 425 150Q600 150 620 260Z', '#bfe4f7')
    out += path('M240 260Q200 400 220 520Q230 560 250 520', '#bfe4f7', width=W * 0.8)
    out += path('M610 260Q660 420 640 560Q630 600 610 560', '#bfe4f7', width=W * 0.8)
    # drops running off
    for x, y in ((170, 620), (700, 660)):
        out += path('M%g %gQ%g %g %g %gQ%g %g %g %gZ' % (x, y - 60, x + 35, y, x, y + 20, x - 35, y, x, y - 60),
                    '#bfe4f7', width=W * 0.7)
    return out

def already():
    # already: the clock and the job done before it
    out = clock(330, 425, 250, 10, 0)
    return out + circle(660, 640, 150, GREEN) + tick(660, 645, 80)

def well():
    # well done: a thumb up
    out = rect(220, 360, 300, 330, SKIN, rx=60)
    for k in range(3):
        out += line(230, 440 + k * 80, 380, 440 + k * 80, W * 0.8)
    out += path('M440 370L440 150Q440 90 495 90Q550 90 540 160L520 370', SKIN)
    return out + rect(520, 390, 110, 330, BLUE)

def material():
    # materials: a roll of cloth, planks of wood and a brick
    out = rect(80, 520, 420, 80, '#e8b878') + rect(120, 600, 420, 80, '#c9965a') + rect(80, 680, 420, 80, '#e8b878')
    out += path('M560 300L780 300L780 560L560 560Z', RED)
    out += path('M100 180L420 180Q470 180 470 260Q470 340 420 340L100 340Z', BLUE)
    return out + '<ellipse cx="100" cy="260" rx="50" ry="80" %s/>' % style('#c4e4f7') + circle(100, 260, 18, INK, width=1)

def nature():
    # nature: the sun over hills, a tree and a flower
    out = circle(640, 200, 90, YELLOW) + path('M40 620Q250 420 480 560Q640 460 810 560L810 800L40 800Z', GREEN)
    out += rect(200, 400, 50, 250, BROWN) + circle(225, 330, 130, DARK_GREEN)
    out += line(620, 700, 620, 600, W, DARK_GREEN) + circle(620, 570, 40, RED)
    return out

def training():
    # training: lifting the weights again and again
    out = person(425, 250, 550, shirt=RED, arms='none')
    out += path('M370 400L280 300L280 200M480 400L570 300L570 200', width=40)
    out += line(150, 200, 700, 200, 30) + rect(120, 120, 60, 160, INK, rx=10) + rect(670, 120, 60, 160, INK, rx=10)
    return out + round_arrow(425, 150, 70, 200, 340, width=24)

def industry():
    # industry: a factory with chimneys and smoke
    out = path('M80 780L80 420L260 520L260 420L440 520L440 420L620 520L620 300L760 300L760 780Z', GREY)
    out += rect(640, 160, 90, 140, '#8a8f94')
    for x in (140, 320, 500):
        out += rect(x, 640, 70, 70, YELLOW, width=W * 0.7)
    return out + cloud(690, 110, 200, 110, WHITE)

def blood():
    # blood: a red drop
    return path('M425 110Q620 380 620 520Q620 720 425 720Q230 720 230 520Q230 380 425 110Z', RED) + \
        path('M330 520Q330 600 390 640', width=W * 1.2, colour=WHITE)

def election():
    # an election: a vote going into the ballot box
    out = rect(150, 420, 550, 360, BLUE) + rect(150, 380, 550, 70, DARK_BLUE) + rect(330, 395, 190, 30, INK)
    out += rect(340, 130, 170, 240, WHITE) + tick(425, 250, 60, colour=GREEN, width=34)
    return out + star(425, 610, 80, WHITE)

def opportunity():
    # an opportunity: a door opening on the light
    out = rect(230, 120, 390, 660, YELLOW) + path('M230 120L420 170L420 740L230 780Z', BROWN)
    for a in (-40, -10, 20, 50):
        r = math.radians(a)
        out += line(640 + 20 * math.cos(r), 450 + 160 * math.sin(r), 640 + 180 * math.cos(r), 450 + 260 * math.sin(r), W, ORANGE)
    return out + dot(390, 470, 16)

def audience():
    # an audience: rows of people watching the stage
    out = rect(150, 80, 550, 230, '#fde7c8') + path('M150 80L260 80L210 310L150 310ZM700 80L590 80L640 310L700 310Z', RED)
    for row, y in enumerate((470, 640)):
        for k in range(4 if row else 3):
            x = (250 + k * 175) if not row else (160 + k * 175)
            out += path('M%g %gQ%g %g %g %gZ' % (x - 70, y + 150, x, y + 10, x + 70, y + 150), (BLUE, GREEN, ORANGE, RED)[(k + row) % 4])
            out += circle(x, y, 50, SKIN)
    return out

def animal():
    # animals: a paw print
    out = '<ellipse cx="425" cy="560" rx="170" ry="140" %s/>' % style(BROWN)
    for x, y in ((230, 360), (350, 250), (500, 250), (620, 360)):
        out += '<ellipse cx="%d" cy="%d" rx="62" ry="80" %s/>' % (x, y, style(BROWN))
    return out

def article():
    # an article: a newspaper page with its heading, picture and columns
    out = rect(150, 90, 550, 680, WHITE) + rect(200, 140, 450, 60, INK)
    out += rect(200, 240, 200, 160, BLUE, width=W * 0.7)
    for y in (250, 310, 370, 450, 510, 570, 630, 690):
        out += line(430 if y < 400 else 200, y, 650, y, W * 0.7)
    return out

def site():
    # a website: a page in a browser window
    out = rect(80, 130, 690, 560, WHITE, rx=20) + rect(80, 130, 690, 90, GREY, rx=20)
    out += circle(140, 175, 16, RED, width=4) + circle(190, 175, 16, YELLOW, width=4) + circle(240, 175, 16, GREEN, width=4)
    out += rect(130, 260, 590, 80, BLUE, width=W * 0.7) + rect(130, 380, 260, 260, '#e9f3de', width=W * 0.7)
    for y in (400, 470, 540, 610):
        out += line(430, y, 720, y, W * 0.7)
    return out

def weapon():
    # a weapon: a sword
    out = polygon([(425, 80), (475, 160), (465, 560), (385, 560), (375, 160)], GREY)
    out += rect(260, 560, 330, 50, BROWN, rx=20) + rect(395, 610, 60, 160, BROWN, rx=12)
    return out + circle(425, 800, 30, YELLOW, width=W * 0.7)

def gas():
    # gas: the blue flame of a burner
    out = rect(220, 640, 410, 90, GREY, rx=20)
    for x in (300, 425, 550):
        out += path('M%g 630Q%g 500 %g 380Q%g 500 %g 630Z' % (x - 55, x - 70, x, x + 70, x + 55), BLUE)
        out += path('M%g 630Q%g 560 %g 500Q%g 560 %g 630Z' % (x - 25, x - 30, x, x + 30, x + 25), '#dff2fc', width=W * 0.6)
    return out

def oil():
    # oil: a barrel and a black drop
    out = rect(120, 300, 360, 470, DARK_BLUE, rx=30) + line(120, 450, 480, 450, W) + line(120, 620, 480, 620, W)
    return out + path('M640 180Q780 380 780 480Q780 620 640 620Q500 620 500 480Q500 380 640 180Z', INK)

def flight():
    # a flight: the plane climbing away from the runway
    out = line(60, 760, 790, 760, W) + path('M60 760L330 560', width=W * 0.7, dash='20 30')
    a = math.radians(-35)
    def turned(pts):
        return [(round(560 + (x - 560) * math.cos(a) - (y - 400) * math.sin(a), 1),
                 round(400 + (x - 560) * math.sin(a) + (y - 400) * math.cos(a), 1)) for x, y in pts]
    out += polygon(turned([(520, 370), (440, 200), (500, 200), (620, 370)]), BLUE)
    out += polygon(turned([(520, 430), (440, 600), (500, 600), (620, 430)]), BLUE)
    out += polygon(turned([(340, 370), (340, 430), (760, 430), (800, 400), (760, 370)]), WHITE)
    return out + polygon(turned([(360, 370), (320, 290), (360, 290), (420, 370)]), BLUE)

def address():
    # an address: the house number and the lines written on the envelope
    out = rect(80, 300, 690, 440, WHITE, rx=10) + rect(620, 340, 100, 110, RED, width=W * 0.7)
    for k, w in enumerate((360, 300, 330)):
        out += line(300, 530 + k * 70, 300 + w, 530 + k * 70, W)
    return out + polygon([(130, 400), (190, 340), (250, 400), (250, 470), (130, 470)], ORANGE, width=W * 0.7)

def conflict():
    # a conflict: two forces clashing head on
    out = arrow(60, 425, 390, 425, fill=RED, shaft=110, head=220, head_len=150)
    out += arrow(790, 425, 460, 425, fill=DARK_BLUE, shaft=110, head=220, head_len=150)
    return out + path('M425 170L440 260M380 200L410 270M480 200L450 270M425 680L440 590M380 650L410 580M480 650L450 580',
                      width=W)

def decision():
    # a decision: the way forks and one branch is taken
    out = path('M425 800L425 480L200 200', width=70, colour=GREY) + path('M425 480L650 200', width=70, colour=GREEN)
    out += path('M425 800L425 480L200 200M425 480L650 200', width=W * 0.6, dash='30 40', colour=WHITE)
    return out + circle(680, 160, 90, GREEN) + tick(680, 165, 50)

def position():
    # a position: the person on their marked place
    out = path('M100 700L750 700L650 560L200 560Z', '#e9f3de')
    out += '<ellipse cx="425" cy="640" rx="140" ry="45" %s/>' % style(RED)
    return out + person(425, 130, 520, shirt=BLUE)

def method():
    # a method: steps to follow in order
    out = ''
    for k in range(3):
        y = 170 + k * 230
        out += circle(180, y, 70, (GREEN, BLUE, ORANGE)[k]) + line(300, y, 720, y, W * 1.5)
        for d in range(k + 1):
            out += dot(155 + d * 25 - k * 12, y, 14)
        if k < 2:
            out += arrow(180, y + 85, 180, y + 150, fill=INK, shaft=14, head=50, head_len=35)
    return out

def period():
    # a period: a stretch of time marked on the time line
    out = line(60, 560, 790, 560, W)
    for x in range(100, 800, 100):
        out += line(x, 530, x, 590, W * 0.8)
    out += rect(300, 490, 300, 140, YELLOW, width=W * 0.8)
    return out + clock(300, 260, 110, 9, 0) + clock(600, 260, 110, 3, 0)

def health():
    # health: a heart with the cross of first aid
    out = heart(425, 470, 330, RED)
    return out + rect(375, 290, 100, 300, WHITE, width=W * 0.6) + rect(275, 390, 300, 100, WHITE, width=W * 0.6)

def education():
    # education: the cap of a graduate on a pile of books
    out = rect(180, 600, 490, 90, BLUE) + rect(210, 510, 440, 90, GREEN) + rect(160, 690, 530, 90, ORANGE)
    out += polygon([(425, 150), (760, 290), (425, 430), (90, 290)], INK)
    out += path('M240 360L240 460Q425 540 610 460L610 360', INK)
    return out + line(700, 300, 700, 470, W * 0.8, YELLOW) + circle(700, 490, 22, YELLOW, width=4)

def market():
    # a market: a stall under a striped awning
    out = rect(120, 380, 610, 380, '#f1cd99')
    for k in range(6):
        out += polygon([(120 + k * 102, 200), (222 + k * 102, 200), (222 + k * 102, 330), (120 + k * 102, 330)],
                       RED if k % 2 == 0 else WHITE, width=W * 0.7)
    out += circle(230, 480, 50, RED) + circle(340, 480, 50, ORANGE) + circle(460, 480, 50, GREEN) + circle(590, 480, 50, YELLOW)
    return out + rect(120, 560, 610, 40, BROWN)

def energy():
    # energy: a lightning bolt
    return polygon([(500, 60), (200, 470), (400, 470), (330, 800), (660, 350), (450, 350)], YELLOW)

def police():
    # the police: an officer's badge
    out = star(425, 440, 340, YELLOW, points=6, inner=0.6)
    out += circle(425, 440, 150, DARK_BLUE) + star(425, 440, 80, WHITE)
    return out

def army():
    # an army: soldiers in ranks in helmets
    out = ''
    for k, x in enumerate((180, 425, 670)):
        out += person(x, 210, 560, shirt=DARK_GREEN)
        out += path('M%g %gQ%g %g %g %gZ' % (x - 75, 280, x, 170, x + 75, 280), DARK_GREEN)
    return out

def tax():
    # a tax: part of the coins taken off to the state's building
    out = polygon([(500, 240), (660, 140), (820, 240)], GREY) + rect(520, 240, 280, 220, WHITE)
    for x in (560, 640, 720):
        out += rect(x, 270, 30, 160, GREY, width=W * 0.6)
    out += circle(200, 640, 110, YELLOW) + circle(200, 640, 70, YELLOW, width=W * 0.7)
    out += circle(400, 600, 90, YELLOW) + circle(400, 600, 55, YELLOW, width=W * 0.7)
    return out + arrow(420, 470, 580, 480, fill=DARK_BLUE, shaft=30, head=90, head_len=70)

def bill():
    # a bill: a long receipt with its total underlined
    out = path('M230 80L620 80L620 780L585 750L550 780L515 750L480 780L445 750L410 780L375 750L340 780L305 750L270 780L230 750Z',
               WHITE)
    for y in (170, 250, 330, 410):
        out += line(280, y, 440, y, W * 0.7) + line(500, y, 570, y, W * 0.7)
    out += line(280, 500, 570, 500, W * 1.2)
    return out + rect(430, 560, 140, 80, YELLOW, width=W * 0.7)

def contract():
    # a contract: the paper signed, with its seal
    out = rect(180, 80, 490, 680, WHITE)
    for y in (170, 240, 310, 380, 450):
        out += line(240, y, 610, y, W * 0.7)
    out += path('M240 600Q290 520 320 600Q350 680 390 580Q420 520 450 610', width=W * 0.9, colour=DARK_BLUE)
    return out + star(560, 640, 90, RED, points=12, inner=0.8)

def image():
    # an image: a framed picture of hills and the sun
    out = rect(90, 150, 670, 550, '#bfe4f7', width=W * 1.4)
    out += path('M90 620L330 380L480 520L580 430L760 600L760 700L90 700Z', GREEN)
    return out + circle(600, 290, 70, YELLOW) + rect(90, 150, 670, 550, 'none', width=W * 1.4)

def indicate():
    # indicating: the arrow pointing out the marked place
    out = rect(80, 120, 690, 610, '#e9f3de', rx=20)
    out += path('M150 600Q300 450 420 520Q540 590 700 400', width=W * 0.8, dash='24 30')
    out += circle(560, 300, 60, RED)
    return out + arrow(180, 220, 480, 290, fill=DARK_BLUE, shaft=40, head=110, head_len=90)

def observe():
    # observing: looking closely through binoculars
    out = rect(170, 320, 200, 260, INK, rx=50) + rect(480, 320, 200, 260, INK, rx=50) + rect(370, 380, 110, 90, GREY)
    out += circle(270, 580, 100, '#bfe4f7') + circle(580, 580, 100, '#bfe4f7')
    return out + path('M220 560Q240 520 280 520', width=W * 0.8, colour=WHITE) + path('M530 560Q550 520 590 520', width=W * 0.8, colour=WHITE)

def treat():
    # treating: a plaster put on a hurt arm
    out = path('M60 380L790 300L800 520L70 600Z', SKIN)
    out += '<g transform="rotate(-6 425 450)">' + rect(250, 370, 350, 150, '#f1cd99', rx=60) + rect(370, 385, 110, 120, '#e8b878', width=W * 0.6)
    for x, y in ((395, 420), (455, 420), (395, 470), (455, 470)):
        out += dot(x, y, 9)
    return out + '</g>' + path('M600 180L640 250M680 170L680 250M760 180L720 250', width=W, colour=RED)

def suffer():
    # suffering: a face in pain, a tear running
    out = circle(425, 440, 310, '#dfe9f1')
    out += path('M270 360L350 390M580 360L500 390', width=W * 1.3)
    out += path('M300 620Q425 520 550 620', width=W * 1.3)
    return out + path('M340 430Q380 520 340 560Q300 520 340 430Z', BLUE, width=W * 0.7) + \
        path('M150 180L210 230M700 180L640 230', width=W)

def contribute():
    # contributing: a coin put into the shared box
    out = rect(200, 420, 450, 350, ORANGE) + rect(330, 440, 190, 26, INK)
    out += heart(425, 640, 80, RED)
    out += circle(425, 230, 110, YELLOW) + circle(425, 230, 70, YELLOW, width=W * 0.7)
    return out + arrow(600, 200, 480, 360, fill=DARK_BLUE, shaft=30, head=90, head_len=70)

def act():
    # acting: the masks of the theatre
    out = path('M120 200Q300 140 440 200Q460 430 280 560Q110 430 120 200Z', YELLOW)
    out += path('M200 300Q230 280 260 300M330 300Q360 280 390 300M200 420Q280 480 380 410', width=W)
    out += path('M410 330Q590 270 740 330Q760 560 580 690Q400 560 410 330Z', BLUE)
    return out + path('M490 430Q520 410 550 430M620 430Q650 410 680 430M510 590Q580 520 660 590', width=W)

def attach():
    # attaching: a paper clip holding a note
    out = rect(230, 200, 400, 520, WHITE) + rect(200, 250, 400, 520, '#fff3c4')
    for y in (380, 460, 540, 620):
        out += line(250, y, 550, y, W * 0.7)
    return out + path('M280 330L280 140Q280 80 335 80Q390 80 390 140L390 330Q390 380 340 380Q290 380 290 330L290 160',
                      width=W * 1.6, colour=GREY) + \
        path('M280 330L280 140Q280 80 335 80Q390 80 390 140L390 330Q390 380 340 380Q290 380 290 330L290 160', width=W * 0.5)

def post():
    # posting: the letter going into the post box
    out = rect(420, 280, 300, 500, RED, rx=40) + rect(470, 360, 200, 30, INK)
    out += polygon([(120, 230), (400, 130), (460, 300), (180, 400)], WHITE)
    out += path('M120 230L310 290L400 130', width=W)
    return out + line(480, 500, 660, 500, W) + arrow(420, 330, 520, 370, fill=DARK_BLUE, shaft=24, head=70, head_len=50)

def publish():
    # publishing: the same book printed many times
    out = ''
    for k in range(4):
        x, y = 120 + k * 150, 200 + k * 60
        out += rect(x, y, 300, 400, (RED, BLUE, GREEN, ORANGE)[k]) + rect(x + 60, y + 80, 180, 50, WHITE, width=W * 0.6)
    return out

def introduce():
    # introducing: one person bringing two others together
    out = person(190, 230, 520, shirt=GREEN) + person(660, 230, 520, shirt=ORANGE)
    out += person(425, 120, 620, shirt=BLUE, arms='none')
    return out + path('M360 300L240 400M490 300L610 400', width=36) + \
        arrow(330, 780, 240, 780, fill=DARK_BLUE, shaft=20, head=60, head_len=45) + \
        arrow(520, 780, 610, 780, fill=DARK_BLUE, shaft=20, head=60, head_len=45)

def argue():
    # arguing: two faces with angry speech going back and forth
    out = face(170, 650, 130) + face(680, 650, 130)
    out += path('M120 590L220 610M630 610L730 590', width=W)
    out += path('M60 120L380 120L380 360L200 360L150 440L160 360L60 360Z', RED)
    out += path('M470 200L790 200L790 440L690 440L700 520L640 440L470 440Z', ORANGE)
    return out + path('M110 250L180 190L250 270L330 190', width=W * 1.1, colour=WHITE) + \
        path('M520 330L590 270L660 350L740 270', width=W * 1.1, colour=WHITE)

def launch():
    # launching: the rocket lifting off
    out = path('M425 60Q560 200 540 520L310 520Q290 200 425 60Z', WHITE)
    out += circle(425, 290, 60, BLUE) + polygon([(310, 420), (210, 600), (310, 540)], RED) + polygon([(540, 420), (640, 600), (540, 540)], RED)
    return out + path('M330 530Q425 800 520 530Z', ORANGE) + path('M380 530Q425 700 470 530Z', YELLOW, width=W * 0.6)

def confirm():
    # confirming: the stamp that says yes
    out = rect(120, 560, 610, 200, WHITE) + circle(425, 660, 80, 'none', width=W) + tick(425, 660, 45, colour=GREEN, width=30)
    out += rect(340, 280, 170, 200, BROWN, rx=20) + rect(260, 470, 330, 60, GREY)
    return out + circle(425, 200, 100, BROWN)

def reveal():
    # revealing: the curtains drawn back on what was hidden
    out = star(425, 470, 170, YELLOW)
    out += path('M60 90L330 90Q250 400 330 780L60 780Z', RED) + path('M790 90L520 90Q600 400 520 780L790 780Z', RED)
    return out + rect(40, 60, 770, 50, BROWN)

def seek():
    # seeking: the magnifying glass moving over the ground
    out = path('M60 720Q300 690 425 720Q600 760 790 720', width=W, dash='1 40')
    out += line(540, 520, 720, 700, 70, BROWN) + circle(400, 380, 200, '#dff2fc', width=W * 1.4)
    return out + question(400, 390, 90, width=36)

def solve():
    # solving: the last piece of the puzzle fitting in
    out = rect(120, 160, 420, 420, BLUE)
    out += path('M540 160L760 160L760 300Q700 270 690 330Q700 390 760 360L760 580L540 580L540 440Q600 470 610 410Q600 350 540 380Z',
                GREEN)
    return out + tick(330, 370, 120, colour=WHITE, width=50)

def invite():
    # inviting: a card with a star, held out
    out = rect(170, 140, 510, 400, '#fde7c8', rx=20) + path('M170 140L425 330L680 140', width=W)
    out += star(425, 420, 80, RED)
    return out + fist(330, 640, 90) + path('M380 600L420 540', width=W)

def fix():
    # fixing: a spanner turning a bolt, the crack mended
    out = polygon([(200, 520), (310, 460), (420, 520), (420, 640), (310, 700), (200, 640)], GREY)
    out += path('M360 500L660 200', width=90, colour=INK) + path('M360 500L660 200', width=56, colour=GREY)
    out += path('M650 90L760 200L720 250L640 230L600 160Z', GREY)
    return out + tick(600, 640, 90, colour=GREEN, width=44)

def possible():
    # possible: the way is open, a dashed star might be reached
    out = path('M100 780L300 420L550 300', width=W * 1.2, dash='30 40')
    out += '<g>' + star(640, 230, 140, '#fff3c4') + '</g>'
    return out + path('M100 780L300 420', width=W * 1.2) + circle(300, 420, 40, GREEN)

def available():
    # available: there on the shelf, ticked green, ready to take
    out = rect(80, 560, 690, 40, BROWN) + rect(140, 320, 190, 240, ORANGE) + rect(370, 380, 160, 180, BLUE)
    return out + circle(650, 280, 120, GREEN) + tick(650, 285, 65)

def real():
    # real: the true thing beside its dashed copy
    out = path('M110 560Q110 360 280 360Q450 360 450 560Q450 720 280 720Q110 720 110 560Z', '#fff3c4', dash='28 28')
    out += circle(590, 540, 160, RED) + path('M590 380Q600 300 660 280', width=W, colour=DARK_GREEN)
    return out + path('M600 330Q680 260 720 330Q660 370 600 330Z', GREEN, width=W * 0.7) + tick(590, 545, 70)

def able():
    # able: lifting the weight easily, it can be done
    out = person(330, 250, 550, shirt=BLUE, arms='none')
    out += path('M270 400L200 300L200 200M390 400L460 300L460 200', width=40)
    out += rect(150, 100, 360, 110, ORANGE, rx=20)
    return out + circle(660, 560, 120, GREEN) + tick(660, 565, 65)

def necessary():
    # necessary: the one piece a thing cannot do without
    out = rect(100, 300, 250, 250, GREY) + rect(500, 300, 250, 250, GREY)
    out += rect(350, 350, 150, 150, RED) + exclamation(425, 180, 80, colour=RED, width=40)
    return out + line(100, 620, 750, 620, W)

def human():
    # human: a person
    return person(425, 90, 700, shirt=ORANGE)

def common():
    # common: the thing everyone has, the same for each
    out = ''
    for k, x in enumerate((140, 330, 520, 710)):
        out += person(x, 180, 440, shirt=(BLUE, GREEN, RED, ORANGE)[k], arms='none')
        out += circle(x, 700, 55, YELLOW)
    return out

def cheap():
    # cheap: the price tag and the arrow pointing down
    out = polygon([(250, 160), (620, 160), (620, 520), (250, 520), (110, 340)], YELLOW)
    out += circle(210, 340, 36, WHITE, width=W * 0.8)
    return out + arrow(660, 420, 660, 790, fill=GREEN)

def expensive():
    # expensive: the price tag and the arrow pointing up
    out = polygon([(250, 330), (620, 330), (620, 690), (250, 690), (110, 510)], YELLOW)
    out += circle(210, 510, 36, WHITE, width=W * 0.8)
    return out + arrow(660, 420, 660, 60, fill=RED)

def excellent():
    # excellent: three gold stars
    return star(180, 470, 150) + star(425, 330, 190) + star(670, 470, 150)

def hidden():
    # hidden: a person behind the wall, only dashed
    out = person(425, 120, 560, shirt='#eef6fb', arms='none').replace('stroke="%s"' % INK, 'stroke="#8a8f94"')
    out += rect(80, 400, 690, 380, '#e8b878')
    for y in (495, 590, 685):
        out += line(80, y, 770, y, W * 0.7)
    return out

def fresh():
    # fresh: an apple just picked, shining
    out = path('M425 250Q560 170 660 290Q740 420 660 620Q580 760 425 700Q270 760 190 620Q110 420 190 290Q290 170 425 250Z',
               GREEN)
    out += path('M425 260Q430 160 480 110', width=W * 1.2, colour=BROWN)
    return out + star(700, 170, 60, YELLOW, points=4, inner=0.3) + star(140, 230, 45, YELLOW, points=4, inner=0.3)

def private():
    # private: a closed door with a lock
    out = rect(200, 100, 450, 690, BROWN) + circle(580, 450, 24, YELLOW, width=W * 0.6)
    out += path('M350 350L350 280Q350 200 425 200Q500 200 500 280L500 350', width=W * 2, colour=GREY)
    return out + rect(310, 350, 230, 200, YELLOW, rx=20) + dot(425, 430, 25) + line(425, 430, 425, 500, 20)

def direct():
    # direct: straight there, not round about
    out = path('M100 700Q120 400 300 500Q480 600 420 300Q380 120 700 140', width=W, dash='20 34', colour='#8a8f94')
    out += arrow(100, 700, 720, 150, fill=GREEN)
    return out + dot(100, 700, 40) + circle(740, 130, 50, RED)

def international():
    # international: the globe ringed with the way between countries
    out = circle(425, 425, 300, BLUE)
    out += path('M260 200Q200 330 290 400Q360 450 300 560M470 170Q560 250 510 330Q470 400 560 470Q640 530 600 640', width=W * 0.8)
    out += path('M125 425L725 425', width=W * 0.8)
    return out + path('M160 260Q425 60 690 260', width=W * 1.2, dash='24 30', colour=RED) + dot(160, 260, 30, RED) + \
        dot(690, 260, 30, RED)

def nice():
    # nice: a smiling face with a heart
    out = face(380, 470, 280, 'smile')
    out += path('M260 560Q380 650 500 560', width=W)
    return out + heart(690, 210, 110)

def final():
    # final: the last in the row, picked out at the finishing flag
    out = ''
    for k in range(4):
        out += circle(120 + k * 150, 540, 55, GREY if k < 3 else RED)
    out += line(640, 600, 640, 160, W) + polygon([(640, 160), (790, 210), (640, 260)], INK)
    return out + rect(660, 172, 40, 36, WHITE, width=1) + rect(700, 208, 40, 36, WHITE, width=1)

def famous():
    # famous: in the spotlight, with the stars round
    out = path('M425 60L200 760L650 760Z', '#fff3c4', width=W * 0.6)
    out += person(425, 330, 430, shirt=RED)
    return out + star(150, 220, 60) + star(700, 200, 70) + star(720, 520, 50) + star(130, 520, 50)

def rich():
    # rich: a bag full of money and a pile of coins
    out = path('M280 260L570 260L520 330Q740 420 700 640Q660 790 425 790Q190 790 150 640Q110 420 330 330Z', '#e8b878')
    out += path('M300 250Q425 150 550 250', width=W * 1.2)
    for x, y in ((620, 700), (700, 660), (760, 710)):
        out += circle(x, y, 60, YELLOW)
    return out + star(425, 560, 100, YELLOW)

def weak():
    # weak: the battery almost empty
    out = rect(140, 260, 520, 330, WHITE, rx=30, width=W * 1.4) + rect(660, 360, 60, 130, INK, rx=10)
    return out + rect(180, 300, 100, 250, RED, rx=10, width=W * 0.6)

def dangerous():
    # dangerous: the warning triangle
    out = path('M425 100L790 740L60 740Z', YELLOW, width=W * 1.4)
    return out + exclamation(425, 450, 170, width=60)

def tired():
    # tired: a yawning face with heavy eyes
    out = circle(425, 440, 300, YELLOW)
    out += path('M270 380Q320 420 370 380M480 380Q530 420 580 380', width=W * 1.2)
    out += '<ellipse cx="425" cy="580" rx="70" ry="90" %s/>' % style('#7a2520')
    return out + path('M640 180L720 180L640 260L720 260', width=W)

def interesting():
    # interesting: eyes wide at a shining thing
    out = face(250, 520, 190, 'smile')
    out += circle(195, 490, 36, WHITE, width=W * 0.5) + circle(305, 490, 36, WHITE, width=W * 0.5) + dot(205, 490, 16) + dot(315, 490, 16)
    return out + star(630, 300, 150) + path('M470 420L540 380M470 500L560 500', width=W * 0.8)

def clean():
    # clean: shining and sparkling
    out = circle(380, 470, 250, '#eef6fb')
    out += path('M250 400Q300 330 380 320', width=W * 1.2, colour=WHITE)
    return out + star(680, 240, 90, YELLOW, points=4, inner=0.3) + star(690, 560, 60, YELLOW, points=4, inner=0.3) + \
        star(170, 180, 60, YELLOW, points=4, inner=0.3)

def still():
    # still: going on without a break, the clock moving on
    out = clock(300, 380, 220, 2, 0) + clock(600, 500, 180, 6, 0)
    return out + arrow(130, 760, 780, 760, fill=DARK_BLUE, shaft=30, head=90, head_len=70)

def just():
    # just now: the clock at this moment, with a flash
    out = clock(425, 460, 300, 12, 0)
    return out + star(720, 150, 70, YELLOW, points=8, inner=0.5)

def probably():
    # probably: most likely the tick, the cross only small
    out = circle(360, 420, 250, GREEN) + tick(360, 425, 135, width=64)
    return out + circle(690, 640, 90, RED) + line(655, 605, 725, 675, 24, WHITE) + line(725, 605, 655, 675, 24, WHITE)

def only():
    # only: just one, and no more
    out = ''
    for k in range(5):
        out += circle(130 + k * 148, 430, 60, RED if k == 2 else WHITE, width=W if k == 2 else W * 0.5)
    out = out.replace('<circle cx="130" cy="430" r="60" ', '<circle cx="130" cy="430" r="60" stroke-dasharray="20 20" ')
    return out + path('M354 300L425 230L496 300', width=W)

def then():
    # then: one thing done, the next one after it
    out = circle(160, 425, 110, GREEN) + tick(160, 430, 60)
    return out + arrow(300, 425, 540, 425, fill=DARK_BLUE) + rect(590, 315, 220, 220, BLUE, rx=30)
