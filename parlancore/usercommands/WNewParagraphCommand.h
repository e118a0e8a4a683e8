/*
 * Declares the new-paragraph command, whose state is a terminator index and a flag restricting it
 * to non-blank lines.
 */
#pragma once
#include "WConfigurableUserCommand.h"

namespace nsUserCommand {

class WNewParagraphCommand : public WConfigurableUserCommand
{
    Q_OBJECT
public:
    explicit WNewParagraphCommand(QObject* parent = nullptr);
    ~WNewParagraphCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;
    int terminator() const { return m_terminator; }
    // The index is stored without a range check; checkProperties judges it later.
    void setTerminator(const int& terminator) { m_terminator = terminator; }
    bool isConditional() const { return m_nonBlank; }
    void setIsConditional(const bool& on) { m_nonBlank = on; }
    // ".", "?" or "!" for 0, 1, 2; empty for any other value.
    QString terminatorText() const;
    bool operator==(const WDrawableUserCommand& other) const override;
    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    void copyContents(const WDrawable* source) override;

protected:
    void execute() override;
    // Only a negative index fails here. An index of 3 or more passes, and terminatorText turns it
    // into an empty string.
    bool checkProperties() const override { return m_terminator >= 0; }
    void addProperties(QtAbstractPropertyManager* manager, QtProperty* root) override;
    void propertyUpdated(QtProperty* pProperty) override;

private:
    int m_terminator = 0;
    // Null until addProperties creates the entry; propertyUpdated compares against it to tell
    // which setting changed.
    QtProperty* m_terminatorProperty = nullptr;
    bool m_nonBlank = false;
    QtProperty* m_nonBlankProperty = nullptr;
};

} // namespace nsUserCommand
