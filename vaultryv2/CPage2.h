#pragma once
#include <QStringList>
#include <QWidget>

class CPage1;
class CPictureBox;
class CVaultryPrompts;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
struct CListRows;
struct CVaultryState;

// The resource browser page: the wordlist (the same list as the editor
// page's) on the left, the resource drawers' folders and files on the
// right, and between them the entry being built from the files picked:
// its picture, qualifier pictures and sound.
class CPage2 : public QWidget
{
    Q_OBJECT
public:
    CPage2(CVaultryState& state, CVaultryPrompts& prompts, CPage1& page1, QWidget* parent = nullptr);
    ~CPage2() override;

    enum Kind { Graphic, Sound, Qualifier };

    // The page is shown: it follows the editor page's current row and
    // reads the drawers again.
    void Activate();
    int CurrentRow() const;
    const QStringList& Rows() const { return m_rows; }
    QString PicturePath() const { return m_picturePath; }
    QString SoundPath() const { return m_soundPath; }
    int SelectedSlot() const { return m_selectedSlot; }

    // The operations behind the controls.
    int AddEntry();
    void ModifyEntry();
    void DeleteEntry();
    void ShowWordlistEntry();
    void HideOrShowSymbol(bool hide);
    void SymbolPreference();
    void SelectSlot(int slot);
    void RemoveQualifier();
    void DeleteSound();
    void SetKind(Kind kind);
    void SetQualifiersFromGraphics(bool graphics);
    void FillResourceTree();
    // Lists the files of the drawer or folder item chosen in the tree.
    void ListTreeItem(QTreeWidgetItem* item);
    void FileSelected();
    void CreateWords();
    void Jump(const QString& text);
    void JumpInFiles(const QString& text);
    void SetSeeColouredSymbols(bool on);
    // The wordlist's rows changed on the editor page.
    void SyncRows();

    // The text of a file name a new word takes: the name up to its last
    // ".", lower case; empty without a ".".
    static QString WordOfFile(const QString& fileName);

private:
    CListRows view();
    void build();
    void splitLocations();
    void clearEditedEntry();
    void selectRow(int row);
    void listFolder(const QString& folder);
    QString kindFolder() const;
    QString drawerKindFolder(int drawer) const;
    void refreshPictures();

    CVaultryState& m_state;
    CVaultryPrompts& m_prompts;
    CPage1& m_page1;
    QStringList m_rows;
    QString m_picturePath;
    QString m_soundPath;
    int m_colour = 0;
    int m_entryColour = 0;
    int m_selectedSlot = 0;
    Kind m_kind = Graphic;
    bool m_qualifiersFromGraphics = false;
    QStringList m_aliasList;

    QListWidget* m_list = nullptr;
    QLineEdit* m_fileField = nullptr;
    QLineEdit* m_countField = nullptr;
    QLineEdit* m_word = nullptr;
    QLineEdit* m_jump = nullptr;
    QLineEdit* m_fileJump = nullptr;
    QLineEdit* m_location[6] = {};
    CPictureBox* m_boxes[9] = {};
    CPictureBox* m_colourSample = nullptr;
    QCheckBox* m_seeColour = nullptr;
    QRadioButton* m_kindButtons[3] = {};
    QRadioButton* m_sourceButtons[2] = {};
    QTreeWidget* m_tree = nullptr;
    QListWidget* m_files = nullptr;
    QPushButton* m_create = nullptr;
};
