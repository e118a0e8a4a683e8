#pragma once
#include <QString>
#include <QWidgetAction>

// A named command of the interface. Menus, tool bars and connectors find it
// by its action name (the object name); the icon comes from the icon
// provider by file name. On a tool bar it shows as a plain button, or as a
// widget of a registered class when customWidgetType names one.
class WAction : public QWidgetAction
{
    Q_OBJECT
    Q_PROPERTY(bool toolBarAction READ toolBarAction WRITE setToolBarAction)
    Q_PROPERTY(bool menuAction READ menuAction WRITE setMenuAction)
    Q_PROPERTY(QString iconFile READ iconFile WRITE setIconFile)
    Q_PROPERTY(QString actionName READ actionName WRITE setActionName)
    Q_PROPERTY(bool actionUsed READ actionUsed WRITE setActionUsed)
public:
    // An empty name makes the text the action name.
    WAction(const QString& iconFile, const QString& text, QObject* parent, bool toolBarAction = true,
            bool menuAction = true, const QString& actionName = QString());
    ~WAction() override;

    QString iconFile() const { return m_iconFile; }
    // Stores the name and fetches the icon anew.
    void setIconFile(const QString& iconFile);
    QString actionName() const { return objectName(); }
    void setActionName(const QString& name) { setObjectName(name); }
    bool toolBarAction() const { return m_toolBarAction; }
    void setToolBarAction(bool on) { m_toolBarAction = on; }
    bool menuAction() const { return m_menuAction; }
    void setMenuAction(bool on) { m_menuAction = on; }
    bool actionUsed() const { return m_actionUsed; }
    void setActionUsed(bool used) { m_actionUsed = used; }
    QString customWidgetType() const { return m_customWidgetType; }
    void setCustomWidgetType(const QString& className) { m_customWidgetType = className; }

protected:
    // The registered widget of customWidgetType on a real tool bar; null
    // (an ordinary button) for no type, an unknown type, or inside the
    // hidden container that only holds the action.
    QWidget* createWidget(QWidget* parent) override;
    void deleteWidget(QWidget* widget) override;

private:
    bool m_toolBarAction = true;
    bool m_menuAction = true;
    QString m_iconFile;
    bool m_actionUsed = false;
    QString m_customWidgetType;
};
