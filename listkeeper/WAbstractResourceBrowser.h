#pragma once

#include "WResourceBrowserListView.h"

#include <QPointer>
#include <QWidget>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class WAbstractResourceData;
class WAbstractSearchResultBox;
class WListKeeperKeyboardInputFilter;

// What every browser pane of the wordlist program has: a titled group
// holding a context area (the subclass's own controls), the list, six user
// buttons (which show, what they read and what they do is the subclass's
// choice), a "Jump to" field and a search row. It keeps the pane's data,
// its search window and its context control. A pane made for wordlists
// (browserMode true) lists with the plain list; one made for pictures with
// the designer's list.
class WAbstractResourceBrowser : public QWidget
{
    Q_OBJECT
public:
    WAbstractResourceBrowser(bool browserMode, QWidget* parent = nullptr);
    ~WAbstractResourceBrowser() override;

    // 1 with a stored wordlist that has an identifier, 0 with data without
    // one, -1 with no data of the pane's kind.
    virtual int hasResourceId() const = 0;
    virtual void setSelectionEnabled(bool on) = 0;
    // Empties the list: its model goes, and with it what it showed.
    virtual void resetView();

    bool browserMode() const { return m_browserMode; }
    WAbstractResourceData* resourceData() const;
    WAbstractSearchResultBox* searchResultBox() const;
    QWidget* contextControl() const { return m_context.data(); }
    WResourceBrowserListView* listView() const { return m_listView; }
    QGroupBox* groupBox() const { return m_groupBox; }
    QLineEdit* jumpToField() const { return m_lineEditJumpTo; }
    QLineEdit* searchField() const { return m_lineEditSearch; }
    QPushButton* searchButton() const { return m_buttonSearch; }
    // User buttons 1 to 6; null for any other number.
    QPushButton* userButton(int number) const;
    // F9 (seen by the program's input manager) moves the keyboard between
    // the list and the "Jump to" field.
    void installHotkeyFilter();
    // Stops the list's clicks and activations reaching the pane.
    void disconnectListView();

public slots:
    virtual void invokeUser1() = 0;
    virtual void jumpTo(const QString& text);
    virtual void search() = 0;
    virtual void add() = 0;
    virtual void remove() = 0;
    virtual void edit() = 0;
    virtual void symbolPreference() = 0;
    void handleHotkey();

protected:
    void setResourceData(WAbstractResourceData* data);
    void setSearchResultBox(WAbstractSearchResultBox* box);
    // Puts the control into the context area, in place of any earlier one.
    void setContextControl(QWidget* control);
    QVBoxLayout* contextLayout() const { return m_contextLayout; }

private:
    const bool m_browserMode;
    QPointer<WAbstractResourceData> m_data;
    QPointer<WAbstractSearchResultBox> m_searchBox;
    QPointer<QWidget> m_context;
    WListKeeperKeyboardInputFilter* m_hotkeyFilter = nullptr;
    QGroupBox* m_groupBox = nullptr;
    QFrame* m_contextFrame = nullptr;
    QVBoxLayout* m_contextLayout = nullptr;
    WResourceBrowserListView* m_listView = nullptr;
    QPushButton* m_buttonUser[6] = {};
    QLabel* m_labelJumpTo = nullptr;
    QLineEdit* m_lineEditJumpTo = nullptr;
    QLabel* m_labelSearch = nullptr;
    QLineEdit* m_lineEditSearch = nullptr;
    QPushButton* m_buttonSearch = nullptr;
};
