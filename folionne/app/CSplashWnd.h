#pragma once
#include <QImage>
#include <QWidget>

// The picture shown while the program starts: centred on the screen, drawn
// scaled into the whole window on white. It does not take the keyboard.
class CSplashWnd : public QWidget
{
public:
    CSplashWnd();
    // Loads the picture and shows the window; false (and no window) when
    // the picture cannot be read.
    bool Show(const QString& picturePath);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};
