#pragma once
#include <QMenu>
#include <QPointer>

class QSignalMapper;
class QUndoCommand;
class WCustomIconSizeStyle;
class WDocumentSpellerEngine;
class WFunctionalGroup;
class WPicword;

// The menu of a right click on a misspelt word: up to five suggestions,
// each with its symbol at 48 pixels and its text in bold, then the
// interface's "learn word" action. Picking a suggestion replaces the word
// through the spelling engine, which answers after the menu has closed.
//
// The suggestions are looked up by a spelling engine that belongs to the
// word's spelling error record, so a lookup started by one menu serves the
// next one.
class WSpellerContextMenu : public QMenu
{
    Q_OBJECT
public:
    WSpellerContextMenu(WPicword* picword, QWidget* parent = nullptr);
    // The "spellCheck" group given instead of the running interface's.
    WSpellerContextMenu(WPicword* picword, QWidget* parent, WFunctionalGroup* spellCheck);
    ~WSpellerContextMenu() override;

    QSize sizeHint() const override;

    static constexpr int suggestionLimit = 5;
    // The engine of the word's spelling error record (made on first use);
    // null when the word is not marked misspelt.
    static WDocumentSpellerEngine* engineFor(WPicword* picword);

signals:
    void addWordToDict(const QString& word);
    void doAction(QUndoCommand* command);

protected slots:
    void addSuggestions();
    void learnWord();
    void suggestionClicked(QObject* action);

private:
    void build(WFunctionalGroup* spellCheck);
    bool lookupPending() const;

    QPointer<QAction> m_status;
    QPointer<WPicword> m_picword;
    QPointer<QSignalMapper> m_mapper;
    QPointer<WDocumentSpellerEngine> m_engine;
    QPointer<WFunctionalGroup> m_spellCheck;
    WCustomIconSizeStyle* m_style = nullptr;
};
