#pragma once
#include "WConfigurableUserCommand.h"

#include <QUuid>

namespace nsUserCommand {

class WLinkCommand : public WConfigurableUserCommand
{
    Q_OBJECT
    // Read and set by the undoable change of a link's target, which lives
    // below this layer.
    Q_PROPERTY(QUuid targetStackable READ targetStackable WRITE setTargetStackable)
public:
    explicit WLinkCommand(QObject* parent = nullptr);
    ~WLinkCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;
    // A link to the target, registered with the environment at once.
    WLinkCommand(const QUuid& target, QObject* parent);

    QUuid targetStackable() const { return m_targetStackable; }
    bool isBad() const { return m_targetStackable.isNull(); }
    void setTargetStackable(const QUuid& id);
    // The stackable of that display name; an unknown name changes nothing.
    void setTargetStackableByName(const QString& name);
    bool operator==(const WDrawableUserCommand& other) const override;
    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    void copyContents(const WDrawable* source) override;

public slots:
    void markBad();

protected:
    void execute() override;
    bool checkProperties() const override { return !isBad(); }
    void addProperties(QtAbstractPropertyManager* manager, QtProperty* root) override;
    void propertyUpdated(QtProperty* pProperty) override;

private:
    QUuid m_targetStackable;
    QtProperty* m_targetProperty = nullptr;
};

} // namespace nsUserCommand
