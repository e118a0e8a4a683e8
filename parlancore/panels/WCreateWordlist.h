#pragma once
#include "WDialogBase.h"

#include <QString>
#include <QUuid>

class QLineEdit;
class QPushButton;

// Names a new, empty topic wordlist. "Create wordlist" asks the wordlist
// store to create it; once the store has answered, the new wordlist joins
// the topic wordlists of the current document's or environment's choice,
// the wordlists are enumerated again and the dialog accepts. A refusal is
// reported and the dialog stays open with the typed name. Cancel leaves
// without creating anything.
class WCreateWordlist : public WDialogBase
{
    Q_OBJECT
public:
    explicit WCreateWordlist(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~WCreateWordlist() override;

    QLineEdit* nameEdit() const { return m_name; }
    QPushButton* createButton() const { return m_create; }
    QPushButton* cancelButton() const { return m_cancel; }
    // The width the window needs for its whole title.
    int titleWidth() const;

public slots:
    void makeNewWordlist();
    void receiveWordlistComplete(const QUuid& newUuid, int userData, bool success, const QString& error);
    void slotEnumerationComplete();

protected:
    // Shows the store's refusal; a test records it instead.
    virtual void reportFailure(const QString& title, const QString& text);

private:
    QLineEdit* m_name = nullptr;
    QPushButton* m_create = nullptr;
    QPushButton* m_cancel = nullptr;
};
