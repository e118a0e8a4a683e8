/*
 * Lets the user walk through folders and hands on the picture that is clicked. createControls
 * makes two pages, one per dock orientation, but a single thumbnail view that layoutControls moves
 * between them. Folder changes go through setCurrentBrowserDir, which sets the file model's root
 * and maps it through the sorting proxy to the view; clicks travel the other way, from proxy index
 * to file path. Drop mode and thumbnail size live in the owning WGraphicBrowser, whose signals
 * this widget follows.
 */
#include "WGraphicBrowserBody.h"

#include "WDockWidget.h"
#include "WFileBrowserModel.h"
#include "WGraphicBrowser.h"
#include "WGraphicBrowserItemDelegate.h"
#include "WGraphicBrowserProxyModel.h"
#include "WInterfaceManager.h"
#include "WSpeakingThumbnailView.h"
#include "WSettingsAndDefaults.h"
#include "WUserEventManager.h"
#include "WUserGraphic.h"
#include "WXmlSerializer.h"
#include "private/WPanelServices.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

WGraphicBrowserBody::WGraphicBrowserBody(WGraphicBrowser* browser)
    : QFrame(browser)
    , m_browser(browser)
    , m_fileModel(new WFileBrowserModel(this))
    , m_proxyModel(new WGraphicBrowserProxyModel(this))
{
    // Which files are pictures the proxy decides (see its pictureSuffixes).
    m_fileModel->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    // The first showEvent switches the model on; until then refreshBrowserContents does not list
    // the folder again.
    m_fileModel->setEnabled(false);
    m_proxyModel->setSourceModel(m_fileModel);
    // Rows arrive after the folder is set, and dynamic sorting puts them in their places as they
    // come.
    m_proxyModel->setDynamicSortFilter(true);
    m_proxyModel->setSortLocaleAware(true);
    m_proxyModel->setSortCaseSensitivity(Qt::CaseInsensitive);
    m_proxyModel->sort(0, Qt::AscendingOrder);
    connect(browser, &WGraphicBrowser::itemDisplaySizeChanged, this, &WGraphicBrowserBody::handleItemSizeChanged);
}

WGraphicBrowserBody::~WGraphicBrowserBody()
{
    // Workers stop before the delegate whose cache they fill goes.
    if (m_view)
        m_view->killWorkers();
}

// Makes one page without a parent. The stack adopts it in createControls, and the nested layouts
// make the page the parent of the loose buttons and the frame. The frame's layout stays empty
// until the view is put in.
WGraphicBrowserBody::Page WGraphicBrowserBody::makePage(bool horizontal)
{
    // Object names end in H or V, so the same button can be told apart on the two pages, as
    // upDirBtnH and upDirBtnV.
    const QString s = horizontal ? QStringLiteral("H") : QStringLiteral("V");
    Page p;
    p.page = new QWidget;
    p.page->setObjectName(horizontal ? QStringLiteral("hFileBrowser") : QStringLiteral("vFileBrowser"));
    p.up = new QPushButton;
    p.up->setObjectName(QStringLiteral("upDirBtn") + s);
    p.up->setFixedSize(40, 40);
    p.up->setIconSize(QSize(40, 40));
    if (!horizontal)
        p.up->setToolTip(tr("Show parent directory"));
    auto modeButton = [&](const QString& name, const QString& tip) {
        auto* b = new QToolButton;
        b->setObjectName(name + s);
        b->setMinimumSize(40, 40);
        b->setIconSize(QSize(40, 40));
        b->setCheckable(true);
        b->setToolTip(tip);
        return b;
    };
    p.inlineDrop = modeButton(QStringLiteral("inlineDropButton"), tr("Insert pictures into the document"));
    p.symbolDrop = modeButton(QStringLiteral("symbolDropButton"), tr("Replace symbols with pictures"));
    p.frame = new QFrame;
    p.frame->setObjectName(horizontal ? QStringLiteral("fileHFrame") : QStringLiteral("fileVFrame"));
    p.frame->setFrameShape(QFrame::NoFrame);
    auto* frameLayout = new QVBoxLayout(p.frame);
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    auto source = [&](const QString& name, const QString& text) {
        auto* b = new QPushButton(text);
        b->setObjectName(name + s);
        return b;
    };
    p.myPictures = source(QStringLiteral("myPicturesBtn"), tr("My Pictures"));
    p.sharedPictures = source(QStringLiteral("sharedPicturesBtn"), tr("Shared Pictures"));
    p.pellixPictures = source(QStringLiteral("pellixPicturesBtn"), tr("Pellix Pictures"));
    p.icons = source(QStringLiteral("iconsBtn"), horizontal ? tr("Icons") : tr("Application Icons"));
    // This row has no parent yet; the branch below nests it in the left column or in the top bar.
    auto* modes = new QHBoxLayout;
    modes->setSpacing(0);
    modes->addWidget(p.inlineDrop);
    modes->addWidget(p.symbolDrop);
    if (horizontal) {
        auto* layout = new QHBoxLayout(p.page);
        layout->setSpacing(6);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* left = new QVBoxLayout;
        left->setSpacing(6);
        left->addWidget(p.up);
        left->addStretch();
        left->addLayout(modes);
        auto* right = new QVBoxLayout;
        right->setSpacing(6);
        for (QPushButton* b : {p.myPictures, p.sharedPictures, p.pellixPictures, p.icons})
            right->addWidget(b);
        right->addStretch();
        layout->addLayout(left);
        layout->addWidget(p.frame, 1);
        layout->addLayout(right);
    } else {
        auto* layout = new QVBoxLayout(p.page);
        layout->setSpacing(6);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* top = new QHBoxLayout;
        top->setSpacing(0);
        top->addWidget(p.up);
        top->addStretch();
        top->addLayout(modes);
        auto* bottom = new QVBoxLayout;
        bottom->setSpacing(3);
        for (QPushButton* b : {p.myPictures, p.sharedPictures, p.pellixPictures, p.icons})
            bottom->addWidget(b);
        layout->addLayout(top);
        layout->addWidget(p.frame, 1);
        layout->addLayout(bottom);
    }
    nsPanelServices::setButtonIcon(p.inlineDrop, QStringLiteral("insertpic"));
    nsPanelServices::setButtonIcon(p.symbolDrop, QStringLiteral("imgtosym"));
    nsPanelServices::setButtonIcon(p.up, QStringLiteral("upfolder"));
    return p;
}

void WGraphicBrowserBody::createControls()
{
    // A second call would build the pages again and connect the new controls on top of the old
    // ones.
    if (m_controlsCreated)
        return;
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("hboxLayout"));
    outer->setSpacing(4);
    outer->setContentsMargins(9, 9, 9, 9);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("widgetStack"));
    outer->addWidget(m_stack);
    m_horizontal = makePage(true);
    m_vertical = makePage(false);
    m_stack->addWidget(m_horizontal.page);
    m_stack->addWidget(m_vertical.page);
    m_stack->setCurrentWidget(m_vertical.page);

    // The view starts on the vertical page; layoutControls below moves it if the dock is
    // horizontal.
    m_view = new WSpeakingThumbnailView(m_vertical.frame);
    m_view->setIconSize(graphicItemSize());
    m_view->setSpacing(4);
    m_view->setFont(fontPointSizeFromItemSize(m_browser->itemDisplaySize()));
    m_delegate = new WGraphicBrowserItemDelegate(this);
    m_view->setItemDelegate(m_delegate);
    m_view->createWorkers();
    m_vertical.frame->layout()->addWidget(m_view);
    handleDropModeChanged();
    // Set before showStartFolder runs below, because that does nothing while this is false.
    m_controlsCreated = true;
    m_view->setModel(m_proxyModel);
    m_view->setWrapping(true);
    m_view->setResizeMode(QListView::Adjust);
    // Holds because the delegate's sizeHint looks at font and icon size but not at the index, so
    // one measurement serves the whole folder.
    m_view->setUniformItemSizes(true);
    // A folder of a thousand pictures is laid out a batch at a time between
    // events, not in one pass that holds the GUI thread.
    m_view->setLayoutMode(QListView::Batched);
    // With 100 items a batch, a folder of 1000 pictures takes ten steps.
    m_view->setBatchSize(layoutBatchSize);
    layoutControls();
    setUpConnections();
    showStartFolder();
}

// Runs after the pages and the view exist. A mode button only asks the browser for the mode; the
// check marks follow when insertGrModeChanged comes back to handleDropModeChanged.
void WGraphicBrowserBody::setUpConnections()
{
    for (Page* p : {&m_horizontal, &m_vertical}) {
        connect(p->up, &QPushButton::clicked, this, &WGraphicBrowserBody::navigateUp);
        connect(p->myPictures, &QPushButton::clicked, this, &WGraphicBrowserBody::goToMyPictures);
        connect(p->sharedPictures, &QPushButton::clicked, this, &WGraphicBrowserBody::goToSharedPictures);
        connect(p->pellixPictures, &QPushButton::clicked, this, &WGraphicBrowserBody::goToPellixPictures);
        connect(p->icons, &QPushButton::clicked, this, &WGraphicBrowserBody::goToApplicationIcons);
        connect(p->symbolDrop, &QToolButton::clicked, this, &WGraphicBrowserBody::setDropOnSymbolMode);
        connect(p->inlineDrop, &QToolButton::clicked, this, &WGraphicBrowserBody::setDropInParagraphMode);
    }
    connect(m_browser, &WGraphicBrowser::insertGrModeChanged, this, &WGraphicBrowserBody::handleDropModeChanged);
    connect(m_view, &QAbstractItemView::clicked, this, &WGraphicBrowserBody::browserClick);
}

void WGraphicBrowserBody::showEvent(QShowEvent* event)
{
    // The program's icons are offered only in the user's own interfaces.
    const WInterfaceManager* interfaces = WInterfaceManager::mgr();
    // Without an interface manager the mode counts as NoInterface, which hides the icons buttons.
    const int modeType = interfaces ? int(interfaces->modeType()) : int(WInterfaceManager::NoInterface);
    const bool ownInterface =
        modeType == WInterfaceManager::UserDocumentInterface || modeType == WInterfaceManager::UserEnvironmentInterface;
    for (const Page* p : {&m_horizontal, &m_vertical})
        if (p->icons)
            p->icons->setVisible(ownInterface);
    // Connected on the first show only; repeated on later shows, one click would be processed
    // several times.
    if (!m_shownOnce) {
        m_shownOnce = true;
        m_fileModel->setEnabled(true);
        connect(m_browser, &WInterfaceWidget::orientationChanged, this, &WGraphicBrowserBody::layoutControls);
        connect(this, &WGraphicBrowserBody::itemPicked, m_browser, &WGraphicBrowser::processItemSelection);
    }
    QFrame::showEvent(event);
}

// With no start folder, or before createControls has got far enough, the current folder is left as
// it is.
void WGraphicBrowserBody::showStartFolder()
{
    if (!m_browser->startDirectory().isEmpty() && m_controlsCreated)
        setCurrentBrowserDir(m_browser->startDirectory());
}

// Moves model, watcher and view to the folder together. An empty path is given to the model as it
// is but is not watched.
void WGraphicBrowserBody::setCurrentBrowserDir(const QString& newDirectory)
{
    m_fileModel->setRootPathForRefresh(newDirectory);
    delete m_watcher.data();
    m_watcher = new QFileSystemWatcher(this);
    if (!newDirectory.isEmpty())
        m_watcher->addPath(newDirectory);
    // Listing starts with the root path; the view follows as rows arrive.
    const QModelIndex source = m_fileModel->setRootPath(newDirectory);
    // The view sits on the proxy, so the file model's index has to be mapped before it can serve
    // as root. Before createControls there is no view, and only the model and the stored path
    // change.
    if (m_view)
        m_view->setRootIndex(m_proxyModel->mapFromSource(source));
    // Stays last: refreshBrowserContents passes m_currentFolder itself as the argument, so
    // clearing the member further up would empty the path still in use.
    m_currentFolder = newDirectory;
}

void WGraphicBrowserBody::browserClick(const QModelIndex& proxyModelIndex)
{
    if (!proxyModelIndex.isValid())
        return;
    // Indexes from the view belong to the proxy; they are mapped back before the file model is
    // asked about them.
    const QModelIndex source = m_proxyModel->mapToSource(proxyModelIndex);
    const QString path = m_fileModel->filePath(source);
    // A folder is entered. A file leaves as a newly allocated variant that this class does not
    // delete, so ownership goes with the signal.
    if (m_fileModel->isDir(source))
        setCurrentBrowserDir(path);
    else
        emit itemPicked(new QVariant(path));
}

namespace {
// Takes off one slash at most: "pictures/" becomes "pictures", and "pictures" stays as it is.
QString withoutSlash(QString folder)
{
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}
} // namespace

// A folder from the user's settings wins and is used as written. The standard one stands in when
// there is no event manager or the setting is empty.
void WGraphicBrowserBody::goToMyPictures()
{
    QString folder;
    if (WUserEventManager* events = WUserEventManager::mgr())
        folder = events->settings().picsAArea();
    setCurrentBrowserDir(folder.isEmpty() ? withoutSlash(nsPanelServices::directory(WDir::UserPictures)) : folder);
}

// Chooses as goToMyPictures does, from the second picture area and the shared folder.
void WGraphicBrowserBody::goToSharedPictures()
{
    QString folder;
    if (WUserEventManager* events = WUserEventManager::mgr())
        folder = events->settings().picsBArea();
    setCurrentBrowserDir(folder.isEmpty() ? withoutSlash(nsPanelServices::directory(WDir::SharedPictures)) : folder);
}

void WGraphicBrowserBody::goToPellixPictures()
{
    QString folder = nsPanelServices::directory(WDir::PellixPictures);
    // Cuts the last character without looking at it, so the directory has to come with a closing
    // slash. An empty one stays empty.
    if (!folder.isEmpty())
        folder.chop(1);
    setCurrentBrowserDir(folder);
}

void WGraphicBrowserBody::goToApplicationIcons()
{
    QString folder = nsPanelServices::directory(WDir::ProgramIcons);
    if (!folder.isEmpty())
        folder.chop(1);
    setCurrentBrowserDir(folder);
}

// Starts from the folder the view shows, or from m_currentFolder when the view has no valid root.
// "/home/pictures" has its last slash at 5 and leads to "/home"; there the slash is at 0 and the
// result is empty. A path without a slash or shorter than four characters, such as "C:/", also
// leads to the empty path.
void WGraphicBrowserBody::navigateUp()
{
    QString path = m_currentFolder;
    if (m_view && m_view->rootIndex().isValid())
        path = m_fileModel->filePath(m_proxyModel->mapToSource(m_view->rootIndex()));
    const int slash = int(path.lastIndexOf(QLatin1Char('/')));
    setCurrentBrowserDir(slash < 0 || path.size() < 4 ? QString() : path.left(slash));
}

void WGraphicBrowserBody::setDropInParagraphMode()
{
    m_browser->setInsertGrMode(WGraphicBrowser::DropInParagraph);
}

void WGraphicBrowserBody::setDropOnSymbolMode()
{
    m_browser->setInsertGrMode(WGraphicBrowser::DropOnSymbol);
}

// Sets the buttons of both pages, so the hidden page is right when the dock turns. setChecked does
// not emit clicked, so this cannot set off another change of mode.
void WGraphicBrowserBody::handleDropModeChanged()
{
    const bool inParagraph = m_browser->insertGrMode() == WGraphicBrowser::DropInParagraph;
    for (Page* p : {&m_horizontal, &m_vertical}) {
        // The pages hold null pointers until createControls has filled them.
        if (!p->inlineDrop)
            continue;
        p->inlineDrop->setChecked(inParagraph);
        p->symbolDrop->setChecked(!inParagraph);
    }
}

// Cached pictures have the old size, so the cache is emptied in the first half and filled again
// after the second has set the new size and font.
void WGraphicBrowserBody::handleItemSizeChanged()
{
    beginResetView();
    endResetView();
}

// First half of a reset; endResetView must follow, or the view is left without workers. The
// workers stop before the cache is cleared, since one still running could put an old picture back.
void WGraphicBrowserBody::beginResetView()
{
    if (m_view)
        m_view->killWorkers();
    if (m_delegate)
        m_delegate->clearCache();
}

void WGraphicBrowserBody::endResetView()
{
    if (!m_view)
        return;
    // The new sizes are set before the workers start, so that no thumbnail is ordered at the old
    // one.
    m_view->setIconSize(graphicItemSize());
    m_view->setFont(fontPointSizeFromItemSize(m_browser->itemDisplaySize()));
    m_view->createWorkers();
    m_view->startCaching();
}

void WGraphicBrowserBody::refreshBrowserContents()
{
    beginResetView();
    // Override cursors form a stack, so this one needs its restore below; a return in between
    // would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (m_fileModel->isEnabled() && !m_currentFolder.isEmpty()) {
        // Emptying the root first makes setting the same folder again a real change.
        // m_currentFolder keeps its value meanwhile, as only setCurrentBrowserDir writes it.
        m_fileModel->setRootPath(QString());
        setCurrentBrowserDir(m_currentFolder);
    }
    QApplication::restoreOverrideCursor();
    endResetView();
}

// Runs at the end of createControls and on orientation changes once the panel has been shown.
// Without a dock the vertical page is used.
void WGraphicBrowserBody::layoutControls()
{
    if (!m_view)
        return;
    WDockWidget* dock = m_browser->dockWidget();
    const bool horizontal = dock && dock->orientation() == Qt::Horizontal;
    const Page& page = horizontal ? m_horizontal : m_vertical;
    if (m_view->parentWidget() && m_view->parentWidget()->layout())
        m_view->parentWidget()->layout()->removeWidget(m_view);
    m_stack->setCurrentWidget(page.page);
    m_view->setParent(page.frame);
    page.frame->layout()->addWidget(m_view);
    // setParent hides a widget, so the view has to be shown again.
    m_view->show();
}

// The side is a fraction of the primary screen's height, cut to whole pixels: 0.125 of a screen
// 1080 high gives 135 by 135. Without a screen a height of 1024 is assumed.
QSize WGraphicBrowserBody::graphicItemSize() const
{
    int height = 1024;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        height = screen->geometry().height();
    const int side = int(WGraphicBrowser::itemBaseSize(m_browser->itemDisplaySize()) * height);
    return QSize(side, side);
}

// Starts from the default font on each call, so the steps do not add up over repeated changes.
// From 9 points, Tiny gives 8, Small 8.5, Large 11 and ExtraLarge 13; Normal and unknown values
// keep 9.
QFont WGraphicBrowserBody::fontPointSizeFromItemSize(int size)
{
    QFont font;
    const double base = font.pointSizeF();
    switch (size) {
    case WGraphicBrowser::Tiny:
        font.setPointSizeF(base - 1);
        break;
    case WGraphicBrowser::Small:
        font.setPointSizeF(base - 0.5);
        break;
    case WGraphicBrowser::Large:
        font.setPointSizeF(base + 2);
        break;
    case WGraphicBrowser::ExtraLarge:
        font.setPointSizeF(base + 4);
        break;
    default:
        break;
    }
    return font;
}

// Limits only the side across the dock, to 15 percent of the window or two and a half thumbnails,
// whichever is less. In a window 1000 high with thumbnails of 50, a horizontal dock gets min(150,
// 125) = 125.
QSize WGraphicBrowserBody::sizeHint() const
{
    QSize size = window() ? window()->size() : QSize(800, 600);
    const int side = graphicItemSize().width();
    WDockWidget* dock = m_browser->dockWidget();
    if (dock && dock->orientation() == Qt::Horizontal)
        size.setHeight(qMin(int(size.height() * 0.15), int(side * 2.5)));
    else
        size.setWidth(qMin(int(size.width() * 0.15), int(side * 2.5)));
    return size;
}

void WGraphicBrowserBody::contextMenuEvent(QContextMenuEvent* event)
{
    WDockWidget* dock = m_browser->dockWidget();
    const QFrame* frame = dock && dock->orientation() == Qt::Horizontal ? m_horizontal.frame : m_vertical.frame;
    // The frame's geometry is given in its parent's coordinates, so the click is mapped there
    // first. The menu opens only for clicks outside the thumbnail frame, and not before the frames
    // exist.
    if (frame && !frame->geometry().contains(frame->parentWidget()->mapFrom(this, event->pos()))) {
        QMenu menu(this);
        QAction* refresh = menu.addAction(tr("Refresh", "Refreshes the graphic browser contents"));
        // Queued, so that the refresh runs from the event loop and not inside the menu's own
        // signal.
        connect(refresh, &QAction::triggered, this, &WGraphicBrowserBody::refreshBrowserContents,
                Qt::QueuedConnection);
        menu.exec(event->globalPos());
    }
    // Accepted even when no menu opened, so the event does not go on to the parent widget.
    event->accept();
}

// Describes the picture as a graphic in XML, with the symbol flag taken from the drop mode at the
// time of the call. The graphic serves the serializer alone and has no parent, so it is deleted
// here once the text is written.
QString WGraphicBrowserBody::getXmlForMimeDrag(const QString& path) const
{
    auto* graphic = new WUserGraphic(nullptr);
    graphic->setFilename(path);
    graphic->setSymbolGraphic(m_browser->insertGrMode() == WGraphicBrowser::DropOnSymbol);
    graphic->setGeometry(QRect(QPoint(0, 0), graphicItemSize()));
    QString text;
    WXmlSerializer::serializeDrawables(text, {QPointer<WDrawable>(graphic)});
    delete graphic;
    return text;
}

// Null before createControls and again once the view is destroyed.
WSpeakingThumbnailView* WGraphicBrowserBody::view() const
{
    return m_view.data();
}

WGraphicBrowserItemDelegate* WGraphicBrowserBody::delegate() const
{
    return m_delegate.data();
}

#include "moc_WGraphicBrowserBody.cpp"
