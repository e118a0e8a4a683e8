#pragma once
#include <QList>
#include <QObject>

class QAction;
class QMainWindow;
class QToolBar;
class QtFullToolBarManager;
class WToolBarManager;

// The thin owner of a tool-bar model (QtFullToolBarManager), which its
// users reach through fullManager(). syncFrom() takes over what the
// application's tool-bar service has collected: its action categories and
// its default tool bars.
class QtToolBarManager : public QObject
{
    Q_OBJECT
public:
    explicit QtToolBarManager(QObject* parent = nullptr);
    ~QtToolBarManager() override;

    QtFullToolBarManager* fullManager() const { return m_full; }
    void addAction(QAction* action, const QString& category);
    void addCategory(const QString& category);
    QList<QToolBar*> toolBars() const;

    // Registers the service's categories (each emptied first) and default
    // tool bars, and takes its main window when the model has none.
    void syncFrom(const WToolBarManager& service, QMainWindow* window = nullptr);

private:
    QtFullToolBarManager* m_full = nullptr;
};
