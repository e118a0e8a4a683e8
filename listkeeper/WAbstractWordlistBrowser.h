#pragma once

#include "WAbstractResourceBrowser.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"

#include <QDateTime>
#include <QPointer>
#include <QUuid>
#include <functional>
#include <memory>
#include <vector>

class QModelIndex;
class QPushButton;
class QStringListModel;
class WResourceBrowserControl;
class WResourceData;
class WResourceDataSearchResultBox;
class WUserInputSentry;

// A pane that shows one wordlist as a sorted list of keys (cat, cat [1],
// cats ...), keeps its entries in a WResourceData, tells the previewer
// which entry is current, and adds, edits, deletes and takes in entries.
// Entries of one word are numbered 0, 1, 2 ... in the order their symbols
// are preferred; the number is the entry's priority. File actions go to the
// controller, which reports their outcome.
class WAbstractWordlistBrowser : public WAbstractResourceBrowser
{
    Q_OBJECT
public:
    explicit WAbstractWordlistBrowser(QWidget* parent = nullptr);
    ~WAbstractWordlistBrowser() override;

    WResourceData* resourceData() const { return m_data; }
    WResourceBrowserControl* browserControl() const { return m_browserControl; }
    int hasResourceId() const override;

    void setModified(bool modified);
    bool isModified() const;
    bool isEditModified() const { return m_editModified; }
    // While one lives, the list's clicks and current row do not reach the
    // previewer (the program is choosing rows, not the user); the last one
    // to go connects them again, whatever way its scope is left.
    class PreviewerPause
    {
    public:
        explicit PreviewerPause(WAbstractWordlistBrowser* browser);
        ~PreviewerPause();
        PreviewerPause(const PreviewerPause&) = delete;
        PreviewerPause& operator=(const PreviewerPause&) = delete;
        // The browser is going: nothing is connected again.
        void forget();

    private:
        QPointer<WAbstractWordlistBrowser> m_browser;
    };

    void populate(const QList<WWordlistEntry>& entries);
    // The same in steps of a few milliseconds each, so that a long list
    // never holds up the user's input; done runs once the list shows. A
    // newer fill or a new wordlist cancels one still running.
    void populateInSteps(const QList<WWordlistEntry>& entries, const std::function<void()>& done);
    bool isFilling() const { return m_fillGeneration != m_finishedGeneration; }
    bool addEntry(const WWordlistEntry& entry, const QUuid& source, bool refresh);
    int nextWordEntry(const QString& text, QString& key, bool allocate) const;
    // Adds each entry not here yet (nor earlier in the list) under its
    // word's next key, then shows the list at the last one added; returns
    // how many were added.
    int addEntries(const QList<WWordlistEntry>& entries, const QUuid& source);
    // The same in slices of a few milliseconds, the event loop turning
    // between them: the window paints, and takes no input until done runs
    // (with how many were added; 0 when a new wordlist called it off).
    void addEntriesInSlices(const QList<WWordlistEntry>& entries, const QUuid& source,
                            const std::function<void(int added)>& done);
    // The positions in the list of the entries that are not here yet, nor
    // earlier in the list.
    QList<int> acceptedEntries(const QList<WWordlistEntry>& entries) const;
    // addFromLoading in slices, as addEntriesInSlices; done gets its result
    // and errors (false, no errors, when a new wordlist called it off).
    void addFromLoadingInSlices(const QList<WWordlistEntry>& list, bool keepIdentifiers,
                                const std::function<void(bool ok, const QStringList& errors)>& done);
    QList<WWordlistEntry> currentSelectionList(QUuid& wordlist) const;
    QList<WWordlistEntry> allWordlistEntriesList(QUuid& wordlist) const;
    void selectFirstEntry();
    void selectCurrentOrFirstEntry();
    void setSelectionEnabled(bool on) override;

    void removeAllEntries();
    void saveWordlistAsync();
    // -1 without data, 1 when it holds a compiled wordlist, 0 otherwise.
    int resourceOpenState() const;
    // The key of the current row, empty when none.
    QString currentKey() const;
    void selectKey(const QString& key);
    WResourceDataSearchResultBox* searchBox() const;

    // The control fields.
    void setFileName(const QString& name);
    QString fileName() const;
    void setFolder(const QString& folder);
    QString folder() const;
    void setEntriesCount(int count);
    int entriesCount() const;
    void setLastChange(const QDateTime& when);
    void setWordlistContext(int context);
    void setWordlistId(const QUuid& id);
    QUuid wordlistId() const;
    // Every entry's custom pictures now belong to this wordlist.
    void retargetBackupIds();

    static bool equalEntries(const WWordlistEntry& a, const WWordlistEntry& b);
    // A word may not be empty nor end in . , ; ! : " or ' (other signs, such
    // as the ones of "c++" or "what?", are part of words).
    static bool wordIsValid(const QString& word);

signals:
    void currentSelected(const WWordlistEntry& entry, const QUuid& wordlist, const QUuid& backupWordlist);

public slots:
    void setEditModified(bool modified);
    void newWordlist(bool promptSaveChanges = true);
    void newWordlistPromptSaveChanges() { newWordlist(true); }
    void openWordlist();
    void saveWordlist();
    void saveAsWordlist();
    void importTyk();
    void importMox();
    void exportTyk();
    void exportMox();
    void exportTxt();
    bool addFromLoading(const QList<WWordlistEntry>& list, QStringList& errors, bool keepIdentifiers);
    void clean();
    // The first user button: hidden here; the copier's "< Copy".
    void invokeUser1() override {}
    void add() override;
    void remove() override;
    void edit() override;
    // Puts the entries of the current word in the order the user prefers,
    // through the symbol preference dialog.
    void symbolPreference() override;
    void updateWordlistEntryPreviewer(const QModelIndex& index);
    void asyncSaveDone();
    // Opens (or brings back) the search window on the entries whose word
    // holds the text of the search field.
    void search() override;
    // A match chosen in the search window: its row is selected and shown.
    void onSearchReturn(const QString& key, const QString& word, const QUuid& wordlistEntryId,
                        const QUuid& wordlistInfoId, const QUuid& backupWordlistInfoId);

protected:
    virtual QString searchWindowTitle() const;
    void resetView() override;
    void rebuildModel(const QString& current);
    // Returns the key the entry got.
    QString storeUnderNextKey(WWordlistEntry entry);

private:
    // What PreviewerPause does when the first comes and the last goes.
    void attachPreviewer();
    void detachPreviewer();
    struct Intake;
    // Runs an intake's steps in slices until it is done or a newer fill or
    // new wordlist calls it off; the window takes no input meanwhile.
    void runInSlices(const std::shared_ptr<Intake>& intake);
    void runIntake(const std::shared_ptr<Intake>& intake);
    // Unsaved work may be replaced by an import: none, or the user said so
    // (Yes saves it instead, Cancel calls the import off).
    bool mayImport();
    void renumberWord(const QString& word);
    // Shows the entry of a row in the previewer, whatever it holds.
    void showEntryAt(const QModelIndex& index);
    bool arrangePreference(const QString& key);
    // Stores one entry of a delivered list (its paths in marker form).
    void populateOne(WWordlistEntry entry);
    static QList<int> priorityOrder(const QList<WWordlistEntry>& entries);

    WResourceData* m_data = nullptr;
    WResourceBrowserListView* m_list = nullptr;
    QStringListModel* m_model = nullptr;
    QPointer<WResourceDataSearchResultBox> m_searchBox;
    WResourceBrowserControl* m_browserControl = nullptr;
    // Asks before another entry takes the place of unapplied changes.
    WUserInputSentry* m_sentry = nullptr;
    QPushButton* m_editButton = nullptr;
    bool m_editModified = false;
    bool m_previewerConnected = false;
    int m_previewerPauses = 0;
    std::vector<std::weak_ptr<Intake>> m_intakes;
    // The intakes run to their end at once (the synchronous forms).
    bool m_synchronousIntake = false;
    int m_fillGeneration = 0;
    int m_finishedGeneration = 0;
};
