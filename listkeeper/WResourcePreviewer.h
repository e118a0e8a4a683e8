#pragma once

#include "WWordlistEntry.h"

#include <QUuid>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class WTabPanel;
class WPreviewPanel;

// Shows one wordlist entry: its word, and for each of its symbols (at most
// four) a tab with the nine picture positions, with the standard qualifier
// check boxes, the pronoun choice and "Show colour". Changes made here (the
// word, a qualifier, a picture from the designer) are reported by
// changesDetected(true); the wordlist pane's Edit takes them.
class WResourcePreviewer : public QWidget
{
    Q_OBJECT
public:
    enum EntrySource { None = 1, FromControl = 4, FromResourceBrowser = 8 };
    static const int maximumSymbols = 4;

    explicit WResourcePreviewer(QWidget* parent = nullptr);

    // The qualifier controls (object names) the interface language shows:
    // plural, past tense, comparative and superlative always, the others
    // where the language marks words so.
    static QStringList qualifierControlsShown(const QString& locale);

    WWordlistEntry entry() const { return m_entry; }
    WWordlistEntry& entryReference() { return m_entry; }
    QUuid wordlistId() const { return m_wordlistId; }
    QUuid backupWordlistId() const { return m_backupId; }
    int entrySource() const { return m_source; }
    // Takes the word field into the entry.
    void editedWord();
    // The word as it is taken: white space trimmed at both ends and every
    // inner run made one space, shown so in the field. An empty field
    // changes nothing.
    void commitWord();
    void setWordText(const QString& text);
    void resetSymbolTabs(bool announce);
    int addSymbolTab();
    // The symbol tabs, not counting "New", the last tab, through which the
    // user adds a symbol while the designer is the resources tab shown.
    int symbolTabCount() const;
    QWidget* newSymbolPage() const { return m_newPage; }
    int currentSymbolIndex() const;
    QSize panelSize(int symbolIndex, int position) const;
    bool setPanelImage(const QImage& image, int symbolIndex, int position);
    bool setMainImage(const QImage& image, int symbolIndex);
    WPreviewPanel* panel(int symbolIndex) const;
    WTabPanel* symbolTabs() const { return m_tabs; }
    void clearTextFields();
    // The fields that describe the picture shown (its name, display text and
    // location), not the word.
    void clearPictureFields();
    // Gives the Word field the keyboard.
    void focusWord();
    void showEntryFields(const QString& name, const QString& display);
    void setDesignerMode(bool on);
    bool designerMode() const { return m_designerMode; }
    void showPreview();
    void hidePreview();
    // Redraws the entry as it is now.
    void reloadEntry(bool resetTabs);
    // The qualifier controls by the controller's qualifier numbers.
    QCheckBox* qualifierBox(int which) const;
    QComboBox* personCombo() const { return m_person; }
    QCheckBox* colourBox() const { return m_colour; }
    void resetQualifierControls();
    // Sets the controls from the current symbol without reporting a change.
    void updateQualifierControls();

signals:
    void changesDetected(bool changed);

public slots:
    // Empties the previewer; keepWord keeps the word typed in its field.
    void clean(bool keepWord = false);
    void showWordlistEntry(const WWordlistEntry& entry, const QUuid& wordlist, int source, const QUuid& backup);
    // A picture chosen in the designer: in graphics mode the current
    // symbol's main picture, in qualifier mode the chosen position's.
    void showGraphicByPath(const QString& name, const QString& path, int designerMode);
    // A picture from outside the picture folders, carried by the entry
    // itself: the part refers to it by its identifier.
    void embedCustomGraphic(const QString& name, const QString& path, int designerMode,
                            const WWordlistGraphicAttachment& attachment);
    void handleColorCheckbox(int state);
    // Every catalogue picture of the entry in its colour (checked) or its
    // black-and-white form; a change for Edit only when reported.
    void changeWordlistEntryColor(int state, bool report);
    // A picture position clicked: its file and folder in the information
    // fields and, for developers, the state viewer.
    void handleButtonClicked(int position, int symbolIndex);
    // A symbol tab dragged from one place to another: the symbols follow
    // their tabs.
    void handleSwappedOnRelease(int from, int to);
    // "Remove tab": the symbol and its tab go (never the first).
    void handleSymbolDeletion(int symbolIndex);
    // "Clear graphic(s)": the checked position's picture, or with none
    // checked every picture of the symbol, is taken off the entry.
    void handleSymbolClearing(int symbolIndex, int position);

private slots:
    void qualifierToggled(bool checked);
    void personChosen(int index);
    void wordEdited();

private:
    void tabChosen(int index);
    // "New" chosen: a further, empty symbol, or the reason there is none.
    void newSymbolRequested();
    void markChanged();
    void connectPanel(WPreviewPanel* panel);
    void retitleTabs();
    void uncheckAllPanels();

    WWordlistEntry m_entry;
    QUuid m_wordlistId;
    QUuid m_backupId;
    int m_source = None;
    bool m_designerMode = false;
    bool m_updating = false;
    QLineEdit* m_word = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_display = nullptr;
    QLabel* m_locationLabel = nullptr;
    QLineEdit* m_location = nullptr;
    WTabPanel* m_tabs = nullptr;
    QWidget* m_newPage = nullptr;
    // Set while tabs are added or removed in code, when the current tab
    // moves without the user choosing one.
    bool m_arrangingTabs = false;
    QList<QCheckBox*> m_qualifiers;
    QComboBox* m_person = nullptr;
    QCheckBox* m_colour = nullptr;
};
