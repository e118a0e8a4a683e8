#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;
class Quillpage;
class WSplashScreen;

// Developer runs of the program, chosen by environment variables and idle
// otherwise:
//   QUILLPAGE_READY_EXIT=1   prints "ready_ms=N" (milliseconds from the
//                            start of main to a window ready for typing),
//                            the mode and the text of the open document,
//                            and ends the program;
//   QUILLPAGE_RECOVER=yes|no answers the offer to recover the work of a
//                            run that did not end cleanly;
//   QUILLPAGE_AUTOSAVE=N     with the walkthrough: auto-save every N
//                            seconds; after the sentence is typed, waits
//                            for an auto-save of it, prints
//                            "autoSaved=FILE", stops auto-saving and
//                            waits to be ended from outside;
//   QUILLPAGE_WALKTHROUGH=D  pictures of the splash, the main window, a
//                            typed sentence, the speller panel, symbol
//                            chooser and picture browser beside it, and
//                            the same document saved,
//                            closed and opened again, into folder D, with
//                            what was seen printed as "key=value" lines.
class QuillpageWalkthrough : public QObject
{
    Q_OBJECT
public:
    explicit QuillpageWalkthrough(const QElapsedTimer& started);
    ~QuillpageWalkthrough() override;

    void watchSplash(WSplashScreen* splash);
    void watchWindow(Quillpage* window);

    // The sentence typed by the walkthrough.
    static QString sentence() { return QStringLiteral("The cat sat on the mat."); }
    // The text and the number of picwords showing symbols in the current
    // document: paragraphs joined by "|".
    static QString currentText();
    static int currentSymbolCount();
    static int currentWordCount();

private:
    void ready();
    void typeSentence();
    void afterTyping(int waited);
    void showPanels();
    void afterSpelling();
    void saveAndReopen();
    void afterReopening(int waited);
    void awaitAutoSave(int step);
    void shoot(QWidget* widget, const QString& name) const;
    QString panelsShown() const;
    static void print(const QString& key, const QString& value);

    QElapsedTimer m_started;
    QString m_folder;
    bool m_readyExit = false;
    bool m_done = false;
    int m_autoSave = 0;
    QPointer<Quillpage> m_window;
    int m_splashShots = 0;
};
