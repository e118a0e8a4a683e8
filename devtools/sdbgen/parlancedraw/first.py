"""The project's own pictures, first part: one function a picture, each
returning the picture's SVG elements."""
from shapes import *  # noqa: F401,F403 (the drawing kit)

def use():
    # a hand holding a spanner by its handle, working
    out = path('M395 200L395 420', width=90, colour=INK) + path('M395 205L395 420', width=56, colour=GREY)
    out += path('M300 60C250 150 310 245 395 250C480 245 540 150 490 60L450 150L340 150Z', GREY)
    out += fist(395, 470, 95)
    out += path('M545 140Q600 190 580 260', width=W * 0.9) + path('M600 110Q680 180 650 290', width=W * 0.9)
    out += path('M245 140Q190 190 210 260', width=W * 0.9) + path('M190 110Q110 180 140 290', width=W * 0.9)
    return out

def become():
    # an egg becomes a chick
    out = path('M180 640C90 640 70 540 85 460C100 360 150 270 180 270C210 270 260 360 275 460C290 540 270 640 180 640Z',
               WHITE)
    out += arrow(320, 455, 500, 455, shaft=56, head=140, head_len=110)
    out += circle(650, 510, 130, YELLOW)
    out += circle(650, 340, 85, YELLOW)
    out += polygon([(725, 330), (790, 350), (725, 370)], ORANGE)
    out += dot(675, 320, 13)
    out += path('M585 500Q640 580 705 500', width=W * 0.9)
    out += line(610, 640, 590, 690) + line(690, 640, 710, 690)
    return out

def feel():
    # a person with a heart on the chest and lines of feeling around it
    out = path('M200 800L200 700C200 580 300 540 425 540C550 540 650 580 650 700L650 800', BLUE)
    out += circle(425, 330, 165, SKIN)
    out += dot(370, 310, 14) + dot(480, 310, 14)
    out += path('M370 400Q425 440 480 400', width=W * 0.9)
    out += heart(425, 680, 70)
    out += line(305, 620, 265, 590, W * 0.8) + line(545, 620, 585, 590, W * 0.8)
    out += line(300, 690, 250, 690, W * 0.8) + line(550, 690, 600, 690, W * 0.8)
    return out

def seem():
    # an eye and what it sees: something like a circle, not sure
    out = path('M60 420Q220 250 380 420Q220 590 60 420Z', WHITE)
    out += circle(220, 420, 70, DARK_BLUE) + dot(220, 420, 30)
    out += path('M445 380Q480 350 515 380Q550 410 585 380', width=W * 1.3)
    out += path('M445 460Q480 430 515 460Q550 490 585 460', width=W * 1.3)
    out += circle(710, 420, 95, YELLOW, width=W)
    out += question(710, 660, 80, width=28)
    return out

def try_():
    # a dart thrown at a target, with the path it takes
    out = circle(560, 450, 230, WHITE) + circle(560, 450, 155, RED) + circle(560, 450, 85, WHITE) + circle(560, 450, 30, RED)
    out += path('M110 700Q250 420 520 410', width=W, dash='1 45')
    out += polygon([(520, 410), (470, 385), (475, 435)], INK, width=8)
    out += path('M470 410L380 413', width=22)
    out += polygon([(380, 413), (330, 380), (345, 413), (330, 446)], ORANGE, width=10)
    return out

def thing():
    # things: a box, a ball and a cone
    out = polygon([(120, 460), (330, 460), (330, 690), (120, 690)], BLUE)
    out += polygon([(120, 460), (200, 390), (410, 390), (330, 460)], '#c4e4f7')
    out += polygon([(330, 460), (410, 390), (410, 620), (330, 690)], '#6fb5e3')
    out += polygon([(600, 200), (720, 440), (480, 440)], GREEN)
    out += path('M480 440Q600 480 720 440', width=W)
    out += circle(600, 600, 120, RED)
    out += path('M540 540Q570 510 610 520', width=W * 0.8, colour=WHITE)
    return out

def way():
    # a road into the distance with an arrow along it
    out = polygon([(90, 800), (760, 800), (470, 250), (380, 250)], GREY)
    out += path('M425 780L425 270', width=20, colour=WHITE, dash='70 50')
    out += line(0, 250, 850, 250, W)
    out += arrow(425, 220, 425, 40, fill=GREEN, shaft=50, head=130, head_len=90)
    return out

def problem():
    # a tangled knot of string and a warning sign
    out = polygon([(560, 150), (800, 560), (320, 560)], YELLOW)
    out += exclamation(560, 390, 120)
    out += path('M60 700C120 560 300 580 260 680C220 780 100 720 170 640C240 560 360 650 300 720C260 770 200 700 330 680'
                'C420 660 430 760 520 740', width=W * 1.1)
    return out

def life():
    # a heart and the line of its beat
    out = heart(425, 430, 250, RED)
    out += path('M60 470L290 470L340 360L400 600L460 300L510 470L790 470', width=W * 1.6, colour=WHITE)
    out += path('M60 470L175 470M675 470L790 470', width=W * 1.6)
    return out

def body():
    # a whole person, head to feet
    out = path('M425 195C370 195 330 230 330 280L330 330C290 340 250 370 240 410L190 560C180 590 230 605 240 575'
               'L300 430L310 560L300 790C300 820 360 820 365 790L405 600L445 600L485 790C490 820 550 820 550 790'
               'L540 560L550 430L610 575C620 605 670 590 660 560L610 410C600 370 560 340 520 330L520 280'
               'C520 230 480 195 425 195Z', SKIN)
    out += circle(425, 140, 95, SKIN)
    return out

def send():
    # a letter flying off
    out = rect(300, 300, 420, 280, WHITE, rx=12)
    out += path('M300 300L510 470L720 300', width=W)
    out += path('M300 580L450 440M720 580L570 440', width=W * 0.8)
    out += line(60, 360, 220, 360) + line(100, 440, 240, 440) + line(60, 520, 220, 520)
    return out + arrow(560, 680, 800, 680, fill=DARK_BLUE, shaft=40, head=100, head_len=80)

def allow():
    # a gate standing open and a green tick: you may
    out = rect(90, 300, 40, 450, BROWN) + rect(420, 300, 40, 450, BROWN)
    out += polygon([(460, 330), (640, 250), (640, 720), (460, 700)], '#e7c08f')
    out += line(460, 430, 640, 380) + line(460, 600, 640, 580)
    out += line(40, 750, 560, 750)
    out += circle(660, 200, 130, GREEN) + tick(660, 205, 70)
    return out

def happen():
    # something happens: a burst
    out = star(425, 430, 330, ORANGE, points=12, inner=0.68)
    out += star(425, 430, 190, YELLOW, points=10, inner=0.7)
    out += exclamation(425, 400, 90, width=36)
    return out

def continue_():
    # going on and on along a path
    out = ''
    for k, x in enumerate((90, 190, 290)):
        out += dot(x, 520, 22, '#8a8f94')
    out += arrow(360, 520, 640, 520, fill=GREEN, shaft=70, head=170, head_len=120)
    for x in (700, 760, 820):
        out += dot(x, 520, 22)
    out += path('M380 310Q520 220 660 310', width=W)
    out += polygon([(660, 310), (600, 300), (650, 255)], INK, width=10)
    return out

def reach():
    # a climber's path up to the flag on top
    out = polygon([(40, 780), (500, 250), (810, 780)], '#b9dca6')
    out += line(500, 250, 500, 80, W)
    out += polygon([(500, 80), (650, 120), (500, 165)], RED)
    out += path('M150 740Q300 640 320 560Q340 470 450 400', width=W * 0.9, dash='1 40')
    out += person(420, 180, 200, shirt=DARK_BLUE)
    return out

def develop():
    # a plant in three stages of growing
    out = line(50, 740, 800, 740)
    out += plant(170, 740, 120, 1) + plant(420, 740, 250, 2) + plant(670, 740, 420, 3)
    out += arrow(100, 360, 330, 170, fill=DARK_BLUE, shaft=38, head=100, head_len=80)
    return out

def forget():
    # a face and an empty, fading thought
    out = face(260, 560, 180)
    out += circle(430, 330, 26, WHITE) + circle(485, 270, 38, WHITE)
    out += cloud(620, 190, 400, 280, WHITE, dash='45 35')
    out += question(620, 210, 80, colour='#8a8f94')
    return out

def sell():
    # goods go one way and money comes back
    out = polygon([(90, 260), (320, 260), (320, 470), (90, 470)], '#e8b878')
    out += polygon([(90, 260), (150, 200), (380, 200), (320, 260)], '#f1cd99')
    out += polygon([(320, 260), (380, 200), (380, 410), (320, 470)], '#c9965a')
    out += arrow(420, 320, 760, 320, fill=DARK_BLUE)
    out += arrow(760, 620, 420, 620, fill=GREEN)
    out += circle(160, 660, 95, YELLOW) + circle(160, 660, 60, YELLOW, width=W * 0.7)
    out += circle(300, 660, 95, YELLOW) + circle(300, 660, 60, YELLOW, width=W * 0.7)
    return out

def teach():
    # a teacher at a board
    out = rect(330, 110, 480, 360, DARK_GREEN, rx=10)
    out += line(380, 200, 720, 200, 14, WHITE) + line(380, 280, 640, 280, 14, WHITE) + line(380, 360, 690, 360, 14, WHITE)
    out += person(190, 250, 560, shirt=ORANGE)
    out += line(250, 460, 420, 300, W * 1.8)
    out += line(250, 460, 420, 300, W * 0.5, BROWN)
    return out

def throw():
    # a ball flying away along its curve
    out = person(210, 250, 520, shirt=BLUE, arms='none')
    out += path('M170 410L120 560', width=520 * 0.06)
    out += path('M250 410L330 270', width=520 * 0.06)
    out += path('M360 250Q520 60 700 250', width=W, dash='1 45')
    out += circle(720, 330, 80, RED)
    return out

def drop():
    # a ball falling to the ground
    out = circle(425, 190, 100, RED)
    out += motion(425, 35, n=3, length=40, gap=70, vertical=True)
    out += arrow(425, 330, 425, 590, fill=DARK_BLUE)
    out += line(150, 720, 700, 720)
    out += path('M330 700Q425 660 520 700', width=W * 0.8) + line(300, 640, 260, 600, W * 0.8) + line(550, 640, 590, 600, W * 0.8)
    return out

def agree():
    # two people who both say yes
    out = face(210, 560, 140, 'smile') + face(640, 560, 140, 'smile')
    out += path('M60 140L360 140Q380 140 380 160L380 330Q380 350 360 350L240 350L190 410L200 350L60 350'
                'Q40 350 40 330L40 160Q40 140 60 140Z', GREEN)
    out += path('M490 140L790 140Q810 140 810 160L810 330Q810 350 790 350L670 350L660 410L610 350L490 350'
                'Q470 350 470 330L470 160Q470 140 490 140Z', GREEN)
    out += tick(210, 245, 60) + tick(640, 245, 60)
    return out

def include():
    # one more joins the group inside the ring
    out = circle(360, 470, 270, '#eef6fb')
    for x, y, c in ((270, 390, RED), (420, 360, YELLOW), (300, 540, BLUE), (450, 530, GREEN)):
        out += circle(x, y, 55, c)
    out += arrow(800, 180, 600, 360, fill=DARK_BLUE, shaft=36, head=100, head_len=80)
    out += circle(740, 110, 55, ORANGE)
    return out

def appear():
    # something shows up where there was nothing
    out = star(425, 440, 230, YELLOW)
    for a in range(0, 360, 45):
        r = math.radians(a)
        out += line(425 + 290 * math.cos(r), 440 + 290 * math.sin(r), 425 + 380 * math.cos(r),
                    440 + 380 * math.sin(r), W * 1.1)
    return out

def difference():
    # a circle is not a square
    out = circle(180, 425, 130, BLUE)
    out += line(360, 380, 490, 380, 34) + line(360, 470, 490, 470, 34) + line(460, 320, 390, 530, 30)
    out += rect(550, 295, 260, 260, ORANGE)
    return out

def temperature():
    # a thermometer
    out = path('M365 560L365 150C365 80 485 80 485 150L485 560', WHITE)
    out += circle(425, 640, 110, RED)
    out += path('M425 640L425 300', width=44, colour=RED)
    out += path('M365 560L365 150C365 80 485 80 485 150L485 560', width=W)
    for y in (200, 280, 360, 440):
        out += line(505, y, 560, y, W * 0.8)
    return out

def law():
    # the scales of justice
    out = line(425, 140, 425, 700, W * 1.6)
    out += polygon([(300, 760), (550, 760), (500, 700), (350, 700)], BROWN)
    out += line(150, 220, 700, 220, W * 1.4)
    out += circle(425, 140, 30, YELLOW)
    for cx in (170, 680):
        out += line(cx, 220, cx - 90, 470, W * 0.7) + line(cx, 220, cx + 90, 470, W * 0.7)
        out += path('M%g 470Q%g 580 %g 470Z' % (cx - 120, cx, cx + 120), YELLOW)
    return out

def government():
    # a building with columns and a flag
    out = polygon([(90, 330), (425, 150), (760, 330)], GREY)
    out += rect(110, 330, 630, 50, GREY)
    for x in (160, 290, 420, 550, 680):
        out += rect(x - 5, 380, 30, 300, WHITE, width=W * 0.9)
    out += rect(80, 680, 690, 50, GREY) + rect(50, 730, 750, 50, GREY)
    out += line(425, 150, 425, 40, W * 0.8) + polygon([(425, 40), (520, 60), (425, 85)], RED, width=W * 0.7)
    return out

def business():
    # a briefcase
    out = path('M330 300L330 240Q330 200 370 200L480 200Q520 200 520 240L520 300', width=W * 1.6)
    out += rect(110, 300, 630, 420, BROWN, rx=40)
    out += line(110, 470, 740, 470, W)
    out += rect(385, 430, 80, 80, YELLOW, rx=10)
    return out

def power():
    # a bolt of electricity
    return polygon([(520, 60), (200, 480), (410, 480), (320, 790), (660, 340), (450, 340), (560, 60)], YELLOW)

def air():
    # moving air
    out = path('M80 300L520 300C640 300 640 140 540 150C470 160 480 240 530 240', width=W * 1.5, colour=DARK_BLUE)
    out += path('M80 450L660 450C800 450 800 640 690 640C610 640 610 550 670 550', width=W * 1.5, colour=DARK_BLUE)
    out += path('M160 600L440 600C540 600 540 740 460 740C410 740 410 690 440 680', width=W * 1.5, colour=DARK_BLUE)
    return out

def system():
    # parts that work together: three gears
    return gear(330, 480, 190, 10, GREY) + gear(590, 270, 130, 8, BLUE) + gear(620, 620, 110, 7, YELLOW)

def important():
    # something that matters: a red badge with an exclamation mark and a star
    out = circle(425, 425, 300, RED)
    out += exclamation(425, 380, 170, colour=WHITE, width=64)
    return out

def true_():
    # that is right: a ticked box
    out = rect(170, 170, 510, 510, WHITE, rx=40)
    out += tick(440, 420, 230, colour=GREEN, width=70)
    return out

def area():
    # a piece of land marked out on a map
    out = rect(60, 120, 730, 610, '#e9f3de', rx=20)
    out += path('M60 500Q300 420 400 600T790 560', width=W * 0.7, colour=DARK_BLUE)
    out += path('M230 230L560 200L650 380L560 560L280 520L200 380Z', '#f7c96b', width=W, dash='50 30')
    return out

def different():
    return difference()

def location():
    # a pin on a map
    out = rect(60, 300, 730, 480, '#e9f3de', rx=20)
    out += path('M60 620Q300 520 420 640T790 600', width=W * 0.7, colour=DARK_BLUE)
    out += path('M200 300L260 780M560 300L480 780', width=W * 0.6, colour='#8a8f94')
    return out + pin(425, 60, 520)

def form():
    # a paper form with boxes to fill in
    out = rect(190, 60, 470, 730, WHITE, rx=20)
    for y in (170, 330, 490):
        out += line(250, y, 420, y, W * 0.8) + rect(250, y + 30, 350, 70, '#eef6fb', rx=8, width=W * 0.8)
    out += rect(250, 660, 60, 60, WHITE, width=W * 0.8) + tick(282, 688, 40, colour=GREEN, width=22)
    out += line(340, 690, 560, 690, W * 0.8)
    return out

def lead():
    # one walks ahead with a flag and the others follow
    out = person(600, 150, 560, shirt=RED)
    out += line(700, 110, 700, 480, W) + polygon([(700, 110), (820, 150), (700, 195)], YELLOW, width=W * 0.8)
    out += line(675, 400, 700, 330, W * 1.6)
    out += person(350, 300, 420, shirt=BLUE) + person(150, 360, 360, shirt=GREEN)
    return out

def line_():
    # a straight line drawn with a ruler
    out = polygon([(90, 560), (760, 300), (790, 380), (120, 640)], YELLOW)
    for k in range(1, 10):
        x, y = 90 + k * 67, 560 - k * 26
        out += line(x, y, x + 10, y + (25 if k % 2 else 45), W * 0.6)
    out += line(70, 470, 740, 210, W * 1.4)
    return out + dot(70, 470, 30) + dot(740, 210, 30)

def cause():
    # one push makes the rest fall
    out = line(40, 700, 810, 700)
    out += domino(120, 700, 55, RED) + domino(380, 700, 22) + domino(560, 700, 0) + domino(700, 700, 0)
    out += arrow(60, 250, 230, 330, fill=DARK_BLUE, shaft=40, head=110, head_len=85)
    return out

def effect():
    # what follows: the last of a row of dominoes falling after the others
    out = line(40, 700, 810, 700)
    out += domino(100, 700, 70) + domino(300, 700, 62) + domino(510, 700, 40, RED)
    out += path('M650 260Q720 330 700 420', width=W * 0.9) + path('M720 210Q820 300 790 440', width=W * 0.9)
    return out

def increase():
    # bars growing, and an arrow going up
    out = line(80, 760, 780, 760)
    for k, h in enumerate((140, 260, 400, 560)):
        out += rect(120 + k * 160, 760 - h, 110, h, (BLUE, BLUE, DARK_BLUE, DARK_BLUE)[k])
    return out + arrow(120, 520, 600, 110, fill=GREEN, shaft=44, head=120, head_len=95)

def kind():
    # sorts of things: shapes sorted by their kind
    out = rect(60, 180, 340, 500, WHITE, rx=20) + rect(450, 180, 340, 500, WHITE, rx=20)
    for x, y in ((160, 300), (300, 300), (230, 500)):
        out += circle(x, y, 60, BLUE)
    for x, y in ((560, 300), (700, 300), (630, 500)):
        out += polygon([(x, y - 70), (x + 70, y + 55), (x - 70, y + 55)], ORANGE)
    return out

def result():
    # what comes out at the end: a finishing flag after the steps
    out = ''
    for k in range(3):
        out += rect(70 + k * 170, 520, 120, 120, GREY, rx=16)
        out += arrow(195 + k * 170, 580, 235 + k * 170, 580, fill=INK, shaft=14, head=44, head_len=34)
    out += line(640, 760, 640, 200, W * 1.2)
    cells = ''
    for r in range(3):
        for c in range(3):
            colour = INK if (r + c) % 2 == 0 else WHITE
            cells += '<rect x="%d" y="%d" width="60" height="60" fill="%s"/>' % (645 + c * 60, 200 + r * 60, colour)
    return out + cells + rect(645, 200, 180, 180, 'none')

def value():
    # something precious: a cut gem
    out = polygon([(250, 220), (600, 220), (750, 380), (425, 760), (100, 380)], '#7fd0e8')
    out += path('M100 380L750 380M250 220L330 380L425 760L520 380L600 220M330 380L425 220L520 380', width=W * 0.8)
    out += path('M200 150L230 90M425 130L425 60M650 150L620 90', width=W)
    return out

def rise():
    # the sun coming up over the horizon
    out = path('M200 560A225 225 0 0 1 650 560Z', YELLOW)
    for a in range(-160, -10, 30):
        r = math.radians(a)
        out += line(425 + 270 * math.cos(r), 560 + 270 * math.sin(r), 425 + 350 * math.cos(r),
                    560 + 350 * math.sin(r), W * 1.1, ORANGE)
    out += line(40, 560, 810, 560)
    return out + arrow(425, 800, 425, 600, fill=DARK_BLUE, shaft=40, head=100, head_len=70)

def level():
    # steps, with a marker on the one reached
    out = path('M60 760L60 640L240 640L240 500L420 500L420 360L600 360L600 220L790 220L790 760Z', GREY)
    return out + pin(330, 190, 290, fill=RED)

def company():
    # a tall office building with many windows
    out = rect(230, 100, 390, 680, BLUE)
    for r in range(6):
        for c in range(3):
            out += rect(280 + c * 110, 150 + r * 90, 70, 55, WHITE, width=W * 0.7)
    out += rect(370, 680, 110, 100, BROWN)
    return out + line(60, 780, 790, 780)

def age():
    # time passing: an hourglass
    out = rect(220, 80, 410, 50, BROWN, rx=10) + rect(220, 720, 410, 50, BROWN, rx=10)
    out += path('M270 130L580 130C580 300 450 350 450 425C450 500 580 550 580 720L270 720C270 550 400 500 400 425'
                'C400 350 270 300 270 130Z', '#eef6fb')
    out += path('M320 240L530 240C500 320 450 350 425 400C400 350 350 320 320 240Z', YELLOW, width=W * 0.6)
    return out + path('M300 710C340 610 510 610 550 710Z', YELLOW, width=W * 0.6) + line(425, 420, 425, 640, 8, INK)

def pressure():
    # a pressure gauge with its needle high
    out = circle(425, 450, 310, WHITE)
    for a in range(150, 400, 30):
        r = math.radians(a)
        out += line(425 + 230 * math.cos(r), 450 + 230 * math.sin(r), 425 + 280 * math.cos(r),
                    450 + 280 * math.sin(r), W * 0.9)
    out += path('M%g %gA250 250 0 0 1 %g %g' % (425 + 250 * math.cos(math.radians(330)), 450 + 250 * math.sin(math.radians(330)),
                                                  425 + 250 * math.cos(math.radians(390)), 450 + 250 * math.sin(math.radians(390))),
                width=30, colour=RED)
    out += polygon([(410, 460), (440, 440), (640, 330)], INK, width=W * 0.6)
    return out + circle(425, 450, 40, GREY)

def accept():
    # taking what is offered: a box into open hands, with a tick
    out = path('M140 560Q140 690 300 700L560 700Q710 690 710 560', SKIN)
    out += path('M140 560L300 600L560 600L710 560', width=W)
    out += rect(310, 330, 230, 230, '#e8b878')
    out += line(310, 445, 540, 445, W * 0.8)
    return out + circle(660, 200, 120, GREEN) + tick(660, 205, 65)

def prevent():
    # stopping something: an arrow blocked by a wall
    out = rect(500, 150, 110, 600, RED)
    for y in (250, 400, 550):
        out += line(500, y, 610, y, W * 0.8)
    out += arrow(80, 450, 460, 450, fill=DARK_BLUE, shaft=60, head=160, head_len=120)
    return out + path('M640 320L720 270M650 450L750 450M640 580L720 630', width=W)

def enjoy():
    # a happy face with hearts around it
    out = face(425, 470, 250, 'smile')
    out += path('M300 530Q425 680 550 530Z', WHITE, width=W * 0.9)
    return out + heart(130, 180, 70) + heart(720, 180, 70) + heart(760, 650, 50)

def office():
    # a desk with a computer and a chair
    out = rect(80, 480, 690, 50, BROWN) + rect(110, 530, 40, 240, BROWN) + rect(700, 530, 40, 240, BROWN)
    out += rect(280, 180, 330, 230, GREY, rx=14) + rect(315, 215, 260, 160, BLUE, width=W * 0.7)
    out += rect(410, 410, 70, 70, GREY)
    return out + rect(170, 420, 110, 60, WHITE, rx=8, width=W * 0.8) + rect(560, 430, 160, 50, GREY, rx=10)

def society():
    # many people together
    out = ''
    for k, (x, t, c) in enumerate(((150, 330, GREEN), (320, 270, ORANGE), (530, 270, BLUE), (700, 330, RED),
                                   (250, 420, YELLOW), (600, 420, DARK_BLUE), (425, 440, GREEN))):
        out += person(x, t, 380, shirt=c)
    return out

def effort():
    # pushing hard against a heavy block
    out = line(40, 760, 810, 760)
    out += rect(470, 300, 330, 460, GREY, rx=12)
    out += path('M250 760L290 600L250 480', width=40) + path('M370 760L340 620', width=40)
    out += path('M230 380L330 620', width=90, colour=ORANGE)
    out += path('M270 420L470 420M270 480L470 480', width=34)
    out += circle(200, 330, 65, SKIN)
    return out + path('M130 250Q110 290 130 300Q150 290 130 250Z', BLUE, width=W * 0.6) + \
        path('M80 330Q60 370 80 380Q100 370 80 330Z', BLUE, width=W * 0.6)

def process():
    # steps one after another, going round again
    out = ''
    for k, c in enumerate((BLUE, YELLOW, GREEN)):
        out += rect(60 + k * 270, 330, 190, 190, c, rx=24)
    out += arrow(255, 425, 325, 425, fill=INK, shaft=20, head=60, head_len=45)
    out += arrow(525, 425, 595, 425, fill=INK, shaft=20, head=60, head_len=45)
    out += path('M695 560Q695 720 425 720Q155 720 155 560', width=W * 1.2)
    return out + polygon([(155, 540), (115, 600), (195, 600)], INK, width=W * 0.6)

def plan():
    # a list of steps with ticks, and a pencil
    out = rect(150, 80, 480, 690, WHITE, rx=20)
    for k, done in enumerate((True, True, False, False)):
        y = 200 + k * 150
        out += rect(210, y - 40, 80, 80, WHITE, width=W * 0.8)
        if done:
            out += tick(250, y, 45, colour=GREEN, width=24)
        out += line(330, y, 560, y, W * 0.9)
    out += polygon([(640, 700), (790, 250), (830, 265), (680, 715)], YELLOW)
    return out + polygon([(640, 700), (680, 715), (645, 770)], SKIN)

def achieve():
    # reaching the goal: a cup for the winner
    out = path('M260 120L590 120L590 330C590 450 510 520 425 520C340 520 260 450 260 330Z', YELLOW)
    out += path('M260 180C150 180 150 360 280 380M590 180C700 180 700 360 570 380', width=W * 1.2)
    out += rect(390, 520, 70, 120, YELLOW) + rect(280, 640, 290, 80, BROWN, rx=10)
    return out + star(425, 300, 90, WHITE)

def fail():
    # it did not work: a sheet with a red cross
    out = rect(190, 80, 470, 690, WHITE, rx=20)
    for y in (180, 260, 340):
        out += line(250, y, 600, y, W * 0.8)
    return out + line(300, 450, 560, 710, 60, RED) + line(560, 450, 300, 710, 60, RED)

def note():
    # writing something down in a notebook
    out = rect(140, 120, 480, 640, '#fff7c2', rx=16)
    for y in (240, 340, 440, 540):
        out += line(200, y, 560, y, W * 0.6, '#8a8f94')
    for y in (180, 300, 420, 540, 660):
        out += circle(140, y, 26, WHITE, width=W * 0.7)
    out += path('M210 330Q260 300 300 330T400 330', width=W * 0.9)
    out += polygon([(470, 500), (760, 150), (800, 185), (510, 535)], YELLOW)
    return out + polygon([(470, 500), (510, 535), (455, 555)], SKIN)

def old():
    # an old man bent over a walking stick
    out = path('M470 330Q330 360 330 520L330 620L520 620L520 470', BLUE)
    out += path('M360 620L340 790M480 620L500 790', width=44)
    out += path('M400 430Q520 500 600 520', width=40)
    out += line(620, 500, 640, 790, W * 1.3, BROWN) + path('M600 500Q600 460 640 470', width=W * 1.3, colour=BROWN)
    out += circle(520, 230, 100, SKIN)
    out += path('M430 200Q470 120 560 140', width=W * 0.8, colour='#8a8f94')
    out += path('M560 300Q610 330 600 380', width=W * 0.8, colour='#8a8f94')
    return out + dot(560, 220, 12) + line(540, 270, 580, 270, W * 0.7)

def early():
    # the sun just up and a clock at six
    out = path('M60 600A150 150 0 0 1 360 600Z', YELLOW) + line(30, 600, 400, 600)
    for a in (-150, -120, -90, -60, -30):
        r = math.radians(a)
        out += line(210 + 185 * math.cos(r), 600 + 185 * math.sin(r), 210 + 245 * math.cos(r),
                    600 + 245 * math.sin(r), W, ORANGE)
    return out + clock(610, 330, 190, 6, 0)

def low():
    # a small box far below the high line, an arrow pointing down to it
    out = line(60, 760, 790, 760) + line(60, 160, 790, 160, W * 0.7, '#8a8f94', dash='40 30')
    out += rect(480, 630, 200, 130, ORANGE)
    return out + arrow(300, 230, 300, 740, fill=DARK_BLUE, shaft=50, head=130, head_len=100)

def dark():
    # night: a dark sky with the moon and stars
    out = rect(60, 60, 730, 730, '#1f2a52', rx=30)
    out += path('M520 180A200 200 0 1 0 660 520A170 170 0 1 1 520 180Z', '#fff3b0')
    return out + star(200, 220, 45, '#fff3b0') + star(280, 560, 35, '#fff3b0') + star(640, 690, 40, '#fff3b0')

def clear():
    # clear water in a glass, something seen through it
    out = star(425, 500, 110, ORANGE)
    out += path('M230 160L620 160L570 760L280 760Z', '#dff2fc', width=W)
    out += star(425, 500, 110, ORANGE)
    out += line(250, 330, 600, 330, W * 0.7, DARK_BLUE)
    return out + path('M300 220L320 420', width=W * 0.8, colour=WHITE)

def easy():
    # lifting a feather with one finger, smiling
    out = face(250, 560, 170, 'smile')
    out += path('M520 720L520 470Q520 440 550 440Q580 440 580 470L580 560L650 560Q700 560 700 610L700 720Z', SKIN)
    out += path('M550 430Q470 300 560 130Q630 270 550 430Z', WHITE)
    out += line(550, 430, 560, 160, W * 0.7)
    return out + circle(200, 200, 110, GREEN) + tick(200, 205, 60)

def simple():
    # one plain shape beside a tangle: the plain one ticked
    out = circle(260, 450, 170, BLUE)
    out += path('M500 300L800 340L560 450L780 560L520 620L700 380L620 700', width=W * 0.9, colour='#8a8f94')
    return out + circle(260, 190, 80, GREEN) + tick(260, 195, 45, width=34)

def again():
    # once more: an arrow going round, and the same step twice
    return (round_arrow(425, 425, 260, 200, 520, colour=DARK_BLUE, width=56) + circle(425, 425, 110, YELLOW)
            + star(425, 425, 60, ORANGE))

def always():
    # for ever: a loop that never ends
    out = path('M425 425C330 260 110 260 110 425C110 590 330 590 425 425C520 260 740 260 740 425'
               'C740 590 520 590 425 425Z', width=70, colour=DARK_BLUE)
    return out

def never():
    # not once: a calendar with nothing marked and a red ring barred across
    out = calendar(150, 180, 550, 520, set())
    out += circle(425, 440, 300, 'none', width=60)
    out = out.replace('<circle cx="425" cy="440" r="300" fill="none" stroke="%s"' % INK,
                      '<circle cx="425" cy="440" r="300" fill="none" stroke="%s"' % RED)
    return out + line(215, 230, 635, 650, 60, RED)

def often():
    # many days marked on the calendar
    return calendar(100, 130, 650, 600, {0, 2, 4, 7, 8, 10, 12, 15, 16, 18, 21, 23, 24, 26, 29, 30, 32})

def sometimes():
    # a few days marked on the calendar
    return calendar(100, 130, 650, 600, {3, 12, 25})

def here():
    # pointing down at the spot where we are
    out = path('M120 790Q425 640 730 790Z', '#b9dca6') + dot(425, 720, 30, RED)
    out += path('M385 120L385 420L330 420Q300 420 300 450L300 520Q300 600 380 600L480 600Q540 600 540 540'
                'L540 300Q540 270 510 270Q480 270 480 300L480 120Q480 90 432 90Q385 90 385 120Z', SKIN)
    return out + arrow(425, 620, 425, 700, fill=RED, shaft=26, head=70, head_len=50)

def there():
    # pointing far off at a place over there
    out = person(180, 330, 450, shirt=BLUE, arms='none')
    out += path('M150 470L130 590', width=27) + path('M210 470L330 400', width=27)
    out += path('M380 380L720 380', width=W * 0.8, dash='30 30')
    return out + pin(720, 190, 260) + line(520, 640, 800, 640, W * 0.7)

def together():
    # two people side by side holding hands
    out = person(300, 220, 520, shirt=BLUE, arms='none') + person(550, 220, 520, shirt=ORANGE, arms='none')
    out += path('M230 380L190 520M620 380L660 520', width=31)
    out += path('M370 380L425 480L480 380', width=31)
    return out + heart(425, 130, 60)

def slowly():
    # a snail going along
    out = line(40, 720, 810, 720)
    out += path('M150 720L640 720Q720 720 720 620L720 470', SKIN)
    out += circle(430, 500, 200, '#e8b878')
    out += path('M430 500m-30 0a30 30 0 1 1 60 0a80 80 0 1 1 -160 0a130 130 0 1 1 260 0', width=W * 0.9)
    out += line(700, 480, 670, 380, W * 0.8) + line(740, 480, 780, 390, W * 0.8)
    return out + dot(670, 380, 16) + dot(780, 390, 16) + motion(40, 620, 2, 60, 60)

def suddenly():
    # all at once: a jack out of its box with a jolt
    out = rect(250, 520, 350, 260, RED)
    out += path('M425 520L360 480L490 440L360 400L490 360L425 330', width=W * 1.2)
    out += face(425, 230, 110, 'smile')
    return (out + line(180, 160, 110, 100, W) + line(160, 260, 70, 260, W) + line(670, 160, 740, 100, W)
            + line(690, 260, 780, 260, W) + exclamation(720, 520, 90, width=34))

def ago():
    # some time back: a clock and an arrow going back round it
    return clock(425, 440, 230, 10, 10) + round_arrow(425, 440, 320, -20, -160, colour=DARK_BLUE, width=40,
                                                      clockwise=False)

def later():
    # some time on: a clock and an arrow going on round it
    return clock(425, 440, 230, 2, 10) + round_arrow(425, 440, 320, 200, 340, colour=GREEN, width=40)

def almost():
    # not quite there: the arrow stops just short of the line
    out = line(700, 160, 700, 740, W * 1.3) + polygon([(700, 160), (810, 200), (700, 245)], RED)
    out += arrow(70, 450, 610, 450, fill=DARK_BLUE, shaft=60, head=160, head_len=120)
    return out + line(640, 380, 680, 380, W * 0.6) + line(640, 520, 680, 520, W * 0.6)

def win():
    # first on the podium with a medal
    out = rect(330, 380, 190, 400, YELLOW) + rect(120, 520, 210, 260, GREY) + rect(520, 580, 210, 200, '#e8b878')
    out += line(425, 100, 380, 220, W * 0.8, RED) + line(425, 100, 470, 220, W * 0.8, RED)
    return out + circle(425, 270, 80, YELLOW) + star(425, 270, 45, ORANGE) + star(425, 560, 60, WHITE)

def expect():
    # waiting for something that is coming: a person watching the clock
    out = person(250, 280, 500, shirt=GREEN)
    out += clock(600, 240, 150, 4, 55)
    out += path('M480 500Q560 470 620 500', width=W * 0.9, dash='1 40')
    return out + polygon([(640, 500), (600, 470), (600, 530)], INK, width=W * 0.6)

def stay():
    # staying put: a person standing on a marked spot
    out = path('M150 750Q425 640 700 750Q425 860 150 750Z', YELLOW)
    out += person(425, 170, 580, shirt=BLUE)
    return out + arrow(120, 300, 120, 560, fill=RED, shaft=36, head=90, head_len=70) + \
        arrow(730, 300, 730, 560, fill=RED, shaft=36, head=90, head_len=70)

def hope():
    # wishing for it: a shooting star watched from below
    out = face(220, 620, 150, 'smile')
    out += path('M320 500L600 230', width=W * 0.8, dash='1 38')
    return out + star(650, 190, 120, YELLOW) + heart(430, 600, 60)

def wonder():
    # a person thinking about a question
    out = face(250, 580, 170)
    out += circle(410, 380, 24, WHITE) + circle(460, 320, 34, WHITE)
    return out + cloud(600, 200, 400, 280, WHITE) + question(600, 215, 85)

def discover():
    # finding something: a magnifying glass over a star
    out = line(560, 560, 760, 760, 70, BROWN)
    out += circle(400, 400, 230, '#dff2fc', width=W * 1.4)
    out += star(400, 400, 120, YELLOW)
    return out + path('M250 330Q270 260 330 230', width=W * 0.8, colour=WHITE)

def measure():
    # a tape measure held across a box
    out = rect(200, 400, 450, 330, '#e8b878')
    out += rect(150, 280, 550, 80, YELLOW)
    for k in range(11):
        x = 180 + k * 49
        out += line(x, 280, x, 280 + (50 if k % 2 == 0 else 30), W * 0.6)
    return out + line(200, 380, 200, 420, W * 0.7) + line(650, 380, 650, 420, W * 0.7)

def support():
    # holding something up: a person with a heavy slab over the head
    out = person(425, 280, 520, shirt=GREEN, arms='none')
    out += path('M345 440L260 330L290 210M505 440L590 330L560 210', width=31)
    out += rect(150, 90, 550, 120, GREY, rx=12)
    return out + line(80, 800, 770, 800)

def question_():
    # a big question mark in a speech bubble
    out = path('M130 120L720 120Q770 120 770 170L770 560Q770 610 720 610L360 610L220 740L250 610L130 610'
               'Q80 610 80 560L80 170Q80 120 130 120Z', '#eef6fb')
    return out + question(425, 370, 170, width=56)

def sound():
    # a loudspeaker and the sound waves from it
    out = polygon([(120, 330), (240, 330), (420, 170), (420, 680), (240, 520), (120, 520)], GREY)
    for r in (120, 220, 320):
        out += path('M%g %gA%g %g 0 0 1 %g %g' % (420 + r * 0.6, 425 - r * 0.8, r, r, 420 + r * 0.6, 425 + r * 0.8),
                    width=W * 1.3)
    return out

def distance():
    # how far apart: two points and the span between them
    out = line(60, 650, 790, 650) + pin(160, 330, 300, fill=RED) + pin(690, 330, 300, fill=DARK_BLUE)
    out += line(200, 200, 650, 200, W)
    out += polygon([(160, 200), (230, 160), (230, 240)], INK, width=W * 0.6)
    return out + polygon([(690, 200), (620, 160), (620, 240)], INK, width=W * 0.6)

def space():
    # outer space: a ringed planet among stars
    out = rect(60, 60, 730, 730, '#1f2a52', rx=30)
    out += circle(425, 440, 170, ORANGE)
    out += path('M180 520Q425 320 670 360', width=W * 2.2, colour='#fff3b0')
    return out + star(170, 170, 40, WHITE) + star(680, 160, 50, WHITE) + star(650, 680, 35, WHITE) + star(180, 690, 30, WHITE)

def game():
    # a die and a board of squares
    out = ''
    for r in range(4):
        for c in range(4):
            out += rect(80 + c * 110, 80 + r * 110, 110, 110, (RED if (r + c) % 2 else WHITE), width=W * 0.6)
    out += rect(450, 430, 320, 320, WHITE, rx=40)
    for x, y in ((530, 510), (690, 510), (610, 590), (530, 670), (690, 670)):
        out += dot(x, y, 28)
    return out

def man():
    # a man: short hair, beard line, a shirt and tie
    out = path('M170 800L170 680C170 570 280 530 425 530C570 530 680 570 680 680L680 800', DARK_BLUE)
    out += polygon([(400, 540), (450, 540), (470, 720), (425, 770), (380, 720)], RED)
    out += circle(425, 320, 170, SKIN)
    out += path('M255 300Q260 140 425 140Q590 140 595 300Q540 210 425 210Q310 210 255 300Z', BROWN)
    return out + dot(365, 320, 14) + dot(485, 320, 14) + line(385, 410, 465, 410, W * 0.8)

def love():
    # two hearts together
    return heart(330, 430, 220, RED) + heart(560, 470, 180, '#f28ab0')

def require():
    # you must have it: a key needed for a lock
    out = path('M330 360L330 250C330 150 520 150 520 250L520 360', width=50)
    out += rect(240, 360, 370, 330, YELLOW, rx=30)
    out += circle(425, 490, 40, INK) + rect(410, 500, 30, 100, INK, width=0)
    return out + exclamation(720, 420, 150, colour=RED, width=46)

def very():
    # very big: a small ball beside a huge one, with a plus
    out = circle(170, 620, 70, BLUE) + circle(540, 450, 260, BLUE)
    out += line(540, 330, 540, 570, 40, WHITE) + line(420, 450, 660, 450, 40, WHITE)
    return out + line(40, 720, 810, 720)

def once():
    # one time only: a single day marked on the calendar and one tally
    return calendar(100, 130, 650, 600, {17})

def far():
    # a long road to a house small in the distance
    out = rect(0, 300, 850, 550, '#b9dca6', width=0)
    out += polygon([(260, 850), (620, 850), (440, 300), (410, 300)], GREY)
    out += path('M430 830L425 330', width=16, colour=WHITE, dash='60 45')
    out += line(0, 300, 850, 300, W * 0.8)
    out += polygon([(395, 270), (425, 235), (455, 270), (455, 300), (395, 300)], RED, width=W * 0.5)
    out += person(130, 420, 380, shirt=BLUE)
    return out + path('M560 200L800 200', width=W, dash='1 40') + polygon([(830, 200), (790, 175), (790, 225)], INK, width=8)

def soon():
    # in a little while: the hand nearly at the mark
    out = clock(425, 440, 290, 11, 50)
    return out + dot(425, 150 + 40, 30, RED) + path('M560 120Q640 160 660 240', width=W, colour=GREEN) + \
        polygon([(672, 270), (630, 220), (690, 215)], GREEN, width=W * 0.6)

def alone():
    # one person on their own, the others far off
    out = line(40, 760, 810, 760)
    out += person(250, 260, 500, shirt=ORANGE)
    for x in (560, 650, 740):
        out += person(x, 560, 200, shirt=GREY)
    return out

def complete():
    # finished: a bar filled right up, and a tick
    out = rect(80, 480, 690, 150, WHITE, rx=30) + rect(80, 480, 690, 150, GREEN, rx=30)
    return out + circle(425, 260, 140, GREEN) + tick(425, 265, 75)

def similar():
    # alike: two nearly the same shapes, one a little turned
    out = polygon([(110, 620), (240, 250), (370, 620)], BLUE)
    out += polygon([(500, 620), (630, 260), (760, 620)], '#79b9e6')
    return out + path('M380 400Q407 370 435 400T490 400', width=W) + path('M380 470Q407 440 435 470T490 470', width=W)

def strange():
    # the odd one out among alike things
    out = ''
    for x, y in ((150, 200), (425, 200), (700, 200), (150, 450), (700, 450), (150, 700), (425, 700), (700, 700)):
        out += circle(x, y, 80, BLUE)
    return out + polygon([(425, 360), (525, 540), (325, 540)], ORANGE) + question(425, 475, 40, width=16)

def special():
    # a rosette: this one stands out
    out = star(425, 380, 290, YELLOW, points=16, inner=0.82)
    out += polygon([(330, 560), (260, 800), (340, 760), (380, 820), (420, 600)], RED)
    out += polygon([(520, 560), (590, 800), (510, 760), (470, 820), (430, 600)], RED)
    out += star(425, 380, 290, YELLOW, points=16, inner=0.82)
    return out + circle(425, 380, 170, WHITE) + star(425, 385, 120, ORANGE)

def single():
    # only one: a lone apple on an empty plate
    out = path('M100 560Q425 760 750 560Z', WHITE) + line(100, 560, 750, 560, W)
    out += circle(425, 430, 140, RED)
    return out + path('M425 300Q430 240 470 210', width=W, colour=BROWN) + path('M440 260Q520 220 540 280Q480 300 440 260Z', GREEN)

def realize():
    # it dawns on you: a light bulb over the head
    out = face(425, 640, 170)
    out += path('M345 260C345 100 505 100 505 260C505 320 470 340 465 390L385 390C380 340 345 320 345 260Z', YELLOW)
    out += rect(385, 390, 80, 50, GREY, width=W * 0.8)
    for a in (-150, -110, -70, -30):
        r = math.radians(a)
        out += line(425 + 150 * math.cos(r), 220 + 150 * math.sin(r), 425 + 210 * math.cos(r), 220 + 210 * math.sin(r), W)
    return out

def imagine():
    # a picture in the mind: a thought cloud holding a house and the sun
    out = face(230, 620, 160)
    out += circle(390, 420, 24, WHITE) + circle(440, 360, 34, WHITE)
    out += cloud(580, 220, 440, 330, WHITE)
    out += polygon([(500, 260), (570, 200), (640, 260), (640, 330), (500, 330)], RED, width=W * 0.8)
    return out + circle(690, 170, 40, YELLOW, width=W * 0.8)

def discuss():
    # two people talking it over, speech going both ways
    out = face(180, 640, 130) + face(670, 640, 130)
    out += path('M70 120L400 120L400 330L220 330L160 400L170 330L70 330Z', '#eef6fb')
    out += path('M450 230L780 230L780 440L680 440L690 510L630 440L450 440Z', '#fde7c8')
    for y in (190, 260):
        out += line(120, y, 350, y, W * 0.8)
    for y in (300, 370):
        out += line(500, y, 730, y, W * 0.8)
    return out

def care():
    # looking after: two hands round a heart
    out = heart(425, 360, 180)
    out += path('M120 340Q130 640 425 700L425 790L170 790Q60 640 70 340Z', SKIN)
    out += path('M730 340Q720 640 425 700L425 790L680 790Q790 640 780 340Z', SKIN)
    return out

def town():
    # a few houses and a church tower together
    out = line(30, 760, 820, 760)
    for x, h, c in ((80, 220, '#e8b878'), (250, 300, '#f1cd99'), (560, 250, '#e8b878')):
        out += rect(x, 760 - h, 150, h, c) + polygon([(x - 15, 760 - h), (x + 75, 760 - h - 90), (x + 165, 760 - h)], RED)
        out += rect(x + 50, 760 - h + 60, 50, 50, BLUE, width=W * 0.6)
    out += rect(420, 300, 110, 460, GREY) + polygon([(405, 300), (475, 120), (545, 300)], DARK_BLUE)
    return out + line(740, 760, 740, 560, W) + circle(740, 520, 60, GREEN)

def fear():
    # a frightened face
    out = circle(425, 440, 300, '#dfe9f1')
    out += circle(320, 380, 55, WHITE) + circle(530, 380, 55, WHITE) + dot(320, 380, 20) + dot(530, 380, 20)
    out += path('M330 580Q330 500 425 500Q520 500 520 580Q520 640 425 640Q330 640 330 580Z', INK)
    out += path('M260 290L370 270M590 290L480 270', width=W)
    return out + path('M760 250Q740 300 760 320Q780 300 760 250Z', BLUE, width=W * 0.6)

def view():
    # looking out of a window at the hills
    out = rect(120, 120, 610, 610, '#bfe4f7')
    out += path('M120 560Q300 400 460 520Q600 430 730 500L730 730L120 730Z', GREEN)
    out += circle(590, 260, 60, YELLOW)
    out += rect(120, 120, 610, 610, 'none', width=W * 1.8)
    return out + line(425, 120, 425, 730, W * 1.4) + line(120, 425, 730, 425, W * 1.4)

def cost():
    # a price tag with coins
    out = polygon([(300, 100), (700, 100), (700, 500), (300, 500), (150, 300)], YELLOW)
    out += circle(260, 300, 40, WHITE, width=W * 0.8)
    out += line(380, 240, 620, 240, W) + line(380, 330, 560, 330, W)
    return out + circle(330, 660, 110, YELLOW) + circle(330, 660, 70, YELLOW, width=W * 0.7) + \
        circle(560, 680, 110, YELLOW) + circle(560, 680, 70, YELLOW, width=W * 0.7)

def usually():
    # most days marked on the calendar
    return calendar(100, 130, 650, 600, set(range(35)) - {5, 6, 13, 20, 27, 34})

def finally_():
    # at last: the end of a long winding path, the flag reached
    out = path('M80 760Q300 740 250 580Q200 430 450 440Q700 450 640 300', width=W * 1.2, dash='1 45')
    out += line(640, 300, 640, 80, W) + polygon([(640, 80), (790, 130), (640, 180)], GREEN)
    return out + dot(80, 760, 30) + circle(640, 300, 40, RED)

def instead():
    # one thing swapped for another
    out = circle(190, 330, 120, BLUE) + polygon([(660, 210), (780, 450), (540, 450)], ORANGE)
    out += path('M300 560Q425 700 560 560', width=W * 1.3) + polygon([(590, 530), (530, 545), (575, 600)], INK, width=10)
    out += path('M560 170Q425 40 300 170', width=W * 1.3) + polygon([(270, 200), (330, 185), (285, 130)], INK, width=10)
    return out

def perhaps():
    # maybe yes, maybe no: a tick and a cross on the scales of a shrug
    out = face(425, 560, 160)
    out += circle(180, 230, 110, GREEN) + tick(180, 235, 58)
    out += circle(670, 230, 110, RED) + line(625, 185, 715, 275, 36, WHITE) + line(715, 185, 625, 275, 36, WHITE)
    return out + question(425, 230, 80, width=30)

def modern():
    # new technology: a smartphone with a screen full of apps
    out = rect(270, 80, 310, 690, INK, rx=50) + rect(295, 160, 260, 510, '#bfe4f7', rx=10, width=W * 0.5)
    for r in range(4):
        for c in range(3):
            out += rect(315 + c * 80, 190 + r * 110, 60, 60, (RED, GREEN, YELLOW, ORANGE)[(r + c) % 4], rx=12,
                        width=W * 0.5)
    return out + circle(425, 720, 26, GREY, width=W * 0.5)

def public():
    # open to all: many people going into a big open building
    out = polygon([(130, 300), (425, 120), (720, 300)], GREY) + rect(150, 300, 550, 330, '#eef6fb')
    out += rect(340, 420, 170, 210, '#8a8f94')
    for x, c in ((130, RED), (260, GREEN), (590, YELLOW), (720, BLUE)):
        out += person(x, 560, 250, shirt=c)
    return out

def feed():
    # giving food: a spoon held up to a mouth
    out = face(260, 470, 200, 'plain')
    out += circle(370, 560, 45, '#7a2520', width=W * 0.8)
    out += path('M470 560L800 400', width=W * 1.4, colour=GREY) + path('M470 560L800 400', width=W * 0.4)
    return out + path('M400 560Q430 520 500 540Q520 580 470 600Q420 610 400 560Z', GREY) + circle(465, 560, 22, ORANGE, width=W * 0.4)

def community():
    # people together in a ring round a home
    out = polygon([(350, 450), (425, 370), (500, 450), (500, 530), (350, 530)], RED)
    for k in range(8):
        a = math.radians(k * 45)
        x, y = 425 + 300 * math.cos(a), 450 + 300 * math.sin(a)
        out += circle(x, y - 30, 40, SKIN, width=W * 0.8) + path('M%g %gQ%g %g %g %gZ' % (x - 50, y + 60, x, y - 20, x + 50, y + 60),
                                                                 (BLUE, GREEN, ORANGE, YELLOW)[k % 4], width=W * 0.8)
    return out

def product():
    # a made thing in its box with a label and a bar code
    out = polygon([(150, 300), (550, 300), (550, 760), (150, 760)], '#e8b878')
    out += polygon([(150, 300), (290, 170), (690, 170), (550, 300)], '#f1cd99')
    out += polygon([(550, 300), (690, 170), (690, 630), (550, 760)], '#c9965a')
    out += rect(200, 460, 300, 220, WHITE)
    for k, w in enumerate((10, 20, 10, 10, 24, 10, 16, 10, 20, 10)):
        out += '<rect x="%d" y="500" width="%d" height="140" fill="%s"/>' % (225 + k * 25, w * 0.6 + 4, INK)
    return out

def evidence():
    # proof: a fingerprint under the magnifying glass
    out = line(560, 560, 760, 760, 70, BROWN)
    out += circle(400, 400, 230, '#dff2fc', width=W * 1.4)
    for r in (40, 80, 120, 160):
        out += path('M%g %gA%g %g 0 1 1 %g %g' % (400 - r, 440, r, r * 1.2, 400 + r, 440), width=W * 0.6)
    return out
