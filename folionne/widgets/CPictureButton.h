#pragma once
#include <QString>
#include <QToolButton>

// A push button of the bars and palettes that shows a picture instead of a
// caption, swaps to a pressed picture while held down, clicks audibly when
// pressed and can hand its picture to the page by a drag.
//
// Its picture is a picture file when its owner names one; a button given
// none (or a file that is not there) shows the icon its owner drew for it,
// which is how the bars' pictures are made in this program.
class CPictureButton : public QToolButton
{
    Q_OBJECT
public:
    explicit CPictureButton(QWidget* parent = nullptr);

    // The MIME type of a dragged picture path: the program's own clipboard
    // format.
    static QString DragMimeType() { return QStringLiteral("application/x-mqyclipformat"); }
    // The click every left press plays: "click.wav" in "wavs" of the
    // program folder.
    static QString ClickSound();

    int m_nLeftMargin = 2;
    int m_nTopMargin = 2;
    QString m_strPicture;
    QString m_strPressedPicture;
    QString m_strDisplayedPicture;
    // Played on a right press; empty for none.
    QString m_strSound;
    int m_nPictureWidth = 32;
    int m_nPictureHeight = 32;
    bool m_bDragEnabled = false;
    QString m_strDragText;
    int m_nDragValue = 0;

signals:
    // Each sound the button plays, as it starts it (the click of a left
    // press, the button's own sound on a right press).
    void soundRequested(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    QSize sizeHint() const override;

private:
    void playSound(const QString& path);
    // The picture file to draw now; empty when the button shows its icon.
    QString shownFile();
};
