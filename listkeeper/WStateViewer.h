#pragma once

#include "WWordlistEntry.h"

#include <QWidget>

class QTextEdit;

// A developer's window that tells where the picture of an entry's part
// comes from: its wordlist, entry, concept code and picture location.
class WStateViewer : public QWidget
{
    Q_OBJECT
public:
    explicit WStateViewer(QWidget* parent = nullptr);

    void clear();
    void showEntryInformation(const QString& name, const QString& path, const WWordlistEntry& entry,
                              const QUuid& wordlist);
    QString text() const;

private:
    QTextEdit* m_text;
};
