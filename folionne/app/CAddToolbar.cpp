/*
 * Builds the formatting bar for text and pictures and keeps it in step with the current view. The
 * bar keeps no copy of the document's formatting: a press goes by control id to OnButton, a pick
 * or a typed size to its own handler, and these pass the change to CViewCommands or the view and
 * hand the focus back through placeCaret. In the other direction a timer runs UpdateButtons four
 * times a second, which reads the state back into the buttons and boxes. Buttons are looked up by
 * id in m_buttons, so they must go through addButton before the clicks are wired and the first
 * refresh runs.
 */
#include "CAddToolbar.h"
#include "CBarPictures.h"
#include "CFolionneApp.h"
#include "CFrame.h"
#include "CPictureChoices.h"
#include "CSubDocument.h"
#include "CSymCoreView.h"
#include "CViewCommands.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The three horizontal alignments and the three vertical ones must each stay consecutive and in
// this order, because OnButton passes on the distance from the first: IdAlignRight - IdAlignLeft =
// 1288 - 1286 = 2. The ids 1302 and 1306 belong to the two size boxes, which are not buttons and
// never reach OnButton.
enum : int {
    IdFontList = 1281,
    IdBold = 1282,
    IdUnderline = 1283,
    IdItalic = 1284,
    IdShadow = 1285,
    IdTextBigger = 1299,
    IdTextSmaller = 1301,
    IdTextColour = 1293,
    IdTextPictures = 1280,
    IdRemember = 1303,
    IdBullets = 1289,
    IdIndent = 1295,
    IdOutdent = 1296,
    IdPictureBigger = 1304,
    IdPictureSmaller = 1305,
    IdPictureColour = 1291,
    IdAlignLeft = 1286,
    IdAlignCentre = 1287,
    IdAlignRight = 1288,
    IdTop = 1307,
    IdMiddle = 1308,
    IdBottom = 1309,
    IdNoPicture = 1379,
};

const QColor Background(185, 214, 226);

// The count is not checked against the array, so it must not exceed the length of the table passed
// in.
QStringList numbers(const int* values, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QString::number(values[i]);
    return out;
}

// The first number of a typed size ("24", " 24 mm"); 0 when there is none.
int typedNumber(const QString& text)
{
    // Only leading digits count, so "12.5" gives 12 and "-5" gives 0. The callers take 0 as
    // nothing to apply.
    QString digits;
    for (const QChar c : text.trimmed()) {
        if (!c.isDigit())
            break;
        digits += c;
    }
    // Six digits at most keep the number inside an int: "12345678901" gives 123456 where the whole
    // text would overflow. No digits at all convert to 0.
    return digits.left(6).toInt();
}

QGroupBox* group(const QString& title)
{
    auto* box = new QGroupBox(title);
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    return box;
}

} // namespace

// The order matters here: the buttons first, then the loop that wires whatever m_buttons holds,
// then the timer and the first refresh, which uses the buttons, the boxes and m_choices without
// checking that they exist. A button added after the loop would show but do nothing when pressed.
CAddToolbar::CAddToolbar(CFolionneApp& app, QWidget* parent)
    : QWidget(parent), m_app(app), m_pIdle(new QTimer(this))
{
    setObjectName(QStringLiteral("textFormatBar"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Background);
    setPalette(palette);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(6);

    // Two of these stacked with the grid's spacing of 2 take 18 + 2 + 18 = 38 pixels. Not being
    // square, they also escape the shrinking in addButton.
    const QSize half(40, 18);
    // "Fuente": the font, its styles, its size and colour.
    QGroupBox* font = group(QStringLiteral("Fuente"));
    auto* fontGrid = new QGridLayout(font);
    fontGrid->setContentsMargins(4, 4, 4, 4);
    fontGrid->setSpacing(2);
    m_fontList = new QComboBox;
    m_fontList->setObjectName(QStringLiteral("textFormatBar%1").arg(IdFontList));
    m_fontList->setToolTip(QStringLiteral("Fuente"));
    m_fontList->setFont(this->font());
    m_fontList->setMaxVisibleItems(20);
    m_fontList->setMinimumContentsLength(12);
    m_fontList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    fontGrid->addWidget(m_fontList, 0, 0, 1, 4);
    fontGrid->addWidget(addButton(IdBold, QStringLiteral("bold"), QStringLiteral("Activa y desactiva Negrita.")), 1, 0);
    fontGrid->addWidget(addButton(IdUnderline, QStringLiteral("underline"), QStringLiteral("Activa y desactiva Subrayado.")), 1, 1);
    fontGrid->addWidget(addButton(IdItalic, QStringLiteral("italics"), QStringLiteral("Activa y desactiva Cursiva.")), 1, 2);
    fontGrid->addWidget(addButton(IdShadow, QStringLiteral("shadow"), QStringLiteral("Activa y desactiva Sombra.")), 1, 3);
    m_textSize = sizeBox(numbers(CViewCommands::FontSizes, 16));
    m_textSize->setObjectName(QStringLiteral("textFormatBar1302"));
    m_textSize->setToolTip(QStringLiteral("Tamaño del texto"));
    fontGrid->addWidget(m_textSize, 2, 0, 2, 2, Qt::AlignVCenter);
    fontGrid->addWidget(addButton(IdTextBigger, QStringLiteral("textUp"), QStringLiteral("Grande"), half), 2, 2);
    fontGrid->addWidget(addButton(IdTextSmaller, QStringLiteral("textDown"), QStringLiteral("Pequeño"), half), 3, 2);
    fontGrid->addWidget(addButton(IdTextColour, QStringLiteral("tcolour"), QStringLiteral("Color del texto")), 2, 3, 2, 1);
    column->addWidget(font);

    // The paragraph: pictures or text, the format remembered, bullets and
    // indents.
    auto* paragraph = new QGridLayout;
    paragraph->setSpacing(2);
    paragraph->addWidget(addButton(IdTextPictures, QStringLiteral("f10t"), QStringLiteral("Texto o gráficos (F10)")), 0, 0, 2, 1);
    paragraph->addWidget(addButton(IdRemember, QStringLiteral("remember"), QStringLiteral("Recordar como formato predeterminado")), 0, 1, 2, 1);
    paragraph->addWidget(addButton(IdBullets, QStringLiteral("overHang"), QStringLiteral("Viñetas")), 0, 2, 2, 1);
    paragraph->addWidget(addButton(IdIndent, QStringLiteral("indent"), QStringLiteral("Aumentar sangría"), half), 0, 3);
    paragraph->addWidget(addButton(IdOutdent, QStringLiteral("redent"), QStringLiteral("Disminuir sangría"), half), 1, 3);
    column->addLayout(paragraph);

    // "Gráficos": the pictures' size and colour.
    QGroupBox* pictures = group(QStringLiteral("Gráficos"));
    auto* pictureGrid = new QGridLayout(pictures);
    pictureGrid->setContentsMargins(4, 4, 4, 4);
    pictureGrid->setSpacing(2);
    m_pictureSize = sizeBox(numbers(CViewCommands::PictureSizes, 8));
    m_pictureSize->setObjectName(QStringLiteral("textFormatBar1306"));
    m_pictureSize->setToolTip(QStringLiteral("Tamaño de los gráficos (mm)"));
    pictureGrid->addWidget(m_pictureSize, 0, 0, 2, 2, Qt::AlignVCenter);
    pictureGrid->addWidget(addButton(IdPictureBigger, QStringLiteral("graphicUp"), QStringLiteral("Grande"), half), 0, 2);
    pictureGrid->addWidget(addButton(IdPictureSmaller, QStringLiteral("graphicDown"), QStringLiteral("Pequeño"), half), 1, 2);
    pictureGrid->addWidget(addButton(IdPictureColour, QStringLiteral("gcolour"), QStringLiteral("Color de los gráficos")), 0, 3, 2, 1);
    column->addWidget(pictures);

    // "Alineación ": across the frame, and up and down in it.
    QGroupBox* align = group(QStringLiteral("Alineación "));
    auto* alignGrid = new QGridLayout(align);
    alignGrid->setContentsMargins(4, 4, 4, 4);
    alignGrid->setSpacing(2);
    alignGrid->addWidget(addButton(IdAlignLeft, QStringLiteral("alignleft"), QStringLiteral("Alinear a la izquierda")), 0, 0);
    alignGrid->addWidget(addButton(IdAlignCentre, QStringLiteral("aligncenter"), QStringLiteral("Centrar")), 0, 1);
    alignGrid->addWidget(addButton(IdAlignRight, QStringLiteral("alignright"), QStringLiteral("Alinear a la derecha")), 0, 2);
    alignGrid->addWidget(addButton(IdTop, QStringLiteral("alignTop"), QStringLiteral("Arriba")), 1, 0);
    alignGrid->addWidget(addButton(IdMiddle, QStringLiteral("alignMiddle"), QStringLiteral("Medio")), 1, 1);
    alignGrid->addWidget(addButton(IdBottom, QStringLiteral("alignBottom"), QStringLiteral("Abajo")), 1, 2);
    // Below "Avanzada" only the horizontal alignments show.
    for (int id : {IdTop, IdMiddle, IdBottom})
        Button(id)->setVisible(app.ButtonSet() < 1);
    column->addWidget(align);
    // The word's pictures to choose from, and none.
    m_choices = new CPictureChoices(app);
    // The stretch of 1 gives the choices the height left over by the rest of the column.
    column->addWidget(m_choices, 1);
    column->addWidget(addButton(IdNoPicture, QStringLiteral("picoff"), QStringLiteral("Sin gráfico")), 0, Qt::AlignHCenter);

    // One connection serves each button, with its id captured by value, so a new button needs only
    // an id and a case in OnButton.
    for (QToolButton* b : std::as_const(m_buttons)) {
        const int id = b->property("controlId").toInt();
        connect(b, &QToolButton::clicked, this, [this, id] { OnButton(id); });
    }
    // The font list is filled when it first opens or must show a font, so
    // that the start of the program does not wait for the system's fonts.
    connect(m_fontList, &QComboBox::activated, this, [this](int index) { OnFontChosen(m_fontList->itemText(index)); });
    // The activated signal comes only from a person's pick, not from setEditText or
    // setCurrentIndex, so the refresh in UpdateButtons cannot send a size back to the document.
    connect(m_textSize, &QComboBox::activated, this, [this](int index) { OnTextSize(m_textSize->itemText(index)); });
    // Typed sizes arrive here on Enter and also when the box loses the focus, so the handler may
    // run twice for one change and must ignore a number already in force.
    connect(m_textSize->lineEdit(), &QLineEdit::editingFinished, this, [this] { OnTextSize(m_textSize->currentText()); });
    connect(m_pictureSize, &QComboBox::activated, this, [this](int index) { OnPictureSize(m_pictureSize->itemText(index)); });
    connect(m_pictureSize->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { OnPictureSize(m_pictureSize->currentText()); });
    m_pIdle->setInterval(250);
    connect(m_pIdle, &QTimer::timeout, this, &CAddToolbar::UpdateButtons);
    m_pIdle->start();
    UpdateButtons();
}

// Makes a button and enters it in m_buttons, which is what lets Button find it and the constructor
// wire it. The caller must still put it in a layout.
QToolButton* CAddToolbar::addButton(int id, const QString& picture, const QString& tip, QSize size)
{
    // Small buttons make the square ones smaller; the low ones keep their
    // size.
    if (m_app.SmallButtons() && size.width() == size.height())
        size = QSize(31, 31);
    QToolButton* button = CBarPictures::Button(QStringLiteral("textFormatBar"), id, picture, size, tip);
    // The picture's name stays with the button so that UpdateButtons can tell whether the icon
    // must change and showStep can build it again.
    button->setProperty("picture", picture);
    m_buttons.append(button);
    return button;
}

// The box is editable so that sizes outside the list can be typed, and NoInsert keeps those from
// being added to it. The constructor connects to lineEdit(), which exists only because the box is
// editable.
QComboBox* CAddToolbar::sizeBox(const QStringList& sizes)
{
    auto* box = new QComboBox;
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(sizes);
    box->setMaxVisibleItems(16);
    box->setMinimumContentsLength(3);
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    return box;
}

// Lists the families for the font box, sorted without regard to case. The sort puts names that
// differ only in case side by side, so comparing with the last one kept is enough to drop repeats:
// "Arial" and "arial" leave one entry.
QStringList CAddToolbar::FontNames()
{
    QStringList names;
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        names << family;
    }
    names.sort(Qt::CaseInsensitive);
    QStringList unique;
    for (const QString& n : std::as_const(names))
        if (unique.isEmpty() || unique.last().compare(n, Qt::CaseInsensitive) != 0)
            unique << n;
    return unique;
}

// Loads the fonts once; later calls return at once, so a caller may ask whenever a name is not
// found. The shown name is saved first because clear() would lose it.
void CAddToolbar::fillFonts()
{
    if (m_bFontsFilled)
        return;
    m_bFontsFilled = true;
    const QString shown = m_fontList->currentText();
    m_fontList->clear();
    m_fontList->addItems(FontNames());
    // A font the document names that this machine lacks is shown as it is.
    if (!shown.isEmpty() && m_fontList->findText(shown) < 0)
        m_fontList->insertItem(0, shown);
    // With nothing shown before, findText gives -1 and the first row becomes current. Setting the
    // index from code does not emit activated, so no font is applied to the document.
    m_fontList->setCurrentIndex(qMax(0, m_fontList->findText(shown)));
}

// Asked anew on each use and not stored, since the current view can change between calls. It may
// be null.
CSymCoreView* CAddToolbar::view() const
{
    return m_app.CurrentView();
}

// Callers here use the result without a check, so the id must be one the constructor passed to
// addButton.
QToolButton* CAddToolbar::Button(int id) const
{
    return CBarPictures::Find(m_buttons, id);
}

// Reads the state of the current view and sets every control from it. It runs from the timer and
// after each press, so it must be cheap when nothing has changed and must not itself alter the
// document.
void CAddToolbar::UpdateButtons()
{
    // A hidden bar inside a window skips the work. The constructor's own call therefore ends here
    // when there is a parent, and the timer does the first real refresh once the bar shows. A bar
    // without a parent is refreshed even while hidden.
    if (!isVisible() && parentWidget())
        return;
    const CSymCoreView* v = view();
    const bool text = CViewCommands::HasTextTarget(v);
    const bool selected = CViewCommands::FramesSelected(v);
    const bool either = text || selected;
    const CFrame* edited = CViewCommands::EditedFrame(v);
    const bool plain = edited && edited->IsPlainFrame();
    // A checkable button flips itself when clicked, so pressing the alignment already in force
    // would leave it unchecked; setting the mark again from the document corrects that. A disabled
    // button is never shown checked. setChecked does not emit clicked, so this does not call
    // OnButton.
    const auto show = [this](int id, bool enabled, bool on) {
        QToolButton* b = Button(id);
        b->setEnabled(enabled);
        b->setCheckable(true);
        b->setChecked(enabled && on);
    };
    show(IdBold, either, CViewCommands::StyleOn(v, CViewCommands::Bold));
    show(IdUnderline, either, CViewCommands::StyleOn(v, CViewCommands::Underline));
    show(IdItalic, either, CViewCommands::StyleOn(v, CViewCommands::Italic));
    show(IdShadow, either, CViewCommands::StyleOn(v, CViewCommands::Shadow));
    // -1 matches none of the three, so the buttons can be enabled with none marked when no plain
    // frame is being edited.
    const int align = plain ? CViewCommands::ParagraphAlign(v) : -1;
    show(IdAlignLeft, either, align == 0);
    show(IdAlignCentre, either, align == 1);
    show(IdAlignRight, either, align == 2);
    // The content's place in its frame counts only where the frame keeps
    // its size.
    const bool placeable = selected || (text && edited && edited->IsFixedSize());
    // As above, -1 marks none. The values 0, 1 and 2 are the same ones OnButton passes to
    // SetVerticalAlign.
    const int place = placeable ? CViewCommands::VerticalAlign(v) : -1;
    show(IdTop, placeable, place == 0);
    show(IdMiddle, placeable, place == 1);
    show(IdBottom, placeable, place == 2);
    show(IdBullets, text, CViewCommands::ParagraphHasBullets(v));
    // The text steps stay available at the ends of the list; the picture
    // greys the step that cannot be taken.
    const int points = CViewCommands::FontPoints(v);
    // Sizes are whole points, so 72 and above grey the step up and 8 and below the step down. A
    // size of 0 counts as no size and greys neither.
    showStep(Button(IdTextBigger), either, points > 71);
    showStep(Button(IdTextSmaller), either, points > 0 && points <= 8);
    Button(IdPictureBigger)->setEnabled(either);
    Button(IdPictureSmaller)->setEnabled(either);
    // Pictures or text: the button shows what the paragraph holds.
    QToolButton* mode = Button(IdTextPictures);
    mode->setEnabled(either);
    const QString modePicture = plain && CViewCommands::ParagraphShowsPictures(v) ? QStringLiteral("f10g") : QStringLiteral("f10t");
    // The icon is replaced only when its name changes, which spares making it again on each tick
    // of the timer.
    if (mode->property("picture").toString() != modePicture) {
        mode->setProperty("picture", modePicture);
        mode->setIcon(CBarPictures::Icon(modePicture, 40, 40));
    }
    // Remembering needs a frame being typed into, not one selected whole.
    const bool typing = text && v->TrackedFrame() && v->TrackedFrame()->SelectionState() != 2;
    Button(IdRemember)->setEnabled(typing);
    for (int id : {IdIndent, IdOutdent, IdNoPicture})
        Button(id)->setEnabled(text);
    m_choices->UpdateChoices();
    // The boxes follow the text unless the person is typing into them.
    const int mm = CViewCommands::PictureMillimetres(v);
    if (!m_textSize->hasFocus())
        m_textSize->setEditText(points > 0 ? QString::number(points) : QString());
    if (!m_pictureSize->hasFocus())
        m_pictureSize->setEditText(mm > 0 ? QString::number(mm) : QString());
    // While the list is open it is left alone, so that a refresh does not move the current row
    // under the person choosing.
    if (!m_fontList->view()->isVisible()) {
        const QString face = either ? CViewCommands::ReferenceFont(v).lfFaceName : QString();
        if (!face.isEmpty() && m_fontList->currentText() != face) {
            // A name missing from the list first causes the fonts to be loaded; if it is still
            // missing, it is added at the top. On the next tick the box already shows the name and
            // this is skipped.
            int index = m_fontList->findText(face);
            if (index < 0) {
                fillFonts();
                index = m_fontList->findText(face);
            }
            if (index < 0) {
                m_fontList->insertItem(0, face);
                index = 0;
            }
            m_fontList->setCurrentIndex(index);
        }
    }
    m_fontList->setEnabled(selected || text);
    m_textSize->setEnabled(either);
    m_pictureSize->setEnabled(either);
}

// The button stays enabled at the end of the range and only looks disabled: the icon's disabled
// pixmap is set as its normal one. The size of 40 by 18 must match the low buttons made in the
// constructor.
void CAddToolbar::showStep(QToolButton* button, bool enabled, bool atEnd)
{
    button->setEnabled(enabled);
    // At the end of the list the picture greys, but the button still takes
    // a press (which changes nothing).
    const bool grey = enabled && atEnd;
    // A property never set reads as false, so a button keeps its first icon until it has to grey
    // for the first time.
    if (button->property("grey").toBool() == grey)
        return;
    button->setProperty("grey", grey);
    const QIcon icon = CBarPictures::Icon(button->property("picture").toString(), 40, 18);
    button->setIcon(grey ? QIcon(icon.pixmap(QSize(40, 18), QIcon::Disabled)) : icon);
}

// Returns the keyboard to the document after a change. If a size box had the focus, this also
// makes it emit editingFinished, so its handler can run again from inside this call.
void CAddToolbar::placeCaret()
{
    if (CSymCoreView* v = view())
        v->setFocus();
}

// Carries out a press. The targets are worked out again here because the enabled state on the bar
// can be a quarter of a second old. Cases leave by break, not return, so that the focus and the
// refresh below always follow.
void CAddToolbar::OnButton(int id)
{
    CSymCoreView* v = view();
    if (!v)
        return;
    const bool text = CViewCommands::HasTextTarget(v);
    const bool either = text || CViewCommands::FramesSelected(v);
    switch (id) {
    case IdBold:
    case IdUnderline:
    case IdItalic:
    case IdShadow: {
        if (!either)
            break;
        const CViewCommands::Style style = id == IdBold        ? CViewCommands::Bold
                                           : id == IdUnderline ? CViewCommands::Underline
                                           : id == IdItalic    ? CViewCommands::Italic
                                                               : CViewCommands::Shadow;
        CViewCommands::ToggleStyle(v, style);
        break;
    }
    case IdTextBigger:
    case IdTextSmaller:
        if (either)
            CViewCommands::StepFontSize(v, id == IdTextBigger);
        break;
    case IdPictureBigger:
    case IdPictureSmaller:
        if (either)
            CViewCommands::StepPictureSize(v, id == IdPictureBigger);
        break;
    case IdTextColour:
    case IdPictureColour: {
        // Checked before the question, so that nobody is asked for a colour with nothing to apply
        // it to.
        if (CViewCommands::Targets(v).isEmpty())
            break;
        int colour = 0;
        if (!m_app.AskColour(&colour))
            break;
        if (id == IdTextColour)
            OnTextColour(colour);
        else
            OnPictureColour(colour);
        break;
    }
    case IdTextPictures:
        if (either)
            v->OnToggleTextPictureMode();
        break;
    case IdRemember:
        CViewCommands::RememberAsDefault(v);
        break;
    case IdBullets:
        CViewCommands::ToggleBullets(v);
        break;
    case IdIndent:
    case IdOutdent:
        CViewCommands::Indent(v, id == IdIndent);
        break;
    case IdAlignLeft:
    case IdAlignCentre:
    case IdAlignRight:
        // The distance from the first id is the alignment: IdAlignCentre gives 1287 - 1286 = 1,
        // the value UpdateButtons marks as centred.
        if (either)
            v->OnAlign(id - IdAlignLeft);
        break;
    case IdNoPicture:
        m_choices->NoPicture();
        break;
    case IdTop:
    case IdMiddle:
    case IdBottom:
        CViewCommands::SetVerticalAlign(v, id - IdTop);
        break;
    default:
        break;
    }
    // The focus goes back first because UpdateButtons leaves a size box alone while it has the
    // focus; the other way round, the box would keep its old text until the next tick.
    placeCaret();
    UpdateButtons();
}

void CAddToolbar::OnFontChosen(const QString& face)
{
    CViewCommands::ApplyFontName(view(), face);
    placeCaret();
}

// Serves both a pick and the end of typing. A pick of 24 applies 24, then placeCaret takes the
// focus from the box and brings a second call, which finds 24 in force and stops. Text without a
// number changes nothing, and the next refresh writes the real size back.
void CAddToolbar::OnTextSize(const QString& text)
{
    CSymCoreView* v = view();
    const int points = typedNumber(text);
    // Leaving the box after a pick changes nothing more.
    if (v && points > 0 && points != CViewCommands::FontPoints(v))
        CViewCommands::ApplyFontPoints(v, points);
    placeCaret();
}

// Works like OnTextSize, but the size can be refused. No view, no number or the size already in
// force only returns the focus.
void CAddToolbar::OnPictureSize(const QString& text)
{
    CSymCoreView* v = view();
    const int mm = typedNumber(text);
    if (!v || mm <= 0 || mm == CViewCommands::PictureMillimetres(v)) {
        placeCaret();
        return;
    }
    QString refusal;
    if (!CViewCommands::ApplyPictureMillimetres(v, mm, &refusal) && !refusal.isEmpty()) {
        // The box goes back to the size in force before the message appears. If the message takes
        // the focus, the box reports the end of editing, and the refused number would be tried and
        // refused a second time. A refusal without a text is passed over silently.
        m_pictureSize->setEditText(QString::number(CViewCommands::PictureMillimetres(v)));
        m_app.ShowMessage(refusal);
    }
    placeCaret();
}

// Fetches the view itself, so the colour goes to the view that is current after the question has
// been answered.
void CAddToolbar::OnTextColour(int colour)
{
    CViewCommands::ApplyFontColour(view(), colour);
    placeCaret();
}

void CAddToolbar::OnPictureColour(int colour)
{
    // No refresh is needed here, since OnButton calls UpdateButtons once this returns.
    CViewCommands::ApplyPictureColour(view(), colour);
    placeCaret();
}

#include "moc_CAddToolbar.cpp"
