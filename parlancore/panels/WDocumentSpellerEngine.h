#pragma once
#include "WCml.h"
#include "WCmlCMap.h"
#include "WCmlParserIndex.h"
#include "WCursorPosition.h"
#include "WSpellerDataModel.h"

#include <QHash>
#include <QPointer>
#include <functional>

class QUndoCommand;
class WAbstractSymbolisationClient;
class WCmlContentElement;

// Corrects misspelt words in documents, and lists the suggestions for one
// (as its base model). Given a replacement (a suggestion of the list or a
// word the user typed), it symbolises the word's whole sentence with the
// replacement in place, asynchronously, and when the answer comes it puts
// the new word element in the document as one undoable step.
//
// Requests are numbered from 1 to 999 and answered in any order; an answer
// whose request has gone (or that failed) changes nothing.
class WDocumentSpellerEngine : public WSpellerDataModel
{
    Q_OBJECT
public:
    // Makes the undoable replacement of the word element at a picword's
    // position. By default (and after an empty factory) it is the text
    // commands' word element replacement; a factory that answers null
    // replaces nothing (the answer is still announced).
    using ReplacementFactory = std::function<QUndoCommand*(const WCursorPosition&, const WCmlContentElement&)>;
    static void setReplacementFactory(ReplacementFactory factory);

    explicit WDocumentSpellerEngine(QObject* parent = nullptr);
    ~WDocumentSpellerEngine() override;

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;

    // Replaces the word at the position by the suggestion at the model index.
    void requestReplacement(const QModelIndex& suggestion, const QString& suffix, const WCursorPosition& position);
    // Replaces the word at the position by the word typed.
    void requestReplacement(const QString& word, const QString& suffix, const WCursorPosition& position);

    int pendingRequests() const { return int(m_pending.size()); }
    int requestNumber() const { return m_requestNumber; }

signals:
    void doAction(QUndoCommand* command);
    void actionTaken();
    // The CML index of the element that was put in (or would have been).
    void replacementComplete(const WCmlParserIndex& replacedElementIndex);

public slots:
    void processCml(const WCml& newCml, int requestNumber, bool success);

private:
    struct Request
    {
        QList<int> sentencePath; // paragraph, sentence
        int element = -1;
        WCmlCMap replacement;
        WCursorPosition position;
        bool typed = false;
    };
    void request(const WCmlCMap& replacement, bool typed, const QString& suffix, const WCursorPosition& position);

    QHash<int, Request> m_pending;
    int m_requestNumber = 0;
    QPointer<WAbstractSymbolisationClient> m_client;
};
