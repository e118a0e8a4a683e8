#pragma once

#include <functional>

#include "WWordlistEntry.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

#include <QHash>
#include <QMap>
#include <QSize>
#include <QObject>
#include <QPicture>
#include <QPixmap>
#include <QPointer>
#include <QUuid>

class QThread;
class QWidget;
class WAbstractExportResourceWriter;
class WAbstractImportResourceReader;
class WAbstractWordlistBrowser;
class WOpenResourceDialog;
class WResourceData;
class WResourcePreviewer;
class WTykStore;
class WWordlistGraphicAttachment;
class WWordlistRequester;
class WWordlistStoreClient;

// The wordlist program's controller: it carries out what the browsers, the
// previewer and the menus ask, talks to the wordlist store (over the bridge
// when one runs, else in the program over the same folders) and reports
// every outcome itself. Store requests carry request numbers; what belongs
// to a request waits here under its number until the reply comes.
class WHoardlineUserEventManager : public QObject
{
    Q_OBJECT
public:
    explicit WHoardlineUserEventManager(QObject* parent = nullptr);
    ~WHoardlineUserEventManager() override;

    // Messages over the main window.
    void information(const QString& title, const QString& text);
    void warning(const QString& title, const QString& text);
    void critical(const QString& title, const QString& text);
    int askRevert(const QString& title, const QString& text);
    // The overwrite question: true only for Yes.
    bool askOverwrite();
    void openManual();

    // Opening compiled wordlists.
    void openResource(QObject* browser);
    void enumerateForOpening();
    void requestAllEntries(const QUuid& wordlist, int request);
    void setTYKFWordlistInfo(const WWordlistInfo& info, QObject* browser);
    void setUpUserWordlist();
    void findUserWordlist(const WWordlistInfoList& list);
    QUuid userWordlistId() const { return m_userWordlistId; }
    // Whether a request to the wordlist store has not answered yet.
    bool storeRequestsPending() const { return !m_pending.isEmpty(); }
    static QString contextFolder(WWordlistInfo::Context context);

    // Saving (compiled wordlists and the older formats).
    void saveWordlist(QObject* resourceData, QObject* browser);
    void saveToTykf(QObject* resourceData, QObject* browser);
    void convertToTYKFForm(QObject* resourceData);
    void createFromResourceData(const QString& name, WWordlistInfo::Context context, WResourceData* data,
                                QObject* browser);
    void overwriteFromResourceData(WResourceData* data, const QUuid& wordlist, QObject* browser);
    // From the start of a save to the store's answer: closing the window
    // waits for it, so nothing the user saved is lost.
    bool isSaving() const { return m_saving > 0; }
    // What the work a close waits for does, for the status bar.
    QString savingText() const { return m_savingText; }
    // Fills the browser with the symbols of the symbol database of the
    // program's language, to copy from.
    void openSymbolDatabase(WAbstractWordlistBrowser* browser);
    bool isOpeningSymbolDatabase() const { return m_symbolDatabaseLoading; }
    // The name of a compiled wordlist file in its area: its path below the
    // area without ".tykf".
    static QString wordlistNameOf(const QString& file, const QString& area);
    // Saving to a compiled wordlist chosen by file (what the save-as file
    // dialog gives); false when nothing was sent to the store.
    bool saveToCompiledFile(WResourceData* data, QObject* browser, WWordlistInfo::Context context,
                            const QString& file);

    // The older formats.
    void importTyk(QObject* browser);
    void importMox(QObject* browser);
    void importTykid(QObject* browser);
    bool importTykFile(QObject* browser, const QString& fileName, bool verbose,
                       const std::function<void(bool)>& then = {});
    bool importMoxFile(QObject* browser, const QString& fileName, bool verbose,
                       const std::function<void(bool)>& then = {});
    bool importTykidFile(QObject* browser, const QString& fileName, bool verbose,
                       const std::function<void(bool)>& then = {});
    bool exportTyk(QObject* resourceData, QObject* browser, bool exportMode, const QString& fileName);
    bool exportTykid(QObject* resourceData, QObject* browser, bool exportMode, const QString& fileName);
    // With an empty locale the locale dialog asks for one.
    bool exportMox(QObject* resourceData, QObject* browser, bool exportMode, const QString& fileName,
                   const QString& locale = QString());
    bool exportTxt(QObject* resourceData, QObject* browser, const QString& fileName = QString());
    bool hasLegacyFormat(QObject* browser) const;
    void saveLegacyWordlist(QObject* resourceData, QObject* browser);
    static bool noteMultiSymbolEntry(QObject* parent, const WWordlistEntry& entry, QStringList& report);
    static bool embeddedGraphicsHandler(QObject* parent, const WWordlistEntry& entry, WTykStore& line,
                                        QStringList& report, QMap<QString, QString>& emitted);
    // Writes an entry's embedded pictures as PNG files into the export
    // folder and points the line's picture fields at them.
    void dumpEmbeddedGraphics(const WWordlistEntry& entry, WTykStore& line, QMap<QString, QString>& emitted);
    // A file name for an exported picture: the word made safe for a file
    // name (no folders, no control characters, never empty).
    static QString safePictureBaseName(const QString& word);

    // Entries and the previewer.
    void loadEntryIntoPreviewer(const WWordlistEntry& entry, const QUuid& wordlist, const QUuid& backup,
                                WResourcePreviewer* previewer, bool resetTabs);
    void cacheCustomGraphics(const QUuid& wordlist, WWordlistEntry& entry);
    static void collectEmbeddedGraphicNames(const WWordlistEntry& entry, QStringList& names);
    static bool isEmbeddedGraphicName(const QString& name);
    void showGraphicInPreviewer(const QString& name, const QString& filePath, int designerMode);
    // A picture file as a graphic the wordlist carries itself; false when
    // it cannot be read as a picture.
    static bool attachmentFromFile(const QString& file, WWordlistGraphicAttachment& attachment);
    bool addGraphicToCache(const QString& name, const WWordlistGraphicAttachment& graphic);
    void clearPreviewerFields();
    // A stored picture path with its folder marker replaced by the folder's
    // name, as the user knows it.
    static QString displayPath(const QString& stored);
    // Tells the state viewer (made hidden when there is none) about the
    // picture part the user clicked.
    void showEntryInformation(const QString& name, const QString& display, const WWordlistEntry& entry,
                              const QUuid& wordlist);
    bool isColourChecked() const;
    void cleanPreviewerAfterOpen(QObject* browser);
    void cleanPreviewerAfterClose(QObject* browser);
    WAbstractWordlistBrowser* wordlistControl() const;
    void addEntriesToBrowser(WAbstractWordlistBrowser* target, const QList<WWordlistEntry>& entries,
                             const QUuid& source, const std::function<void()>& then = {});
    void addPicturesToWordlist(const QStringList& paths);
    QString addCustomGraphic();

    // Qualifiers and colour variants.
    void setQualifier(WResourcePreviewer* previewer, WWordlistEntry& entry, int which, bool checked);
    void setPersonQualifier(WResourcePreviewer* previewer, WWordlistEntry& entry, int index);
    bool hasStandardQualifier(const WWordlistEntry& entry, int symbolIndex, int which, bool colour) const;
    bool hasStandardPronoun(const WWordlistEntry& entry, int symbolIndex, bool colour, int& index) const;
    static QString colourVariantPath(bool toColour, const QString& path);
    QPicture pictureWithColourFallback(const QString& path) const;
    QPixmap pixmapWithColourFallback(const QString& path) const;
    static QStringList pathMarkers();

    // External viewers.
    void showInPictureViewer(const QString& path);
    void openInVectorEditor(const QString& path);
    void showInFolder(const QString& path);
    static QStringList viewerFormats();
    static QStringList pictureFormats();
    static QString legacyRootToMarker(const QString& path);
    static QString legacyPathToFile(const QString& path);

signals:
    void asyncSaveCompleted();
    // A save went through: what the window tells the user.
    void saved(const QString& message);
    void savingChanged(bool saving);
    // Entries made ready for the store so far (done == total once they go
    // to the store).
    void saveProgress(int done, int total);
    void clearMessageConsole();
    void clearsDesignerCache();

public slots:
    void setupPreferences();
    void refreshLegacyMyPicsFolders();
    void refreshAllResourcesFolders();
    void showMessageConsole(const QString& message);

private slots:
    void receivedEnumeratedWordlistData(const WWordlistInfoList& list, int request, bool success,
                                        const QString& error);
    void finishedDecodeWordlist(const WWordlistInfo& info, int request, bool success, const QString& error);
    void receivedAllWordlistEntries(const WWordlistEntryList& list, int request, bool success, const QString& error);
    void finishedOverwriteWordlistComplete(int request, bool success, const QString& error);
    void finishedCreateWordlistComplete(const QUuid& newUuid, int request, bool success, const QString& error);
    void finishedWordlistEnumerateRequestComplete(int request);
    void finishedWordlistInfoRequestComplete(const WWordlistInfo& info, int request);
    void onUserWordlistCreate(const QUuid& newUuid, int request, bool success, const QString& error);
    void onUserWordlistEnumerate(const WWordlistInfoList& list, int request, bool success, const QString& error);

private:
    // What waits for a store reply: the browser, and for a wordlist found
    // by name its name, context and entries.
    struct Pending {
        QPointer<QObject> browser;
        QString name;
        WWordlistInfo::Context context = WWordlistInfo::Other;
        bool hasNameAndContext = false;
        QUuid wordlist;
    };
    int remember(const Pending& pending);
    // True (and the user told) while the browser is still filling.
    bool stillOpening(QObject* browser);
    QWidget* mainWindowWidget() const;
    void beginSave(const QString& doing = QString());
    void endSave();
    // Runs work on a thread of its own and returns once it is done: the
    // window goes on painting meanwhile, takes no input, and a close waits
    // for the work (the status bar says what is being done).
    void runBesideWindow(const QString& doing, const std::function<void()>& work);
    // Converts a copy of the entries off the window's thread, then sends
    // them to the store (a new wordlist, or over pending.wordlist).
    void convertThenWrite(WResourceData* data, const Pending& pending, bool create);
    void finishStoreWrite(const Pending& pending, bool success, const QString& error, const QString& title);
    // Tells the window a save went through (entries < 0: not known yet).
    void announceSaved(const QString& fileName, int entries);
    void reportExport(WAbstractExportResourceWriter& writer, const QString& format);
    bool importFile(QObject* browser, const QString& fileName, bool verbose, WAbstractImportResourceReader& reader,
                    const QString& format, bool keepIds,
                    const std::function<void(bool)>& then = {});
    bool exportWith(WAbstractExportResourceWriter& writer, QObject* resourceData, QObject* browser, bool exportMode,
                    const QString& fileName, const QString& format, const QString& suffix);
    QString askFileName(bool save, const QString& caption, const QString& folder, const QString& filter);

    WWordlistStoreClient* m_storeClient = nullptr;
    WWordlistRequester* m_requester = nullptr;
    QPointer<WWordlistStoreClient> m_userStoreClient;
    QUuid m_userWordlistId;
    QPointer<WOpenResourceDialog> m_openDialog;
    QHash<int, Pending> m_pending;
    QList<QThread*> m_converters;
    bool m_symbolDatabaseLoading = false;
    QString m_savingText;
    int m_saving = 0;
    int m_nextRequest = 1;
    struct PendingLoad {
        int symbolIndex = 0;
        int position = 0;
        QSize size;
    };
    QHash<QString, PendingLoad> m_pendingLoads;
};
