/*
 * Shows the worker's grid image in a scrollable area and turns mouse actions on it into choosing a
 * picture, dragging it or opening a folder. A folder change goes through ShowFolder, which ends
 * the running pass, records the folder and starts a new pass; the worker's signals then bring
 * repaints and a new scroll range. Cells are known by their index in the worker's name list, where
 * a trailing '*' marks a folder. A clicked picture is passed on through the application context, a
 * dragged one as mime data.
 */
#include "CGraphicBrowserDlg.h"
#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CDriveComboBox.h"
#include "CGrBrowserThread.h"
#include "CLocalPath.h"
#include "CMetaDataList.h"
#include "CPictureGlosses.h"
#include "CPictureLibrary.h"
#include "CSymCoreDoc.h"

#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The grid shape of the "Graphic" "ThumbnailSize" setting.
void gridShape(int setting, int* columns, int* rows)
{
    // Other values, including the default 1, give three columns of eight rows.
    switch (setting) {
    case 2: *columns = 2; *rows = 6; break;
    case 3: *columns = 1; *rows = 3; break;
    default: *columns = 3; *rows = 8; break;
    }
}

} // namespace

CGraphicBrowserDlg::CGraphicBrowserDlg(QWidget* parent) : QWidget(parent), m_worker(new CGrBrowserThread(this))
{
    auto* top = new QHBoxLayout;
    m_folderBox = new CDriveComboBox;
    m_up = new QToolButton;
    m_up->setText(QStringLiteral("UPDIRECTORY"));
    m_up->setArrowType(Qt::UpArrow);
    top->addWidget(m_folderBox, 1);
    top->addWidget(m_up);
    m_scroll = new QScrollBar(Qt::Vertical);
    auto* middle = new QHBoxLayout;
    // The stretch keeps the space left of the scroll bar free; paintEvent draws the grid there and
    // no child widget covers it.
    middle->addStretch(1);
    middle->addWidget(m_scroll);
    auto* buttons = new QHBoxLayout;
    auto* a = new QPushButton(QStringLiteral("Imágenes A"));
    auto* b = new QPushButton(QStringLiteral("Imágenes B"));
    m_shared = new QPushButton(QStringLiteral("Im.de Pellix"));
    buttons->addWidget(a);
    buttons->addWidget(b);
    buttons->addWidget(m_shared);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    setMinimumSize(240, 400);
    connect(m_up, &QToolButton::clicked, this, &CGraphicBrowserDlg::OnUp);
    connect(a, &QPushButton::clicked, this, &CGraphicBrowserDlg::OnButtonA);
    connect(b, &QPushButton::clicked, this, &CGraphicBrowserDlg::OnButtonB);
    connect(m_shared, &QPushButton::clicked, this, &CGraphicBrowserDlg::OnButtonShared);
    // A folder chosen from the list: the pass under way stops first
    // (ShowFolder waits for it).
    connect(m_folderBox, &CDriveComboBox::folderChosen, this, [this](const QString& path) {
        ClearSelection();
        ShowFolder(path);
    });
    // Scrolling only copies another slice of the finished image, with no new pass by the worker.
    connect(m_scroll, &QScrollBar::valueChanged, this, [this] { update(m_area); });
    // Both signals are emitted on the worker's thread; queued, their slots run on this widget's
    // thread, where widgets may be touched.
    connect(m_worker, &CGrBrowserThread::rectDrawn, this, &CGraphicBrowserDlg::onRectDrawn, Qt::QueuedConnection);
    connect(m_worker, &CGrBrowserThread::resetScroll, this, &CGraphicBrowserDlg::onResetScroll, Qt::QueuedConnection);
    // Comes last because it uses the size hints of the folder box and the scroll bar.
    LayoutThumbnails();
}

CGraphicBrowserDlg::~CGraphicBrowserDlg()
{
    ShutDown();
    // The worker was given no QObject parent, so it is deleted here; its destructor joins the
    // thread.
    delete m_worker;
}

void CGraphicBrowserDlg::ShutDown()
{
    // Ends the pass but not the thread, so ShowFolder can still start another. The wait lasts
    // until the cell being drawn is done.
    m_worker->RequestStop();
    while (m_worker->IsBusy())
        QThread::yieldCurrentThread();
}

bool CGraphicBrowserDlg::IsBusy() const
{
    return m_worker->IsBusy();
}

QStringList CGraphicBrowserDlg::CellNames() const
{
    QMutexLocker lock(&m_worker->m_listLock);
    return m_worker->m_cellNames;
}

int CGraphicBrowserDlg::TotalHeight() const
{
    QMutexLocker lock(&m_worker->m_metricsLock);
    return m_worker->m_nTotalHeight;
}

int CGraphicBrowserDlg::RowHeight() const
{
    QMutexLocker lock(&m_worker->m_metricsLock);
    return m_worker->m_nRowHeight;
}

QImage CGraphicBrowserDlg::GridImage() const
{
    QMutexLocker lock(&m_worker->m_drawingLock);
    // A deep copy made under the lock, so the caller's image is unaffected by the worker's further
    // drawing.
    return m_worker->m_grid.copy();
}

void CGraphicBrowserDlg::LayoutThumbnails()
{
    gridShape(CAppEnvironment::GetProfileInt(QStringLiteral("Graphic"), QStringLiteral("ThumbnailSize"), 1), &m_nColumns,
              &m_nRows);
    // The selection is an index into a grid whose shape may just have changed.
    m_nSelectedCell = -1;
    const int top = m_folderBox->sizeHint().height() + 8;
    const int bottom = 40;
    // The area leaves room for the folder box above, the buttons below and the scroll bar at the
    // right, and never goes under 60 by 60. ShowFolder passes its size and the grid shape to the
    // worker.
    m_area = QRect(4, top, qMax(60, width() - m_scroll->sizeHint().width() - 12), qMax(60, height() - top - bottom));
}

void CGraphicBrowserDlg::resizeEvent(QResizeEvent*)
{
    LayoutThumbnails();
}

void CGraphicBrowserDlg::GoToFolder(const QString& path)
{
    // Compares with the last path asked for here, not with the folder on show. If A was requested
    // and the person has since browsed to B, a second request for A leaves B in place.
    if (path.compare(m_strLastRequested, Qt::CaseInsensitive) == 0)
        return;
    ShowFolder(path);
    m_strLastRequested = path;
}

void CGraphicBrowserDlg::ShowFolder(const QString& path)
{
    if (m_worker->IsBusy()) {
        // The worker must be idle before it gets a new request, which clears the stop flag.
        // Waiting on this thread cannot deadlock, because the worker's signals are queued and it
        // does not wait for them to be handled.
        m_worker->RequestStop();
        while (m_worker->IsBusy())
            QThread::yieldCurrentThread();
    }
    m_strCurrentFolder = path;
    // The drive-and-folder list names the folder on disk.
    m_folderBox->Fill(CLocalPath::find(path));
    m_worker->ShowFolder(path, m_nColumns, m_nRows, m_area.size());
    CAppEnvironment::WriteProfileString(QStringLiteral("Application"), QStringLiteral("Import Graphic Path"), path);
    // The cast gives null when there is no active document or it is of another type, and then only
    // the profile setting is written.
    if (auto* doc = dynamic_cast<CSymCoreDoc*>(CAppContext::app().activeDocument))
        doc->m_strImportGraphicPath = path;
}

void CGraphicBrowserDlg::SetGlosses(const CPictureGlosses* glosses, const QString& sharedFolder)
{
    m_pGlosses = glosses;
    m_strSharedFolder = sharedFolder;
    m_worker->SetGlosses(glosses, sharedFolder);
    m_folderBox->SetGlosses(glosses);
    m_folderBox->SetSharedFolder(CLocalPath::find(sharedFolder));
    // Puts the box back on the current folder after its labels change. The grid takes the new
    // labels from the next pass on.
    if (!m_strCurrentFolder.isEmpty())
        m_folderBox->SelectPath(CLocalPath::find(m_strCurrentFolder));
}

void CGraphicBrowserDlg::onRectDrawn(const QRect& rect)
{
    const int scroll = m_scroll->value();
    // The rectangle is in grid coordinates. With a scroll of 100 and the area starting at y 40, a
    // cell at grid y 200 is repainted at 200 + 40 - 100 = 140. Cells wholly out of view cause no
    // repaint.
    if (rect.top() <= m_area.height() + scroll && rect.bottom() >= scroll)
        update(rect.translated(m_area.left(), m_area.top() - scroll).intersected(m_area));
}

void CGraphicBrowserDlg::onResetScroll()
{
    const int page = RowHeight() * m_nRows;
    // With rows 100 high, 8 rows to a page and a total of 900, the range is 0 to 100. The worker
    // stored these metrics before it sent the signal.
    m_scroll->setRange(0, qMax(0, TotalHeight() - page));
    m_scroll->setPageStep(qMax(1, page));
    m_scroll->setSingleStep(qMax(1, RowHeight()));
    m_scroll->setValue(0);
    m_scroll->setEnabled(TotalHeight() > page);
}

void CGraphicBrowserDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    {
        QMutexLocker lock(&m_worker->m_drawingLock);
        // The grid is null until the first pass has made it.
        if (m_worker->m_grid.isNull())
            return;
        painter.drawImage(m_area.topLeft(), m_worker->m_grid,
                          QRect(0, m_scroll->value(), m_area.width(), m_area.height()));
    }
    const QStringList names = CellNames();
    // The list is emptied when a pass starts and grows as cells are drawn, so the index is checked
    // against it at every paint.
    if (m_nSelectedCell >= 0 && m_nSelectedCell < names.size()) {
        const int cellWidth = m_area.width() / m_nColumns;
        const int cellHeight = m_area.height() / m_nRows;
        QRect cell((m_nSelectedCell % m_nColumns) * cellWidth, (m_nSelectedCell / m_nColumns) * cellHeight, cellWidth,
                   cellHeight);
        cell.translate(m_area.left(), m_area.top() - m_scroll->value());
        // The selection is painted over the copy on the widget and never into the grid, so
        // removing it takes only a repaint.
        painter.fillRect(cell, Qt::red);
        const QString path = CLocalPath::find(m_strCurrentFolder) + QLatin1Char('/') + names.at(m_nSelectedCell);
        // Same limits and size formula as in the worker's pass, so the picture stays in place when
        // its background turns red.
        int a = CPictureLibrary::GetPictureAspect(path);
        if (a < 10 || a > 500)
            a = 50;
        const int h = cellHeight - 10;
        const QSize size = a < 51 ? QSize(a * h / 50, h) : QSize(cellWidth - 10, (cellWidth * 50 - 500) / a);
        QRect target(QPoint(0, 0), size);
        target.moveCenter(cell.center());
        CMetaDataList::DrawPictureFile(path, painter, target, 1, 0xFFFFFF, 0);
    }
}

int CGraphicBrowserDlg::CellAt(const QPoint& p) const
{
    const int rowHeight = RowHeight();
    // The row height is 0 until the first pass has set the metrics, and would be a divisor below.
    if (rowHeight <= 0 || !m_area.contains(p))
        return -1;
    // Integer division can leave a strip under the last full row: an area 805 high with 8 rows has
    // rows of 100, and a point 803 down belongs to no cell.
    if ((p.y() - m_area.top()) / rowHeight >= m_nRows)
        return -1;
    // The row counts from the top of the grid, not of the view. With rows of 100, a scroll of 100
    // and 3 columns, a point 250 down in column 1 is in row 3, index 1 + 3 * 3 = 10.
    const int row = (p.y() + m_scroll->value() - m_area.top()) / rowHeight;
    const int cellWidth = qMax(1, m_area.width() / m_nColumns);
    const int column = (p.x() - m_area.left()) / cellWidth;
    const int index = column + row * m_nColumns;
    // Names are added as cells are drawn, so a cell not yet drawn counts as no cell.
    return index < CellNames().size() ? index : -1;
}

void CGraphicBrowserDlg::ClearSelection()
{
    m_nSelectedCell = -1;
    CAppContext& app = CAppContext::app();
    // The picture waiting to be placed belongs to the selection, so both are dropped together;
    // otherwise a later click on the page could still find it.
    app.frameDrawing = false;
    app.pendingPicture = false;
    app.pendingPicturePath.clear();
    update();
}

void CGraphicBrowserDlg::mouseReleaseEvent(QMouseEvent* event)
{
    m_nPressedCell = -1;
    if (event->button() == Qt::RightButton) {
        ClearSelection();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const int index = CellAt(event->position().toPoint());
    if (index < 0)
        return;
    const QString name = CellNames().value(index);
    if (!name.endsWith(QLatin1Char('*'))) {
        // The choice is left in the application context, and the red cell shows which picture is
        // waiting.
        CAppContext& app = CAppContext::app();
        app.frameDrawing = true;
        app.pendingPicturePath = PicturePathAt(index);
        app.pendingPicture = true;
        m_nSelectedCell = index;
        update();
        return;
    }
    m_nSelectedCell = -1;
    // Removes the '*' mark to get the folder's real name.
    const QString folder = m_strCurrentFolder + QLatin1Char('\\') + name.left(name.size() - 1);
    ShowFolder(CAppEnvironment::CollapseBackslashes(folder));
}

QString CGraphicBrowserDlg::displayText(const QString& name, bool folder) const
{
    QString text = name;
    if (folder && text.endsWith(QLatin1Char('*')))
        text.chop(1);
    // Its label, where the gloss list has one; else its name.
    if (m_pGlosses) {
        bool found = false;
        const QString label = m_pGlosses->PictureGloss(text, !folder, m_strCurrentFolder, m_strSharedFolder, &found);
        // A label that is found but empty falls back to the name.
        if (found && !label.isEmpty())
            return label;
    }
    if (!folder) {
        // Only pictures lose their extension: "perro.emf" becomes "perro", while a folder keeps
        // its dots. A name whose only dot comes first stays whole.
        const int dot = text.lastIndexOf(QLatin1Char('.'));
        if (dot > 0)
            text = text.left(dot);
    }
    return text;
}

QString CGraphicBrowserDlg::PicturePathAt(int cell) const
{
    // value() gives an empty string for an index out of range, so a bad cell and a folder both
    // return an empty path.
    const QString name = CellNames().value(cell);
    if (name.isEmpty() || name.endsWith(QLatin1Char('*')))
        return QString();
    return CAppEnvironment::CollapseBackslashes(m_strCurrentFolder + QLatin1Char('\\') + name);
}

void CGraphicBrowserDlg::mouseMoveEvent(QMouseEvent* event)
{
    // A picture pressed and dragged goes to the page as it is let go (a
    // click instead waits for a click on the page).
    if (!(event->buttons() & Qt::LeftButton) || m_nPressedCell < 0
        || (event->position().toPoint() - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
        return;
    const QString path = PicturePathAt(m_nPressedCell);
    // Reset before the drag starts, so that further moves of the same press do not start a second
    // one.
    m_nPressedCell = -1;
    if (path.isEmpty())
        return;
    // Drops any picture chosen by an earlier click, so it does not stay pending beside the dragged
    // one.
    ClearSelection();
    auto* mime = new QMimeData;
    mime->setData(DragMimeType(), path.toUtf8());
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction);
}

void CGraphicBrowserDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // A left press is only remembered: movement may turn it into a drag, and otherwise the
        // release makes the choice.
        m_pressPoint = event->position().toPoint();
        m_nPressedCell = CellAt(m_pressPoint);
        return;
    }
    if (event->button() != Qt::RightButton)
        return;
    const int index = CellAt(event->position().toPoint());
    if (index < 0)
        return;
    const QString name = CellNames().value(index);
    const bool folder = name.endsWith(QLatin1Char('*'));
    const QString text = displayText(name, folder);
    emit speakRequested(folder ? QStringLiteral("Directorio. ") + text : text);
    if (m_nSelectedCell >= 0)
        ClearSelection();
    // The menu only shows the name. It outlives this handler (a menu on
    // the stack closed as soon as it opened) and goes when it closes.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pictureName"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(text);
    menu->popup(mapToGlobal(event->position().toPoint()));
}

void CGraphicBrowserDlg::wheelEvent(QWheelEvent* event)
{
    // A wheel notch is 120 units and moves one row. With rows of 100, a delta of -240 adds 200;
    // the scroll bar keeps the value within its range.
    m_scroll->setValue(m_scroll->value() - event->angleDelta().y() / 120 * qMax(1, RowHeight()));
}

void CGraphicBrowserDlg::OnUp()
{
    const int cut = m_strCurrentFolder.lastIndexOf(QLatin1Char('\\'));
    const int slash = m_strCurrentFolder.lastIndexOf(QLatin1Char('/'));
    // The path may contain either separator, so the later one is the cut. Without one, or with
    // only a leading one, there is no parent to show.
    const int at = qMax(cut, slash);
    if (at <= 0)
        return;
    ClearSelection();
    ShowFolder(m_strCurrentFolder.left(at));
}

void CGraphicBrowserDlg::areaButton(int area)
{
    ClearSelection();
    const QString fallback = CAppEnvironment::ResourceRoot(area) + QStringLiteral("\\graphics");
    // Each area has its own stored folder, with the graphics folder under the area's root as the
    // default.
    const QString folder = CAppEnvironment::GetProfileString(QStringLiteral("graphic"),
                                                             area == 3 ? QStringLiteral("APath") : QStringLiteral("BPath"),
                                                             fallback);
    ShowFolder(folder);
    m_shared->setVisible(true);
}

void CGraphicBrowserDlg::OnButtonShared()
{
    ClearSelection();
    // Opens the root of area 7 itself, with no stored folder and no graphics subfolder, unlike
    // areaButton.
    ShowFolder(CAppEnvironment::CollapseBackslashes(CAppEnvironment::ResourceRoot(7)));
}

#include "moc_CGraphicBrowserDlg.cpp"
