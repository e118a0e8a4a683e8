#pragma once
#include "WConfigurableUserCommand.h"

class WCellActionTarget;

namespace nsUserCommand {

// Puts the cell's picture into the document at the text cursor.
class WAbstractSendGraphicCommand : public WConfigurableUserCommand
{
    Q_OBJECT
public:
    explicit WAbstractSendGraphicCommand(QObject* parent = nullptr);
    ~WAbstractSendGraphicCommand() override;

protected:
    void execute() override;
    virtual void sendGraphic(WCellActionTarget& target, QObject* cell) = 0;
    bool checkProperties() const override;
};

} // namespace nsUserCommand
