#pragma once
// The word processor's main window as the program builds it, for the tests
// that use it as a user does, and the answering of the modal windows its
// actions bring up.
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class QAction;
class QWidget;
class Quillpage;
class WUserEventManager;

// A base for test classes (after QObject): the window, opened once for the
// test class, and a folder of the test's own for the files it writes.
class WQuillpageWindowFixture
{
protected:
    WQuillpageWindowFixture();
    ~WQuillpageWindowFixture();

    // What only a user with full access may do needs a shared folder the
    // user can write to (the tests give it a folder of their own). A failed
    // check fails the calling test.
    void makeSharedFolder();
    // Makes the window in use mode with the user's and the designer's
    // interfaces.
    void openWindow();
    // Every document window is marked unchanged, so that closing asks
    // nothing; then the window is hidden and closed.
    void closeWindow();

    static WUserEventManager* events();
    // The functional group's action of that name; null for none.
    static QAction* groupAction(const QString& group, const QString& name);

    std::unique_ptr<Quillpage> m_window;
    QTemporaryDir m_files;
};

// Runs the action; every modal window it opens is handed to answer, which
// must close it (an action may ask twice, as opening over a changed document
// asks about the changes before it shows the file chooser). A window still
// up a moment after its answer is answered again: a file chooser refuses to
// accept a file until its folder has been read, which under load comes late.
// The class names of the windows answered, in order.
QStringList answerModals(const std::function<void()>& action, const std::function<void(QWidget&)>& answer);
// Answers: accept or reject a dialog; close any other window.
void acceptTheDialog(QWidget& modal);
void rejectTheDialog(QWidget& modal);
