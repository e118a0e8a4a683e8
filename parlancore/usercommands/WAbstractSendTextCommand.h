#pragma once
#include "WConfigurableUserCommand.h"

class WCellActionTarget;

namespace nsUserCommand {

// Writes into the document at the text cursor as if the user had typed or pasted there;
// when asked, it speaks what was added and holds the cell's further actions until the
// speech has ended.
class WAbstractSendTextCommand : public WConfigurableUserCommand
{
    Q_OBJECT
public:
    explicit WAbstractSendTextCommand(QObject* parent = nullptr);
    ~WAbstractSendTextCommand() override;

    bool speakAfterSend() const { return m_speakAfterSend; }
    bool speakAddition() const { return m_speakAddition; }
    void setSpeakAddition(bool on) { m_speakAddition = on; }
    bool hasSpeechAfterSend() const override { return m_speakAfterSend; }
    bool operator==(const WDrawableUserCommand& other) const override;
    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    void copyContents(const WDrawable* source) override;

public slots:
    void setSpeakAfterSend(bool speakAfterSend);
    void speechStatusChanged(bool stillSpeaking);

protected:
    void execute() override;
    // Writes the command's content at the cursor of the target's document.
    virtual void sendContent(WCellActionTarget& target) = 0;
    bool checkProperties() const override { return true; }
    void addProperties(QtAbstractPropertyManager* manager, QtProperty* root) override;
    void propertyUpdated(QtProperty* pProperty) override;
    QtProperty* speakAfterSendProperty() const { return m_speakProperty; }

private:
    bool m_speakAfterSend = false;
    bool m_speakAddition = false;
    QtProperty* m_speakProperty = nullptr;
};

} // namespace nsUserCommand
