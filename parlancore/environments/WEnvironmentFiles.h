#pragma once
#include <QHash>
#include <QUuid>
#include "WAbstractEnvironmentFiles.h"

class WDocumentCmlStore;
class WDocumentXmlSerializer;
class WSubdocument;

// The environments' answers to the file operations of the managers below
// them: environments in environment windows, and their document and
// environment archives.
class WEnvironmentFiles : public WAbstractEnvironmentFiles
{
public:
    WEnvironmentFiles();
    ~WEnvironmentFiles() override;

    WEnvironment* create(bool documentOnly, QMdiArea& area) override;
    WEnvironment* environmentOf(QMdiSubWindow* window) const override;
    QMdiSubWindow* windowOf(WEnvironment* environment) const override;
    void activate(WEnvironment* environment) override;
    bool isDocumentOnly(WEnvironment* environment) const override;
    bool hasStages(WEnvironment* environment) const override;
    void addStage(WEnvironment* environment, int position) override;
    QString environmentFilename(WEnvironment* environment) const override;
    QString documentFilename(WEnvironment* environment) const override;
    void setEnvironmentFilename(WEnvironment* environment, const QString& file) override;
    void setDocumentFilename(WEnvironment* environment, const QString& file) override;
    void setEnvironmentSaved(WEnvironment* environment) override;
    void setDocumentSaved(WEnvironment* environment) override;
    void markUnsaved(WEnvironment* environment) override;
    void newDocument(WEnvironment* environment, bool clearUndo) override;
    void cursorToStart(WEnvironment* environment) override;
    bool saveDocument(WEnvironment* environment, const QString& file, const QString& module,
                      QString& error) override;
    bool saveEnvironment(WEnvironment* environment, const QString& file, const QString& module,
                         QString& error) override;
    bool loadDocument(WEnvironment* environment, const QString& file, QString& error) override;
    WEnvironment* loadEnvironment(const QString& file, QMdiArea& area, QString& error) override;
    QThread* startBackgroundSave(WEnvironment* environment, const QString& file, bool useMode,
                                 const QString& module, QObject* owner) override;
    bool listsAnyStack(WEnvironment* environment) const override;
    QWidget* environmentWidget(WEnvironment* environment) const override;
    WDesktopWidget* documentWidget(WEnvironment* environment) const override;
    void lookUpSymbolsAgain(WEnvironment* environment) override { resymboliseText(environment); }
    WDrawableWidget* stageWidgetAt(WEnvironment* environment, const QPoint& globalPos) const override;
    // Makes the box's cell lead to the target (see linkCommand).
    QUndoCommand* createLink(WCommandBox* source, WAbstractStackable* target) const override;

    // The undoable step that makes a cell lead to a grid or tray: its link
    // pointed at the target, or a link to it added when the cell has none;
    // null when it leads there already or no link can be made.
    static QUndoCommand* linkCommand(WCommandBox* source, WAbstractStackable* target);
    // A link dropped on a stackable: the step above, done as a step of the
    // undo history (a stackable that links cells itself, through its
    // "setLinkedFrom(QObject*)", does so); false when nothing changed.
    static bool linkFrom(WCommandBox* source, WAbstractStackable* target);

    // The text region of the document, made inside the first page's margins
    // when the document has none yet.
    static WSubdocument* ensureTextBody(WEnvironment* environment);
    // The document's text is its master text region, saved in its archive
    // as the desktop's one child drawable: the region's items, its words
    // and their formatting as "cmlData", then each paragraph's settings
    // (alignment, indents, leading, tabs, bullet, pictures) as "paraData".
    // A live document's region is written with its desktop; this adds the
    // text of an auto-save copy, which has no region of its own.
    static void saveTextBody(WEnvironment& environment, WDocumentXmlSerializer& s);
    // The region's element as above but without its words, each picture
    // whose file travels inside the archive naming the file by its path:
    // what an auto-save copy takes on the GUI thread and writes on its own.
    static QByteArray regionXmlWithoutWords(const WSubdocument& body);
    // Puts such an element under the archive's desktop with the words
    // (the children of "cmlData" as XML), each picture file put into the
    // archive and named there by its entry; a picture whose file has gone
    // since is left out.
    static void addRegion(const QByteArray& regionXml, const QByteArray& words, WDocumentXmlSerializer& archive);
    // The top-level section in which earlier builds kept the text beside
    // the desktop; such files still open.
    static QString olderTextSectionName();
    // The store of the document's text, or null when it has none.
    static WDocumentCmlStore* textStore(WEnvironment* environment);
    // Reads the text back into the master region (made when the document
    // has none): the desktop's text region, else the section of earlier
    // builds; a file with neither opens empty.
    static bool loadTextBody(WEnvironment* environment, WDocumentXmlSerializer& s, QString& error);
    // Sends every paragraph of the document's text for symbolisation again,
    // as when the file named wordlists this computer lacks.
    static void resymboliseText(WEnvironment* environment);
    // Every text of the environment (its stages' too) names the wordlist an
    // entry moved to for the words of that entry (entry to wordlist); how
    // many words changed.
    static int updateWordlistEntries(WEnvironment* environment, const QHash<QUuid, QUuid>& moves);

private:
    static bool loadOlderTextSection(WSubdocument& body, WDocumentXmlSerializer& s, QString& error);
};
