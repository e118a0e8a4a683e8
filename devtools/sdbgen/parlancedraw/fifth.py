"""The project's own pictures, fifth part: qualities and manners, one
function a picture, each returning the picture's SVG elements."""
from shapes import *  # noqa: F401,F403 (the drawing kit)

PALE = '#eef6fb'
PURPLE = '#9b6cc9'

# ---------------------------------------------------------------- qualities

def own():
    # own: a person holding a box close, their name tag on it
    out = person(300, 180, 600, shirt=GREEN, arms='none')
    out += rect(380, 380, 300, 230, BROWN) + rect(470, 450, 120, 60, WHITE, rx=8, width=W * 0.7)
    return out + path('M240 320L320 470L390 470', width=40) + path('M360 320L420 420', width=40)

def certain():
    # certain: a firm tick in a circle, no doubt
    out = circle(425, 425, 320, GREEN)
    return out + tick(425, 425, 190, colour=WHITE, width=70)

def general():
    # general: the whole of a group taken together, all in one ring
    out = circle(425, 425, 330, PALE, width=W)
    for (x, y, c) in ((300, 300, RED), (425, 260, BLUE), (550, 300, GREEN), (300, 470, YELLOW),
                      (425, 430, ORANGE), (550, 470, PURPLE), (360, 600, GREY), (490, 600, BLUE)):
        out += circle(x, y, 48, c, width=W * 0.7)
    return out

def various():
    # various: many different shapes and colours side by side
    out = circle(200, 260, 100, RED) + rect(480, 160, 200, 200, BLUE)
    out += polygon([(200, 470), (320, 700), (80, 700)], YELLOW)
    return out + star(600, 590, 130, GREEN)

def major():
    # major: the big one above the small ones
    out = rect(300, 150, 250, 250, ORANGE)
    for x in (150, 375, 600):
        out += rect(x, 560, 100, 100, GREY)
    return out + line(120, 480, 730, 480, W * 0.7, dash='30 30')

def sure():
    # sure: a firm thumbs up beside a face without doubt
    out = face(280, 330, 170, 'smile')
    out += path('M480 780L480 560L560 560L610 420Q650 390 670 440L660 560L760 560Q790 590 760 630L730 780Z', SKIN)
    return out + tick(280, 620, 90, colour=GREEN, width=44)

def religious():
    # religious: a person kneeling, hands together, under the light
    out = ''
    for k in range(-2, 3):
        out += line(425, 80, 425 + k * 110, 300, W * 0.7, colour='#e5b400')
    out += circle(425, 380, 80, SKIN)
    out += path('M300 780L330 520Q425 460 520 520L550 780Z', PURPLE)
    return out + path('M425 480L400 610L450 610Z', SKIN, width=W * 0.8)

def normal():
    # normal: one among a row of the same, like all the others
    out = ''
    for x in (150, 325, 500, 675):
        out += person(x, 230, 420, shirt=BLUE)
    return out + line(80, 700, 770, 700, W)

def economic():
    # economic: money going round between a shop, a bank and a home
    out = round_arrow(425, 430, 240, -60, 200, width=34, colour=GREEN)
    out += circle(425, 430, 110, YELLOW)
    return out + path('M425 370L425 490M390 400Q390 370 425 370Q460 370 460 400Q460 430 425 430'
                      'Q390 430 390 460Q390 490 425 490Q460 490 460 460', width=W * 0.8)

def basic():
    # basic: the bottom block that the others are built on
    out = rect(130, 580, 590, 170, ORANGE)
    out += rect(230, 420, 390, 160, GREY) + rect(330, 270, 190, 150, GREY)
    return out + star(425, 665, 50, YELLOW)

def wide():
    # wide: a long broad shape with arrows out to its sides
    out = rect(80, 330, 690, 190, BLUE, rx=20)
    out += arrow(425, 640, 100, 640, fill=INK, shaft=24, head=80, head_len=60)
    return out + arrow(425, 640, 750, 640, fill=INK, shaft=24, head=80, head_len=60)

def political():
    # political: a vote put into the ballot box
    out = rect(180, 420, 490, 340, PALE) + rect(330, 420, 190, 30, INK, width=0)
    out += rect(340, 180, 170, 230, WHITE, width=W * 0.8)
    return out + tick(425, 290, 50, colour=GREEN, width=26)

def fine():
    # fine: the sign of a hand saying all is well, thumb and finger in a ring
    out = path('M250 790L250 560Q230 480 290 440L380 440', SKIN)
    for k, x in enumerate((430, 520, 610)):
        out += rect(x, 200 + k * 40, 80, 330 - k * 40, SKIN, rx=40)
    out += path('M250 560Q250 700 420 700Q700 700 690 500L690 470', SKIN)
    out += circle(330, 420, 85, 'none', width=60) + circle(330, 420, 85, 'none', width=24)
    return out.replace('stroke="#1d1d1b" stroke-width="24"', 'stroke="%s" stroke-width="24"' % SKIN)

def effective():
    # effective: an arrow right in the middle of the target
    out = circle(480, 400, 280, WHITE) + circle(480, 400, 190, RED) + circle(480, 400, 100, WHITE)
    out += circle(480, 400, 40, RED)
    return out + line(100, 780, 470, 410, W * 1.5) + polygon([(100, 780), (60, 700), (180, 740)], GREEN)

def military():
    # military: a soldier's helmet and a star
    out = path('M150 560Q150 220 425 220Q700 220 700 560Z', DARK_GREEN)
    out += rect(110, 540, 630, 70, '#2f6b2c', rx=30)
    return out + star(425, 400, 90, YELLOW)

def serious():
    # serious: a stern face, mouth straight, brows down
    out = face(425, 450, 280, 'plain')
    return out + line(280, 330, 380, 360, W) + line(570, 330, 470, 360, W)

def personal():
    # personal: a person pointing at their own card
    out = person(250, 180, 600, shirt=ORANGE, arms='none')
    out += rect(470, 300, 300, 200, WHITE, rx=14)
    out += circle(540, 380, 40, SKIN, width=W * 0.7) + line(610, 360, 720, 360, W * 0.7)
    return out + line(610, 420, 700, 420, W * 0.7) + pointer(310, 340, 460, 400)

def impossible():
    # impossible: a square that will not go through the round hole
    out = rect(120, 470, 610, 280, GREY) + circle(560, 610, 90, INK, width=0)
    out += rect(220, 230, 180, 180, ORANGE)
    return out + path('M160 140L460 440M460 140L160 440', width=40, colour=RED)

def natural():
    # natural: a leaf, as it grows
    out = path('M180 700Q180 220 680 160Q680 640 180 700Z', GREEN)
    return out + path('M180 700Q420 420 620 220', width=W) + path('M330 520L330 400M430 420L440 300M330 520L460 520'
                                                                 'M430 420L560 420', width=W * 0.7)

def former():
    # former: the one before, left behind by the arrow of time
    out = rect(90, 340, 200, 200, GREY) + arrow(330, 440, 520, 440, fill=DARK_BLUE)
    return out + rect(560, 340, 200, 200, ORANGE) + round_arrow(190, 440, 160, 300, 200, clockwise=False,
                                                                width=24, colour=GREY)

def additional():
    # additional: one more put on, with a plus
    out = rect(140, 400, 250, 250, GREY) + rect(420, 400, 250, 250, GREY)
    out += rect(560, 130, 200, 200, GREEN)
    return out + line(660, 180, 660, 280, W * 1.6, colour=WHITE) + line(610, 230, 710, 230, W * 1.6, colour=WHITE)

def physical():
    # physical: the body moving, jumping with arms spread
    out = circle(425, 180, 80, SKIN)
    out += path('M425 260L425 520', width=70, colour=ORANGE)
    out += path('M425 300L250 180M425 300L600 180', width=40)
    return out + path('M425 520L300 700M425 520L560 700', width=44)

def wild():
    # wild: a wolf's head howling among trees
    out = polygon([(120, 780), (200, 420), (280, 780)], DARK_GREEN) + polygon([(580, 780), (680, 380), (780, 780)],
                                                                          DARK_GREEN)
    out += path('M300 700L330 420L380 320L430 420L520 380L560 300L560 460L470 620L470 700Z', GREY)
    return out + dot(460, 470, 16) + circle(650, 170, 80, YELLOW)

def successful():
    # successful: a person on the top step, arms up
    out = rect(110, 620, 200, 160, GREY) + rect(310, 520, 230, 260, YELLOW) + rect(540, 660, 200, 120, GREY)
    out += person(425, 240, 280, shirt=GREEN, arms='none')
    return out + path('M390 320L330 220M460 320L520 220', width=30) + star(650, 200, 70, YELLOW)

def proper():
    # proper: each thing in its right place on the shelf, a tick
    out = rect(100, 560, 650, 40, BROWN)
    for x, h, c in ((150, 200, RED), (280, 200, BLUE), (410, 200, GREEN)):
        out += rect(x, 560 - h, 100, h, c)
    return out + tick(640, 360, 80, colour=GREEN, width=40)

def previous():
    # previous: the page before, turned back
    out = rect(330, 150, 400, 560, WHITE, rx=10)
    out += rect(130, 230, 360, 500, PALE, rx=10)
    return out + arrow(660, 790, 250, 790, fill=DARK_BLUE, shaft=30, head=90, head_len=70)

def technical():
    # technical: a spanner over a cog
    out = gear(425, 425, 260, 10, GREY)
    out += path('M200 700L620 240', width=60, colour=INK) + path('M200 700L620 240', width=32, colour=ORANGE)
    return out + path('M580 150C530 230 580 300 650 300C720 300 760 230 730 170L690 230L640 220L630 160Z', ORANGE)

def aware():
    # aware: a face with an exclamation above, eyes open
    out = face(425, 520, 230, 'plain')
    out += circle(345, 490, 40, WHITE, width=W * 0.6) + circle(505, 490, 40, WHITE, width=W * 0.6)
    out += dot(345, 490, 16) + dot(505, 490, 16)
    return out + exclamation(425, 160, 110, width=40)

def warm():
    # warm: a steaming mug beside the sun
    out = rect(170, 420, 330, 330, RED, rx=30) + path('M500 500Q640 500 640 590Q640 680 500 680', width=W * 1.6)
    for x in (250, 335, 420):
        out += path('M%g 380Q%g 320 %g 270Q%g 210 %g 160' % (x, x - 40, x, x + 40, x), width=W * 0.9)
    return out + circle(680, 190, 80, YELLOW)

def regular():
    # regular: the same dots at the same distance, again and again
    out = line(80, 560, 770, 560, W)
    for k in range(5):
        out += circle(140 + k * 145, 430, 55, BLUE) + line(140 + k * 145, 520, 140 + k * 145, 600, W)
    return out

def foreign():
    # foreign: a traveller with a case beside a globe
    out = circle(600, 330, 190, '#4aa3df') + path('M480 260Q540 200 600 260Q620 330 560 360Q500 350 480 260Z',
                                                  GREEN, width=W * 0.8)
    out += path('M600 420Q650 380 700 420Q690 480 640 480Z', GREEN, width=W * 0.8)
    out += person(230, 260, 500, shirt=ORANGE)
    return out + rect(300, 580, 150, 130, BROWN, rx=10)

def independent():
    # independent: one person walking off alone, free of the group
    out = ''
    for x in (120, 230, 340):
        out += person(x, 330, 380, shirt=GREY)
    return out + person(650, 200, 500, shirt=GREEN) + arrow(480, 760, 780, 760, fill=DARK_BLUE, shaft=24, head=70,
                                                             head_len=55)

def distant():
    # distant: a small house far off at the end of a long road
    out = path('M250 790L410 300L440 300L600 790Z', GREY)
    out += rect(395, 240, 60, 50, YELLOW, width=W * 0.6) + polygon([(385, 245), (425, 205), (465, 245)], RED,
                                                                   width=W * 0.6)
    return out + person(150, 430, 330, shirt=BLUE) + line(60, 300, 790, 300, W * 0.7)

def actual():
    # actual: the real thing beside its dotted outline
    out = path('M100 300L380 300L380 580L100 580Z', width=W, dash='30 30')
    out += rect(470, 300, 280, 280, ORANGE)
    return out + tick(610, 440, 70, colour=WHITE, width=36)

def obvious():
    # obvious: the thing in plain sight under a spotlight
    out = polygon([(380, 90), (470, 90), (700, 650), (150, 650)], '#fff4cc', width=0)
    out += rect(350, 60, 150, 60, GREY)
    out += star(425, 520, 120, ORANGE)
    return out + line(100, 700, 750, 700, W)

def broad():
    # broad: a wide river of a road, its width marked
    out = rect(80, 250, 690, 350, GREY)
    out += line(100, 425, 750, 425, W, colour=WHITE, dash='60 50')
    return out + arrow(425, 420, 425, 260, fill=ORANGE, shaft=30, head=80, head_len=60) + \
        arrow(425, 430, 425, 590, fill=ORANGE, shaft=30, head=80, head_len=60)

def active():
    # active: a person running, busy
    out = circle(540, 170, 80, SKIN)
    out += path('M520 260L430 500', width=70, colour=GREEN)
    out += path('M430 500L540 620L500 790M430 500L300 620L180 600', width=44)
    out += path('M490 300L620 380L700 300M490 300L360 360L300 460', width=36)
    return out + motion(60, 350, 3, 160, 80)

def sudden():
    # sudden: a flash coming all at once, a jack out of its box
    out = rect(230, 520, 390, 250, ORANGE)
    out += path('M425 520L360 470L490 420L360 370L490 320L425 280', width=W * 1.2)
    out += circle(425, 210, 80, SKIN)
    return out + path('M250 160L200 110M600 160L650 110M425 90L425 40', width=W) + \
        exclamation(720, 400, 80, width=30)

def bitter():
    # bitter: a sour, twisted face after a bite of lemon
    out = circle(330, 430, 230, SKIN)
    out += path('M240 380L300 400M420 380L360 400', width=W) + path('M250 540Q290 500 330 540Q370 580 410 540',
                                                                    width=W)
    return out + path('M560 560Q560 420 690 420Q800 470 760 580Q680 660 600 620Z', YELLOW)

def significant():
    # significant: a mark that stands out, a big star with a frame around it
    out = rect(130, 130, 590, 590, PALE, rx=30)
    return out + star(425, 425, 240, ORANGE) + exclamation(425, 400, 80, width=30)

def ordinary():
    # ordinary: a plain grey cup like any other
    out = ''
    for x in (110, 330, 550):
        out += rect(x, 350, 180, 220, GREY, rx=16) + path('M%g 400Q%g 400 %g 460Q%g 520 %g 520' % (
            x + 180, x + 240, x + 240, x + 240, x + 180), width=W)
    return out + line(80, 570, 770, 570, W)

def usual():
    # usual: the same thing every day, a mark on each day of the week
    out = rect(100, 250, 650, 370, WHITE, rx=14) + rect(100, 250, 650, 80, RED, rx=14)
    for k in range(7):
        out += tick(150 + k * 92, 470, 28, colour=GREEN, width=20)
    return out

def mad():
    # mad: an angry red face, steam coming off
    out = circle(425, 470, 260, '#f07a72')
    out += path('M290 380L380 420M560 380L470 420', width=W) + dot(340, 450, 18) + dot(510, 450, 18)
    out += path('M320 600Q425 540 530 600', width=W)
    return out + path('M250 180Q220 130 260 90M600 180Q630 130 590 90', width=W * 0.8)

def limited():
    # limited: a thing held in by a fence on each side
    out = line(200, 200, 200, 700, W * 1.8, colour=RED) + line(650, 200, 650, 700, W * 1.8, colour=RED)
    out += rect(280, 360, 290, 200, GREY)
    return out + line(80, 700, 770, 700, W)

# ---------------------------------------------------------------- manners

def however():
    # however: a road that turns the other way at a sign
    out = path('M140 790L140 420Q140 300 260 300L640 300', width=80, colour=GREY)
    return out + arrow(460, 300, 720, 300, fill=DARK_BLUE, shaft=36, head=100, head_len=80) + \
        polygon([(140, 200), (220, 120), (300, 200), (220, 280)], YELLOW)

def ever():
    # ever: at any time at all, a clock with its hands going round
    out = clock(425, 425, 290, 10, 10)
    return out + round_arrow(425, 425, 350, -60, 240, width=28, colour=GREEN)

def quite():
    # quite: a bar filled most of the way up
    out = rect(300, 120, 250, 620, WHITE, rx=16)
    out += rect(300, 260, 250, 480, GREEN, rx=16)
    return out + rect(300, 120, 250, 620, 'none', rx=16)

def really():
    # really: truly so, a tick in a speech bubble
    out = bubble(120, 150, 610, 420, PALE)
    return out + tick(425, 360, 150, colour=GREEN, width=60)

def indeed():
    # indeed: a nod of agreement, yes
    out = face(425, 460, 240, 'smile')
    return out + path('M150 300Q120 460 150 620M700 300Q730 460 700 620', width=W, dash='30 40') + \
        arrow(425, 120, 425, 200, fill=GREEN, shaft=30, head=90, head_len=60)

def especially():
    # especially: the one picked out from the rest with an arrow
    out = ''
    for x in (160, 425, 690):
        out += circle(x, 540, 100, GREY if x != 425 else ORANGE)
    return out + arrow(425, 140, 425, 400, fill=RED, shaft=40, head=110, head_len=90)

def immediately():
    # immediately: right now, a stopwatch at zero and a quick arrow
    out = circle(380, 470, 260, WHITE) + rect(340, 150, 80, 70, GREY)
    out += line(380, 470, 380, 290, W * 1.4, colour=RED)
    return out + arrow(620, 470, 800, 470, fill=RED, shaft=30, head=90, head_len=60) + motion(640, 600, 2, 120, 50)

def carefully():
    # carefully: two hands holding an egg gently
    out = path('M160 560Q200 760 425 760Q650 760 690 560L600 560Q560 660 425 660Q290 660 250 560Z', SKIN)
    return out + path('M425 600C330 600 300 520 310 450C320 360 380 280 425 280C470 280 530 360 540 450'
                      'C550 520 520 600 425 600Z', WHITE)

def recently():
    # recently: the calendar with yesterday ringed, a little back
    out = calendar(120, 130, 610, 580, {15})
    return out + round_arrow(425, 420, 380, 330, 220, clockwise=False, width=26, colour=DARK_BLUE)

def exactly():
    # exactly: the ruler's mark meeting the line to the dot
    out = rect(90, 560, 670, 140, YELLOW, rx=10)
    for k in range(12):
        out += line(130 + k * 55, 560, 130 + k * 55, 610 if k % 2 else 640, W * 0.7)
    out += line(405, 160, 405, 540, W * 0.8, dash='30 30')
    return out + circle(405, 250, 60, RED)

def otherwise():
    # otherwise: the other way, two roads splitting
    out = path('M425 790L425 480', width=60, colour=GREY)
    out += path('M425 480L200 200', width=60, colour=GREY) + path('M425 480L650 200', width=60, colour=ORANGE)
    return out + arrow(560, 310, 700, 140, fill=ORANGE, shaft=40, head=100, head_len=80)

def twice():
    # twice: the same thing two times
    out = circle(260, 430, 150, BLUE) + circle(590, 430, 150, BLUE)
    return out + line(160, 680, 360, 680, W) + line(490, 680, 690, 680, W)

def everywhere():
    # everywhere: pins all over the globe
    out = circle(425, 440, 310, '#4aa3df')
    out += path('M250 330Q320 240 420 300Q470 400 380 470Q290 480 250 330Z', GREEN, width=W * 0.8)
    out += path('M500 500Q600 440 660 520Q640 640 540 620Z', GREEN, width=W * 0.8)
    for x, y in ((330, 180), (560, 260), (250, 500), (480, 560), (640, 420)):
        out += pin(x, y - 110, 120)
    return out
