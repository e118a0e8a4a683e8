/*
 * Declares the italics command, which adds its texts, its own factory method and its action to
 * WAbstractTextFormatCommand and holds no data of its own.
 */
#pragma once
#include "WAbstractTextFormatCommand.h"

namespace nsUserCommand {

class WSendTextItalicsCommand : public WAbstractTextFormatCommand
{
    Q_OBJECT
public:
    explicit WSendTextItalicsCommand(QObject* parent = nullptr);
    ~WSendTextItalicsCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
