/*
 * Declares a speech command that carries its own text to speak. Besides the speaking step it
 * overrides the hooks for editing, checking, comparing, saving, loading and copying.
 */
#pragma once
#include "WAbstractSpeechCommand.h"

namespace nsUserCommand {

class WSpeakPredefinedTextCommand : public WAbstractSpeechCommand
{
    Q_OBJECT
public:
    explicit WSpeakPredefinedTextCommand(QObject* parent = nullptr);
    ~WSpeakPredefinedTextCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;
    bool hasProperties() const override { return true; }
    QString textToSpeak() const { return m_text; }
    void setTextToSpeak(const QString& text) { m_text = text; }
    bool operator==(const WDrawableUserCommand& other) const override;
    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    void copyContents(const WDrawable* source) override;

protected:
    bool speak() override;
    // Fails for an empty text only: nothing is trimmed, so a single space passes.
    bool checkProperties() const override { return !m_text.isEmpty(); }
    void addProperties(QtAbstractPropertyManager* manager, QtProperty* root) override;
    void propertyUpdated(QtProperty* pProperty) override;

private:
    QString m_text;
    // Starts null, so no real property matches it before one is assigned.
    QtProperty* m_textProperty = nullptr;
};

} // namespace nsUserCommand
