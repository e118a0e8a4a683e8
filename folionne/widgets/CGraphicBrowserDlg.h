#pragma once
#include <QRect>
#include <QString>
#include <QWidget>

class CDriveComboBox;
class CGrBrowserThread;
class CPictureGlosses;
class QPushButton;
class QScrollBar;
class QToolButton;

// The picture browser of the side panel: the pictures and subfolders of
// one folder as a grid of thumbnails drawn by a worker thread, the
// drive-and-folder list, an up button and buttons for the person's two
// picture areas and the shared picture folder. A left click on a picture
// chooses it for the page (the program places it where the page is
// clicked next); a right click speaks its name. Pictures and folders below
// the shared pictures folder are listed, shown in the menu and spoken by
// their labels in the gloss list.
class CGraphicBrowserDlg : public QWidget
{
    Q_OBJECT
public:
    explicit CGraphicBrowserDlg(QWidget* parent = nullptr);
    ~CGraphicBrowserDlg() override;

    void GoToFolder(const QString& path);
    void ShowFolder(const QString& path);
    void LayoutThumbnails();
    // Stops the worker and waits for it (the panel's hide).
    void ShutDown();
    void ClearLastRequestedFolder() { m_strLastRequested.clear(); }
    // Forgets the chosen picture: no cell marked, nothing waiting to be
    // placed on the page.
    void ClearSelection();
    // The drive-and-folder list above the pictures; folders below the
    // shared pictures folder show the glosses of the list given.
    CDriveComboBox* FolderBox() const { return m_folderBox; }
    void SetGlosses(const CPictureGlosses* glosses, const QString& sharedFolder);

    QString CurrentFolder() const { return m_strCurrentFolder; }
    QStringList CellNames() const;
    int SelectedCell() const { return m_nSelectedCell; }
    bool IsBusy() const;
    QRect ThumbnailArea() const { return m_area; }
    int Columns() const { return m_nColumns; }
    int VisibleRows() const { return m_nRows; }
    int TotalHeight() const;
    int RowHeight() const;
    QImage GridImage() const;
    // The cell at a point of the widget; -1 for none.
    int CellAt(const QPoint& point) const;
    void OnButtonA() { areaButton(3); }
    void OnButtonB() { areaButton(4); }
    void OnButtonShared();
    void OnUp();
    // A picture dragged from the panel onto the page: its file, as the
    // path the page resolves (the program's own drag type).
    static QString DragMimeType() { return QStringLiteral("application/x-folionne-picture"); }
    // The file of the picture in a cell, or empty (a folder, no cell).
    QString PicturePathAt(int cell) const;

signals:
    // The text the program speaks for a right click.
    void speakRequested(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void areaButton(int area);
    void onRectDrawn(const QRect& rect);
    void onResetScroll();
    QString displayText(const QString& name, bool folder) const;

    CGrBrowserThread* m_worker;
    CDriveComboBox* m_folderBox;
    QToolButton* m_up;
    QScrollBar* m_scroll;
    QPushButton* m_shared;
    QString m_strLastRequested;
    QString m_strCurrentFolder;
    const CPictureGlosses* m_pGlosses = nullptr;
    QString m_strSharedFolder;
    QRect m_area;
    int m_nColumns = 3;
    int m_nRows = 8;
    int m_nSelectedCell = -1;
    // Where the left button went down on a picture, for a drag.
    QPoint m_pressPoint;
    int m_nPressedCell = -1;
};
