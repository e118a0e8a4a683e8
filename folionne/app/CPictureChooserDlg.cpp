/*
 * Looks up a typed word in the current document's wordlist or in a shared picture list, and shows
 * the pictures found in a grid from which one can be picked. OnSearch fills m_results, and
 * painting and clicks both work on that list by index. Pick leaves the picture's path and two
 * flags in the application-wide CAppContext, so that the choice reaches code outside this widget;
 * ClearPick takes them back. The grid is a plain child widget whose painting and mouse presses are
 * handled here through an event filter.
 */
#include "CPictureChooserDlg.h"
#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CFolionneApp.h"
#include "CLocalPath.h"
#include "CMetaDataList.h"
#include "CSymCoreDoc.h"
#include "CWordlist.h"
#include "CWordlists.h"

#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Three columns by six rows, the grid into which CellRect and ResultAt divide the area, so a
// change here needs one there too. A search may collect more results, but those from index 18 on
// are neither drawn nor picked.
constexpr int MaxResults = 18;

} // namespace

CPictureChooserDlg::CPictureChooserDlg(CFolionneApp& app, QWidget* parent)
    : QWidget(parent), m_app(app)
{
    setObjectName(QStringLiteral("pictureChooser"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("1. Seleccionar lista de palabras")));
    m_symbols = new QRadioButton(QStringLiteral("Lista de símbolos"));
    m_symbols->setObjectName(QStringLiteral("symbolList"));
    m_pictures = new QRadioButton(QStringLiteral("Lista de imágenes"));
    m_pictures->setObjectName(QStringLiteral("pictureList"));
    m_symbols->setChecked(true);
    column->addWidget(m_symbols);
    column->addWidget(m_pictures);
    auto* second = new QLabel(QStringLiteral("2. Escriba la palabra y pinche en \"Buscar\""));
    second->setWordWrap(true);
    column->addWidget(second);
    auto* row = new QHBoxLayout;
    m_word = new QLineEdit;
    m_word->setObjectName(QStringLiteral("word"));
    row->addWidget(m_word, 1);
    auto* search = new QPushButton(QStringLiteral("Buscar"));
    search->setObjectName(QStringLiteral("search"));
    row->addWidget(search);
    column->addLayout(row);
    auto* third = new QLabel(QStringLiteral("3. Seleccione la imagen y pinche en el documento."));
    third->setWordWrap(true);
    column->addWidget(third);
    m_area = new QWidget;
    m_area->setObjectName(QStringLiteral("chooserPictures"));
    m_area->setMinimumSize(180, 300);
    m_area->installEventFilter(this);
    m_area->setMouseTracking(false);
    column->addWidget(m_area, 1);
    connect(search, &QPushButton::clicked, this, &CPictureChooserDlg::OnSearch);
    connect(m_word, &QLineEdit::returnPressed, this, &CPictureChooserDlg::OnSearch);
    // Changing the list only repaints: the results of the last search stay until OnSearch runs
    // again. The connection comes after m_area is made, since the handler uses it.
    connect(m_symbols, &QRadioButton::toggled, this, [this] { m_area->update(); });
}

// Defined here, where CWordlist is a complete type, because the unique_ptr that holds the picture
// list needs that to delete it.
CPictureChooserDlg::~CPictureChooserDlg() = default;

void CPictureChooserDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The shared picture list is read the first time the page shows.
    if (!m_bPictureListRead) {
        // Set before the file is looked for, so a missing list is not tried again at the next
        // show; the list then exists but stays empty.
        m_bPictureListRead = true;
        m_pPictureList = std::make_unique<CWordlist>();
        // Without the list nothing is found: the page tells nothing.
        const QString path = CLocalPath::find(CFolionneApp::SharedWordlistFolder() + QLatin1Char('/') + PictureListName());
        if (QFileInfo(path).isFile())
            CWordlists().ReadWordlist(path, *m_pPictureList);
    }
}

// Null when the symbol list is chosen and there is no document, or before the picture list has
// been made; OnSearch then finds nothing.
const CWordlist* CPictureChooserDlg::listInUse() const
{
    if (m_pictures->isChecked())
        return m_pPictureList.get();
    const CSymCoreDoc* doc = m_app.CurrentDocument();
    return doc ? doc->m_pWordlist.get() : nullptr;
}

void CPictureChooserDlg::OnSearch()
{
    if (!m_app.CurrentDocument())
        return;
    m_results.clear();
    m_nChosen = -1;
    const CWordlist* list = listInUse();
    QString word = m_word->text();
    // Blanks are taken off the end only, and the search is made in lower case: "Casa " is looked
    // up as "casa".
    while (word.endsWith(QLatin1Char(' ')) || word.endsWith(QLatin1Char('\t')))
        word.chop(1);
    word = word.toLower();
    if (list && !word.isEmpty()) {
        CWordlists service;
        int highest = 0, lowest = 0;
        const int first = service.FindWord(word, -2, *list, &highest, &lowest);
        if (first >= 0) {
            const QString found = list->At(first).m_strWord;
            // A word with several pictures has one entry for each. The loop runs on from the entry
            // found while the word stays the same, so it relies on equal words standing next to
            // each other in the list.
            for (int i = first; i < list->Count() && list->At(i).m_strWord == found; ++i)
                m_results.append({list->At(i).m_strPicture, list->At(i).m_crColour});
        }
    }
    m_area->update();
}

QRect CPictureChooserDlg::CellRect(int index) const
{
    const QRect a = m_area->rect();
    const int w = (a.width() - 12) / 3;
    const int h = (a.height() - 12) / 6;
    // In an area of 180 by 300, cells are 56 by 48, so index 7, column 1 of row 2, starts at 56,
    // 96.
    return QRect(a.left() + (index % 3) * w, a.top() + (index / 3) * h, w, h);
}

int CPictureChooserDlg::ResultAt(const QPoint& point) const
{
    const QRect a = m_area->rect();
    const int column = (point.x() - a.left()) / qMax(1, a.width() / 3);
    const int row = (point.y() - a.top()) / qMax(1, a.height() / 6);
    // Division rounds towards zero, so a point just left of or above the area would pass for
    // column or row 0 without this test. Column 3 can come from the rest of the width; rows too
    // far down fail the index test below.
    if (point.x() < a.left() || point.y() < a.top() || column > 2)
        return -1;
    const int index = column + 3 * row;
    return index >= 0 && index < qMin(int(m_results.size()), MaxResults) ? index : -1;
}

void CPictureChooserDlg::Pick(int index)
{
    if (index < 0 || index >= m_results.size() || index >= MaxResults)
        return;
    const SResult& r = m_results.at(index);
    // A picture that is not on this computer.
    if (r.picture.endsWith(QLatin1Char('*')))
        return;
    CAppContext& context = CAppContext::app();
    // These three context fields belong together: ClearPick resets the same ones, and a field
    // added here needs resetting there.
    context.frameDrawing = true;
    context.pendingPicturePath = CAppEnvironment::CollapseBackslashes(CAppEnvironment::ResolvePicturePath(r.picture, 0));
    context.pendingPicture = true;
    m_nChosen = index;
    m_area->update();
}

void CPictureChooserDlg::ClearPick()
{
    m_nChosen = -1;
    CAppContext& context = CAppContext::app();
    context.frameDrawing = false;
    context.pendingPicture = false;
    context.pendingPicturePath.clear();
    m_area->update();
}

bool CPictureChooserDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_area)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::Paint) {
        // A QPainter may draw on a widget only during that widget's own paint event, so the
        // drawing is done from within the filter. Returning true keeps the event from going on to
        // m_area itself.
        paintArea();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton)
            ClearPick();
        else if (mouse->button() == Qt::LeftButton)
            Pick(ResultAt(mouse->position().toPoint()));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CPictureChooserDlg::paintArea()
{
    QPainter p(m_area);
    p.fillRect(m_area->rect(), Qt::white);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(m_area->rect().adjusted(0, 0, -1, -1));
    // Pictures in their own colours unless the wordlist's colours are in
    // use.
    const bool ownColours = m_app.CurrentView() && !CAppContext::app().useWordlistColours;
    for (int i = 0; i < m_results.size() && i < MaxResults; ++i) {
        const QRect cell = CellRect(i);
        if (i == m_nChosen)
            p.fillRect(cell, QColor(255, 0, 0));
        const QRectF target = QRectF(cell).adjusted(3, 3, -1, -1);
        const QString path = CAppEnvironment::CollapseBackslashes(CAppEnvironment::ResolvePicturePath(m_results.at(i).picture, 0));
        // The chosen cell keeps its red ground behind the picture.
        if (i != m_nChosen)
            p.fillRect(target, Qt::white);
        CMetaDataList::DrawPictureFile(path, p, target, 1, 0xFFFFFF, ownColours ? 0 : m_results.at(i).colour);
    }
}

#include "moc_CPictureChooserDlg.cpp"
