#pragma once
// Answering the modal windows an action brings up, as a user would.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <utility>

// While it lives, looks every few milliseconds for an active modal window
// of class Modal and hands the first one to the answer, which closes it
// (accepts or rejects it, or clicks one of its buttons). Made just before
// the action that brings the window up, it may be in the action's own event
// loop or in the window's; the answer belongs to that action only: once the
// object is gone nothing is left to answer a later window.
template <class Modal>
class WModalAnswer
{
public:
    explicit WModalAnswer(std::function<void(Modal&)> answer) : m_answer(std::move(answer))
    {
        // At the first turn of an event loop (a window opened with exec()
        // is there by then), and again every few milliseconds for one that
        // comes up later.
        QTimer::singleShot(0, &m_poll, [this] { look(); });
        QObject::connect(&m_poll, &QTimer::timeout, [this] { look(); });
        m_poll.start(10);
    }
    WModalAnswer(const WModalAnswer&) = delete;
    WModalAnswer& operator=(const WModalAnswer&) = delete;

    // Whether a window of that class came up (and was answered).
    bool seen() const { return m_seen; }

private:
    void look()
    {
        if (m_seen)
            return;
        auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
        if (!modal)
            return;
        m_poll.stop();
        m_seen = true;
        m_answer(*modal);
    }

    std::function<void(Modal&)> m_answer;
    QTimer m_poll;
    bool m_seen = false;
};

// Runs the action with the answer ready; whether a window of that class
// came up while it ran.
template <class Modal>
bool runAnswering(const std::function<void()>& action, std::function<void(Modal&)> answer)
{
    const WModalAnswer<Modal> answering(std::move(answer));
    action();
    return answering.seen();
}

// Answers for message boxes: the standard button given, or the button of
// that text; a box without it is rejected. The box's text goes to told
// when given.
inline std::function<void(QMessageBox&)> pressButton(QMessageBox::StandardButton which, QString* told = nullptr)
{
    return [which, told](QMessageBox& box) {
        if (told)
            *told = box.text();
        if (QAbstractButton* button = box.button(which))
            button->click();
        else
            box.reject();
    };
}

inline std::function<void(QMessageBox&)> pressButton(const QString& text, QString* told = nullptr)
{
    return [text, told](QMessageBox& box) {
        if (told)
            *told = box.text();
        for (QAbstractButton* button : box.buttons())
            if (button->text() == text) {
                button->click();
                return;
            }
        box.reject();
    };
}

// Chooses a file in a file dialog as a user who types its whole path does,
// and accepts. Selecting it in the dialog's list instead depends on the
// folder having been read and on where the keyboard is: while the name box
// has the keys, QFileDialog::selectFile() leaves the box empty, and accept()
// then finds nothing chosen and keeps the dialog open.
inline void chooseFile(QFileDialog& dialog, const QString& path)
{
    if (auto* typed = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        typed->setText(QFileInfo(path).absoluteFilePath());
    else
        dialog.selectFile(path);
    static_cast<QDialog&>(dialog).accept();
}
