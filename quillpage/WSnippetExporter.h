#pragma once
#include "ExportOptions.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;
class WDesktop;
class WParagraph;
class WProgressBarWaitWidget;
class WSubdocument;

// Exports the paragraphs of a document as picture files, one per
// paragraph, named from the paragraph's number and, on request, its text.
// File names made from text are sanitised and always stay inside the
// export folder. The export remembers the pictures it wrote in a hidden
// list in the folder, so that erasing before the next export removes those
// pictures and nothing else the user keeps there.
class WSnippetExporter : public QObject
{
    Q_OBJECT
public:
    // The hidden list of the pictures written by the last export.
    static const char* const MANIFEST_NAME;
    // The longest text part of a file name, in characters.
    static const int MAX_TEXT_LENGTH = 100;

    explicit WSnippetExporter(QObject* parent = nullptr);
    ~WSnippetExporter() override;

    // Characters that file systems refuse or that would leave the folder
    // ("/", "\", ":" ...) and control characters become blanks; runs of
    // blanks become one; blanks and dots at both ends go; the result is cut
    // to MAX_TEXT_LENGTH.
    static QString sanitisedName(const QString& text);
    // The paragraph's text as it goes into a name: trimmed, final full
    // stops removed; empty when nothing is left.
    static QString paragraphNameText(const QString& text);
    // folder (ending in "/") + prefix + number + " - " + text + extension.
    static QString pictureFileName(const QString& folder, const QString& prefix, int index, int count,
                                   const QString& text, const ExportOptions::Values& options);
    static QString extensionFor(const ExportOptions::Values& options);
    // The pictures of earlier exports still in the folder.
    static QStringList ownPictures(const QString& folder);
    // Removes them; false when one could not be removed.
    static bool eraseOwnPictures(const QString& folder);
    static void recordPictures(const QString& folder, const QStringList& fileNames);
    // Opens the folder in the desktop's file manager.
    static void showFolder(const QString& folder);

    // Paints one paragraph into a picture file ("JPG" or "PNG").
    static bool exportPara(WParagraph& para, int pageWidthMM, const QString& fileName, const QString& format,
                           const ExportOptions::Values& options);
    // The document's master text region shown by a desktop, or null.
    static WSubdocument* masterRegion(WDesktop& desktop);

    // Exports every paragraph into the folder (which must exist); true when
    // every picture was written. Skipped paragraphs are no failure.
    bool exportParagraphs(const QList<WParagraph*>& paragraphs, int pageWidthMM, const QString& folder,
                          const QString& prefix, const ExportOptions::Values& options);
    // The same for the paragraphs of a document's master region, each taken
    // as the page that shows it holds it, with its words.
    bool exportParagraphs(WSubdocument& master, int pageWidthMM, const QString& folder, const QString& prefix,
                          const ExportOptions::Values& options);
    // The paragraph as it is shown: the cursor is put at its start and
    // scrolled to, and the page's text that shows it (the master's own on
    // the first page) is waited for until its words are made.
    static WParagraph* shownParagraph(WSubdocument& master, int index);

    // The whole run behind the "export" command, with its questions and
    // messages, over the current document.
    void doExport(QWidget* window, ExportOptions& options);

protected:
    // The questions of a run; tests answer them.
    virtual bool confirmErase(QWidget* window, const QString& folder);
    virtual bool confirmOverwrite(QWidget* window, const QString& fileName);
    virtual QString chooseFolder(QWidget* window, const QString& start);
    virtual bool askPrefix(QWidget* window, QString& prefix);
    virtual bool askSetUp(QWidget* window, ExportOptions& options);
    virtual void report(QWidget* window, bool ok, const QString& folder);
    virtual void critical(QWidget* window, const QString& title, const QString& text);

private:
    // One picture of a run: false when it could not be written.
    bool exportOne(WParagraph* para, int index, int count, int pageWidthMM, const QString& base,
                   const QString& prefix, const ExportOptions::Values& options, QStringList& written);

    QWidget* m_window = nullptr;
    WProgressBarWaitWidget* m_progress = nullptr;
};
