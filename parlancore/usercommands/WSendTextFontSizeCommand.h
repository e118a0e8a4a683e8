/*
 * Declares a command that carries one font size: the value lives in m_size, can be edited through
 * a property grid, and is included when commands are saved, loaded, copied or compared.
 */
#pragma once
#include "WConfigurableUserCommand.h"

namespace nsUserCommand {

class WSendTextFontSizeCommand : public WConfigurableUserCommand
{
    Q_OBJECT
public:
    explicit WSendTextFontSizeCommand(QObject* parent = nullptr);
    ~WSendTextFontSizeCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;
    int sizeSetting() const { return m_size; }
    // Stores the value without a range test; checkProperties does that later, so a size of 1 is
    // kept here but fails the check.
    void setSizeSetting(int size) { m_size = size; }
    static constexpr int minimumSize = 2;
    static constexpr int maximumSize = 1000;
    bool operator==(const WDrawableUserCommand& other) const override;
    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    void copyContents(const WDrawable* source) override;

protected:
    void execute() override;
    // Both limits are inclusive: 2 and 1000 pass, 1 and 1001 fail.
    bool checkProperties() const override { return m_size >= minimumSize && m_size <= maximumSize; }
    void addProperties(QtAbstractPropertyManager* manager, QtProperty* root) override;
    void propertyUpdated(QtProperty* pProperty) override;

private:
    // The starting size lies within the limits, so an unedited command passes checkProperties.
    int m_size = 18;
    QtProperty* m_sizeProperty = nullptr;
};

} // namespace nsUserCommand
