#pragma once
#include "WConfigurableUserCommand.h"

namespace nsUserCommand {

// Speaks and holds the cell's further actions until the speech has ended. A command
// that started no speech finishes at once, so a cell or a scanner never waits for an
// end that will not come.
class WAbstractSpeechCommand : public WConfigurableUserCommand
{
    Q_OBJECT
public:
    explicit WAbstractSpeechCommand(QObject* parent = nullptr);
    ~WAbstractSpeechCommand() override;
    bool hasProperties() const override { return false; }

public slots:
    virtual void speechStatusChanged(bool speaking);

protected:
    void execute() override;
    // True when speech started and its end will be reported.
    virtual bool speak() = 0;
    bool checkProperties() const override { return true; }
    void addProperties(QtAbstractPropertyManager*, QtProperty*) override {}
    void propertyUpdated(QtProperty*) override {}
    void finishRun();
};

} // namespace nsUserCommand
