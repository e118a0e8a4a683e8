"""The project's own pictures, fourth part: one function a picture, each
returning the picture's SVG elements."""
from shapes import *  # noqa: F401,F403 (the drawing kit)

WATER = '#4aa3df'
PURPLE = '#9b6cc9'
PALE = '#eef6fb'

# ---------------------------------------------------------------- things

def case():
    # a case: a folder of papers about one matter, with its label
    out = path('M110 250L330 250L380 310L740 310L740 720L110 720Z', YELLOW)
    out += rect(170, 200, 440, 160, WHITE, width=W * 0.8)
    out += path('M110 360L740 360L740 720L110 720Z', '#f7c948')
    return out + rect(330, 480, 190, 90, WHITE, rx=10, width=W * 0.8)

def mass():
    # mass: a heavy weight pressing down on the scale
    out = polygon([(260, 330), (590, 330), (680, 700), (170, 700)], GREY)
    out += path('M360 330Q360 200 425 200Q490 200 490 330', width=W * 1.6)
    return out + line(80, 760, 770, 760, W * 1.2) + motion(425, 720, 3, 0, 0)

def scene():
    # a scene: a stage with its curtains open on a little landscape
    out = rect(90, 120, 670, 600, '#d8eefb')
    out += path('M90 600Q300 500 430 580Q580 480 760 570L760 720L90 720Z', GREEN)
    out += circle(560, 300, 60, YELLOW)
    out += path('M90 120L250 120Q200 400 250 720L90 720Z', RED)
    out += path('M760 120L600 120Q650 400 600 720L760 720Z', RED)
    return out + rect(60, 90, 730, 60, '#a23b33')

def tone():
    # a tone: a sound wave of one steady pitch from a tuning fork
    out = path('M210 780L210 560M160 560L160 200M260 560L260 200M160 560Q210 620 260 560', width=40)
    out += path('M360 380Q410 300 460 380T560 380T660 380T760 380', width=W * 1.3, colour=DARK_BLUE)
    return out + path('M360 500Q410 420 460 500T560 500T660 500T760 500', width=W * 1.3, colour=DARK_BLUE)

def party():
    # a party: balloons, streamers and a cake
    out = line(230, 330, 300, 560, W * 0.6) + line(430, 270, 360, 560, W * 0.6)
    out += path('M230 90C150 90 140 200 230 330C320 200 310 90 230 90Z', RED)
    out += path('M430 50C350 50 340 160 430 270C520 160 510 50 430 50Z', BLUE)
    out += rect(230, 560, 390, 200, '#f6c1d0', rx=16) + rect(230, 560, 390, 60, WHITE, rx=16)
    for x in (330, 425, 520):
        out += rect(x - 12, 470, 24, 90, YELLOW, width=W * 0.6)
    return out + path('M600 150Q650 220 700 160T780 180', width=W, colour=GREEN) + \
        path('M560 300Q620 360 680 300', width=W, colour=ORANGE)

def means():
    # the means: a tool and coins, what one does a thing with
    out = path('M120 720L420 420', width=60, colour=INK) + path('M120 720L420 420', width=30, colour=BROWN)
    out += path('M360 300C300 390 360 470 440 480C520 470 560 400 530 340L480 400L420 380L410 330Z', GREY)
    for k, y in enumerate((680, 600, 520)):
        out += path('M520 %gA120 40 0 0 0 760 %gL760 %gA120 40 0 0 0 520 %gZ' % (y, y, y - 60, y - 60), YELLOW)
        out += path('M520 %gA120 40 0 0 1 760 %g' % (y - 60, y - 60), width=W)
    return out

def possibility():
    # a possibility: a door standing open on a bright way
    out = rect(230, 120, 390, 640, '#fff4cc')
    out += path('M425 760L470 120L620 120L620 760Z', '#fbe7a1', width=0)
    out += polygon([(230, 120), (380, 190), (380, 700), (230, 760)], BROWN)
    return out + circle(345, 450, 18, YELLOW, width=W * 0.6) + star(520, 330, 60, YELLOW)

def object_():
    # an object: a thing you can hold and turn, a box seen from its corner
    out = polygon([(425, 160), (720, 300), (425, 440), (130, 300)], '#c4e4f7')
    out += polygon([(130, 300), (425, 440), (425, 740), (130, 600)], BLUE)
    return out + polygon([(425, 440), (720, 300), (720, 600), (425, 740)], '#6fb5e3')

def lip():
    # the lips of a mouth
    out = path('M90 420Q250 260 425 360Q600 260 760 420Q600 450 425 440Q250 450 90 420Z', RED)
    return out + path('M90 420Q250 450 425 440Q600 450 760 420Q600 640 425 640Q250 640 90 420Z', '#f07a72')

def term():
    # a term: a word picked out in its frame, with its meaning beneath
    out = rect(130, 150, 590, 220, YELLOW, rx=20)
    for x in (200, 320, 440, 560):
        out += rect(x, 220, 90, 80, WHITE, rx=8, width=W * 0.7)
    out += rect(130, 470, 590, 260, WHITE, rx=20)
    return out + line(190, 550, 650, 550, W * 0.8) + line(190, 640, 560, 640, W * 0.8)

def reaction():
    # a reaction: a ball strikes and the other one springs away
    out = circle(250, 480, 110, BLUE) + motion(40, 480, 3, 80, 50)
    out += circle(560, 480, 110, ORANGE)
    out += arrow(680, 480, 800, 480, fill=RED, shaft=30, head=80, head_len=60)
    return out + path('M400 340L420 390M470 330L440 385M400 620L420 570M470 630L440 575', width=W * 0.8)

def organization():
    # an organization: a chart of people, one over the many
    out = line(425, 290, 425, 390, W) + line(180, 390, 670, 390, W)
    for x in (180, 425, 670):
        out += line(x, 390, x, 470, W)
    out += circle(425, 200, 90, DARK_BLUE)
    for x, c in ((180, GREEN), (425, ORANGE), (670, YELLOW)):
        out += circle(x, 560, 90, c)
    return out

def inch():
    # an inch: a thumb's width against the ruler
    out = rect(80, 500, 690, 170, YELLOW, rx=10)
    for k in range(13):
        x = 120 + k * 52
        out += line(x, 500, x, 560 if k % 4 else 620, W * 0.7)
    out += line(224, 430, 432, 430, W) + line(224, 390, 224, 470, W) + line(432, 390, 432, 470, W)
    return out + path('M200 360Q200 150 330 150Q460 150 460 360Z', SKIN)

def shot():
    # a shot: a ball flying at the goal
    out = rect(450, 180, 340, 420, 'none', width=W * 1.4)
    for x in (520, 590, 660, 730):
        out += line(x, 180, x, 600, W * 0.4)
    for y in (250, 320, 390, 460, 530):
        out += line(450, y, 790, y, W * 0.4)
    out += circle(250, 560, 80, WHITE) + motion(40, 600, 3, 90, 45)
    return out + arrow(330, 520, 520, 360, fill=RED, shaft=30, head=80, head_len=60)

def mile():
    # a mile: the long road to a sign far along it
    out = path('M330 790L470 200L520 200L720 790Z', GREY)
    out += line(500, 740, 495, 650, W, colour=WHITE) + line(494, 560, 492, 480, W, colour=WHITE)
    out += line(491, 400, 490, 340, W, colour=WHITE)
    out += line(180, 790, 180, 380, W) + rect(60, 240, 240, 140, GREEN, rx=14)
    return out + arrow(100, 310, 260, 310, fill=WHITE, shaft=30, head=80, head_len=60)

def character():
    # a character: a figure of a story, in a hat, from the page
    out = path('M70 620Q250 570 425 650Q600 570 780 620L780 790Q600 740 425 810Q250 740 70 790Z', WHITE)
    out += line(425, 650, 425, 810, W)
    out += person(425, 160, 460, shirt=PURPLE)
    return out + rect(360, 110, 130, 80, INK, rx=6) + rect(320, 180, 210, 24, INK, rx=6)

def text():
    # a text: a page of lines of writing
    out = rect(190, 90, 470, 680, WHITE, rx=14)
    for k, w in enumerate((340, 380, 300, 380, 360, 250, 380, 320)):
        out += line(250, 170 + k * 72, 250 + w, 170 + k * 72, W)
    return out

def unit():
    # a unit: one block of a row of equal blocks, picked out
    out = ''
    for k in range(4):
        out += rect(90 + k * 175, 330, 150, 150, GREY if k != 1 else ORANGE)
    return out + line(265, 560, 415, 560, W) + line(265, 530, 265, 590, W) + line(415, 530, 415, 590, W)

def series():
    # a series: things one after another in a line
    out = ''
    for k, c in enumerate((RED, ORANGE, YELLOW, GREEN, BLUE)):
        out += circle(120 + k * 150, 430, 60, c)
        if k < 4:
            out += line(190 + k * 150, 430, 200 + k * 150, 430, W)
    return out + arrow(110, 600, 740, 600, fill=DARK_BLUE, shaft=30, head=90, head_len=70)

def existence():
    # existence: a living thing here, with its time going round
    out = circle(425, 425, 330, '#f3fbef', width=W * 0.8)
    out += plant(425, 640, 330, leaves=2)
    out += line(250, 640, 600, 640, W)
    return out + round_arrow(425, 425, 330, 200, 330, width=26, colour=GREEN)

def analysis():
    # analysis: a whole taken apart into its parts and looked at
    out = circle(200, 420, 130, YELLOW)
    out += path('M200 290L200 550M70 420L330 420', width=W * 0.8)
    out += arrow(350, 420, 480, 420, fill=DARK_BLUE, shaft=30, head=80, head_len=60)
    for (x, y) in ((560, 240), (680, 330), (560, 510), (680, 600)):
        out += path('M%g %gL%g %gA80 80 0 0 1 %g %gZ' % (x, y, x + 80, y, x, y + 80), YELLOW, width=W * 0.8)
    return out

def volume():
    # volume: a cube filled with water, its three sides measured
    out = polygon([(170, 340), (500, 340), (500, 700), (170, 700)], '#c4e4f7')
    out += polygon([(170, 460), (500, 460), (500, 700), (170, 700)], WATER, width=0)
    out += polygon([(170, 340), (330, 220), (660, 220), (500, 340)], PALE)
    out += polygon([(500, 340), (660, 220), (660, 580), (500, 700)], '#a9d4ef')
    return out + polygon([(170, 340), (500, 340), (500, 700), (170, 700)], 'none')

def emotion():
    # emotions: a happy, a sad and an angry face together
    out = face(230, 300, 140, 'smile')
    out += circle(620, 300, 140, SKIN) + dot(570, 280, 13) + dot(670, 280, 13)
    out += path('M560 370Q620 330 680 370', width=W * 0.8)
    out += circle(425, 590, 140, '#f6b2a8') + dot(375, 580, 13) + dot(475, 580, 13)
    return out + path('M350 530L400 555M500 530L450 555M385 650L465 650', width=W * 0.8)

def board():
    # a board: a board on the wall with notes pinned to it
    out = rect(100, 140, 650, 480, BROWN, rx=12) + rect(140, 180, 570, 400, '#e8c896', rx=6)
    out += rect(190, 230, 180, 150, YELLOW, width=W * 0.7) + rect(450, 250, 200, 130, WHITE, width=W * 0.7)
    out += rect(280, 420, 220, 120, BLUE, width=W * 0.7)
    return out + line(240, 620, 200, 760, W) + line(610, 620, 650, 760, W)

def sale():
    # a sale: a price label hanging from a shopping bag
    out = rect(150, 330, 360, 430, ORANGE, rx=20)
    out += path('M240 330Q240 180 330 180Q420 180 420 330', width=W * 1.2)
    out += line(500, 430, 620, 370, W * 0.7)
    out += polygon([(560, 330), (760, 330), (790, 430), (760, 530), (560, 530)], YELLOW)
    return out + circle(610, 430, 22, WHITE, width=W * 0.6)

def length():
    # a length: the measure from one end of a long bar to the other
    out = rect(90, 420, 670, 120, GREEN, rx=14)
    out += line(90, 320, 760, 320, W) + line(90, 270, 90, 370, W) + line(760, 270, 760, 370, W)
    out += arrow(425, 320, 160, 320, fill=INK, shaft=1, head=60, head_len=50)
    return out + arrow(425, 320, 690, 320, fill=INK, shaft=1, head=60, head_len=50)

def element():
    # an element: one square of the table of elements, with its atom
    out = rect(170, 150, 510, 550, PALE, rx=20)
    out += circle(425, 430, 60, RED)
    out += path('M205 430A220 90 0 1 0 645 430A220 90 0 1 0 205 430Z', width=W * 0.8)
    out += path('M425 220A90 210 0 1 0 425 640A90 210 0 1 0 425 220Z', width=W * 0.8)
    return out + dot(645, 430, 20, DARK_BLUE)

def difficulty():
    # a difficulty: a steep rocky climb before the person
    out = polygon([(330, 780), (600, 180), (800, 780)], GREY)
    out += path('M460 500L520 460L560 520L620 470', width=W * 0.8)
    return out + person(180, 430, 350, shirt=ORANGE) + question(330, 250, 80, width=30)

def claim():
    # a claim: a hand raised to say "this is mine", over a flag
    out = line(520, 780, 520, 200, W) + polygon([(520, 200), (760, 270), (520, 340)], RED)
    out += person(250, 280, 500, shirt=GREEN, arms='none')
    return out + path('M300 380L360 200', width=40) + circle(370, 175, 36, SKIN, width=W * 0.7)

def structure():
    # a structure: the frame of a building going up, its beams crossing
    out = ''
    for x in (150, 425, 700):
        out += line(x, 780, x, 150, W * 1.6, colour=RED)
    for y in (150, 360, 570, 780):
        out += line(150, y, 700, y, W * 1.6, colour=RED)
    return out + line(150, 360, 425, 570, W * 0.8) + line(425, 150, 700, 360, W * 0.8) + \
        line(425, 570, 700, 780, W * 0.8)

def column():
    # a column: a pillar with its top and foot
    out = rect(310, 190, 230, 530, WHITE)
    for x in (365, 425, 485):
        out += line(x, 220, x, 690, W * 0.6)
    out += rect(250, 130, 350, 70, GREY, rx=8) + rect(250, 720, 350, 70, GREY, rx=8)
    return out

def hall():
    # a hall: a big room with columns and a floor going far back
    out = polygon([(90, 780), (310, 380), (540, 380), (760, 780)], '#e8c896')
    out += rect(310, 180, 230, 200, PALE)
    for x, h in ((130, 600), (220, 460), (630, 460), (720, 600)):
        out += rect(x - 25, 780 - h, 50, h, WHITE, width=W * 0.8)
    return out + line(90, 150, 760, 150, W)

def behavior():
    # behaviour: what one does, a good deed beside a bad one
    out = person(240, 230, 480, shirt=GREEN) + tick(240, 140, 60, colour=GREEN, width=34)
    out += person(610, 230, 480, shirt=GREY)
    return out + path('M560 100L660 200M660 100L560 200', width=34, colour=RED)

def sight():
    # sight: an eye with the lines of its seeing
    out = path('M80 425Q425 120 770 425Q425 730 80 425Z', WHITE)
    out += circle(425, 425, 130, BLUE) + dot(425, 425, 55)
    return out + dot(465, 385, 18, WHITE)

def muscle():
    # a muscle: an arm bent to show it
    out = path('M150 720L150 500Q150 420 240 410L420 400Q470 300 520 220L600 250Q560 340 520 430Q470 520 380 540'
               'L300 540L300 720Z', SKIN)
    out += path('M280 410Q340 300 430 360', width=W * 0.8)
    return out + circle(560, 200, 60, SKIN)

def model():
    # a model: a small copy of a house on a stand
    out = rect(260, 420, 330, 240, YELLOW) + polygon([(230, 430), (425, 260), (620, 430)], RED)
    out += rect(385, 520, 80, 140, BROWN)
    out += rect(180, 660, 490, 60, GREY, rx=10)
    return out + line(150, 160, 260, 160, W * 0.8) + line(150, 120, 150, 200, W * 0.8)

def loss():
    # a loss: a dropped thing falling away and gone, a broken heart
    out = heart(425, 420, 260, fill=RED)
    return out + path('M425 200L370 330L470 430L390 560L425 650', width=W * 1.6, colour=WHITE)

def knowledge():
    # knowledge: a head holding a book and a light
    out = path('M150 790L150 600Q110 560 120 500Q90 480 110 440L150 380Q120 200 320 120Q520 60 640 220'
               'Q720 340 660 480L660 560L600 560L600 790Z', SKIN)
    out += path('M280 360Q350 330 420 360Q490 330 560 360L560 480Q490 450 420 480Q350 450 280 480Z', WHITE,
                width=W * 0.8)
    return out + line(420, 360, 420, 480, W * 0.8) + star(560, 230, 50, YELLOW)

def income():
    # income: money coming in through the door to a purse
    out = rect(440, 360, 330, 300, BROWN, rx=40) + path('M500 360Q605 220 710 360', width=W * 1.2)
    out += circle(230, 300, 70, YELLOW) + circle(180, 500, 70, YELLOW)
    return out + arrow(280, 420, 440, 500, fill=GREEN, shaft=40, head=110, head_len=90)

def college():
    # a college: the building and a graduate's cap
    out = rect(150, 380, 550, 360, '#e4e7ea') + polygon([(120, 390), (425, 220), (730, 390)], GREY)
    for x in (220, 330, 520, 630):
        out += rect(x - 20, 440, 40, 300, WHITE, width=W * 0.7)
    out += polygon([(425, 60), (620, 130), (425, 200), (230, 130)], INK)
    return out + line(600, 140, 600, 230, W * 0.8, colour=YELLOW) + rect(385, 560, 80, 180, BROWN)

def captain():
    # a captain: a person in a peaked cap at the ship's wheel
    out = person(300, 200, 560, shirt=DARK_BLUE)
    out += path('M220 200Q300 120 380 200Z', WHITE) + rect(210, 195, 180, 30, INK, rx=10)
    out += circle(630, 520, 130, 'none', width=W * 1.4) + circle(630, 520, 30, BROWN)
    for k in range(8):
        a = math.radians(k * 45)
        out += line(630 + 30 * math.cos(a), 520 + 30 * math.sin(a), 630 + 170 * math.cos(a),
                    520 + 170 * math.sin(a), W * 0.9, colour=BROWN)
    return out

def noise():
    # noise: a jagged loud burst with sound waves
    out = polygon([(425, 170), (480, 320), (640, 250), (560, 400), (720, 470), (550, 510), (600, 680),
                   (460, 580), (400, 730), (360, 580), (200, 640), (280, 490), (130, 420), (290, 370),
                   (220, 220), (370, 300)], YELLOW)
    return out + path('M700 150Q760 220 700 290M750 100Q840 220 750 340', width=W)

def factor():
    # a factor: one of the parts that make a result, a cog among cogs
    out = gear(300, 330, 160, 8, GREY) + gear(560, 480, 140, 8, ORANGE) + gear(300, 640, 110, 7, GREY)
    return out

def aspect():
    # an aspect: one side of a thing, looked at from where the eye is
    out = polygon([(425, 160), (720, 300), (425, 440), (130, 300)], GREY)
    out += polygon([(130, 300), (425, 440), (425, 740), (130, 600)], YELLOW)
    out += polygon([(425, 440), (720, 300), (720, 600), (425, 740)], '#8a8f94')
    out += path('M40 760Q110 700 180 760Q110 820 40 760Z', WHITE, width=W * 0.7) + dot(110, 760, 20)
    return out + path('M190 730L260 640', width=W * 0.7, dash='20 30')

def tradition():
    # a tradition: a lantern handed from an old hand to a young one
    out = person(200, 250, 520, shirt=GREY) + person(650, 340, 420, shirt=GREEN)
    out += line(290, 420, 560, 420, W)
    out += rect(370, 430, 110, 150, YELLOW, rx=20) + line(425, 420, 425, 430, W)
    return out + rect(160, 210, 80, 30, WHITE, rx=10, width=W * 0.6)

def trade():
    # trade: goods passed one way, money the other
    out = arrow(180, 300, 670, 300, fill=GREEN) + arrow(670, 560, 180, 560, fill=ORANGE)
    out += rect(360, 170, 130, 110, BROWN)
    return out + circle(425, 560, 65, YELLOW)

def title():
    # a title: the big heading at the top of a page
    out = rect(170, 90, 510, 680, WHITE, rx=14)
    out += rect(220, 150, 410, 110, RED, rx=10)
    for k in range(5):
        out += line(230, 340 + k * 80, 620 if k % 2 else 560, 340 + k * 80, W * 0.8)
    return out

def edge():
    # an edge: a person at the edge of a cliff
    out = path('M60 780L60 420L520 420L580 780Z', GREY)
    out += line(520, 420, 560, 560, W * 0.6) + line(520, 420, 480, 520, W * 0.6, colour=WHITE)
    return out + person(430, 130, 290, shirt=ORANGE) + path('M520 400L520 440', width=W * 1.8, colour=RED)

def relationship():
    # a relationship: two people joined by a link between them
    out = person(210, 260, 500, shirt=BLUE) + person(640, 260, 500, shirt=ORANGE)
    out += path('M330 330Q330 270 390 270L430 270Q490 270 490 330Q490 390 430 390L390 390', width=W * 1.2)
    return out + path('M520 330Q520 270 460 270L420 270Q360 270 360 330Q360 390 420 390L460 390', width=W * 1.2)

def neighborhood():
    # a neighbourhood: a few houses side by side along the street
    out = rect(60, 680, 730, 90, GREY)
    for x, c in ((90, YELLOW), (330, BLUE), (570, ORANGE)):
        out += rect(x, 460, 190, 220, c) + polygon([(x - 20, 470), (x + 95, 350), (x + 210, 470)], RED)
        out += rect(x + 65, 580, 60, 100, BROWN, width=W * 0.8)
    return out

def presence():
    # presence: someone there, beside a ticked name on the list
    out = person(250, 200, 560, shirt=GREEN)
    out += rect(470, 220, 300, 400, WHITE, rx=12)
    for k in range(3):
        out += tick(530, 300 + k * 110, 28, colour=GREEN, width=20) + line(580, 300 + k * 110, 720, 300 + k * 110,
                                                                          W * 0.7)
    return out

def mission():
    # a mission: a rocket setting out towards its target
    out = circle(650, 210, 100, WHITE) + circle(650, 210, 60, RED, width=W * 0.8) + dot(650, 210, 20)
    out += path('M220 640L300 480Q400 330 520 300Q500 420 360 540Z', GREY)
    out += circle(380, 450, 34, BLUE, width=W * 0.7)
    return out + path('M240 560L150 560L200 480M310 650L310 740L380 680', ORANGE) + \
        path('M210 660L120 750', width=W, colour=ORANGE)

def depth():
    # depth: the measure from the water's face down to the bottom
    out = rect(90, 200, 670, 560, WATER)
    out += path('M90 760L760 760', width=W)
    out += arrow(600, 230, 600, 740, fill=WHITE, shaft=30, head=90, head_len=70)
    return out + path('M90 200Q200 160 310 200T530 200T760 200', width=W)

def demand():
    # demand: many hands reaching out for the one thing
    out = rect(350, 130, 150, 150, ORANGE)
    for x, a in ((140, 30), (300, 10), (550, -10), (710, -30)):
        out += path('M%g 790L%g 400' % (x, x + a), width=60, colour=INK) + path('M%g 790L%g 400' % (x, x + a),
                                                                              width=32, colour=SKIN)
        out += circle(x + a, 380, 45, SKIN)
    return out

def atmosphere():
    # the atmosphere: the layer of air round the earth
    out = circle(425, 425, 340, '#d8eefb', width=W * 0.6)
    out += circle(425, 425, 250, WATER)
    return out + path('M280 330Q340 260 420 320Q470 400 390 470Q320 500 280 430Z', GREEN, width=W * 0.8) + \
        path('M500 520Q560 480 600 540Q580 620 520 600Z', GREEN, width=W * 0.8)

def weight():
    # a weight: the iron weight with its handle, heavy
    out = polygon([(220, 360), (630, 360), (720, 730), (130, 730)], '#5b6770')
    out += path('M330 360Q330 200 425 200Q520 200 520 360', width=W * 1.8)
    return out + line(100, 780, 750, 780, W)

def device():
    # a device: a small machine with a screen and buttons
    out = rect(200, 140, 450, 600, GREY, rx=40)
    out += rect(260, 200, 330, 260, '#c4e4f7', rx=10)
    for x in (300, 425, 550):
        out += circle(x, 560, 40, ORANGE if x == 425 else WHITE, width=W * 0.8)
    return out + rect(330, 650, 190, 30, INK, rx=10, width=0)

def class_():
    # a class: pupils at their desks before the board
    out = rect(190, 90, 470, 230, DARK_GREEN, rx=12)
    for x in (160, 425, 690):
        out += person(x, 380, 260, shirt=YELLOW, arms='none')
        out += rect(x - 110, 560, 220, 60, BROWN, rx=8)
    return out + line(260, 160, 440, 160, W * 0.8, colour=WHITE)

def soil():
    # soil: the earth in layers with a seedling in it
    out = rect(90, 420, 670, 370, BROWN)
    out += path('M90 560Q300 520 425 560T760 560', width=W * 0.7) + path('M90 680Q300 640 425 680T760 680',
                                                                         width=W * 0.7)
    for x, y in ((200, 500), (600, 620), (350, 730)):
        out += dot(x, y, 18)
    return out + plant(425, 420, 260, leaves=1)

def oxygen():
    # oxygen: two atoms joined, breathed in as bubbles
    out = circle(320, 430, 150, '#8ccdf0') + circle(530, 430, 150, '#8ccdf0')
    out += circle(320, 430, 150, 'none') + dot(320, 430, 30, RED) + dot(530, 430, 30, RED)
    return out + circle(680, 180, 40, PALE, width=W * 0.6) + circle(160, 700, 50, PALE, width=W * 0.6)

def speed():
    # speed: a car rushing along with speed lines behind it
    out = path('M250 580L280 450Q300 400 360 390L520 390Q580 390 620 450L700 480Q760 500 760 560L760 580Z', RED)
    out += circle(360, 600, 60, GREY) + circle(640, 600, 60, GREY)
    out += path('M370 410L360 470L590 470L540 410Z', '#c4e4f7', width=W * 0.7)
    return out + motion(60, 500, 3, 150, 60)

def relief():
    # relief: a weight lifted off, the person breathing out
    out = face(425, 500, 220, 'smile')
    out += path('M400 680Q380 720 420 760', width=W * 0.8)
    out += arrow(425, 220, 425, 60, fill=GREEN, shaft=40, head=110, head_len=90)
    return out + path('M530 720Q600 700 640 740M540 770Q620 770 660 800', width=W * 0.7, colour=BLUE)

def marriage():
    # a marriage: two rings linked together
    out = ''
    for x in (330, 520):
        out += circle(x, 470, 170, 'none', width=60)
        out += circle(x, 470, 170, 'none', width=0) + path('M%g 300A170 170 0 1 0 %g 640A170 170 0 1 0 %g 300Z'
                                                          % (x, x, x), width=36, colour=YELLOW)
    return out + polygon([(330, 240), (290, 180), (330, 130), (370, 180)], BLUE, width=W * 0.8)

def machine():
    # a machine: a box of turning wheels with its lever
    out = rect(130, 260, 590, 460, GREY, rx=20)
    out += gear(320, 490, 130, 8, ORANGE) + gear(530, 430, 100, 7, YELLOW)
    out += line(650, 260, 720, 130, W * 1.4) + circle(725, 120, 35, RED)
    return out + rect(470, 580, 180, 70, '#c4e4f7', rx=8, width=W * 0.7)

def block():
    # a block: a solid square block of stone
    out = polygon([(180, 330), (520, 330), (520, 700), (180, 700)], GREY)
    out += polygon([(180, 330), (330, 200), (670, 200), (520, 330)], '#e4e7ea')
    return out + polygon([(520, 330), (670, 200), (670, 570), (520, 700)], '#8a8f94')

def belief():
    # a belief: a person holding something true close to the heart
    out = person(300, 260, 520, shirt=BLUE)
    out += cloud(610, 220, 300, 200)
    out += heart(610, 220, 60) + circle(400, 180, 24, WHITE, width=W * 0.6)
    return out + circle(460, 120, 16, WHITE, width=W * 0.6)

def award():
    # an award: a medal on its ribbon
    out = polygon([(300, 100), (400, 100), (470, 380), (370, 380)], RED)
    out += polygon([(550, 100), (450, 100), (380, 380), (480, 380)], DARK_BLUE)
    out += circle(425, 540, 190, YELLOW)
    return out + star(425, 540, 100, '#f5b82e')

def score():
    # a score: the board with two teams' points
    out = rect(90, 200, 670, 420, INK)
    out += rect(140, 280, 250, 280, WHITE, width=0) + rect(460, 280, 250, 280, WHITE, width=0)
    for k in range(3):
        out += line(190 + k * 60, 330, 190 + k * 60, 510, W * 1.4)
    out += line(530, 330, 530, 510, W * 1.4) + line(640, 330, 640, 510, W * 1.4)
    return out + line(425, 620, 425, 760, W)

def crowd():
    # a crowd: many people packed together
    out = ''
    for row, (y, h) in enumerate(((170, 360), (290, 420))):
        for k in range(5 - row):
            x = 120 + k * 150 + row * 75
            out += person(x, y + 120 * row, h, shirt=(BLUE, ORANGE, GREEN, YELLOW, RED)[(k + row) % 5])
    return out
