#pragma once

#include "WDialogBase.h"
#include "WResourceData.h"

#include <QUuid>

class QLineEdit;
class QListView;
class QModelIndex;
class QStringListModel;
class QToolButton;

// "Symbol Preference": puts the entries of one word in the order the user
// prefers them. The keys (cat, cat [1], ...) stay where they are; Up and Dn
// swap the entries between neighbouring keys, and the entry under the bare
// word is the preferred one. A smaller priority number is preferred, so an
// entry moving up loses one from its priority and the one it passes gains
// one. The caller reads entries() back after OK.
class WPreferenceDialog : public WDialogBase
{
    Q_OBJECT
public:
    explicit WPreferenceDialog(QWidget* parent = nullptr);

    void setEntries(const WResourceData::EntryMap& entries, const QUuid& wordlistInfoId);
    const WResourceData::EntryMap& entries() const { return m_entries; }
    QListView* listView() const { return m_list; }

public slots:
    void up();
    void down();
    void selectedEntry(const QModelIndex& index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Swaps the entries of the selected row and the row `step` away (kept
    // inside the list) and selects that row.
    void move(int step);
    void showEntryOfRow(int row);
    void selectRow(int row);

    WResourceData::EntryMap m_entries;
    QUuid m_wordlistInfoId;
    QLineEdit* m_word = nullptr;
    QListView* m_list = nullptr;
    QStringListModel* m_model = nullptr;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
};
