#pragma once
#include "WDrawableUserCommand.h"

class QWidget;
class QtAbstractPropertyBrowser;
class QtAbstractPropertyManager;
class QtProperty;

namespace nsUserCommand {

// A cell action with settings. The settings are shown in a property browser
// the editors ask for; the command remembers that the user has seen them
// ("userSelected"), and one that forces the user's choice is not valid
// before that.
class WConfigurableUserCommand : public WDrawableUserCommand
{
    Q_OBJECT
    Q_PROPERTY(bool valid READ isValid)
    Q_PROPERTY(bool forceUserSelection READ forceUserSelection)
public:
    explicit WConfigurableUserCommand(QObject* parent = nullptr);
    ~WConfigurableUserCommand() override;

    // Not valid while the user must still open the settings; otherwise the
    // command's own check of its settings.
    bool isValid() const;
    bool forceUserSelection() const { return m_forceUserSelection; }
    bool userSelected() const { return m_userSelected; }
    QtProperty* rootProperty() const { return m_rootProperty; }

    // Marks the settings as seen and returns a new browser of them under the
    // parent (the caller owns it), or null for a command without settings.
    QtAbstractPropertyBrowser* createPropertyBrowser(QWidget* parent);
    virtual bool hasProperties() const { return true; }

    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    void copyContents(const WDrawable* source) override;

public slots:
    // An edited value: the command takes it and reports a change.
    void updateProperty(QtProperty* pProperty);

protected:
    virtual void setupBrowser(QtAbstractPropertyBrowser* browser);
    // Adds the command's properties made by this manager under the root; it
    // is called once for every manager, so each command adds only the
    // properties of the manager's kind.
    virtual void addProperties(QtAbstractPropertyManager* manager, QtProperty* root) = 0;
    virtual void propertyUpdated(QtProperty* property) = 0;
    virtual bool checkProperties() const = 0;
    void addNewManager(QtAbstractPropertyManager* manager);
    void setForceUserSelection(bool on) { m_forceUserSelection = on; }

private:
    QtProperty* m_rootProperty = nullptr;
    bool m_forceUserSelection = false;
    bool m_userSelected = false;
};

} // namespace nsUserCommand
