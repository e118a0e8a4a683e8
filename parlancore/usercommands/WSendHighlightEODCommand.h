/*
 * Declares the highlight-to-end-of-document command; it holds no data of its own, so its instances
 * differ only in what the base class stores.
 */
#pragma once
#include "WAbstractCursorCommand.h"

namespace nsUserCommand {

class WSendHighlightEODCommand : public WAbstractCursorCommand
{
    Q_OBJECT
public:
    explicit WSendHighlightEODCommand(QObject* parent = nullptr);
    ~WSendHighlightEODCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
