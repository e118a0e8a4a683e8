#pragma once
#include <QWidget>

// One picture box of the editor pages: white inside, a black outline (red
// when selected), the picture fitted and centred; a metafile is played with
// its black drawn in the entry's colour, any other picture drawn as it is.
// As a colour sample it is filled with the colour, without an outline.
class CPictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit CPictureBox(QWidget* parent = nullptr, bool colourSample = false);

    void SetPicture(const QString& file, int colour);
    void SetSelected(bool selected);
    void SetColour(int colour);
    QString File() const { return m_file; }
    bool Selected() const { return m_selected; }

    // The picture's place in the box: a picture whose aspect (width x 50 /
    // height) is wider than the box takes its full width, else its full
    // height; centred.
    static QRect FitPicture(const QRect& box, int aspect);
    static int Aspect(const QString& file);

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_file;
    int m_colour = 0;
    bool m_selected = false;
    bool m_colourSample = false;
};
