/*
 * Declares the widget that joins a file model, a sorting proxy and a thumbnail view with its
 * delegate. The constructor makes only the two models; createControls must be called for the
 * buttons and the view, and until then view() and delegate() return null. Many slots are virtual,
 * so a derived panel can replace single steps, while setCurrentBrowserDir itself is fixed.
 */
#pragma once
#include <QFrame>
#include <QPointer>

class QFileSystemWatcher;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVariant;
class WFileBrowserModel;
class WGraphicBrowser;
class WGraphicBrowserItemDelegate;
class WGraphicBrowserProxyModel;
class WSpeakingThumbnailView;

// The picture browser's contents: folder navigation, the four picture
// sources, the two drop-mode buttons and the thumbnail view, laid out for a
// tall or a wide dock.
class WGraphicBrowserBody : public QFrame
{
    Q_OBJECT
public:
    // Items the view lays out between two looks at the event queue.
    static constexpr int layoutBatchSize = 100;

    // The browser must not be null: it becomes the parent, its signals are connected and its
    // settings are read throughout.
    explicit WGraphicBrowserBody(WGraphicBrowser* browser);
    ~WGraphicBrowserBody() override;

    virtual QSize graphicItemSize() const;
    virtual QString getXmlForMimeDrag(const QString& path) const;
    static QFont fontPointSizeFromItemSize(int size);
    QString currentFolder() const { return m_currentFolder; }
    WSpeakingThumbnailView* view() const;
    WGraphicBrowserItemDelegate* delegate() const;
    WFileBrowserModel* fileModel() const { return m_fileModel; }
    WGraphicBrowserProxyModel* proxyModel() const { return m_proxyModel; }
    QSize sizeHint() const override;

signals:
    void itemPicked(QVariant* item);

public slots:
    void setCurrentBrowserDir(const QString& newDirectory);
    void browserClick(const QModelIndex& proxyModelIndex);
    virtual void showStartFolder();
    virtual void createControls();
    virtual void goToMyPictures();
    virtual void goToSharedPictures();
    virtual void goToPellixPictures();
    virtual void goToApplicationIcons();
    virtual void layoutControls();
    virtual void navigateUp();
    virtual void setDropInParagraphMode();
    virtual void setDropOnSymbolMode();
    virtual void handleDropModeChanged();
    virtual void handleItemSizeChanged();
    // Used as a pair with endResetView; between the two the view has no workers.
    void beginResetView();
    void endResetView();
    void refreshBrowserContents();

protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // One set of controls for each dock orientation. The pointers are null until createControls
    // and own nothing; the widgets belong to their Qt parents, so copying a Page copies no widget.
    struct Page
    {
        QWidget* page = nullptr;
        QPushButton* up = nullptr;
        QToolButton* inlineDrop = nullptr;
        QToolButton* symbolDrop = nullptr;
        QFrame* frame = nullptr;
        QPushButton* myPictures = nullptr;
        QPushButton* sharedPictures = nullptr;
        QPushButton* pellixPictures = nullptr;
        QPushButton* icons = nullptr;
    };
    Page makePage(bool horizontal);
    void setUpConnections();

    WGraphicBrowser* m_browser;
    // Keeps showEvent from making its connections twice.
    bool m_shownOnce = false;
    bool m_controlsCreated = false;
    QPointer<WSpeakingThumbnailView> m_view;
    QPointer<WGraphicBrowserItemDelegate> m_delegate;
    WFileBrowserModel* m_fileModel;
    WGraphicBrowserProxyModel* m_proxyModel;
    QPointer<QFileSystemWatcher> m_watcher;
    // The path last given to setCurrentBrowserDir, which may be empty.
    QString m_currentFolder;
    QStackedWidget* m_stack = nullptr;
    Page m_horizontal;
    Page m_vertical;
};
