#pragma once
#include "WXmlSerializer.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>

class QTemporaryDir;
class WDrawable;
class WAbstractWordlistStore;
class WLocalWordlistStore;
class WWordlistEntry;
class WWordlistInfoList;
class WZipper;

// Saves a drawable tree as the document archive and loads it back: a zip
// file holding "doc.xml" first, then the files of binary items and any
// extra files. Builds on the drawables' XML writer and reader.
//
// Saving never damages the file it replaces: the archive is written to a
// temporary file beside the target and takes the target's place (one
// rename) only when every entry went in and the archive is complete; on
// any failure the old file stays and the result is false.
//
// Loading unpacks into a private new folder per load (so nothing of an
// earlier load can be taken for this one), refuses archives the zipper
// finds unsafe or damaged, and fails when "doc.xml" is missing or does not
// parse. The folder goes with endLoad or the serializer.
class WDocumentXmlSerializer : public WXmlSerializer
{
public:
    WDocumentXmlSerializer();
    virtual ~WDocumentXmlSerializer();

    static const QString& documentXmlFilename();

    // Saving.
    void beginSave(const QString& appTitle, const QString& appVersion);
    // A new top-level element under the root; the current node is the root.
    QDomElement createTopLevelNode(const QString& name);
    // A new top-level element whose children are given as UTF-8 XML and go
    // into "doc.xml" as they are, without being built as DOM (a document's
    // text is most of its file). Wordlist identifiers are mapped in it as
    // in the rest of the document (restoreCustomWordlistUuids).
    void addTopLevelSection(const QString& name, const QByteArray& children);
    // The children go into "doc.xml" as given, in the element's place.
    bool addXmlChildren(QDomElement& element, const QByteArray& children) override;
    // "DocData" with the title and author, holding the drawable's element.
    void addDocument(const WDrawable& drawable, const QString& title, const QString& author);
    // A file to travel in the archive under its bare name; the result is
    // its number (the same file twice gives the same number), -1 when the
    // file does not exist.
    int addBinary(const QString& path);
    // A binary item: the file's number as "BIN" and five digits, its bare
    // name as text; the file goes into the archive once however often it is
    // named.
    bool addBinary(const QString& key, const QString& filePath) override;
    // Makes item (of this or another XML text that goes into the archive)
    // the binary item of the file, as above; false, item untouched, when
    // the file does not exist.
    bool setBinaryItem(QDomElement& item, const QString& filePath);
    // Only a bare name that this load unpacked is ever opened; the file is
    // handed to the resource cache, whose copy outlives the load (without a
    // cache, the unpacked file is given and goes with endLoad).
    bool loadBinary(const QString& key, QString& fileName, QString& objectId) override;
    const QStringList& binaryFiles() const { return m_binaryFiles; }
    // An extra file stored under a bare entry name.
    bool addExtraFile(const QString& path, const QString& entryName);
    virtual bool saveFile(const QString& path);
    // Removes what saves of the file that were killed left beside it
    // (".NAME.saving-XXXXXX" and the files made from that name); the files
    // of a save still running (its reservation is locked) stay. Runs at
    // every save and load of the file; returns the number removed.
    static int removeStaleSaves(const QString& path);
    // Removes the private folders of killed saves from the temporary base
    // (a running save keeps its folder locked); `own` is left alone.
    static int removeStaleWorkFolders(const QString& own = QString());

    // Loading.
    // Top-level elements that the next loads keep out of the DOM and hand
    // over as their XML (sectionXml): the first element of each name among
    // the root's children.
    void setSectionsKeptAsXml(const QStringList& names) { m_keptNames = names; }
    // The whole element of a kept section as UTF-8 XML, with wordlist
    // identifiers mapped as updateDocumentEvanescentWordlistUuids maps them;
    // empty when the file has none (it may then be in the DOM: a file this
    // cannot cut safely is read whole).
    QByteArray sectionXml(const QString& name) const;
    // Elements, at any depth, that the next loads keep out of the DOM: each
    // holds only a marker there, and keptXml gives its whole XML (wordlist
    // identifiers mapped as in the sections above). A document's text is
    // most of its file.
    void setElementsKeptAsXml(const QStringList& names) { m_keptElementNames = names; }
    QByteArray keptXml(const QDomElement& element) const override;
    bool beginLoad(const QString& path, QString& appTitle, QString& appVersion);
    // Reads a plain "doc.xml" (not an archive) into the document; the
    // load has no files beside it, so binary items and carried wordlists
    // are not found. False, with the reason in errorString(), for a file
    // that is missing, too large or not XML.
    bool loadXML(const QString& xmlPath);
    // The document type name of the loaded document ("" when it has none).
    QString documentTypeName() const;
    // The document's top drawable, or null.
    WDrawable* loadDocument(QString& title, QString& author, QObject* parent);
    // The element of a top-level node, or a null element.
    QDomElement findDocumentElement(const QString& name) const;
    // The path of a file this load extracted, by its bare name; empty for
    // anything else (a path, a climbing name, a file the archive lacked).
    QString extractedFile(const QString& name) const;
    const QStringList& extractedFiles() const { return m_extractedFiles; }
    void endLoad();

    // The fixed identifier that stands in files for a document's own
    // custom wordlist entries (in memory they name its evanescent list).
    static QUuid customWordlistId();
    // Concept codes ("cc" elements) naming the evanescent wordlist are made
    // to name the custom wordlist identifier (before saving), and back
    // (after loading). The walk starts at the document element when start
    // is null. The result is the number of codes changed.
    int restoreCustomWordlistUuids(const QUuid& evanescent, QDomElement start = QDomElement());
    int updateDocumentEvanescentWordlistUuids(const QUuid& evanescent, QDomElement start = QDomElement());

    // The picture browser's folder, kept relative to the resource or the
    // symbol picture folder. Folders are compared without regard to case
    // but stored and restored with their own case.
    static bool relativeBrowserPath(const QString& folder, const QString& base, QString& relative);
    void saveGraphicBrowserInfo(const QString& currentFolder, const QString& resourcesFolder,
                                const QString& picturesFolder);
    // The folder to start the browser in: a stored folder that lies inside
    // its base (never one that climbs out of it), else the picture folder
    // (and false).
    bool loadGraphicBrowserInfo(const QString& resourcesFolder, const QString& picturesFolder,
                                QString& startFolder) const;

    // Whether restricted symbols are shown: only when the file asks for
    // them and the user's settings allow them.
    bool loadRestrictedSymbols(bool userAllows) const;
    // The unpacked file of a topic wordlist named in the file; empty when
    // the name is not a bare file name or the archive did not carry it.
    QString topicWordlistFile(const QString& wordlistName) const;

    // What became of a topic wordlist the document carried.
    enum TopicRestore {
        TopicCopied = 0,    // installed as a new file
        TopicMerged = 1,    // its entries replaced or joined the installed list's
        TopicKeptNewer = 2, // the installed list changed later: left alone
        TopicNameTaken = 3, // another wordlist has that file: left alone
        TopicMissing = 4,   // the archive did not carry it
        TopicFailed = 5,    // a file could not be read or written
        TopicKeptByUser = 6 // the user chose to leave the installed list as it was
    };
    // Installs the topic wordlist the archive carried under `name` (with its
    // identifier and last change as "Wordlists" names them) in the folder of
    // the target context. The carried file is read before anything is
    // written; whatever is written goes through a temporary file that
    // replaces the target only when complete; and the file of a wordlist
    // with another identifier is never replaced. `installed` are the
    // wordlists the wordlist store knows. A list of the topic context is
    // shared by all users: merging into it asks WTopicMergeQuestion first,
    // and a refusal keeps it as it was (TopicKeptByUser, with the reason
    // in `error`).
    TopicRestore restoreTopicWordlist(const QString& name, const QUuid& id, const QDateTime& modified,
                                      const QString& targetFolder, int targetContext,
                                      const WWordlistInfoList& installed, QString* error = nullptr) const;

    // The entries of a compiled wordlist file, in file order; false when
    // the file does not open or read as one.
    static bool readCompiledWordlist(const QString& path, QList<WWordlistEntry>& entries);
    // Writes a compiled wordlist file through a temporary file that takes
    // its place only when complete.
    static bool writeCompiledWordlist(const QString& path, const QList<WWordlistEntry>& entries);
    // The carried entries replace the installed ones with their identifier
    // (the first) or join them at the end.
    static void mergeWordlistEntries(QList<WWordlistEntry>& installed, const QList<WWordlistEntry>& carried);

    // The "Wordlists" section: the topic and third-party wordlists the used
    // entries (wordlist, entry) come from, the custom entries they use (the
    // document's own and those of the user's own wordlist) and whether
    // restricted symbols are shown. Each described topic wordlist's file
    // (topicFolder/NAME.tykf) travels in the archive. Concept codes naming
    // the user's first own wordlist are made to name the custom wordlist.
    void addWordlistInfo(const QList<QPair<QUuid, QUuid>>& usedEntries, const WLocalWordlistStore& local,
                         const QUuid& evanescent, WAbstractWordlistStore& wordlists, const QString& topicFolder);
    // Reads the section into the document's store: third-party wordlists
    // (false when one is not installed under its identifier: the document
    // must be symbolised again), topic wordlists installed in topicFolder
    // (see restoreTopicWordlist), custom entries (those the user's own
    // wordlist has are left to it, and their codes point to it again) and
    // restricted symbols. A file without the section changes nothing.
    // What was not installed or merged, in words for the user, is added
    // to `warnings`.
    bool loadWordlistInfo(WLocalWordlistStore& local, WAbstractWordlistStore& wordlists, const QString& topicFolder,
                          int topicContext, QStringList* warnings = nullptr);

    // Why the last save or load failed.
    QString errorString() const { return m_error; }
    QDomElement rootNode() const;

    // Where private extraction folders are made (the system's temporary
    // folder unless set).
    static void setTemporaryBase(const QString& folder);
    static QString temporaryBase();

protected:
    virtual QString documentDescriptor() const;
    // Adds the binary items and extra files; false when one cannot go in.
    virtual bool addExtraFiles(WZipper& zipper);
    bool fail(const QString& error);
    // The custom entries the used (wordlist, entry) pairs name, the
    // document's own and those of the user's own wordlists (asked of
    // `wordlists`; left out without it), as "customEntries" in the
    // section; codes naming the user's first own wordlist are made to name
    // the custom wordlist.
    void writeCustomEntries(QDomElement& section, const QList<QPair<QUuid, QUuid>>& usedEntries,
                            const WLocalWordlistStore& local, const QUuid& evanescent,
                            WAbstractWordlistStore* wordlists);
    // Reads "customEntries" into the store: entries the user's own
    // wordlists hold are left to them and their codes point to them again;
    // the others replace the store's entry with their identifier or join.
    void readCustomEntries(const QDomElement& section, WLocalWordlistStore& local,
                           WAbstractWordlistStore* wordlists);

private:
    bool parseDocument(QByteArray bytes, QString& message, int& line, int& column);
    // Whether an entry of this save already has the name (case aside).
    bool entryNameTaken(const QString& name) const;
    // The name itself when free, else the first free "stem (N).suffix".
    QString freeEntryName(const QString& wanted) const;
    int mapSectionSources(const QString& from, const QString& to);
    static QString keptElementMarker();
    static QString keptElementKey(qsizetype n);

    QStringList m_binaryFiles;
    // The archive entry name of each binary file (same order).
    QStringList m_binaryNames;
    QList<QByteArray> m_savedSections;
    QStringList m_keptNames;
    QStringList m_keptElementNames;
    QHash<QString, QByteArray> m_keptSections;
    QList<QPair<QString, QString>> m_extraFiles;
    QStringList m_extractedFiles;
    std::unique_ptr<QTemporaryDir> m_extraction;
    QString m_error;
};
