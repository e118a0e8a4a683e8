#pragma once

#include <QListView>
#include <QPointer>

class QMenu;

// The list of a browser pane. Its context menu offers "Select All" while
// that is switched on (disabled on an empty list); subclasses add to the
// menu. "Jump to" moves to the first row that starts with the typed text.
class WResourceBrowserListView : public QListView
{
    Q_OBJECT
public:
    explicit WResourceBrowserListView(QWidget* parent = nullptr);

    void setSelectAllEnabled(bool on) { m_selectAll = on; }
    bool selectAllEnabled() const { return m_selectAll; }
    bool hasRows() const;
    // Whether a jump reports the row reached as activated (a wordlist pane
    // shows it in the previewer); without it the row is only made current.
    void setActivateOnJump(bool on) { m_activateOnJump = on; }
    // The menu the list shows on a right click; null when it would be empty.
    virtual QMenu* buildContextMenu();

public slots:
    void handleSelectAll();
    // Selects the row, gives the list the keyboard and reports the row as
    // activated.
    void selectAndActivate(const QModelIndex& index);
    // Text: the first row starting with it (case as typed) becomes current;
    // no such row moves nothing. Empty: the first row.
    void jumpTo(const QString& text);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void reached(const QModelIndex& index);

    bool m_selectAll = false;
    bool m_activateOnJump = true;
    QPointer<QMenu> m_menu;
};
