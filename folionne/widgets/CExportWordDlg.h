#pragma once
#include "CWordlist.h"

#include <QDialog>
#include <QStringList>

class CSymCoreDoc;
class QComboBox;
class QLineEdit;
class QListWidget;
class QWidget;

// "Exportar a Lista de palabras": moves the words the person gave pictures
// of their own into one of the document's wordlists, copying each picture
// into a folder of the person's resource areas 3 or 4.
class CExportWordDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CExportWordDlg(CSymCoreDoc* doc, QWidget* parent = nullptr);

    // Steps of the dialog, public for the program's commands and tests.
    void OnInitDialog();
    void OnSelChangeWord(int row);
    void OnSelChangeWordlist(int row);
    void OnSelChangeArea(int row);
    void OnSelChangeFolder(int row);
    void OnAdd();
    void OnAddAll();
    void OnDelete();
    void OnNewFolder();
    void OnOK();

    void LoadTargetWordlist();
    void SaveTargetWordlist();
    bool AddIfPictureNew(const CWordlistEntry& entry, const QString& text);
    bool IsInTargetWordlist(const CWordlistEntry& entry, const QString& text) const;
    void AddToWordlists(const CWordlistEntry& entry);
    static QString MakeUniqueFileName(const QString& path);
    // Told when the chosen resource area has no folder on this computer.
    static QString NoAreaFolderText();

    QStringList m_wordlistPaths;
    QString m_strTargetPath;
    QString m_strPrevTargetPath;
    CWordlist m_targetList;
    bool m_bTargetModified = false;
    CWordlist m_entries;
    int m_nCurWord = -1;
    QString m_strEditWord;
    int m_nArea = 4;
    QString m_strAreaPath;
    QString m_strFolder;
    QString m_strPreviewPath;
    int m_crPreview = 0;

    QListWidget* m_wordlists = nullptr;
    QListWidget* m_words = nullptr;
    QLineEdit* m_edit = nullptr;
    QComboBox* m_area = nullptr;
    QComboBox* m_folder = nullptr;
    QWidget* m_preview = nullptr;

protected:
    // The new folder's name, asked of the person; empty when cancelled.
    virtual QString AskFolderName();
    virtual void ShowMessage(const QString& text);

private:
    QStringList subfolders(const QString& areaPath) const;
    void fillFolders();
    void updatePreview();
    QString pictureOf(const CWordlistEntry& entry) const;

    CSymCoreDoc* m_pDoc;
};
