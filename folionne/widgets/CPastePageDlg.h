#pragma once
#include <QDialog>

class CPageLockGroup;
class QLineEdit;
class QVBoxLayout;

// "Pegar Página": the pages the copied page goes onto, typed as a list
// ("3, 5, 12-15,19-"), and the locks of the copies. The dialog only keeps
// the list to its characters; the page view reads it.
class CPastePageDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CPastePageDlg(QWidget* parent = nullptr);

    QString PageList() const;
    // CPageLockGroup's flags: 1 the copies' position locked, 2 their
    // content.
    int LockFlags() const;

    QLineEdit* PageListEdit() const { return m_pPages; }
    CPageLockGroup* LockGroup() const { return m_pLocks; }

    // The page list's rule: at every change the text is cut at its first
    // character that is not a digit, a comma, a hyphen or a blank.
    static void KeepPageListCharacters(QLineEdit* edit);

protected:
    // The texts that differ between this dialog and "Pegar Marcos y
    // Líneas".
    struct Texts {
        QString title;
        QString noLock, lockPosition, lockContent;
        QString pagesGroup, pagesHint;
        QString cancel;
    };
    CPastePageDlg(const Texts& texts, QWidget* parent);
    // A subclass's own controls go below the page list.
    void AddAboveButtons(QWidget* widget);

private:
    QVBoxLayout* m_pBody = nullptr;
    CPageLockGroup* m_pLocks = nullptr;
    QLineEdit* m_pPages = nullptr;
};
