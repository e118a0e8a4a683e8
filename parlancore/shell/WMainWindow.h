#pragma once
#include <QMainWindow>

// Base of the programs' main windows. Closing it empties the user's
// temporary folder (unless another program still uses it) and announces
// mainWindowClosing(), on which the main window manager keeps the window's
// geometry; tool bars and docks offer no context menu.
class WMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit WMainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~WMainWindow() override;

    QMenu* createPopupMenu() override;

signals:
    // A sound started by the program has finished playing.
    void MCIPlayComplete();
    void mainWindowClosing();

public slots:
    virtual void showAboutBox() = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
};
