/*
 * Declares the command that sends text with the cell's picture; it reuses the stored text of
 * WSendPredefinedTextCommand and tightens checkProperties so that a picture is needed as well.
 */
#pragma once
#include "WSendPredefinedTextCommand.h"

namespace nsUserCommand {

class WSendTextWithSymbolCommand : public WSendPredefinedTextCommand
{
    Q_OBJECT
public:
    explicit WSendTextWithSymbolCommand(QObject* parent = nullptr);
    ~WSendTextWithSymbolCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void sendContent(WCellActionTarget& target) override;
    bool checkProperties() const override;
};

} // namespace nsUserCommand
