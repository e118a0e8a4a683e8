/*
 * Declares the text colour command, a configurable command whose single setting is a QColor.
 */
#pragma once
#include "WConfigurableUserCommand.h"

#include <QColor>

namespace nsUserCommand {

class WSendTextColorCommand : public WConfigurableUserCommand
{
    Q_OBJECT
public:
    explicit WSendTextColorCommand(QObject* parent = nullptr);
    ~WSendTextColorCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;
    QColor color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }
    bool operator==(const WDrawableUserCommand& other) const override;
    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    void copyContents(const WDrawable* source) override;

protected:
    void execute() override;
    // A default-constructed QColor is invalid and fails this check, whereas black passes. The
    // setter does not test its argument, so it can store a colour that fails here.
    bool checkProperties() const override { return m_color.isValid(); }
    void addProperties(QtAbstractPropertyManager* manager, QtProperty* root) override;
    void propertyUpdated(QtProperty* pProperty) override;

private:
    // Black is a valid colour, so a new command passes checkProperties without being configured.
    QColor m_color = Qt::black;
    // Null until addProperties makes the row; propertyUpdated compares against it.
    QtProperty* m_colorProperty = nullptr;
};

} // namespace nsUserCommand
