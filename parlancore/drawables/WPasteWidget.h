#pragma once
#include <QLabel>

class QMouseEvent;

// The translucent preview of pasted drawables that the user carries with
// the mouse into an environment: a left-button release inside the
// environment hands the clipboard text to the container under the drop
// point; any other release gives up and closes the preview.
class WPasteWidget : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(bool trackFromEnvironment READ trackFromEnvironment WRITE setTrackFromEnvironment)
public:
    // Preview sizes; KeepSize keeps the picture's own size.
    enum PasteSize { Large = 0, Medium = 1, Small = 2, KeepSize = 3 };

    WPasteWidget(const QString& text, const QPixmap& preview, int pasteSize, QWidget* parent, int pasteFlags = 0);
    ~WPasteWidget() override;

    // The side of the square a preview of that size fits in, from the
    // primary screen's height.
    static QSize pixelSize(int pasteSize);
    static QSize pixelSize(int pasteSize, int screenHeight);

    bool trackFromEnvironment() const { return m_trackFromEnvironment; }
    QString drawableType() const { return m_drawableType; }
    QString clipboardText() const { return m_text; }
    QSize previewSize() const { return m_size; }

signals:
    void doPaste(QPoint pos);
    void containerPasteComplete();
    void containerPasteAborted();

public slots:
    void setTrackFromEnvironment(bool on) { m_trackFromEnvironment = on; }
    // Hands the text to the container under pos (environment coordinates);
    // without one the preview stays in the user's hand.
    void paste(QPoint pos);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString m_text;
    QSize m_size = QSize(-1, -1);
    QString m_drawableType;
    int m_pasteFlags = 0;
    bool m_trackFromEnvironment = false;
};
