#pragma once
#include <QMainWindow>
#include <QPointer>

class QDialog;
class WUpdateChecker;

// Base of the programs' main windows. Closing it empties the user's
// temporary folder (unless another program still uses it) and announces
// mainWindowClosing(), on which the main window manager keeps the window's
// geometry; tool bars and docks offer no context menu. Keys that reach the
// window itself go through the input manager's filters first, as the
// drawing windows' keys do, so that switch keys and the held modifiers are
// seen wherever the focus is.
class WMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit WMainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~WMainWindow() override;

    QMenu* createPopupMenu() override;

    // The update check of this window (started by the program) and the
    // last update dialog made for what it found, or null.
    WUpdateChecker* updateChecker() const { return m_updateChecker; }
    QDialog* newVersionDialog() const;

signals:
    // A sound started by the program has finished playing.
    void MCIPlayComplete();
    void mainWindowClosing();

public slots:
    virtual void showAboutBox() = 0;
    // Shows the last update dialog, application-modal or not; nothing
    // without one.
    void showNewVersionDlg(bool modal);
    void showNewVersionDlg() { showNewVersionDlg(false); }
    // Makes the dialog that fits the update found, and opens it by itself
    // when the user allows that and works in an expert interface.
    void updateAvailable();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Only a key no consuming filter took gets the window's own handling.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // The interface the window shows: 2 the expert document interface, 4
    // the expert environment interface; 0 until the program says.
    virtual int interfaceModeType() const { return 0; }

private:
    WUpdateChecker* m_updateChecker = nullptr;
    QPointer<QDialog> m_newVersionDialog;
};
