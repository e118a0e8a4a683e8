/*
 * Declares the font name command, which holds an editable font together with the family name taken
 * from it.
 */
#pragma once
#include "WConfigurableUserCommand.h"

#include <QFont>

namespace nsUserCommand {

class WSendTextFontCommand : public WConfigurableUserCommand
{
    Q_OBJECT
public:
    explicit WSendTextFontCommand(QObject* parent = nullptr);
    ~WSendTextFontCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;
    QFont font() const { return m_font; }
    QString family() const { return m_family; }
    void setFont(const QFont& font);
    bool operator==(const WDrawableUserCommand& other) const override;
    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    void copyContents(const WDrawable* source) override;

protected:
    void execute() override;
    // Only an empty name fails; whether a font of that name is installed is not checked.
    bool checkProperties() const override { return !m_family.isEmpty(); }
    void addProperties(QtAbstractPropertyManager* manager, QtProperty* root) override;
    void propertyUpdated(QtProperty* pProperty) override;

private:
    // Used by the property editor. Its family must match m_family, which is why there is a setter
    // for the font but none for the family alone.
    QFont m_font;
    // Has an initial value, so a new command passes checkProperties before a font is picked.
    QString m_family = QStringLiteral("Comic Sans MS");
    QtProperty* m_fontProperty = nullptr;
};

} // namespace nsUserCommand
