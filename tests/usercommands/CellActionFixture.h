/*
 * Lets cell actions and speech run without the real program or any voices. A test sets the public
 * fields, runs an action against the target, then compares what was recorded. Operations go to
 * requests, while most other calls that ask for something to be done go to journal, so the order
 * between an operation and a journal entry is not kept. Simple queries return their field and
 * leave no trace.
 */
#pragma once
#include "WCellActionTarget.h"
#include "WSpeechManager.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Records what cell actions ask of the program, and answers as set.
class RecordingTarget : public WCellActionTarget
{
public:
    struct Request {
        Operation operation;
        QVariantList arguments;
    };

    RecordingTarget();
    ~RecordingTarget() override;

    bool perform(Operation operation, const QVariantList& arguments) override;
    void beginMacro(const QString& text) override { journal << QStringLiteral("begin ") + text; }
    void endMacro() override { journal << QStringLiteral("end"); }
    bool hasCursor() const override { return cursor; }
    bool cursorInEmptyParagraph() const override { return emptyParagraph; }
    QString cellText(const QObject*) const override { return cellTextValue; }
    bool speechOn() const override { return speech; }
    bool speakAfterWord() const override { return afterWord; }
    bool speakAfterSentence() const override { return afterSentence; }
    // The speak and repeat calls are journalled even when speechStarts is false, so a test can
    // tell a failed start from a call that was never made.
    bool speakAddition() override { journal << QStringLiteral("speakAddition"); return speechStarts; }
    bool speakSentenceAtCursor() override { journal << QStringLiteral("speakSentence"); return speechStarts; }
    bool speakParagraphAtCursor() override { journal << QStringLiteral("speakParagraph"); return speechStarts; }
    bool repeatSpeech() override { journal << QStringLiteral("repeatSpeech"); return speechStarts; }
    void speakingEnded() override { journal << QStringLiteral("speakingEnded"); }
    bool showStackable(const QUuid& stackable, const nsUserCommand::WDrawableUserCommand*) override;
    bool showPreviousStackable(const nsUserCommand::WDrawableUserCommand*) override;
    QString stackableName(const QUuid& stackable) const override;
    QUuid stackableByName(const QString& name) const override;
    void registerLink(const QUuid& stackable, nsUserCommand::WDrawableUserCommand* link) override;
    void unregisterLink(const QUuid& stackable, nsUserCommand::WDrawableUserCommand* link) override;
    QString windowFileName(const nsUserCommand::WDrawableUserCommand*) const override { return windowFile; }
    bool saveDocument(const QString& path, const nsUserCommand::WDrawableUserCommand*) override;
    bool loadDocument(const QString& path) override;
    bool saveEnvironment(const QString& path, const nsUserCommand::WDrawableUserCommand*) override;
    bool loadEnvironment(const QString& path) override;
    bool confirm(const QString& question) override;

    // Filled by perform() alone, in call order, with the arguments as they were passed.
    QList<Request> requests;
    QStringList journal;
    // The defaults describe a target where things work: a cursor outside an empty paragraph,
    // speech on, and speech and file requests that succeed.
    bool cursor = true;
    bool emptyParagraph = false;
    QString cellTextValue;
    bool speech = true;
    bool afterWord = false;
    bool afterSentence = false;
    bool speechStarts = true;
    bool fileResult = true;
    // Confirmations are refused unless a test sets this; the question is recorded either way.
    bool answer = false;
    QStringList questions;
    // Name first, id second; the links below hold the id first.
    QList<QPair<QString, QUuid>> stackables;
    // The pointers are not owned and are only compared, never followed.
    QList<QPair<QUuid, QObject*>> links;
    QString windowFile;
};

// A speech manager without voices that records what it is asked to say.
class RecordingSpeech : public WSpeechManager
{
public:
    bool initialise() override { return true; }
    void uninitialise() override {}
    bool say(const QString& text, bool) override
    {
        // The text is kept even when sayResult makes the call report failure.
        said << text;
        return sayResult;
    }
    // say() emits no signal, so a test calls this to announce that speaking has ended.
    void finish() { emit isSpeaking(false); }

    QStringList said;
    bool sayResult = true;
};
