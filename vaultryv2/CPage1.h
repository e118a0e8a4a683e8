#pragma once
#include "CWordlist.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class CPictureBox;
class CVaultryPrompts;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
struct CVaultryState;

// The wordlist editor page: the wordlist on the left (the list the resource
// browser page shows too), a resource wordlist on the right whose entries
// are copied into it, and between them the entry being edited: its word,
// main picture and eight qualifier pictures, sound and colour.
class CPage1 : public QWidget
{
    Q_OBJECT
public:
    CPage1(CVaultryState& state, CVaultryPrompts& prompts, QWidget* parent = nullptr);
    ~CPage1() override;

    // The resource browser page's rows of the same wordlist, kept in step
    // row for row, and what to call after they changed.
    void SetBrowserRows(QStringList* rows, std::function<void()> changed);

    CWordlist& Wordlist() { return m_wordlist; }
    CWordlist& ResourceWordlist() { return m_resourceWordlist; }
    const QStringList& WordlistRows() const { return m_rows; }
    // The rows the browser page changes along with its own.
    QStringList* MutableRows() { return &m_rows; }
    int CurrentRow() const;
    const QStringList& ResourceRows() const { return m_resourceRows; }
    QString PicturePath() const { return m_picturePath; }
    QString SoundPath() const { return m_soundPath; }
    int Colour() const { return m_colour; }
    int SelectedSlot() const { return m_selectedSlot; }
    // The file name and entry count the page shows for the wordlist.
    QString WordlistFileName() const;

    // The operations behind the buttons.
    void OpenWordlist(bool resource);
    // Reads path (a wordlist file) as Open does after its file choice.
    bool OpenWordlistFile(bool resource, const QString& path);
    void NewWordlist(bool resource);
    void SaveWordlist(bool resource);
    void SaveWordlistAs(bool resource);
    void SaveMox(bool resource);
    void ExportText(bool resource);
    void AddEntry(bool resource);
    void ModifyEntry(bool resource);
    void DeleteEntry(bool resource);
    void CopyToWordlist();
    void Jump(bool resource, const QString& text);
    void RemoveDuplicates();
    void SymbolPreference();
    void HideOrShowSymbol(bool hide);
    void SelectSlot(int slot);
    void SetNewColour();
    void SetSeeColouredSymbols(bool on);
    void ShowWordlistEntry();
    void ShowResourceEntry();
    // Follows the browser page's current row when this page is shown again.
    void FollowBrowserRow(int row);
    void RefreshPictures();

    // The browser page changed the wordlist's rows: show them here too.
    void SyncWordlistRows();
    void ClearEditedEntry();
    // "Ya existe una entrada con estos datos".
    static QString DuplicateText();
    // Why "Agregar" added nothing: no word typed, or no picture chosen;
    // empty when both are there.
    static QString NothingToAddText(const QString& word, const QString& picturePath);
    // Plays the sound a stored path names to its end (the system's beep
    // when there is none).
    static void PlayStoredSound(const CVaultryState& state, const QString& stored);

signals:
    // The wordlist's file name or rows changed.
    void WordlistChanged();

private:
    struct Side;
    Side side(bool resource);
    void build();
    void syncList(bool resource);
    void entryToFields(const CWordlistEntry& entry);
    void splitLocations();
    void clearEditedEntry();
    QList<int> selectedResourceRows() const;
    void selectResourceRow(int row);
    CWordlistEntry buildEntry(const QStringList& rows) const;
    void updateCounts();
    void afterBrowserChange();

    CVaultryState& m_state;
    CVaultryPrompts& m_prompts;
    CWordlist m_wordlist;
    CWordlist m_resourceWordlist;
    QStringList m_rows;
    QStringList m_resourceRows;
    QStringList* m_browserRows = nullptr;
    std::function<void()> m_browserChanged;

    QString m_picturePath;
    QString m_soundPath;
    int m_colour = 0;
    int m_entryColour = 0;
    int m_selectedSlot = 0;
    QString m_fileName[2];

    QListWidget* m_list = nullptr;
    QListWidget* m_resourceList = nullptr;
    QLineEdit* m_fileField[2] = {nullptr, nullptr};
    QLineEdit* m_countField[2] = {nullptr, nullptr};
    QLineEdit* m_jump[2] = {nullptr, nullptr};
    QLineEdit* m_word = nullptr;
    QLineEdit* m_location[6] = {}; // picture drawer, folder, file; sound drawer, folder, file
    QCheckBox* m_seeColour = nullptr;
    CPictureBox* m_boxes[9] = {};
    CPictureBox* m_colourSample = nullptr;
};
