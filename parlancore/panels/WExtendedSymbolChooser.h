#pragma once
#include "WSymbolChooser.h"

#include <QPointer>

class WDropTypeSelectorWidget;
class WSymbolFinderWidget;

// The chooser the programs show: above the list a drop-type selector
// (insert the picture or replace the word's symbol), below it a finder for
// the symbols of a typed word. It lists either the cursor word's
// alternatives (cursor context) or the found symbols (find context).
class WExtendedSymbolChooser : public WSymbolChooser
{
    Q_OBJECT
public:
    explicit WExtendedSymbolChooser(QWidget* parent = nullptr);
    ~WExtendedSymbolChooser() override;

    bool showExtended() const { return m_showExtended; }
    bool cursorContext() const { return m_context; }
    void setContext(bool cursorContext);
    WDropTypeSelectorWidget* dropTypeSelector() const;
    WSymbolFinderWidget* finder() const;

    // The cursor word also switches back to the cursor context.
    void setCursorWord(WDocumentCmlStore* store, const WCmlParserIndex& element, int characterIndex, int wordIndex);

signals:
    // A picture to paste into the document; replaceSymbol when it is to
    // replace the symbol of the word it lands on.
    void insertGraphicRequest(const QString& path, bool replaceSymbol);

public slots:
    void setShowExtended(bool show);
    // Any cursor update returns to the cursor context.
    void updateFromCursorPosition() override;
    void performSymbolFind(const QString& findString);

protected slots:
    void symbolClicked(const QModelIndex& index) override;

protected:
    WSymbolChooserModel* createModel() override;
    bool usesCursorContext() const override { return m_context; }
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QPointer<WDropTypeSelectorWidget> m_selector;
    QPointer<WSymbolFinderWidget> m_finder;
    bool m_showExtended = false;
    bool m_context = false;
};
