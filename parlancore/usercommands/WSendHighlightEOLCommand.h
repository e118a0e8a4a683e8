/*
 * Declares the highlight-to-end-of-line command, a WAbstractCursorCommand that supplies its own
 * texts, factory method and action but no extra state to save or copy.
 */
#pragma once
#include "WAbstractCursorCommand.h"

namespace nsUserCommand {

class WSendHighlightEOLCommand : public WAbstractCursorCommand
{
    Q_OBJECT
public:
    explicit WSendHighlightEOLCommand(QObject* parent = nullptr);
    ~WSendHighlightEOLCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
