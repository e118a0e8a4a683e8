#pragma once
#include "WDialogBase.h"

#include <QPointer>

class QCheckBox;
class QFrame;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class WLocalWordlistStore;
class WWordlistInfoList;
class WWordlistStoreClient;

// Chooses the topic and symbol-set wordlists the current environment's
// symbolisation consults, and whether restricted symbols are shown. Both
// take effect when the dialog is confirmed; Cancel changes nothing.
class WWordlistChooserDialog : public WDialogBase
{
    Q_OBJECT
public:
    // The store edited; the wordlist keeper's current one when null.
    explicit WWordlistChooserDialog(QWidget* parent = nullptr, WLocalWordlistStore* store = nullptr);
    ~WWordlistChooserDialog() override;

    void multipleSelection(bool multiple);
    QListWidget* topicList() const { return m_topics; }
    QListWidget* thirdPartyList() const { return m_thirdParty; }
    QCheckBox* restrictedSymbolsCheckBox() const { return m_restricted; }

signals:
    // The choice was stored: the environment copies the entries it can no
    // longer reach to the user's wordlist and is symbolised again.
    void wordlistsChanged();

public slots:
    void accept() override;

protected slots:
    void receiveWordlistData(const WWordlistInfoList& wordlists, int userData, bool success, const QString& error);
    void slotItemClicked(QListWidgetItem* item);

protected:
    void showEvent(QShowEvent* event) override;

private:
    WLocalWordlistStore* store() const;

    QPointer<WLocalWordlistStore> m_store;
    bool m_shownOnce = false;
    QPointer<WWordlistStoreClient> m_client;
    QListWidget* m_topics;
    QListWidget* m_thirdParty;
    QPushButton* m_moreOptions;
    QFrame* m_moreOptionsFrame;
    QCheckBox* m_restricted;
};
