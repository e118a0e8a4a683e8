#pragma once
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QAction;
class QDomDocument;
class QDomElement;
class QMainWindow;
class QToolBar;
class WToolBarLayout;

// The model behind a main window's customisable tool bars: every action
// that may go on a tool bar, by category; the default tool bars the program
// built and the custom ones users made; their action lists (a null entry
// is a separator); and the whole arrangement written to and read from XML:
//
//   <toolBars>
//    <toolBar name="_Custom_Toolbar_1" title="Mine" area="4" iconWidth="24"
//             iconHeight="24" row="0" position="0">
//     <action name="save"/> <action isSeparator="y"/> ...
//
// Tool bars belong to the main window; the manager deletes only those it is
// asked to delete, and the separators it made for them.
class QtFullToolBarManager : public QObject
{
    Q_OBJECT
public:
    explicit QtFullToolBarManager(QObject* parent = nullptr);
    ~QtFullToolBarManager() override;

    // The window is watched: once it is gone the manager has none.
    void setMainWindow(QMainWindow* mainWindow);
    QMainWindow* mainWindow() const;

    // Registers an action under a category (null, separators and actions
    // registered before are ignored).
    void addAction(QAction* action, const QString& category);
    // Creates a category with an empty list; a known one keeps its list.
    void addCategory(const QString& category);
    QStringList categoryNames() const;
    QList<QAction*> categoryActions(const QString& category) const;
    bool isWidgetAction(QAction* action) const;
    QToolBar* toolBarOfWidgetAction(QAction* action) const;

    // Registers a tool bar the program built as a default tool bar, with
    // its present actions as its default list.
    void addToolBarActions(QToolBar* toolBar);
    bool isDefaultToolBar(QToolBar* toolBar) const;
    QMap<QToolBar*, QList<QAction*>> defaultToolBars() const;
    QList<QToolBar*> toolBars() const;
    QList<QToolBar*> customToolBars() const { return m_customToolBars; }
    QList<QAction*> toolBarActions(QToolBar* toolBar) const;

    // A new tool bar in the top area, named "_Custom_Toolbar_<n>" with the
    // smallest free n.
    QToolBar* createCustomToolBar(const QString& title);
    void deleteCustomToolBar(QToolBar* toolBar);
    // Only registered actions, each once; null entries are separators.
    void setToolBarActions(QToolBar* toolBar, const QList<QAction*>& actions);

    void fillToolBarLayout(WToolBarLayout& layout) const;
    void serializeState(QDomDocument& document, QDomElement& parent) const;
    bool restoreState(const QDomDocument& document, const QDomElement& element);

public slots:
    void resetToolBar(QToolBar* toolBar);
    void resetAllToolBars();

private:
    QAction* findRegisteredAction(const QString& name) const;
    void forgetToolBar(QToolBar* toolBar);
    // A tool bar deleted by anyone else (its window, say) is forgotten.
    void watchToolBar(QToolBar* toolBar);

    QMap<QString, QList<QAction*>> m_categories;
    QSet<QAction*> m_registered;
    QHash<QAction*, QToolBar*> m_widgetActions;
    QHash<QToolBar*, QList<QAction*>> m_current;
    QHash<QToolBar*, QList<QAction*>> m_placed;
    QMap<QToolBar*, QList<QAction*>> m_defaults;
    QList<QToolBar*> m_customToolBars;
    QPointer<QObject> m_mainWindow;
};
