#pragma once
#include "WDialogBase.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QUuid>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class WAbstractWordlistStore;
class WDialogPreviewWidget;
class WGraphic;
class WLocalWordlistStore;
class WWordlistChangesCommitter;
class WWordlistStoreClient;

// "Save wordlist changes": commits an environment's own (custom) wordlist
// entries to real wordlists. The user picks a wordlist (or makes a new
// one), adds the selected entries or all of them, and may delete entries
// the environment does not use. Closing the dialog, in any way, commits:
// each added entry is inserted into its wordlist and leaves the custom
// entries, and the environment's words are pointed at the wordlist that now
// holds it (entriesMoved).
class WSaveWordListChangesDialog : public WDialogBase
{
    Q_OBJECT
public:
    // Over the current environment's store and the program's wordlists.
    explicit WSaveWordListChangesDialog(QWidget* parent = nullptr);
    // Over the stores given.
    WSaveWordListChangesDialog(QWidget* parent, WLocalWordlistStore* local, WAbstractWordlistStore* global);
    ~WSaveWordListChangesDialog() override;

    QListWidget* entriesList() const { return m_entries; }
    QListWidget* wordlistWidget() const { return m_wordlists; }
    QLineEdit* currentWordListEdit() const { return m_currentWordlist; }
    QLineEdit* newWordlistName() const { return m_newName; }
    QComboBox* entriesFilterComboBox() const { return m_filter; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* addAllButton() const { return m_addAll; }
    QPushButton* deleteEntryBtn() const { return m_delete; }
    QLabel* entryStatusLabel() const { return m_status; }
    WWordlistChangesCommitter* committer() const { return m_committer; }

signals:
    void showLater();
    // Entry identifier to the wordlist that now holds it.
    void entriesMoved(const QHash<QUuid, QUuid>& moves);

public slots:
    void accept() override;
    void reject() override;

protected slots:
    void receiveWordlistData(const WWordlistInfo& info, int userData, bool success, const QString& error);
    void populateWordlistChangesList();
    void receiveWordlistComplete(const QUuid& newId, int userData, bool success, const QString& error);
    void selectedWordlistChanged();
    void selectedEntriesChanged();
    void addButtonPressed();
    void addAllButtonPressed();
    void deleteEntry();
    void checkButtons();
    void makeNewWordList();
    void getAndShowWordlists();
    void removeEntry(QListWidgetItem* item);

protected:
    void showEvent(QShowEvent* event) override;
    // The entry identifiers the environment's words use; none without a
    // current environment.
    virtual QSet<QUuid> usedEntries() const;
    // The warning and information boxes; tests answer them silently.
    virtual void warn(const QString& title, const QString& text);
    virtual bool hasAllUserAccess() const;

private:
    void build();
    bool entryInUse(const WWordlistEntry& entry) const;
    WWordlistEntry entryOf(const QListWidgetItem* item) const;
    void addEntryToSelectedWordlist(QListWidgetItem* item);

    QPointer<WLocalWordlistStore> m_local;
    WAbstractWordlistStore* m_global = nullptr;
    WGraphic* m_preview = nullptr;
    QList<WWordlistEntry> m_added;
    QList<WWordlistEntry> m_deleted;
    WWordlistStoreClient* m_client = nullptr;
    WWordlistChangesCommitter* m_committer = nullptr;
    bool m_committed = false;

    QListWidget* m_entries;
    QListWidget* m_wordlists;
    QLineEdit* m_newName;
    QLineEdit* m_currentWordlist;
    WDialogPreviewWidget* m_previewFrame;
    QLabel* m_status;
    QPushButton* m_makeNew;
    QPushButton* m_delete;
    QPushButton* m_add;
    QPushButton* m_addAll;
    QComboBox* m_filter;
};
