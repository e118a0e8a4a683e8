#pragma once
#include <QWidget>

class CVaultryPrompts;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
struct CVaultryState;

// The page that copies pictures or sounds from anywhere into a folder of
// the user's own resource drawers (3 and 4) and makes new folders there.
class CPage3 : public QWidget
{
    Q_OBJECT
public:
    CPage3(CVaultryState& state, CVaultryPrompts& prompts, QWidget* parent = nullptr);

    // Each drawer's heading row ("3. alias", a tab, its folder) and a row
    // (a tab, the name) for each folder of its graphics or sounds folder.
    void FillDrawerList();
    void SetSounds(bool sounds);
    void CopyFiles();
    void MakeFolder();
    QListWidget* List() const { return m_list; }
    QLineEdit* FolderName() const { return m_name; }

private:
    // The drawer the current row lies under, and that drawer's kind folder.
    int currentDrawer() const;
    QString kindFolder(int drawer) const;

    CVaultryPrompts& m_prompts;
    QListWidget* m_list = nullptr;
    QLineEdit* m_name = nullptr;
    QPushButton* m_makeFolder = nullptr;
    QRadioButton* m_kinds[2] = {};
    bool m_sounds = false;
    int m_drawer3Row = -1;
    int m_drawer4Row = -1;
};
