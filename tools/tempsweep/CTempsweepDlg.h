#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

class QProcess;

// The damaged-autosave clearer's one window. "Aceptar" moves the
// page-layout program's autosaves (those of copies no longer running, in
// the folder the program writes them to) into the documents folder as
// "emailToPellix.fnk", so that the program starts clean, and offers to mail
// the copy to the maker's support. Mail goes through the desktop's mail
// composer (xdg-email), which the user sends from.
class CTempsweepDlg : public QDialog
{
    Q_OBJECT
public:
    CTempsweepDlg(const QString& autosaveFolder, const QString& documentsFolder, QWidget* parent = nullptr);

    static QString SupportAddress();
    static QString AskToSendText();
    static QString NoMailClientText();
    static QString NoAutosaveText();
    static QString MovedText(const QStringList& copies);
    static QString CopyFailedText(const QString& target);
    static QString DeleteFailedText(const QString& source);

    // The autosaves "Aceptar" would move now, the oldest first.
    QStringList Autosaves() const;
    // Where the n-th autosave moved is copied (from 0): "emailToPellix.fnk",
    // then "emailToPellix-2.fnk" and on.
    QString CopyPath(int n = 0) const;

public slots:
    // "Aceptar".
    void accept() override;

private:
    bool moveAutosaves();
    void sendCopies();
    void tell(const QString& text);

    QString m_autosaveFolder;
    QString m_documentsFolder;
    // The copies made by this window, to be sent.
    QStringList m_copies;
    QProcess* m_mail = nullptr;
};
