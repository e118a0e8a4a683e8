#pragma once
#include <QDialog>

class QPlainTextEdit;

// "File Locations": where the program keeps the person's documents, the
// shared data, the shared pictures and the symbols, each in a read-only
// field (empty where the folder is not set).
class CFileLocationsDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CFileLocationsDlg(QWidget* parent = nullptr);
    void OnInitDialog(const QString& documents);
    // The four folders shown, top to bottom.
    QStringList Texts() const;

private:
    QList<QPlainTextEdit*> m_fields;
};
