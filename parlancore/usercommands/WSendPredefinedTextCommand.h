/*
 * A send-text command that carries one stored string. The string is part of what the class
 * compares, saves, loads and copies, and it also decides whether the command's properties pass
 * their check.
 */
#pragma once
#include "WAbstractSendTextCommand.h"

namespace nsUserCommand {

class WSendPredefinedTextCommand : public WAbstractSendTextCommand
{
    Q_OBJECT
public:
    explicit WSendPredefinedTextCommand(QObject* parent = nullptr);
    ~WSendPredefinedTextCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;
    QString textToSend() const { return m_textToSend; }
    void setTextToSend(const QString& text) { m_textToSend = text; }
    bool operator==(const WDrawableUserCommand& other) const override;
    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    void copyContents(const WDrawable* source) override;

protected:
    void sendContent(WCellActionTarget& target) override;
    // Only an empty string fails. The text is not trimmed, so a single space passes.
    bool checkProperties() const override { return !m_textToSend.isEmpty(); }
    void addProperties(QtAbstractPropertyManager* manager, QtProperty* root) override;
    void propertyUpdated(QtProperty* pProperty) override;

private:
    QString m_textToSend;
    // Null by default, so it refers to no editor row until one has been made.
    QtProperty* m_textProperty = nullptr;
};

} // namespace nsUserCommand
