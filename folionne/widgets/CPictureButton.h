#pragma once
#include <QAbstractButton>
#include <QString>

// A push button of the tool bars and palettes that shows a picture file
// instead of a caption, swaps to a pressed picture while held down, clicks
// audibly and can hand its picture to the page by a drag.
class CPictureButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit CPictureButton(QWidget* parent = nullptr);

    // The frame tool state a drag leaves for the page view: the next frame
    // drawn takes the dragged picture.
    struct FrameToolState {
        bool frameDrawing = false;
        bool pictureFrame = false;
        bool alternativeStyle = false;
        bool toolPicture = false;
        QString toolPicturePath;
        int toolPictureValue = 0;
        CPictureButton* sourceButton = nullptr;
        int cornerCode = 0;
    };
    static FrameToolState& ToolState();
    // The MIME type of a dragged picture path: the program's own clipboard
    // format.
    static QString DragMimeType() { return QStringLiteral("application/x-mqyclipformat"); }

    int m_nLeftMargin = 2;
    int m_nTopMargin = 2;
    QString m_strPicture;
    QString m_strPressedPicture;
    QString m_strDisplayedPicture;
    QString m_strSound;
    int m_nPictureWidth = 32;
    int m_nPictureHeight = 32;
    bool m_bDragEnabled = false;
    QString m_strDragText;
    int m_nDragValue = 0;
    // The click sound ("wavs/click.wav" of the program folder); empty for
    // none.
    QString m_strClickSound;

signals:
    void soundRequested(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    QSize sizeHint() const override;
};
