"""The project's own pictures, third part: one function a picture, each
returning the picture's SVG elements."""
from shapes import *  # noqa: F401,F403 (the drawing kit)

SKY = '#d8eefb'
WATER = '#4aa3df'
PURPLE = '#9b6cc9'

def state():
    # a state: a land with its border, its flag and its capital
    out = path('M120 300L260 160L470 200L640 130L760 300L700 520L740 700L480 760L300 690L110 620L160 450Z',
               '#e6f2d8', dash='1 40', width=W)
    out += path('M120 300L260 160L470 200L640 130L760 300L700 520L740 700L480 760L300 690L110 620L160 450Z',
                'none', width=W * 0.6)
    out += star(300, 500, 70, RED)
    out += line(520, 620, 520, 300, W)
    return out + rect(520, 300, 170, 110, DARK_BLUE, width=W * 0.8)

def figure():
    # a figure: a framed chart that illustrates a page
    out = rect(110, 100, 630, 650, WHITE, rx=14)
    out += line(190, 640, 660, 640, W) + line(190, 640, 190, 200, W)
    out += path('M190 560L320 470L430 520L560 330L660 260', width=W * 1.4, colour=RED)
    for x, y in ((320, 470), (430, 520), (560, 330)):
        out += circle(x, y, 22, WHITE, width=W * 0.7)
    return out

def point():
    # a point: one dot, and an arrow showing just where it is
    out = circle(560, 300, 90, RED)
    out += arrow(150, 720, 470, 400, fill=DARK_BLUE)
    return out + line(440, 180, 400, 140, W * 0.8) + line(680, 180, 720, 140, W * 0.8) + line(560, 160, 560, 110, W * 0.8)

def interest():
    # interest: wide eyes leaning towards something bright
    out = face(300, 450, 200, 'plain')
    out += circle(230, 410, 50, WHITE, width=W * 0.7) + circle(370, 410, 50, WHITE, width=W * 0.7)
    out += dot(250, 410, 18) + dot(390, 410, 18)
    out += star(690, 300, 110, YELLOW)
    return out + line(540, 420, 590, 390, W * 0.8) + line(530, 360, 580, 320, W * 0.8)

def surface():
    # the surface: the top of a block, coloured, with a hand flat on it
    out = polygon([(120, 420), (430, 300), (760, 420), (450, 560)], YELLOW)
    out += polygon([(120, 420), (450, 560), (450, 760), (120, 620)], '#e0b44a')
    out += polygon([(450, 560), (760, 420), (760, 620), (450, 760)], '#c4962f')
    return out + path('M360 430Q420 360 520 380L560 420Q470 470 400 470Z', SKIN, width=W * 0.8)

def experience():
    # experience: a person with the road behind them and the things met on it
    out = path('M60 780Q260 640 200 520Q140 400 330 330', fill='none', width=70, colour=GREY)
    out += star(120, 600, 50, YELLOW) + heart(300, 520, 45) + star(380, 250, 45, ORANGE)
    return out + person(600, 180, 600, shirt=GREEN)

def spirit():
    # the spirit: a person with a glowing flame inside
    out = circle(425, 430, 340, '#fff4cc', width=0)
    out += person(425, 120, 660, shirt=WHITE)
    out += path('M425 520C380 480 390 420 425 370C440 420 470 430 460 480C470 470 480 460 480 440'
                'C510 490 490 540 425 540Z', ORANGE, width=W * 0.7)
    return out

def god():
    # God: a bright light shining down through the clouds
    out = ''
    for k in range(-3, 4):
        out += line(425, 300, 425 + k * 110, 780, W * 0.8, colour='#e5b400')
    out += circle(425, 280, 120, YELLOW)
    return out + cloud(220, 330, 280, 160) + cloud(630, 330, 280, 160)

def cell():
    # a living cell: its wall, its core and the small parts inside
    out = path('M130 430C130 220 300 120 450 130C640 140 750 280 730 450C710 640 560 740 400 720'
               'C230 700 130 600 130 430Z', '#d9f0c8')
    out += circle(470, 400, 110, PURPLE) + dot(500, 380, 30, '#5d3a85')
    out += path('M240 520Q280 480 320 520Q360 560 400 520', width=W * 0.8)
    return out + circle(300, 300, 30, GREEN, width=W * 0.6) + circle(600, 590, 35, GREEN, width=W * 0.6)

def rate():
    # a rate: a dial whose needle shows how fast
    out = path('M110 600A315 315 0 0 1 740 600Z', WHITE)
    for k in range(7):
        a = math.radians(180 + k * 30)
        out += line(425 + 250 * math.cos(a), 600 + 250 * math.sin(a), 425 + 300 * math.cos(a),
                    600 + 300 * math.sin(a), W * 0.8)
    out += path('M130 600A295 295 0 0 1 260 355', width=30, colour=GREEN)
    out += path('M590 355A295 295 0 0 1 720 600', width=30, colour=RED)
    return out + line(425, 600, 600, 400, W * 1.6, colour=RED) + circle(425, 600, 40, INK)

def sense():
    # the senses: an eye, an ear and a hand
    out = path('M70 300Q230 140 390 300Q230 460 70 300Z', WHITE) + circle(230, 300, 70, BLUE, width=W * 0.8)
    out += dot(230, 300, 30)
    out += path('M560 170C700 150 760 260 720 360C690 430 640 430 640 500C640 560 560 580 540 520', SKIN)
    out += path('M600 280Q650 250 670 310Q660 350 620 360', width=W * 0.8)
    out += path('M300 770L300 590Q300 560 330 560Q360 560 360 590L360 540Q360 510 390 510Q420 510 420 540'
                'L420 560Q420 530 450 530Q480 530 480 560L480 600Q480 570 510 570Q540 570 540 600L540 700'
                'Q540 770 470 790L340 790Q300 790 300 770Z', SKIN)
    return out

def trial():
    # a trial: the judge's hammer striking its block
    out = rect(430, 650, 340, 100, BROWN, rx=14)
    out += path('M140 620L520 330', width=60, colour=INK) + path('M140 620L520 330', width=30, colour='#8a5a2e')
    out += polygon([(400, 260), (530, 150), (680, 330), (550, 440)], BROWN)
    return out + motion(600, 560, 3, 80, 40)

def force():
    # force: a fist pushing a heavy block along, hard
    out = rect(430, 320, 340, 340, GREY) + line(430, 660, 800, 660, W)
    out += fist(330, 490, 90)
    out += arrow(100, 250, 300, 250, fill=RED) + arrow(100, 730, 300, 730, fill=RED)
    return out + motion(80, 420, 3, 80, 60)

def section():
    # a section: one slice taken out of a round whole
    out = path('M400 450L400 130A320 320 0 1 0 720 450Z', YELLOW)
    return out + path('M460 390L780 390A320 320 0 0 0 460 70Z', ORANGE)

def condition():
    # the condition a thing is in: a heart beside a thermometer
    out = rect(560, 130, 110, 500, WHITE, rx=55) + circle(615, 660, 110, RED)
    out += rect(595, 380, 40, 260, RED, width=0)
    for y in (220, 300, 380, 460):
        out += line(560, y, 600, y, W * 0.7)
    return out + heart(290, 440, 180, fill=RED)

def situation():
    # a situation: a person standing where things happen around them
    out = path('M120 620Q425 540 730 620Q425 780 120 620Z', '#e6f2d8')
    out += person(425, 200, 450, shirt=BLUE)
    out += question(180, 300, 90, width=30) + exclamation(680, 300, 100, width=34)
    return out + pin(425, 50, 140)

def enemy():
    # enemies: two people facing each other angrily, a lightning between them
    out = person(200, 260, 500, shirt=RED) + person(650, 260, 500, shirt=DARK_BLUE)
    out += line(165, 285, 215, 305, W * 0.7) + line(615, 305, 665, 285, W * 0.7)
    return out + polygon([(450, 140), (370, 340), (440, 340), (390, 520), (500, 300), (430, 300), (490, 140)],
                         YELLOW, width=W * 0.8)

def stress():
    # stress: a face under pressure, with a tangled line over it
    out = face(425, 500, 230, 'plain')
    out += path('M340 620Q380 590 425 620Q470 650 510 620', width=W * 0.8)
    out += path('M200 170C300 60 360 260 430 140C500 30 560 250 640 130C700 60 700 200 620 220',
                width=W * 1.2, colour=RED)
    return out + path('M680 380Q700 420 680 440Q660 420 680 380Z', BLUE, width=W * 0.6)

def range_():
    # a range: the stretch between two ends, marked on a ruler
    out = rect(80, 520, 690, 150, YELLOW, rx=10)
    for k in range(12):
        x = 120 + k * 56
        out += line(x, 520, x, 580 if k % 2 else 610, W * 0.7)
    out += rect(230, 500, 340, 190, 'none', rx=12, width=W * 1.2)
    out += arrow(400, 360, 230, 360, fill=GREEN, shaft=40, head=100, head_len=80)
    return out + arrow(400, 360, 570, 360, fill=GREEN, shaft=40, head=100, head_len=80)

def attitude():
    # an attitude: how one takes things, thumbs up or down
    out = face(425, 250, 150, 'smile')
    out += path('M150 760L150 600L210 600L250 500Q280 480 290 520L280 600L360 600Q380 620 360 650L340 760Z', SKIN)
    out += path('M700 500L700 660L640 660L600 760Q570 780 560 740L570 660L490 660Q470 640 490 610L510 500Z',
                SKIN)
    return out + tick(170, 430, 60, colour=GREEN, width=30)

def matter():
    # matter: the stuff things are made of, in little grains and blocks
    out = rect(130, 460, 220, 220, BROWN) + rect(380, 500, 180, 180, GREY) + rect(590, 430, 160, 250, '#e0b44a')
    for x, y in ((200, 330), (290, 280), (420, 360), (520, 300), (640, 320), (720, 250)):
        out += circle(x, y, 32, BLUE, width=W * 0.6)
    return out + line(90, 680, 790, 680, W)

def trouble():
    # trouble: a person under a storm cloud
    out = person(425, 350, 450, shirt=GREY)
    out += cloud(425, 200, 480, 220, fill='#8a8f94')
    out += polygon([(440, 300), (380, 420), (430, 420), (400, 520), (500, 380), (450, 380), (490, 300)],
                   YELLOW, width=W * 0.7)
    return out

def literature():
    # literature: a row of books and a quill pen
    out = ''
    for x, h, c in ((100, 480, RED), (200, 520, DARK_BLUE), (300, 440, GREEN), (400, 500, ORANGE)):
        out += rect(x, 760 - h, 100, h, c, rx=8) + line(x + 20, 760 - h + 60, x + 80, 760 - h + 60, W * 0.7)
    out += line(80, 760, 790, 760, W)
    return out + path('M560 740L760 200Q800 330 720 460Q680 560 580 700Z', WHITE) + line(560, 740, 700, 420, W * 0.7)

def theory():
    # a theory: a thought that explains things, a bulb over linked points
    out = cloud(425, 330, 620, 420)
    out += circle(250, 380, 40, BLUE, width=W * 0.7) + circle(425, 250, 40, GREEN, width=W * 0.7)
    out += circle(600, 380, 40, ORANGE, width=W * 0.7)
    out += line(285, 360, 390, 270, W * 0.8) + line(460, 270, 565, 360, W * 0.8) + line(290, 380, 560, 380, W * 0.8)
    return out + circle(280, 640, 40, WHITE, width=W * 0.8) + circle(210, 730, 26, WHITE, width=W * 0.8)

def religion():
    # religion: hands together in prayer
    out = path('M425 120Q330 300 300 520L260 620L360 720L425 560Z', SKIN)
    out += path('M425 120Q520 300 550 520L590 620L490 720L425 560Z', SKIN)
    out += path('M250 640L170 780L360 780L380 720Z', BLUE) + path('M600 640L680 780L490 780L470 720Z', BLUE)
    for k in range(3):
        out += line(425 - 150 - k * 40, 180 + k * 50, 425 - 220 - k * 40, 150 + k * 50, W * 0.7, colour='#e5b400')
        out += line(425 + 150 + k * 40, 180 + k * 50, 425 + 220 + k * 40, 150 + k * 50, W * 0.7, colour='#e5b400')
    return out

def wage():
    # a wage: the pay put into a worker's hand
    out = path('M90 700L330 560Q430 520 520 560L700 640L620 720L430 660', SKIN)
    out += path('M90 700L90 790L400 790L430 660', SKIN)
    for k, y in enumerate((470, 400, 330)):
        out += path('M360 %gA110 36 0 0 0 580 %gL580 %gA110 36 0 0 0 360 %gZ' % (y, y, y - 60, y - 60), YELLOW)
        out += path('M360 %gA110 36 0 0 1 580 %g' % (y - 60, y - 60), width=W)
    return out + rect(620, 120, 150, 200, WHITE, rx=10) + line(650, 180, 740, 180, W * 0.7) + \
        line(650, 240, 740, 240, W * 0.7)

def statement():
    # a statement: something said out plainly, a bubble with a firm mark
    out = person(200, 330, 450, shirt=ORANGE)
    out += bubble(340, 120, 440, 300, '#eef6fb', tail='left')
    for y in (190, 260, 330):
        out += line(400, y, 720, y, W * 0.8)
    return out + line(100, 790, 750, 790, W)

def source():
    # a source: water springing out of the rock where a stream begins
    out = path('M80 500L220 260L380 300L470 480L400 560L80 560Z', GREY)
    out += path('M420 440Q560 420 600 560Q620 680 780 700', width=60, colour=WATER)
    out += circle(430, 440, 45, WHITE, width=W * 0.8)
    return out + path('M80 560L380 560', width=W) + path('M560 780Q670 740 790 780', width=50, colour=WATER)

def movement():
    # movement: arrows sweeping on from one place to the next
    out = circle(140, 620, 70, GREY)
    out += path('M200 580Q400 380 620 300', width=46, colour=DARK_BLUE, dash='60 60')
    out += arrow(560, 330, 740, 250, fill=DARK_BLUE)
    return out + motion(600, 600, 3, 150, 60)

def expression():
    # an expression: the look on a face, happy or sad
    out = face(250, 420, 170, 'smile')
    out += circle(620, 420, 170, SKIN) + dot(560, 390, 15) + dot(680, 390, 15)
    out += path('M560 510Q620 460 680 510', width=W * 0.8)
    return out + path('M520 330L590 350M720 330L650 350', width=W * 0.7)

def corner():
    # a corner: two walls meeting, the corner marked
    out = polygon([(200, 100), (200, 700), (425, 780), (425, 180)], '#e4e7ea')
    out += polygon([(425, 180), (425, 780), (720, 680), (720, 100)], '#f4f5f6')
    out += polygon([(200, 700), (425, 780), (720, 680), (500, 620)], BROWN)
    return out + circle(425, 700, 40, RED, width=W * 0.7)

def basis():
    # the basis: a house standing on its broad foundation
    out = rect(110, 620, 630, 140, GREY)
    for x in (110, 320, 530):
        out += line(x + 105, 620, x + 105, 690, W * 0.7)
    out += line(110, 690, 740, 690, W * 0.7)
    out += rect(230, 380, 390, 240, YELLOW) + polygon([(190, 390), (425, 200), (660, 390)], RED)
    return out + rect(390, 480, 80, 140, BROWN)

def feature():
    # a feature: the part of a thing picked out under the lens
    out = rect(90, 230, 470, 420, WHITE, rx=20)
    out += rect(150, 300, 140, 120, GREEN, rx=10) + circle(430, 360, 60, ORANGE) + rect(150, 480, 350, 100, BLUE)
    out += circle(450, 370, 150, 'none', width=W * 1.3)
    out += path('M560 480L740 660', width=60, colour=INK)
    return out + star(450, 370, 50, YELLOW)

def strength():
    # strength: an arm lifting a heavy weight
    out = rect(150, 160, 60, 300, GREY) + rect(640, 160, 60, 300, GREY) + rect(130, 290, 590, 40, GREY)
    out += path('M360 320L360 500L300 640', width=90, colour=INK) + path('M360 320L360 500L300 640', width=56,
                                                                         colour=SKIN)
    out += path('M490 320L490 500L550 640', width=90, colour=INK) + path('M490 320L490 500L550 640', width=56,
                                                                         colour=SKIN)
    out += circle(360, 300, 50, SKIN) + circle(490, 300, 50, SKIN)
    return out + rect(240, 620, 370, 180, ORANGE, rx=40)

def sample():
    # a sample: a little taken out into a glass tube
    out = rect(300, 120, 140, 620, 'none', rx=70)
    out += path('M300 450L440 450L440 670A70 70 0 0 1 300 670Z', GREEN, width=0) + rect(300, 120, 140, 620, 'none',
                                                                                       rx=70)
    out += rect(280, 100, 180, 50, GREY, rx=10)
    out += path('M600 250Q660 340 660 380A60 60 0 0 1 540 380Q540 340 600 250Z', GREEN)
    return out + line(590, 480, 590, 560, W * 0.7) + line(550, 520, 630, 520, W * 0.7)

def property_():
    # property: a house and its land with a key, something owned
    out = path('M80 640L770 640L770 760L80 760Z', '#e6f2d8')
    out += rect(160, 380, 300, 260, YELLOW) + polygon([(130, 390), (310, 230), (490, 390)], RED)
    out += rect(280, 500, 70, 140, BROWN)
    for x in (520, 600, 680, 760):
        out += line(x, 520, x, 640, W)
    out += line(500, 560, 780, 560, W)
    out += circle(620, 250, 70, YELLOW) + circle(620, 250, 25, WHITE, width=W * 0.7)
    return out + path('M690 250L800 250L800 290M760 250L760 280', width=W * 1.3)

def policy():
    # a policy: the written rules a body keeps, a page with its seal
    out = rect(170, 90, 470, 650, WHITE, rx=12)
    for k in range(4):
        y = 200 + k * 100
        out += tick(240, y, 32, colour=GREEN, width=22) + line(300, y, 570, y, W * 0.8)
    out += circle(560, 640, 90, RED)
    return out + star(560, 640, 50, YELLOW)

def role():
    # a role: the part one plays, a person holding up a mask
    out = person(300, 200, 580, shirt=PURPLE, arms='none')
    out += path('M340 360L520 300', width=40)
    out += path('M500 180Q640 160 720 200Q740 340 620 420Q520 360 500 180Z', YELLOW)
    out += path('M560 250Q580 235 600 250M650 255Q670 240 690 255', width=W * 0.8)
    return out + path('M580 330Q620 360 660 330', width=W * 0.8)

def river():
    # a river winding between green banks
    out = rect(60, 60, 730, 730, '#bfe3a8', rx=30)
    out += path('M300 60C260 220 560 260 500 420C440 580 160 560 260 790L500 790C420 600 700 600 720 420'
                'C740 240 470 200 520 60Z', WATER)
    return out + path('M380 160Q420 200 400 240M560 460Q600 500 570 540M330 650Q360 690 340 730',
                      width=W * 0.7, colour=WHITE)

def sky():
    # the sky: the blue above with the sun and a cloud
    out = rect(60, 60, 730, 600, SKY, rx=30)
    out += circle(600, 230, 90, YELLOW)
    out += cloud(330, 360, 340, 180)
    return out + path('M60 660Q250 600 425 660Q600 720 790 660L790 790L60 790Z', GREEN)

def farm():
    # a farm: the barn, its fence and a field
    out = path('M60 600L790 600L790 790L60 790Z', '#e8d08a')
    for y in (650, 710, 770):
        out += line(60, y, 790, y, W * 0.6, colour='#b99a3a')
    out += rect(150, 330, 330, 270, RED) + polygon([(120, 340), (315, 180), (510, 340)], '#a23b33')
    out += rect(255, 440, 120, 160, WHITE) + line(255, 440, 375, 600, W * 0.8) + line(375, 440, 255, 600, W * 0.8)
    for x in (560, 640, 720):
        out += line(x, 460, x, 600, W)
    return out + line(540, 500, 790, 500, W) + line(540, 560, 790, 560, W)

def skill():
    # a skill: a hand working a tool well, a star for doing it right
    out = path('M150 760L150 560Q150 500 210 490L420 460L420 540L300 560', SKIN)
    out += path('M420 470L700 190', width=70, colour=INK) + path('M420 470L700 190', width=40, colour=BROWN)
    out += polygon([(640, 120), (780, 260), (730, 310), (590, 170)], GREY)
    return out + star(250, 220, 110, YELLOW)

def nation():
    # a nation: its people gathered under their flag
    out = line(425, 90, 425, 450, W)
    out += rect(425, 90, 280, 170, GREEN) + circle(565, 175, 45, YELLOW, width=W * 0.7)
    for x, c in ((160, BLUE), (290, ORANGE), (425, RED), (560, YELLOW), (690, GREEN)):
        out += person(x, 430, 360, shirt=c)
    return out

def equipment():
    # equipment: a toolbox with its tools
    out = rect(110, 440, 630, 320, RED, rx=20) + line(110, 540, 740, 540, W)
    out += path('M320 440L320 370Q320 340 350 340L500 340Q530 340 530 370L530 440', width=W * 1.4)
    out += path('M170 440L270 170', width=40) + polygon([(220, 180), (320, 150), (300, 230)], GREY)
    out += path('M600 440L650 200', width=36, colour=INK) + path('M610 200L700 200L690 150L620 150Z', GREY)
    return out + rect(400, 590, 50, 70, GREY, rx=8)

def memory():
    # a memory: a head with a picture of the past inside it
    out = path('M150 790L150 600Q110 560 120 500Q90 480 110 440L150 380Q120 200 320 120Q520 60 640 220'
               'Q720 340 660 480L660 560L600 560L600 790Z', SKIN)
    out += rect(300, 240, 280, 200, WHITE, rx=10)
    out += path('M320 420L400 320L450 380L490 340L560 420Z', GREEN, width=W * 0.7)
    return out + circle(520, 290, 25, YELLOW, width=W * 0.6) + round_arrow(440, 340, 210, 200, 330, clockwise=False,
                                                                           width=22)

def research():
    # research: looking closely through the lens at a book of findings
    out = path('M70 600Q250 550 425 630Q600 550 780 600L780 790Q600 740 425 810Q250 740 70 790Z', WHITE)
    out += line(425, 630, 425, 810, W)
    out += circle(470, 300, 170, '#eef6fb', width=W * 1.3)
    out += path('M590 420L720 560', width=60)
    return out + line(400, 260, 540, 260, W * 0.8) + line(400, 320, 540, 320, W * 0.8)

def manager():
    # a manager: a person in a tie in front of a chart, directing
    out = rect(470, 130, 320, 280, WHITE, rx=10)
    for x, h, c in ((510, 80, BLUE), (600, 150, GREEN), (690, 220, ORANGE)):
        out += rect(x, 380 - h, 60, h, c, width=W * 0.8)
    out += person(260, 160, 620, shirt=GREY, arms='none')
    out += polygon([(260, 330), (285, 360), (270, 470), (260, 490), (250, 470), (235, 360)], RED, width=W * 0.6)
    return out + pointer(330, 340, 470, 300)
