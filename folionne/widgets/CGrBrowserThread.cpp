/*
 * Draws a folder's pictures and subfolders into one tall image on a single long-lived thread.
 * ShowFolder leaves a request in a one-place slot and wakes run(), which copies it out and hands
 * it to pass(). The slot, the flags and the gloss pointer share m_lock, while the names, the
 * metrics and the image have locks of their own, so the browser can read one while another is
 * being written. Callers wait for IsBusy() to turn false before asking for another folder.
 */
#include "CGrBrowserThread.h"
#include "CAppEnvironment.h"
#include "CGeneralFunctions.h"
#include "CLocalPath.h"
#include "CMetaDataList.h"
#include "CPictureLibrary.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>

#include <utility>

CGrBrowserThread::CGrBrowserThread(CGraphicBrowserDlg* owner) : m_owner(owner)
{
    start(QThread::LowPriority);
}

CGrBrowserThread::~CGrBrowserThread()
{
    // Quit() makes run() return and wait() joins it; destroying a QThread that is still running
    // aborts the program.
    Quit();
    wait();
}

void CGrBrowserThread::Quit()
{
    QMutexLocker lock(&m_lock);
    m_quit = true;
    // The stop flag ends a pass under way at its next cell, and m_quit then ends the loop in
    // run(). The wake is for a thread that is idle.
    m_stop = true;
    m_wake.wakeAll();
}

void CGrBrowserThread::ShowFolder(const QString& folder, int columns, int rows, const QSize& area)
{
    Request request;
    request.folder = folder;
    request.columns = columns;
    request.rows = rows;
    request.area = area;
    // The settings are read before the lock is taken, so m_lock is held only for the hand-over.
    request.appFolder = CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("App Path"), QString());
    request.smallIcons =
        CAppEnvironment::GetProfileInt(QStringLiteral("Appearance"), QStringLiteral("Small Icons"), 0) != 0;
    QMutexLocker lock(&m_lock);
    m_request = std::move(request);
    m_pending = true;
    // Busy from the request on, so a caller waiting for the pass sees it.
    m_busy = true;
    // Clears a stop left over from before, which would end the new pass at its first cell. It
    // would equally cancel a stop meant for a pass still running, hence the wait required of the
    // caller.
    m_stop = false;
    m_wake.wakeAll();
}

void CGrBrowserThread::SetGlosses(const CPictureGlosses* glosses, const QString& sharedFolder)
{
    QMutexLocker lock(&m_lock);
    // A pass copies both values once at its start, so a change here takes effect from the next
    // pass.
    m_pGlosses = glosses;
    m_strSharedFolder = sharedFolder;
}

void CGrBrowserThread::RequestStop()
{
    QMutexLocker lock(&m_lock);
    m_stop = true;
}

bool CGrBrowserThread::IsBusy() const
{
    QMutexLocker lock(&m_lock);
    return m_busy;
}

bool CGrBrowserThread::IsSecondColour(int k, int columns)
{
    // With two columns plain odd and even would give vertical stripes. Cells 0 to 3 yield first,
    // second, second, first, which is a checkerboard; with one or three columns k % 2 already
    // alternates in both directions.
    if (columns == 2)
        return ((k + 1) / 2) % 2 == 1;
    return k % 2 == 1;
}

void CGrBrowserThread::run()
{
    for (;;) {
        Request request;
        {
            QMutexLocker lock(&m_lock);
            // The loop rechecks the flags after waking, since a wait may end without cause.
            // Quitting goes before a pending request.
            while (!m_pending && !m_quit)
                m_wake.wait(&m_lock);
            if (m_quit)
                return;
            m_pending = false;
            request = m_request;
        }
        pass(request);
        QMutexLocker lock(&m_lock);
        // A request that arrived during the pass keeps the thread busy, and its cleared stop flag
        // is left alone.
        if (!m_pending) {
            m_busy = false;
            m_stop = false;
        }
    }
}

void CGrBrowserThread::pass(const Request& request)
{
    const QString& folder = request.folder;
    const int columns = request.columns;
    const int rows = request.rows;
    const QSize& area = request.area;
    {
        // Emptied first, so that no index refers to the former folder while the new cells are
        // being drawn.
        QMutexLocker lock(&m_listLock);
        m_cellNames.clear();
    }
    const CPictureGlosses* glosses = nullptr;
    QString shared;
    {
        QMutexLocker lock(&m_lock);
        glosses = m_pGlosses;
        shared = m_strSharedFolder;
    }
    const QStringList items = CGeneralFunctions::FillPictureList(folder, false, glosses, shared);
    const auto isCell = [](const QString& name) {
        if (name.endsWith(QLatin1Char('*')))
            return true;
        // A trailing '*' marks a folder. A folder's own icon file is not shown as a picture in it.
        return CGeneralFunctions::IsPictureFileName(name) && !name.toLower().endsWith(QLatin1String("foldericon.emf"));
    };
    int cells = 0;
    for (const QString& name : items)
        if (isCell(name))
            ++cells;
    const int rowHeight = rows > 0 ? area.height() / rows : area.height();
    // With an area 800 high, 8 rows and 3 columns, a row is 100 high and 25 cells need 25 / 3 + 1
    // = 9 rows, 900 in all. A short folder still fills the area.
    const int total = qMax(area.height(), rowHeight * (cells / qMax(1, columns) + 1));
    const int gridWidth = area.width();
    {
        QMutexLocker lock(&m_metricsLock);
        // Set before resetScroll is emitted, because the browser reads these values in answer to
        // it.
        m_nRowHeight = rowHeight;
        m_nTotalHeight = total;
        m_nGridWidth = gridWidth;
    }
    {
        QMutexLocker lock(&m_drawingLock);
        m_grid = QImage(qMax(1, gridWidth), qMax(1, total), QImage::Format_ARGB32_Premultiplied);
        m_grid.fill(Qt::white);
    }
    emit rectDrawn(QRect(0, 0, gridWidth, total));
    emit resetScroll();
    const QString& appFolder = request.appFolder;
    const bool smallIcons = request.smallIcons;
    QFont font(QStringLiteral("Comic Neue"));
    font.setPixelSize(14);
    const int cellWidth = gridWidth / qMax(1, columns);
    const QString local = CLocalPath::find(folder);
    int k = 0;
    for (const QString& name : items) {
        {
            QMutexLocker lock(&m_lock);
            if (m_stop)
                break;
        }
        if (!isCell(name))
            continue;
        const QRect cell((k % columns) * cellWidth, (k / columns) * rowHeight, cellWidth, rowHeight);
        const bool folderCell = name.endsWith(QLatin1Char('*'));
        {
            // Taken anew for each cell, so the browser can paint between two cells.
            QMutexLocker lock(&m_drawingLock);
            QPainter painter(&m_grid);
            painter.fillRect(cell, IsSecondColour(k, columns) ? SecondCellColour() : FirstCellColour());
            if (!folderCell) {
                // The aspect is width per 50 of height, 50 being square, and values outside 10 to
                // 500 count as square. In a cell 110 wide, aspect 100 gives 100 by (5500 - 500) /
                // 100 = 50.
                int a = CPictureLibrary::GetPictureAspect(local + QLatin1Char('/') + name);
                if (a < 10 || a > 500)
                    a = 50;
                const int h = rowHeight - 10;
                QSize size = a < 51 ? QSize(a * h / 50, h) : QSize(cellWidth - 10, (cellWidth * 50 - 500) / a);
                QRect target(QPoint(0, 0), size);
                target.moveCenter(cell.center());
                CMetaDataList::DrawPictureFile(local + QLatin1Char('/') + name, painter, target, 1, 0xFFFFFF, 0);
            } else {
                const QString sub = name.left(name.size() - 1);
                QString icon = local + QLatin1Char('/') + sub + QStringLiteral("/FolderIcon.emf");
                const bool own = QFileInfo(CLocalPath::find(icon)).isFile();
                if (!own)
                    icon = CLocalPath::find(appFolder + (smallIcons ? QStringLiteral("\\icons\\folderMark.emf")
                                                                    : QStringLiteral("\\icons\\folder.emf")));
                else
                    icon = CLocalPath::find(icon);
                const QRect iconRect = smallIcons ? QRect(cell.left(), cell.top() - 2, cell.width(), cell.height() + 2)
                                                  : QRect(cell.left() + 12, cell.top() - 2, cell.width() - 24,
                                                          cell.height() - 25);
                CMetaDataList::DrawPictureFile(icon, painter, iconRect, 1, 0xFFFFFF, 0);
                // A folder's own icon stands without a caption when small icons are on.
                if (!(smallIcons && own)) {
                    painter.setFont(font);
                    painter.setPen(Qt::black);
                    const QString caption = sub.toLower();
                    const QFontMetrics metrics(font);
                    QString first = caption, second;
                    // Moves characters from the end of the first line to the second until the
                    // first fits, keeping at least one so the loop ends. The second line is not
                    // split again.
                    while (metrics.horizontalAdvance(first) > cell.width() - 4 && first.size() > 1) {
                        second.prepend(first.back());
                        first.chop(1);
                    }
                    const auto line = [&](const QString& text, int top) {
                        const int w = metrics.horizontalAdvance(text);
                        const int x = w < cell.width() - 4 ? cell.left() + (cell.width() - w) / 2 : cell.left() + 2;
                        painter.drawText(QPoint(x, top + metrics.ascent()), text);
                    };
                    line(first, cell.bottom() - 30);
                    if (!second.isEmpty())
                        line(second, cell.bottom() - 18);
                }
            }
        }
        {
            QMutexLocker lock(&m_listLock);
            // Added only once the cell is drawn. The position in the list equals k, so the browser
            // can turn an index back into a cell.
            m_cellNames << name;
        }
        emit rectDrawn(cell);
        ++k;
    }
    // Also reached after a stop, so the browser repaints what was drawn up to then.
    emit rectDrawn(QRect(QPoint(0, 0), area));
}

#include "moc_CGrBrowserThread.cpp"
