/*
 * Declares the send-return command and the flag that makes it hold back on blank lines.
 */
#pragma once
#include "WAbstractSendTextCommand.h"

namespace nsUserCommand {

class WSendReturnCommand : public WAbstractSendTextCommand
{
    Q_OBJECT
public:
    explicit WSendReturnCommand(QObject* parent = nullptr);
    ~WSendReturnCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;
    bool isConditional() const { return m_isConditional; }
    void setIsConditional(bool on) { m_isConditional = on; }
    bool operator==(const WDrawableUserCommand& other) const override;
    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    void copyContents(const WDrawable* source) override;

protected:
    void sendContent(WCellActionTarget& target) override;
    void addProperties(QtAbstractPropertyManager* manager, QtProperty* root) override;
    void propertyUpdated(QtProperty* pProperty) override;

private:
    // On by default, so a new command adds no return in an empty paragraph until the flag is
    // cleared.
    bool m_isConditional = true;
    // Row made by addProperties and matched by address in propertyUpdated. It is null before then,
    // and the null check there keeps updates from matching.
    QtProperty* m_conditionalProperty = nullptr;
};

} // namespace nsUserCommand
