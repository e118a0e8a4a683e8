#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QAction;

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

    QStringList categories() const;
    QList<QAction*> categoryActions(const QString& category) const;

private:
    friend class WStartupAssembly; // makes the one instance
    explicit WToolBarManager(QObject* parent);

    QList<QPair<QString, QList<QAction*>>> m_categories;
};
