#pragma once
#include <QDialog>
#include <QString>

class QProcess;

// The damaged-autosave clearer's one window. "Aceptar" moves the
// page-layout program's autosave "temp.fnk" out of the temporary folder
// into the documents folder as "emailToPellix.fnk", so that the program
// starts clean, and offers to mail that copy to the maker's support.
// Mail goes through the desktop's mail composer (xdg-email), which the user
// sends from.
class CTempsweepDlg : public QDialog
{
    Q_OBJECT
public:
    CTempsweepDlg(const QString& tempFolder, const QString& documentsFolder, QWidget* parent = nullptr);

    static QString SupportAddress();
    static QString AskToSendText();
    static QString NoMailClientText();
    static QString CopyFailedText(const QString& target);
    static QString DeleteFailedText(const QString& source);

    QString AutosavePath() const;
    QString CopyPath() const;

public slots:
    // "Aceptar".
    void accept() override;

private:
    bool moveAutosave();
    void sendCopy();
    void tell(const QString& text);

    QString m_tempFolder;
    QString m_documentsFolder;
    QProcess* m_mail = nullptr;
};
