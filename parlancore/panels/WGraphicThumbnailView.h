#pragma once
#include <QListView>
#include <QPoint>

// The picture browser's list of thumbnails: a left press on a picture may
// start a drag that carries the picture (its path, its thumbnail and a user
// graphic as drawable XML); a press and release without moving clicks it.
class WGraphicThumbnailView : public QListView
{
    Q_OBJECT
public:
    explicit WGraphicThumbnailView(QWidget* parent = nullptr);
    ~WGraphicThumbnailView() override;

    bool currentlyDragging() const { return m_dragging; }
    QPoint dragOrigin() const { return m_dragOrigin; }
    QString draggedFile() const { return m_draggedFile; }

public slots:
    void setRootIndex(const QModelIndex& index) override;
    virtual void dragFinished();

protected slots:
    // As the base view, less its question to the display server where the
    // pointer is, which waits for the server at every scroll step: the
    // hover mark follows the pointer's next move instead.
    void verticalScrollbarValueChanged(int value) override;
    void horizontalScrollbarValueChanged(int value) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The path of the picture under a point, or empty.
    QString filePathAt(const QPoint& point) const;

private:
    QPoint m_dragOrigin;
    bool m_dragging = false;
    QString m_draggedFile;
};
