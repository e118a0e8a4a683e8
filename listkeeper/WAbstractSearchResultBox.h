#pragma once

#include "WDialogBase.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QModelIndex;
class QStandardItemModel;
class QToolButton;
class WSearchListView;

// The window a browser opens from its search field: the matches of one
// search, stepped through with Up and Dn or picked in the list, each handed
// back to the browser through the subclass's selectedEntry. A result is
// never used once the searched data has changed since the search: the
// window then says so and shows nothing until the next search. Closing it
// only hides it; the browser keeps it for the next search.
class WAbstractSearchResultBox : public WDialogBase
{
    Q_OBJECT
public:
    explicit WAbstractSearchResultBox(QWidget* parent = nullptr);
    ~WAbstractSearchResultBox() override;

    // Searches data for text; false (and nothing shown) when the data is
    // missing or of the wrong kind.
    bool startSearch(QObject* data, const QString& text);
    // Forgets the search; a shown result gives way to a message.
    void invalidate();
    // True while a result is shown and its data has not changed since.
    bool resultIsCurrent();

    QLabel* matchLabel() const { return m_labelMatch; }
    QLineEdit* searchedWordField() const { return m_searchedWord; }
    WSearchListView* resultList() const { return m_list; }

public slots:
    void select();
    virtual void up();
    virtual void down();
    virtual void selectedEntry(const QModelIndex& index) = 0;

protected:
    virtual bool runSearch(QObject* data, const QString& text) = 0;
    virtual void clearResults() = 0;
    // A number that changes with every change of the data's contents.
    virtual quint64 revisionOf(QObject* data) const = 0;
    virtual void selectCurrentMatch();
    // Shows a subclass's result model (the idle model when null).
    void showModel(QStandardItemModel* model);

private:
    void step(int delta);

    QPointer<QObject> m_data;
    quint64 m_revision = 0;
    QPointer<QStandardItemModel> m_idle;
    QLineEdit* m_searchedWord = nullptr;
    QLabel* m_labelMatch = nullptr;
    WSearchListView* m_list = nullptr;
    QToolButton* m_up = nullptr;
    QToolButton* m_select = nullptr;
    QToolButton* m_down = nullptr;
};
