#pragma once

#include "WAbstractSearchResultBox.h"

class QStandardItemModel;
class WResourceStore;

// The search window of the designer: every listed picture whose file name
// contains the searched text, case ignored, in the order of the list. A
// chosen match goes back to the designer as its row in the list, with
// whether the previewer shows colour.
class WResourceStoreSearchResultBox : public WAbstractSearchResultBox
{
    Q_OBJECT
public:
    // The roles each match carries besides its file name.
    enum Role {
        PathRole = Qt::UserRole + 1,
        RowRole,
    };

    explicit WResourceStoreSearchResultBox(QWidget* parent = nullptr);
    ~WResourceStoreSearchResultBox() override;

signals:
    void indexTo(int row, bool colourList);

public slots:
    void selectedEntry(const QModelIndex& index) override;

protected:
    bool runSearch(QObject* data, const QString& text) override;
    void clearResults() override;
    quint64 revisionOf(QObject* data) const override;

private:
    bool fillResults(WResourceStore* store, const QString& text);

    QPointer<QStandardItemModel> m_results;
};
