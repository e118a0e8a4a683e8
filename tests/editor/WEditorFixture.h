#pragma once
#include "WDrawableServices.h"
#include "WUndoCommand.h"

#include <QList>
#include <QString>
#include <QUndoStack>

class WCml;
class WSubdocument;

// Stands in for the program's managers while a test edits text: commands
// go onto the test's own undo stack (which runs them), macros group them,
// and the interaction mode is text.
class WEditorServices : public WDrawableServices
{
public:
    WEditorServices();
    ~WEditorServices() override;
    // Pushed as the program pushes them: a key that goes on the typing
    // before it merges into that step.
    void action(QUndoCommand* command) override { WUndoCommand::push(stack, command); }
    void macroBegin(const QString& text) override { stack.beginMacro(text); }
    void macroEnd() override { stack.endMacro(); }
    int interactMode() const override { return 1; }
    int defaultTabColumns() const override { return tabColumns; }

    QUndoStack stack;
    int tabColumns = 4;
};

// The words of the document as the CML holds them: words of a paragraph
// joined by ",", paragraphs by "|".
QString documentWords(const WSubdocument& subdocument);
// The shown text: picword texts, paragraphs joined by "|".
QString shownText(const WSubdocument& subdocument);
// The document's stored form: CML and formatting layer.
QString documentXml(const WSubdocument& subdocument);
// Each paragraph's layout and pictures as the paragraph saves them.
QString paragraphLayouts(const WSubdocument& subdocument);

// A second document open beside the one a test lets go, with the cursor in
// it. Whatever the steps of a document that has gone do, this one stays
// exactly as it is: its words, formatting, layout, display settings and
// the cursor's place.
class WBystanderDocument
{
public:
    explicit WBystanderDocument(const QString& text = QStringLiteral("The other cat sat."));
    ~WBystanderDocument();
    WSubdocument& document() const { return *m_doc; }
    // The document saved, with the cursor's region and place.
    QString state() const;

private:
    WSubdocument* m_doc;
};

// Documents of the given numbers of words per paragraph, "p0w0 p0w1 …",
// each word with a concept of its own: one sentence a paragraph, or
// sentences of `perSentence` words (the last one shorter).
WCml paragraphsOf(const QList<int>& lengths);
WCml sentencesOf(const QList<int>& lengths, int perSentence);
