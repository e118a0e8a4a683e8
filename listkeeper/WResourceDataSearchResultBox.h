#pragma once

#include "WAbstractSearchResultBox.h"

#include <QUuid>

class QStandardItemModel;
class WResourceData;

// The search window of a wordlist browser: every entry whose word contains
// the searched text, case ignored, listed by its key in key order. A chosen
// match goes back to the browser through indexTo.
class WResourceDataSearchResultBox : public WAbstractSearchResultBox
{
    Q_OBJECT
public:
    // The roles each match carries besides its key.
    enum Role {
        WordRole = Qt::UserRole + 1,
        EntryIdRole,
        WordlistIdRole,
        BackupWordlistIdRole,
    };

    explicit WResourceDataSearchResultBox(QWidget* parent = nullptr);
    ~WResourceDataSearchResultBox() override;

signals:
    void indexTo(const QString& key, const QString& word, const QUuid& wordlistEntryId, const QUuid& wordlistInfoId,
                 const QUuid& backupWordlistInfoId);

public slots:
    void selectedEntry(const QModelIndex& index) override;

protected:
    bool runSearch(QObject* data, const QString& text) override;
    void clearResults() override;
    quint64 revisionOf(QObject* data) const override;

private:
    bool fillResults(WResourceData* data, const QString& text);

    QPointer<QStandardItemModel> m_results;
};
