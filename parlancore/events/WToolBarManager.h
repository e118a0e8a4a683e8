#pragma once
#include <QDomElement>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QToolBar;
class QDialog;
class QDomDocument;

// Groups the actions that tool bars may show into named categories, and
// keeps the tool bars' configuration.
class WToolBarManager : public QObject
{
    Q_OBJECT
public:
    static WToolBarManager* mgr();

    ~WToolBarManager() override;

    // Puts the undo manager's two actions into the category "Undo", undo first.
    void addUndoActions(QAction* undo, QAction* redo);

    // Offers the actions of a function container (a hidden tool bar holding
    // one interface definition) under the container's name as category;
    // separators are left out, and an action offered before is not added
    // twice. A container without a name offers nothing.
    void addFunctionContainer(QToolBar* container);

    // Registers a tool bar the program built as one of its default tool
    // bars (a tool bar already known, or null, is ignored) and announces it.
    void addToolbar(QToolBar* toolBar);
    // The default tool bars still alive, in order of registration.
    QList<QToolBar*> toolBars() const;

    // The first tool bar, in registration order, whose object name equals
    // the name under the given case sensitivity; null when none does.
    QToolBar* findToolBarByName(const QString& name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
    // Shows a hidden tool bar and hides a shown one; anything that is not
    // a tool bar is left alone.
    void toggleToolBarVisible(QWidget* widget);

    QStringList categories() const;
    QList<QAction*> categoryActions(const QString& category) const;

    // The state of every tool bar (shown or hidden, its area and its
    // actions by name) as "toolBars" with a "toolBar" child per tool bar
    // holding "action" children (a separator is an action without name).
    void serializeToolBarState(QDomDocument& document, QDomElement parent) const;
    // Restores what the element (or a "toolBars" child of it) describes
    // for the tool bars known by name; actions are found among the
    // categories and the tool bars. Announces toolBarsChanged whatever the
    // outcome; false when the element holds no tool-bar state.
    bool deserializeToolBarState(const QDomDocument& document, const QDomElement& parent);

    // The configure-interface dialog, over the parent or over the main
    // window without one. It lives in a layer above this one: the start-up
    // installs what opens it (service, parent widget); without an opener a
    // dialog provided as "configurator" is shown beside the program, the
    // tool bars movable while it is open and locked again when it closes.
    // False when neither exists.
    bool showConfigurator(QWidget* parent);
    void hideConfigurator();
    void destroyConfigurator();
    QDialog* configurator() const;

    // The configure-interface dialog lives in a layer above this one; the
    // start-up installs what opens it (service, parent widget).
    using ConfiguratorOpener = std::function<void(WToolBarManager&, QWidget*)>;
    static void setConfiguratorOpener(ConfiguratorOpener opener);
    static ConfiguratorOpener installedConfiguratorOpener();

signals:
    void toolBarsChanged();

public slots:
    // Tool bars stay where they are except while they are being arranged.
    void lockToolBars() { setToolBarsMovable(false); }
    void unlockToolBars() { setToolBarsMovable(true); }
    void showConfigurator() { showConfigurator(nullptr); }

protected:
    void setToolBarsMovable(bool movable);

private:
    friend class WStartupAssembly; // makes the one instance
    explicit WToolBarManager(QObject* parent);

    QAction* findActionByName(const QString& name) const;

    QList<QPair<QString, QList<QAction*>>> m_categories;
    QList<QPointer<QToolBar>> m_toolBars;
    QPointer<QDialog> m_configurator;
};
