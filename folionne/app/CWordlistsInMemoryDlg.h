#pragma once
#include <QDialog>

class QListWidget;

// "Listas de palabras en memoria": the wordlists the current document has
// loaded, in lower case, those of the shared wordlist folder by their path
// below it.
class CWordlistsInMemoryDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CWordlistsInMemoryDlg(QWidget* parent = nullptr);
    void OnInitDialog(const QStringList& wordlistFiles, const QString& sharedWordlistFolder);
    QStringList Entries() const;

private:
    QListWidget* m_list;
};
