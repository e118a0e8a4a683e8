#pragma once

#include "WDialogBase.h"
#include "WWordlistInfo.h"

#include <QUuid>

class QLabel;
class QListWidget;
class WWordlistInfoList;

// A list of wordlists to choose one from.
class WWordlistPicker : public WDialogBase
{
    Q_OBJECT
public:
    explicit WWordlistPicker(QWidget* parent = nullptr);

    void fillWordlists(const WWordlistInfoList& list);
    void setLabelText(const QString& text);
    // The chosen row's identifier, name and context; null, empty and Other
    // when none was accepted.
    void selectedWordlist(QUuid& id, QString& name, WWordlistInfo::Context& context) const;
    QListWidget* list() const { return m_list; }

public slots:
    void accept() override;
    void reject() override;

private:
    QLabel* m_label;
    QListWidget* m_list;
    QUuid m_id;
    QString m_name;
    WWordlistInfo::Context m_context = WWordlistInfo::Other;
};
